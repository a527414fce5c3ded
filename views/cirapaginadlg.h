#pragma once

#include <platform/ui/cdialog.h>

#include <functional>

class CIntEdit;

/// Dialog 194 "Ir a página": the user types a page number and goes to it, or steps to the next
/// or previous page; the dialog stays open and sends the commands to the document that opened it.
class CIrAPaginaDlg : public CDialog {
public:
    explicit CIrAPaginaDlg(QWidget* padre = nullptr);

    /// The opener's command dispatch (2029 next, 2030 previous, 2033 go to the page number).
    std::function<void(int)> m_destino;
    int m_numeroPagina = 0;

    bool OnInitDialog() override;
    int TemaAyuda() const override;
    bool OnCommand(int id) override;
    int notify(int id, int codigo) override;

    void OnSiguiente();
    void OnAnterior();
    void OnIrA();
    CIntEdit* edicion() const;
    static PlantillaDialogo Plantilla();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void muestraValores();
};
