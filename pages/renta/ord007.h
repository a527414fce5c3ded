#pragma once

#include <pages/paginarenta.h>
#include <pages/serviciospagina.h>

#include <array>

class CHoverButton;
class ORD007ControlList;

/// Page 207, section F: the rows of F1 to F4 all shown at once, the entity's NIF and type, the two
/// pairs of exclusive marks, the partners of an entity (dialog 1844 from the button beside each F1
/// row) and the check of the F2 amounts; every change recalculates the whole declaration.
class ORD007 : public CPaginaRenta {
public:
    explicit ORD007(ServiciosPagina servicios = {});
    ~ORD007() override;

    void ActualizaDatos() override;
    int OnEntradaCampo(int campo) override;
    int OnCellChanged(int campo) override;
    int OnDetalleCambiado(int campo) override;
    int OnValorCambiado(int campo) override;
    int OnSeleccionCampo(int campo) override;
    int CreaControlesPagina() override;
    void ColocaBotones() override;

    ORD007ControlList* ListaPagina() const;
    CHoverButton* botonSocios(int fila) const { return m_socios[static_cast<std::size_t>(fila)]; }

    /// The partners button of F1 row `fila`.
    void OnSocios(int fila);
    /// Dialog 1844 over bytes 12 to 15 of F1 row `fila`: 1 when it stored, else 0.
    int DialogoSocios(int fila);

private:
    ServiciosPagina m_servicios;

    void recalcula();
    void guarda(int seccion, int fila);
    void borra(int seccion, int fila);
    /// The type rules of F1 row `fila` after its NIF or type changed; with `sinSocios` the row's
    /// partners go when its type goes.
    void tipoCambiado(int fila, bool sinSocios = false);
    /// The rules of a type chosen for F1 row `fila`, whose type was `antes`.
    void eligeTipo(int fila, unsigned char antes);
    /// Clears the partners of F1 row `fila` (bytes 13, 15 and both holders' marks) and reloads it.
    void borraSocios(int fila);
    void escribeFila(int seccion, int fila, std::size_t byte, const void* datos, std::size_t n);
    unsigned char* filaSeccion(int seccion, int fila) const;

    std::array<CHoverButton*, 3> m_socios{};
    unsigned char m_tipoAnterior = 0;
    int m_ultimoCampo = 0;
};
