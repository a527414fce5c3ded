/*
 * Takes a square off the right end of an edit, puts a button there and ties the button's life to
 * the edit's.
 */
#include <controls/botonpuntos.h>

#include <controls/ceditex.h>

#include <QToolButton>

QToolButton* CreaBotonPuntos(CEditEx& edit, std::function<void()> alPulsar)
{
    if (edit.isReadOnly() || !edit.parentWidget())
        return nullptr;
    // An edit 100 wide and 20 high becomes 80 wide, with a 20 by 20 button at its x + 80.
    const int lado = edit.height();
    edit.resize(edit.width() - lado, lado);
    auto* boton = new QToolButton(edit.parentWidget());
    boton->setText(QStringLiteral("..."));
    boton->setProperty("idControl", 123);
    boton->setFocusPolicy(Qt::NoFocus);
    boton->setGeometry(edit.x() + edit.width(), edit.y(), lado, lado);
    boton->show();
    QObject::connect(boton, &QToolButton::clicked, &edit, std::move(alPulsar));
    // The button is a child of the edit's parent, so without this it would outlive the edit.
    QObject::connect(&edit, &QObject::destroyed, boton, &QObject::deleteLater);
    edit.PonBotonLateral(boton);
    return boton;
}
