#pragma once

#include <pages/listarenta.h>

#include <cstdint>

/// Companion list of page 211: its table, and the dwelling choices of the person shown, whose
/// holder cells (fields 38 and 44) follow the person view each time the rows are reset.
class ORD011ControlList : public ListaRenta {
public:
    std::span<const EnlaceCampos> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
    /// The identification, then fields 38 and 44 bound to the person's byte.
    void ResetRows() override;

private:
    void enlazaPersona();

    /// The 16-bit item of each dwelling choice of the person shown, widened for its cell (36, 42).
    std::int32_t m_corto[2] = {};
};
