#pragma once

#include <string>

/// The field checker of a declaration document: judges one value of the data block by a type code,
/// shows the check's message and clears the value on refusal; also keeps the declaration's findings
/// in table Corregix.
class CValidador {
public:
    CValidador();

    /// Runs the check of `tipo` on the value at `valor`. 1 acceptable (or a consolidation), 0 refused
    /// or unknown code.
    int Valida(unsigned tipo, void* valor);

    /// Shows message `clave` through the keyed message dialog; returns the button pressed.
    int MuestraError(const std::string& clave, int icono, const std::string& extra);

    /// Records a finding of the current declaration (one row per declaration and key; a finding
    /// never lowers the severity already recorded for its key).
    void AnotaError(const std::string& clave, int vista, int numcontr, int severidad, int sujetodecl);
    /// Removes the current declaration's findings.
    void BorraErrores();

    /// The declaration key (blank-padded to 50 characters).
    void PonClave(const std::string& clave);
    const char* clave() const { return m_clave; }
    /// Kind of the open declaration (2 income tax, 3 wealth tax) for the person rule of AnotaError.
    void PonTipoDeclaracion(int tipo) { m_tipoDeclaracion = tipo; }
    /// The declaration's whole data block, target of the consolidations 204 and 205.
    void PonBloque(unsigned char* bloque) { m_bloque = bloque; }

    int m_indicador = 1;

private:
    int validaIdentidad(unsigned tipo);
    int validaAnio(unsigned tipo);
    int validaFechaConMes();
    void consolidaPagadores();
    void consolidaApartadoD();
    void consolidaViviendas();

    char m_clave[52];
    std::string m_texto;
    void* m_valor = nullptr;
    int m_tipoDeclaracion = 2;
    unsigned char* m_bloque = nullptr;
};
