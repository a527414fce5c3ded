#pragma once

#include "entornodialogos.h"

#include <dialogs/base/cdialogodeclarado.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <cstring>
#include <string>

/// Shows `d` modeless over the declaration of `e`, with the scripted messages.
inline void Muestra(EntornoDialogos& e, CDialogoDeclarado& d)
{
    d.PonDocumento(&e.documento);
    d.PonMensajes(&e.contexto.mensajes());
    d.Create();
    QApplication::setActiveWindow(&d);
}

/// Types `texto` into control `id` and leaves it for control `hacia`, as the keyboard does.
inline void Teclea(CDialogoDeclarado& d, int id, const char* texto, int hacia)
{
    QWidget* w = d.GetDlgItem(id);
    w->setFocus();
    if (auto* l = qobject_cast<QLineEdit*>(w); l && !l->text().isEmpty()) {
        l->selectAll();
        QTest::keyClick(w, Qt::Key_Backspace);
    }
    QTest::keyClicks(w, QString::fromUtf8(texto));
    d.GetDlgItem(hacia)->setFocus();
    QApplication::processEvents();
}

/// The key of the last message shown ("" for none).
inline std::string Ultima(const EntornoDialogos& e)
{
    const auto claves = e.mensajes.claves();
    return claves.empty() ? std::string() : claves.back();
}

inline double Doble(const std::vector<unsigned char>& v, std::size_t d)
{
    double x;
    std::memcpy(&x, v.data() + d, sizeof x);
    return x;
}

inline void PonDoble(std::vector<unsigned char>& v, std::size_t d, double x)
{
    std::memcpy(v.data() + d, &x, sizeof x);
}
