/*
 * Opens the dialog a selection cell names and carries its bytes to and from the declaration.
 * AbreDialogo routes by name: IDD_EPIGRAFE goes to epigrafe, the two family pages to
 * AbreFilasFamiliares, and the names in kDialogos to declarado with their number and byte count.
 * declarado and epigrafe copy the values in, run the dialog and write back only on IDOK. A runner
 * given to the constructor takes the place of DoModal and is also handed to the family pages.
 */
#include <app/seleccionnelvar.h>

#include <controls/ceditex.h>
#include <controls/controldescriptor.h>
#include <controls/enlacedosdirecciones.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <dialogs/actividades/aperturaactividades.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/cdlgcriterioimputacion.h>
#include <dialogs/base/cdlgepigrafes.h>
#include <dialogs/base/cdlgnombreapellidos.h>
#include <dialogs/base/registrodialogos.h>
#include <platform/ui/constantes.h>
#include <wizards/casistentefamiliar.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

CKodalDoc* documentoDe(const CEditEx& edit) { return edit.descriptor() ? edit.descriptor()->documento : nullptr; }

// Dialogs opened by name, the bytes they exchange and the registry number that builds them.
struct DialogoSeleccion {
    const char* nombre;
    int numero;
    std::size_t bytes;
};
// bytes is the length exchanged in both directions, so it must fit the memory behind the cell:
// IDD_NOMAPE covers 47 bytes from enlace.
constexpr DialogoSeleccion kDialogos[] = {
    {"IDD_NOMAPE", 315, 47},
    {"IDD_DECCONSN", 1805, 2},
    {"IDD_PERIMPO", 1853, 4},
    // The assignment marks: the church marks and the social-purpose marks that follow them.
    {"IDD_IGLESIAS", 168, 15},
    {"IDD_IGLESIASNO", 240, 10},
};

}  // namespace

SeleccionNelvar::SeleccionNelvar(FabricaDialogos fabrica, std::function<int(CTemplateDlg&)> ejecuta)
    : m_fabrica(std::move(fabrica)), m_ejecuta(std::move(ejecuta))
{}

int SeleccionNelvar::ejecuta(CTemplateDlg& dialogo) { return m_ejecuta ? m_ejecuta(dialogo) : dialogo.DoModal(); }

int SeleccionNelvar::AbreDialogo(CEditEx& edit, const std::string& nombre, int variante, const std::string& titulo,
                                 void* enlace)
{
    if (nombre == "IDD_EPIGRAFE")
        return epigrafe(edit, variante, enlace);
    // The family-data wizard's descendants and ascendants pages, on their own.
    if (nombre == "IDD_DESCENDIENTES" || nombre == "IDD_ASCENDIENTES") {
        CKodalDoc* documento = documentoDe(edit);
        if (!documento || !enlace)
            return 2;
        std::function<int(CTemplateDlg&)> corre;
        // corre stays empty when there is no runner; a lambda wrapped around an empty m_ejecuta
        // would look callable and throw std::bad_function_call when used.
        if (m_ejecuta)
            corre = [this](CTemplateDlg& d) { return m_ejecuta(d); };
        return AbreFilasFamiliares(nombre, *documento, static_cast<unsigned char*>(enlace), &edit, corre);
    }
    for (const DialogoSeleccion& d : kDialogos)
        if (nombre == d.nombre)
            return declarado(edit, d.numero, variante, titulo, enlace, d.bytes);
    return 2;
}

int SeleccionNelvar::declarado(CEditEx& edit, int numero, int variante, const std::string& titulo, void* enlace,
                               std::size_t bytes)
{
    CKodalDoc* documento = documentoDe(edit);
    std::unique_ptr<CDialogoDeclarado> dialogo;
    // 315 and 1853 have classes of their own and need no factory; for other numbers dialogo stays
    // null without m_fabrica.
    if (numero == 315) {
        dialogo = std::make_unique<CDlgNombreApellidos>(&edit);
    } else if (numero == 1853) {
        // With no document or no subjects the flag is false and the array is not read.
        const std::int32_t* sujetos = documento ? documento->sujetosDeclaracion() : nullptr;
        dialogo = std::make_unique<CDlgCriterioImputacion>(sujetos && sujetos[2] != 0, &edit);
    } else if (m_fabrica) {
        // This unnamed entry serves only when the registry has none for the number; the exchange
        // below uses bytes in either case.
        EntradaRegistro entrada{"", numero, static_cast<int>(bytes)};
        if (const EntradaRegistro* e = EntradaDialogo(numero))
            entrada = *e;
        dialogo = m_fabrica(entrada, &edit, 0);
    }
    if (!dialogo) {
        if (documento)
            documento->contexto().Anota("selección", "sin diálogo para " + std::to_string(numero));
        return 2;
    }
    // One stretch over the cell's memory serves both ways: it fills the dialog here and receives
    // the accepted values after IDOK.
    const TramoDetalle tramo{static_cast<unsigned char*>(enlace), bytes, true};
    CopiaEnDialogo(*dialogo, {&tramo, 1});
    dialogo->PonDocumento(documento);
    if (numero == 168 || numero == 240) {
        // The assignment is chosen in any view: these two open as in the family unit's.
        SituacionDialogo s = dialogo->situacion();
        s.vistaPersona = 1;
        dialogo->PonSituacion(s);
    }
    if (documento) {
        dialogo->PonMensajes(&documento->contexto().mensajes());
        dialogo->BloqueDeclaracion = documento->Bloque();
    }
    dialogo->Variante = variante;
    // An empty title leaves the dialog's own in place.
    if (!titulo.empty())
        dialogo->Titulo = titulo;
    const int r = ejecuta(*dialogo);
    if (r == IDOK)
        DevuelveDeDialogo(*dialogo, {&tramo, 1}, documento);
    return r;
}

int SeleccionNelvar::epigrafe(CEditEx& edit, int variante, void* enlace)
{
    CKodalDoc* documento = documentoDe(edit);
    // Here enlace must point to an EnlaceDosDirecciones, not to plain bytes as in declarado:
    // primera holds the code and is required, segunda holds the one-byte section and may be null.
    auto* dos = static_cast<EnlaceDosDirecciones*>(enlace);
    if (!documento || !dos || !dos->primera)
        return 2;
    // Variants 1 and 3 pass five characters, 2 three; any other passes none.
    const std::size_t caracteres = variante == 1 || variante == 3 ? 5 : variante == 2 ? 3 : 0;
    CDlgEpigrafes dialogo(&edit, &documento->contexto().baseDatosLocal(), documento->contexto().LetraIdioma());
    dialogo.Variante = variante;
    dialogo.PonDocumento(documento);
    dialogo.PonMensajes(&documento->contexto().mensajes());
    // The length is explicit, so the code needs no terminator: variant 2 takes exactly 3 bytes
    // from primera, and variant 0 gives an empty string.
    dialogo.PonCodigo(std::string(static_cast<const char*>(dos->primera), caracteres));
    if (dos->segunda)
        dialogo.PonSeccion(*static_cast<const unsigned char*>(dos->segunda));
    const int r = ejecuta(dialogo);
    if (r == IDOK) {
        EscribeEnDeclaracion(documento, dos->primera, dialogo.Codigo().data(), caracteres);
        if (dos->segunda) {
            const unsigned char seccion = dialogo.Seccion();
            EscribeEnDeclaracion(documento, dos->segunda, &seccion, 1);
        }
    }
    return r;
}

int SeleccionNelvar::SeleccionaActividad(CEditEx& edit, std::int32_t modo, std::int32_t id, const std::string& clave,
                                         CDatosMod& resultado)
{
    CKodalDoc* documento = documentoDe(edit);
    // Without a declaration there is no context to select from: the answer is a cancel and
    // resultado is left alone.
    if (!documento)
        return IDCANCEL;
    // The leading :: is needed, since inside the class the member of the same name hides the free
    // function.
    return ::SeleccionaActividad(documento->contexto(), &edit, modo, id, clave, resultado);
}
