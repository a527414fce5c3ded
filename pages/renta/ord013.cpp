/*
 * Keeps the editor in step with the cells that may be typed, recalculates after changes and picks
 * the help context for a clicked point.
 */
#include <pages/renta/ord013.h>

#include <pages/renta/ord013controllist.h>

#include <controls/ceditex.h>
#include <core/crentadoc.h>
#include <views/controldescriptor.h>

ORD013::ORD013() : CPaginaRenta(213, "ORD013", std::make_unique<ORD013ControlList>()) {}

void ORD013::ActualizaDatos()
{
    CRentaVista::ActualizaDatos();
    if (ActivaCampo())
        return;
    if (m_campoDestino >= 0) {
        // The pending target is dropped before the second attempt, whose result is not checked.
        m_campoDestino = -1;
        ActivaCampo();
        return;
    }
    // One writable control is enough to keep the editor.
    for (int i = 0; i < DameNumControles(); ++i)
        if (!DameControl(i)->SoloLectur)
            return;
    DestruyeEditor();
}

int ORD013::OnCellChanged(int)
{
    Recalcula();
    return 1;
}

int ORD013::OnDetalleCambiado(int)
{
    Recalcula();
    MarcaModificado();
    return 0;
}

int ORD013::OnHelpHitTest(QPoint punto)
{
    const int i = CampoEn(punto);
    if (i >= 0)
        ActivaCampo(i);
    // Read after the activation, which may have changed the current field.
    const int actual = campoActual();
    const ControlDescriptor* d = i >= 0 && m_pEditor && actual >= 0 ? DameControl(actual) : nullptr;
    return d ? d->NumeroDeCo : 511;
}
