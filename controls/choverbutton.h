#pragma once

#include <QColor>
#include <QIcon>
#include <QPushButton>

/// 1 on the old system whose buttons the program leaves to the system; never on this platform.
int EsWindowsNT3();

/// Push button with an icon left of its caption; flat, it rises while the mouse is over it.
class CHoverButton : public QPushButton {
public:
    explicit CHoverButton(QWidget* padre = nullptr);

    /// Icons by resource number (idle 0: the active one serves in every state), drawn at ancho x alto.
    void PonIconos(int activo, int inactivo, int ancho, int alto);
    void PonPlano(bool plano);
    void PonFuenteSistema();
    QColor DameColorTexto() const { return m_texto; }

    bool plano() const { return m_plano; }
    bool caliente() const { return m_caliente; }
    bool tieneIcono() const { return !m_iconoActivo.isNull(); }
    /// The resource number of the active icon (0 before PonIconos) and the picture it gave.
    int idIcono() const { return m_idIcono; }
    const QIcon& icono() const { return m_iconoActivo; }
    /// Where the caption goes: right of the icon, or the whole button without one.
    QRect rectanguloTexto() const;
    /// The button's font, made smaller where the caption, or that of another captioned button of
    /// its window, would not fit its rectangle whole.
    QFont fuenteTexto() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    /// The width the caption may take, as with the focus.
    int anchoTexto() const;

    bool m_plano = true;
    bool m_caliente = false;
    int m_idIcono = 0;
    QIcon m_iconoActivo;
    QIcon m_iconoInactivo;
    QSize m_tamIcono{32, 32};
    QColor m_cara, m_texto, m_caraCaliente, m_textoCaliente;
};
