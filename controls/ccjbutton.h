#pragma once

#include <QIcon>
#include <QPushButton>

/// Small flat caption button of the docking bar: an icon stretched over it, raised while the
/// mouse is over it, sunken while pressed. At most one such button is raised at a time.
class CCJButton : public QPushButton {
public:
    explicit CCJButton(QWidget* padre = nullptr);
    ~CCJButton() override;

    void PonIcono(const QIcon& icono, int ancho, int alto);
    bool elevado() const;
    bool plano() const { return m_plano; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QIcon m_icono;
    bool m_plano = true;
};
