#pragma once

#include <pages/listarenta.h>

#include <vector>

/// Companion list of page 214: a table built from the lines of the deductions with limits per
/// member (each line its amount with the rows of its dialog, the applied amount and, for most
/// lines, the pending amount).
class ORD014ControlList : public ListaRenta {
public:
    ORD014ControlList();
    std::span<const EnlaceCampos> TablaEnlaces() const override;

    /// Field numbers of the line rows: the first (8) and the last (109).
    static constexpr int kPrimeraFila = 8;
    static constexpr int kUltimaFila = 109;

private:
    std::vector<EnlaceCampos> m_tabla;
};
