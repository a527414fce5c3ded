/*
 * Fits an amount cell's format to the declaration's currency at construction, before the edit
 * works out its limit.
 */
#include <controls/cmoneda.h>

#include <controls/controldescriptor.h>

CMoneda::CMoneda(ControlDescriptor* descriptor, QWidget* padre) : CDoubleEdit(descriptor, padre)
{
    AdaptaMoneda(m_pDescriptor);
    calculaLimite();
}

void CMoneda::AdaptaMoneda(ControlDescriptor* descriptor)
{
    if (!descriptor || descriptor->monedaAdaptada)
        return;
    descriptor->AdjustCurrencyFormat();
    // Without a currency yet the flag stays 0, and a later call tries again.
    if (descriptor->monedaAdaptada)
        descriptor->SplitFormat(&descriptor->digitos, &descriptor->valoresPersona, &descriptor->decimales);
}
