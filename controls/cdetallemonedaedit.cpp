/*
 * Adapts the cell's descriptor to the currency before computing the text limit again.
 */
#include <controls/cdetallemonedaedit.h>

#include <controls/cmoneda.h>

CDetalleMonedaEdit::CDetalleMonedaEdit(ControlDescriptor* descriptor, QWidget* padre) : CDetalleEdit(descriptor, padre)
{
    CMoneda::AdaptaMoneda(m_pDescriptor);
    calculaLimite();
}
