/*
 * Installs the program's texts and images into the shared resources and fills the marks in
 * string-table texts. The order matters: the Qt resource is initialised before the texts are
 * loaded from it, and the images are registered before the window icon is looked up.
 */
#include <portfolio/ui/recursospradel.h>

#include <platform/ui/crecursos.h>
#include <portfolio/ui/comandospradel.h>

#include <QApplication>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands outside pradel.
static void iniciaRecursosQt() { Q_INIT_RESOURCE(pradel); }

namespace pradel {

void InstalaRecursosPradel(CRecursos& recursos)
{
    if (recursos.HayPropios())
        return;
    iniciaRecursosQt();
    recursos.CargaPropios(RECURSOS_PROPIOS);
    RegistraIconosPradel(recursos);
    QApplication::setApplicationDisplayName(QStringLiteral("Pradel"));
    // The program's icon for every window it opens, message boxes included.
    QApplication::setWindowIcon(recursos.Icono(IDR_MAINFRAME));
}

namespace {
std::string sustituye(const std::string& formato, const char* marca, const std::string& valor)
{
    const auto p = formato.find(marca);
    if (p == std::string::npos)
        return formato;
    // Both marks are two characters long, hence the 2: "Hay %d avisos" with 5 gives "Hay 5
    // avisos".
    return formato.substr(0, p) + valor + formato.substr(p + 2);
}
}  // namespace

std::string ConNumero(const std::string& formato, long n) { return sustituye(formato, "%d", std::to_string(n)); }

std::string ConTexto(const std::string& formato, const std::string& texto) { return sustituye(formato, "%s", texto); }

}  // namespace pradel
