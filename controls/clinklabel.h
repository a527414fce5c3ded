#pragma once

#include <QColor>
#include <QLabel>

#include <string>

/// A static text that behaves as a link: underlined, coloured as unvisited or visited, its
/// target as tooltip; a click opens the target through the desktop (http, https, mailto only).
class CLinkLabel : public QLabel {
public:
    explicit CLinkLabel(QWidget* padre = nullptr);

    void SetLink(const std::string& destino);
    const std::string& destino() const { return m_destino; }
    void SetVisited(bool visitado);
    void SetUnderline(bool subrayado);
    bool visitado() const { return m_visitado; }

    /// Opens the target; on failure beeps and shows the reason. True when it opened.
    bool AbreEnlace();
    /// Result code of opening: above 32 success, 31 a link kind that is not allowed, 27 when the desktop failed.
    static int AbreDestino(const std::string& destino);
    /// String 124 followed by the text of `codigo`.
    static std::string TextoError(int codigo);
    static void MuestraError(int codigo);
    /// A program whose string table has other texts under those numbers uses fixed texts.
    void PonTextosFijos(bool fijos) { m_textosFijos = fijos; }
    /// "Imposible abrir el enlace:" and the fixed text of `codigo`.
    static std::string TextoErrorFijo(int codigo);

    QColor m_colorEnlace{0, 0, 238};
    QColor m_colorVisitado{85, 26, 139};

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void aplicaEstilo();
    void ajustaATexto();

    std::string m_destino;
    bool m_visitado = false;
    bool m_subrayado = true;
    bool m_ajustarATexto = true;
    bool m_textosFijos = false;
};
