/*
 * Carries one command's state from its state handler back to whoever asks: the handler enables,
 * checks or renames, and the asker then reads the flags. A new object reads as enabled, unchecked
 * and not handled.
 */
#pragma once

#include <string>

/// State of one command (menu item, toolbar button) asked of its update handler.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}

    void Enable(bool activo = true)
    {
        m_activo = activo;
        m_tratado = true;
    }
    void SetCheck(int marca = 1)
    {
        m_marca = marca != 0;
        m_tratado = true;
    }
    // Sets only `conTexto`: after this call alone `tratado` still reads false.
    void SetText(const std::string& texto)
    {
        m_texto = texto;
        m_conTexto = true;
    }

    int id() const { return m_nID; }
    bool activo() const { return m_activo; }
    bool marcado() const { return m_marca; }
    bool tratado() const { return m_tratado; }
    bool conTexto() const { return m_conTexto; }
    const std::string& texto() const { return m_texto; }

    int m_nID;

private:
    bool m_activo = true;
    bool m_marca = false;
    bool m_tratado = false;
    bool m_conTexto = false;
    std::string m_texto;
};
