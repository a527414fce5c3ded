#pragma once

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <core/cabeceratransferencia.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CContexto;
class IEntornoTransferencia;

/// One entry of a transfer file's name list: the declaration's name in the file and the new
/// name under which to import it (empty: its own name).
struct NombreTransferencia {
    std::string nombre;
    std::string nuevo;
    std::int32_t tipo = 0;  ///< the declaration's kind, for a name listed from a file
};

/// Kind of a declaration that was saved while it was open: its header travels alone, and the file
/// holds nothing of the declaration but its name.
constexpr std::int32_t TIPO_GRABADA_ABIERTA = 255;

/// Sizes of the transfer file's leading fields.
constexpr std::size_t TRANSFERENCIA_VERSION = 11;
constexpr std::size_t TRANSFERENCIA_CUENTA = 5;
constexpr std::size_t TRANSFERENCIA_INICIO = TRANSFERENCIA_VERSION + TRANSFERENCIA_CUENTA;

/// Strings of the transfer commands.
constexpr int CADENA_NO_EXISTE_FICHERO = 81;
constexpr int CADENA_SIN_MEMORIA = 89;
constexpr int CADENA_FICHERO_NO_CORRESPONDE = 132;
constexpr int CADENA_EXPORTADAS = 135;
constexpr int CADENA_MAXIMO_DECLARACIONES = 67;
constexpr int CADENA_EN_USO = 50;

/// Keyed message of an export that stopped before its last declaration; the extra text is
/// the number of declarations the file holds.
constexpr const char* MENSAJE_EXPORTACION_INCOMPLETA = "IMP0003";
/// Keyed message of a chosen declaration that a file holds without its data (kind 255); the extra
/// text is its name.
constexpr const char* MENSAJE_DECLARACION_SIN_DATOS = "IMP0004";

/// A transfer file open for reading; closed when it goes out of scope.
using ArchivoTransferencia = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

/// String 67 ("... (%d)" with the declaration limit `maximo`) in a message box.
void AvisoMaximoDeclaraciones(IEntornoTransferencia* entorno, int maximo);

/// Declaration transfer file: an 11-byte version, a 5-byte count ("%d", a 0 byte, blanks),
/// then per declaration its 68-byte header and its whole data block (67,280 bytes for kinds 1
/// and 2, 21,960 for kind 3, none for kind 0, for kind 4, a "390", and for kind 255, a
/// declaration saved while open, which is listed but never stored). Files are outside input:
/// every reader checks the fields and sizes before anything is taken from them. The declarations
/// come from and go to the declarations database of `contexto`, which also gives the limit, the
/// version and the messages. The path is the user's: it is opened only as a regular file that no
/// database connection of the program holds (retenidos::FicheroUsuario), never waiting on it.
class CFicheroTransferencia {
public:
    explicit CFicheroTransferencia(CContexto& contexto);
    virtual ~CFicheroTransferencia();
    CFicheroTransferencia(const CFicheroTransferencia&) = delete;
    CFicheroTransferencia& operator=(const CFicheroTransferencia&) = delete;

    void PonRuta(const std::string& ruta) { m_ruta = ruta; }
    const std::string& ruta() const { return m_ruta; }
    void PonEntorno(IEntornoTransferencia* entorno) { m_entorno = entorno; }
    /// Names to export, in order (a listed name may carry a mark after its 50 characters).
    /// False, and nothing kept, when there are more than the declaration limit.
    bool PonNombres(const std::vector<std::string>& nombres);

    /// Writes the file for the names held. 1 when every declaration was written; 0 when the file
    /// cannot be written (it is removed) or a declaration cannot be read (the file keeps the
    /// declarations written and a count that says so, and the user is told).
    int GrabaFichero();
    /// Reads the version, the count and as many of the declarations it announces as the file holds,
    /// checking each; nothing after the last one is looked at. The count is kept as read, with an
    /// empty name for each declaration the file lacks. 0 when the file cannot be opened (string 81
    /// shown, or the user told that it is a file of a database the program holds: rutaRechazada())
    /// or is not a sound transfer file (nothing kept).
    int LeeIndice();
    /// The file open for reading, past its version and count; null when it cannot be opened
    /// (string 81), is no longer a transfer file (string 132) or is held (the user is told).
    ArchivoTransferencia AbreLectura();
    /// Reads the next header and its block. 1 when read; 0 at the end of the file, or when the file
    /// ends inside the declaration (its header or its block cut short: nothing of it is kept); -1
    /// when the declaration is damaged or the file cannot be read.
    int LeeSiguiente(std::FILE* archivo);
    /// Fills kind, currency, liqui311 and the block from the DatosDec row named by the header,
    /// holding the row's edit only as a test that it is free. 1 when read.
    int LeeDeclaracion();
    /// Stores the current header and block in DatosDec, under `nuevoNombre` when given, in one
    /// commit: an overwritten row takes kind, currency, liqui311 and block (empty for kinds 0 and
    /// 4) from the file and keeps only its key and language. 1 when committed; 0, with nothing
    /// written, for a declaration the file holds without its data (Importable). A new row is not
    /// added when the table already holds the declaration limit (limiteAlcanzado() then answers
    /// true).
    int ImportaDeclaracion(const std::string& nuevoNombre);

    int cuenta() const { return m_cuenta; }
    /// Whether the last opening refused the path because it is a file of a database the program
    /// holds (the user was told which).
    bool rutaRechazada() const { return m_rechazada; }
    const std::vector<NombreTransferencia>& nombres() const { return m_nombres; }
    int escritas() const { return m_escritas; }
    bool limiteAlcanzado() const { return m_limiteAlcanzado; }
    CabeceraTransferencia& cabecera() { return m_cabecera; }
    const CabeceraTransferencia& cabecera() const { return m_cabecera; }
    unsigned char* bloque100() { return m_bloque100.get(); }
    unsigned char* bloque714() { return m_bloque714.data(); }

    /// Size of the block that follows a header of kind `tipo`; -1 for a kind that no file holds.
    static long TamanioBloque(std::int32_t tipo);
    /// Whether a declaration of kind `tipo` read from a file may be stored: not one saved while
    /// open, of which the file holds the name alone.
    static bool Importable(std::int32_t tipo) { return tipo != TIPO_GRABADA_ABIERTA; }
    /// Kind 0 to 4 or 255, key of printable characters and not blank, zero bytes where they belong,
    /// currency 'P' or 'E'.
    static bool CabeceraValida(const CabeceraTransferencia& cabecera);
    /// A key that a file can carry: at most 50 printable characters, not all blanks.
    static bool NombreValido(const std::string& nombre);
    /// A version of printable characters up to its terminating 0 byte (or all 11).
    static bool VersionValida(const unsigned char* campo);
    /// The number in the count field ("%d", a 0 byte, blanks or 0 bytes), or -1 when malformed.
    static int LeeCampoCuenta(const unsigned char* campo);

private:
    void aviso(int id, const char* defecto);
    /// The file opened as FicheroUsuario opens it, as a stream ("rb", or "w+b" with the file
    /// emptied); null when it cannot be: a held file is named to the user, a path that is not a
    /// regular file shows string `noEsFichero` (none when 0), any other failure string 81.
    ArchivoTransferencia abre(bool escritura, int noEsFichero);
    unsigned char* bloquePara(std::int32_t tipo);

    CContexto& m_contexto;
    std::unique_ptr<unsigned char[]> m_bloque100;
    std::string m_ruta;
    int m_cuenta = 0;
    std::vector<NombreTransferencia> m_nombres;
    CabeceraTransferencia m_cabecera;
    std::array<unsigned char, BloqueDatos714::kTamanio> m_bloque714{};
    IEntornoTransferencia* m_entorno = nullptr;
    int m_escritas = 0;
    bool m_limiteAlcanzado = false;
    bool m_rechazada = false;
};
