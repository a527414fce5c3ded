/*
 * Composes the messages shown when the declarations database cannot be opened, does not exist or
 * cannot be written. Each text is looked up by key in the current resources, with a Spanish
 * default beside it, and its %1 and %2 are then filled with paths. The functions only build
 * strings: the caller has already found out the state of the file and shows the result. The one
 * look at the disk is in `BaseDatosNoAbre`, to tell a missing folder from a missing file.
 */
#include <shell/textosnelvar.h>

#include <platform/ui/crecursos.h>

#include <QFileInfo>
#include <QString>

namespace textos {

namespace {

// The default travels with the key, so the wording in this file and the entry in the language
// resources must use the same %1 and %2 for the same values.
std::string texto(const char* clave, const char* defecto) { return Recursos().Texto(clave, defecto); }

// Keeps the final slash: "/datos/decl.mdb" gives "/datos/". Without a slash `find_last_of` returns
// npos, npos + 1 wraps to 0 and the result is empty. `DatosSoloLectura` relies on this exact form
// when it compares folders.
std::string carpetaDe(const std::string& fichero) { return fichero.substr(0, fichero.find_last_of('/') + 1); }

// Another copy is reorganising or creating the declarations database `fichero`.
std::string causaOcupada(const std::string& fichero, db::EstadoFichero estado)
{
    // Any state other than `EnCreacion` gets the reorganising text, so this is meant for the two
    // busy states that `BaseDatosNoAbre` passes.
    const std::string causa =
        estado == db::EstadoFichero::EnCreacion
            ? texto("texto:bd-creandose",
                    "La base de datos de declaraciones %1 se est\xC3\xA1 creando desde otro programa; "
                    "int\xC3\xA9ntelo de nuevo en unos momentos.")
            : texto("texto:bd-reorganizandose",
                    "La base de datos de declaraciones %1 se est\xC3\xA1 reorganizando desde otro programa; "
                    "int\xC3\xA9ntelo de nuevo en unos momentos.");
    return CRecursos::Rellena(causa, {fichero});
}

}  // namespace

// The switch chooses a cause and a way out for the state, and the return joins them under the
// start-up string. `perfil` goes into the advice to name another folder, and `lado` is read in one
// state alone.
std::string BaseDatosNoAbre(int idCadena, const std::string& fichero, db::EstadoFichero estado,
                            const std::string& perfil, const std::string& lado)
{
    using E = db::EstadoFichero;
    // `salida` may stay empty, which drops the last paragraph; `causa` is set in each case below.
    std::string causa, salida;
    // Built before the switch because several states share it: an unreadable file, a read-only
    // file, a read-only folder, and a file that could not be created in an existing folder.
    const std::string permisos = CRecursos::Rellena(
        texto("texto:bd-salida-permisos",
              "Compruebe los permisos del fichero y de su carpeta (el usuario que ejecuta el programa debe poder "
              "leerlos y escribirlos), o indique otra carpeta en la secci\xC3\xB3n [Directorios] de %1."),
        {perfil});
    // Shared by the empty file, the damaged file and the failure without a known cause.
    const std::string aparte =
        texto("texto:bd-salida-danado",
              "Recupere una copia de seguridad de ese fichero, o ap\xC3\xA1rtelo (mu\xC3\xA9valo a otra carpeta o "
              "c\xC3\xA1mbiele el nombre) para que el programa empiece con uno nuevo. El programa no ha modificado "
              "ni borrado el fichero.");
    // There is no default branch, so a state added to the enumeration needs its own case;
    // otherwise the message would carry an empty cause and no advice.
    switch (estado) {
        case E::Vacio:
            causa = texto("texto:bd-vacio",
                          "El fichero est\xC3\xA1 vac\xC3\xADo (0 bytes): no contiene ninguna base de datos.");
            salida = aparte;
            break;
        case E::NoEsBaseDatos:
            // The literal is split after \xB1 because a hexadecimal escape takes every hex digit
            // that follows: in one piece, the "ad" of "dañado" would be read as part of the
            // escape.
            causa = texto("texto:bd-danado",
                          "El fichero est\xC3\xA1 da\xC3\xB1"
                          "ado o no es una base de datos de este programa.");
            salida = aparte;
            break;
        case E::EsCarpeta:
            causa = texto("texto:bd-es-carpeta",
                          "En lugar del fichero hay una carpeta con ese nombre: el programa no puede usarla como "
                          "base de datos.");
            salida = CRecursos::Rellena(
                texto("texto:bd-salida-carpeta",
                      "Cambie el nombre de esa carpeta o mu\xC3\xA9vala a otro sitio para que el programa cree el "
                      "fichero, o indique otra carpeta en la secci\xC3\xB3n [Directorios] de %1. El programa no ha "
                      "modificado ni borrado la carpeta."),
                {perfil});
            break;
        case E::NoLegible:
            causa = texto("texto:bd-ilegible", "El programa no tiene permiso para leer el fichero.");
            salida = permisos;
            break;
        case E::SoloLectura:
            causa = texto("texto:bd-sololectura", "El fichero no admite escritura (es de s\xC3\xB3lo lectura).");
            salida = permisos;
            break;
        case E::CarpetaSoloLectura:
            // Here %1 is the folder with its final slash, while the file itself is named on the
            // "Fichero" line of the finished message.
            causa = CRecursos::Rellena(
                texto("texto:bd-carpeta",
                      "La carpeta %1 no admite escritura: el programa no puede crear ni modificar all\xC3\xAD "
                      "sus ficheros."),
                {carpetaDe(fichero)});
            salida = permisos;
            break;
        case E::NoExiste:
            // A missing file has two explanations. If its folder is not there either, the advice
            // is to connect the share or name another folder, and the `break` inside this block
            // keeps the permissions advice below from replacing it.
            if (!QFileInfo(QString::fromStdString(carpetaDe(fichero))).isDir()) {
                causa = CRecursos::Rellena(
                    texto("texto:bd-sin-carpeta",
                          "La carpeta %1 no existe o no est\xC3\xA1 disponible (una carpeta compartida sin "
                          "conectar, por ejemplo): el programa no la crea ni crea en ella ning\xC3\xBAn fichero."),
                    {carpetaDe(fichero)});
                salida = CRecursos::Rellena(
                    texto("texto:bd-salida-sin-carpeta",
                          "Conecte la carpeta compartida, o indique otra carpeta en la secci\xC3\xB3n [Directorios] "
                          "de %1."),
                    {perfil});
                break;
            }
            causa = texto("texto:bd-noexiste", "El fichero no existe y no se ha podido crear.");
            salida = permisos;
            break;
        // The one state that reads `lado`. Its default is empty, so a caller reporting this state
        // has to pass the side file or the sentence names nothing.
        case E::LadoInaccesible:
            // The database is sound: what is missing is the right to a side file of another account.
            causa = CRecursos::Rellena(
                texto("texto:bd-lado-ajeno",
                      "Su fichero auxiliar %1 es de otra cuenta de usuario (lo deja una copia del programa que "
                      "termina sin cerrar la base de datos, a mitad de una escritura) y el usuario que ejecuta el "
                      "programa no puede escribirlo: hasta que se aplique, la base de datos no se puede leer."),
                {lado});
            salida = texto("texto:bd-salida-lado-ajeno",
                           "Inicie el programa con la cuenta a la que pertenece ese fichero, que lo aplicar\xC3\xA1 a "
                           "la base de datos y lo borrar\xC3\xA1, o d\xC3\xA9 al usuario que ejecuta el programa "
                           "permiso de escritura sobre \xC3\xA9l y sobre la base de datos. El programa no ha "
                           "modificado ni borrado "
                           "ning\xC3\xBAn fichero.");
            break;
        // No way out is set: the cause already asks the user to try again in a few moments, so the
        // message ends there.
        case E::EnReorganizacion:
        case E::EnCreacion:
            causa = causaOcupada(fichero, estado);
            break;
        // Reached when the check of the file found nothing wrong and opening it failed all the
        // same, so the text sends the user to the log.
        case E::Correcto:
            causa = texto("texto:bd-otro",
                          "El fichero no se ha podido abrir; el motivo est\xC3\xA1 anotado en el fichero nelvar.log de "
                          "la carpeta de datos.");
            salida = aparte;
            break;
    }
    // The result reads: start-up string, blank line, "Fichero: /datos/decl.mdb", the cause on the
    // next line, then a blank line and the advice if there is any. The parentheses matter, since
    // `+` binds tighter than `?:`.
    return Recursos().LoadString(idCadena) + "\n\n" +
           CRecursos::Rellena(texto("texto:bd-fichero", "Fichero: %1"), {fichero}) + "\n" + causa +
           (salida.empty() ? "" : "\n\n" + salida);
}

std::string PreguntaCrearBaseDatos(const std::string& fichero, const std::string& perfil)
{
    // The text uses %1 twice, for the file, and %2 once, for the settings file. Its literals are
    // cut after \xAD because the next letter, "a", is a hex digit.
    return CRecursos::Rellena(
        texto("texto:bd-crear",
              "La base de datos de declaraciones %1, en la carpeta que indica la secci\xC3\xB3n [Directorios] de "
              "%2, no existe.\n\nSi es una carpeta compartida que ya ten\xC3\xAD"
              "a declaraciones, pulse Cancelar y compruebe que la carpeta es la correcta y est\xC3\xA1 conectada. "
              "Pulse Aceptar para crear %1 como una base de datos de declaraciones vac\xC3\xAD"
              "a."),
        {fichero, perfil});
}

// Chooses the text by comparing `sinEscritura` as a plain string, from the most specific case to
// the general one. With `fichero` "/datos/decl.mdb", the same path gives the file text and
// "/datos/" the folder text; another non-empty path is taken for a side file.
std::string DatosSoloLectura(const std::string& fichero, const std::string& sinEscritura)
{
    // The advice names what may not be written: the file itself, its folder or a side file.
    if (sinEscritura == fichero)
        return CRecursos::Rellena(
            texto("texto:datos-sololectura-fichero",
                  "La base de datos de declaraciones %1 no admite escritura (el fichero es de s\xC3\xB3lo "
                  "lectura): puede ver la lista de declaraciones y exportarlas, pero no abrirlas, crearlas, "
                  "guardarlas ni borrarlas. D\xC3\xA9 permiso de escritura sobre el fichero %1 al usuario que "
                  "ejecuta el programa."),
            {fichero});
    // The comparison needs the final slash that `carpetaDe` leaves: "/datos" without it would be
    // reported as a side file.
    if (sinEscritura == carpetaDe(fichero))
        return CRecursos::Rellena(
            texto("texto:datos-sololectura-carpeta",
                  "La base de datos de declaraciones %1 no admite escritura (su carpeta es de s\xC3\xB3lo "
                  "lectura): puede ver la lista de declaraciones y exportarlas, pero no abrirlas, crearlas, "
                  "guardarlas ni borrarlas. Compruebe los permisos de la carpeta %2."),
            {fichero, sinEscritura});
    // Must come after the two comparisons above, which would otherwise never be reached for a
    // non-empty path.
    if (!sinEscritura.empty())
        return CRecursos::Rellena(
            texto("texto:datos-sololectura-auxiliar",
                  "La base de datos de declaraciones %1 no admite escritura: su fichero auxiliar %2 es de "
                  "s\xC3\xB3lo lectura. Puede ver la lista de declaraciones y exportarlas, pero no abrirlas, "
                  "crearlas, "
                  "guardarlas ni borrarlas. D\xC3\xA9 permiso de escritura sobre %2 al usuario que ejecuta el "
                  "programa."),
            {fichero, sinEscritura});
    // The culprit is unknown here, so the text mentions both file and folder and names the folder
    // derived from `fichero`.
    return CRecursos::Rellena(
        texto("texto:datos-sololectura",
              "La base de datos de declaraciones %1 no admite escritura (el fichero o su carpeta "
              "son de s\xC3\xB3lo lectura): puede ver la lista de declaraciones y exportarlas, pero no "
              "abrirlas, crearlas, guardarlas ni borrarlas. Compruebe los permisos de la carpeta %2."),
        {fichero, carpetaDe(fichero)});
}

}  // namespace textos
