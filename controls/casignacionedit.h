#pragma once

#include <controls/cmarcaedit.h>

#include <QPointer>
#include <QToolButton>

#include <memory>
#include <string>

class ISeleccionCelda;

/// The check-mark cell of the two tax-assignment boxes: the mark is not typed; any key, a click,
/// a double click or the "..." button opens the assignment dialog the cell names ("IDD_IGLESIAS"
/// or "IDD_IGLESIASNO"), which edits the marks at the link. After OK the page shows the mark again.
class CAsignacionEdit : public CMarcaEdit {
public:
    explicit CAsignacionEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    ~CAsignacionEdit() override;

    void PonSeleccion(std::shared_ptr<ISeleccionCelda> seleccion) { m_seleccion = std::move(seleccion); }

    void AlCrear() override;
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    /// The page writes the mark after the dialog.
    int GuardaDato() override { return 1; }
    int PermitidoEnVistaPersona() override { return 1; }

    /// Opens the registered dialog: 2 handled, 1 refused.
    int AbreDialogo();
    /// Dialog number of the cell's name: 168, 240, or -1.
    int NumeroDialogo() const;
    const std::string& NombreDialogo() const { return m_nombre; }
    QToolButton* boton() const { return m_boton; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    std::shared_ptr<ISeleccionCelda> m_seleccion;
    QPointer<QToolButton> m_boton;
    std::string m_nombre;
};
