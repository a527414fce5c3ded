#pragma once

#include <controls/ctitularedit.h>
#include <controls/imensajesedicion.h>
#include <platform/ui/cdialog.h>

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <string>

class CKodalDoc;

/// Where a dialog was opened: the person view (1 family unit, 2 declarant, 3 spouse, 4 child 1,
/// 5 child 2) and the household of the open return.
struct SituacionDialogo {
    int vistaPersona = 1;
    int otrosTitulares = 0;  ///< 1 when the return has a spouse or a first child
    bool conyuge = false;
    bool hijo1 = false;
    bool hijo2 = false;
    bool unidad = false;  ///< the family-unit flag
    bool declarante = false;

    /// The situation of `documento` (no document or a form without person views: editable).
    static SituacionDialogo De(const CKodalDoc* documento);
    /// What the holder cells read: the person view and the five participation flags.
    HogarTitular Hogar() const;
};

/// The one rule of every dialog and row base: what the user types may be stored in the family-unit
/// view, or in any view of a return without spouse and first child.
bool EsEditable(int vistaPersona, int otrosTitulares);

/// Base of the form-cell dialogs: icon buttons, Arial in the edits, disabled edits in light
/// yellow, centred on the main window, Enter and the arrows move the focus, Esc cancels, the edits'
/// notifications become calls (a box's exit check runs before the command of the button the
/// focus went to, and none runs as the dialog ends), the Help button (372) and F1 open the dialog's
/// help topic, and the editable rule: a dialog opened from a one-person view of a return with
/// spouse or first child shows its values read-only and its OK ends with IDCANCEL.
class CTemplateDlg : public CDialog, public IMensajesEdicion {
public:
    CTemplateDlg(PlantillaDialogo plantilla, QWidget* padre = nullptr);
    ~CTemplateDlg() override;

    virtual int OnSalidaCampo(int) { return 0; }
    virtual int OnValorCambiado(int) { return 1; }
    virtual int OnEntradaCampo(int) { return 0; }
    virtual int OnCambioTexto(int) { return 0; }
    virtual int OnDetalleCambiado(int) { return 0; }
    virtual int OnSeleccionCampo(int) { return 0; }
    virtual int OnCampoConfirmado(int) { return 0; }

    int notify(int id, int codigo) override;
    bool OnInitDialog() override;
    /// The Help button opens the help topic; every other command as the class library's.
    bool OnCommand(int id) override;
    /// The dialog's topic (by its number); a dialog without one opens the help index.
    int TemaAyuda() const override;
    /// The edits' keyed messages: those of the declaration the dialog was opened over.
    CMensajeDlg* MensajesEdicion() const override;
    /// Ends with IDOK when the dialog is editable, else with IDCANCEL (its opener stores nothing).
    void OnOK() override;

    /// Takes the person view and household of `documento`.
    void PonDocumento(const CKodalDoc* documento);
    /// The open declaration the dialog was opened over (null without one).
    const CKodalDoc* Documento() const { return m_documento; }
    void PonSituacion(const SituacionDialogo& s) { m_situacion = s; }
    const SituacionDialogo& situacion() const { return m_situacion; }
    bool Editable() const { return EsEditable(m_situacion.vistaPersona, m_situacion.otrosTitulares); }

    /// The household the dialog's holder cells read: the situation as it is when they ask.
    HogarTitular HogarTitulares() const { return m_situacion.Hogar(); }
    /// The holder hint of the holder cells for `ConjuntoTitulares` and the household.
    std::string DameTextoTitulares() const { return TextoTitulares(ConjuntoTitulares, m_situacion); }
    static std::string TextoTitulares(int conjuntoTitulares, const SituacionDialogo& situacion);
    void CentraDialogo();
    /// Where a dialog of size `dialogo` goes over `principal` on a screen of size `pantalla`: centred
    /// on the main window when it fits whole on the screen, else centred on the screen.
    static QPoint PosicionCentrada(const QRect& principal, QSize dialogo, QSize pantalla);

    /// Makes every edit (id above 0 and not 2) editable (1) or disabled and read-only (0).
    void PermiteEdicion(int permitir);
    /// Every edit stores its text into its bound value (1) or shows the bound value (0).
    void ActualizaDatosHijos(int guardar);

    int FlagsBotones = 0x307;
    std::string Titulo;
    int Variante = -1;
    int ConjuntoTitulares = 0;

    static constexpr int ID_AYUDA = 372;

protected:
    /// The edits ask for every key: Tab and Shift+Tab typed in one reach the dialog, which swallows
    /// them (Enter and the arrows move the focus).
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    SituacionDialogo m_situacion;
    const CKodalDoc* m_documento = nullptr;
    QFont Fuente;
};
