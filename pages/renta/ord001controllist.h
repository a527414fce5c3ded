#pragma once

#include <pages/listarenta.h>

#include <calc/bloquedatos100.h>

#include <array>

/// Companion list of page 201: the identification of the five person views, the family rows that
/// belong to the person shown (filtered copies of the descendant and ascendant rows) and the print
/// marks. Writes to the block go through the document.
class ORD001ControlList : public ListaRenta {
public:
    std::span<const EnlaceCampos> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
    /// The binding with reset (which filters the family rows again), then FieldChanged.
    void ResetRows() override;
    /// After a change of a family cell or of the family dialogs: in a view that lists every row in
    /// its place (the family unit, or the declarant alone) the copies are written back to the block.
    void FieldChanged(int campo) override;
    void SetPrintMarks(int primeraHoja) override;

    /// Fills the copies with the family rows that the person shown sees and binds their cells.
    void FiltraFamiliares();
    /// Whether the copies list every row in its own place.
    bool SinFiltro() const;

    static constexpr int kDescendientes = DatosFamiliares::NumDescendientes;
    static constexpr int kAscendientes = DatosFamiliares::NumAscendientes;
    static constexpr std::size_t kFila = DatosFamiliares::TamanoFila;
    static constexpr std::size_t kAnchoReferencia = 21;

    std::array<unsigned char, kDescendientes * kFila> m_descendientes{};
    std::array<unsigned char, kAscendientes * kFila> m_ascendientes{};
    /// The reference as printed, one 21-character item per person view.
    std::array<char, 5 * kAnchoReferencia> m_referencia{};
    /// Print marks, one item per person view: civil-status digit, 'R' of fields 145 and 146, and
    /// the individual/joint digit of field 39.
    std::array<std::array<char, 5>, 4> m_marcas{};

private:
    int vista() const;
    bool fechasCompletas() const;
    void ponFormato(int campo, const char* formato);
};
