#include <core/datosfamiliares.h>

#include <core/bloqueimpresion.h>
#include <core/crentadoc.h>
#include <core/identificacion.h>
#include <core/textos.h>

#include <platform/base/campos.h>

#include <cstring>
#include <utility>

using namespace bloque100;

namespace {

bool lleno(const unsigned char* p)
{
    return p[0] != '\0' && p[0] != ' ';
}

bool empiezaBlanco(const unsigned char* p)
{
    return !lleno(p);
}

std::string texto(const unsigned char* bloque, std::size_t desplazamiento, std::size_t ancho)
{
    return campos::lee(reinterpret_cast<const char*>(bloque + desplazamiento), ancho);
}

// S1, a blank when S1 is not empty, S2, ", " when the comma test holds, then N; 47 characters.
std::string componeNombre(const std::string& s1, const std::string& s2, const std::string& n, bool vistaConyuge)
{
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

void ponTexto(char* destino, std::size_t capacidad, const std::string& valor)
{
    std::memset(destino, 0, capacidad);
    std::memcpy(destino, valor.data(), std::min(valor.size(), capacidad - 1));
}

// The NIF check on a copy: the block is only read.
bool nifValido(const unsigned char* nif)
{
    char copia[10];
    std::memcpy(copia, nif, 9);
    copia[9] = '\0';
    return NifPersonaValido(copia, 9, 0) == 1;
}

}  // namespace

int DameCodigoConyuge(const unsigned char* dp)
{
    if (dp[kDpIndicadorConyuge] == 0 && dp[kDpCodigoConyuge] == 2 && lleno(dp + kDpFechaDefuncionConyuge))
        return 1;
    return dp[kDpCodigoConyuge];
}

void CRentaDoc::DeterminaSujetos()
{
    unsigned char* dp = m_bloque.datos.data();
    dp[kDpCopiaHijos] = dp[kDpHijos];
    dp[kDpDerivado] = dp[kDpMarcaA] == 1 && dp[kDpMarcaB] == 1 ? 1 : dp[kDpCodigoConyuge];
    std::memset(m_sujetos, 0, sizeof m_sujetos);
    m_sujetos[1] = 1;
    if (DameCodigoConyuge(dp) == 1)
        m_sujetos[2] = 1;
    if (dp[kDpCopiaHijos] > 0)
        m_sujetos[3] = m_sujetos[4] = 1;
    m_vistaPersona = 2;
    if (m_sujetos[2] || m_sujetos[3]) {
        m_vistaPersona = 1;
        m_sujetos[0] = 1;
    }
}

int CRentaDoc::EditaDatosFamiliares(int modo)
{
    m_validador.m_indicador = 1;
    const int vistaAnterior = m_vistaPersona;
    unsigned char* b = m_bloque.datos.data();

    DatosAsistenteFamiliar datos;
    std::memcpy(datos.personales.data(), b, datos.personales.size());
    std::memcpy(datos.descendientes.data(), b + kDescendientes, datos.descendientes.size());
    std::memcpy(datos.ascendientes.data(), b + kAscendientes, datos.ascendientes.size());
    datos.borraDatos = 0;
    datos.modo = modo;

    const int r = m_asistente ? m_asistente->Ejecuta(entorno().Cadena(300, kTituloDatosFamiliares), datos) : 0;
    if (r != 1) {
        DeterminaSujetos();
        m_vistaPersona = vistaAnterior;
        return 0;
    }

    if (std::memcmp(datos.personales.data(), b, datos.personales.size()) != 0 ||
        std::memcmp(datos.descendientes.data(), b + kDescendientes, datos.descendientes.size()) != 0 ||
        std::memcmp(datos.ascendientes.data(), b + kAscendientes, datos.ascendientes.size()) != 0)
        m_identificacionCambiada = 1;
    if (datos.borraDatos)
        m_bloque.datos.fill(0);

    std::memcpy(b, datos.personales.data(), datos.personales.size());
    DeterminaSujetos();
    const unsigned char* dp = b;

    // Personal data carried into DatosFamiliares.
    std::memset(b + kDfDefuncionDeclarante, 0, 8);
    std::memset(b + kDfDefuncionConyuge, 0, 8);
    const unsigned char* y1 = dp + kDpAnioNacimientoDeclarante;
    const unsigned char* y2 = dp + kDpAnioNacimientoConyuge;
    if (lleno(dp + kDpFechaDefuncionConyuge)) {
        std::memcpy(b + kDfDefuncionConyuge, dp + kDpFechaDefuncionConyuge, 8);
        y2 = dp + kDpAnioConyugeFallecido;
    } else if (lleno(dp + kDpFechaDefuncionDeclarante)) {
        std::memcpy(b + kDfDefuncionDeclarante, dp + kDpFechaDefuncionDeclarante, 8);
        y1 = dp + kDpAnioDeclaranteFallecido;
    }
    for (std::size_t o : {1728u, 1732u, 2470u})
        std::memmove(b + o, y1, 4);
    for (std::size_t o : {1736u, 2462u, 2466u})
        std::memmove(b + o, y2, 4);
    for (std::size_t o : {1752u, 1760u, 2520u})
        std::memmove(b + o, dp + kDpMinusvalia1, 8);
    for (std::size_t o : {1768u, 2504u, 2512u})
        std::memmove(b + o, dp + kDpMinusvalia2, 8);
    std::memmove(b + 1776, dp + kDpMinusvalia3, 8);
    std::memmove(b + 1784, dp + kDpMinusvalia4, 8);
    for (int s = 0; s < 5; ++s)
        std::memmove(b + 2528 + 2 * s, dp + dpComunidad(s), 2);

    // Family-situation marks.
    const int c = DameCodigoConyuge(dp);
    int marcas[3] = {0, 0, 0};
    switch (c) {
    case 0:
        marcas[0] = marcas[1] = marcas[2] = 1;
        break;
    case 1:
        if (lleno(dp + kDpFechaDefuncionConyuge)) {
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
            for (int m = 1; m <= 4; ++m)
                b[marcaSituacion(g, m)] = m == marcas[g] ? 1 : 0;

    // No spouse in the declaration: the other spouse's fields of person views 1 and 2 go.
    if (c == 0 || c == 2 || c == 3) {
        static const std::pair<std::size_t, std::size_t> kCampos[] = {
            {1847, 9},  {1856, 9},  {1892, 15}, {1907, 15}, {1967, 15}, {1982, 15},
            {2042, 15}, {2057, 15}, {2117, 26}, {2143, 26}, {2247, 4},  {2251, 4},
            {2267, 2},  {2269, 2},  {2277, 2},  {2279, 2},  {2287, 2},  {2289, 2},
            {2297, 15}, {2312, 15}, {2372, 13}, {2385, 13}, {2437, 5},  {2442, 5}};
        for (const auto& [desplazamiento, ancho] : kCampos)
            std::memset(b + desplazamiento, 0, ancho);
    }

    std::memcpy(b + kDescendientes, datos.descendientes.data(), datos.descendientes.size());
    std::memcpy(b + kAscendientes, datos.ascendientes.data(), datos.ascendientes.size());
    m_modificado = true;
    Calcula(1);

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
    const unsigned char* b = m_bloque.datos.data();
    const int p = m_vistaPersona;
    if (p < 1 || p > 5)
        return;
    std::memset(m_nifPrimero, 0, sizeof m_nifPrimero);
    std::memcpy(m_nifPrimero, b + nif(p), 9);
    ponTexto(m_nombrePrimero, sizeof m_nombrePrimero,
             componeNombre(texto(b, apellido1(p), kAnchoNombre), texto(b, apellido2(p), kAnchoNombre),
                           texto(b, nombre(p), kAnchoNombre), p == 3));

    const bool conOtroConyuge = p == 3 || ((p == 1 || p == 2) && m_sujetos[2] == 1);
    std::memset(m_nifSegundo, 0, sizeof m_nifSegundo);
    std::memset(m_nombreSegundo, 0, sizeof m_nombreSegundo);
    if (conOtroConyuge) {
        std::memcpy(m_nifSegundo, b + nifOtroConyuge(p), 9);
        ponTexto(m_nombreSegundo, sizeof m_nombreSegundo,
                 componeNombre(texto(b, apellido1OtroConyuge(p), kAnchoNombre),
                               texto(b, apellido2OtroConyuge(p), kAnchoNombre),
                               texto(b, nombreOtroConyuge(p), kAnchoNombre), p == 3));
    }
}

std::string CRentaDoc::QuitaAcentos(const std::string& entrada)
{
    std::string r = entrada;
    for (char& c : r) {
        switch (static_cast<unsigned char>(c)) {
        case 0xC0: case 0xC1: case 0xC2: case 0xC4:
            c = 'A';
            break;
        case 0xC8: case 0xC9: case 0xCA: case 0xCB:
            c = 'E';
            break;
        case 0xCC: case 0xCD: case 0xCE: case 0xCF:
            c = 'I';
            break;
        case 0xD2: case 0xD3: case 0xD4: case 0xD6:
            c = 'O';
            break;
        case 0xD9: case 0xDA: case 0xDB: case 0xDC:
            c = 'U';
            break;
        default:
            break;
        }
    }
    return r;
}

int CRentaDoc::NifsDistintos() const
{
    const unsigned char* b = m_bloque.datos.data();
    for (int i = 2; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j)
            if (std::memcmp(b + nif(i), b + nif(j), 9) == 0 && !empiezaBlanco(b + nif(i)))
                return 0;
    return 1;
}

int CRentaDoc::NifsFamiliaresDistintos() const
{
    const unsigned char* b = m_bloque.datos.data();
    const unsigned char* nifs[18];
    int n = 0;
    nifs[n++] = b + nif(2);
    nifs[n++] = b + nif(3);
    for (int i = 0; i < kNumDescendientes; ++i)
        nifs[n++] = b + kDescendientes + kAnchoFilaFamiliar * i + kFilaNif;
    for (int i = 0; i < kNumAscendientes; ++i)
        nifs[n++] = b + kAscendientes + kAnchoFilaFamiliar * i + kFilaNif;
    for (int i = 0; i < n; ++i) {
        if (empiezaBlanco(nifs[i]) || nifs[i][0] == 'N')
            continue;
        for (int j = i + 1; j < n; ++j)
            if (std::memcmp(nifs[i], nifs[j], 9) == 0)
                return 0;
    }
    return 1;
}

int CRentaDoc::NifsHijosDistintos() const
{
    const unsigned char* b = m_bloque.datos.data();
    return std::memcmp(b + nif(4), b + nif(5), 9) == 0 && !empiezaBlanco(b + nif(4)) ? 0 : 1;
}

int CRentaDoc::NifsDescendientesCorrectos() const
{
    const unsigned char* b = m_bloque.datos.data();
    for (int i = 0; i < kNumDescendientes; ++i) {
        const unsigned char* fila = b + kDescendientes + kAnchoFilaFamiliar * i;
        const unsigned char* n = fila + kFilaNif;
        const int anio = EnteroDeTexto(reinterpret_cast<const char*>(fila + kFilaAnioNacimiento), 4);
        if (anio < 1985 && (n[0] == 'N' || !nifValido(n)))
            return 0;
        if (anio > 0 && anio < 1985 && empiezaBlanco(n))
            return 0;
    }
    return 1;
}

int CRentaDoc::NifsAscendientesCorrectos() const
{
    const unsigned char* b = m_bloque.datos.data();
    for (int i = 0; i < kNumAscendientes; ++i) {
        const unsigned char* fila = b + kAscendientes + kAnchoFilaFamiliar * i;
        const unsigned char* n = fila + kFilaNif;
        if (!nifValido(n))
            return 0;
        if (lleno(fila + kFilaMarca) && empiezaBlanco(n))
            return 0;
    }
    return 1;
}
