/*
 * Checks the whole family-data sheet in one pass, from personal data through counts and birth
 * years to the descendant and ascendant rows. A checker object made for the call reads and writes
 * the sheet's own data; its flags are worked out first, and the groups then run in order until one
 * fails. A failure usually shows a message and takes the sheet to the page concerned, while a
 * warning stops the run only if the user chooses to correct. The pass also rewrites data: it
 * normalises years, derives the unit letters of each row and may cap pension contributions. These
 * changes stay in the sheet even when a later check fails.
 */
#include <wizards/checkfamilydata.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <calc/liquidor.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <core/cvalidador.h>
#include <core/datosfamiliares.h>
#include <core/fechas.h>
#include <core/identificacion.h>
#include <core/textos.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cdatosfamascendientes.h>
#include <wizards/cdatosfamhijos.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace DP = DatosPersonales;
namespace DF = DatosFamiliares;
namespace A = DatosApartadoA;

namespace {

// The name check takes a NIF as well as a name. Passing this constant keeps the row's own NIF out
// of the result.
constexpr const char* kNifNombres = "00000116R";

std::string texto(const unsigned char* p, std::size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// Reads exactly four characters; the checks below treat a result of 0 as a missing year.
int anio(const unsigned char* p) { return EnteroDeTexto(reinterpret_cast<const char*>(p), 4); }

bool blanco(const unsigned char* p) { return EsBlancoDato(p); }

/// Community codes compared on their first two characters, up to a zero byte.
bool mismaComunidad(const unsigned char* a, const unsigned char* b)
{
    return std::strncmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b), 2) == 0;
}

// Holds references into the sheet, so it must not outlive it. The flags have meaningful values
// only once `Ejecuta` has set them, and the checks rely on them.
class Comprobador {
public:
    explicit Comprobador(CDatosFam& hoja)
        : m_hoja(hoja), m_p(hoja.personales()), m_mensajes(hoja.contexto().mensajes()), m_validador(hoja.validador())
    {}

    int Ejecuta()
    {
        // The civil status is stored first because the spouse code and the flags below are read
        // from the personal block.
        if (CDatosFam1* pagina = m_hoja.paginaPersonales())
            pagina->GuardaEstadoCivil();
        m_ms = DameCodigoConyuge(m_p);
        m_hijos = m_p[DP::Hijos] == 1;
        m_modoFecha = m_p[DP::MarcaFallecimiento] == 1;
        // A spouse who died in the period still counts: the flag needs both a code other than 1
        // and no date of death.
        m_sinConyuge = m_ms != 1 && blanco(m_p + DP::FechaFallecimientoConyuge);
        if (!comunidades() || !cuentas() || !nacimientos())
            return 0;
        return descendientes() && ascendientes() ? 1 : 0;
    }

private:
    /// An error: message, the sheet goes to `pagina`; false.
    bool error(const char* clave, int pagina)
    {
        m_mensajes.Muestra(clave, ICONO_ERROR);
        m_hoja.OnActivaPagina(pagina);
        return false;
    }

    /// A warning: false when the user asks to correct (the sheet goes to `pagina`, -1 none).
    bool aviso(const char* clave, int pagina)
    {
        if (m_mensajes.Muestra(clave, ICONO_INFORMACION) != BOTON_CORREGIR)
            return true;
        if (pagina >= 0)
            m_hoja.OnActivaPagina(pagina);
        return false;
    }

    // Index 0 is the joint code, 1 the declarant, 2 the spouse, and 3 and 4 the children.
    const unsigned char* comunidad(int s) const { return m_p + DP::comunidad(s); }

    bool comunidades()
    {
        const unsigned char* conjunta = comunidad(0);
        const unsigned char* declarante = comunidad(1);
        const unsigned char* conyuge = comunidad(2);
        const unsigned char* hijo1 = comunidad(3);
        const unsigned char* hijo2 = comunidad(4);
        if (m_ms != 1 && declarante[0] == 0)
            return error("100R129", PAGINA_PERSONALES);
        if (m_ms == 1 && (blanco(declarante) || blanco(conyuge)))
            return error("100R129", PAGINA_PERSONALES);
        if (m_ms == 1 && blanco(conjunta))
            return error("100R129", PAGINA_PERSONALES);
        if (m_hijos && blanco(hijo1))
            return error("100R129", PAGINA_PERSONALES);
        // The joint community has to be that of some member. With joint "09", declarant "13" and
        // spouse "09" the spouse matches and there is no error. The blank test matters when the
        // joint code is itself blank: an unused member would otherwise match it and hide the
        // error.
        const auto otra = [conjunta](const unsigned char* c) { return !mismaComunidad(c, conjunta) || blanco(c); };
        if ((m_ms == 1 || m_hijos) && !mismaComunidad(declarante, conjunta) && otra(conyuge) && otra(hijo1) &&
            otra(hijo2))
            return error("100R131", PAGINA_PERSONALES);
        // A child's community must be the declarant's or the spouse's: with "13" and "09" for the
        // parents, a child in "09" passes.
        const auto deNinguno = [declarante, conyuge](const unsigned char* c) {
            return !mismaComunidad(c, declarante) && !mismaComunidad(c, conyuge);
        };
        if (m_hijos && (deNinguno(hijo1) || deNinguno(hijo2)))
            return error("100R217", PAGINA_PERSONALES);
        return true;
    }

    // The arguments are byte offsets into the personal block, each the start of a stored double.
    double suma(std::initializer_list<int> celdas) const
    {
        double s = 0;
        for (int c : celdas)
            s += leeDouble(m_p, c);
        return s;
    }

    bool cuentas()
    {
        // The lists stay valid because `reglas` is a local array initialised with braces, which
        // keeps their elements alive as long as the array. A `Regla` copied to somewhere
        // longer-lived would point at elements that are gone.
        struct Regla {
            std::initializer_list<int> celdas;
            double umbral;
            const char* clave;
            bool esError;
            int pagina;
        };
        // Order decides which message comes first, and one cell may count in several rules: offset
        // 248 is in the general total and in two of the stricter ones.
        const Regla reglas[] = {
            {{248, 256, 264, 272, 280, 288, 296, 304, 312, 320, 328, 336, 352, 360, 368, 376, 384, 392},
             6,
             "100V120",
             false,
             PAGINA_RENTAS_EXENTAS},
            {{408, 416, 424, 432, 440, 448}, 6, "100V133", false, PAGINA_RENTAS_EXENTAS},
            {{344, 400}, 2, "100V121", false, PAGINA_RENTAS_EXENTAS},
            {{248, 256, 264, 296, 304, 312}, 2, "100R132", true, PAGINA_RENTAS_EXENTAS},
            {{248, 256, 264, 352, 360, 368}, 2, "100R133", true, PAGINA_RENTAS_EXENTAS},
            {{408, 416, 424}, 2, "100R134", true, PAGINA_RENTAS_EXENTAS},
            {{456, 464, 472, 480}, 3, "100V122", false, PAGINA_DESCENDIENTES},
            {{456, 464, 488, 496}, 3, "100V122", false, PAGINA_DESCENDIENTES},
            {{504, 512}, 3, "100V134", false, PAGINA_DESCENDIENTES},
            {{520, 528}, 2, "100V135", false, PAGINA_DESCENDIENTES},
            {{536, 544}, 2, "100V135", false, PAGINA_DESCENDIENTES},
        };
        for (const Regla& r : reglas) {
            // The threshold itself is allowed: with a limit of 6, a sum of 6 passes and 7 triggers
            // the rule. An accepted warning goes on to the next rule, while an error ends the
            // check.
            if (suma(r.celdas) <= r.umbral)
                continue;
            if (r.esError)
                return error(r.clave, r.pagina);
            if (!aviso(r.clave, r.pagina))
                return false;
        }
        return true;
    }

    bool nacimientos()
    {
        if (anio(m_p + DP::AnioNacimientoDeclarante) == 0)
            return error("100R140", PAGINA_PERSONALES);
        if (anio(m_p + DP::AnioNacimientoConyuge) == 0 && m_ms == 1)
            return error("100R141", PAGINA_PERSONALES);
        // A new declaration has no loaded birth years to compare with, so the pension caps are not
        // revisited.
        if (m_hoja.m_nuevaDeclaracion)
            return true;
        // 2 and 3 are the payer codes of the declarant and the spouse. If the user chooses to
        // correct the first, the second is not examined.
        return topePlanes(DP::AnioNacimientoDeclarante, m_hoja.m_anioDeclaranteCargado, 2) &&
               topePlanes(DP::AnioNacimientoConyuge, m_hoja.m_anioConyugeCargado, 3);
    }

    /// The contributions to pension plans of the payer rows of `persona`, capped by the birth year when
    /// it changed. The rows capped are the sheet's copy; they reach the declaration only on Aceptar.
    bool topePlanes(std::size_t desplazamientoAnio, const char* cargado, int persona)
    {
        // Compares the four characters as they were loaded; an unchanged year leaves the
        // contributions alone, even above the cap.
        if (std::memcmp(m_p + desplazamientoAnio, cargado, 4) == 0)
            return true;
        std::vector<unsigned char>& pagadores = m_hoja.PagadoresTrabajo();
        if (pagadores.empty())
            return true;
        const auto fila = [&pagadores](int r) { return pagadores.data() + r * A::TamanoPagador; };
        const std::size_t planes = A::columnaPagador(A::ColumnaPlanes);
        double total = 0;
        for (int r = 0; r < A::NumPagadores; ++r)
            if (fila(r)[A::PagadorCodigo] == persona)
                total += leeDouble(fila(r), planes);
        const double tope = DameCuantiaMaximaPlanPensiones(anio(m_p + desplazamientoAnio));
        if (total <= tope)
            return true;
        if (m_mensajes.Muestra("100V143", ICONO_INFORMACION) == BOTON_CORREGIR) {
            m_hoja.OnActivaPagina(PAGINA_PERSONALES);
            return false;
        }
        // The whole cap goes to the person's first row and the others become 0, so the total
        // equals the cap: 3000 and 2000 under a cap of 4000 become 4000 and 0.
        bool primera = true;
        for (int r = 0; r < A::NumPagadores; ++r)
            if (fila(r)[A::PagadorCodigo] == persona) {
                escribeDouble(fila(r), planes, primera ? tope : 0.0);
                primera = false;
            }
        return true;
    }

    /// The row's birth year normalised into its year field.
    void normalizaAnio(unsigned char* f, bool anio00)
    {
        char a[5] = {};
        std::memcpy(a, f + (m_modoFecha ? DF::AnioFechaNacimiento : DF::Anio), 4);
        if (anio00 && std::memcmp(a, "00  ", 4) == 0)
            std::memcpy(a, "2000", 4);
        else
            m_validador.Valida(101, a);
        std::memcpy(f + DF::Anio, a, 4);
    }

    /// The year of the age test: the birth year, one more for each death in 2000 before the birthday.
    int anioEdad(const unsigned char* f) const
    {
        int a = anio(f + DF::Anio);
        if (!m_modoFecha)
            return a;
        // Puts the birthday in 2000 to compare it with the death. Born 15091975 with a death on
        // 01032000: 15092000 is later, so 1975 becomes 1976 and passes the limit in
        // `descendientes`. Two such deaths add 2.
        std::string cumple = texto(f + DF::FechaNacimiento, 8);
        cumple.replace(4, 4, "2000");
        if (!blanco(m_p + DP::FechaFallecimientoDeclarante) &&
            ComparaFechasTexto(cumple, texto(m_p + DP::FechaFallecimientoDeclarante, 8)) == 1)
            ++a;
        if (m_p[DP::SinFallecido] == 0 && !blanco(m_p + DP::FechaFallecimientoConyuge) &&
            ComparaFechasTexto(cumple, texto(m_p + DP::FechaFallecimientoConyuge, 8)) == 1)
            ++a;
        return a;
    }

    // The validator gets a terminated copy, so the row keeps the date as entered.
    bool fechaValida(unsigned char* f)
    {
        char fecha[9] = {};
        std::memcpy(fecha, f + DF::FechaNacimiento, 8);
        return m_validador.Valida(5, fecha) != 0;
    }

    // The name field fills its 33 bytes without a terminator, hence the string copy. A blank name
    // gets the page's own message, a malformed one the message common to both pages.
    bool nombreValido(const unsigned char* f, const char* claveBlanco, int pagina)
    {
        const std::string nombre = texto(f + DF::NombreFila, 33);
        if (EstaEnBlanco(nombre.c_str(), 33))
            return error(claveBlanco, pagina);
        if (!ValidaApellidosNombre(kNifNombres, nombre.c_str(), nullptr, 0, 0))
            return error("NOME01", pagina);
        return true;
    }

    // Fills three letters from the link, the code, the year and the marks, so the year must
    // already be normalised. Link 'D' with a blank code gives "112"; with code '3', year 1980 and
    // no marks it gives "  2". `descendientes` compares letter '1' with the declarant's birth year
    // and '2' with the spouse's.
    void letrasDescendiente(unsigned char* f)
    {
        const unsigned char vinculo = f[DF::Vinculacion];
        const unsigned char codigo = f[DF::Relacion];
        const int a = anio(f + DF::Anio);
        const bool marca = f[DF::SinMinimo] != 0 || f[DF::SinMinimoMiembros] != 0;
        unsigned char* l = f + DF::ClaveUnidad;
        switch (vinculo) {
            case 'D':
                l[0] = (codigo == '3' && a < 1982 && !marca) ? ' ' : '1';
                l[1] = (codigo == '3' || codigo == '4') ? ' ' : '1';
                l[2] = '2';
                break;
            case 'C':
                l[0] = '2';
                l[1] = '2';
                l[2] = '1';
                break;
            case 'O': {
                // A mark counts regardless of year and code; otherwise code '1' rules the row out,
                // and it takes a year from 1982 or code '2' or '4'. Even then the letter is given
                // only without a spouse: year 1990, blank code and no spouse gives '1'.
                const bool cuenta = ((a >= 1982 || codigo == '2' || codigo == '4') && codigo != '1') || marca;
                l[0] = cuenta && m_sinConyuge ? '1' : ' ';
                l[1] = ' ';
                l[2] = ' ';
                break;
            }
            default:
                std::memset(l, ' ', 3);
        }
    }

    bool descendientes()
    {
        constexpr int P = PAGINA_DESCENDIENTES;
        CDatosFamHijos* pagina = m_hoja.paginaDescendientes();
        const bool conyugeFallecido = !blanco(m_p + DP::FechaFallecimientoConyuge);
        // This pass covers all the rows, empty ones too, so that years and letters are settled
        // before the detailed checks read them.
        for (int i = 0; i < DF::NumDescendientes; ++i) {
            unsigned char* f = m_hoja.m_descendientes.data() + i * DF::TamanoFila;
            normalizaAnio(f, true);
            if (m_ms != 1 && !conyugeFallecido && f[DF::Vinculacion] == 'C')
                return error("100R189", P);
            // Codes '3' and '4' are refused when there is a spouse or one who died in the period.
            if ((m_ms == 1 || conyugeFallecido) && (f[DF::Relacion] == '3' || f[DF::Relacion] == '4'))
                return error("100R188", P);
            letrasDescendiente(f);
        }
        // The page tests its own buffer for content, so it needs the rows just rewritten;
        // otherwise it would count from an older copy and could later write that back.
        if (pagina)
            pagina->PonDatos(m_hoja.m_descendientes.data());
        int n = 0;
        // `n` ends one past the last filled row, so an empty row in between is checked as well and
        // fails for its blank link.
        for (int i = 0; i < DF::NumDescendientes; ++i)
            if (pagina && pagina->FilaConValores(i))
                n = i + 1;
        if (n == 0 && m_hijos)
            return error("100R215", P);
        const int anioDeclarante = anio(m_p + DP::AnioNacimientoDeclarante);
        const int anioConyuge = anio(m_p + DP::AnioNacimientoConyuge);
        // With children declared, at least one row must qualify: a year after 1982 without code
        // '1', or a disability code. 1983 with a blank code is enough, 1982 is not. Without
        // children the condition is met from the start.
        bool unidad = !m_hijos;
        for (int i = 0; i < n; ++i) {
            unsigned char* f = m_hoja.m_descendientes.data() + i * DF::TamanoFila;
            const int a = anio(f + DF::Anio);
            const double grado = leeDouble(f, DF::Minusvalia);
            unsigned char& codigo = f[DF::Relacion];
            const bool discapacitado = codigo == '2' || codigo == '4';
            const bool marca = f[DF::SinMinimo] != 0 || f[DF::SinMinimoMiembros] != 0;
            if ((a > 1982 && codigo != '1') || discapacitado)
                unidad = true;
            // A disability code needs a degree and a year up to 1982. `codigo` refers to the
            // sheet's row, so the code is already erased there when the message appears.
            if (discapacitado && (a > 1982 || grado == 0)) {
                codigo = ' ';
                return error("100R190", P);
            }
            // The two disability codes require a degree of at least 65, so 64 fails although it is
            // a valid degree by itself.
            if (discapacitado && grado < 65)
                return error("100R216", P);
            // Marks belong on rows that could otherwise count; on a row ruled out by its year or
            // by code '1' they are an error.
            if (((a <= 1982 && !discapacitado) || codigo == '1') && marca)
                return error("100R182", P);
            if (m_ms == 1 && codigo == '3')
                codigo = ' ';
            if (grado > 0 && grado < 33)
                return error("100R158", P);
            if (m_modoFecha && !fechaValida(f))
                return false;
            if (blanco(f + DF::Vinculacion) || blanco(f + (m_modoFecha ? DF::FechaNacimiento : DF::Anio)))
                return error("100R184", P);
            const unsigned char* l = f + DF::ClaveUnidad;
            // A blank letter matches either parent. A row with "112" is therefore compared with
            // the declarant, and one with "221" with the spouse.
            const auto letra = [l](unsigned char c) { return l[0] == c || l[0] == ' ' || l[1] == c || l[1] == ' '; };
            // Warns when the gap to the parent is under 14 years: with a declarant born in 1960,
            // 1973 warns and 1974 does not. The second branch is tried only when the first does
            // not apply, so a row warns at most once.
            if (a < anioDeclarante + 14 && letra('1')) {
                if (!aviso("WIN078", -1))
                    return false;
            } else if (a < anioConyuge + 14 && letra('2')) {
                if (!aviso("WIN078", -1))
                    return false;
            }
            const int edad = anioEdad(f);
            // Without a degree the adjusted year must be 1976 or later: 1975 is refused. Zero
            // means no year and is left out of this test.
            if (grado == 0 && edad != 0 && edad < 1976)
                return error("100R161", P);
            if (!nombreValido(f, "104R006", P))
                return false;
        }
        if (!unidad)
            return error("100R215", P);
        return true;
    }

    bool ascendientes()
    {
        constexpr int P = PAGINA_ASCENDIENTES;
        for (int i = 0; i < DF::NumAscendientes; ++i) {
            unsigned char* f = m_hoja.m_ascendientes.data() + i * DF::TamanoFila;
            // Passing false sends "00" to the validator instead of reading it as 2000.
            normalizaAnio(f, false);
            unsigned char* l = f + DF::ClaveUnidad;
            if (f[DF::Vinculacion] == 'D')
                std::memcpy(l, "112", 3);
            else if (f[DF::Vinculacion] == 'C')
                std::memcpy(l, "221", 3);
            else
                std::memset(l, ' ', 3);
            // A count below 2 is stored as 0. Doing it before the page receives the rows means
            // that a row holding nothing but a 1 there counts as empty.
            if (leeDouble(f, DF::Convivientes) < 2)
                escribeDouble(f, DF::Convivientes, 0);
        }
        CDatosFamAscendientes* pagina = m_hoja.paginaAscendientes();
        if (pagina)
            pagina->PonDatos(m_hoja.m_ascendientes.data());
        int m = 0;
        for (int i = 0; i < DF::NumAscendientes; ++i)
            if (pagina && pagina->FilaConValores(i))
                m = i + 1;
        for (int i = 0; i < m; ++i) {
            unsigned char* f = m_hoja.m_ascendientes.data() + i * DF::TamanoFila;
            const int a = anio(f + DF::Anio);
            const double grado = leeDouble(f, DF::Minusvalia);
            const unsigned char vinculo = f[DF::Vinculacion];
            if (m_modoFecha && !fechaValida(f))
                return false;
            if (blanco(f + DF::Vinculacion) || blanco(f + (m_modoFecha ? DF::FechaNacimiento : DF::Anio)))
                return error("100R184", P);
            // Without a degree the year may be 1935 at the latest; 1936 is refused. Any degree
            // lifts this limit.
            if (grado == 0 && a > 1935)
                return error("100R185", P);
            if (!m_modoFecha) {
                const int referencia = vinculo == 'D'   ? anio(m_p + DP::AnioNacimientoDeclarante)
                                       : vinculo == 'C' ? anio(m_p + DP::AnioNacimientoConyuge)
                                                        : a;
                // An ascendant is expected to be at least 15 years older than the person linked:
                // for 'D' and a declarant born in 1940, 1925 passes and 1926 warns.
                if (a > referencia - 15 && !aviso("100V198", P))
                    return false;
            }
            if (!nombreValido(f, "104R010", P))
                return false;
            if (grado > 0 && grado < 33)
                return error("100R158", P);
            // Unlike for descendants, a spouse who died in the period does not make link 'C'
            // acceptable here.
            if (m_ms != 1 && vinculo == 'C')
                return error("100R189", P);
        }
        return true;
    }

    CDatosFam& m_hoja;
    // Points into the sheet's personal block, so the checks see the stored data itself and not a
    // snapshot.
    unsigned char* m_p;
    CMensajeDlg& m_mensajes;
    CValidador& m_validador;
    int m_ms = 0;
    bool m_hijos = false;
    bool m_modoFecha = false;
    bool m_sinConyuge = false;
};

}  // namespace

// Returns 1 when all the checks pass or their warnings are accepted, and 0 otherwise. Each call
// starts from a fresh checker, so nothing carries over except what was written to the sheet.
int CheckFamilyData(CDatosFam& hoja) { return Comprobador(hoja).Ejecuta(); }
