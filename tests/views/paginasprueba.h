/*
 * Supplies the data, the control lists and the views behind fixture pages 901 and 902. A view
 * creates its list and hands it over when it is constructed; loading the list then calls
 * BindControls, which points the cells of page 901 into the test's Datos901. That data stays with
 * the test and must outlive both the list and the view.
 */
#pragma once

#include <views/c714vista.h>
#include <views/crentavista.h>
#include <views/pagecontrollist.h>

#include <cstdint>
#include <cstring>
#include <memory>

/// The values behind the fixture page 901 (a stand-in for the data block).
struct Datos901 {
    // Fixed width with no room for a closing zero: an identifier of nine characters fills the
    // field, so these members are not C strings.
    char nif[9];
    char nombre[40];
    char fecha[8];
    unsigned char titular;
    unsigned char marca;
    std::int32_t hijos;
    char epigrafe[5];
    double ingresos, gastos, neto;
    double persona[5];
    double pantalla;
};

/// Companion list of page 901: binds every field to its member of Datos901.
class Lista901 : public PageControlList {
public:
    explicit Lista901(Datos901* datos) : m_datos(datos) {}
    void BindControls(int) override
    {
        ++enlaces;
        struct Enlace {
            const char* nombre;
            void* valor;
        };
        const Enlace tabla[] = {
            {"ZDNID", m_datos->nif},         {"ZAPEND", m_datos->nombre},      {"FECHA", m_datos->fecha},
            {"TITULAR", &m_datos->titular},  {"MARCA", &m_datos->marca},       {"HIJOS", &m_datos->hijos},
            {"EPIGRAFE", m_datos->epigrafe}, {"INGRESOS", &m_datos->ingresos}, {"GASTOS", &m_datos->gastos},
            {"NETO", &m_datos->neto},        {"PERSONA", m_datos->persona},    {"PANTALLA", &m_datos->pantalla},
        };
        // Busca gives null for a cell that was not loaded, as in an empty list, and that entry is
        // skipped.
        for (const Enlace& e : tabla)
            if (ControlDescriptor* d = Busca(e.nombre))
                d->valor = e.valor;
    }
    void ResetRows() override { ++reinicios; }
    void ControlsReady(int indicador) override { listos.push_back(indicador); }

    int enlaces = 0;
    int reinicios = 0;
    std::vector<int> listos;

private:
    Datos901* m_datos;
};

/// Income-tax view of page `numero` over Lista901.
class Vista901 : public CRentaVista {
public:
    explicit Vista901(Datos901* datos, int numero = 901) : m_numero(numero)
    {
        PonListaControles(std::make_unique<Lista901>(datos));
    }
    int DameNumeroPagina() override { return m_numero; }
    // The cast holds because the constructor installs a Lista901; putting another kind of list in
    // its place would break it.
    Lista901* lista() const { return static_cast<Lista901*>(ListaControles()); }
    using CKodalView::contextMenuEvent;

    int m_numero;
};

/// Wealth-tax view of fixture page 902 with an unbound list.
class Vista902 : public C714Vista {
public:
    Vista902() { PonListaControles(std::make_unique<PageControlList>()); }
    int DameNumeroPagina() override { return 902; }
};
