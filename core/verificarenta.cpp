#include <core/verificarenta.h>

#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>
#include <core/datosfamiliares.h>
#include <core/identificacion.h>
#include <core/textos.h>

#include <calc/liquidor.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

using verificacion::doble;
using verificacion::enBlanco;
using verificacion::lleno;

namespace {

using Bloque = const unsigned char*;

constexpr std::size_t sz(int n) { return static_cast<std::size_t>(n); }

// Identification and family data (person p = 1 ... 5).
constexpr std::size_t kDelegacion = 1039;
constexpr std::size_t kAdministracion = 1060;
constexpr std::size_t kNifUnidad = 1098;
constexpr std::size_t nifPersona(int p) { return 1089 + 9 * sz(p); }
constexpr std::size_t nombrePersona(int p) { return 1128 + 15 * sz(p); }
constexpr std::size_t apellidoPersona(int p) { return 1203 + 15 * sz(p); }
constexpr std::size_t campo22(int p) { return 1783 + 9 * sz(p); }
constexpr std::size_t nifOtroConyuge(int p) { return 1838 + 9 * sz(p); }
constexpr std::size_t nombreOtroConyuge(int p) { return 1877 + 15 * sz(p); }
constexpr std::size_t apellidoOtroConyuge(int p) { return 1952 + 15 * sz(p); }
constexpr std::size_t kNifProvisional = 1847;  // the other spouse's NIF as shown with person view 1
constexpr std::size_t marcaAsignacion1(int p) { return 3057 + sz(p); }
constexpr std::size_t marcaAsignacion2(int p) { return 3062 + sz(p); }
constexpr std::size_t respuestaAsignacion(int p) { return 3067 + sz(p); }
constexpr std::size_t marca146(int p) { return 3072 + sz(p); }
constexpr std::size_t marca147(int p) { return 3077 + sz(p); }
/// Disability percentage of member code 2 ... 5 (56, 64, 72, 80).
constexpr std::size_t minusvalia(int titular) { return 40 + 8 * sz(titular); }

// Payer rows of section A.
constexpr std::size_t kPagadores = 4448;
constexpr std::size_t kAnchoPagador = 104;

// Business activity records E1 and E2: three lists of two activity rows, three lists of two short rows.
constexpr std::size_t kE1 = 8992;
constexpr std::size_t kE2 = 10472;
constexpr std::size_t kListaActividad[3] = {0, 368, 736};  // lists A, B, C
constexpr std::size_t kAnchoActividad = 184;
constexpr std::size_t kCodigoActividad[3] = {6, 2, 5};
constexpr std::size_t kListaCorta[3] = {1104, 1216, 1328};  // lists D, E, F
constexpr std::size_t kAnchoCorta = 56;
constexpr std::size_t kE4 = 12160;
constexpr std::size_t kAnchoModulo = 1544;
constexpr std::size_t kE5 = 18376;
constexpr std::size_t kAnchoAgraria = 2072;
constexpr std::size_t kF1 = 26744;
constexpr std::size_t kF2 = 27480;
constexpr std::size_t kG1 = 28088;
constexpr std::size_t kG2 = 29200;
constexpr std::size_t kI = 45600;

// Member vectors.
constexpr std::size_t kVectorE1 = 10432;
constexpr std::size_t kVectorE2 = 11912;
constexpr std::size_t kVectorD = 8592;
constexpr std::size_t kVectorE4 = 18336;
constexpr std::size_t kVectorE5 = 26704;
constexpr std::size_t kVectorE3 = 12120;
constexpr std::size_t kVectorF2 = 27648;

// Results and payment of person p.
constexpr std::size_t cuotaDiferencial(int p) { return 66504 + 8 * sz(p); }
constexpr std::size_t resultadoFinal(int p) { return 66768 + 8 * sz(p); }

double elemento(Bloque b, std::size_t vector, int i) { return doble(b + vector + 8 * sz(i)); }

std::string texto(Bloque b, std::size_t desplazamiento, std::size_t ancho)
{
    return std::string(reinterpret_cast<const char*>(b + desplazamiento), ancho);
}

std::string cuenta(Bloque b, std::size_t entidad, std::size_t sucursal, std::size_t control, std::size_t numero)
{
    return texto(b, entidad, 4) + texto(b, sucursal, 4) + texto(b, control, 2) + texto(b, numero, 10);
}

/// A terminated copy of a 9-character identity number.
std::string nif9(Bloque b, std::size_t desplazamiento)
{
    std::string n = texto(b, desplazamiento, 9);
    return n.substr(0, std::strlen(n.c_str()));
}

bool nombreValido(Bloque b, std::size_t nif, const std::string& nombre)
{
    const std::string limpio = CRentaDoc::QuitaAcentos(nombre).substr(0, 47);
    const std::string n = nif9(b, nif);
    return ValidaApellidosNombre(n.c_str(), limpio.c_str(), nullptr, 0, 0) != 0;
}

int anio(Bloque b, std::size_t desplazamiento)
{
    return EnteroDeTexto(reinterpret_cast<const char*>(b + desplazamiento), 4);
}

/// The amount-pair test: sign part and size part.
bool fallaSigno(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }
bool fallaTamanio(double a, double b) { return (a > 0 && 0.3 * a + 10 < b) || (a < 0 && 0.3 * a - 10 > b); }

/// Disability class of a percentage: 0 up to 32, 1 from 33 to 64, 3 from 65 and for negatives.
int claseMinusvalia(double porcentaje)
{
    const int t = static_cast<int>(porcentaje);
    if (t < 0 || t >= 65)
        return 3;
    return t >= 33 ? 1 : 0;
}

class Verificacion {
public:
    Verificacion(Bloque b, CValidador& v, int modo, IEntornoVerificacionRenta& e)
        : b(b), m_validador(v), m_modo(modo), m_entorno(e), h(v), p(e.VistaPersona())
    {
    }

    void identificacion();
    void rendimientosTrabajo();
    void actividades();            // 28 - 37
    void reduccionesYResultados(); // 38 - 52
    void actividadesRepetidas();   // 53 - 56
    void pago();                   // 57 - 63
    bool presentacion();           // the submission check; true when it recorded

    bool hayHallazgos() const { return h.hayHallazgos(); }

private:
    void anota(const char* clave, int pagina, int campo, int severidad = 1) { h.anota(clave, pagina, campo, severidad, p); }
    bool titularPo1(int titular) const { return p == 1 || titular == p || titular == 1; }
    /// Filter "p = 1 all rows; p = 2 or 3 holder p or 1; p = 4 or 5 holder p".
    bool titularSegunVista(int titular) const
    {
        if (p == 1)
            return true;
        return titular == p || (p <= 3 && titular == 1);
    }
    std::pair<int, int> elementos() const { return p == 1 ? std::pair {0, 4} : std::pair {p - 1, p - 1}; }
    void comparaActividades(std::size_t fila1, std::size_t c1, std::size_t fila2, std::size_t c2, const char* clave,
                            int pagina, int campo);

    Bloque b;
    CValidador& m_validador;
    int m_modo;
    IEntornoVerificacionRenta& m_entorno;
    AnotadorHallazgos h;
    int p;
};

void Verificacion::identificacion()
{
    if (m_entorno.SinDesbordamiento() == 0)
        anota("WIN032", 11, 0);
    if ((p == 1 || p == 3) && m_entorno.IndicadorEstado() && std::memcmp(b + kNifProvisional, "X00000000", 9) == 0)
        anota("100RIMP", 1, 23);
    if (m_modo == 1 && (b[kNifUnidad] == '\0' || (b[kNifUnidad] == ' ' && (p == 4 || p == 5))))
        h.anota("WINR009", 1, 4, 1, 1);
    if (p != 4 && p != 5) {
        if (!m_entorno.NifsDescendientesCorrectos())
            anota("104R051", 100, 0);
        if (!m_entorno.NifsAscendientesCorrectos())
            anota("104R052", 100, 0);
    }
    if (!m_entorno.NifsDistintos())
        anota("104R047", 1, 0);
    if (!m_entorno.NifsHijosDistintos())
        anota("104R048", 1, 0);
    if (!m_entorno.NifsFamiliaresDistintos())
        anota("104R047", 1, 0);
    if (enBlanco(b + kDelegacion))
        anota("WIN001", 1, 0);
    if (enBlanco(b + kAdministracion))
        anota("WIN002", 1, 1);
    if (enBlanco(b + nifPersona(p)))
        anota("WIN003", 1, 4);
    const bool nombreLleno = lleno(b + apellidoPersona(p)) && lleno(b + nombrePersona(p));
    if (!nombreLleno)
        anota("100R160", 1, 5);
    if (nombreLleno && !nombreValido(b, nifPersona(p), m_entorno.NombrePrimero()))
        anota("NOME01", 1, 5);
    // The other spouse's name is judged with the other spouse's own number.
    if (lleno(b + apellidoOtroConyuge(p)) && lleno(b + nombreOtroConyuge(p)) &&
        !nombreValido(b, nifOtroConyuge(p), m_entorno.NombreSegundo()))
        anota("NOME01", 1, 24);
    if (DameCodigoConyuge(b) == 1 && p < 4) {
        if (enBlanco(b + nifOtroConyuge(p)))
            anota("WIN003", 1, 23);
        if (enBlanco(b + apellidoOtroConyuge(p)) || enBlanco(b + nombreOtroConyuge(p)))
            anota("WIN100", 1, 24);
    }
    if (enBlanco(b + campo22(p)))
        anota("100V139", 1, 22, 0);
    if (enBlanco(b + 1357 + 26 * sz(p)) || enBlanco(b + 1548 + 15 * sz(p)) || enBlanco(b + 1625 + 13 * sz(p)) ||
        enBlanco(b + 1698 + 5 * sz(p)))
        anota("100V140", 1, 8, 0);
    // Children's own declarations: checks 19 to 24.
    if (p == 4 || p == 5) {
        const std::size_t k = p == 4 ? 0 : 1;
        if (enBlanco(b + 1081 + k) && enBlanco(b + 1091 + k))
            anota("100R204", 1, 16);
        const std::size_t anioHijo = 1740 + 4 * k;
        if (enBlanco(b + anioHijo))
            anota("100R140", 1, 20);
        const int a = anio(b, anioHijo);
        if (a >= 1 && a <= 1982 && doble(b + 1776 + 8 * k) < 65.0)
            anota("100R225", 1, 0);
    }
    if ((lleno(b + marca146(p)) || lleno(b + marca147(p))) && doble(b + 66544 + 8 * sz(p)) == 0.0 &&
        doble(b + 66656 + 8 * sz(p)) == 0.0)
        anota("100R226", 12, 44);
}

void Verificacion::rendimientosTrabajo()
{
    // 26: the disabled-worker key of a payer row against its holder's disability.
    for (int r = 0; r < 6; ++r) {
        const unsigned char* fila = b + kPagadores + kAnchoPagador * sz(r);
        int grado = enBlanco(fila + 1) ? 0 : EnteroDeTexto(reinterpret_cast<const char*>(fila + 1), 1);
        if (grado == 2)
            grado = 1;
        const int titular = fila[0];
        const int clase = titular >= 2 && titular <= 5 ? claseMinusvalia(doble(b + minusvalia(titular))) : 0;
        if (grado != 0 && grado != clase)
            anota("100V136", 100, 0, 0);
    }
    // 27: employer contributions for disabled persons need a holder of 65 percent or more.
    for (int r = 0; r < 6; ++r) {
        const unsigned char* fila = b + kPagadores + kAnchoPagador * sz(r);
        if (doble(fila + 56) == 0.0)
            continue;
        const int titular = fila[0];
        const bool cuenta = p == 1 ? titular >= 2 && titular <= 5 : (p == 2 || p == 3) && titular == p;
        if (cuenta && doble(b + minusvalia(titular)) < 65.0) {
            anota("100R136", 2, 7);
            break;
        }
    }
}

void Verificacion::actividades()
{
    // 28: the amount pairs of E1 and E2.
    const std::size_t registros[2] = {kE1, kE2};
    auto filaCorta = [&](int e, int lista, int k) { return b + registros[e] + kListaCorta[lista] + kAnchoCorta * sz(k); };
    auto filaActividad = [&](int e, int lista, int k) {
        return b + registros[e] + kListaActividad[lista] + kAnchoActividad * sz(k);
    };
    auto falla = [](const unsigned char* fila, std::size_t a, bool signo) {
        return signo ? fallaSigno(doble(fila + a), doble(fila + a + 8)) : fallaTamanio(doble(fila + a), doble(fila + a + 8));
    };
    const int paginaE[2] = {3, 4};
    const int campoCorta[2] = {82, 83};
    const int campoActividad[2] = {24, 25};
    if (p == 1) {
        for (int k = 0; k < 2; ++k) {
            for (int cortas = 1; cortas >= 0; --cortas) {
                for (bool signo : {true, false}) {
                    for (int e = 0; e < 2; ++e) {
                        bool fallo = false;
                        for (int lista = 0; lista < 3; ++lista)
                            fallo = fallo || (cortas ? falla(filaCorta(e, lista, k), 32, signo)
                                                     : falla(filaActividad(e, lista, k), 160, signo));
                        if (fallo) {
                            if (cortas)
                                anota("100V207", paginaE[e], campoCorta[e], 0);
                            else
                                anota("100V208", paginaE[e], campoActividad[e], 0);
                        }
                    }
                }
            }
        }
    } else {
        bool corta[2] = {false, false}, actividad[2] = {false, false};
        for (int k = 0; k < 2; ++k) {
            for (int e = 0; e < 2; ++e) {
                for (int lista = 0; lista < 3; ++lista) {
                    const unsigned char* c = filaCorta(e, lista, k);
                    if (titularPo1(c[0]) && (falla(c, 32, true) || falla(c, 32, false)))
                        corta[e] = true;
                    const unsigned char* a = filaActividad(e, lista, k);
                    if (titularPo1(a[0]) && (falla(a, 160, true) || falla(a, 160, false)))
                        actividad[e] = true;
                }
            }
        }
        for (int e = 0; e < 2; ++e)
            if (corta[e])
                anota("100V207", paginaE[e], campoCorta[e], 0);
        for (int e = 0; e < 2; ++e)
            if (actividad[e])
                anota("100V208", paginaE[e], campoActividad[e], 0);
    }

    // 29: staff of the module activities against their hours.
    for (int i = 0; i < 4; ++i) {
        const unsigned char* m = b + kE4 + kAnchoModulo * sz(i);
        if (p == 1 ? m[0] == 0 : m[0] != p)
            continue;
        double s = doble(m + 160) + doble(m + 168);
        if (m[288] == 1 || m[288] == 15 || m[288] == 16)
            s += doble(m + 336) + doble(m + 344);
        const double personal = doble(m + 96);
        if ((personal > 0 && s == 0) || (personal == 0 && s > 0)) {
            anota("100M012", 5, 8);
            break;
        }
    }
    // 30: module result reductions.
    for (int i = 0; i < 4; ++i) {
        const unsigned char* m = b + kE4 + kAnchoModulo * sz(i);
        if (0.3 * doble(m + 1472) + 10 < doble(m + 1480)) {
            anota("100V209", 5, 43, 0);
            break;
        }
    }
    // 31: agricultural result reductions.
    for (int i = 0; i < 4; ++i) {
        const unsigned char* f = b + kE5 + kAnchoAgraria * sz(i);
        if (doble(f + 2008) > 0 && 0.3 * doble(f + 2008) + 10 < doble(f + 2016)) {
            anota("100V210", 6, 63, 0);
            break;
        }
    }
    // 32: imputation rows of F2.
    for (int i = 0; i < 3; ++i) {
        const unsigned char* f = b + kF2 + 56 * sz(i);
        if (doble(f + 40) > doble(f + 32)) {
            anota("100R170", 7, 56, 0);
            break;
        }
    }
    // 33, 34: gains and losses of G1.
    for (int i = 0; i < 16; ++i) {
        const unsigned char* f = b + kG1 + 40 * sz(i);
        if (p != 1 && f[0] != p)
            continue;
        const double g = doble(f + 16), e = doble(f + 24);
        const double x = (g < 0 ? 0 : g) + (e < 0 ? 0 : e);
        if (0.2 * x + 10 < doble(f + 32)) {
            anota("100V211", 8, 27, 0);
            break;
        }
    }
    for (int i = 0; i < 16; ++i) {
        const unsigned char* f = b + kG1 + 40 * sz(i);
        if (titularSegunVista(f[0]) && enBlanco(f + 1) && (doble(f + 16) != 0.0 || doble(f + 24) != 0.0)) {
            anota("100V212", 8, 4, 0);
            break;
        }
    }
    // 35, 36: the five lists of G2 with an upper bound and an amount.
    struct Lista {
        std::size_t desplazamiento, ancho;
    };
    const Lista listasG2[] = {{3600, 24}, {4000, 24}, {4400, 32}, {15120, 24}, {15520, 24}};
    for (int prueba = 0; prueba < 2; ++prueba) {
        bool hecho = false;
        for (const Lista& l : listasG2) {
            for (int i = 0; i < 15 && !hecho; ++i) {
                const unsigned char* f = b + kG2 + l.desplazamiento + l.ancho * sz(i);
                if (!titularSegunVista(f[0]))
                    continue;
                const double primero = doble(f + 8), segundo = doble(f + 16);
                if (prueba == 0 && segundo > primero) {
                    anota("100R220", 9, 4);
                    hecho = true;
                } else if (prueba == 1 && ((primero != 0.0) != (segundo != 0.0))) {
                    anota("100R221", 9, 4);
                    hecho = true;
                }
            }
        }
    }
    // 37: exempt transfers of G2.
    for (int i = 0; i < 15; ++i) {
        const unsigned char* f = b + kG2 + 4920 + 672 * sz(i);
        if (f[0] == 1 && f[21] == 1 && doble(f + 104) > 0) {
            anota("100V151", 9, 39);
            break;
        }
    }
}

void Verificacion::reduccionesYResultados()
{
    // 38: pension-plan contributions against the cap of the holder's birth year.
    for (int k = 0; k < 2; ++k) {
        const unsigned char* f = b + kI + 424 + 48 * sz(k);
        double tope;
        if (f[0] == 2 && (p == 1 || p == 2))
            tope = DameCuantiaMaximaPlanPensiones(anio(b, 41));
        else if (f[0] == 3 && (p == 1 || p == 3))
            tope = DameCuantiaMaximaPlanPensiones(anio(b, 45));
        else
            continue;
        if (tope < doble(f + 24)) {
            anota("100R209", 10, 27);
            break;
        }
        if (tope < doble(f + 32)) {
            anota("100R210", 10, 27);
            break;
        }
    }
    // 39, 40: contributions for disabled persons.
    for (int k = 0; k < 2; ++k) {
        const unsigned char* f = b + kI + 656 + 72 * sz(k);
        const double suma = doble(f + 32) + doble(f + 40);
        if (suma > 0 && ((f[0] == 2 && (p == 1 || p == 2) && doble(b + 56) < 65.0) ||
                         (f[0] == 3 && (p == 1 || p == 3) && doble(b + 64) < 65.0))) {
            anota("100R157", 10, 36);
            break;
        }
    }
    for (int k = 0; k < 2; ++k) {
        const unsigned char* f = b + kI + 656 + 72 * sz(k);
        if (p != 1 && f[0] != p)
            continue;
        if (doble(f + 32) + doble(f + 40) > 0 && doble(f + 48) > 0) {
            anota("WIN089", 10, 36);
            break;
        }
    }

    const auto [desde, hasta] = elementos();
    // 41: liquidation rows and their member sums go together.
    const std::size_t pares[3][2] = {{60288, 60376}, {61664, 61752}, {63040, 63128}};
    for (int i = desde; i <= hasta; ++i) {
        for (int n = 0; n < 3; ++n) {
            const double x = elemento(b, pares[n][0], i), y = elemento(b, pares[n][1], i);
            if (x != 0.0 && y == 0.0) {
                anota("100V157", 12, 9 + 2 * n, 0);
                break;
            }
            if (x == 0.0 && y != 0.0) {
                anota("100V157", 12, 10 + 2 * n, 0);
                break;
            }
        }
    }
    // 42 - 50, one group per element.
    for (int i = desde; i <= hasta; ++i) {
        const double e1 = elemento(b, kVectorE1, i), e2 = elemento(b, kVectorE2, i);
        const double actividades = e1 + e2 + elemento(b, kVectorE4, i) + elemento(b, kVectorE5, i);
        const double e12 = e1 + e2;
        if (actividades == 0.0 && elemento(b, 66016, i) != 0.0)
            anota("100I005", 12, 34, 0);
        if (e1 + elemento(b, kVectorD, i) + e2 == 0.0 && elemento(b, 65856, i) != 0.0)
            anota("100I006", 12, 33, 0);
        if (actividades == 0.0 && elemento(b, 66120, i) != 0.0)
            anota("100I007", 12, 35, 0);
        if (actividades != 0.0 && elemento(b, 66120, i) == 0.0)
            anota("100I008", 12, 35, 0);
        if (elemento(b, 49680, i) > 0 && e12 == 0.0)
            anota("100I013", 11, 47, 0);
        const double e3 = elemento(b, kVectorE3, i);
        if (e3 > 0 && e12 == 0.0)
            anota("100I012", 4, 105, 0);
        if (e3 > 0 && e12 < e3)
            anota("100V171", 4, 105, 0);
        if (e12 == 0.0 && elemento(b, 49816, i) > 0)
            anota("100R180", 11, 49, 0);
        if (e12 == 0.0 && elemento(b, 49720, i) > 0)
            anota("100R181", 11, 48, 0);
    }
    // 51, 52: activity results that carry withholdings.
    double k[9][5] = {};  // K1 ... K8 at index 1 ... 8
    auto suma = [&](int acumulador, const unsigned char* fila, std::size_t importe) {
        const double v = doble(fila + importe);
        k[acumulador][0] += v;
        if (fila[0] >= 2 && fila[0] <= 5)
            k[acumulador][fila[0] - 1] += v;
    };
    const std::size_t registros[2] = {kE1, kE2};
    for (int e = 0; e < 2; ++e) {
        for (int f = 0; f < 2; ++f) {
            const unsigned char* listaF = b + registros[e] + kListaCorta[2] + kAnchoCorta * sz(f);
            const unsigned char* listaE = b + registros[e] + kListaCorta[1] + kAnchoCorta * sz(f);
            const unsigned char* listaC = b + registros[e] + kListaActividad[2] + kAnchoActividad * sz(f);
            const unsigned char* listaB = b + registros[e] + kListaActividad[1] + kAnchoActividad * sz(f);
            suma(1 + 2 * e, listaF, 48);
            suma(2 + 2 * e, listaC, 176);
            if (listaE[24] == 1)
                suma(5 + 2 * e, listaE, 48);
            if (listaB[1] == 1)
                suma(6 + 2 * e, listaB, 176);
        }
    }
    for (int i = desde; i <= hasta; ++i) {
        if (k[1][i] + k[2][i] + k[3][i] + k[4][i] != 0.0 && elemento(b, 66016, i) == 0.0) {
            anota("100V168", 12, 34, 0);
            break;
        }
    }
    for (int i = desde; i <= hasta; ++i) {
        if (k[5][i] + k[6][i] + k[7][i] + k[8][i] + elemento(b, kVectorE5, i) != 0.0 && elemento(b, 66016, i) == 0.0) {
            anota("100V169", 12, 34, 0);
            break;
        }
    }
}

void Verificacion::comparaActividades(std::size_t fila1, std::size_t c1, std::size_t fila2, std::size_t c2,
                                      const char* clave, int pagina, int campo)
{
    const unsigned char* a = b + fila1;
    const unsigned char* d = b + fila2;
    if (a[0] != d[0] || a[c1] == d[c2])
        return;
    if (p != 1 && a[0] != p)
        return;
    anota(clave, pagina, campo);
}

void Verificacion::actividadesRepetidas()
{
    // 53: one activity code per holder across the activity rows.
    auto fila = [](std::size_t registro, int lista, int k) {
        return registro + kListaActividad[lista] + kAnchoActividad * sz(k);
    };
    auto dentro = [&](std::size_t registro, int lista, const char* clave, int pagina, int campo) {
        comparaActividades(fila(registro, lista, 0), kCodigoActividad[lista], fila(registro, lista, 1),
                           kCodigoActividad[lista], clave, pagina, campo);
    };
    auto entre = [&](std::size_t registro, int l1, int l2) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                comparaActividades(fila(registro, l1, i), kCodigoActividad[l1], fila(registro, l2, j),
                                   kCodigoActividad[l2], "100R222", 3, 30);
    };
    dentro(kE1, 1, "100R222", 3, 30);
    dentro(kE1, 2, "100R222", 3, 55);
    entre(kE1, 1, 2);
    dentro(kE2, 0, "100R223", 4, 5);
    dentro(kE2, 1, "100R223", 4, 31);
    dentro(kE2, 2, "100R223", 4, 56);
    entre(kE2, 0, 1);
    entre(kE2, 0, 2);
    entre(kE2, 1, 2);

    // 54: a short row with an amount needs its text.
    const std::size_t registros[2] = {kE1, kE2};
    const int campos[2][3] = {{79, 86, 94}, {80, 87, 95}};
    for (int e = 0; e < 2; ++e)
        for (int lista = 0; lista < 3; ++lista)
            for (int k = 0; k < 2; ++k) {
                const unsigned char* f = b + registros[e] + kListaCorta[lista] + kAnchoCorta * sz(k);
                if ((p == 1 || f[0] == p) && doble(f + 16) != 0.0 && enBlanco(f + 1))
                    anota("100V195", 3 + e, campos[e][lista]);
            }

    // 55: one code per holder among the own agricultural rows.
    std::map<int, unsigned char> referencia;
    for (int i = 0; i < 4; ++i) {
        const unsigned char* f = b + kE5 + kAnchoAgraria * sz(i);
        if (doble(f + 2048) > 0)
            continue;
        if (p == 1 ? (f[0] < 2 || f[0] > 5) : f[0] != p)
            continue;
        const auto it = referencia.find(f[0]);
        if (it == referencia.end()) {
            referencia[f[0]] = f[8];
        } else if (it->second != f[8]) {
            anota("100R224", 6, 5);
            break;
        }
    }

    // 56: an imputation row with a kind needs its second byte.
    for (int i = 0; i < 3; ++i) {
        const unsigned char* f = b + kF1 + 232 * sz(i);
        if ((p == 1 || f[0] == p) && lleno(f + 10) && enBlanco(f + 1))
            anota("100V199", 7, 4);
    }
}

void Verificacion::pago()
{
    // 57
    for (int k = 0; k < 2; ++k) {
        const unsigned char* f = b + kI + 880 + 40 * sz(k);
        if ((p == 1 || f[0] == p) && doble(f + 32) != 0.0 && enBlanco(f + 21))
            anota("100R227", 10, 47);
    }
    // 58 - 62: the refund and payment accounts.
    const bool sinMarcas = enBlanco(b + marca146(p)) && enBlanco(b + marca147(p));
    const double diferencial = doble(b + cuotaDiferencial(p));
    const double final = doble(b + resultadoFinal(p));
    const bool negativo = (diferencial < 0 && sinMarcas) || final < 0;
    const bool positivo = (diferencial > 0 && sinMarcas) || final > 0;
    const std::size_t q = sz(p);
    if (negativo && b[67127 + q] == 0 &&
        !verificacion::cuentaValida(m_validador, cuenta(b, 67134 + 4 * q, 67154 + 4 * q, 67176 + 2 * q, 67178 + 10 * q)))
        anota("100I001", 15, 40);
    if (positivo) {
        if (b[66825 + q] == 0 &&
            !verificacion::cuentaValida(m_validador, cuenta(b, 66832 + 4 * q, 66852 + 4 * q, 66874 + 2 * q, 66876 + 10 * q)))
            anota("100I002", 15, 26);
        if (b[66820 + q] == 1 && b[66975 + q] == 0 && b[66980 + q] == 0)
            anota("100I002", 15, 31);
        if (b[66980 + q] == 1 &&
            !verificacion::cuentaValida(m_validador, cuenta(b, 66982 + 4 * q, 67002 + 4 * q, 67024 + 2 * q, 67026 + 10 * q)))
            anota("100I002", 15, 33);
        if (b[66815 + q] == 0 && b[66820 + q] == 0)
            anota("100I002", 15, 22, 0);
    }
    // 63: the unit's region must be that of a member with the largest taxable base.
    if (p == 1) {
        auto importe = [&](int m) { return doble(b + 46792 + 8 * sz(m - 1)) + doble(b + 47096 + 8 * sz(m - 1)); };
        int candidatos[4] = {1};
        int n = 1;
        double maximo = importe(1);
        for (int m = 2; m <= 4; ++m) {
            const std::size_t region = 88 + 32 * sz(m);
            if (!lleno(b + region))
                continue;
            if (importe(m) > maximo) {
                candidatos[0] = m;
                n = 1;
                maximo = importe(m);
            } else if (importe(m) == maximo) {
                candidatos[n++] = m;
            }
        }
        bool coincide = false;
        for (int c = 0; c < n; ++c)
            coincide = coincide || std::memcmp(b + 88, b + 88 + 32 * sz(candidatos[c]), 2) == 0;
        if (!coincide)
            anota("100R154", 0, 0);
    }
}

bool Verificacion::presentacion()
{
    bool falla = false;
    if (p == 1) {
        for (int i = 0; i < 5; ++i)
            falla = falla || elemento(b, kVectorF2, i) != 0.0;
    } else {
        falla = elemento(b, kVectorF2, p - 1) != 0.0;
    }
    if (falla)
        anota("INET003", 7, 72);
    return falla;
}

}  // namespace

EntornoVerificacionRentaDoc::EntornoVerificacionRentaDoc(CRentaDoc& documento, std::function<int(int)> preguntaAsignacion,
                                                         std::function<void(int, int)> irAPagina)
    : m_documento(documento), m_pregunta(std::move(preguntaAsignacion)), m_irA(std::move(irAPagina))
{
}

int EntornoVerificacionRentaDoc::VistaPersona() const { return m_documento.vistaPersona(); }
int EntornoVerificacionRentaDoc::SinDesbordamiento() const { return m_documento.SinDesbordamiento(); }
void EntornoVerificacionRentaDoc::EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n)
{
    m_documento.EscribeBloque(desplazamiento, origen, n);
}
int EntornoVerificacionRentaDoc::IndicadorEstado() const { return m_documento.indicadorEstado(); }
std::string EntornoVerificacionRentaDoc::NombrePrimero() const
{
    return std::string(m_documento.m_nombrePrimero, strnlen(m_documento.m_nombrePrimero, 47));
}
std::string EntornoVerificacionRentaDoc::NombreSegundo() const
{
    return std::string(m_documento.m_nombreSegundo, strnlen(m_documento.m_nombreSegundo, 47));
}
int EntornoVerificacionRentaDoc::NifsDescendientesCorrectos() const { return m_documento.NifsDescendientesCorrectos(); }
int EntornoVerificacionRentaDoc::NifsAscendientesCorrectos() const { return m_documento.NifsAscendientesCorrectos(); }
int EntornoVerificacionRentaDoc::NifsDistintos() const { return m_documento.NifsDistintos(); }
int EntornoVerificacionRentaDoc::NifsHijosDistintos() const { return m_documento.NifsHijosDistintos(); }
int EntornoVerificacionRentaDoc::NifsFamiliaresDistintos() const { return m_documento.NifsFamiliaresDistintos(); }
int EntornoVerificacionRentaDoc::PreguntaAsignacion(int presentacion)
{
    return m_pregunta ? m_pregunta(presentacion) : 0;
}
void EntornoVerificacionRentaDoc::IrAPagina(int pagina, int campo)
{
    if (m_irA)
        m_irA(pagina, campo);
}

int VerificaRenta(const unsigned char* b, CValidador& validador, int modo, IEntornoVerificacionRenta& entorno)
{
    const int p = entorno.VistaPersona();
    if (p < 1 || p > 5)
        return 2;
    // A placeholder spouse number refuses the pass, except for the status command, which lists it.
    if ((p == 1 || p == 3) && std::memcmp(b + kNifProvisional, "X00000000", 9) == 0 && !entorno.IndicadorEstado()) {
        validador.MuestraError("100RIMP", ICONO_ERROR, {});
        return 2;
    }
    validador.BorraErrores();

    Verificacion v(b, validador, modo, entorno);
    v.identificacion();
    v.rendimientosTrabajo();
    v.actividades();
    v.reduccionesYResultados();
    v.actividadesRepetidas();
    v.pago();
    if ((modo == 1 || modo == 3) && v.presentacion())
        return 0;
    if (v.hayHallazgos())
        return 0;
    if (modo == 3)
        return 1;

    // Closing question on the tax assignment when neither box is marked.
    if (b[marcaAsignacion1(p)] == 0 && b[marcaAsignacion2(p)] == 0) {
        const int respuesta = entorno.PreguntaAsignacion(modo == 1 ? 1 : 0);
        if (respuesta == ASIGNACION_MARCAR_AHORA) {
            entorno.IrAPagina(1, 143);
            return 2;
        }
        if (respuesta == ASIGNACION_NO_DESEADA || respuesta == ASIGNACION_A_MANO) {
            const unsigned char valor = respuesta == ASIGNACION_NO_DESEADA ? 1 : 0;
            entorno.EscribeBloque(respuestaAsignacion(p), &valor, 1);
        }
    }
    return 1;
}
