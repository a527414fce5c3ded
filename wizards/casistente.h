#pragma once

#include <QDialog>
#include <QPointer>

#include <string>
#include <vector>

class CHoverButton;
class QAbstractButton;
class CTemplatePropPg;
class QHBoxLayout;
class QPushButton;
class QTabWidget;

// Own buttons of the sheets and the standard buttons they replace.
constexpr int ID_ASISTENTE_AYUDA = 504;
constexpr int ID_ASISTENTE_ACEPTAR = 505;
constexpr int ID_ASISTENTE_CANCELAR = 506;
constexpr int ID_ASISTENTE_APLICAR = 507;
constexpr int ID_HOJA_APLICAR = 0x3021;
constexpr int ID_HOJA_AYUDA = 9;

/// Buttons a sheet can be asked to press.
enum BotonHoja { PSBTN_APLICAR, PSBTN_CANCELAR, PSBTN_AYUDA };

/// Base of the program's tabbed sheets: every page reachable through its tab, the standard buttons
/// replaced by the program's icon buttons (Aceptar 505, 507, Cancelar 506, Ayuda 504) when a page asks
/// for them, the standard OK command and Enter going to OnFinalizar and the own buttons to OnBoton.
class CAsistente : public QDialog {
public:
    CAsistente(const std::string& titulo, QWidget* padre = nullptr, int primeraPagina = 0);
    ~CAsistente() override;

    /// Adds `pagina` at the end; the sheet owns it until RemovePage.
    void AddPage(CTemplatePropPg* pagina);
    /// Takes `pagina` out of the sheet; the caller owns it again.
    void RemovePage(CTemplatePropPg* pagina);
    int GetPageCount() const;
    CTemplatePropPg* GetPage(int indice) const;
    int GetActiveIndex() const;
    CTemplatePropPg* GetActivePage() const;
    /// Makes page `indice` the active one: its initialisation the first time, then its activation.
    bool SetActivePage(int indice);

    /// Runs the sheet modally; 1 when it ended with OK, 2 when cancelled.
    int DoModal();
    /// What DoModal does before the modal loop: the first page becomes active.
    void Arranca();
    /// How the sheet ended, -1 while it runs.
    int codigoFin() const { return m_codigoFin; }
    void EndDialog(int codigo);
    /// The standard button's action.
    void PressButton(BotonHoja boton);

    /// Builds the own buttons over the standard ones, once per sheet.
    void CreaBotonesFinal();
    /// The help of the active page.
    void AyudaPagina();

    /// The standard OK command (and Enter): ends the sheet with 1.
    virtual void OnFinalizar();
    virtual void OnSinUso() {}
    /// Own button `id` was pressed.
    virtual void OnBoton(int id);

    /// The own button `id`, or null before they are built.
    CHoverButton* BotonPropio(int id) const;
    /// The Aceptar the sheet shows (its own or the standard one), null when none shows.
    QAbstractButton* BotonAceptar() const;
    /// The standard button `id` (1, 2, 0x3021, 9).
    QPushButton* BotonEstandar(int id) const;
    /// False once the sheet has ended: the boxes it hides on the way out check nothing.
    bool enMarcha() const { return m_enMarcha; }

    int m_botonesReemplazados = 0;
    int m_mascaraBotones = 519;

protected:
    /// Deletes every page. A sheet whose pages' cells store into the sheet's own buffers calls it
    /// from its destructor: a focused cell stores its text when the sheet goes, and the buffers
    /// must still be there.
    void BorraPaginas();
    void keyPressEvent(QKeyEvent* e) override;
    /// The arrows on the sheet's buttons go into the active page's boxes.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;
    void accept() override;

private:
    void activa(int indice);
    void ordenaTabulacion(CTemplatePropPg* p);

    QTabWidget* m_pestanas;
    QHBoxLayout* m_filaBotones;
    std::vector<std::pair<int, QPushButton*>> m_estandar;
    std::vector<std::pair<int, CHoverButton*>> m_propios;
    std::vector<CTemplatePropPg*> m_iniciadas;
    QPointer<CTemplatePropPg> m_activa;
    int m_primeraPagina;
    bool m_enMarcha = false;
    int m_codigoFin = -1;
};
