/*
 * Turns an errno value, or a failure keyed with one, into a message in the interface language. A
 * linear search of a fixed table picks the language-pack key and its default text; numbers outside
 * the table share one generic message.
 */
#include <platform/ui/errorsistema.h>

#include <platform/ui/crecursos.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

// The pack key uses the symbolic name, whereas a failure's own key carries the number, so the
// table links the two.
struct ErrorConTexto {
    int numero;
    const char* clave;
    // Accented letters are UTF-8 bytes in hex escapes. Such an escape swallows every hex digit
    // after it, so a letter from a to f right behind one needs a split literal.
    const char* castellano;
};

// The errors a file the user names can meet, each keyed by its name in the language packs.
constexpr ErrorConTexto kErrores[] = {
    {EPERM, "errno:EPERM", "operaci\xC3\xB3n no permitida"},
    {EACCES, "errno:EACCES", "permiso denegado"},
    {ENOENT, "errno:ENOENT", "no existe el fichero o la carpeta"},
    {ENOTDIR, "errno:ENOTDIR", "una parte de la ruta no es una carpeta"},
    {EISDIR, "errno:EISDIR", "es una carpeta"},
    {EEXIST, "errno:EEXIST", "el fichero ya existe"},
    {EROFS, "errno:EROFS", "el sistema de ficheros es de s\xC3\xB3lo lectura"},
    {ENOSPC, "errno:ENOSPC", "no queda espacio en el disco"},
    {EDQUOT, "errno:EDQUOT", "se ha excedido la cuota de disco"},
    {EIO, "errno:EIO", "error de entrada/salida"},
    {ENAMETOOLONG, "errno:ENAMETOOLONG", "el nombre es demasiado largo"},
    {ELOOP, "errno:ELOOP", "demasiados enlaces simb\xC3\xB3licos"},
    {EBUSY, "errno:EBUSY", "el recurso est\xC3\xA1 ocupado"},
    {ETXTBSY, "errno:ETXTBSY", "el fichero est\xC3\xA1 en uso"},
    {EMFILE, "errno:EMFILE", "hay demasiados ficheros abiertos"},
    {ENOMEM, "errno:ENOMEM", "no hay memoria suficiente"},
    {EXDEV, "errno:EXDEV", "el destino est\xC3\xA1 en otro sistema de ficheros"},
    {EINVAL, "errno:EINVAL", "argumento no v\xC3\xA1lido"},
};

}  // namespace

std::string TextoErrorSistema(int error)
{
    for (const ErrorConTexto& e : kErrores)
        if (e.numero == error)
            return Recursos().Texto(e.clave, e.castellano);
    // An unlisted 200 gives "error del sistema 200" with the default text.
    return CRecursos::Rellena(Recursos().Texto("errno:otro", "error del sistema %1"), {std::to_string(error)});
}

std::string TextoFallo(const Fallo& fallo)
{
    // The 6 skips "errno:", so "errno:13" leaves "13" for atoi.
    if (EsErrorSistema(fallo))
        return TextoErrorSistema(std::atoi(fallo.clave.c_str() + 6));
    return fallo.texto;
}
