#pragma once

#include <pages/listarenta.h>

/// Companion list of page 222: the identification of the person shown and of the spouse, the place
/// and date of signing, the reference, and a mark character that shows whether the person marked
/// none of the tax-assignment boxes.
class PAGPDFControlList : public ListaRenta {
public:
    std::span<const EnlaceCampos> TablaEnlaces() const override;
    /// Links of the tax-office cells and of the month, and the mark character.
    void EnlazaPagina(int reinicia) override;
    /// The binding with reset, the identification composed again, then the rules (none).
    void ResetRows() override;

    /// A blank when person view `p` marked one of the two tax-assignment boxes, else the broken
    /// bar (Windows-1252 166).
    static char MarcaAsignacion(const unsigned char* bloque, int p);

    char m_marca[2] = {};
};
