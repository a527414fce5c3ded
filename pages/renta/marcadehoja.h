#pragma once

#include <calc/registro.h>

#include <array>

class ControlDescriptor;

/// The sheet mark that output prints in a page's heading ('0' to '5', or a blank while a sheet is
/// prepared). Its cell reads the value of the person shown, so the mark is kept once for each of the
/// five person views: every view prints and writes the same mark.
class MarcaDeHoja {
public:
    explicit MarcaDeHoja(char marca = '0') { Pon(marca); }

    void Pon(char marca) { m_marca.fill(marca); }
    char Valor() const { return m_marca[0]; }

    /// Binds cell `d` to the mark and refreshes its text.
    void Enlaza(ControlDescriptor* d);
    /// Binds cell `d` to the mark with the print format: one character per person ("S1*5.0"),
    /// written as one character ("010X").
    void EnlazaParaImprimir(ControlDescriptor* d);

private:
    std::array<char, SlotsVectorMiembros> m_marca{};
};
