#pragma once

#include <dialogs/base/ctemplatedlg.h>

#include <functional>

class CIntEdit;

/// Dialog 194 "Ir a página": the user types a page number and goes to it, or steps to the next
/// or previous page; the dialog stays open and sends the commands to the document that opened it.
/// The keys are the form-cell dialogs': Tab stays in the page box, Down and Up move between the
/// controls, and Enter in the page box goes to the page typed.
class CIrAPaginaDlg : public CTemplateDlg {
public:
    explicit CIrAPaginaDlg(QWidget* padre = nullptr);

    /// The opener's command dispatch (2029 next, 2030 previous, 2033 go to the page number).
    std::function<void(int)> m_destino;
    int m_numeroPagina = 0;

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    /// The page number follows the box's text (0 when it is no number).
    int OnCambioTexto(int id) override;

    void OnSiguiente();
    void OnAnterior();
    void OnIrA();
    CIntEdit* edicion() const;
    static PlantillaDialogo Plantilla();

protected:
    /// Enter that the page box hands on goes to the page typed; every other key as the base's.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void muestraValores();
};
