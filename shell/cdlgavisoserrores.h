#pragma once

#include <platform/ui/cdialog.h>

#include <QSize>

#include <functional>
#include <string>

class CContexto;
class CGridCtrl;
class CKodalDoc;

/// Dialog 136 "Avisos y errores": the findings of the open declaration's last check, one grid
/// row each with its severity image and message text. A double click (or "&Revisar") jumps to
/// the finding's page and field through message 1035; "&Imprimir" ("Escribir" in the
/// submission form) is disabled by any error; "Imprimir &Errores" prints the list. A list that is
/// only partial (findings lost by the check, or Corregix not read to its end) is reported so, and
/// "&Imprimir" stays disabled, the text under the list saying why.
class CDlgAvisosErrores : public CDialog {
public:
    explicit CDlgAvisosErrores(CContexto& contexto, QWidget* padre = nullptr);

    static PlantillaDialogo Plantilla();

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    intptr_t WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam) override;

    /// Fills the grid from Corregix; the number of findings listed.
    int LlenaRejilla();
    CGridCtrl* rejilla() const { return m_rejilla; }

    /// The declaration key (blank-padded), the document, and 1 for a telematic submission.
    std::string m_clave;
    CKodalDoc* m_documento = nullptr;
    int m_presentacion = 0;
    /// The tax-assignment question (dialog 249): given 1 for a submission, returns its answer.
    std::function<int(int presentacion)> m_preguntaAsignacion;
    /// Receiver of message 1035 (the main frame); none when null.
    QObject* m_marco = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void salta(int fila);
    void imprimeOEscribe();
    void imprimeErrores();
    /// The assignment question of the print and write buttons; false when the dialog ended.
    bool preguntaAsignacion();
    void posta1035(int pagina, int campo);

    CContexto& m_contexto;
    CGridCtrl* m_rejilla = nullptr;
    QSize m_cliente{-1, -1};
    /// The grid's width and its cells' width when the description column was last fitted.
    int m_anchoRejilla = -1;
    int m_anchoCeldas = -1;
};
