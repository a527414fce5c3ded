#pragma once

#include <QPointer>
#include <QTextBrowser>

#include <map>
#include <string>

class CContextoVentanas;

/// The help window: shows one topic of our help file (HTML, each topic starting at its anchor
/// "c<context>"); its links lead to other topics and Escape closes it. It belongs to the window
/// that asked for it (a modal dialog, else the main window), so it can be read and closed while a
/// dialog is open; when that dialog goes, the main window takes it over.
class CVentanaAyuda : public QTextBrowser {
public:
    /// Shows `archivo` at `contexto` in the one help window of the windows context `ventanas`
    /// (created on first use); a context without a topic shows context 1, the index. False when
    /// the file cannot be read.
    static bool Muestra(CContextoVentanas& ventanas, const std::string& archivo, unsigned contexto);
    /// The same in the newest windows context.
    static bool Muestra(const std::string& archivo, unsigned contexto);
    /// The newest windows context's help window, or null before the first help request and after
    /// it was closed.
    static CVentanaAyuda* ventana();

    /// Where a new help window of `preferido` size goes: inside `zona` (the main window's work
    /// area below its menu and bars, or the screen's), beside `junto` (the dialog it was asked
    /// from; empty when none) on the right or else on the left when it fits there, narrowed to the
    /// wider side down to three fifths of `preferido`, otherwise at the right edge of the zone,
    /// never above its top.
    static QRect Geometria(const QRect& zona, const QRect& junto, QSize preferido);

    const std::string& archivo() const { return m_archivo; }
    /// The topic shown.
    unsigned contexto() const { return m_contexto; }
    /// The heading of the topic shown.
    QString titulo() const { return m_titulo; }

protected:
    /// Escape closes the window (also where no window manager gives it a close box).
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    explicit CVentanaAyuda(CContextoVentanas& ventanas);
    bool carga(const std::string& archivo);
    void muestraTema(unsigned contexto);
    void adopta(QWidget* propietario);
    void coloca();

    CContextoVentanas& m_ventanas;
    std::string m_archivo;
    QString m_tituloArchivo;
    std::map<unsigned, QString> m_temas;
    unsigned m_contexto = 0;
    QString m_titulo;
    QPointer<QWidget> m_propietario;
};
