#pragma once

#include <cstdint>
#include <string>

class CContexto;

/// The field checker of a declaration document: judges one value of the data block by a type code,
/// shows the check's message and clears the value on refusal; also keeps the declaration's findings
/// in table Corregix of the context's declarations database.
class CValidador {
public:
    explicit CValidador(CContexto& contexto);

    /// Runs the check of `tipo` on the value at `valor`. 1 acceptable (or a consolidation), 0 refused
    /// or unknown code.
    int Valida(unsigned tipo, void* valor);

    /// Shows message `clave` through the keyed message dialog; returns the button pressed.
    int MuestraError(const std::string& clave, int icono, const std::string& extra);

    /// Records a finding of the current declaration (one row per declaration and key; a key
    /// recorded again rewrites its row with the last page, field, severity and person). A finding
    /// that cannot be stored is logged and counted in hallazgosPerdidos().
    void AnotaError(const std::string& clave, int vista, int numcontr, int severidad, int sujetodecl);
    /// Removes the current declaration's findings and starts a new count of lost ones; a failure is
    /// logged and counts as lost (old findings may remain).
    void BorraErrores();
    /// Findings of the last check that are missing from Corregix or stale there: its list is partial.
    int hallazgosPerdidos() const { return m_perdidos; }

    /// The declaration key (blank-padded to 50 characters).
    void PonClave(const std::string& clave);
    const char* clave() const { return m_clave; }
    /// Kind of the open declaration (2 income tax, 3 wealth tax) for the person rule of AnotaError.
    void PonTipoDeclaracion(int tipo) { m_tipoDeclaracion = tipo; }
    /// The declaration's whole data block, target of the consolidations 204 and 205.
    void PonBloque(unsigned char* bloque) { m_bloque = bloque; }
    /// The document's person view and participation flags, which decide the person a finding of an
    /// income-tax declaration is recorded for; without them the finding's own person counts.
    void PonPersonas(const int* vistaPersona, const std::int32_t* sujetos)
    {
        m_vistaPersona = vistaPersona;
        m_sujetos = sujetos;
    }

    int m_indicador = 1;

private:
    int validaIdentidad(unsigned tipo);
    int validaAnio(unsigned tipo);
    int validaFechaConMes();
    void consolidaPagadores();
    void consolidaApartadoD();
    void consolidaViviendas();

    CContexto& m_contexto;
    char m_clave[52];
    std::string m_texto;
    void* m_valor = nullptr;
    int m_tipoDeclaracion = 2;
    unsigned char* m_bloque = nullptr;
    const int* m_vistaPersona = nullptr;
    const std::int32_t* m_sujetos = nullptr;
    int m_perdidos = 0;
};
