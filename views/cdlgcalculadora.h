#pragma once

#include <controls/ccalculadora.h>
#include <platform/ui/cdialog.h>
#include <views/cmetafile.h>

#include <QPushButton>

#include <string>

class CContexto;

/// A round key of the calculator: a circle with a shaded rim and its caption in the middle.
class CBotonRedondo : public QPushButton {
public:
    explicit CBotonRedondo(QWidget* padre = nullptr) : QPushButton(padre) {}

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

/// The calculator (dialog 60): four operations, memory, percentage and the peseta/euro key. The
/// memory is kept in the profile ("CALCULADORA", "Memoria"); "&Copiar resultado" hands the display
/// back to a numeric caller.
class CDlgCalculadora : public CDialog {
public:
    CDlgCalculadora(CContexto& contexto, QWidget* padre = nullptr);
    ~CDlgCalculadora() override;

    static PlantillaDialogo Plantilla();
    /// Enables "&Copiar resultado".
    void PonNumerico(int numerico) { m_numerico = numerico; }

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void OnOK() override;

    /// A key by its caption, as a click on it.
    void Pulsa(const std::string& tecla);
    const CCalculadora& calculadora() const { return m_calculadora; }
    /// The display when the dialog ended with "&Copiar resultado".
    const std::string& resultado() const { return m_resultado; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    /// The key's caption of a typed key, empty when the calculator does not take it.
    static std::string TeclaDe(const QKeyEvent& e);
    /// Enter on "&Copiar resultado" or "&Salir", which it presses.
    bool IntroEnSalida(const QKeyEvent& e) const;
    void Actualiza();

    CContexto& m_contexto;
    CCalculadora m_calculadora;
    CMetaFile m_euro;
    int m_numerico = 0;
    std::string m_resultado;
};
