#pragma once

#include <platform/ui/ccmdtarget.h>
#include <platform/ui/mensajes.h>
#include <platform/ui/ordentabulacion.h>
#include <platform/ui/plantilladialogo.h>

#include <QDialog>
#include <QPointer>

#include <map>
#include <string>
#include <vector>

class QAbstractButton;

/// Receives the synchronous notifications (codes 0x100-0x404) of the edits it owns.
class CPropietarioEdiciones {
public:
    virtual ~CPropietarioEdiciones() = default;
    virtual int notify(int id, int codigo) = 0;
};

/// A dialog built from a table of controls with ids (positions in dialog units), modal or modeless.
/// Buttons call OnCommand with their id; 1 is OnOK, 2 (also Escape and the close box) OnCancel.
/// Once OnInitDialog has made the controls, Tab visits them in the template's order, a replaced
/// control in the place of the one it replaced, then any control the dialog made besides them; it
/// opens on the first of them, unless OnInitDialog put the focus elsewhere and returned false.
/// F1 opens the dialog's help topic, when it has one; the edits inside take it as the help context
/// ("contextoAyuda") when they have none of their own.
class CDialog : public QDialog, public CCmdTarget, public CReceptorMensajes, public CPropietarioEdiciones {
public:
    explicit CDialog(PlantillaDialogo plantilla, QWidget* padre = nullptr);

    /// Runs the dialog modally; returns the end code.
    int DoModal();
    /// Shows the dialog modeless; false when it cannot be built.
    bool Create();
    void EndDialog(int codigo);

    /// True leaves the first focus to the window system: the first tab stop in the template's order.
    /// False keeps the focus where the set-up put it.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(1); }
    virtual void OnCancel() { EndDialog(2); }
    /// A button was pressed; true when handled.
    virtual bool OnCommand(int id);
    int notify(int id, int codigo) override;

    /// The records of the dialog's table, which Tab visits one after the other (none in the base).
    virtual RegistrosTabla RegistrosTabulacion() const { return {}; }

    /// The help topic that F1 opens (0: the dialog has no help).
    virtual int TemaAyuda() const { return 0; }
    /// Opens the application's help at TemaAyuda(), when there is one.
    void MuestraAyuda();

    QWidget* GetDlgItem(int id) const;
    template <class T>
    T* item(int id) const
    {
        return dynamic_cast<T*>(GetDlgItem(id));
    }
    void SetDlgItemText(int id, const std::string& texto);
    std::string GetDlgItemText(int id) const;
    bool IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, bool marcado);

    /// Puts `nuevo` in place of control `id` (geometry, text, visibility, default flag, id, the label
    /// whose mnemonic led to it) and
    /// deletes the old control; a button keeps calling OnCommand. Returns `nuevo`.
    QWidget* ReemplazaControl(int id, QWidget* nuevo);
    template <class T>
    T* Subclasifica(int id)
    {
        return static_cast<T*>(ReemplazaControl(id, new T(this)));
    }

    /// Dialog units to pixels with the dialog's font.
    QRect MapDialogRect(int x, int y, int cx, int cy) const;
    int unidadX() const { return m_baseX; }
    int unidadY() const { return m_baseY; }
    const PlantillaDialogo& plantilla() const { return m_plantilla; }
    /// The template's other text `nombre` in the interface language.
    std::string TextoPropio(const std::string& nombre) const { return TextoPlantilla(m_plantilla, nombre); }
    int codigoFin() const { return m_codigoFin; }

protected:
    void reject() override;
    void accept() override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void construye();
    void ordenaTabulacion();
    void ponFocoInicial(bool delSistema);
    /// The template's controls in its order (a replaced one in its place).
    std::vector<QWidget*> controlesPlantilla() const;
    void conectaBoton(QAbstractButton* b, int id);

    PlantillaDialogo m_plantilla;
    std::map<int, QWidget*> m_controles;
    std::vector<QPointer<QWidget>> m_enPlantilla;  ///< the template's controls, in its order
    QPointer<QWidget> m_focoInicial;               ///< where the dialog opens, until it shows
    bool m_construido = false;
    int m_baseX = 6;
    int m_baseY = 13;
    int m_codigoFin = -1;
};

/// The font of our dialogs: the Windows face names map to Liberation Sans (same metrics).
QFont FuenteDialogo(const std::string& nombre, int puntos);
