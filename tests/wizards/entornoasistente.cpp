/*
 * Starts the test application once and drives widgets by focus and keys, running pending events
 * between steps so that focus handlers have finished before a test looks at the result.
 */
#include "entornoasistente.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

void AseguraAplicacionAsistente()
{
    // QApplication keeps referring to argc and argv, so they are static and outlive this call.
    static int argc = 1;
    static char nombre[] = "asistentes_test";
    static char* argv[] = {nombre, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

EntornoAsistente::EntornoAsistente() = default;

void Teclea(QWidget* campo, const std::string& texto, QWidget* siguiente)
{
    campo->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(campo, QString::fromStdString(texto));
    siguiente->setFocus();
    QApplication::processEvents();
}

void Activa(QWidget* ventana)
{
    ventana->show();
    QApplication::setActiveWindow(ventana);
    QApplication::processEvents();
}
