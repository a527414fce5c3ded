/*
 * Turns the personal and family data of an income-tax declaration into the participants, person
 * view, names and NIF verdicts of the document. EditaDatosFamiliares copies three regions of the
 * data block for the wizard and, when it returns 1, writes them back, spreads personal values over
 * the family record and recalculates. DeterminaSujetos derives the participation flags and the
 * default view from the personal record, so that record must be written first. View p corresponds
 * to flag p - 1: PreparaIdentificacion and the choice of view at the end of the edit both depend
 * on this. The NIF tests read the block and return 1 for acceptable, 0 for refused.
 */
#include <core/datosfamiliares.h>

#include <core/crentadoc.h>
#include <core/identificacion.h>
#include <core/textos.h>

#include <platform/base/campos.h>
#include <platform/base/cp1252.h>
#include <platform/base/pliegue.h>

#include <calc/bloquedatos100.h>

#include <cstring>

namespace {

namespace DP = DatosPersonales;
namespace DF = DatosFamiliares;

/// Block offset of a field of DatosFamiliares.
constexpr std::size_t enDF(std::size_t campo) { return DF::Posicion.en(campo); }
/// Block offset of a field of DatosPersonales.
constexpr std::size_t enDP(std::size_t campo) { return DP::Posicion.en(campo); }

// Only the first byte decides: a field counts as empty when it starts with a zero byte, as after a
// wipe, or with a blank, whatever follows.
bool lleno(const unsigned char* p) { return p[0] != '\0' && p[0] != ' '; }

bool empiezaBlanco(const unsigned char* p) { return !lleno(p); }

std::string texto(const unsigned char* bloque, std::size_t desplazamiento, std::size_t ancho)
{
    return campos::lee(reinterpret_cast<const char*>(bloque + desplazamiento), ancho);
}

// S1, a blank when S1 is not empty, S2, ", " when the comma test holds, then N; 47 characters.
std::string componeNombre(const std::string& s1, const std::string& s2, const std::string& n, bool vistaConyuge)
{
    // "AB", "CD" and "EF" give "AB CD, EF". Outside the spouse view an empty S2 drops the comma,
    // so "AB", "" and "EF" give "AB EF".
    std::string r = s1;
    if (!s1.empty())
        r += ' ';
    r += s2;
    const bool coma = vistaConyuge ? !(s1 + s2).empty() : !s2.empty();
    if (coma)
        r += ", ";
    r += n;
    return r.substr(0, 47);
}

// Zeroing the whole buffer first and copying at most capacidad - 1 bytes keeps the result
// terminated and leaves no tail of a longer earlier text. The capacity must be at least 1, since 0
// would wrap around in the subtraction.
void ponTexto(char* destino, std::size_t capacidad, const std::string& valor)
{
    std::memset(destino, 0, capacidad);
    std::memcpy(destino, valor.data(), std::min(valor.size(), capacidad - 1));
}

// The NIF check on a copy: the block is only read.
bool nifValido(const unsigned char* nif)
{
    // One byte more than the field, because the NIF in the block has no room of its own for the
    // terminator added here.
    char copia[AnchoNif + 1];
    std::memcpy(copia, nif, AnchoNif);
    copia[AnchoNif] = '\0';
    return NifPersonaValido(copia, AnchoNif, 0) == 1;
}

}  // namespace

// DeterminaSujetos and the civil-status step of the edit both take the code from here, so a spouse
// who died stays a participant in both places.
int DameCodigoConyuge(const unsigned char* dp)
{
    if (dp[DP::SinFallecido] == 0 && dp[DP::CodigoConyuge] == 2 && lleno(dp + DP::FechaFallecimientoConyuge))
        return 1;
    return dp[DP::CodigoConyuge];
}

void CRentaDoc::DeterminaSujetos()
{
    // Bytes 0 and 1 follow from the others: deriving them does not modify the declaration.
    const unsigned char* dp = m_bloque.registro(DP::Posicion);
    // Copied to a local, like the unit code below, so that both derived bytes are computed before
    // either is written into the record that dp points to.
    const unsigned char hijos = dp[DP::Hijos];
    // Both marks at 1 force unit code 1, even with spouse code 2; otherwise the raw spouse code is
    // used, without the adjustment of DameCodigoConyuge.
    const unsigned char unidad =
        dp[DP::MarcaFallecimiento] == 1 && dp[DP::MarcaUnidad] == 1 ? 1 : dp[DP::CodigoConyuge];
    EscribeBloque(enDP(DP::CopiaHijos), &hijos, 1, CambioBloque::Derivado);
    EscribeBloque(enDP(DP::CodigoUnidadFamiliar), &unidad, 1, CambioBloque::Derivado);
    std::memset(m_sujetos, 0, sizeof m_sujetos);
    // The declarant always takes part. The two child flags rise together, whether the record
    // counts one child or more.
    m_sujetos[1] = 1;
    if (DameCodigoConyuge(dp) == 1)
        m_sujetos[2] = 1;
    if (dp[DP::CopiaHijos] > 0)
        m_sujetos[3] = m_sujetos[4] = 1;
    // View 2, the declarant alone, is the default; with a spouse or children it becomes view 1,
    // the family unit, and flag 0 is raised with it. Callers that want to keep another view must
    // restore it afterwards.
    m_vistaPersona = 2;
    if (m_sujetos[2] || m_sujetos[3]) {
        m_vistaPersona = 1;
        m_sujetos[0] = 1;
    }
}

int CRentaDoc::EditaDatosFamiliares(int modo)
{
    m_validador.m_indicador = 1;
    // Kept because DeterminaSujetos overwrites the view on both the cancelled and the accepted
    // path.
    const int vistaAnterior = m_vistaPersona;
    // This points into the live block, so it shows each later write; the wizard works on the
    // copies in datos, and a cancelled edit leaves these regions as they were.
    const unsigned char* b = m_bloque.datos.data();
    const std::size_t personales = DP::Posicion.offset;
    const std::size_t descendientes = enDF(DF::Descendientes);
    const std::size_t ascendientes = enDF(DF::Ascendientes);

    DatosAsistenteFamiliar datos;
    std::memcpy(datos.personales.data(), b + personales, datos.personales.size());
    std::memcpy(datos.descendientes.data(), b + descendientes, datos.descendientes.size());
    std::memcpy(datos.ascendientes.data(), b + ascendientes, datos.ascendientes.size());
    datos.borraDatos = 0;
    datos.modo = modo;
    datos.documento = this;

    // Without a wizard the result is 0, which is handled like a cancelled edit.
    const int r = m_asistente ? m_asistente->Ejecuta(entorno().Cadena(300, kTituloDatosFamiliares), datos) : 0;
    if (r != 1) {
        DeterminaSujetos();
        m_vistaPersona = vistaAnterior;
        return 0;
    }

    // Must run before the wipe and the writes below, while the block still holds the old values to
    // compare with.
    if (std::memcmp(datos.personales.data(), b + personales, datos.personales.size()) != 0 ||
        std::memcmp(datos.descendientes.data(), b + descendientes, datos.descendientes.size()) != 0 ||
        std::memcmp(datos.ascendientes.data(), b + ascendientes, datos.ascendientes.size()) != 0)
        m_identificacionCambiada = 1;
    // The wipe clears the whole block, not just the family data. The three edited regions survive
    // it because they are held in datos and written back afterwards.
    if (datos.borraDatos)
        RellenaBloque(0, 0, BloqueDatos100::kTamanio);

    EscribeBloque(personales, datos.personales.data(), datos.personales.size());
    DeterminaSujetos();
    const unsigned char* dp = m_bloque.registro(DP::Posicion);

    // Personal data carried into DatosFamiliares.
    RellenaBloque(enDF(DF::DefuncionDeclarante), 0, AnchoFecha);
    // Both death dates are emptied first because at most one is written below; otherwise a date
    // removed in the wizard would remain here.
    RellenaBloque(enDF(DF::DefuncionConyuge), 0, AnchoFecha);
    const unsigned char* y1 = dp + DP::AnioNacimientoDeclarante;
    const unsigned char* y2 = dp + DP::AnioNacimientoConyuge;
    // The spouse's date takes precedence when both are filled. The year of the deceased person
    // then comes from a separate field of the personal record, while the other person keeps the
    // ordinary birth year.
    if (lleno(dp + DP::FechaFallecimientoConyuge)) {
        EscribeBloque(enDF(DF::DefuncionConyuge), dp + DP::FechaFallecimientoConyuge, AnchoFecha);
        y2 = dp + DP::AnioConyugeFallecido;
    } else if (lleno(dp + DP::FechaFallecimientoDeclarante)) {
        EscribeBloque(enDF(DF::DefuncionDeclarante), dp + DP::FechaFallecimientoDeclarante, AnchoFecha);
        y1 = dp + DP::AnioDeclaranteFallecido;
    }
    // Slots of the family record are numbered by person view: 1 and 2 take the declarant's value,
    // 3 the spouse's. The disability values below follow the same layout, so personal entries 3
    // and 4 land in slots 4 and 5.
    for (std::size_t o : {DF::anioNacimiento(1), DF::anioNacimiento(2), DF::CopiaAnioDeclarante})
        EscribeBloque(enDF(o), y1, AnchoAnio);
    for (std::size_t o : {DF::anioNacimiento(3), DF::CopiasAnioConyuge[0], DF::CopiasAnioConyuge[1]})
        EscribeBloque(enDF(o), y2, AnchoAnio);
    for (std::size_t o : {DF::minusvalia(1), DF::minusvalia(2), DF::CopiaMinusvaliaDeclarante})
        EscribeBloque(enDF(o), dp + DP::minusvalia(1), TamanoImporte);
    for (std::size_t o : {DF::minusvalia(3), DF::CopiasMinusvaliaConyuge[0], DF::CopiasMinusvaliaConyuge[1]})
        EscribeBloque(enDF(o), dp + DP::minusvalia(2), TamanoImporte);
    EscribeBloque(enDF(DF::minusvalia(4)), dp + DP::minusvalia(3), TamanoImporte);
    EscribeBloque(enDF(DF::minusvalia(5)), dp + DP::minusvalia(4), TamanoImporte);
    for (int s = 0; s < SlotsVectorMiembros; ++s)
        EscribeBloque(enDF(DF::copiaComunidad(s)), dp + DP::comunidad(s), DP::AnchoComunidad);

    // The civil status that page 1 shows, for the family unit, the declarant and the spouse.
    const int c = DameCodigoConyuge(dp);
    // Each entry holds the number of the mark to set in its group, 1 to 4; 0 leaves that group's
    // marks untouched, as happens for a code outside 0 to 3.
    int marcas[3] = {0, 0, 0};
    switch (c) {
        case 0:
            marcas[0] = marcas[1] = marcas[2] = 1;
            break;
        case 1:
            // With a spouse's date of death the entries are 3, 3 and 2: the unit and the declarant
            // get mark 3, while the spouse gets mark 2.
            if (lleno(dp + DP::FechaFallecimientoConyuge)) {
                marcas[0] = marcas[1] = 3;
                marcas[2] = 2;
            } else {
                marcas[0] = marcas[1] = marcas[2] = 2;
            }
            break;
        case 2:
            marcas[0] = marcas[1] = marcas[2] = 3;
            break;
        case 3:
            marcas[0] = marcas[1] = marcas[2] = 4;
            break;
        default:
            break;
    }
    for (int g = 0; g < 3; ++g)
        if (marcas[g])
            for (int m = 1; m <= 4; ++m) {
                // All four marks of the group are written, one as 1 and three as 0, so a previous
                // choice cannot stay set beside the new one.
                const unsigned char marca = m == marcas[g] ? 1 : 0;
                EscribeBloque(enDF(DF::marcaEstadoCivil(m, g + 1)), &marca, 1);
            }

    // No spouse in the declaration: the other spouse's fields of person views 1 and 2 go.
    if (c == 0 || c == 2 || c == 3)
        for (const Campo& campo : DF::CamposOtroConyuge)
            RellenaBloque(enDF(campo.offset), 0, campo.ancho);

    EscribeBloque(descendientes, datos.descendientes.data(), datos.descendientes.size());
    EscribeBloque(ascendientes, datos.ascendientes.data(), datos.ascendientes.size());
    m_modificado = true;
    Calcula(1);

    // Returns to the view the user had if its person still takes part. From view 5 with flag 4 now
    // at 0, it falls back to view 1 when flag 0 is set, otherwise to 2.
    if (vistaAnterior != m_vistaPersona) {
        switch (vistaAnterior) {
            case 1:
                m_vistaPersona = m_sujetos[0] ? 1 : 2;
                break;
            case 3:
                m_vistaPersona = m_sujetos[2] ? 3 : 2;
                break;
            case 4:
                m_vistaPersona = m_sujetos[3] ? 4 : m_sujetos[0] ? 1 : 2;
                break;
            case 5:
                m_vistaPersona = m_sujetos[4] ? 5 : m_sujetos[0] ? 1 : 2;
                break;
            default:
                m_vistaPersona = vistaAnterior;
                break;
        }
    }

    entorno().ActualizaVistas(HINT_VALORES);
    m_modificado = true;
    entorno().ActualizaVistas(HINT_RECALCULA);
    m_modificado = true;
    entorno().ActualizaVistas(HINT_VALORES);
    ActualizaBarraEstado(0);
    return 1;
}

void CRentaDoc::PreparaIdentificacion()
{
    const unsigned char* b = m_bloque.registro(DF::Posicion);
    const int p = m_vistaPersona;
    // An unknown view leaves the earlier names and NIFs in place.
    if (p < 1 || p > 5)
        return;
    std::memset(m_nifPrimero, 0, sizeof m_nifPrimero);
    std::memcpy(m_nifPrimero, b + DF::nif(p), AnchoNif);
    ponTexto(m_nombrePrimero, sizeof m_nombrePrimero,
             componeNombre(texto(b, DF::apellido1(p), DF::AnchoNombre), texto(b, DF::apellido2(p), DF::AnchoNombre),
                           texto(b, DF::nombre(p), DF::AnchoNombre), p == 3));

    // Views 1 and 2 show a second person only when the spouse takes part, view 3 does so
    // regardless, and the child views leave both second fields empty.
    const bool conOtroConyuge = p == 3 || ((p == 1 || p == 2) && m_sujetos[2] == 1);
    std::memset(m_nifSegundo, 0, sizeof m_nifSegundo);
    std::memset(m_nombreSegundo, 0, sizeof m_nombreSegundo);
    if (conOtroConyuge) {
        std::memcpy(m_nifSegundo, b + DF::nifOtroConyuge(p), AnchoNif);
        ponTexto(m_nombreSegundo, sizeof m_nombreSegundo,
                 componeNombre(texto(b, DF::apellido1OtroConyuge(p), DF::AnchoNombre),
                               texto(b, DF::apellido2OtroConyuge(p), DF::AnchoNombre),
                               texto(b, DF::nombreOtroConyuge(p), DF::AnchoNombre), p == 3));
    }
}

std::string CRentaDoc::QuitaAcentos(const std::string& entrada)
{
    // Capitals only: Ã, Õ, Ñ and every lower-case letter stay.
    const pliegue::Opciones sinAcentos{pliegue::Caja::Igual, pliegue::Marcas::Acentos};
    std::string r = entrada;
    // Bytes are replaced one for one, so the length never changes. The cast matters: accented
    // letters lie above 127 and would be negative in a signed char.
    for (char& c : r)
        if (pliegue::esMayuscula(cp1252::puntoDeCodigo(static_cast<unsigned char>(c))))
            c = pliegue::pliega1252(c, sinAcentos);
    return r;
}

int CRentaDoc::NifsDistintos() const
{
    const unsigned char* b = m_bloque.registro(DF::Posicion);
    // Starts at 2, leaving out the NIF of view 1. Two empty NIFs match byte for byte but do not
    // count as a repetition.
    for (int i = 2; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j)
            if (std::memcmp(b + DF::nif(i), b + DF::nif(j), AnchoNif) == 0 && !empiezaBlanco(b + DF::nif(i)))
                return 0;
    return 1;
}

int CRentaDoc::NifsFamiliaresDistintos() const
{
    const unsigned char* b = m_bloque.registro(DF::Posicion);
    const unsigned char* nifs[2 + DF::NumDescendientes + DF::NumAscendientes];
    int n = 0;
    nifs[n++] = b + DF::nif(2);
    nifs[n++] = b + DF::nif(3);
    for (int i = 0; i < DF::NumDescendientes; ++i)
        nifs[n++] = b + DF::descendiente(i) + DF::Nif;
    for (int i = 0; i < DF::NumAscendientes; ++i)
        nifs[n++] = b + DF::ascendiente(i) + DF::Nif;
    for (int i = 0; i < n; ++i) {
        // Testing only the first of the pair is enough: a NIF equal to a filled one that does not
        // start with N is filled and does not start with N either.
        if (empiezaBlanco(nifs[i]) || nifs[i][0] == 'N')
            continue;
        for (int j = i + 1; j < n; ++j)
            if (std::memcmp(nifs[i], nifs[j], AnchoNif) == 0)
                return 0;
    }
    return 1;
}

int CRentaDoc::NifsHijosDistintos() const
{
    const unsigned char* b = m_bloque.registro(DF::Posicion);
    return std::memcmp(b + DF::nif(4), b + DF::nif(5), AnchoNif) == 0 && !empiezaBlanco(b + DF::nif(4)) ? 0 : 1;
}

int CRentaDoc::NifsDescendientesCorrectos() const
{
    const unsigned char* b = m_bloque.registro(DF::Posicion);
    for (int i = 0; i < DF::NumDescendientes; ++i) {
        const unsigned char* fila = b + DF::descendiente(i);
        const unsigned char* n = fila + DF::Nif;
        const int anio = EnteroDeTexto(reinterpret_cast<const char*>(fila + DF::Anio), AnchoAnio);
        // Applies to years before 1985, including 0: a birth year of 1984 needs a NIF that passes
        // the check and does not start with N, whereas 1985 is not examined.
        if (anio < 1985 && (n[0] == 'N' || !nifValido(n)))
            return 0;
        // The explicit blank test refuses an empty NIF for a known year such as 1984, whatever the
        // check above answers for blanks. Year 0 is exempt from it.
        if (anio > 0 && anio < 1985 && empiezaBlanco(n))
            return 0;
    }
    return 1;
}

int CRentaDoc::NifsAscendientesCorrectos() const
{
    const unsigned char* b = m_bloque.registro(DF::Posicion);
    for (int i = 0; i < DF::NumAscendientes; ++i) {
        const unsigned char* fila = b + DF::ascendiente(i);
        const unsigned char* n = fila + DF::Nif;
        // Applied to all rows, marked or not; the mark only adds the demand that the NIF be
        // filled.
        if (!nifValido(n))
            return 0;
        if (lleno(fila + DF::MarcaAscendiente) && empiezaBlanco(n))
            return 0;
    }
    return 1;
}
