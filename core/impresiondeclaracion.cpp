// The print command of both declaration documents: what the print takes from the declaration, and
// the printed mark afterwards.
#include <core/c714doc.h>
#include <core/crentadoc.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <core/ccontexto.h>

#include <cctype>
#include <cstring>

namespace {

std::string texto(const unsigned char* b, std::size_t ancho)
{
    std::size_t n = 0;
    while (n < ancho && b[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(b), n);
}

std::string sinBlancos(const std::string& s)
{
    std::string r;
    for (char c : s)
        if (c != ' ')
            r += c;
    return r;
}

// The printed reference without its first 6 characters and without points.
std::string extraeSinPuntos(const std::string& referencia)
{
    std::string r;
    for (std::size_t i = 6; i < referencia.size(); ++i)
        if (referencia[i] != '.' && referencia[i] != ' ')
            r += referencia[i];
    return r;
}

char letraMayuscula(const CContexto& c) { return char(std::toupper(static_cast<unsigned char>(c.LetraIdioma()))); }

}  // namespace

DatosImpresion CRentaDoc::DatosParaImprimir()
{
    namespace DF = DatosFamiliares;
    const int p = m_vistaPersona < 1 || m_vistaPersona > 5 ? 2 : m_vistaPersona;
    const unsigned char* df = m_bloque.registro(DF::Posicion);
    DatosImpresion d;
    d.formulario = 100;
    d.referencia = extraeSinPuntos(texto(df + DF::referencia(p), DF::AnchoReferencia));
    d.justificante = sinBlancos(texto(df + DF::justificante(p), DF::AnchoJustificante)).substr(0, 13);
    d.nifDeclarante = texto(reinterpret_cast<const unsigned char*>(m_nifPrimero), 9);
    d.nombreDeclarante = texto(reinterpret_cast<const unsigned char*>(m_nombrePrimero), 47);
    d.nifConyuge = texto(reinterpret_cast<const unsigned char*>(m_nifSegundo), 9);
    d.nombreConyuge = texto(reinterpret_cast<const unsigned char*>(m_nombreSegundo), 47);
    d.codigoDelegacion = texto(df + DF::CodigoDelegacion, 2);
    d.delegacion = texto(df + DF::Delegacion, DF::AnchoDelegacion);
    d.codigoAdministracion = texto(df + DF::CodigoAdministracion, 3);
    d.administracion = texto(df + DF::Administracion, DF::AnchoDelegacion);
    d.etiquetaPruebas = contexto().Etiqueta;
    d.letraIdioma = letraMayuscula(contexto());
    d.copiaPapel = m_copiaPapel;
    d.yaImpresa = EstaImpresa();
    d.ultimaPagina = 16;
    d.cuenta.assign(20, '0');
    for (std::string& a : d.autonomica)
        a.assign(13, '0');
    return d;
}

DatosImpresion C714Doc::DatosParaImprimir()
{
    namespace P1 = DatosPaginaUnoPatrimonio;
    const unsigned char* p1 = m_bloque.registro(P1::Posicion);
    DatosImpresion d;
    d.formulario = 714;
    d.referencia = extraeSinPuntos(texto(p1 + P1::Referencia, P1::AnchoReferencia));
    d.justificante = sinBlancos(texto(p1 + P1::Justificante, P1::AnchoJustificante)).substr(0, 13);
    d.nifDeclarante = texto(p1 + P1::Nif, 9);
    d.nombreDeclarante = texto(p1 + P1::NombreRegistro, 47);
    d.codigoDelegacion = texto(p1 + P1::CodigoDelegacion, 2);
    d.delegacion = texto(p1 + P1::Delegacion, 18);
    d.codigoAdministracion = texto(p1 + P1::CodigoAdministracion, 3);
    d.administracion = texto(p1 + P1::Administracion, 18);
    d.etiquetaPruebas = contexto().Etiqueta;
    d.letraIdioma = letraMayuscula(contexto());
    d.copiaPapel = m_copiaPapel;
    d.yaImpresa = EstaImpresa();
    d.ultimaPagina = 12;
    return d;
}

void CRentaDoc::Imprime()
{
    PreparaIdentificacion();
    const int r = entorno().ImprimeDeclaracion(DatosParaImprimir());
    if (r == -1)
        return;
    if (r == 0)
        MarcaImpresa(1);
    SetModifiedFlag();
    m_copiaPapel = 0;
    m_presentacionEnCurso = 0;
    entorno().ActualizaVistas(1);
}

void C714Doc::Imprime()
{
    const int r = entorno().ImprimeDeclaracion(DatosParaImprimir());
    if (r == -1)
        return;
    if (r == 0)
        MarcaImpresa(1);
    SetModifiedFlag();
    m_copiaPapel = 0;
    entorno().ActualizaVistas(1);
}
