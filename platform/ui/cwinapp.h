#pragma once

#include <platform/ui/ccmdtarget.h>
#include <platform/ui/cimpresora.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CContextoVentanas;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class QObject;

/// The application object: start-up, message loop, shut-down, templates, help. It works with the
/// newest windows context alive when it is built (a test's), else it starts its own; the context's
/// windows reach it there.
class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    /// The windows context the application works with.
    CContextoVentanas& ventanas() const { return *m_ventanas; }

    /// Runs InitInstance, the message loop and ExitInstance (which runs also when start-up fails,
    /// after the main window is destroyed). Returns ExitInstance's code.
    int Run();
    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return m_codigoSalida; }

    /// Help for context `datos` with command HELP_CONTEXT or HELP_FINDER.
    virtual void WinHelp(unsigned datos, unsigned comando);
    std::string m_pszHelpFilePath;

    /// The printer every print dialog of the application opens on, with its settings; none: the
    /// system's default printer as the dialog finds it.
    virtual std::optional<DescripcionImpresora> ImpresoraAplicacion() { return std::nullopt; }

    void AddDocTemplate(std::unique_ptr<CDocTemplate> plantilla);
    /// Deletes every template with its documents (the language switch rebuilds them).
    void BorraPlantillas();
    const std::vector<std::unique_ptr<CDocTemplate>>& plantillas() const { return m_plantillas; }
    /// Asks every document to save when modified; false when one refuses.
    bool SaveAllModified();
    void CloseAllDocuments();

    CFrameWnd* m_pMainWnd = nullptr;
    /// Destroys the main window (its OnDestroy runs once) and forgets it.
    void DestruyeVentanaPrincipal();

    /// Code that ExitInstance returns: the loop's, or what a failed start-up set.
    int m_codigoSalida = 0;

private:
    std::unique_ptr<CContextoVentanas> m_ventanasPropias;
    CContextoVentanas* m_ventanas = nullptr;
    std::vector<std::unique_ptr<CDocTemplate>> m_plantillas;
    std::unique_ptr<QObject> m_devuelveActivacion;
};
