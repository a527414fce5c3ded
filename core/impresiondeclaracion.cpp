// The print command of both declaration documents: what the print takes from the declaration, and
// the printed mark afterwards.
#include <core/c714doc.h>
#include <core/crentadoc.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <calc/comun.h>
#include <core/ccontexto.h>
#include <core/ctabla.h>
#include <core/textos.h>
#include <platform/base/cp1252.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string textoImpresion(const unsigned char* b, std::size_t ancho)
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

char letraMayuscula(const CContexto& c) { return char(std::toupper(static_cast<unsigned char>(c.LetraIdioma()))); }

// The account the result of person p is paid into or charged to: the refund account when its
// option is marked, else the first payment account when its option is, else twenty zeros. Each
// part keeps its width, a part never typed being blanks, so that the others stay in their places.
std::string cuentaImpresa(const unsigned char* dl, int p)
{
    namespace DL = DatosLiquidacion;
    const auto parte = [&](std::size_t posicion, std::size_t ancho) {
        std::string r = textoImpresion(dl + dePersona(posicion, ancho, p), ancho);
        r.resize(ancho, ' ');
        return r;
    };
    const auto cuenta = [&](const DL::CuentaBancaria& c) {
        return parte(c.entidad, DL::AnchoEntidad) + parte(c.sucursal, DL::AnchoSucursal) +
               parte(c.control, DL::AnchoControl) + parte(c.numero, DL::AnchoNumeroCuenta);
    };
    std::string r = dl[DL::opcion38(p)] == 1   ? cuenta(DL::CuentaNegativo)
                    : dl[DL::opcion25(p)] == 1 ? cuenta(DL::CuentaPositivo1)
                                               : std::string();
    r.resize(20, '0');
    return r;
}

// The regional deduction amounts of person p's region for the data code: the member slot p - 1 of
// the region's vectors, in whole units; all zero for a region without its own deductions.
std::array<std::string, 8> importesAutonomicos(const unsigned char* df, const unsigned char* dn, int p)
{
    namespace DN = DatosApartadoN;
    static const struct {
        int region;
        std::initializer_list<std::size_t> vectores;
    } kRegiones[] = {
        {4, {DN::C4Mayores, DN::C4Minusvalidos, DN::C4Jovenes, DN::C4Importes15, DN::C4Gastos}},
        {8, {DN::C8FamiliaNumerosa, DN::C8Nacimientos, DN::C8Deduccion15, DN::C8Deduccion15b}},
        {11, {DN::C11Nacimientos, DN::C11FamiliaNumerosa}},
        {12, {DN::C12Personas1, DN::C12Personas2}},
        {13, {DN::C13Deduccion23, DN::C13Deduccion10}},
        {16, {DN::C16Jovenes, DN::C16Deduccion7}},
        {17,
         {DN::C17Nacimientos, DN::C17Mayores, DN::C17Jovenes, DN::C17SinJovenes, DN::C17Deduccion20, DN::C17Deduccion10,
          DN::C17Deduccion5, DN::C17Familia}},
    };
    std::array<std::string, 8> r;
    for (std::string& a : r)
        a.assign(13, '0');
    const std::string codigo =
        textoImpresion(df + DatosFamiliares::copiaComunidad(p - 1), DatosPersonales::AnchoComunidad);
    const int region = std::atoi(codigo.c_str());
    for (const auto& c : kRegiones) {
        if (c.region != region)
            continue;
        std::size_t i = 0;
        for (std::size_t v : c.vectores) {
            char b[32];
            std::snprintf(b, sizeof b, "%13.13ld", long(RedondeaDecimales(leeDouble(dn, slotVector(v, p - 1)), 0)));
            r[i++] = b;
        }
    }
    return r;
}

}  // namespace

DatosImpresion CRentaDoc::DatosParaImprimir()
{
    namespace DF = DatosFamiliares;
    const int p = m_vistaPersona < 1 || m_vistaPersona > 5 ? 2 : m_vistaPersona;
    const unsigned char* df = m_bloque.registro(DF::Posicion);
    DatosImpresion d;
    d.formulario = 100;
    d.referencia = ExtraeSinPuntos(textoImpresion(df + DF::referencia(p), DF::AnchoReferencia));
    d.justificante = sinBlancos(textoImpresion(df + DF::justificante(p), DF::AnchoJustificante)).substr(0, 13);
    d.nifDeclarante = textoImpresion(reinterpret_cast<const unsigned char*>(m_nifPrimero), 9);
    d.nombreDeclarante = textoImpresion(reinterpret_cast<const unsigned char*>(m_nombrePrimero), 47);
    d.nifConyuge = textoImpresion(reinterpret_cast<const unsigned char*>(m_nifSegundo), 9);
    d.nombreConyuge = textoImpresion(reinterpret_cast<const unsigned char*>(m_nombreSegundo), 47);
    d.codigoDelegacion = textoImpresion(df + DF::CodigoDelegacion, 2);
    d.delegacion = textoImpresion(df + DF::Delegacion, DF::AnchoDelegacion);
    d.codigoAdministracion = textoImpresion(df + DF::CodigoAdministracion, 3);
    d.administracion = textoImpresion(df + DF::Administracion, DF::AnchoDelegacion);
    // The tax-assignment answer: "NO OPTA" and both bar marks "R", or the two marks as they are.
    if (df[DF::respuestaAsignacion(p)] != 0) {
        d.noOpta = cp1252::desdeUtf8(entorno().Cadena(141, "NO OPTA"));
        d.codigosBarrita = {'R', 'R'};
    } else {
        d.codigosBarrita = {char(df[DF::marcaAsignacion1(p)]), char(df[DF::marcaAsignacion2(p)])};
    }
    d.etiquetaPruebas = contexto().Etiqueta;
    d.origenPdf = std::string(1, DameVersionWindows());
    d.letraIdioma = letraMayuscula(contexto());
    d.copiaPapel = m_copiaPapel;
    d.yaImpresa = EstaImpresa();
    d.ultimaPagina = 14;
    d.cuenta = cuentaImpresa(m_bloque.registro(DatosLiquidacion::Posicion), p);
    d.autonomica = importesAutonomicos(df, m_bloque.registro(DatosApartadoN::Posicion), p);
    return d;
}

DatosImpresion C714Doc::DatosParaImprimir()
{
    namespace P1 = DatosPaginaUnoPatrimonio;
    const unsigned char* p1 = m_bloque.registro(P1::Posicion);
    DatosImpresion d;
    d.formulario = 714;
    d.referencia = ExtraeSinPuntos(textoImpresion(p1 + P1::Referencia, P1::AnchoReferencia));
    d.justificante = sinBlancos(textoImpresion(p1 + P1::Justificante, P1::AnchoJustificante)).substr(0, 13);
    d.nifDeclarante = textoImpresion(p1 + P1::Nif, 9);
    char nombre[48];
    ComponeNombre(p1, nombre);
    d.nombreDeclarante = nombre;
    d.codigoDelegacion = textoImpresion(p1 + P1::CodigoDelegacion, 2);
    d.delegacion = textoImpresion(p1 + P1::Delegacion, 18);
    d.codigoAdministracion = textoImpresion(p1 + P1::CodigoAdministracion, 3);
    d.administracion = textoImpresion(p1 + P1::Administracion, 18);
    d.etiquetaPruebas = contexto().Etiqueta;
    d.origenPdf = std::string(1, DameVersionWindows());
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
    if (r == -1) {
        // A paper copy given up in the print dialog: the next print is an ordinary one.
        m_copiaPapel = 0;
        return;
    }
    if (r == 0)
        MarcaImpresa(1);
    // Records not written: nothing printed, nothing to count.
    if (r != ImpresionSinRegistros) {
        SetModifiedFlag();
        if (m_presentacionEnCurso == 0)
            TocaContadores();
    }
    m_copiaPapel = 0;
    m_presentacionEnCurso = 0;
    entorno().ActualizaVistas(1);
}

void CRentaDoc::TocaContadores()
{
    // The first row of "contadores" is committed untouched (added when the table is empty); a
    // failure only goes to the log.
    CTabla tabla(&contexto().baseDatosRed());
    try {
        if (!tabla.Abre(0, "CLAVE", "contadores"))
            return;
        if (tabla.EstaVacia() ? tabla.Nuevo() : tabla.Primero("CLAVE") && tabla.Edita())
            if (!tabla.Actualiza())
                tabla.CancelaEdicion();
    } catch (const db::Error& e) {
        contexto().Anota("contadores", e.what());
    }
    tabla.Cierra();
}

void C714Doc::Imprime()
{
    const int r = entorno().ImprimeDeclaracion(DatosParaImprimir());
    if (r == -1) {
        m_copiaPapel = 0;
        return;
    }
    if (r == 0)
        MarcaImpresa(1);
    if (r != ImpresionSinRegistros)
        SetModifiedFlag();
    m_copiaPapel = 0;
    entorno().ActualizaVistas(1);
}
