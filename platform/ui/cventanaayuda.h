#pragma once

#include <QTextBrowser>

#include <string>

/// The help window: shows our help file (HTML, one anchor "c<context>" per help context).
class CVentanaAyuda : public QTextBrowser {
public:
    /// Shows `archivo` at `contexto` in the one help window (created on first use);
    /// a context without an anchor shows context 1. False when the file cannot be read.
    static bool Muestra(const std::string& archivo, unsigned contexto);
    /// The window, or null before the first help request.
    static CVentanaAyuda* ventana();

    const std::string& archivo() const { return m_archivo; }
    unsigned contexto() const { return m_contexto; }

protected:
    /// Escape closes the window (also where no window manager gives it a close box).
    void keyPressEvent(QKeyEvent* e) override;

private:
    CVentanaAyuda();
    std::string m_archivo;
    unsigned m_contexto = 0;
};
