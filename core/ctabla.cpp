/*
 * Gives row-by-row access to one database table through a db::Recordset and turns most database
 * failures into a 0 answer with the reason kept and logged. Abre creates the recordset; seeks and
 * moves place it on a row, LeeCampo and GrabaCampo pass values between that row and the caller's
 * buffers, and Edita or Nuevo followed by Actualiza or CancelaEdicion frame each change. Snapshots
 * add criteria and filters but refuse changes. Texts are UTF-8 on the database side and
 * Windows-1252 in the buffers, so they are converted here. Abre throws db::Error instead, as do
 * the few calls that cannot work without an open table or an index.
 */
#include <core/ctabla.h>

#include <core/cbasedatos.h>
#include <core/cmensajedlg.h>

#include <platform/base/cp1252.h>
#include <platform/base/pliegue.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Index names are folded on both sides before they are compared, and column names before they are
// listed, so a difference of case does not matter.
std::string mayusculas(const std::string& s)
{
    return pliegue::pliega1252(s, {pliegue::Caja::Mayusculas, pliegue::Marcas::Ninguna});
}

// Only spaces are removed, and only at the ends; a text made of spaces alone gives an empty one.
std::string recortaBlancos(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Never fails: a double loses its decimals, a text gives its leading number ("12abc" gives 12,
// "abc" gives 0), and null or binary values give 0.
std::int64_t comoEntero(const db::Valor& v)
{
    if (auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (auto* d = std::get_if<double>(&v))
        return static_cast<std::int64_t>(*d);
    if (auto* s = std::get_if<std::string>(&v))
        return std::strtoll(s->c_str(), nullptr, 10);
    return 0;
}

// Same tolerance as comoEntero, but a stored double is tried first so that it keeps its decimals.
double comoDoble(const db::Valor& v)
{
    if (auto* d = std::get_if<double>(&v))
        return *d;
    if (auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    if (auto* s = std::get_if<std::string>(&v))
        return std::strtod(s->c_str(), nullptr);
    return 0;
}

// Cuts the text so that the terminator always fits: with tamano 4, "ABCDE" is copied as "ABC" and
// a zero byte. With a size of 0 or less the destination is not touched.
void copiaTextoTabla(const std::string& texto, void* destino, int tamano)
{
    if (tamano <= 0)
        return;
    const std::size_t n = std::min(texto.size(), static_cast<std::size_t>(tamano - 1));
    std::memcpy(destino, texto.data(), n);
    static_cast<char*>(destino)[n] = '\0';
}

}  // namespace

std::string VarianteATexto(const db::Valor& v, db::Tipo tipo)
{
    char buf[64];
    // Null reads as an empty text, so a NoTermine criterion with the value '' also matches a null
    // column.
    if (std::holds_alternative<std::monostate>(v))
        return {};
    // Stored texts are returned as they are, still in UTF-8; callers convert them before they
    // compare or copy.
    if (auto* s = std::get_if<std::string>(&v))
        return *s;
    if (std::holds_alternative<std::vector<unsigned char>>(v))
        return "Array of VT_UI1";
    switch (tipo) {
        case db::Tipo::Booleano:
            return "Fish";
        case db::Tipo::Byte:
            // Two hexadecimal digits of the low byte: 10 gives "0x0A".
            std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(comoEntero(v) & 0xFF));
            return buf;
        case db::Tipo::Entero:
            // The value is cut to 16 bits before it is written, so 70000 would read as "4464".
            std::snprintf(buf, sizeof buf, "%hd", static_cast<short>(comoEntero(v)));
            return buf;
        case db::Tipo::Largo:
            std::snprintf(buf, sizeof buf, "%d", static_cast<int>(comoEntero(v)));
            return buf;
        case db::Tipo::Simple:
        case db::Tipo::Doble:
            // Scientific form with six decimals: 2 gives "2.000000e+00". A criterion on such a
            // column has to spell the number in exactly this way to match.
            std::snprintf(buf, sizeof buf, "%e", comoDoble(v));
            return buf;
        case db::Tipo::Moneda:
            std::snprintf(buf, sizeof buf, "%.2f", comoDoble(v));
            return buf;
        default:
            // For the remaining column types the format follows the kind of number actually held,
            // not the declared type.
            if (std::holds_alternative<double>(v)) {
                std::snprintf(buf, sizeof buf, "%e", comoDoble(v));
                return buf;
            }
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(comoEntero(v)));
            return buf;
    }
}

// An empty name leaves the table closed, to be opened later with Abre. With a name, whatever Abre
// throws leaves the constructor too.
CTabla::CTabla(CBaseDatos* bd, const std::string& tabla) : m_bd(bd)
{
    if (!tabla.empty())
        Abre(0, {}, tabla, 1);
}

// Cierra may leave the recordset alone when the table was opened with cierra 0, so the reset that
// follows is what releases it in every case.
CTabla::~CTabla()
{
    if (m_rs)
        Cierra();
    m_rs.reset();
}

// Answers 0 without a recorded failure when there is no name or the table is already open; an open
// one has to be closed first. A closed connection or an invalid name throws db::Error. The value
// of cierra is stored before these checks, so it counts even when the answer is 0.
int CTabla::Abre(int modo, const std::string& indice, const std::string& tabla, int cierra)
{
    m_cierra = cierra;
    // An empty name reopens the last table used by this object.
    if (!tabla.empty())
        m_nombre = tabla;
    if (m_nombre.empty() || m_rs)
        return 0;
    // Because of this check, an existing m_rs implies a non-null m_bd; Edita and Nuevo rely on
    // that when they use m_bd directly.
    if (!m_bd || !m_bd->conexion())
        throw db::Error("la base de datos no está abierta");
    if (!db::esIdentificador(m_nombre))
        throw db::Error("nombre de tabla no válido");
    // Without the network database, mode 0 becomes 1. A snapshot request keeps its mode.
    if (!m_bd->EsRed() && modo != 2)
        modo = 1;
    // Ordered by the index asked for, else by the first index, from the first read of the rows.
    const db::DefTabla& def = m_bd->conexion()->definicion(m_nombre);
    // An index name that the table does not define is no error here: the first index is used
    // instead, and a table without indexes is opened with no order.
    std::string orden;
    if (!indice.empty() && def.indice(indice))
        orden = def.indice(indice)->nombre;
    else if (!def.indices.empty())
        orden = def.indices.front().nombre;
    m_rs = std::make_unique<db::Recordset>(*m_bd->conexion(), m_nombre, modo == 2, orden);
    m_campos.clear();
    for (const auto& c : def.columnas)
        m_campos.push_back(mayusculas(c.nombre));
    return 1;
}

// With cierra 0 this does nothing: the recordset stays and EstaAbierta remains true until the
// object is destroyed.
void CTabla::Cierra()
{
    if (m_cierra)
        m_rs.reset();
}

// Common end of the caught failures: it answers 0 so that callers can write "return falla(...)".
// m_falloEscritura is set afresh from the class of the error, and the log entry goes through the
// database object or, without one, through a temporary CRegistro.
int CTabla::falla(const std::string& operacion, const db::Error& e)
{
    m_fallo = operacion + ": " + e.what();
    m_falloEscritura = dynamic_cast<const db::ErrorEscritura*>(&e) != nullptr;
    if (m_bd)
        m_bd->Anota(m_nombre + ": " + operacion, e.what());
    else
        CRegistro().Anota(m_nombre + ": " + operacion, e.what());
    if (m_falloEscritura && m_bd)
        AvisaSinEscritura(*m_bd);
    return 0;
}

void AvisaSinEscritura(CBaseDatos& bd)
{
    if (!bd.mensajes())
        return;
    // Named: the database, or the side file of it that may not be written.
    std::string sinEscritura = db::ficheroSinEscritura(bd.fichero());
    // An empty answer, or one that ends in a slash and so names no file, is replaced by the
    // database file itself.
    if (sinEscritura.empty() || sinEscritura.back() == '/')
        sinEscritura = bd.fichero();
    bd.mensajes()->Muestra(MENSAJE_SIN_ESCRITURA, ICONO_AVISO, sinEscritura.c_str());
}

const db::Columna* CTabla::columna(const std::string& campo) const
{
    return m_rs ? m_rs->definicion().columna(campo) : nullptr;
}

// An empty name means "keep the present order" and answers 1 even when the table is closed, which
// is why the callers test m_rs as well. An unknown index answers 0 with no failure recorded.
int CTabla::PonIndice(const std::string& indice)
{
    if (indice.empty())
        return 1;
    if (!m_rs)
        return 0;
    // A table already in that order is left as it is; a snapshot is ordered again even when the
    // name is the same.
    if (!m_rs->esInstantanea() && mayusculas(m_rs->indice()) == mayusculas(indice))
        return 1;
    if (!m_rs->definicion().indice(indice))
        return 0;
    try {
        m_rs->ponIndice(indice);
    } catch (const db::Error& e) {
        return falla("ordenar por " + indice, e);
    }
    return 1;
}

int CTabla::PonIndicePrimero()
{
    if (!m_rs || m_rs->definicion().indices.empty())
        return 0;
    return PonIndice(m_rs->definicion().indices.front().nombre);
}

void CTabla::QuitaOrden()
{
    if (!m_rs)
        return;
    try {
        m_rs->ponIndice({});
    } catch (const db::Error& e) {
        falla("quitar el orden", e);
    }
}

// A closed table counts as empty.
int CTabla::EstaVacia() const { return !m_rs || m_rs->vacio() ? 1 : 0; }

int CTabla::Primero(const std::string& indice)
{
    if (!PonIndice(indice) || !m_rs || m_rs->vacio())
        return 0;
    m_rs->primero();
    return 1;
}

// Answers 0 both when already past the last row and when this step goes past it, so a 1 means that
// the new position is a row.
int CTabla::Siguiente(const std::string& indice)
{
    if (!PonIndice(indice) || !m_rs)
        return 0;
    if (m_rs->alFinal())
        return 0;
    m_rs->siguiente();
    return m_rs->alFinal() ? 0 : 1;
}

int CTabla::Ultimo(const std::string& indice)
{
    if (!PonIndice(indice) || !m_rs || m_rs->vacio())
        return 0;
    m_rs->ultimo();
    return 1;
}

// Mirror of Siguiente: 0 when the step goes before the first row.
int CTabla::Anterior(const std::string& indice)
{
    if (!PonIndice(indice) || !m_rs || m_rs->alPrincipio())
        return 0;
    m_rs->anterior();
    return m_rs->alPrincipio() ? 0 : 1;
}

// The criterion is split by hand: "clave = 'AB'" gives column clave and value AB. Without a sign
// or a quote the user is told, or the failure is logged when there are no messages, and the answer
// is 0, which ends the caller's loop.
int CTabla::NoTermine(const std::string& criterio)
{
    if (!m_rs)
        return 0;
    if (criterio.empty())
        return m_rs->alFinal() ? 0 : 1;
    if (criterio == CRITERIO_HACIA_ATRAS)
        return m_rs->alPrincipio() ? 0 : 1;
    const auto signo = criterio.find_first_of("=<>!");
    const auto comilla1 = criterio.find('\'');
    const auto comilla2 = criterio.rfind('\'');
    if (signo == std::string::npos || comilla1 == std::string::npos) {
        const char* texto = "Hay que mejorar CTabla::NoTermine en TABDAO";
        if (CMensajeDlg* mensajes = m_bd ? m_bd->mensajes() : nullptr)
            mensajes->Muestra("", ICONO_AVISO, texto);
        else
            falla("criterio", db::Error(texto));
        return 0;
    }
    if (m_rs->alFinal() || m_rs->alPrincipio())
        return 0;
    // The sign is not read: every criterion asks for the value between the first and the last quote.
    const std::string campo = recortaBlancos(criterio.substr(0, signo));
    // Taking the outermost quotes lets the value contain quotes itself: 'D'OR' gives D'OR. A
    // single quote gives an empty value.
    const std::string valor =
        comilla2 > comilla1 ? criterio.substr(comilla1 + 1, comilla2 - comilla1 - 1) : std::string();
    const db::Columna* col = columna(campo);
    if (!col)
        return 0;
    std::string actual;
    try {
        // The criterion arrives in Windows-1252, so the stored text is converted before the exact
        // comparison; blanks and case count.
        actual = cp1252::desdeUtf8(VarianteATexto(m_rs->valor(col->nombre), col->tipo));
    } catch (const db::Error& e) {
        return falla("leer " + campo, e);
    }
    return actual == valor ? 1 : 0;
}

long CTabla::DameNumRegistros() const
{
    if (!m_rs)
        throw db::Error("la tabla no está abierta");
    return m_rs->cuenta();
}

// Cuts the key by the defined column sizes: with columns of 4 and 3, "AB  123" gives "AB  " and
// "123", while "AB" gives "AB" and an empty piece. A failed seek and a key not found both answer
// 0; only ultimoFallo tells them apart.
int CTabla::Busca(const std::string& clave, int aPartir, const std::string& indice, int)
{
    if (!m_rs || !PonIndice(indice))
        return 0;
    // With no index given, the present order must be a defined index; after QuitaOrden, for
    // example, this throws to the caller instead of answering 0.
    const db::Indice* ind = m_rs->definicion().indice(indice.empty() ? m_rs->indice() : indice);
    if (!ind)
        throw db::Error("índice vacío en la búsqueda");
    std::vector<std::string> piezas;
    std::size_t desde = 0;
    for (const auto& nombreColumna : ind->columnas) {
        // At most 13 columns take part in the seek; later columns of the index are not compared.
        if (piezas.size() == 13)
            break;
        const db::Columna* col = m_rs->definicion().columna(nombreColumna);
        // A column without a defined size takes the whole length of the key, so it swallows what
        // is left and the following columns get empty pieces.
        const std::size_t largo = col && col->tamano > 0 ? static_cast<std::size_t>(col->tamano) : clave.size();
        const std::string pieza = desde < clave.size() ? clave.substr(desde, largo) : std::string();
        desde += largo;
        // Converted only after the cut, because the sizes are counted in single-byte Windows-1252
        // characters and an accented letter takes more bytes in UTF-8.
        piezas.push_back(cp1252::aUtf8(pieza));
    }
    try {
        if (m_rs->esInstantanea() && !m_rs->definicion().indice(m_rs->indice()))
            m_rs->ponIndice(ind->nombre);
        return m_rs->busca(aPartir ? ">=" : "=", piezas) ? 1 : 0;
    } catch (const db::Error& e) {
        return falla("buscar", e);
    }
}

// Works on snapshots only; an empty criterion answers 0 without moving.
int CTabla::BuscaCriterio(const db::Criterio& criterio, int haciaAtras, int desdeActual)
{
    if (!m_rs || !m_rs->esInstantanea() || criterio.empty())
        return 0;
    try {
        return m_rs->buscaCriterio(criterio, haciaAtras != 0, desdeActual != 0) ? 1 : 0;
    } catch (const db::Error& e) {
        return falla("buscar por criterio", e);
    }
}

// Snapshots only, like BuscaCriterio. An empty criterion is accepted here, and that is how
// QuitaFiltro removes the filter.
int CTabla::PonFiltro(const db::Criterio& filtro)
{
    if (!m_rs || !m_rs->esInstantanea())
        return 0;
    try {
        m_rs->ponFiltro(filtro);
    } catch (const db::Error& e) {
        return falla("filtrar", e);
    }
    return 1;
}

int CTabla::QuitaFiltro() { return PonFiltro({}); }

// Opens the current row for change; GrabaCampo and then Actualiza must follow. Snapshots and
// databases that are not the network one answer 0 at once.
int CTabla::Edita()
{
    if (!m_rs || m_rs->esInstantanea() || !m_bd->EsRed())
        return 0;
    for (;;) {
        try {
            m_rs->edita();
            // Caught before the general error because asking again cannot help when the file may
            // not be written.
            return 1;
        } catch (const db::ErrorEscritura& e) {
            return falla("editar", e);
        } catch (const db::Error& e) {
            // With no current row there is nothing held by another user, so the question is not
            // asked.
            if (m_rs->alFinal() || m_rs->alPrincipio())
                return falla("editar", e);
            // The row is held elsewhere: the user may try again.
            CMensajeDlg* mensajes = m_bd->mensajes();
            if (!mensajes)
                return falla("editar", e);
            if (mensajes->Muestra("WIN046", ICONO_AVISO, nullptr) != BOTON_ACEPTAR) {
                // Giving up keeps the reason for ultimoFallo but, unlike falla, writes nothing to
                // the log.
                m_fallo = std::string("editar: ") + e.what();
                return 0;
            }
        }
    }
}

int CTabla::Nuevo()
{
    if (!m_rs || m_rs->esInstantanea() || !m_bd->EsRed())
        return 0;
    try {
        m_rs->nuevo();
    } catch (const db::Error& e) {
        return falla("añadir", e);
    }
    return 1;
}

// Without messages the answer is no, so the loops of Actualiza and Borra end instead of repeating
// without anyone to stop them.
bool CTabla::reintentaEnUso()
{
    CMensajeDlg* mensajes = m_bd ? m_bd->mensajes() : nullptr;
    return mensajes && mensajes->Muestra(MENSAJE_EN_USO, ICONO_AVISO, m_bd->fichero().c_str()) == BOTON_ACEPTAR;
}

// A failure does not cancel the edit here, in contrast to Borra: the caller has to call
// CancelaEdicion, as CValidador::AnotaError does.
int CTabla::Actualiza()
{
    if (!m_rs)
        return 0;
    for (;;) {
        try {
            m_rs->actualiza();
            return 1;
        } catch (const db::ErrorEnUso& e) {
            // Nothing was written and the pending values stay: the same write may be made again.
            if (!reintentaEnUso())
                return falla("guardar", e);
        } catch (const db::Error& e) {
            return falla("guardar", e);
        }
    }
}

void CTabla::CancelaEdicion()
{
    if (m_rs && !m_rs->esInstantanea())
        m_rs->cancela();
}

// An empty key deletes the current row; otherwise the row is sought first and nothing is deleted
// when it is not found. Edita comes before the delete so that a row held elsewhere goes through
// the same question and retry.
int CTabla::Borra(const std::string& clave, int aPartir, const std::string& indice)
{
    if (!m_rs)
        return 0;
    if (!clave.empty() && !Busca(clave, aPartir, indice))
        return 0;
    if (!Edita())
        return 0;
    for (;;) {
        try {
            m_rs->borra();
            return 1;
        } catch (const db::ErrorEnUso& e) {
            if (reintentaEnUso())
                continue;
            // The edit opened by Edita is dropped before leaving, so the table does not stay in
            // edit state after a failed delete.
            m_rs->cancela();
            return falla("borrar", e);
        } catch (const db::Error& e) {
            m_rs->cancela();
            return falla("borrar", e);
        }
    }
}

// A closed table also answers 1, so that answer alone does not prove that a row is being edited.
// With a key, the row is sought first, and 0 may mean that it was not found.
int CTabla::EnEdicion(const std::string& clave, int aPartir, const std::string& indice)
{
    if (!m_rs)
        return 1;
    if (!clave.empty() && !Busca(clave, aPartir, indice))
        return 0;
    return m_rs->estado() == db::Estado::Ninguno ? 0 : 1;
}

// tamano is the size of the destination in bytes, and it is zeroed before the read, so a failed
// read leaves zeros. Integer and yes/no columns write four bytes whatever formato and tamano say,
// so the destination must have room for them. A null value gives 0 or an empty text.
int CTabla::LeeCampo(const std::string& campo, void* destino, int formato, double tamano)
{
    const db::Columna* col = columna(campo);
    if (!col)
        return 0;
    const int n = static_cast<int>(tamano);
    if (n > 0)
        std::memset(destino, 0, static_cast<std::size_t>(n));
    db::Valor v;
    try {
        v = m_rs->valor(col->nombre);
    } catch (const db::Error& e) {
        return falla("leer " + campo, e);
    }
    auto ponEntero = [&](std::int64_t x) {
        const std::int32_t i = static_cast<std::int32_t>(x);
        std::memcpy(destino, &i, sizeof i);
    };
    switch (col->tipo) {
        case db::Tipo::Booleano:
            ponEntero(comoEntero(v) != 0 ? 1 : 0);
            return 1;
        case db::Tipo::Entero:
        case db::Tipo::Largo:
            ponEntero(comoEntero(v));
            return 1;
        case db::Tipo::Doble:
            // Doubles are read at full precision.
            if (formato == FORMATO_ENTERO || formato == FORMATO_ENTERO_LARGO) {
                // Decimals are dropped towards zero: 2.7 gives 2 and -2.7 gives -2. The result
                // also takes four bytes.
                ponEntero(static_cast<std::int64_t>(std::trunc(comoDoble(v))));
            } else if (formato == FORMATO_DOBLE) {
                const double d = comoDoble(v);
                std::memcpy(destino, &d, sizeof d);
            }
            return 1;
        case db::Tipo::Fecha:
        case db::Tipo::Texto:
        case db::Tipo::Memo: {
            std::string texto = cp1252::desdeUtf8(VarianteATexto(v, col->tipo));
            if (formato == FORMATO_TEXTO_RECORTADO)
                texto = recortaBlancos(texto);
            else if (formato != FORMATO_TEXTO && formato != 1056 && formato != 3072)
                return 1;
            // The terminator is counted in the size: a text of 50 characters needs a buffer of 51.
            copiaTextoTabla(texto, destino, n);
            return 1;
        }
        case db::Tipo::BinarioLargo:
            // Copies no more than the buffer holds; when the value is shorter, the rest stays zero
            // from the initial clearing.
            if (auto* b = std::get_if<std::vector<unsigned char>>(&v))
                std::memcpy(destino, b->data(), std::min(b->size(), static_cast<std::size_t>(std::max(n, 0))));
            return 1;
        case db::Tipo::Byte:
        case db::Tipo::Moneda:
        case db::Tipo::Simple:
            return 1;
        default:
            return 0;
    }
}

// Sets a value in the row opened by Edita or Nuevo; nothing is committed until Actualiza. The
// column type decides how many bytes are read from origen, formato matters only for double
// columns, and tamano only for binary ones. Column types without a case answer 0 with no failure
// recorded.
int CTabla::GrabaCampo(const std::string& campo, const void* origen, int formato, double tamano)
{
    const db::Columna* col = columna(campo);
    if (!col || !m_rs)
        return 0;
    db::Valor v;
    const auto* p = static_cast<const unsigned char*>(origen);
    switch (col->tipo) {
        case db::Tipo::Booleano:
        case db::Tipo::Byte:
            v = static_cast<std::int64_t>(p[0]);
            break;
        case db::Tipo::Entero: {
            std::int16_t i;
            // Two bytes are read here, although LeeCampo delivers four for the same column type.
            std::memcpy(&i, p, sizeof i);
            v = static_cast<std::int64_t>(i);
            break;
        }
        case db::Tipo::Largo: {
            std::int32_t i;
            std::memcpy(&i, p, sizeof i);
            v = static_cast<std::int64_t>(i);
            break;
        }
        case db::Tipo::Doble:
            if (formato == FORMATO_ENTERO) {
                std::int16_t i;
                std::memcpy(&i, p, sizeof i);
                v = static_cast<double>(i);
            } else if (formato == FORMATO_ENTERO_LARGO) {
                std::int32_t i;
                std::memcpy(&i, p, sizeof i);
                v = static_cast<double>(i);
            } else if (formato == FORMATO_DOBLE) {
                double d;
                std::memcpy(&d, p, sizeof d);
                v = d;
            } else {
                return 0;
            }
            break;
        case db::Tipo::Texto:
        case db::Tipo::Memo:
            // Read up to the zero byte, not up to tamano, so the caller's text must be terminated.
            v = cp1252::aUtf8(reinterpret_cast<const char*>(p));
            break;
        case db::Tipo::BinarioLargo:
            v = std::vector<unsigned char>(p, p + std::max(0, static_cast<int>(tamano)));
            break;
        default:
            return 0;
    }
    try {
        m_rs->pon(col->nombre, v);
    } catch (const db::Error& e) {
        return falla("escribir " + campo, e);
    }
    return 1;
}

// An unknown column gives -1. Binary and memo columns are measured on the current row, memo texts
// in Windows-1252 characters; the others give their defined size. A failure while reading the
// value is not caught here and reaches the caller.
int CTabla::DameLongitudCampo(const std::string& campo)
{
    if (!m_rs)
        throw db::Error("la tabla no está abierta");
    const db::Columna* col = columna(campo);
    if (!col)
        return -1;
    if (col->tipo == db::Tipo::BinarioLargo || col->tipo == db::Tipo::Memo) {
        const db::Valor v = m_rs->valor(col->nombre);
        if (auto* b = std::get_if<std::vector<unsigned char>>(&v))
            return static_cast<int>(b->size());
        if (auto* s = std::get_if<std::string>(&v))
            return static_cast<int>(cp1252::desdeUtf8(*s).size());
        return 0;
    }
    return col->tamano;
}
