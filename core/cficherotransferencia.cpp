/*
 * Moves declarations one at a time between a transfer file and the DatosDec table, through one
 * shared header and two block buffers. To export, PonRuta and PonNombres come first, then
 * GrabaFichero calls LeeDeclaracion for each name and writes what it left in the buffers. To
 * import, LeeIndice checks and lists the file, AbreLectura opens it again, and LeeSiguiente loads
 * a declaration that ImportaDeclaracion stores. Each load replaces the header, so a declaration
 * must be stored before the next is read.
 */
#include <core/cficherotransferencia.h>

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <core/ientornotransferencia.h>

#include <platform/base/ficherosretenidos.h>
#include <platform/db/basedatos.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool esImprimible(unsigned char c)
{
    // Windows-1252 letters and signs; control bytes and the five unassigned codes are refused.
    if (c < 0x20 || c == 0x7F)
        return false;
    return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

// A length of 0 succeeds without touching the stream, which lets kinds without a block use the
// same path, even with a null buffer.
bool leeTodo(std::FILE* f, void* destino, std::size_t n) { return n == 0 || std::fread(destino, 1, n, f) == n; }

bool escribeTodo(std::FILE* f, const void* origen, std::size_t n)
{
    return n == 0 || std::fwrite(origen, 1, n, f) == n;
}

// Builds the count field: 12 becomes '1', '2', a 0 byte and two blanks. The digits and the 0 byte
// must fit the five bytes, so four digits are the most it can take.
void campoCuenta(int cuenta, char* campo)
{
    std::memset(campo, ' ', TRANSFERENCIA_CUENTA);
    char texto[16];
    const int n = std::snprintf(texto, sizeof texto, "%d", cuenta);
    std::memcpy(campo, texto, static_cast<std::size_t>(n) + 1);
}

// A unique_ptr whose deleter is a function pointer has no default constructor, so the null result
// names fclose too; it is not called for null.
ArchivoTransferencia sinArchivo() { return ArchivoTransferencia(nullptr, &std::fclose); }

}  // namespace

void AvisoMaximoDeclaraciones(IEntornoTransferencia* entorno, int maximo)
{
    if (!entorno)
        return;
    std::string texto = entorno->Cadena(CADENA_MAXIMO_DECLARACIONES,
                                        "Se ha excedido el máximo de declaraciones que se pueden almacenar (%d)");
    // The number is put in by search and not by printf, so a text that lacks the mark, or has
    // other percent signs, is shown as it stands.
    const auto p = texto.find("%d");
    if (p != std::string::npos)
        texto.replace(p, 2, std::to_string(maximo));
    entorno->Aviso(CADENA_MAXIMO_DECLARACIONES, texto);
}

// make_unique zeroes the large block, so it holds no stray memory before the first read.
CFicheroTransferencia::CFicheroTransferencia(CContexto& contexto)
    : m_contexto(contexto), m_bloque100(std::make_unique<unsigned char[]>(BloqueDatos100::kTamanio))
{}

CFicheroTransferencia::~CFicheroTransferencia() = default;

bool CFicheroTransferencia::PonNombres(const std::vector<std::string>& nombres)
{
    // Tested before the clear, so a refused list leaves the earlier names and count untouched.
    if (nombres.size() > static_cast<std::size_t>(m_contexto.MaxDeclaraciones))
        return false;
    m_nombres.clear();
    for (const auto& n : nombres)
        m_nombres.push_back({n, {}});
    m_cuenta = static_cast<int>(nombres.size());
    return true;
}

void CFicheroTransferencia::aviso(int id, const char* defecto)
{
    if (m_entorno)
        m_entorno->Aviso(id, m_entorno->Cadena(id, defecto));
}

ArchivoTransferencia CFicheroTransferencia::abre(bool escritura, int noEsFichero)
{
    // Reset on every opening, so rutaRechazada() speaks of the last one only.
    m_rechazada = false;
    retenidos::FicheroUsuario fichero = retenidos::FicheroUsuario::Abre(m_ruta, escritura);
    switch (fichero.estado()) {
        case retenidos::FicheroUsuario::Estado::Abierto:
            break;
        case retenidos::FicheroUsuario::Estado::Retenido:
            m_rechazada = true;
            if (m_entorno)
                m_entorno->FicheroRetenido(m_ruta, fichero.base());
            return sinArchivo();
        case retenidos::FicheroUsuario::Estado::NoEsFichero:
            if (noEsFichero == CADENA_FICHERO_NO_CORRESPONDE)
                aviso(noEsFichero, "Fichero no correspondiente a declaraciones de Renta/Patrimonio.");
            else if (noEsFichero != 0)
                aviso(CADENA_NO_EXISTE_FICHERO, "No existe el fichero de datos\n");
            return sinArchivo();
        default:
            aviso(CADENA_NO_EXISTE_FICHERO, "No existe el fichero de datos\n");
            return sinArchivo();
    }
    std::FILE* f = nullptr;
    // fdopen does not empty a file, even with "w+b", so ftruncate does it, and only once the path
    // has been accepted as a regular file that is not held.
    if (!escritura || ::ftruncate(fichero.descriptor(), 0) == 0)
        f = ::fdopen(fichero.descriptor(), escritura ? "w+b" : "rb");
    if (!f) {
        aviso(CADENA_NO_EXISTE_FICHERO, "No existe el fichero de datos\n");
        return sinArchivo();
    }
    // The stream now owns the descriptor and fclose will close it; fichero must let go, or it
    // could be closed twice.
    fichero.suelta();
    return ArchivoTransferencia(f, &std::fclose);
}

// 0 and -1 differ: 0 is a valid kind whose header stands alone, -1 an unknown kind. Callers must
// rule out -1 before using the result as a length, since as a size_t it would be huge.
long CFicheroTransferencia::TamanioBloque(std::int32_t tipo)
{
    switch (tipo) {
        case 0:
        case 4:
        case TIPO_GRABADA_ABIERTA:
            return 0;
        case 1:
        case 2:
            return static_cast<long>(BloqueDatos100::kTamanio);
        case 3:
            return static_cast<long>(BloqueDatos714::kTamanio);
        default:
            return -1;
    }
}

// Kinds without a block also get the large buffer; their length of 0 means that none of it is
// used.
unsigned char* CFicheroTransferencia::bloquePara(std::int32_t tipo)
{
    return tipo == 3 ? m_bloque714.data() : m_bloque100.get();
}

bool CFicheroTransferencia::NombreValido(const std::string& nombre)
{
    if (nombre.size() > CabeceraTransferencia::kLargoClave)
        return false;
    // Starts true, so an empty name is refused just as one made only of blanks.
    bool blanco = true;
    for (const char ch : nombre) {
        const auto b = static_cast<unsigned char>(ch);
        if (!esImprimible(b))
            return false;
        if (b != ' ')
            blanco = false;
    }
    return !blanco;
}

bool CFicheroTransferencia::CabeceraValida(const CabeceraTransferencia& c)
{
    // The kind is checked here so that LeeSiguiente can size its block from it without another
    // test.
    if (TamanioBloque(c.tipo()) < 0 || !NombreValido(c.clave()))
        return false;
    if (c.bytes[50] != 0 || c.bytes[51] != 0 || c.bytes[63] != 0)
        return false;
    for (std::size_t i = 56; i < 62; ++i)
        if (c.bytes[i] != 0)
            return false;
    return c.moneda() == 'P' || c.moneda() == 'E';
}

// Bytes after the first 0 are not looked at, so whatever pads the field is accepted. Eleven
// blanks, as written when the program has no version, pass too.
bool CFicheroTransferencia::VersionValida(const unsigned char* campo)
{
    for (std::size_t i = 0; i < TRANSFERENCIA_VERSION; ++i) {
        if (campo[i] == 0)
            return true;
        if (!esImprimible(campo[i]))
            return false;
    }
    return true;
}

int CFicheroTransferencia::LeeCampoCuenta(const unsigned char* campo)
{
    std::size_t i = 0;
    int valor = 0;
    // At most five digits are read, so the value cannot overflow an int.
    while (i < TRANSFERENCIA_CUENTA && campo[i] >= '0' && campo[i] <= '9') {
        valor = valor * 10 + (campo[i] - '0');
        ++i;
    }
    // Requires a digit first and a 0 byte inside the field: "12", 0 and two blanks gives 12, while
    // five digits leave no room for the 0 byte and give -1.
    if (i == 0 || i >= TRANSFERENCIA_CUENTA || campo[i] != 0)
        return -1;
    for (++i; i < TRANSFERENCIA_CUENTA; ++i)
        if (campo[i] != ' ' && campo[i] != 0)
            return -1;
    return valor;
}

int CFicheroTransferencia::GrabaFichero()
{
    m_escritas = 0;
    ArchivoTransferencia archivo = abre(true, CADENA_NO_EXISTE_FICHERO);
    if (!archivo)
        return 0;
    std::FILE* f = archivo.get();
    // The stream is closed before the file is removed, so no half-written file stays under the
    // user's path.
    auto falloEscritura = [&] {
        archivo.reset();
        std::remove(m_ruta.c_str());
        aviso(CADENA_SIN_MEMORIA, "No tengo suficiente memoria");
        return 0;
    };

    char version[TRANSFERENCIA_VERSION];
    std::memset(version, ' ', sizeof version);
    if (const std::string& v = m_contexto.VersionPrograma; !v.empty()) {
        // At most ten characters are copied, which leaves the eleventh byte for the terminating 0.
        const std::size_t n = std::min(v.size(), TRANSFERENCIA_VERSION - 1);
        std::memcpy(version, v.data(), n);
        version[n] = 0;
    }
    // The count is written before any declaration is read, as a forecast; it is corrected further
    // down if the export stops early.
    char cuenta[TRANSFERENCIA_CUENTA];
    campoCuenta(m_cuenta, cuenta);
    if (!escribeTodo(f, version, sizeof version) || !escribeTodo(f, cuenta, sizeof cuenta))
        return falloEscritura();

    bool completa = true;
    for (int i = 0; i < m_cuenta && i < static_cast<int>(m_nombres.size()); ++i) {
        m_cabecera.limpia();
        m_cabecera.ponClave(m_nombres[static_cast<std::size_t>(i)].nombre);
        int leida = 0;
        try {
            leida = LeeDeclaracion();
        } catch (const db::Error& e) {
            // The user is told that the export stopped; the cause goes to the log.
            m_contexto.Anota("exportar " + m_cabecera.clave(), e.what());
            leida = 0;
        }
        // The first declaration that cannot be read ends the export; later names are not tried,
        // and those already written stay.
        if (!leida) {
            completa = false;
            break;
        }
        const long tam = TamanioBloque(m_cabecera.tipo());
        if (!escribeTodo(f, m_cabecera.bytes.data(), m_cabecera.bytes.size()) ||
            !escribeTodo(f, bloquePara(m_cabecera.tipo()), static_cast<std::size_t>(tam)))
            return falloEscritura();
        ++m_escritas;
    }

    // With three names and a failure on the second, the count becomes 1 and the message carries
    // "1/3".
    if (!completa) {
        // The file says how many declarations it really holds.
        campoCuenta(m_escritas, cuenta);
        if (std::fseek(f, static_cast<long>(TRANSFERENCIA_VERSION), SEEK_SET) != 0 ||
            !escribeTodo(f, cuenta, sizeof cuenta))
            return falloEscritura();
    }
    if (std::fflush(f) != 0)
        return falloEscritura();
    // Closing can still report a failed write, so its result is checked. release() keeps the
    // deleter from closing the stream again.
    if (std::fclose(archivo.release()) != 0) {
        std::remove(m_ruta.c_str());
        aviso(CADENA_SIN_MEMORIA, "No tengo suficiente memoria");
        return 0;
    }
    if (!completa) {
        const std::string extra = std::to_string(m_escritas) + "/" + std::to_string(m_cuenta);
        m_contexto.mensajes().Muestra(MENSAJE_EXPORTACION_INCOMPLETA, ICONO_AVISO, extra.c_str());
        return 0;
    }
    return 1;
}

// Works on the key that the caller has put in the header. Database errors are not caught here;
// GrabaFichero logs them and treats the declaration as unread.
int CFicheroTransferencia::LeeDeclaracion()
{
    CTabla t(&m_contexto.baseDatosRed());
    t.Abre(0, "CLAVE", "DatosDec");
    if (!t.Busca(m_cabecera.clave(), 0, "CLAVE")) {
        m_contexto.mensajes().Muestra("WIN023", ICONO_AVISO, nullptr);
        return 0;
    }
    // The edit only tests that nobody holds the row; it is dropped when the table closes. A
    // database that may not be written is read as it stands on the disk.
    const db::Conexion* conexion = m_contexto.baseDatosRed().conexion();
    if (conexion && conexion->escritura() && !t.Edita())
        return 0;
    char moneda[2] = {};
    std::int32_t tipo = 0;
    std::int32_t liqui311 = 0;
    t.LeeCampo("moneda", moneda, FORMATO_TEXTO, 2);
    t.LeeCampo("tipodec", &tipo, FORMATO_ENTERO, 4);
    t.LeeCampo("liqui311", &liqui311, FORMATO_ENTERO_LARGO, 4);
    // An unknown kind is refused before the header or a block buffer is changed.
    const long tam = TamanioBloque(tipo);
    if (tam < 0)
        return 0;
    // The table keeps the currency as a digit and the file as a letter: "1" becomes 'P' and "0"
    // becomes 'E'. ImportaDeclaracion does the reverse.
    m_cabecera.ponMoneda(std::atoi(moneda) != 0 ? 'P' : 'E');
    m_cabecera.ponTipo(tipo);
    m_cabecera.ponLiqui311(liqui311);
    if (tam > 0 && !t.LeeCampo("datos", bloquePara(tipo), FORMATO_BINARIO, static_cast<double>(tam)))
        return 0;
    return 1;
}

int CFicheroTransferencia::LeeIndice()
{
    ArchivoTransferencia archivo = abre(false, 0);
    if (!archivo)
        return 0;
    std::FILE* f = archivo.get();
    // Names gather in a local list, so a refused file leaves m_nombres and m_cuenta as they were;
    // the shared header and blocks may still have changed.
    std::vector<NombreTransferencia> nombres;
    int cuenta = -1;
    bool bueno = false;
    unsigned char inicio[TRANSFERENCIA_INICIO];
    if (leeTodo(f, inicio, sizeof inicio) && VersionValida(inicio)) {
        cuenta = LeeCampoCuenta(inicio + TRANSFERENCIA_VERSION);
        // The limit is applied before the loop and the resize, so a count from the file cannot
        // make the list grow beyond it.
        bueno = cuenta >= 0 && cuenta <= m_contexto.MaxDeclaraciones;
        // As many of the declarations counted as the file holds; a damaged one refuses the file.
        for (int i = 0; bueno && i < cuenta; ++i) {
            const int leida = LeeSiguiente(f);
            if (leida == 0)
                break;
            if (leida < 0)
                bueno = false;
            else
                nombres.push_back({m_cabecera.clave(), {}, m_cabecera.tipo()});
        }
    }
    archivo.reset();
    if (!bueno)
        return 0;
    // The declarations the file lacks keep empty names.
    nombres.resize(static_cast<std::size_t>(cuenta));
    m_nombres = std::move(nombres);
    m_cuenta = cuenta;
    return 1;
}

ArchivoTransferencia CFicheroTransferencia::AbreLectura()
{
    ArchivoTransferencia f = abre(false, CADENA_FICHERO_NO_CORRESPONDE);
    if (!f)
        return sinArchivo();
    // Reading these 16 bytes also leaves the stream at the first header, where LeeSiguiente
    // expects it. Their content is not checked again.
    unsigned char inicio[TRANSFERENCIA_INICIO];
    if (!leeTodo(f.get(), inicio, sizeof inicio)) {
        // Emptied or cut since its list was read.
        aviso(CADENA_FICHERO_NO_CORRESPONDE, "Fichero no correspondiente a declaraciones de Renta/Patrimonio.");
        return sinArchivo();
    }
    return f;
}

int CFicheroTransferencia::LeeSiguiente(std::FILE* archivo)
{
    if (!archivo)
        return -1;
    // The end of the file, or bytes too few for a header after the last declaration.
    CabeceraTransferencia cabecera;
    if (!leeTodo(archivo, cabecera.bytes.data(), cabecera.bytes.size()))
        return 0;
    if (!CabeceraValida(cabecera))
        return -1;
    // A block the file ends inside drops that declaration alone, as a header cut short does; the
    // declaration read before keeps its block.
    const auto tam = static_cast<std::size_t>(TamanioBloque(cabecera.tipo()));
    std::vector<unsigned char> bloque(tam);
    if (!leeTodo(archivo, bloque.data(), tam))
        return std::ferror(archivo) ? -1 : 0;
    // The shared buffers change only now that header and block are both complete, so they always
    // belong to the same declaration.
    if (tam > 0)
        std::memcpy(bloquePara(cabecera.tipo()), bloque.data(), tam);
    m_cabecera = cabecera;
    return 1;
}

int CFicheroTransferencia::ImportaDeclaracion(const std::string& nuevoNombre)
{
    m_limiteAlcanzado = false;
    // The header is checked again because cabecera() lets callers alter it after it was read.
    if (!CabeceraValida(m_cabecera) || !Importable(m_cabecera.tipo()))
        return 0;
    const long tam = TamanioBloque(m_cabecera.tipo());
    CTabla t(&m_contexto.baseDatosRed());
    try {
        t.Abre(0, "CLAVE", "DatosDec");
    } catch (const db::Error& e) {
        m_contexto.Anota("importar " + m_cabecera.clave(), e.what());
        return 0;
    }
    // Its destructor restores the cursor on every way out, including the early returns and an
    // exception.
    struct Espera {
        IEntornoTransferencia* e;
        explicit Espera(IEntornoTransferencia* entorno) : e(entorno)
        {
            if (e)
                e->CursorEspera(true);
        }
        ~Espera()
        {
            if (e)
                e->CursorEspera(false);
        }
    } espera(m_entorno);

    if (!nuevoNombre.empty()) {
        // Clears the key and the two bytes after it, so nothing of a longer old name remains. The
        // header keeps the new name after the call.
        for (std::size_t i = 0; i < 52; ++i)
            m_cabecera.bytes[i] = 0;
        m_cabecera.ponClave(nuevoNombre);
    }
    const std::string clave = m_cabecera.clave();
    const std::int16_t tipo = static_cast<std::int16_t>(m_cabecera.tipo());
    const char moneda[2] = {m_cabecera.moneda() == 'P' ? '1' : '0', 0};
    const std::int32_t liqui311 = m_cabecera.liqui311();

    // An existing key is overwritten in place without a limit check, since the number of rows does
    // not grow.
    if (t.Busca(clave, 0, "CLAVE")) {
        if (!t.Edita())
            return 0;
    } else {
        long filas = 0;
        try {
            filas = t.DameNumRegistros();
        } catch (const db::Error& e) {
            m_contexto.Anota("importar " + clave, e.what());
            return 0;
        }
        // Reaching the limit is already too many: with exactly that number of rows stored, one
        // more is refused.
        if (filas >= m_contexto.MaxDeclaraciones) {
            m_limiteAlcanzado = true;
            return 0;
        }
        if (!t.Nuevo())
            return 0;
        // Only a new row gets its key written; 51 is the 50 characters and a terminating 0.
        if (!t.GrabaCampo("clave", clave.c_str(), FORMATO_TEXTO, 51))
            return 0;
    }
    bool bien = t.GrabaCampo("tipodec", &tipo, FORMATO_ENTERO, 2) && t.GrabaCampo("moneda", moneda, FORMATO_TEXTO, 2) &&
                t.GrabaCampo("liqui311", &liqui311, FORMATO_ENTERO_LARGO, 4);
    // The block is always written, an empty one for a declaration without one, so that an
    // overwritten row keeps nothing of the declaration it held.
    if (bien)
        bien = t.GrabaCampo("datos", bloquePara(m_cabecera.tipo()), FORMATO_BINARIO, static_cast<double>(tam));
    // Dropping the edit discards the fields already set, so a row is never stored with only part
    // of the declaration.
    if (!bien) {
        t.CancelaEdicion();
        return 0;
    }
    return t.Actualiza();
}
