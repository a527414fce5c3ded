#pragma once

#include <platform/ui/cdialog.h>

#include <QFont>
#include <QWizardPage>

#include <string>

/// A child control that exchanges its value with the data it is bound to.
class IIntercambioDatos {
public:
    virtual ~IIntercambioDatos() = default;
    /// 1 stores the control's text into its bound value, 0 shows the bound value.
    virtual void IntercambiaDatos(int guardar) = 0;
};

/// Makes every direct child that exchanges data (the bound edits too) store (1) or show (0) its value.
void ActualizaDatosHijos(QWidget* ventana, int guardar);
/// Makes every direct child edit (id above 0 and not 2) editable (1) or disabled and read-only.
void PermiteEdicion(QWidget* ventana, int permitir);

/// Base of the wizard pages: Arial font, disabled edits in light yellow, Enter and the arrows
/// move the focus, Esc cancels, F1 opens the help (the index unless a page gives its own topic), and
/// the edits' notifications become calls.
class CTemplatePropPg : public QWizardPage, public CPropietarioEdiciones {
public:
    explicit CTemplatePropPg(int idPlantilla, QWidget* padre = nullptr);
    ~CTemplatePropPg() override;

    int notify(int id, int codigo) override;

    /// Opens the application's help at TemaAyuda().
    virtual void MuestraAyuda();
    /// The page's help topic: the help index (1) unless a page gives its own.
    virtual int TemaAyuda() const { return 1; }
    virtual int OnSalidaCampo(int) { return 0; }
    virtual int OnValorCambiado(int) { return 0; }
    virtual int OnEntradaCampo(int) { return 0; }
    virtual int OnCambioTexto(int) { return 0; }
    virtual int OnDetalleCambiado(int) { return 0; }
    virtual int OnSeleccionCampo(int) { return 0; }

    /// Moves the page, keeping its size, to the centre of the main window (a page of its own only).
    void CentraEnVentanaPrincipal();
    /// What the page does at initialisation: centre it and make the shared colours.
    virtual bool OnInitDialog();
    /// The page becomes the sheet's active page (after its initialisation the first time).
    virtual bool OnSetActive() { return true; }
    /// The page stops being the sheet's active page: what it holds goes where the sheet keeps it.
    virtual void OnKillActive() {}
    /// The records of the page's table, which Tab visits one after the other (none in the base).
    virtual RegistrosTabla RegistrosTabulacion() const { return {}; }
    /// Moves the focus to the page's next (or previous) data box in Tab order, round the page: never
    /// to a button or out of the page. From outside the page, to its first (or last) box. False
    /// when the page has none.
    bool EnfocaCaja(bool adelante);
    /// For a press of an arrow key without Alt or Ctrl: 1 for Down and Right, -1 for Up and Left; 0
    /// for any other event.
    static int DireccionFlecha(const QEvent* evento);

    int idPlantilla() const { return m_idPlantilla; }

    std::string m_titulo;
    int m_sinUso = 0;
    int m_variante = -1;
    int m_vistaPersona = 1;
    int m_hayMiembros = 1;
    int m_conjuntoTitulares = 0;
    int m_reservado = 0;

protected:
    /// The edits ask for every key: on a page that stands alone Tab and Shift+Tab typed in one are
    /// swallowed (Enter and the arrows move the focus).
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void initializePage() override;
    /// The page's topic becomes the help context of its edits that have none of their own.
    void showEvent(QShowEvent* e) override;
    /// The arrows on an option or check box of the page move among the boxes too, never changing
    /// the answer.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    /// Disabled edits of the page: black on light yellow.
    void aplicaColores();

private:
    int m_idPlantilla;
    QFont m_fuente;
};
