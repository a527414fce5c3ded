/*
 * Keeps one open portfolio: the holders in memory by name, the chosen holder, and recordsets over
 * two databases, with changes told to registered observers through numbered notices.
 * OpenPortfolioDatabase must succeed first, since the recordsets exist only once both connections
 * do, and CierraBasesDatos drops them in the reverse order. CargaTitulares fills the holders' map
 * from the table, and SeleccionaTitular picks the holder whose id then filters the operations and
 * feeds the gains run. CalculaGanancias reads that holder's operations, computes them security by
 * security, writes back the rows that changed and then the result files. Most database failures
 * are caught here and shown through the services object, often with a fallo flag that tells a
 * failure from a plain no.
 */
#include <portfolio/cdoc.h>

#include <portfolio/ccalculoganancias.h>
#include <portfolio/cerrorbd.h>
#include <portfolio/cservicioscartera.h>
#include <portfolio/ficherosresultado.h>

#include <platform/base/cp1252.h>
#include <platform/base/pliegue.h>
#include <platform/base/registro.h>
#include <platform/db/basedatos.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <span>
#include <type_traits>

namespace pradel {

namespace {

const char kCarteras[] = "CARTERAS.MDB";
const char kReferencia[] = "VPRADEL.MDB";
const char kTemporalCarteras[] = "TEMP_DATOS.Mdb";
const char kTemporalReferencia[] = "TEMP_VER.Mdb";

void Sustituye(std::string& texto, const std::string& marca, const std::string& valor)
{
    // The search resumes after the inserted value, so a value that itself holds the mark is not
    // replaced again.
    for (auto p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + valor.size()))
        texto.replace(p, marca.size(), valor);
}

// Cuts blanks at both ends, and only blanks: tabs stay. Text made of blanks alone gives an empty
// string, which OrdenaOperaciones then skips.
std::string Recorta(const std::string& t)
{
    size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    size_t b = t.find_last_not_of(' ');
    return t.substr(a, b - a + 1);
}

}  // namespace

CDoc::CDoc(CConfiguracion configuracion, CServiciosCartera& servicios)
    : m_configuracion(std::move(configuracion)), m_servicios(servicios)
{
    m_titulo = m_sinTitular;
}

// Only closes the connections. The holder's flag in the table is cleared by OnCloseDocument, which
// needs them still open.
CDoc::~CDoc() { CierraBasesDatos(); }

// Null and repeated observers are ignored, so one notice reaches an observer once. The list holds
// plain pointers: an observer must call QuitaObservador before it is destroyed.
void CDoc::AnadeObservador(CObservadorDoc* o)
{
    if (o && std::find(m_observadores.begin(), m_observadores.end(), o) == m_observadores.end())
        m_observadores.push_back(o);
}

void CDoc::QuitaObservador(CObservadorDoc* o)
{
    m_observadores.erase(std::remove(m_observadores.begin(), m_observadores.end(), o), m_observadores.end());
}

void CDoc::Avisa(int hint, const CObjetoAviso& objeto)
{
    // The loop runs over a copy because OnUpdate may add or remove observers, which would
    // invalidate iterators into the member list. One removed during the round is still called in
    // it, so it has to live until the round ends.
    auto copia = m_observadores;
    for (CObservadorDoc* o : copia)
        o->OnUpdate(hint, objeto);
}

void CDoc::InformaErrorDao(const std::exception& e) { m_servicios.InformaErrorDao(e); }

std::string CDoc::RutaCarteras() const { return m_configuracion.dirBDRed + kCarteras; }

std::string CDoc::RutaReferencia() const { return m_configuracion.dirBDLocal + kReferencia; }

bool CDoc::OnNewDocument()
{
    m_titulo = m_sinTitular;
    return OpenPortfolioDatabase();
}

void CDoc::OnCloseDocument()
{
    // Unlocking writes the holder's row through m_bdCarteras, so it has to come before the
    // databases close; afterwards DesbloqueaTitular would just return 0.
    DesbloqueaTitular(m_titularActual);
    CierraBasesDatos();
}

// Tells why the holders database cannot be used, going from the file to its folder, so that the
// message can say what to do. Ninguna means no reason was found here, not that the open will work:
// it also covers a path that is not a regular file and errors left for the open to report.
CDoc::FaltaCarteras CDoc::CompruebaCarteras(const std::string& ruta)
{
    struct stat st {};
    if (::stat(ruta.c_str(), &st) == 0) {
        // SQLite takes a file of zero bytes for a new, empty database, so without this case it
        // would open with no error and no holders.
        if (S_ISREG(st.st_mode) && st.st_size == 0)
            return FaltaCarteras::Vacio;
        return S_ISREG(st.st_mode) && db::diagnosticaFichero(ruta, false) == db::EstadoFichero::NoLegible
                   ? FaltaCarteras::Ilegible
                   : FaltaCarteras::Ninguna;
    }
    // A folder the user may not enter (a shared one of a group the user is not in) hides the file.
    if (errno == EACCES)
        return FaltaCarteras::Ilegible;
    if (errno != ENOENT && errno != ENOTDIR)
        return FaltaCarteras::Ninguna;  // the open says what is wrong
    // The folder keeps its final slash: "/red/datos/CARTERAS.MDB" gives "/red/datos/". With no
    // slash in the path, npos + 1 wraps to 0, the folder is empty and its check is skipped.
    const std::string carpeta = ruta.substr(0, ruta.find_last_of('/') + 1);
    struct stat sc {};
    if (!carpeta.empty() && (::stat(carpeta.c_str(), &sc) != 0 || !S_ISDIR(sc.st_mode)))
        return FaltaCarteras::Carpeta;
    // Nothing can be put in a folder the user may not write: saying to copy the file there would not help.
    return db::diagnosticaFichero(ruta, true) == db::EstadoFichero::CarpetaSoloLectura
               ? FaltaCarteras::CarpetaSinEscritura
               : FaltaCarteras::Fichero;
}

// Opens only the connections that are still null, so it can be called again after a partial
// failure or after CierraBasesDatos. The recordsets are built anew on every call that ends with
// both connections open, which loses any filter, order or position the old ones had.
bool CDoc::OpenPortfolioDatabase()
{
    bool resultado = true;
    try {
        if (!m_bdCarteras) {
            // A holders database that is not there is never made anew here: a folder briefly out
            // of reach would start a second, empty portfolio. The file is looked at before any
            // connection to it exists.
            const std::string ruta = RutaCarteras();
            // In the message text %1 stands for the file's full path and %2 for its folder. Both
            // are converted to cp1252, like the other texts handed to MensajeSimple.
            if (const FaltaCarteras falta = CompruebaCarteras(ruta); falta != FaltaCarteras::Ninguna) {
                std::string texto = m_textosFalta[falta];
                Sustituye(texto, "%1", cp1252::desdeUtf8(ruta));
                Sustituye(texto, "%2", cp1252::desdeUtf8(ruta.substr(0, ruta.find_last_of('/') + 1)));
                m_servicios.MensajeSimple(texto, kIconoError);
                return false;
            }
            // A file the user may read but not write is opened for reading: the holders can still be seen.
            std::string sinEscritura = db::ficheroSinEscritura(ruta);
            auto carteras = CEsquema::Abre(ruta, false, sinEscritura.empty());
            if (!CEsquema::EsBaseCarteras(*carteras))
                throw CErrorBD("El fichero " + ruta +
                               " no es una base de datos de titulares de este programa (no tiene la tabla "
                               "Titulares). El programa no lo ha modificado.");
            if (sinEscritura.empty()) {
                // The check above has already found the holders table, so these statements must
                // tolerate tables that exist. They are skipped on a file without write permission,
                // where they could not run.
                carteras->ejecuta(CEsquema::Busca("Titulares")->crear);
                carteras->ejecuta(CEsquema::Busca("Operaciones")->crear);
            }
            // The members are set only once every check has passed. An exception before this point
            // leaves m_bdCarteras null, and the next call starts again from the file check.
            m_sinEscritura = std::move(sinEscritura);
            carteras->PonRegistro(m_configuracion.registro);
            m_bdCarteras = std::move(carteras);
            m_uso.PonBase(RutaCarteras());
        }
        if (!m_bdReferencia) {
            m_bdReferencia = CEsquema::Abre(RutaReferencia(), false);
            m_bdReferencia->PonRegistro(m_configuracion.registro);
        }
        for (const db::Conexion* bd : {m_bdCarteras.get(), m_bdReferencia.get()})
            if (bd->modoDiario() == "wal")
                m_configuracion.registro.Anota("abrir " + bd->ruta(), db::kSigueEnWal);
    } catch (const db::ErrorEnUso& e) {
        // This handler has to stand before the general one, which would catch ErrorEnUso too, as
        // it also derives from std::exception.
        InformaErrorDao(e);
        resultado = false;
    } catch (const std::exception& e) {
        m_servicios.MensajeSimple(cp1252::desdeUtf8(e.what()), kIconoError);
        resultado = false;
    }
    // Both connections are required because the operations recordset reads from the two of them.
    // If either recordset fails, both are dropped, so the rest of the class sees them together or
    // not at all.
    if (m_bdCarteras && m_bdReferencia) {
        try {
            m_rsTitulares = std::make_unique<CCarteraRS>(*m_bdCarteras);
            m_operaciones = std::make_unique<COperacionRS>(*m_bdCarteras, *m_bdReferencia, m_configuracion.dirBase,
                                                           m_configuracion.idioma);
        } catch (const std::exception& e) {
            InformaErrorDao(e);
            m_rsTitulares.reset();
            m_operaciones.reset();
            return false;
        }
    }
    return resultado;
}

bool CDoc::CierraBasesDatos()
{
    // The recordsets were built on references to the connections, so they must go first.
    m_rsTitulares.reset();
    m_operaciones.reset();
    m_bdCarteras.reset();
    m_bdReferencia.reset();
    return true;
}

void CDoc::AplicaIdioma(char letra, const std::string& textoSinTitular)
{
    // The new text has to be stored before the reselection, which copies it into the title when no
    // holder is chosen.
    m_sinTitular = textoSinTitular;
    SeleccionaTitular(m_titularActual, false);
    m_configuracion.idioma = CEsquema::LetraIdioma(letra, m_configuracion.idioma);
    if (m_operaciones) {
        try {
            // The language is set before the definitions are loaded again, so that they are read
            // for the new one. A failure is reported, and the views still get their notice below.
            m_operaciones->PonIdiomaCampos(m_configuracion.idioma);
            m_operaciones->LoadFieldDefinitions();
        } catch (const std::exception& e) {
            InformaErrorDao(e);
        }
    }
    Avisa(-11);
}

// Holders

void CDoc::CargaTitulares(bool sinAvisos)
{
    // Every reload empties the map, so pointers to holders that earlier notices carried must not
    // be kept by the views.
    m_titulares.clear();
    if (!m_rsTitulares)
        return;
    try {
        m_rsTitulares->PonFiltro({});
        m_rsTitulares->Requery();
        for (m_rsTitulares->MuevePrimero(); !m_rsTitulares->EsEOF(); m_rsTitulares->MueveSiguiente()) {
            CCartera c;
            c.Nombre = m_rsTitulares->LeeCampo(std::string("Nombre")).ComoCadena();
            c.IdTitular = static_cast<int32_t>(m_rsTitulares->LeeCampo(std::string("IdTitular")).Entero());
            c.marca = m_rsTitulares->Marca();
            // The name is the key: if two rows share a name, the one read last is the one kept in
            // memory.
            m_titulares[c.Nombre] = c;
            if (!sinAvisos)
                Avisa(-2, {&m_titulares[c.Nombre]});
        }
        // The loop left the recordset past its last row. Selecting again refreshes the current id
        // and goes back to the holder's row, without a new filter or a -3 notice. If the holder
        // has gone from the table, the selection is cleared.
        SeleccionaTitular(m_titularActual, false);
    } catch (const std::exception& e) {
        InformaErrorDao(e);
    }
}

void CDoc::ActualizaTitulares()
{
    // Loads silently and then sends a single -7 with the whole map, instead of one -2 per holder.
    // The notice goes out even when the load failed, with whatever the map then holds.
    CargaTitulares(true);
    CObjetoAviso o;
    o.titulares = &m_titulares;
    Avisa(-7, o);
}

// Takes the first number whose name is free, adds the holder and returns the name; an empty string
// means failure. With the format "Nuevo %d" and the names "Nuevo 1" and "Nuevo 2" in use, the
// result is "Nuevo 3". A format without %d gets a blank and the number at its end.
std::string CDoc::NuevoTitular()
{
    if (!m_rsTitulares)
        return {};
    try {
        const size_t d = m_formatoNuevo.find("%d");
        for (int n = 1; n < 1000000; ++n) {
            std::string nombre = m_formatoNuevo;
            if (d != std::string::npos)
                nombre.replace(d, 2, std::to_string(n));
            else
                nombre += " " + std::to_string(n);
            if (m_titulares.count(nombre))
                continue;
            // A name missing from memory may still be in the table, added by another copy since
            // the last load, so each candidate is looked up there too. A recordset of its own
            // leaves m_rsTitulares where it is.
            CCarteraRS rs(*m_bdCarteras);
            rs.PonFiltro({{"Nombre", Operador::Igual, CVariante::Cadena(nombre)}});
            rs.Abre();
            if (!rs.EsVacio())
                continue;
            CCartera c;
            c.Nombre = nombre;
            GuardaTitular(c, true);
            m_titulares[nombre] = c;
            Avisa(-1, {&m_titulares[nombre]});
            return nombre;
        }
    } catch (const std::exception& e) {
        InformaErrorDao(e);
    }
    return {};
}

// Reports trouble by throwing, so callers need a try block; when it returns, the result is true.
// For a new holder it also fills in the IdTitular and marca of c, which later edits and locks rely
// on.
bool CDoc::GuardaTitular(CCartera& c, bool esNuevo)
{
    if (!m_rsTitulares)
        throw CErrorBD("La base de datos de titulares no está abierta.");
    if (!m_rsTitulares->EstaAbierto())
        m_rsTitulares->Abre();
    if (esNuevo) {
        m_rsTitulares->Nuevo();
        m_rsTitulares->PonCampo("Nombre", CVariante::Cadena(c.Nombre));
        m_rsTitulares->PonCampo("Bloqueado", CVariante::Booleano(false));
        m_rsTitulares->PonCampo("Por", CVariante::Cadena(""));
        m_rsTitulares->Actualiza();
        // The row's id is not set here, so it is read back from the row just written, after moving
        // to it.
        m_rsTitulares->VeAMarca(*m_rsTitulares->UltimaModificada());
        c.IdTitular = static_cast<int32_t>(m_rsTitulares->LeeCampo(std::string("IdTitular")).Entero());
        c.marca = m_rsTitulares->Marca();
    } else {
        // Edita works on the current row, so the move must succeed first; otherwise another holder
        // would get the name.
        if (!VeATitular(c))
            throw CErrorBD("El titular " + c.Nombre + " ya no existe.");
        m_rsTitulares->Edita();
        m_rsTitulares->PonCampo("Nombre", CVariante::Cadena(c.Nombre));
        m_rsTitulares->Actualiza();
    }
    return true;
}

// Moves the holders recordset to the row by its bookmark. A holder without one costs a requery and
// gives false.
bool CDoc::VeATitular(const CCartera& c)
{
    if (!m_rsTitulares)
        return false;
    if (!m_rsTitulares->EstaAbierto())
        m_rsTitulares->Abre();
    if (c.marca && m_rsTitulares->VeAMarca(*c.marca))
        return true;
    // Rows added elsewhere since the last load: requery once.
    m_rsTitulares->Requery();
    return c.marca && m_rsTitulares->VeAMarca(*c.marca);
}

// False alone does not mean the name is free: with fallo set, the query failed and nothing is
// known. Without an open database the answer is false and fallo stays false.
bool CDoc::ExisteTitular(const std::string& nombre, bool* fallo)
{
    if (fallo)
        *fallo = false;
    if (m_titulares.count(nombre))
        return true;
    if (!m_bdCarteras)
        return false;
    try {
        CCarteraRS rs(*m_bdCarteras);
        rs.PonFiltro({{"Nombre", Operador::Igual, CVariante::Cadena(nombre)}});
        rs.Abre();
        if (rs.EsVacio())
            return false;
    } catch (const std::exception& e) {
        InformaErrorDao(e);
        if (fallo)
            *fallo = true;
        return false;
    }
    // The name was found in the table but not in memory, so the map is reloaded to let later
    // lookups by name find it.
    ActualizaTitulares();
    return true;
}

bool CDoc::CambiaNombreTitular(const std::string& viejo, const std::string& nuevo)
{
    auto it = m_titulares.find(viejo);
    if (it == m_titulares.end())
        return false;
    // The change is made on a copy, so a failed write leaves the map with the old name.
    CCartera c = it->second;
    c.Nombre = nuevo;
    try {
        GuardaTitular(c, false);
    } catch (const std::exception& e) {
        // The failure may have come after Edita; the pending edit is dropped so that it does not
        // stay on the shared recordset.
        if (m_rsTitulares)
            m_rsTitulares->Cancela();
        InformaErrorDao(e);
        return false;
    }
    // Erasing before inserting matters when both names are equal: the other way round would remove
    // the entry just stored.
    m_titulares.erase(viejo);
    m_titulares[nuevo] = c;
    SeleccionaTitular(nuevo, true);
    return true;
}

// Makes a holder current, or clears the selection when the name is not in the map. refiltra also
// points the operations at the holder and sends -3; reloads pass false because the holder has not
// changed.
void CDoc::SeleccionaTitular(const std::string& nombre, bool refiltra)
{
    auto it = m_titulares.find(nombre);
    if (it == m_titulares.end()) {
        // The views hear of it with the title already the no-holder text.
        m_titularActual.clear();
        m_idTitularActual = 0;
        m_titulo = m_sinTitular;
        // Callers in this class pass m_titularActual itself, by reference, so the clear above also
        // empties nombre. That is how -4 goes out when the current holder has vanished. Copying
        // the parameter first, or testing it before the clear, would change that.
        if (nombre.empty())
            Avisa(-4);
        return;
    }
    m_titularActual = nombre;
    m_titulo = nombre;
    m_idTitularActual = it->second.IdTitular;
    try {
        VeATitular(it->second);
    } catch (const std::exception& e) {
        InformaErrorDao(e);
        return;
    }
    if (refiltra) {
        if (m_operaciones)
            m_operaciones->PonFiltro({{"IdTitular", Operador::Igual, CVariante::I4(m_idTitularActual)}});
        Avisa(-3);
    }
}

// Returns 1 when the holder may be worked on and 0 when not; fallo marks the zeros that come from
// an error rather than from another copy's lock or a missing row.
int CDoc::BloqueaTitular(const std::string& nombre, bool* fallo)
{
    if (fallo)
        *fallo = false;
    auto it = m_titulares.find(nombre);
    if (it == m_titulares.end() || !m_bdCarteras)
        return 0;
    // A copy that may only read works on no holder: it takes no lock and keeps no one out.
    if (!m_sinEscritura.empty())
        return 1;
    // The row lock is the lock; the row's flag only records who holds it, and a flag that no
    // running copy backs is stale.
    const int32_t id = it->second.IdTitular;
    // Remembers whether the lock was ours before this call. The failure paths give it back only if
    // this call took it, so a repeated request that fails does not lose a lock already held.
    const bool teniaUso = m_uso.Tiene(id);
    try {
        if (!m_uso.Toma(id))
            return 0;
        db::Transaccion t(*m_bdCarteras);
        db::Sentencia s(*m_bdCarteras,
                        "UPDATE \"Titulares\" SET \"Bloqueado\" = 1, \"Por\" = ? WHERE \"IdTitular\" = ?");
        CRecordset::LigaTexto(s, 1, m_configuracion.nombreEquipo);
        s.liga(2, std::int64_t{id});
        s.ejecuta();
        // No row changed means the holder has been deleted since the map was loaded. The
        // transaction is left unconfirmed and a freshly taken lock is returned.
        if (m_bdCarteras->cambios() != 1) {
            if (!teniaUso)
                m_uso.Suelta(id);
            return 0;
        }
        t.confirma();
        return 1;
    } catch (const std::exception& e) {
        if (!teniaUso)
            m_uso.Suelta(id);
        InformaErrorDao(e);
        if (fallo)
            *fallo = true;
        return 0;
    }
}

int CDoc::DesbloqueaTitular(const std::string& nombre, bool* fallo)
{
    if (fallo)
        *fallo = false;
    // Having no holder counts as already unlocked, so closing with nothing selected succeeds.
    if (nombre.empty() || nombre == m_sinTitular)
        return 1;
    auto it = m_titulares.find(nombre);
    if (it == m_titulares.end() || !m_bdCarteras)
        return 0;
    const int32_t id = it->second.IdTitular;
    // Not ours: whoever holds it keeps it, and its flag.
    if (!m_uso.Tiene(id))
        return 1;
    try {
        db::Transaccion t(*m_bdCarteras);
        db::Sentencia s(*m_bdCarteras,
                        "UPDATE \"Titulares\" SET \"Bloqueado\" = 0, \"Por\" = '' WHERE \"IdTitular\" = ?");
        s.liga(1, std::int64_t{id});
        s.ejecuta();
        t.confirma();
        // The lock goes only after the flag's change is committed. Released earlier, another copy
        // could take the holder and write its name, and this update would then wipe it. If the
        // update fails, the lock stays with us.
        m_uso.Suelta(id);
        return 1;
    } catch (const std::exception& e) {
        InformaErrorDao(e);
        if (fallo)
            *fallo = true;
        return 0;
    }
}

// A lock held by this copy does not count as another's. The result is also 0 for a name not in the
// map, so 0 does not prove that the holder exists.
int CDoc::BloqueadoPorOtro(const std::string& nombre)
{
    auto it = m_titulares.find(nombre);
    if (it == m_titulares.end() || !m_bdCarteras)
        return 0;
    const int32_t id = it->second.IdTitular;
    return !m_uso.Tiene(id) && CUsoTitulares::EnUso(RutaCarteras(), id) ? 1 : 0;
}

bool CDoc::BorraTitular(const std::string& nombre, bool* fallo)
{
    if (fallo)
        *fallo = false;
    if (!m_bdCarteras)
        return false;
    CCartera borrado;
    auto it = m_titulares.find(nombre);
    // A copy is kept because the -5 notice goes out after the map entry is erased and still needs
    // the holder's data.
    if (it != m_titulares.end())
        borrado = it->second;
    try {
        db::Transaccion t(*m_bdCarteras);
        int64_t id = borrado.IdTitular;
        // A holder that is in the table but not in memory can be deleted too, by looking up its id
        // by name. False without fallo then means that there is no such row.
        if (it == m_titulares.end()) {
            db::Sentencia s(*m_bdCarteras, "SELECT \"IdTitular\" FROM \"Titulares\" WHERE \"Nombre\" = ?");
            CRecordset::LigaTexto(s, 1, nombre);
            if (!s.paso())
                return false;
            id = s.entero(0);
        }
        // Only when no other running copy holds the holder; held meanwhile, so that none takes it.
        const bool teniaUso = m_uso.Tiene(static_cast<int32_t>(id));
        if (!m_uso.Toma(static_cast<int32_t>(id)))
            return false;
        // Gives the lock back on every way out of the block, including an exception, unless it was
        // held before this call.
        struct Suelta {
            CUsoTitulares& uso;
            int32_t id;
            bool tenia;
            ~Suelta()
            {
                if (!tenia)
                    uso.Suelta(id);
            }
        } suelta{m_uso, static_cast<int32_t>(id), teniaUso};
        db::Sentencia titular(*m_bdCarteras, "DELETE FROM \"Titulares\" WHERE \"IdTitular\" = ?");
        titular.liga(1, id);
        titular.ejecuta();
        // Another copy deleted the row first. Leaving here, before the confirmation, keeps the
        // operations untouched.
        if (m_bdCarteras->cambios() != 1)
            return false;
        // Both deletes share one transaction, so a failure cannot leave operations whose holder is
        // gone.
        db::Sentencia operaciones(*m_bdCarteras, "DELETE FROM \"Operaciones\" WHERE \"IdTitular\" = ?");
        operaciones.liga(1, id);
        operaciones.ejecuta();
        t.confirma();
        // Once the holder is deleted its lock has no use, so it is released even if it was held
        // before the call, a case the guard above leaves alone.
        m_uso.Suelta(static_cast<int32_t>(id));
        if (m_rsTitulares && m_rsTitulares->EstaAbierto())
            m_rsTitulares->Requery();
    } catch (const std::exception& e) {
        InformaErrorDao(e);
        if (fallo)
            *fallo = true;
        return false;
    }
    m_titulares.erase(nombre);
    Avisa(-5, {&borrado});
    return true;
}

// Operations

bool CDoc::OrdenaOperaciones(int, const std::string& orden)
{
    if (!m_operaciones)
        return false;
    std::vector<std::string> columnas;
    size_t desde = 0;
    // The limit is inclusive so that a list ending in a comma is still handled: the last piece is
    // empty and the loop leaves through the break.
    while (desde <= orden.size()) {
        size_t coma = orden.find(',', desde);
        std::string c = Recorta(orden.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde));
        if (!c.empty()) {
            // Column names match the table's whatever their case.
            for (const CColumna& col : m_operaciones->Tabla().columnas)
                if (pliegue::compara(col.nombre, c, false) == 0)
                    c = col.nombre;
            columnas.push_back(c);
        }
        if (coma == std::string::npos)
            break;
        desde = coma + 1;
    }
    // A recordset just built, for example after CompactDatabases, has no filter and would list the
    // operations of every holder.
    if (m_operaciones->Filtro().empty())
        m_operaciones->PonFiltro({{"IdTitular", Operador::Igual, CVariante::I4(m_idTitularActual)}});
    m_operaciones->PonOrden(columnas);
    m_operaciones->Requery();
    if (!m_operaciones->EsVacio()) {
        m_operaciones->MueveUltimo();
        m_operaciones->MuevePrimero();
    }
    return true;
}

// -1 says that no operations are open, which differs from 0 for an open but empty set.
// CuentaOperaciones below gives 0 for both.
long CDoc::NumeroRegistros(int) const
{
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return -1;
    return m_operaciones->Cuenta();
}

long CDoc::CuentaOperaciones() const
{
    return m_operaciones && m_operaciones->EstaAbierto() ? m_operaciones->Cuenta() : 0;
}

bool CDoc::SiguienteRegistro(int)
{
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return false;
    // At the end there is no further step, so repeated calls keep returning false.
    if (!m_operaciones->EsEOF())
        m_operaciones->MueveSiguiente();
    return m_operaciones->HayFila();
}

std::optional<int64_t> CDoc::DameMarca(int) const
{
    if (!m_operaciones)
        return std::nullopt;
    return m_operaciones->Marca();
}

// Without a bookmark the recordset goes past its last row and the answer is false. With mover
// false the position stays as it is, and the result only tells whether there is a current row.
bool CDoc::VeAMarca(int, std::optional<int64_t> marca, bool mover)
{
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return false;
    if (!marca) {
        m_operaciones->MueveFinal();
        return false;
    }
    if (mover)
        m_operaciones->VeAMarca(*marca);
    return m_operaciones->HayFila();
}

void CDoc::LeeOperacion(std::optional<int64_t> marca, COperacion& op)
{
    if (!marca || !m_operaciones || !m_operaciones->EstaAbierto())
        return;
    // This moves the shared operations recordset, so the current row changes for every user of it.
    // When the row is not found, op keeps what it had.
    if (m_operaciones->VeAMarca(*marca))
        op.CopiaDeRegistro(*m_operaciones);
}

bool CDoc::DameTextoCampo(int, int numCampo, std::string& texto)
{
    texto.clear();
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return false;
    // A row being added has no place in the table yet, but its pending values can be shown, so
    // either state is enough.
    if (!m_operaciones->HayFila() && !m_operaciones->EstaAnadiendo())
        return false;
    return m_operaciones->FieldToDisplayText(numCampo, texto);
}

bool CDoc::RecorreCamposGrid(int, const std::function<void(const CDefinicionCampo&)>& llamada)
{
    if (!m_operaciones || m_operaciones->Definiciones().empty())
        return false;
    for (const auto& [numero, def] : m_operaciones->Definiciones())
        if (def.GRID)
            llamada(def);
    return true;
}

bool CDoc::ValidaCampo(int tipo, int numCampo, const std::string& texto)
{
    if (!m_operaciones)
        return false;
    std::string error;
    // A check that returns false ends here without a message. One that returns true still says in
    // error what it found: three blanks mean the text is valid, and anything else becomes the code
    // of a message.
    if (!m_operaciones->CheckField(numCampo, texto, error, true))
        return false;
    if (error == "   ")
        return true;
    MuestraErrorCampo(tipo, numCampo, error);
    return false;
}

void CDoc::AvisaCampoNoValido(int tipo, int numCampo) { MuestraErrorCampo(tipo, numCampo, "01 "); }

void CDoc::MuestraErrorCampo(int tipo, int numCampo, const std::string& error)
{
    char clave[32];
    // The message key is the type, the field in two digits and the error in exactly three
    // characters. Type 2, field 3 and "01 " give "20301 ", with the final blank kept. A shorter
    // error is padded on its left and a longer one is cut.
    std::snprintf(clave, sizeof clave, "%d%02d%3.3s", tipo, numCampo, error.c_str());
    m_servicios.Muestra(clave, kIconoInformacion, "");
}

// Drives the editing of one row: modo 0 puts a text in a field, 1 writes the row and 2 drops the
// changes. The first modo 0 starts the edit or the new row, and later ones add to it. Modes 1 and
// 2 return true when nothing is pending. Exceptions go through to the caller.
bool CDoc::EditaOperacion(int tipo, int numCampo, const std::string& texto, int modo)
{
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return false;
    COperacionRS& rs = *m_operaciones;
    switch (modo) {
        case 0: {
            // The row's changes stay in memory until the commit writes them in one short transaction.
            if (!rs.EstaEditando() && !rs.EstaAnadiendo()) {
                // No current row means that a new one is being typed. It has no place to return
                // to, so the bookmark is cleared, and for type 2 field 1 is filled with the
                // current holder's id.
                if (!rs.HayFila()) {
                    rs.Nuevo();
                    m_marcaEdicion.reset();
                    if (tipo == 2)
                        rs.DisplayTextToField(1, std::to_string(m_idTitularActual));
                } else {
                    rs.Edita();
                    // Kept so that cancelling can come back to this row.
                    m_marcaEdicion = rs.Marca();
                }
            }
            bool resultado = rs.DisplayTextToField(numCampo, texto);
            if (rs.EstaAnadiendo()) {
                // Called for each field set while the row is being added, not only for the first.
                // As in Avisa, the copy lets observers change the list.
                auto copia = m_observadores;
                for (CObservadorDoc* o : copia)
                    o->AnadiendoFila();
            }
            return resultado;
        }
        case 1:
            if (rs.EstaEditando() || rs.EstaAnadiendo()) {
                // Read before the write, since Actualiza ends the adding state. The move that
                // follows puts the recordset on the new row.
                bool anadiendo = rs.EstaAnadiendo();
                rs.Actualiza();
                if (anadiendo && rs.UltimaModificada())
                    rs.VeAMarca(*rs.UltimaModificada());
            }
            return true;
        case 2:
            if (rs.EstaEditando() || rs.EstaAnadiendo()) {
                rs.Cancela();
                if (m_marcaEdicion)
                    rs.VeAMarca(*m_marcaEdicion);
            }
            return true;
        default:
            return false;
    }
}

bool CDoc::EstaEditando(int) const
{
    return m_operaciones && m_operaciones->EstaAbierto() &&
           (m_operaciones->EstaEditando() || m_operaciones->EstaAnadiendo());
}

void CDoc::BorraOperacion()
{
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return;
    try {
        m_operaciones->Borra();
    } catch (const std::exception& e) {
        InformaErrorDao(e);
        return;
    }
    // The views hear of the removal first, then the gains are computed again from the remaining
    // rows, since the lost one may have counted in their values, and -8 follows. CalculaGanancias
    // reads the table itself, so the delete has to be done by then.
    Avisa(-6);
    CalculaGanancias();
    Avisa(-8);
}

// Commands

bool CDoc::AvisaResultados()
{
    if (m_inconsistente)
        m_servicios.Muestra("PL00003", kIconoInformacion, "");
    return m_inconsistente;
}

// Only asks for the change: the selection stays as it is here, and the observers act on -9. An
// unknown name shows a message and sends nothing.
bool CDoc::IrATitular(const std::string& nombre)
{
    auto it = m_titulares.find(nombre);
    if (it == m_titulares.end()) {
        m_servicios.Muestra("PL00002", kIconoInformacion, "");
        return false;
    }
    Avisa(-9, {&it->second});
    return true;
}

void CDoc::IrAOperacion(const CBusquedaOperacion& busqueda)
{
    // The notice carries a pointer to the caller's search, valid only while the observers are
    // being called.
    CObjetoAviso o;
    o.busqueda = &busqueda;
    Avisa(-10, o);
}

bool CDoc::CompactaUna(const std::string& ruta, const std::string& temporal)
{
    // The holders this copy has keep their locks: the compaction leaves them alone, and another
    // copy's connection or lock refuses it.
    const Resultado<void> hecho = db::Conexion::compacta(
        ruta, temporal, ruta == RutaCarteras() ? m_uso.Propios() : std::vector<const db::BloqueoFila*>{});
    // The log gets the original text. The user sees the wording of m_textoErrorSistema when the
    // failure comes from the system and that function has been set, and the original text
    // otherwise.
    if (!hecho) {
        const Fallo& f = hecho.fallo();
        const bool sistema = EsErrorSistema(f) && m_textoErrorSistema;
        m_configuracion.registro.Anota("reorganizar " + ruta, f.texto);
        m_servicios.MensajeSimple(cp1252::desdeUtf8(sistema ? m_textoErrorSistema(ruta, f) : f.texto), kIconoError);
        return false;
    }
    return true;
}

bool CDoc::CompactDatabases()
{
    m_servicios.CursorEspera(true);
    // Our own connections have to be closed before compacting. The second file is compacted only
    // if the first went well, because && stops at a failure.
    CierraBasesDatos();
    bool bien = CompactaUna(m_configuracion.dirBase + kReferencia, m_configuracion.dirBase + kTemporalReferencia) &&
                CompactaUna(RutaCarteras(), m_configuracion.dirBDRed + kTemporalCarteras);
    // The originals stay whole after a failure, so the document opens them again either way.
    bool abierta = OpenPortfolioDatabase();
    m_servicios.CursorEspera(false);
    if (bien && abierta) {
        m_servicios.MensajeSimple(m_textoReorganizado, kIconoInformacion);
        // The recordsets are new after opening again, so the holders and their bookmarks are read
        // afresh.
        ActualizaTitulares();
    }
    return bien && abierta;
}

// Gains run

namespace {

// What a row holds of what the run writes back (absent: NULL), so that only the rows whose
// values change are written.
struct CGuardado {
    std::optional<double> importe;
    std::optional<int64_t> ntitulos2;
    std::optional<double> valor;
    std::optional<bool> correcta;
    // An absent value equals only another absent one. A row with NULL in importe computes as 0,
    // differs from what it held and is written.
    bool operator==(const CGuardado&) const = default;
};

// The values a row gets back: titles whole, amounts cut to whole numbers toward zero.
CGuardado ValoresDe(const COperacion& op)
{
    // A stored importe of 1234.56 that the run leaves alone comes back as 1234, so the row counts
    // as changed; once it holds 1234 it compares equal. A negative -12.7 becomes -12.
    return {std::trunc(op.importe), static_cast<int64_t>(std::trunc(op.ntitulos2)), std::trunc(op.valor), op.correcta};
}

// Every operation of the holder with a description, with what its row holds, in the order of
// the securities and, within each, of date and LOCALIZADOR.
struct COperacionesLeidas {
    std::vector<COperacion> ops;
    std::vector<CGuardado> guardados;
    std::vector<size_t> inicios;  // where each security starts in ops, and ops.size() at the end
};

// Reads a column as the type asked for, keeping NULL apart from zero. For bool, any nonzero
// integer is true.
template <class T>
std::optional<T> LeeOpcional(const db::Sentencia& s, int c)
{
    if (s.esNula(c))
        return std::nullopt;
    if constexpr (std::is_same_v<T, double>)
        return s.real(c);
    else if constexpr (std::is_same_v<T, bool>)
        return s.entero(c) != 0;
    else
        return s.entero(c);
}

// The securities are the descriptions as the column's collation (NVES) groups them, in its
// order: those of a SELECT DISTINCT.
COperacionesLeidas CargaOperaciones(db::Conexion& bd, int32_t idTitular)
{
    COperacionesLeidas r;
    {
        // The count only sizes the vectors in advance. It includes rows without a description,
        // which the next query leaves out, so it may be more than needed.
        db::Sentencia n(bd, "SELECT COUNT(*) FROM \"Operaciones\" WHERE \"IdTitular\" = ?");
        n.liga(1, std::int64_t{idTitular});
        if (n.paso()) {
            r.ops.reserve(static_cast<size_t>(n.entero(0)));
            r.guardados.reserve(static_cast<size_t>(n.entero(0)));
        }
    }
    // The order by description is what makes the grouping work: the loop compares each row only
    // with the one before, so a security's rows must come together.
    db::Sentencia s(bd,
                    "SELECT \"Descripcion\", \"Operacion\", \"Fecha\", \"ntitulos1\", \"importe\", \"ntitulos2\", "
                    "\"valor\", \"correcta\", \"LOCALIZADOR\" "
                    "FROM \"Operaciones\" WHERE \"IdTitular\" = ? AND \"Descripcion\" IS NOT NULL "
                    "ORDER BY \"Descripcion\", \"Fecha\", \"LOCALIZADOR\"");
    s.liga(1, std::int64_t{idTitular});
    std::string anterior, descripcion1252;
    while (s.paso()) {
        std::string descripcion = s.texto(0);
        // The empty test covers a first row whose description is an empty string: it would equal
        // the initial anterior, and its group would have no start. The comparison must group as
        // the column's collation does, or the groups would not match the query's order.
        if (r.inicios.empty() || pliegue::compara(anterior, descripcion, true) != 0) {
            r.inicios.push_back(r.ops.size());
            // Converted once per security, so every operation in a group carries the spelling of
            // its first row.
            descripcion1252 = cp1252::desdeUtf8(descripcion);
            anterior = std::move(descripcion);
        }
        COperacion& op = r.ops.emplace_back();
        op.IdTitular = idTitular;
        op.Descripcion = descripcion1252;
        op.Operacion = CodigoOperacion(cp1252::desdeUtf8(s.texto(1)));
        CFecha f;
        // The table's ISO date becomes day/month/year: 2024-03-05 gives "05/03/2024". A NULL or
        // unreadable date leaves Fecha as a new COperacion has it.
        if (!s.esNula(2) && FechaDeIso(s.texto(2), f)) {
            char b[32];
            std::snprintf(b, sizeof b, "%02d/%02d/%04d", f.dia, f.mes, f.anio);
            op.Fecha = b;
        }
        op.ntitulos1 = static_cast<double>(s.entero(3));
        // Keeps what the row holds before the run changes anything. The positions in guardados and
        // ops match, and the write-back loop compares them by index.
        const CGuardado& g = r.guardados.emplace_back(CGuardado{LeeOpcional<double>(s, 4), LeeOpcional<int64_t>(s, 5),
                                                                LeeOpcional<double>(s, 6), LeeOpcional<bool>(s, 7)});
        op.importe = g.importe.value_or(0);
        op.ntitulos2 = static_cast<double>(g.ntitulos2.value_or(0));
        op.valor = g.valor.value_or(0);
        op.correcta = g.correcta.value_or(false);
        op.LOCALIZADOR = static_cast<int32_t>(s.entero(8));
        // Every parcel starts whole and correct.
        if (op.Operacion == "AD") {
            op.ntitulos2 = op.ntitulos1;
            op.valor = op.importe;
            op.correcta = true;
        }
    }
    // The closing entry lets each group end where the next begins: three rows of one security and
    // two of another give 0, 3, 5. With no rows the list is just 0, and the loop over the
    // securities does not run.
    r.inicios.push_back(r.ops.size());
    return r;
}

}  // namespace

// Recomputes the current holder's gains in three stages: read everything, compute each security in
// memory, then write rows and files. True needs both no error and consistent data; AvisaResultados
// tells the user about the second.
bool CDoc::CalculaGanancias()
{
    m_servicios.CursorEspera(true);
    m_inconsistente = false;
    // Earlier results go before anything else, so a run that fails or yields nothing does not
    // leave the previous holder's or run's files in place.
    BorraResultados(m_configuracion.dirBDLocal);
    bool bien = m_bdCarteras != nullptr;
    std::vector<RegistroResultado> listaCorta, listaLarga;
    if (bien) {
        try {
            COperacionesLeidas leidas = CargaOperaciones(*m_bdCarteras, m_idTitularActual);
            // Messages may show while computing, so no write is held open meanwhile.
            for (size_t v = 0; v + 1 < leidas.inicios.size(); ++v) {
                // A view into leidas.ops, not a copy, so what Calcula changes is what gets
                // compared and saved below. With starts 0, 3, 5 the first pass covers rows 0 to 2
                // and the second rows 3 and 4. A start is recorded only together with a row, so
                // front() has an element.
                std::span<COperacion> ops(leidas.ops.data() + leidas.inicios[v],
                                          leidas.inicios[v + 1] - leidas.inicios[v]);
                m_valorActual = ops.front().Descripcion;
                CCalculoGanancias calculo(m_valorActual, &m_servicios, m_inconsistente);
                calculo.Calcula(ops);
                listaCorta.insert(listaCorta.end(), calculo.listaCorta.begin(), calculo.listaCorta.end());
                listaLarga.insert(listaLarga.end(), calculo.listaLarga.begin(), calculo.listaLarga.end());
            }
            // What the run leaves goes back in one transaction, for the rows where it changes; a
            // database that may only be read keeps what it holds.
            std::optional<db::Transaccion> t;
            std::optional<db::Sentencia> s;
            for (size_t i = 0; i < leidas.ops.size() && m_sinEscritura.empty(); ++i) {
                const COperacion& op = leidas.ops[i];
                const CGuardado nuevo = ValoresDe(op);
                if (nuevo == leidas.guardados[i])
                    continue;
                // The transaction and its statement are created at the first row that differs, so
                // a run that changes nothing takes no write lock.
                if (!s) {
                    t.emplace(*m_bdCarteras);
                    s.emplace(*m_bdCarteras,
                              "UPDATE \"Operaciones\" SET \"importe\" = ?, \"ntitulos2\" = ?, \"valor\" = ?, "
                              "\"correcta\" = ? WHERE \"LOCALIZADOR\" = ? AND \"IdTitular\" = ?");
                }
                s->reinicia();
                s->liga(1, *nuevo.importe);
                s->liga(2, *nuevo.ntitulos2);
                s->liga(3, *nuevo.valor);
                s->liga(4, std::int64_t{*nuevo.correcta ? 1 : 0});
                s->liga(5, std::int64_t{op.LOCALIZADOR});
                s->liga(6, std::int64_t{m_idTitularActual});
                s->ejecuta();
            }
            // The statement is released before the commit, while its transaction is still open.
            // Declaring t before s gives the same order when an exception unwinds them.
            s.reset();
            if (t)
                t->confirma();
        } catch (const std::exception& e) {
            InformaErrorDao(e);
            bien = false;
        }
    }
    // The files are written only after the database part went through. Each list has its own file,
    // 0 for the short and 1 for the long, and an empty list writes none. Inconsistent data do not
    // stop them.
    if (bien) {
        if (!listaCorta.empty())
            WriteResultFile(m_configuracion.dirBDLocal, 0, listaCorta, &m_servicios);
        if (!listaLarga.empty())
            WriteResultFile(m_configuracion.dirBDLocal, 1, listaLarga, &m_servicios);
    }
    m_servicios.CursorEspera(false);
    return bien && !m_inconsistente;
}

// Holds one read transaction for as long as the object lives, so that many small reads share their
// locks and see the same data. It keeps pointers to the connection and the recordset, so the
// databases must not be closed or compacted meanwhile.
CDoc::LecturaAgrupada::LecturaAgrupada(CDoc& doc)
{
    db::Conexion* bd = doc.BaseCarteras();
    // Inside a transaction that someone else began there is nothing to do. m_bd is not set, so the
    // destructor does not end what it did not start.
    if (!bd || bd->enTransaccion())
        return;
    try {
        bd->ejecuta("BEGIN");
        // Set only after BEGIN has worked, and before the recordset is told, so a later failure
        // here still gets its COMMIT from the destructor.
        m_bd = bd;
        m_operaciones = doc.m_operaciones.get();
        if (m_operaciones)
            m_operaciones->AgrupaLecturas(true);
    } catch (const std::exception& e) {
        // Each read then takes the locks itself.
        doc.m_configuracion.registro.Anota("agrupar las lecturas de " + bd->ruta(), e.what());
    }
}

CDoc::LecturaAgrupada::~LecturaAgrupada()
{
    // The recordset stops grouping before the transaction it relies on ends.
    if (m_operaciones)
        m_operaciones->AgrupaLecturas(false);
    // SQLite may roll a transaction back by itself after some errors, and a COMMIT would then
    // fail, so its state is asked first.
    if (!m_bd || !m_bd->enTransaccion())
        return;
    try {
        m_bd->ejecuta("COMMIT");
    } catch (const db::Error& e) {
        // A destructor must not let an exception out, so a failed COMMIT goes to the log only.
        m_bd->registro().Anota("terminar las lecturas de " + m_bd->ruta(), e.what());
    }
}

}  // namespace pradel
