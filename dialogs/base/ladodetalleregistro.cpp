#include <dialogs/base/ladodetalleregistro.h>

#include <controls/cdetalleedit.h>
#include <controls/cdetallemonedaedit.h>
#include <controls/controldescriptor.h>

#include <QToolButton>

LadoDetalleRegistro::LadoDetalleRegistro(AperturaDetalle apertura) : m_apertura(std::move(apertura)) {}

void LadoDetalleRegistro::AlCrear(CEditEx& edit)
{
    if (edit.isReadOnly() || m_boton || !edit.parentWidget())
        return;
    const int lado = edit.height();
    edit.resize(edit.width() - lado, lado);
    m_boton = new QToolButton(edit.parentWidget());
    m_boton->setText(QStringLiteral("..."));
    m_boton->setProperty("idControl", 123);
    m_boton->setFocusPolicy(Qt::NoFocus);
    m_boton->setGeometry(edit.x() + edit.width(), edit.y(), lado, lado);
    m_boton->show();
    CEditEx* e = &edit;
    QObject::connect(m_boton, &QToolButton::clicked, &edit, [e] {
        if (auto* d = dynamic_cast<CDetalleEdit*>(e))
            d->AbreDetalle();
        else if (auto* m = dynamic_cast<CDetalleMonedaEdit*>(e))
            m->AbreDetalle();
    });
    QObject::connect(&edit, &QObject::destroyed, m_boton.data(), &QObject::deleteLater);
}

int LadoDetalleRegistro::Abre(CEditEx& edit)
{
    ControlDescriptor* d = edit.descriptor();
    CeldaDetalle celda;
    if (auto* detalle = dynamic_cast<CDetalleEdit*>(&edit)) {
        celda.nombre = detalle->NombreDialogo;
        celda.titulo = detalle->TituloDialogo;
        celda.variante = detalle->Variante;
        celda.conjuntoTitulares = detalle->ConjuntoTitulares;
    } else if (d) {
        NombreDialogoCelda base;
        base.variante = std::atoi(d->NombreVent);
        const NombreDialogoCelda n = AnalizaNombreDialogo(d->NombreVent, base);
        celda.nombre = n.nombre;
        celda.titulo = d->TituloVent;
        celda.variante = n.variante;
        celda.conjuntoTitulares = n.conjuntoTitulares;
    }
    celda.enlace = d ? d->DatosEnlace : nullptr;
    celda.documento = d ? d->documento : nullptr;
    celda.padre = &edit;
    const int r = AbreDialogoDetalle(celda, m_apertura);
    edit.setFocus();
    return r;
}
