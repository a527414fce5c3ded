#pragma once

#include <QListWidget>

#include <string>

class CContexto;
class CDatosMod;

/// A module list: one row of 55 fixed-pitch characters per module (position, short description,
/// unit and amount per unit), drawn as text only, without selection highlight.
class CListaModulos : public QListWidget {
public:
    explicit CListaModulos(QWidget* padre = nullptr);

    /// The context whose messages report an amount too large (none: not reported).
    void PonContexto(CContexto* contexto) { m_contexto = contexto; }

    /// Adds one row per module of kind `tipo` (1 income tax, 0 VAT); 0 when there is no such
    /// list, else 1.
    int LlenaModulos(const CDatosMod& datos, int tipo);
    /// Adds a row (Windows-1252) after regrouping its amount (columns 40-54); its index, or -1.
    int AnadeFila(const std::string& fila);
    /// The text of row `i` (Windows-1252); empty outside the list.
    std::string TextoFila(int i) const;

private:
    CContexto* m_contexto = nullptr;
};
