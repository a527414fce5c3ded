#pragma once

#include <controls/ceditex.h>

#include <QPointer>
#include <QToolButton>

#include <memory>
#include <string>

/// The message boxes of a cell whose dialog cannot open: no data linked to it, no dialog of its name.
inline constexpr const char* kTextoSinDato = "No existe dato a editar";
inline constexpr const char* kTextoSinDialogo = "No existe esa caja de dialogo registrada";

class ISeleccionCelda;

/// Edit of a field whose value is chosen or filled in a dialog: the descriptor names the dialog
/// (`NombreVent`) and links the data it edits; the "..." button, a double click or any typed
/// character opens it, and after OK the page hears that the field's data changed. The field shows
/// and stores its own text as a plain edit does.
class CSelStrEdit : public CEditEx {
public:
    explicit CSelStrEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    CSelStrEdit();
    ~CSelStrEdit() override;

    /// The program's dialogs (none: no dialog opens).
    void PonSeleccion(std::shared_ptr<ISeleccionCelda> seleccion) { m_seleccion = std::move(seleccion); }

    void AlCrear() override;
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    int TeclaPortapapeles(int tecla) override { return TeclaPortapapelesSoloCopia(tecla); }
    /// No text comes in through the clipboard: the paste command beeps, as Ctrl+V does.
    void Pega() override { Pita(); }
    int PermitidoEnVistaPersona() override { return 1; }
    int ValidaTexto(const char*) override { return 0; }

    /// Opens the dialog of the field's name: its end (1 OK), 2 when no dialog has the name. Without
    /// a link or a name, the message that says so and 1.
    virtual int Selecciona(int parametro);
    /// Clears the field: 0 or 2 cleared, 1 refused (this edit cannot be cleared).
    virtual int BorraDato() { return 1; }

    /// Selecciona; after OK the edit is modified, its owner hears 0x403 and the value is shown
    /// again. Always 2.
    int AbreSeleccion(int parametro);
    /// The button: refused with "WINR007" in a one-person view with other holders, except for the
    /// dialogs that take every view.
    void OnBotonSeleccion();

    const std::string& NombreDialogo() const { return m_nombre; }
    int Variante() const { return m_variante; }
    QToolButton* boton() const { return m_boton; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    /// Leaving the field neither validates nor stores.
    void focusOutEvent(QFocusEvent* e) override;
    /// One-person view of a declaration with a spouse or a first child.
    bool VistaDeUnaPersona() const;
    ISeleccionCelda* seleccion() const { return m_seleccion.get(); }
    void* enlace() const;
    /// Shows the value again and tells the owner `codigo` (a clearing: 0x401).
    void Avisa(int codigo);

    std::string m_titulo;

private:
    std::shared_ptr<ISeleccionCelda> m_seleccion;
    QPointer<QToolButton> m_boton;
    std::string m_nombre;
    int m_variante = 0;
};
