#pragma once

#include <core/interfacesdocumento.h>
#include <platform/ui/cdocument.h>
#include <views/idocumentodeclaracion.h>

#include <functional>
#include <memory>

class CContexto;
class CKodalDoc;
class IAsistenteFamiliar;

/// The window side of one open declaration: the template's document, owning the headless
/// declaration document (form 100 or 714) and giving it its windows: save question, strings,
/// status bar panes, sections bar, wait cursor, the active page view.
class CDocumentoDeclaracion : public CDocument, public IEntornoDocumento, public IDocumentoDeclaracion {
public:
    /// What the document asks of the program beyond the main frame.
    struct Enlaces {
        std::function<void(int base)> muestraBarraApartados;
        std::function<void()> ocultaBarraApartados;
        /// Called when the declaration closed; `borrada` when its new, never saved row went.
        std::function<void(bool borrada)> cerrada;
    };

    /// `formulario` 100 (income tax) or 714 (wealth tax), on the program's `contexto`.
    CDocumentoDeclaracion(CContexto& contexto, int formulario, Enlaces enlaces, IAsistenteFamiliar* asistente);
    ~CDocumentoDeclaracion() override;

    CKodalDoc* declaracion() const override { return m_declaracion.get(); }
    int formulario() const { return m_formulario; }

    bool IsModified() const override;
    void SetModifiedFlag(bool modificado = true) override;
    bool SaveModified() override;
    /// Closes the declaration (which may delete a new row never saved) and then the document.
    void OnCloseDocument() override;

    // IEntornoDocumento
    IVistaPagina* VistaActiva() override;
    void ActualizaVistas(long hint) override;
    int PreguntaGuardar(const std::string& clave) override;
    void AvisoCadena(int idCadena) override;
    std::string Cadena(int id, const std::string& defecto) const override;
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

private:
    int m_formulario;
    Enlaces m_enlaces;
    std::unique_ptr<CKodalDoc> m_declaracion;
    int m_esperas = 0;
};
