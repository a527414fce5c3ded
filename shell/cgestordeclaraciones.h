#pragma once

#include <platform/ui/elementomenu.h>
#include <views/ccatalogopaginas.h>
#include <views/igestordeclaraciones.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CContexto;
class CDeclarTemplate;
class CDlgIndiceDeclaraciones;
class CDocumentoDeclaracion;
class CKodalApp;
class IAsistenteFamiliar;

/// The road from the New and Open commands to the one open declaration: the declarations index,
/// the two declaration templates (126 "VadOravi" income tax, 133 "VuzIdadar" wealth tax), the
/// closing of the open declaration (a pending field first, then the save question), the menu of
/// the open declaration's form and its sections bar. The declarations open on the application's
/// context; a declaration chosen in the index opens through the application.
class CGestorDeclaraciones : public IGestorDeclaraciones {
public:
    explicit CGestorDeclaraciones(CKodalApp& app);
    ~CGestorDeclaraciones() override;

    void Nueva() override { EligeYAbreDeclaracion(1); }
    void Abrir() override { EligeYAbreDeclaracion(0); }

    /// Mode 1 new, 0 existing: the index, then the chosen declaration.
    void EligeYAbreDeclaracion(int modo);
    /// Shows the index after closing the open declaration. The kind chosen (2 income tax,
    /// 3 wealth tax) or -1; `modo` as the index left it, `clave` in Windows-1252.
    int EligeDeclaracion(int& modo, std::string& clave, std::string& texto);

    CKodalDoc* DocumentoAbierto() override;
    INavegacionPaginas* Navegacion() override;
    CCmdTarget* ComandosDeclaracion() override;
    std::string ClaveAbierta() override;
    /// The kind that picks the open declaration's template: 3 wealth tax, 2 income tax.
    int TipoAbierta() override;
    void ActualizaCampoActivo() override;
    int CierraDeclaracionAbierta() override;
    bool BorradaAlCerrar() override { return m_borrada; }
    bool AbreDeclaracion(const std::string& clave, int tipo, const std::string& texto, int modo) override;

    CDocumentoDeclaracion* documentoAbierto() const;
    const std::vector<std::unique_ptr<CDeclarTemplate>>& plantillas() const { return m_plantillas; }

    // Connections to the windows of the program.
    /// The sections bar: shown with a page base (200, 300) as its setting says, and hidden.
    std::function<void(int base)> m_muestraBarraApartados;
    std::function<void()> m_ocultaBarraApartados;
    std::function<bool()> m_barraApartadosVisible;
    /// Puts a menu on the main frame (default: the frame's plain menu).
    std::function<void(const std::vector<ElementoMenu>&)> m_ponMenu;
    /// The family-data wizard that a new income-tax declaration runs first.
    IAsistenteFamiliar* m_asistente = nullptr;
    /// A wizard owned by the manager, which becomes m_asistente.
    void PonAsistente(std::unique_ptr<IAsistenteFamiliar> asistente);
    /// The page classes the declarations' pages are shown with.
    CCatalogoPaginas& catalogoPaginas() { return m_catalogo; }
    /// Commands the program adds to each declaration document when it is made (the draft).
    std::function<void(CDocumentoDeclaracion&)> m_comandosDocumento;
    /// Runs the index modally and returns its end code (tests may drive it otherwise).
    std::function<int(CDlgIndiceDeclaraciones&)> m_ejecutaIndice;

private:
    void cerrada(bool borrada);

    CKodalApp& m_app;
    CCatalogoPaginas m_catalogo;
    std::unique_ptr<IAsistenteFamiliar> m_asistentePropio;
    std::vector<std::unique_ptr<CDeclarTemplate>> m_plantillas;
    bool m_borrada = false;
};

/// The program's one declarations manager, made for `app`, which owns it.
CGestorDeclaraciones& InstalaGestorDeclaraciones(CKodalApp& app);
