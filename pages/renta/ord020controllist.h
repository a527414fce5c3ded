#pragma once

#include <pages/listarenta.h>

#include <calc/bloquedatos100.h>

#include <array>

/// Companion list of page 220, the personal and family data: the identification cells, and copies of
/// the descendant and ascendant rows that belong to the person shown, to which the row cells are
/// bound. The first cell of each list opens its dialog over its copies.
class ORD020ControlList : public ListaRenta {
public:
    std::span<const EnlaceCampos> TablaEnlaces() const override;
    /// Links of the tax-office cells, then the row copies.
    void EnlazaPagina(int reinicia) override;
    /// The binding with reset, then the rules (none on this page).
    void ResetRows() override;

    /// Fills the copies with the rows that person view `p` sees and binds the row cells.
    void CopiaFilas(int p);

    static constexpr int kDescendientes = 10;
    static constexpr int kAscendientes = 4;
    static constexpr std::size_t kFila = DatosFamiliares::TamanoFila;
    static constexpr int kPrimerDescendiente = 41;
    static constexpr int kPrimerAscendiente = 101;
    static constexpr int kCeldasFila = 6;

    /// Ten descendant rows, then four ascendant rows.
    std::array<unsigned char, (kDescendientes + kAscendientes) * kFila> m_copias{};
};
