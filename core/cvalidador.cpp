/*
 * Checks single values by a numeric type code, consolidates table rows into other parts of the
 * declaration, and keeps the findings of a check in table Corregix. Valida stores the caller's
 * pointer in m_valor, which its helpers then read and correct in place: a rejected value is
 * usually reported and then blanked or reset, and 0 is answered. Codes 204 to 206 pass on to the
 * consolidations, two of which write into the declaration block m_bloque. The findings are keyed
 * by m_clave, so PonClave has to come before BorraErrores, and that before the AnotaError calls of
 * a new check.
 */
#include <core/cvalidador.h>

#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <core/fechas.h>
#include <core/identificacion.h>
#include <core/textos.h>

#include <platform/base/campos.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// Block offsets of the consolidation targets.
namespace AI = DatosApartadoI;
namespace DL = DatosLiquidacion;
namespace AM = DatosApartadoM;
// The two entries of the block that consolidaPagadores fills, as offsets worked out at compile
// time.
constexpr std::size_t kEntradasApartadoI[2] = {AI::Posicion.en(AI::FilasLimitadas[0]),
                                               AI::Posicion.en(AI::FilasLimitadas[1])};
// Offset of the first entry only; consolidaApartadoD reaches the following ones by adding the row
// width.
constexpr std::size_t kEntradasLiquidacion = DL::Posicion.en(DL::FilasRetencionesInmobiliario);

}  // namespace

// Until PonClave is called the key is 50 blanks, a valid key in form but one that belongs to no
// particular declaration.
CValidador::CValidador(CContexto& contexto) : m_contexto(contexto)
{
    std::memset(m_clave, ' ', 50);
    m_clave[50] = m_clave[51] = '\0';
}

void CValidador::PonClave(const std::string& clave)
{
    campos::pon(m_clave, 50, clave);
    // The key is used in two ways: as exactly 50 characters when searching, and as a terminated
    // text by GrabaCampo. The zero at position 50 is what stops the second.
    m_clave[50] = '\0';
}

// An empty extra text is passed as null. The answer is the one given to the message.
int CValidador::MuestraError(const std::string& clave, int icono, const std::string& extra)
{
    return m_contexto.mensajes().Muestra(clave.c_str(), icono, extra.empty() ? nullptr : extra.c_str());
}

// Works on a terminated copy because the field is nine characters with no room for a terminator,
// and the copy replaces the field only when it is accepted. A rejected field becomes nine blanks
// after the message.
int CValidador::validaIdentidad(unsigned tipo)
{
    char* campo = static_cast<char*>(m_valor);
    char copia[10];
    std::memcpy(copia, campo, 9);
    copia[9] = '\0';
    int ok = 0;
    const char* clave = "NIFE001";
    switch (tipo) {
        case 1:
            ok = NifPersonaValido(copia, 9, 1);
            break;
        case 21:
            ok = NifPersonaValido(copia, 9, 0);
            break;
        case 2:
            ok = DniPersonaValido(copia, 9, 0);
            clave = "DNIE001";
            break;
        case 22:
            ok = DniPersonaValido(copia, 9, 1);
            clave = "DNIE001";
            break;
        default:
            // Reached by type 23. Besides the general check, the first character must be E, G or
            // H, or the identifier must be empty.
            ok = DniPersonaValido(copia, 9, 1) &&
                 (copia[0] == 'E' || copia[0] == 'G' || copia[0] == 'H' || copia[0] == '\0');
            clave = "CIF001";
            break;
    }
    if (ok) {
        std::memcpy(campo, copia, 9);  // normalised, or nine zero bytes when empty
        return 1;
    }
    MuestraError(clave, ICONO_AVISO, {});
    std::memset(campo, ' ', 9);
    return 0;
}

// Completes a year typed with fewer than four digits, in place, and then checks its range. A field
// that begins with a blank is accepted as empty; a rejected one becomes four zero bytes.
int CValidador::validaAnio(unsigned tipo)
{
    char* v = static_cast<char*>(m_valor);
    if (v[0] == ' ')
        return 1;
    // Used only to complete a single digit: type 17 puts 9 before it and the others 0, so "7"
    // becomes 1997 for type 17, 2007 for type 16 and 1907 for type 101.
    const char relleno = tipo == 17 ? '9' : '0';
    const char* siglo = tipo == 16 ? "20" : "19";
    if (v[2] == ' ') {
        if (v[1] == ' ') {
            v[1] = v[0];
            v[0] = relleno;
        }
        // The two digits are moved to the end before the century is written over them: "98" goes
        // through "9898" to "1998".
        v[2] = v[0];
        v[3] = v[1];
        v[0] = siglo[0];
        v[1] = siglo[1];
    } else if (v[3] == ' ') {
        // Three digits are shifted one place from the right, so that none is overwritten before it
        // is copied, and only the first digit is added: "998" becomes "1998" and, for type 16,
        // "005" becomes "2005".
        v[3] = v[2];
        v[2] = v[1];
        v[1] = v[0];
        v[0] = tipo == 16 ? '2' : '1';
    }
    const int anio = EnteroDeTexto(v, 4);
    // A year of zero counts as no year and passes for the three types.
    bool ok = anio == 0;
    if (tipo == 101)
        ok = ok || (anio >= 1881 && anio <= 2000);
    else if (tipo == 16)
        ok = ok || (anio >= 2001 && anio <= 2009);
    else
        ok = ok || (anio >= 1996 && anio <= 1999);
    if (ok)
        return 1;
    MuestraError("CVANO1", ICONO_ERROR, {});
    std::memset(v, 0, 4);
    return 0;
}

// The field holds the day in two characters, the month as text from position 2 and the year from
// position 12. A date in ddmmyyyy form is built apart for the check, so the field itself is never
// changed, not even when it is rejected.
int CValidador::validaFechaConMes()
{
    const char* v = static_cast<const char*>(m_valor);
    if (EsBlanco(v[0]))
        return 1;
    char fecha[9];
    std::memcpy(fecha, v, 2);
    if (EsBlanco(v[2])) {
        // A missing month is taken as January, so a day alone may go up to 31.
        std::memcpy(fecha + 2, "01", 2);
    } else {
        char mes[2];
        char tmp[8];
        // The conversion depends on the language of the context; only the two month digits of its
        // result are used, since day and year are taken directly from the field.
        ConvierteFechaConMes(v, tmp, m_contexto.LetraIdioma());
        std::memcpy(mes, tmp + 2, 2);
        std::memcpy(fecha + 2, mes, 2);
    }
    if (EsBlanco(v[12]))
        std::memcpy(fecha + 4, "2000", 4);
    else
        std::memcpy(fecha + 4, v + 12, 4);
    fecha[8] = '\0';
    if (EsFechaCorrecta(fecha))
        return 1;
    MuestraError("FECHAM", ICONO_AVISO, {});
    return 0;
}

// The code decides how valor is read: as text, as one or two doubles, as a row or as a whole
// table, so the caller must pass the memory that fits it. 1 means accepted, possibly after
// completing the value in place; 0 means rejected. An unknown code answers 0 without a message.
int CValidador::Valida(unsigned tipo, void* valor)
{
    m_valor = valor;
    char* texto = static_cast<char*>(valor);
    double* doble = static_cast<double*>(valor);
    // Date fields may fill their eight characters with no terminator, so the length is bounded.
    auto fecha8 = [&]() { return std::string(texto, strnlen(texto, 8)); };
    auto rechazaFecha = [&](const char* clave) {
        MuestraError(clave, ICONO_AVISO, {});
        std::memset(texto, ' ', 8);
        return 0;
    };
    auto rechazaDoble = [&](const char* clave, double nuevo) {
        MuestraError(clave, ICONO_ERROR, {});
        *doble = nuevo;
        return 0;
    };
    switch (tipo) {
        case 1:
        case 2:
        case 21:
        case 22:
        case 23:
            return validaIdentidad(tipo);
        case 5:
            return EsFechaCorrecta(fecha8()) ? 1 : rechazaFecha("FECHAM");
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: {
            if (!EsFechaCorrecta(fecha8()))
                return rechazaFecha("FECHAM");
            // The five codes share the upper limit 01012001 and differ in the lower one; code 15
            // also has its own message.
            const char* minima = tipo == 11   ? "01011995"
                                 : tipo == 12 ? "31121998"
                                 : tipo == 13 ? "31121997"
                                 : tipo == 14 ? "31121996"
                                              : "31121999";
            if (ValidaFechaEntre(fecha8(), minima, "01012001", 1))
                return 1;
            return rechazaFecha(tipo == 15 ? "100R166" : "FECHAM");
        }
        case 6:
            return validaFechaConMes();
        case 18:
        case 19:
            // Each code has its own window, 01052000 to 31122000 for 18 and 02052001 to 31122001
            // for 19. A rejected date is filled with zero bytes here, not with blanks as for codes
            // 5 and 11 to 15.
            if (ValidaFechaRango(texto, tipo == 18 ? "01052000" : "02052001", tipo == 18 ? "31122000" : "31122001", 1,
                                 0))
                return 1;
            MuestraError("FECHAM", ICONO_ERROR, {});
            std::memset(texto, 0, 8);
            return 0;
        case 8:
            if (EsCodigoProvincia(texto))
                return 1;
            MuestraError("CODE001", ICONO_AVISO, {});
            texto[0] = '\0';
            return 0;
        case 9: {
            // An account with a blank among its 20 characters answers 0 without a message: it is
            // incomplete, not wrong.
            for (int i = 0; i < 20; ++i)
                if (EsBlanco(texto[i]))
                    return 0;
            // ValidaCuentaBancaria answers 0 for a correct account, the opposite of the other
            // checks used here.
            if (ValidaCuentaBancaria(texto) == 0)
                return 1;
            MuestraError("CUEN007", ICONO_ERROR, {});
            texto[0] = '\0';
            return 0;
        }
        case 10:
            // Unlike code 9, an account still being filled in passes: if any of the parts that
            // begin at 0, 4, 8 and 10 is blank, the digits are not checked. A wrong account is
            // reported but kept.
            if (EsBlanco(texto[0]) || EsBlanco(texto[4]) || EsBlanco(texto[8]) || EsBlanco(texto[10]) ||
                ValidaCuentaBancaria(texto) == 0)
                return 1;
            MuestraError("CUEN007", ICONO_ERROR, {});
            return 0;
        case 101:
        case 16:
        case 17:
            return validaAnio(tipo);
        case 102:
            // 100 itself is rejected here and accepted by code 103; both put a rejected value back
            // to 0.
            return (*doble >= 0 && *doble < 100) ? 1 : rechazaDoble("100R130", 0);
        case 103:
            return (*doble >= 0 && *doble <= 100) ? 1 : rechazaDoble("100R164", 0);
        case 104:
            // Only the upper limit is checked, and an excess becomes 365 instead of 0.
            return *doble <= 365 ? 1 : rechazaDoble("WIN1001", 365);
        case 20:
            // Either nothing or at least 33: a value of 20 is reported and becomes 0.
            return (*doble == 0 || *doble >= 33) ? 1 : rechazaDoble("100R158", 0);
        case 3:
            // Two consecutive doubles are judged by their sum, so 60 and 50 are rejected together
            // and both become 0.
            if (doble[0] + doble[1] <= 100)
                return 1;
            MuestraError("PRU001", ICONO_AVISO, {});
            doble[0] = doble[1] = 0;
            return 0;
        case 201: {
            const unsigned char* r = static_cast<const unsigned char*>(valor);
            // An amount is accepted only when the row's other value is not zero; with no amount
            // there is nothing to check. The row is not changed on rejection.
            if (leeDouble(r, RegistroComprobacion201::Importe) == 0 ||
                leeDouble(r, RegistroComprobacion201::Excluyente) != 0)
                return 1;
            MuestraError("100R012", ICONO_ERROR, {});
            return 0;
        }
        case 4:
        case 202:
        case 203:
            return 1;
        case 204:
            // The consolidations do not judge the rows, so these codes answer 1 whatever the rows
            // hold.
            consolidaPagadores();
            return 1;
        case 205:
            consolidaApartadoD();
            return 1;
        case 206:
            consolidaViviendas();
            return 1;
        default:
            return 0;
    }
}

// Adds up the payer rows of codes 2 and 3 separately and writes each total, with its code, into
// one of two entries of the block. The other amounts of those entries are not touched. Without a
// block nothing is done.
void CValidador::consolidaPagadores()
{
    if (!m_bloque)
        return;
    namespace A = DatosApartadoA;
    const unsigned char* filas = static_cast<const unsigned char*>(m_valor);
    double s2 = 0, s3 = 0;
    for (int i = 0; i < A::NumPagadores; ++i) {
        const unsigned char* f = filas + i * A::TamanoPagador;
        const double importe = leeDouble(f, A::columnaPagador(A::ColumnaPlanesMinusvalidos));
        if (importe == 0)
            continue;
        if (f[A::PagadorCodigo] == 2)
            s2 += importe;
        else if (f[A::PagadorCodigo] == 3)
            s3 += importe;
    }
    unsigned char* e[2] = {m_bloque + kEntradasApartadoI[0], m_bloque + kEntradasApartadoI[1]};
    for (unsigned char* entrada : e) {
        // An entry with neither of its other two amounts holds nothing to preserve, so its
        // identification fields are cleared before the totals are placed.
        if (leeDouble(entrada, AI::LimitadaImporte2) == 0 && leeDouble(entrada, AI::LimitadaEmpresa) == 0) {
            for (const Campo& c : AI::LimitadaIdentificacion)
                std::memset(entrada + c.offset, 0, c.ancho);
        }
        // Cleared even when the new total is zero, so a total from an earlier run does not survive
        // the removal of its rows.
        escribeDouble(entrada, AI::LimitadaImporte1, 0);
    }
    // Code 2 normally goes to the first entry and code 3 to the second. If the first already has
    // code 3 they change places, so that the total joins the amounts already there. With no total
    // for code 2 and the first entry free, code 3 takes the first: totals of 0 and 500 put code 3
    // and 500 there.
    unsigned char* para2 = e[0];
    unsigned char* para3 = e[1];
    if (e[0][0] == 3) {
        para2 = e[1];
        para3 = e[0];
    } else if (s2 == 0 && e[0][0] == 0) {
        para3 = e[0];
    }
    if (s2 != 0) {
        para2[FilaMiembro::Codigo] = 2;
        escribeDouble(para2, AI::LimitadaImporte1, s2);
    }
    if (s3 != 0) {
        para3[FilaMiembro::Codigo] = 3;
        escribeDouble(para3, AI::LimitadaImporte1, s3);
    }
}

// Joins the withholdings of the rows, by code 1 to 5, with the second amounts already held by the
// entries of the block. Without a block nothing is done.
void CValidador::consolidaApartadoD()
{
    if (!m_bloque)
        return;
    namespace D = DatosApartadoD;
    const unsigned char* filas = static_cast<const unsigned char*>(m_valor);
    // Indexed directly by code, so position 0 is unused; s gathers the totals of the rows and t
    // the second amounts of the entries.
    double s[6] = {}, t[6] = {};
    for (int i = 0; i < D::NumFilas; ++i) {
        const unsigned char* f = filas + i * D::TamanoFila;
        const double importe = leeDouble(f, D::FilaRetencion);
        if (importe != 0 && f[D::FilaCodigo] >= 1 && f[D::FilaCodigo] <= 5)
            s[f[D::FilaCodigo]] += importe;
    }
    unsigned char* entradas = m_bloque + kEntradasLiquidacion;
    constexpr int n = DL::NumEntradasConsolidacionD;
    constexpr std::size_t ancho = DL::TamanoFilaRetencionesInmobiliario;
    for (int i = 0; i < n; ++i) {
        unsigned char* e = entradas + i * ancho;
        // The second amounts must all be collected before the entries are rewritten below, because
        // the rewriting reuses the same memory. An entry without a second amount is emptied;
        // entries with the same code are added together.
        if (leeDouble(e, DL::RetencionInmobiliario2) == 0) {
            e[FilaMiembro::Codigo] = 0;
            escribeDouble(e, DL::RetencionInmobiliario1, 0);
        } else if (e[FilaMiembro::Codigo] >= 1 && e[FilaMiembro::Codigo] <= 5) {
            t[e[FilaMiembro::Codigo]] += leeDouble(e, DL::RetencionInmobiliario2);
        }
    }
    int siguiente = 0;
    // Entries are filled from the first in ascending code, with no gap for a code that has neither
    // amount, until the n entries are used. If only code 3 has amounts, 50 in s and 20 in t, the
    // first entry receives code 3, 50 and 20.
    for (int codigo = 1; codigo <= 5 && siguiente < n; ++codigo) {
        if (s[codigo] == 0 && t[codigo] == 0)
            continue;
        unsigned char* e = entradas + siguiente++ * ancho;
        e[FilaMiembro::Codigo] = static_cast<unsigned char>(codigo);
        escribeDouble(e, DL::RetencionInmobiliario1, s[codigo]);
        escribeDouble(e, DL::RetencionInmobiliario2, t[codigo]);
    }
}

// Chooses for each of three persons up to two dwellings with an amount and copies their data into
// two groups of arrays. Source rows and destination arrays lie in the same memory, reached through
// m_valor, so m_bloque is not needed.
void CValidador::consolidaViviendas()
{
    unsigned char* m = static_cast<unsigned char*>(m_valor);
    using Grupo = AM::EleccionVivienda;
    const Grupo(&grupos)[2] = AM::EleccionesVivienda;
    auto fila = [&](int i) { return m + AM::vivienda(i); };
    constexpr std::size_t a = sizeof(std::int32_t), corto = sizeof(std::int16_t), texto = AM::AnchoViviendaTexto;
    // Person p's item of each array is its element p - 1, where page 211 shows it.
    auto escribe = [&](const Grupo& g, int p, const unsigned char* f) {
        // Person 1 keeps the code of the row; for persons 2 and 3 the code written is 2 whatever
        // the row says. Without a row it is 0.
        m[dePersona(g.codigo, 1, p)] = f ? (p == 1 ? f[FilaMiembro::Codigo] : 2) : 0;
        const std::pair<std::size_t, std::size_t> partes[] = {{g.a, AM::ViviendaA},
                                                              {g.b, AM::ViviendaB},
                                                              {g.corto, AM::ViviendaCorto},
                                                              {g.texto, AM::ViviendaTexto},
                                                              {g.valor, AM::ViviendaValor}};
        // Runs parallel to partes: each width belongs to the pair at the same position, so both
        // lists must change together.
        const std::size_t anchos[] = {a, a, corto, texto, TamanoImporte};
        for (std::size_t k = 0; k < std::size(partes); ++k) {
            unsigned char* destino = m + dePersona(partes[k].first, anchos[k], p);
            if (f)
                std::memcpy(destino, f + partes[k].second, anchos[k]);
            else
                std::memset(destino, 0, anchos[k]);
        }
    };
    for (int p = 1; p <= 3; ++p) {
        // Three places, one for each row, so NumViviendas may not exceed 3 without enlarging it.
        double v[3];
        int distintos = 0;
        for (int i = 0; i < AM::NumViviendas; ++i) {
            const unsigned char* f = fila(i);
            const double importe = leeDouble(f, AM::ViviendaImporte);
            const unsigned char codigo = f[FilaMiembro::Codigo];
            // Person 1 counts every dwelling in full. The others count in full those with their
            // own code and by half those of code 1: an amount of 1000 with code 1 weighs 1000 for
            // person 1 and 500 for persons 2 and 3, and with code 2 it weighs 1000, 1000 and 0.
            if (p == 1)
                v[i] = importe;
            else
                v[i] = codigo == p ? importe : codigo == 1 ? importe / 2 : 0;
            distintos += v[i] != 0;
        }
        // Both groups are cleared, so data from an earlier choice does not remain for a person
        // with no dwelling.
        if (distintos == 0) {
            escribe(grupos[0], p, nullptr);
            escribe(grupos[1], p, nullptr);
            continue;
        }
        int primera = -1, segunda = -1;
        if (distintos == 1) {
            for (int i = 0; i < 3; ++i)
                if (v[i] != 0)
                    primera = i;
        } else if (distintos == 2) {
            int x = -1, y = -1;
            for (int i = 0; i < 3; ++i)
                if (v[i] != 0)
                    (x < 0 ? x : y) = i;
            // With two dwellings the larger goes to the first group; when they are equal, the one
            // in the earlier row does.
            if (v[y] > v[x]) {
                primera = y;
                segunda = x;
            } else {
                primera = x;
                segunda = y;
            }
        } else {
            // With three dwellings the two that are kept stay in row order and are not sorted by
            // amount: 5, 9 and 7 leave out the first row and give rows 1 and 2, counted from 0.
            if (v[0] < v[1] && v[0] < v[2]) {
                primera = 1;
                segunda = 2;
            } else if (v[1] < v[0] && v[1] < v[2]) {
                primera = 0;
                segunda = 2;
            } else {
                primera = 0;
                segunda = 1;
            }
        }
        escribe(grupos[0], p, fila(primera));
        if (segunda >= 0)
            escribe(grupos[1], p, fila(segunda));
        else
            escribe(grupos[1], p, nullptr);
    }
}

// Writes one finding under the present key. It never throws a db::Error to the caller: a finding
// that cannot be written is counted in m_perdidos and logged, and the check can go on.
void CValidador::AnotaError(const std::string& clave, int vista, int numcontr, int severidad, int sujetodecl)
{
    // For declarations of other types the person is 2 whatever was passed. For type 2 the person
    // passed is kept if it is the one in view or is marked in m_sujetos; otherwise the one in view
    // is recorded. With person 3 passed, person 2 in view and m_sujetos[2] at 0, the row gets 2.
    int persona = 2;
    if (m_tipoDeclaracion == 2) {
        persona = sujetodecl;
        const int actual = m_vistaPersona ? *m_vistaPersona : sujetodecl;
        const bool sujeto = m_sujetos && sujetodecl >= 1 && sujetodecl <= 5 && m_sujetos[sujetodecl - 1] != 0;
        if (sujetodecl != actual && !sujeto)
            persona = actual;
    }
    const std::string codigo = clave.substr(0, 7);
    // 50 characters of key and 7 of code in a single text, which CTabla::Busca cuts again by the
    // column sizes of the index.
    const std::string buscada = campos::ajusta(std::string(m_clave, 50) + codigo, 57);
    const auto perdido = [&](const std::string& motivo) {
        ++m_perdidos;
        m_contexto.Anota("anotar el hallazgo " + codigo, motivo);
    };
    try {
        CTabla t(&m_contexto.baseDatosRed(), "");
        if (!t.Abre(0, "CLAVE", "Corregix"))
            return perdido("la tabla Corregix no se abre");
        // Held in 16 bits because GrabaCampo reads two bytes from the origin for an Entero column.
        std::int16_t tipdecla = 4, v = static_cast<std::int16_t>(vista), s = static_cast<std::int16_t>(severidad),
                     n = static_cast<std::int16_t>(numcontr), p = static_cast<std::int16_t>(persona);
        // A key recorded again rewrites its row: the last recording gives page, field, severity and person.
        if (t.Busca(buscada, 0, "CLAVE")) {
            if (!t.Edita())
                return perdido(t.ultimoFallo());
        } else {
            if (!t.Nuevo())
                return perdido(t.ultimoFallo());
            // The two key columns are written only in a new row; a row that was found already has
            // them.
            t.GrabaCampo("clave", m_clave, FORMATO_TEXTO, 51);
            t.GrabaCampo("coderror", codigo.c_str(), FORMATO_TEXTO, 8);
        }
        t.GrabaCampo("tipdecla", &tipdecla, FORMATO_ENTERO, 2);
        t.GrabaCampo("vista", &v, FORMATO_ENTERO, 2);
        t.GrabaCampo("severidad", &s, FORMATO_ENTERO, 2);
        t.GrabaCampo("numcontr", &n, FORMATO_ENTERO, 2);
        t.GrabaCampo("sujetodecl", &p, FORMATO_ENTERO, 2);
        if (!t.Actualiza()) {
            // Actualiza leaves the edit pending on failure, so it is dropped here. The reason
            // survives, because CancelaEdicion does not touch ultimoFallo.
            t.CancelaEdicion();
            perdido(t.ultimoFallo());
        }
    } catch (const db::Error& e) {
        perdido(e.what());
    }
}

// Deletes the rows of the present key and sets the count of lost findings back to zero, so it
// belongs at the start of a check: called later, it would remove the findings just written.
void CValidador::BorraErrores()
{
    m_perdidos = 0;
    const auto falla = [&](const std::string& motivo) {
        ++m_perdidos;
        m_contexto.Anota("borrar los hallazgos anteriores", motivo);
    };
    try {
        CTabla t(&m_contexto.baseDatosRed(), "");
        if (!t.Abre(0, "CLAVE", "Corregix"))
            return falla("la tabla Corregix no se abre");
        const std::string clave(m_clave, 50);
        // The search is made again after each deletion, as the row it stood on is gone. With ">="
        // and only the 50 characters of the key, it lands on the first row of that key or on a
        // later key.
        while (t.Busca(clave, 1, "CLAVE")) {
            char leida[51];
            t.LeeCampo("clave", leida, FORMATO_TEXTO, sizeof leida);
            // A row with another key means that those of this declaration are finished. The text
            // read is brought to 50 characters first, so that it compares with the padded key.
            if (campos::ajusta(leida, 50) != clave)
                break;
            // The empty key deletes the row just found. Leaving on failure is necessary, since the
            // next search would find the same row again without end.
            if (!t.Borra("", 0, ""))
                return falla(t.ultimoFallo());
        }
        // Busca answers 0 both when no row is left and when the search fails; the kept failure
        // tells the two apart.
        if (!t.ultimoFallo().empty())
            falla(t.ultimoFallo());
    } catch (const db::Error& e) {
        falla(e.what());
    }
}
