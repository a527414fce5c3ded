/*
 * Connects a whole-declaration check to its document and to the validator. The document
 * environment passes reads and block writes on, marking the writes as derived changes, and the
 * recorder notes that a finding was made.
 */
#include <core/verificacion.h>

#include <core/ckodaldoc.h>
#include <core/cvalidador.h>

#include <cstring>

int EntornoVerificacionDoc::VistaPersona() const { return m_documento.vistaPersona(); }

void EntornoVerificacionDoc::EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n)
{
    m_documento.EscribeBloque(desplazamiento, origen, n, CKodalDoc::CambioBloque::Derivado);
}

int EntornoVerificacionDoc::SinDesbordamiento() const { return m_documento.SinDesbordamiento(); }

void AnotadorHallazgos::anota(const char* clave, int pagina, int campo, int severidad, int persona)
{
    m_validador.AnotaError(clave, pagina, campo, severidad, persona);
    m_hayHallazgos = true;
}

namespace verificacion {

bool cuentaValida(CValidador& validador, const std::string& cuenta)
{
    // The extra zero byte always terminates the copy; a shorter account leaves more zeros behind
    // it.
    char copia[21] = {};
    std::memcpy(copia, cuenta.data(), cuenta.size() < 20 ? cuenta.size() : 20);
    return validador.Valida(9, copia) != 0;
}

}  // namespace verificacion
