/*
 * Builds a catalogue of the program's windows, each entry pairing a name with a function that
 * opens the window in a running program and hands it to an examiner. Modal windows go through
 * ExaminaModal, whose timer fires inside the dialog's own event loop, examines the window and then
 * cancels it so that the opening call can return. Building the catalogue opens nothing: the
 * entries run later and therefore keep copies of what they need. Many of them work on the open
 * declaration, so ArrancaEnDemostracion or an equivalent start has to come first.
 * FaltasDeclaracion alters that declaration for as long as it lives and puts it back afterwards.
 */
#include "catalogoventanas.h"

#include "declaracionesguardadas.h"
#include "programaprueba.h"

#include <app/instalacion.h>
#include <calc/bloquedatos100.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/crentadoc.h>
#include <dialogs/actividades/aperturaactividades.h>
#include <dialogs/actividades/cdlgdatosactividad1742.h>
#include <dialogs/actividades/cdlgdatosactividad67.h>
#include <dialogs/actividades/cdlgdatosactividad69.h>
#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/actividades/cdlgnuevasactividades.h>
#include <dialogs/actividades/cdlgselactividad.h>
#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/cdlgasignacionsinmarcar.h>
#include <dialogs/base/cdlgavisoimpresion.h>
#include <dialogs/base/cdlgcriterioimputacion.h>
#include <dialogs/base/cdlgelementopatrimonial.h>
#include <dialogs/base/cdlgepigrafes.h>
#include <dialogs/base/cdlgimprimiendo.h>
#include <dialogs/base/cdlgimprimir.h>
#include <dialogs/base/cdlginternet.h>
#include <dialogs/base/cdlgnombreapellidos.h>
#include <dialogs/base/cdlgprogresointernet.h>
#include <dialogs/base/cdlgsociedadprofesional.h>
#include <dialogs/base/cirapaginadlg.h>
#include <dialogs/base/registrodialogos.h>
#include <dialogs/especiales/asignacion.h>
#include <dialogs/especiales/cdlgcalculointereses.h>
#include <dialogs/especiales/fallecimiento.h>
#include <dialogs/modulos/aperturamodulos.h>
#include <dialogs/modulos/cdlgmodulo.h>
#include <dialogs/modulos/cdlgproducto.h>
#include <output/cmypreviewview.h>
#include <output/cprevista.h>
#include <platform/ui/cmdichildwnd.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgacercade.h>
#include <shell/cdlgavisoserrores.h>
#include <shell/cdlgbuscardeclaracion.h>
#include <shell/cdlgdeclaracionexistente.h>
#include <shell/cdlgexportacion.h>
#include <shell/cdlgimportacion.h>
#include <shell/cdlgindicedeclaraciones.h>
#include <shell/cdlgintroduccion.h>
#include <shell/cdlgmensaje.h>
#include <shell/cdlgresumendeclaraciones.h>
#include <shell/crentaapp.h>
#include <views/cdlgcalculadora.h>
#include <views/cmainframe.h>
#include <views/comandos.h>
#include <wizards/casistente.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

namespace {

/// Closes a window the examiner saw, as its Cancel would.
void cierra(QWidget& w)
{
    // One the examiner ended keeps its own end.
    if (!w.isVisible())
        return;
    // Each class is ended through its own call, since that is what makes its modal loop return.
    // Plain QDialog is tried last, for a window that is neither of the program's two classes; a
    // window of none of the three is left as it is.
    if (auto* d = dynamic_cast<CDialog*>(&w))
        d->EndDialog(IDCANCEL);
    else if (auto* a = dynamic_cast<CAsistente*>(&w))
        a->EndDialog(2);
    else if (auto* q = dynamic_cast<QDialog*>(&w))
        q->done(0);
}

/// Hands a sheet to the examiner page by page; any other window whole.
void examinaVentana(const std::string& nombre, QWidget& w, const ExaminaVentana& examina)
{
    // A sheet shows one page at a time, so a single visit would see only the first. Each page gets
    // its own name: a sheet called "2067" is examined as "2067/p0", "2067/p1" and so on.
    auto* hoja = dynamic_cast<CAsistente*>(&w);
    if (!hoja) {
        examina(nombre, w);
        return;
    }
    for (int i = 0; i < hoja->GetPageCount(); ++i) {
        hoja->SetActivePage(i);
        // Lets the page just activated be shown and laid out before the examiner looks at it.
        QApplication::processEvents();
        examina(nombre + "/p" + std::to_string(i), w);
    }
}

/// Runs a dialog modally through the examiner.
void modal(const std::string& nombre, QWidget* padre, const std::function<void(QWidget*)>& corre,
           const ExaminaVentana& examina)
{
    // `corre` must open the window and block until it ends. A window that never appears is
    // reported as a failure of the running test, but the remaining windows are still visited.
    const bool visto = ExaminaModal([&] { corre(padre); }, [&](QWidget& w) { examinaVentana(nombre, w, examina); });
    EXPECT_TRUE(visto) << nombre << " did not show";
}

// Null when no declaration is open.
CKodalDoc* documento(ProgramaPrueba& p) { return p.app().DameDocumento(); }
CContexto& contexto(ProgramaPrueba& p) { return p.app().contexto(); }

/// Variants of the cell dialogs as the shipped pages name them ("IDD_X*v" or "IDD_X*v*s").
std::map<std::string, std::set<int>> variantesDePaginas()
{
    // Maps each dialog name to the set of variant numbers found for it; a name used by several
    // cells collects all its numbers once.
    std::map<std::string, std::set<int>> r;
    const QDir paginas(QStringLiteral(NV_SOURCE_DIR "/data/pages"));
    for (const QString& f : paginas.entryList({QStringLiteral("*.pag")})) {
        std::ifstream in(paginas.filePath(f).toStdString());
        std::string linea;
        while (std::getline(in, linea)) {
            const std::size_t v = linea.find("ventana=");
            // Only field lines that open a window matter; the other lines of a page design are
            // passed over.
            if (linea.rfind("campo\t", 0) != 0 || v == std::string::npos)
                continue;
            // Skips the eight characters of "ventana=". The value then ends at the next tab or,
            // with no tab left, at the end of the line.
            std::string valor = linea.substr(v + 8);
            valor = valor.substr(0, valor.find('\t'));
            const std::size_t a = valor.find('*');
            if (a == std::string::npos)
                continue;
            // The name is what stands before the first asterisk, and atoi stops at the first
            // character that is not a digit: "IDD_X*3*s" adds 3 to the set of "IDD_X".
            r[valor.substr(0, a)].insert(std::atoi(valor.c_str() + a + 1));
        }
    }
    return r;
}

/// The registry's detail dialogs, opened as a cell opens them, in the variants that change texts.
void registro(std::vector<VentanaCatalogo>& c)
{
    // Read once here for all the entries, so the page designs are not searched again when a window
    // is opened.
    const auto paginas = variantesDePaginas();
    for (const EntradaRegistro& e : RegistroDialogos()) {
        // Entries flagged as having no opener or no template can't be opened through
        // AbreDialogoDetalle as the others are.
        if (e.particulares & (PA_SIN_ABRIDOR | PA_SIN_PLANTILLA))
            continue;
        // The value -1 stands for no variant, so each dialog is shown at least once in its plain
        // form.
        std::set<int> variantes = {-1};
        if (e.particulares & PA_VARIANTE) {
            // Dialogs flagged as having variants are tried with 0 to 10, 20 and 30, whether or not
            // a page asks for them. The set drops those that the pages name again below.
            for (int v = 0; v <= 10; ++v)
                variantes.insert(v);
            variantes.insert({20, 30});
        }
        if (auto i = paginas.find(e.nombre); i != paginas.end())
            variantes.insert(i->second.begin(), i->second.end());
        // A copy for the lambda to keep, which runs long after this loop has ended.
        const EntradaRegistro entrada = e;
        c.push_back({std::to_string(e.numero), [entrada, variantes](ProgramaPrueba& p, const ExaminaVentana& examina) {
                         for (int v : variantes) {
                             // Fresh zeroed buffers for each variant, so nothing that one dialog
                             // writes shows up in the next. The 64 extra bytes leave room beyond
                             // the size that the registry gives.
                             std::vector<unsigned char> bloque(static_cast<std::size_t>(entrada.bytes) + 64, 0);
                             std::vector<unsigned char> extra(64, 0);
                             std::vector<unsigned char> extra2(64, 0);
                             void* punteros[3] = {bloque.data(), extra.data(), extra2.data()};
                             EnlaceFilaSeccion fila{bloque.data(), 0};
                             CeldaDetalle celda;
                             // The flags decide what the dialog expects behind its link: a table
                             // of three pointers, a section row that points to the block, or the
                             // block itself. The wrong kind would make the dialog read its data
                             // through a mistaken address. All of them are locals that outlive the
                             // modal call.
                             celda.enlace = (entrada.particulares & PA_PUNTEROS)       ? static_cast<void*>(punteros)
                                            : (entrada.particulares & PA_FILA_SECCION) ? static_cast<void*>(&fila)
                                                                                       : bloque.data();
                             celda.documento = documento(p);
                             celda.nombre = entrada.nombre;
                             celda.variante = v;
                             celda.padre = p.marco();
                             // An entry numbered 240 is examined as "240" without a variant and as
                             // "240*3" with variant 3.
                             const std::string nombre =
                                 std::to_string(entrada.numero) + (v == -1 ? "" : "*" + std::to_string(v));
                             modal(
                                 nombre, p.marco(),
                                 [&](QWidget*) { AbreDialogoDetalle(celda, AperturaDialogosNelvar()); }, examina);
                         }
                     }});
    }
}

/// A dialog built by `crea` and run modally.
template <class F>
VentanaCatalogo dialogo(const std::string& nombre, F crea)
{
    // Holds the name and `crea` by value, because the entry outlives the call that made it. `crea`
    // gets the program and the parent window and returns an owning pointer, so the dialog is
    // destroyed as soon as its modal run has ended, when the examiner is done with it.
    return {nombre, [nombre, crea](ProgramaPrueba& p, const ExaminaVentana& examina) {
                modal(
                    nombre, p.marco(),
                    [&](QWidget* padre) {
                        auto d = crea(p, padre);
                        d->DoModal();
                    },
                    examina);
            }};
}

/// A declared dialog of its own definition, run modally over zeros.
VentanaCatalogo declarado(const std::string& nombre, DefinicionDialogo (*definicion)(int))
{
    // Only the function that yields the definition is kept; the definition itself is made each
    // time the entry runs.
    return dialogo(nombre, [definicion](ProgramaPrueba& p, QWidget* padre) {
        auto d = std::make_unique<CDialogoDeclarado>(definicion(0), padre);
        // The document is attached before DoModal, so it is already there when the dialog starts.
        d->PonDocumento(documento(p));
        return d;
    });
}

// The order of these entries is the order of the visit. Those that need no special set-up go
// through `dialogo`; the ones written out in full need data prepared around the modal run or don't
// run modally at all.
void shell(std::vector<VentanaCatalogo>& c)
{
    c.push_back(dialogo(
        "60", [](ProgramaPrueba& p, QWidget* padre) { return std::make_unique<CDlgCalculadora>(contexto(p), padre); }));
    c.push_back(dialogo("91", [](ProgramaPrueba& p, QWidget* padre) {
        return std::make_unique<CDlgIndiceDeclaraciones>(contexto(p), padre);
    }));
    c.push_back(dialogo("109", [](ProgramaPrueba& p, QWidget* padre) {
        return std::make_unique<CDlgBuscarDeclaracion>(padre, &contexto(p).baseDatosRed());
    }));
    // A keyed message, shown on its own: the program answers the modal ones at once.
    c.push_back({"120", [](ProgramaPrueba& p, const ExaminaVentana& examina) {
                     MensajeResuelto m;
                     m.clave = "WIN001";
                     m.titulo = "ERROR";
                     m.texto = "-";
                     CDlgMensaje d(m, p.marco());
                     // Created without a modal loop and handed over directly, because ExaminaModal
                     // deliberately passes over message windows and would never examine this one.
                     d.Create();
                     QApplication::processEvents();
                     examina("120", d);
                     d.EndDialog(IDCANCEL);
                 }});
    // The findings of the declaration's check, as the status command shows them and as the
    // submission shows them.
    c.push_back({"136", [](ProgramaPrueba& p, const ExaminaVentana& examina) {
                     // Opened through the program's own command, so the dialog shows whatever the
                     // check finds in the declaration as it stands.
                     modal(
                         "136", p.marco(), [&](QWidget*) { p.Ejecuta(ID_ESTADO_DECLARACION); }, examina);
                 }});
    // The same with findings listed, as the user meets it: warnings only ("&Imprimir" on), and an
    // error among them ("&Imprimir" off); the instruction under the list shows in both.
    for (const auto& [nombre, error] : {std::pair<const char*, bool>{"136/avisos", false}, {"136/errores", true}})
        c.push_back({nombre, [nombre, error](ProgramaPrueba& p, const ExaminaVentana& examina) {
                         // Must stay a named local: it spoils the declaration when constructed and
                         // repairs it when destroyed, which has to happen only after the modal run
                         // below has ended.
                         const FaltasDeclaracion faltas(p, error);
                         modal(
                             nombre, p.marco(), [&](QWidget*) { p.Ejecuta(ID_ESTADO_DECLARACION); }, examina);
                     }});
    c.push_back(dialogo("136/presentacion", [](ProgramaPrueba& p, QWidget* padre) {
        auto d = std::make_unique<CDlgAvisosErrores>(contexto(p), padre);
        // These members are set between construction and DoModal, so that the dialog starts with
        // the declaration, its key and the submission mode already known.
        d->m_documento = documento(p);
        d->m_clave = documento(p)->clave();
        d->m_presentacion = 1;
        return d;
    }));
    c.push_back(dialogo("191", [](ProgramaPrueba& p, QWidget* padre) {
        // The cast gives null unless the open declaration is an income-tax one, as the
        // demonstration opened by ArrancaEnDemostracion is meant to be.
        return std::make_unique<CDlgResumenDeclaraciones>(dynamic_cast<CRentaDoc*>(documento(p)), padre);
    }));
    c.push_back(dialogo("194", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CIrAPaginaDlg>(padre); }));
    c.push_back(dialogo("320", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CDlgAcercaDe>(padre); }));
    c.push_back(dialogo("1854", [](ProgramaPrueba& p, QWidget* padre) {
        return std::make_unique<CDlgIntroduccion>(contexto(p).LetraIdioma(), padre);
    }));
    c.push_back(dialogo("1749", [](ProgramaPrueba& p, QWidget* padre) {
        return std::make_unique<CDlgExportacion>(contexto(p), nullptr, padre);
    }));
    c.push_back(dialogo("1751", [](ProgramaPrueba& p, QWidget* padre) {
        return std::make_unique<CDlgImportacion>(contexto(p), std::vector<NombreTransferencia>{}, nullptr, nullptr,
                                                 padre);
    }));
    c.push_back({"174", [](ProgramaPrueba& p, const ExaminaVentana& examina) {
                     // Built outside the modal call, so that it outlives the dialog constructed
                     // from it.
                     CDeclaracionExistente pregunta("DEMOSTRACION", contexto(p), {}, {"DEMOSTRACION"});
                     modal(
                         "174", p.marco(),
                         [&](QWidget* padre) {
                             CDlgDeclaracionExistente d(pregunta, padre);
                             d.DoModal();
                         },
                         examina);
                 }});
}

void salida(std::vector<VentanaCatalogo>& c)
{
    c.push_back(
        dialogo("96", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CDlgImprimiendo>(padre); }));
    c.push_back(dialogo("1538", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CDlgImprimir>(padre); }));
    // The same class serves 1733 and 1735; the number passed, 100 or 714, tells them apart.
    c.push_back(dialogo(
        "1733", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CDlgAvisoImpresion>(100, padre); }));
    c.push_back(dialogo(
        "1735", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CDlgAvisoImpresion>(714, padre); }));
    c.push_back(
        dialogo("272", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CDlgProgresoInternet>(padre); }));
    c.push_back(dialogo("274", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CDlgInternet>(padre); }));
}

void celdas(std::vector<VentanaCatalogo>& c)
{
    // One entry for each value of `titular`, named "198/0" to "198/3", so a fault can be traced to
    // the value that shows it.
    for (int titular : {0, 1, 2, 3})
        c.push_back(dialogo("198/" + std::to_string(titular), [titular](ProgramaPrueba& p, QWidget* padre) {
            auto d = std::make_unique<CDlgCalculoIntereses>(titular, padre);
            d->PonDocumento(documento(p));
            return d;
        }));
    c.push_back(declarado("168", DefinicionAsignacionIglesia));
    c.push_back(declarado("240", DefinicionFinesSociales));
    c.push_back(declarado("239", DefinicionFallecimiento));
    // Page 206 asks the program's tables for the farming activity's dialog by its number.
    c.push_back({"235", [](ProgramaPrueba& p, const ExaminaVentana& examina) {
                     // The registry record is written by hand with just the number and the size,
                     // and the program's own factory is asked for the dialog, so a number missing
                     // from its tables is noticed.
                     auto d = AperturaDialogosNelvar().fabrica(
                         EntradaRegistro{"", 235, DatosActividadAgraria::TamanoRegistro}, p.marco(), 0);
                     // On failure this leaves only the present entry; the rest of the catalogue
                     // can still run.
                     ASSERT_NE(d, nullptr) << "the program has no dialog 235";
                     d->PonDocumento(documento(p));
                     modal(
                         "235", p.marco(), [&](QWidget*) { d->DoModal(); }, examina);
                 }});
    c.push_back(dialogo(
        "249", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CDlgAsignacionSinMarcar>(padre); }));
    c.push_back(dialogo("312", [](ProgramaPrueba& p, QWidget* padre) {
        auto d = std::make_unique<CDlgElementoPatrimonial>(contexto(p), padre);
        d->PonDocumento(documento(p));
        return d;
    }));
    c.push_back(
        dialogo("315", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CDlgNombreApellidos>(padre); }));
    // The two forms are named "1853" and "1853/conyuge".
    for (bool conyuge : {false, true})
        c.push_back(
            dialogo(std::string("1853") + (conyuge ? "/conyuge" : ""), [conyuge](ProgramaPrueba&, QWidget* padre) {
                return std::make_unique<CDlgCriterioImputacion>(conyuge, padre);
            }));
    c.push_back(dialogo(
        "1844", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CDlgSociedadProfesional>(padre); }));
    c.push_back(dialogo("294", [](ProgramaPrueba& p, QWidget* padre) {
        auto d = std::make_unique<CDlgEpigrafes>(padre, &contexto(p).baseDatosLocal(), contexto(p).LetraIdioma());
        d->PonDocumento(documento(p));
        return d;
    }));
}

void actividades(std::vector<VentanaCatalogo>& c)
{
    c.push_back(dialogo("63", [](ProgramaPrueba& p, QWidget* padre) {
        return std::make_unique<CDlgSelActividad>(contexto(p), padre);
    }));
    c.push_back({"67 69 1742", [](ProgramaPrueba& p, const ExaminaVentana& examina) {
                     // The three data dialogs work on this selection dialog, which is never shown
                     // itself. It has to stay alive across all three runs, and that is why they
                     // share one entry whose examiner receives the names "67", "69" and "1742"
                     // separately.
                     CDlgSelActividad seleccion(contexto(p), p.marco());
                     modal(
                         "67", p.marco(), [&](QWidget*) { CDlgDatosActividad67(&seleccion).DoModal(); }, examina);
                     modal(
                         "69", p.marco(), [&](QWidget*) { CDlgDatosActividad69(&seleccion).DoModal(); }, examina);
                     modal(
                         "1742", p.marco(), [&](QWidget*) { CDlgDatosActividad1742(&seleccion).DoModal(); }, examina);
                 }});
    // The information dialog of each kind: 221 for most activities, 224, 226 and 229 for the others.
    for (const auto& [nombre, actividad] :
         std::vector<std::pair<std::string, int>>{{"221", 1}, {"224", 173}, {"226", 174}, {"229", 143}})
        c.push_back(dialogo(nombre, [actividad](ProgramaPrueba& p, QWidget* padre) {
            // The activity number alone makes the factory choose the dialog: for example, 1 leads
            // to the one catalogued as 221 and 173 to the one catalogued as 224.
            return CreaDlgInfoActividad(actividad, contexto(p), padre);
        }));
    c.push_back(dialogo(
        "1808", [](ProgramaPrueba&, QWidget* padre) { return std::make_unique<CDlgNuevasActividades>(padre); }));
}

void modulos(std::vector<VentanaCatalogo>& c)
{
    // These factories take no parent, so the one offered by `dialogo` goes unused.
    for (int n : {201, 204, 207, 210, 213, 216, 321})
        c.push_back(dialogo(std::to_string(n), [n](ProgramaPrueba&, QWidget*) { return CreaDialogoModulo(n); }));
    // Template 1829 serves two kinds of product, so the second is listed as "1829/2" to keep the
    // names distinct.
    const std::pair<const char*, DialogoProducto> productos[] = {
        {"98", DialogoProducto::PorcinoAvicultura},
        {"1829", DialogoProducto::RestoProductos},
        {"105", DialogoProducto::RestoProductosTierras},
        {"1829/2", DialogoProducto::RestoProductos2},
    };
    for (const auto& [nombre, producto] : productos)
        c.push_back(dialogo(nombre, [producto](ProgramaPrueba&, QWidget*) { return CreaDialogoProducto(producto); }));
    // The classes whose yields have a reduced index and say so in a note.
    const std::tuple<const char*, DialogoProducto, int> notas[] = {
        {"1829/clase7", DialogoProducto::RestoProductos, 7},
        {"105/clase8", DialogoProducto::RestoProductosTierras, 8},
    };
    for (const auto& [nombre, producto, clase] : notas)
        c.push_back(dialogo(nombre, [producto, clase](ProgramaPrueba&, QWidget*) {
            auto d = CreaDialogoProducto(producto);
            // Set before the dialog runs, since the note depends on the class; the plain entries
            // above leave the default.
            d->Clase = clase;
            return d;
        }));
}

void borrador(std::vector<VentanaCatalogo>& c)
{
    // The draft preview's own bar (310).
    c.push_back({"310", [](ProgramaPrueba& p, const ExaminaVentana& examina) {
                     // The preview is a child window and not a modal one, so the command returns
                     // at once and the window is examined directly, without ExaminaModal.
                     ASSERT_TRUE(p.Ejecuta(ID_FILE_PRINT_PREVIEW));
                     QApplication::processEvents();
                     CMDIChildWnd* hijo = p.marco()->MDIGetActive();
                     // Guards against there being no active child; either way a missing preview
                     // ends this entry at the check below.
                     auto* prevista = hijo ? dynamic_cast<CPrevista*>(hijo->GetActiveView()) : nullptr;
                     ASSERT_NE(prevista, nullptr);
                     CMyPreviewView* vista = prevista->vistaPrevia();
                     examina("310", *vista);
                     // Closed by its own button, as `cierra` is meant for dialogs. The deferred
                     // deletion sent below removes its frame, so the next entry starts from the
                     // ordinary page.
                     vista->botonCerrar()->click();
                     QApplication::processEvents();
                     QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                 }});
}

void asistentes(std::vector<VentanaCatalogo>& c)
{
    // The family-data sheet of the open declaration: command 2067.
    c.push_back({"2067", [](ProgramaPrueba& p, const ExaminaVentana& examina) {
                     modal(
                         "2067", p.marco(), [&](QWidget*) { p.Ejecuta(ID_DATOS_FAMILIARES); }, examina);
                 }});
}

}  // namespace

// Blanks fields of the open declaration so that its check has something to report: one field of
// the person on view for a warning and, with `error`, the Delegacion field as well. The whole
// block and the modified flag are kept for the destructor.
FaltasDeclaracion::FaltasDeclaracion(ProgramaPrueba& programa, bool error) : m_documento(documento(programa))
{
    namespace DF = DatosFamiliares;
    // With any other kind of document nothing is saved or changed; the empty block then tells the
    // destructor that there is nothing to restore.
    auto* renta = dynamic_cast<CRentaDoc*>(m_documento);
    if (!renta) {
        ADD_FAILURE() << "no income-tax declaration open";
        return;
    }
    // Both the copy and the flag must be taken before the first write below, or the altered state
    // would be what is put back.
    m_bloque.assign(m_documento->Bloque(), m_documento->Bloque() + m_documento->TamanioBloque());
    m_modificado = m_documento->IsModified();
    const int p = renta->vistaPersona();
    constexpr std::size_t kAnchoCampo22 = 9;
    m_documento->RellenaBloque(DF::Posicion.en(DF::campo22(p)), 0, kAnchoCampo22);
    if (error)
        m_documento->RellenaBloque(DF::Posicion.en(DF::Delegacion), 0, DF::AnchoDelegacion);
}

// Restores in a fixed order: first the data, then the modified flag, so that a mark left by the
// write is undone, and last the check, so that the findings are worked out again from the restored
// data.
FaltasDeclaracion::~FaltasDeclaracion()
{
    if (m_bloque.empty())
        return;
    m_documento->EscribeBloque(0, m_bloque.data(), m_bloque.size());
    m_documento->SetModifiedFlag(m_modificado);
    m_documento->ValidaDeclaracion(0);
}

// Runs `abre`, which is expected to block in a modal loop, and examines the first visible modal
// window that appears during it. Returns false when `abre` came back without such a window;
// `examina` was then not called.
bool ExaminaModal(const std::function<void()>& abre, const std::function<void(QWidget&)>& examina)
{
    bool visto = false;
    // The timer can act while `abre` blocks because the dialog's nested event loop delivers its
    // timeouts. Being a local, it takes its connection with it on return, so the lambda never
    // outlives the variables that it refers to.
    QTimer reloj;
    reloj.setInterval(1);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // Waits for the next tick while there is no window or it is not yet visible. Message
        // windows are passed over because the program answers them itself, and `visto` keeps a
        // second modal window from being examined.
        if (!w || visto || dynamic_cast<CDlgMensaje*>(w) || !w->isVisible())
            return;
        // Marked before events are processed and before the examiner runs, as either can come back
        // into this handler.
        visto = true;
        reloj.stop();
        QApplication::processEvents();
        examina(*w);
        // Ending the window is what lets `abre` return; without it the call below would block for
        // good.
        cierra(*w);
    });
    reloj.start();
    abre();
    // Needed for the case where no window was examined and the timer is still running.
    reloj.stop();
    return visto;
}

// Stores the demonstrations first, since the start looks one up in its index. True only if the
// program started and a declaration is really open, which the entries of the catalogue rely on.
bool ArrancaEnDemostracion(ProgramaPrueba& programa)
{
    GuardaDemostraciones(programa.carpetaDatos());
    return programa.Arranca(AbreEnIndice("DEMOSTRACION")) && programa.app().DameDocumento();
}

// Fixes the order of the visit. The windows share one program, so each entry has to leave it as it
// found it, with the declaration open and no window of its own remaining.
std::vector<VentanaCatalogo> CatalogoVentanas()
{
    std::vector<VentanaCatalogo> c;
    registro(c);
    shell(c);
    salida(c);
    celdas(c);
    actividades(c);
    modulos(c);
    borrador(c);
    asistentes(c);
    return c;
}

// True for an unchecked option whose exclusive set already has another one checked. With options A
// and B and A checked, B gives true and A gives false; with neither checked both give false.
bool OtraOpcionDelGrupo(QWidget* w)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || b->isChecked())
        return false;
    // A button in a group is judged by that group alone. As this button is unchecked, a checked
    // button in the group is necessarily another one.
    if (QButtonGroup* g = b->group())
        return g->exclusive() && g->checkedButton();
    auto* r = qobject_cast<QRadioButton*>(w);
    // Without a group, only radio buttons that exclude their siblings form a set, and without a
    // parent there are no siblings.
    if (!r || !r->autoExclusive() || !r->parentWidget())
        return false;
    // Qt applies this automatic exclusion among children of the same parent that belong to no
    // group, so grouped buttons and deeper descendants are left out.
    for (QRadioButton* otro : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (otro != r && otro->autoExclusive() && !otro->group() && otro->isChecked())
            return true;
    return false;
}
