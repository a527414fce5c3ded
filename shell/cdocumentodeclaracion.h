#pragma once

#include <core/interfacesdocumento.h>
#include <platform/ui/cdocument.h>
#include <platform/ui/cimpresora.h>
#include <views/idocumentodeclaracion.h>
#include <views/inavegacionpaginas.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CCatalogoPaginas;
class CFrameWnd;
class CMDIFrameWnd;
class CContexto;
class CIrAPaginaDlg;
class CKodalDoc;
class CRentaDoc;
class IAsistenteFamiliar;

/// The window side of one open declaration: the template's document, owning the headless
/// declaration document (form 100 or 714) and giving it its windows: the page views in child
/// frames, save question, strings, status bar panes, sections bar, wait cursor. It answers the
/// declaration's commands (save, close, pages, check, person views, family data, summary) and is
/// the page navigation that message 1035 drives.
class CDocumentoDeclaracion : public CDocument,
                              public IEntornoDocumento,
                              public IDocumentoDeclaracion,
                              public INavegacionPaginas {
public:
    /// What the document asks of the program beyond the main frame.
    struct Enlaces {
        std::function<void(int base)> muestraBarraApartados;
        std::function<void()> ocultaBarraApartados;
        /// Whether the sections bar is shown (check mark of 134).
        std::function<bool()> barraApartadosVisible;
        /// Called when the declaration closed; `borrada` when its new, never saved row went.
        std::function<void(bool borrada)> cerrada;
        /// The program's main window, over which the document's dialogs and page frames open.
        std::function<CFrameWnd*()> principal;
        /// The declaration a language switch would reopen is forgotten.
        std::function<void()> olvidaClaveReabrir;
        /// The application's printer, which the print dialog opens on (none: "Fichero PDF").
        std::function<std::optional<DescripcionImpresora>()> impresora;
        /// The page classes the program has.
        const CCatalogoPaginas* catalogo = nullptr;
    };

    /// `formulario` 100 (income tax) or 714 (wealth tax), on the program's `contexto`.
    CDocumentoDeclaracion(CContexto& contexto, int formulario, Enlaces enlaces, IAsistenteFamiliar* asistente);
    ~CDocumentoDeclaracion() override;

    CKodalDoc* declaracion() const override { return m_declaracion.get(); }
    /// The catalogue's.
    const EnlacesVista* enlacesVista() const override;
    int formulario() const { return m_formulario; }

    bool IsModified() const override;
    void SetModifiedFlag(bool modificado = true) override;
    /// A view leaving the document stops being the declaration's current page view.
    void RemoveView(CView* vista) override;
    bool SaveModified() override;
    /// Closes the declaration (which may delete a new row never saved) and then the document.
    void OnCloseDocument() override;

    // IEntornoDocumento
    IVistaPagina* VistaActiva() override;
    void CierraMarcoSinPagina() override;
    IVistaPagina* MuestraVistaPagina(const std::string& clase) override;
    void CierraOtrasVentanas(IVistaPagina* conservar) override;
    void ActualizaVistas(long hint) override;
    void CierraVentanas() override;
    int PreguntaGuardar(const std::string& clave) override;
    void AvisoCadena(int idCadena) override;
    std::string Cadena(int id, const std::string& defecto) const override;
    std::string Texto(const std::string& clave, const std::string& defecto) const override;
    void PonTextoPanel(int panel, const std::string& texto) override;
    void VaciaTextoEstado() override;
    void PonTipoDeclaracion(int base) override;
    void OcultaBarraApartados() override;
    void OlvidaClaveReabrir() override;
    void CursorEspera(bool espera) override;
    void MuestraAvisosErrores() override;
    /// Dialog 249 over the main window.
    int PreguntaAsignacion(int presentacion) override;
    void MuestraResumenResultados() override;
    void IrAPagina(int pagina, int campo) override;
    int ConfirmaAvisosErrores() override;
    /// Dialog 274 over the main window, in the folder of the declarations database.
    bool PideFicheroInternet(std::string& nombre, int& papel) override;
    /// The form's data-file writer with dialog 272; string 73 and the cause when it fails.
    int GrabaFicheroInternet(const std::string& nombre) override;
    void AvisoTexto(const std::string& texto) override;
    /// Dialog 1538, the page records in a private folder, the print with dialog 96, reminder 1733/1735.
    int ImprimeDeclaracion(const DatosImpresion& datos) override;

    // INavegacionPaginas
    int NumeroPaginas() override;
    bool MuestraPagina(int indice, int campo) override;
    void PonPaginaActual(int indice) override;
    bool IrACampo(int campo) override;
    int TipoDeclaracion() override;
    void EditaDatosFamiliares() override;
    void ActualizaBarraEstado() override;

    /// Command 2026 (and 2044, its context-menu item): the go-to-page dialog, modal.
    void OnIrAPagina();
    /// The main window (null when there is none) and the same as the MDI frame it is.
    CFrameWnd* principal() const;
    CMDIFrameWnd* marcoPrincipal() const;
    /// The go-to-page dialog while it runs, else null.
    CIrAPaginaDlg* dialogoIrAPagina() const { return m_dialogoIrAPagina; }

private:
    void registraComandos();
    void registraComandosRenta();
    CRentaDoc* renta() const;
    /// The form's page records to the file `nombre`, or into `registros` for the print, with the
    /// progress window; a failure the user did not cancel is shown. 1 written.
    int EscribeRegistros(const std::string& nombre, std::string* registros = nullptr);

    int m_formulario;
    Enlaces m_enlaces;
    std::unique_ptr<CKodalDoc> m_declaracion;
    CIrAPaginaDlg* m_dialogoIrAPagina = nullptr;
    int m_esperas = 0;
};
