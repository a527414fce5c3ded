#pragma once

#include <calc/bloquedatos100.h>
#include <wizards/casistente.h>

#include <array>
#include <functional>
#include <vector>

class CContexto;
class CDatosFam1;
class CDatosFam4;
class CDatosFamAscendientes;
class CDatosFamHijos;
class CKodalDoc;
class CValidador;

/// Page indices of the family-data sheet.
enum PaginaDatosFam {
    PAGINA_PERSONALES = 0,
    PAGINA_RENTAS_EXENTAS = 1,
    PAGINA_DESCENDIENTES = 2,
    PAGINA_ASCENDIENTES = 3
};

/// Blank: the first character is a zero byte or a space.
inline bool EsBlancoDato(const unsigned char* p) { return p[0] == 0 || p[0] == ' '; }

/// The family-data sheet "DATOS PERSONALES Y FAMILIARES AL 31/12/2000": the personal data, the exempt
/// incomes, the descendants and the ascendants of a declaration, edited on copies of its records
/// that the caller carries back only when the sheet ends with Aceptar.
class CDatosFam : public CAsistente {
public:
    using Comprobacion = std::function<int(CDatosFam&)>;
    /// Runs the death-information dialog on a copy of the personal record; 1 when accepted.
    using AperturaFallecimiento = std::function<int(CDatosFam&, unsigned char* personales)>;

    CDatosFam(const std::string& titulo, QWidget* padre, int primeraPagina, CKodalDoc* documento);
    ~CDatosFam() override;

    /// Enter and the standard OK command do not end this sheet.
    void OnFinalizar() override {}
    void OnBoton(int id) override;
    /// Makes page `pagina` the active one, the focus on its first box (the whole-data check sends
    /// the user there); 1.
    int OnActivaPagina(int pagina);

    /// Clears in the personal record what the current answers make inapplicable.
    void LimpiaDatosNoAplicables();
    /// Builds the descendants and ascendants pages again from the current answers.
    void RecreaPaginas();
    /// A new declaration given up: its DatosDec row goes and the sections bar stays hidden next time.
    void BorraDeclaracion();
    /// A death before the birthday in 2000: the birth year becomes the next one.
    void CorrigeAniosNacimiento();

    CKodalDoc* documento() const { return m_documento; }
    CContexto& contexto() const;
    CValidador& validador() const;
    /// The person view of the declaration (1 when it has none).
    int vistaPersona() const;

    CDatosFam1* paginaPersonales() const { return m_personalesPg; }
    CDatosFam4* paginaRentasExentas() const { return m_exentasPg; }
    CDatosFamHijos* paginaDescendientes() const { return m_hijosPg; }
    CDatosFamAscendientes* paginaAscendientes() const { return m_ascendientesPg; }
    unsigned char* personales() { return m_personales.data(); }
    /// The sheet's copy of the declaration's payer rows, taken on first use (empty without a
    /// declaration); Aceptar writes it back when it was taken.
    std::vector<unsigned char>& PagadoresTrabajo();
    const std::vector<unsigned char>& pagadores() const { return m_pagadores; }

    std::array<unsigned char, DatosFamiliares::NumDescendientes * DatosFamiliares::TamanoFila> m_descendientes{};
    std::array<unsigned char, DatosFamiliares::NumAscendientes * DatosFamiliares::TamanoFila> m_ascendientes{};
    std::array<unsigned char, DatosPersonales::Posicion.tamano> m_personales{};
    int m_nuevaDeclaracion = 0;
    int m_datosBasicosCambiados = 0;
    char m_anioDeclaranteCargado[4] = {};
    char m_anioConyugeCargado[4] = {};
    /// The whole-data check run by Aceptar; without one the data pass.
    Comprobacion m_comprueba;
    /// The death-information dialog; without one button 2167 only recomputes the birth years.
    AperturaFallecimiento m_abreFallecimiento;

private:
    void creaPaginasFilas();

    CKodalDoc* m_documento;
    std::vector<unsigned char> m_pagadores;
    CDatosFam1* m_personalesPg = nullptr;
    CDatosFam4* m_exentasPg = nullptr;
    CDatosFamHijos* m_hijosPg = nullptr;
    CDatosFamAscendientes* m_ascendientesPg = nullptr;
};
