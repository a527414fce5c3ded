#pragma once

#include <dialogs/base/aperturadetalle.h>
#include <dialogs/base/ctemplatedlg.h>
#include <wizards/casistente.h>

#include <array>
#include <string>

class CKodalDoc;
class CVivienda1;
class CVivienda2;

/// Sizes of the two housing blocks the sheet edits.
inline constexpr std::size_t kTamanoInversionVivienda = 240;
inline constexpr std::size_t kTamanoCompensacionVivienda = 232;

/// The housing sheet "Vivienda habitual": the investment in the habitual home (page 1789) and the
/// compensation for the home deduction (page 1795), each on a copy of its block. Aceptar checks
/// both pages and takes their results into the two parts, which the opener carries back; Cancelar
/// leaves the parts as they came.
class CVivienda : public CAsistente {
public:
    /// `documento` null: a sheet without declaration (the computation gives nothing).
    CVivienda(const std::string& titulo, QWidget* padre, int primeraPagina, QWidget* propietario, CKodalDoc* documento,
              SituacionDialogo situacion, int conjuntoTitulares);
    ~CVivienda() override;

    /// Fills both parts and hands each page its block (before the sheet runs).
    void PonPartes(const unsigned char* parte1, const unsigned char* parte2);

    void OnFinalizar() override { OnBoton(ID_ASISTENTE_ACEPTAR); }
    void OnBoton(int id) override;
    virtual void OnAyuda() { OnBoton(ID_ASISTENTE_AYUDA); }

    CVivienda1* pagina1() const { return m_pagina1; }
    CVivienda2* pagina2() const { return m_pagina2; }
    CKodalDoc* documento() const { return m_documento; }
    const SituacionDialogo& situacion() const { return m_situacion; }
    int conjuntoTitulares() const { return m_conjuntoTitulares; }
    QWidget* propietario() const { return m_propietario; }

    std::array<unsigned char, kTamanoInversionVivienda> m_parte1{};
    std::array<unsigned char, kTamanoCompensacionVivienda> m_parte2{};
    /// How the housing-account cells of page 1789 open their dialog.
    AperturaDetalle m_aperturaCuentas;

private:
    CVivienda1* m_pagina1;
    CVivienda2* m_pagina2;
    QWidget* m_propietario;
    CKodalDoc* m_documento;
    SituacionDialogo m_situacion;
    int m_conjuntoTitulares;
};
