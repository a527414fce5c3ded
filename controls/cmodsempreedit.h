#pragma once

#include <controls/cdoubleedit.h>
#include <controls/idialogosmodulos.h>

#include <QPointer>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

/// Unit kinds of a module record that have a quantity dialog (ended by -1).
inline constexpr int TiposModuloConDialogo[] = {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                                18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 56, 57, -1};

/// Quantity edit of a module of an activity row (a 176-byte module record): the "..." button, a
/// double click and, for the kinds whose quantity only a dialog gives, any keystroke open the
/// module's dialog by its unit kind over a copy of the record, stored back on OK, after which the
/// page hears 0x402. Typing a quantity discards the dialog's breakdown.
class CModsEmpreEdit : public CDoubleEdit {
public:
    explicit CModsEmpreEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    CModsEmpreEdit();
    ~CModsEmpreEdit() override;

    /// The program's dialogs (none: nothing opens).
    void PonDialogos(std::shared_ptr<IDialogosModulos> dialogos) { m_dialogos = std::move(dialogos); }

    /// `tipo` when TiposModuloConDialogo lists it, else -1.
    static int BuscaTipoModulo(int tipo);
    /// 0 for the kinds whose quantity only their dialog gives (1, 2, 12, 15, 16), else 1.
    int PermiteTeclear() const;
    /// The dialog of kind `tipo` (201 or 213 by `aumentoPersonal`, 204, 207, 210, 216, 321), 0 none.
    static int DialogoDeTipo(int tipo, bool aumentoPersonal);
    /// The column texts the dialog of kind `tipo` shows.
    static std::vector<std::string> ColumnasDeTipo(int tipo);

    void AlCrear() override;
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    int EsCantidadRecalculable() override { return PermiteTeclear(); }
    /// A quantity only the dialog gives takes no text through the clipboard: paste and cut beep,
    /// as in the other cells with a dialog.
    int TeclaPortapapeles(int tecla) override;
    void Pega() override;
    /// Nor the calculator's result: its "Copiar resultado" is greyed there.
    int EsNumerico() override { return PermiteTeclear(); }
    int PermitidoEnVistaPersona() override;

    /// Opens the module's dialog: 1 stored, 2 no dialog, else the dialog's end.
    int AbreDialogoModulo();
    /// The button and the double click.
    void OnBotonDetalle();

    int TipoModulo() const { return m_tipo; }
    const std::string& NombreModulo() const { return m_nombre; }
    QToolButton* boton() const { return m_boton; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool vistaSoloLectura() const;
    unsigned char* registro() const;
    /// The activity row of the record, or null.
    const unsigned char* filaActividad() const;
    /// Empties the breakdown of the record (and with `todo` its quantity and its result).
    void vaciaRegistro(bool todo);

    std::shared_ptr<IDialogosModulos> m_dialogos;
    QPointer<QToolButton> m_boton;
    int m_tipo = -1;
    std::string m_nombre;
};
