// A copy of the program, as main starts it, driven line by line from its standard input, so that
// a test can run several copies on one declarations folder. Its first argument is that folder, its
// optional second one the letter of the interface language (e, c, g, v).
//   guarda <name>   Alta of a wealth-tax declaration <name>, <name> typed into it, saved, closed
//   cambia <name>   the wealth-tax declaration <name> opened from the index, <name> typed into
//                   it, saved with Ctrl+G, closed
//   abre <name>     the wealth-tax declaration <name> opened from the index, then closed
//   indice <name>   in the index, <name> chosen with a double click and, while the index stays up,
//                   Baja on it; answered "indice:" with "sigue" (the index stayed after the double
//                   click) or "cerrado", then the keys of the keyed messages shown, in order; a
//                   declaration opened is closed
//   exporta <file>  Exportar: every declaration listed chosen, written to <file>; done when the
//                   program says they were all exported
//   cajas           the message boxes shown so far
//   reorganiza      Reorganizar Datos; done when it says so (WIN090)
//   retiene         a read of the declarations left in progress, as a statement stopped on a row
//   suelta          that read ends
//   avisa           from now on each keyed message, as it is answered with its first button, is
//                   told on a line of its own: "mensaje <key>"
//   fin             ends the program as its window's closing does
// Each command is answered on standard output with one line: "hecho" or "fallo"; "cajas" with
// "cajas:" and the boxes' texts, each on one line, separated by " | ". A start that fails answers
// "fallo " and its boxes as "cajas" does.
#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/common/lecturaencurso.h>

#include <calc/bloquedatos714.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <unistd.h>
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

namespace {

void responde(const char* linea)
{
    const std::string t = std::string(linea) + "\n";
    if (::write(1, t.data(), t.size()) < 0)
        ::_exit(3);
}

// Types the name into the open declaration (the tax office's name, 18 characters, which nothing
// derives), saves it with Ctrl+G and closes it.
bool escribeYGuarda(ProgramaPrueba& programa, const std::string& nombre)
{
    CKodalDoc* doc = programa.app().DameDocumento();
    if (!doc || doc->claveSinBlancos() != nombre)
        return false;
    const std::size_t marca = DatosPaginaUnoPatrimonio::Posicion.en(DatosPaginaUnoPatrimonio::Delegacion);
    std::string campo = nombre;
    campo.resize(18, ' ');
    doc->EscribeBloque(marca, campo.data(), campo.size());
    return programa.Ejecuta(ID_FILE_SAVE) && !doc->IsModified() && programa.Ejecuta(ID_FILE_CLOSE);
}

bool guarda(ProgramaPrueba& programa, const std::string& nombre)
{
    programa.CuandoModal<CDlgIndiceDeclaraciones>([nombre](CDlgIndiceDeclaraciones& indice) {
        // Typed over the name of the row the index starts on.
        indice.cajaNombre()->selectAll();
        QTest::keyClicks(indice.cajaNombre(), QString::fromStdString(nombre));
        pulsa(indice, 772);
        // Pressed from the event loop, where a message the Alta shows is answered; an Alta refused
        // leaves the index up.
        QTimer::singleShot(0, &indice, [&indice] {
            pulsa(indice, 355);
            if (indice.isVisible())
                indice.EndDialog(2);
        });
    });
    programa.Ejecuta(ID_FILE_OPEN);
    return escribeYGuarda(programa, nombre);
}

bool cambia(ProgramaPrueba& programa, const std::string& nombre)
{
    programa.CuandoModal<CDlgIndiceDeclaraciones>([nombre](CDlgIndiceDeclaraciones& indice) {
        // A declaration the index refuses to open is told there (answered), and the index stays.
        RespondeMensajes([&] { AbreEnIndice(nombre)(indice); });
        if (indice.isVisible())
            indice.EndDialog(2);
    });
    programa.Ejecuta(ID_FILE_OPEN);
    return escribeYGuarda(programa, nombre);
}

bool abre(ProgramaPrueba& programa, const std::string& nombre)
{
    programa.CuandoModal<CDlgIndiceDeclaraciones>([nombre](CDlgIndiceDeclaraciones& indice) {
        // A declaration the index refuses to open is told there (answered), and the index stays.
        RespondeMensajes([&] { AbreEnIndice(nombre)(indice); });
        if (indice.isVisible())
            indice.EndDialog(2);
    });
    programa.Ejecuta(ID_FILE_OPEN);
    CKodalDoc* doc = programa.app().DameDocumento();
    return doc && doc->claveSinBlancos() == nombre && programa.Ejecuta(ID_FILE_CLOSE);
}

std::string indice(ProgramaPrueba& programa, const std::string& nombre)
{
    const std::size_t antes = programa.mensajes().size();
    bool sigue = false;
    std::vector<std::string> enIndice;
    programa.CuandoModal<CDlgIndiceDeclaraciones>([&, nombre](CDlgIndiceDeclaraciones& indice) {
        enIndice = RespondeMensajes([&] {
            AbreEnIndice(nombre)(indice);
            sigue = indice.isVisible();
            if (sigue)
                pulsa(indice, 1226);
        });
        if (indice.isVisible())
            indice.EndDialog(2);
    });
    programa.Ejecuta(ID_FILE_OPEN);
    if (programa.app().DameDocumento())
        programa.Ejecuta(ID_FILE_CLOSE);
    std::string r = std::string("indice: ") + (sigue ? "sigue" : "cerrado");
    for (const std::string& clave : enIndice)
        r += " " + clave;
    for (std::size_t i = antes; i < programa.mensajes().size(); ++i)
        r += " " + programa.mensajes()[i];
    return r;
}

bool exporta(ProgramaPrueba& programa, const std::string& fichero)
{
    const std::size_t antes = programa.servicios.cajas.size();
    ExportaTodas(programa, fichero);
    return programa.servicios.cajas.size() == antes + 1 &&
           programa.servicios.cajas.back().texto == "Las declaraciones han sido exportadas correctamente";
}

std::string cajas(const ProgramaPrueba& programa)
{
    std::string r = "cajas:";
    for (const ServiciosGuion::Caja& caja : programa.servicios.cajas) {
        std::string texto = caja.texto;
        std::replace(texto.begin(), texto.end(), '\n', ' ');
        r += (r.size() > 6 ? " | " : "") + texto;
    }
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    QApplication app(argc, argv);
    std::string carpeta = argv[1];
    if (carpeta.empty() || carpeta.back() != '/')
        carpeta += '/';
    // An optional second argument is the interface language's letter.
    const std::string idioma = argc == 3 ? std::string("[Idioma]\nIdioDisp=1111\nIdiomaV=") + argv[2] + "\n" : "";
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n[Directorios]\nDirBDRed=" + carpeta + "\n" + idioma);
    if (!programa.Arranca()) {
        responde(("fallo " + cajas(programa)).c_str());
        return 1;
    }
    responde("listo");
    std::unique_ptr<LecturaEnCurso> lectura;
    std::string linea;
    while (std::getline(std::cin, linea)) {
        if (linea.rfind("guarda ", 0) == 0) {
            responde(guarda(programa, linea.substr(7)) ? "hecho" : "fallo");
        } else if (linea.rfind("cambia ", 0) == 0) {
            responde(cambia(programa, linea.substr(7)) ? "hecho" : "fallo");
        } else if (linea.rfind("abre ", 0) == 0) {
            responde(abre(programa, linea.substr(5)) ? "hecho" : "fallo");
        } else if (linea.rfind("indice ", 0) == 0) {
            responde(indice(programa, linea.substr(7)).c_str());
        } else if (linea.rfind("exporta ", 0) == 0) {
            responde(exporta(programa, linea.substr(8)) ? "hecho" : "fallo");
        } else if (linea == "cajas") {
            responde(cajas(programa).c_str());
        } else if (linea == "reorganiza") {
            programa.app().OnCmdMsg(ID_REORGANIZAR, nullptr);
            responde(!programa.mensajes().empty() && programa.mensajes().back() == "WIN090" ? "hecho" : "fallo");
        } else if (linea == "retiene") {
            lectura = std::make_unique<LecturaEnCurso>(*programa.app().contexto().baseDatosRed().conexion());
            responde(lectura->enCurso() ? "hecho" : "fallo");
        } else if (linea == "suelta") {
            lectura.reset();
            responde("hecho");
        } else if (linea == "avisa") {
            programa.alResponderMensaje = [](const std::string& clave) { responde(("mensaje " + clave).c_str()); };
            responde("hecho");
        } else if (linea == "fin") {
            lectura.reset();
            programa.Termina();
            responde("hecho");
            return 0;
        } else {
            responde("fallo");
        }
    }
    return 0;
}
