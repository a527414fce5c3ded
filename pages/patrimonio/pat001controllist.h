#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// Companion list of page 301, the identification page of the wealth-tax declaration: the tax
/// offices, the declarant and the representative with their addresses, the option marks, the
/// place and date. Binding also composes the declarant's display name and hands the NIF to the
/// document's identification area.
class PAT001ControlList : public ListaPatrimonio {
public:
    std::span<const CeldaPatrimonio> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
    /// The three option marks exclude one another (`campo` 31 to 33 keeps its own), then field 34
    /// follows the two flags of the declaration (0: only the second step).
    void AplicaReglas(int campo) override;
    /// For printing: the three marks as one digit in field 31, the reference text (field 40) and the
    /// name text (field 8).
    void SetPrintMarks(int hoja) override;

    /// Whether a flag byte counts as set: 1, "X" or "x".
    static bool Marcada(unsigned char valor) { return valor == 1 || valor == 'X' || valor == 'x'; }

    const char* marcaImpresa() const { return m_marca; }
    const char* referenciaImpresa() const { return m_referencia; }
    const char* nombreImpreso() const { return m_nombre; }

private:
    char m_marca[2] = {' ', '\0'};
    char m_referencia[22] = {};
    char m_nombre[46] = {};
};
