#include <controls/cdetallemonedaedit.h>

#include <controls/cmoneda.h>
#include <controls/idetallecelda.h>

#include <platform/ui/constantes.h>

CDetalleMonedaEdit::CDetalleMonedaEdit(ControlDescriptor* descriptor, QWidget* padre) : CDoubleEdit(descriptor, padre)
{
    CMoneda::AdaptaMoneda(m_pDescriptor);
    calculaLimite();
}

CDetalleMonedaEdit::~CDetalleMonedaEdit() = default;

void CDetalleMonedaEdit::PonLadoDialogo(std::unique_ptr<IDetalleCelda> lado) { m_lado = std::move(lado); }

void CDetalleMonedaEdit::AlCrear()
{
    if (m_lado)
        m_lado->AlCrear(*this);
}

int CDetalleMonedaEdit::FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado)
{
    if (m_lado) {
        if (!m_lado->AbreConCaracter(caracter))
            return 1;
        AbreDetalle();
        return 2;
    }
    return CDoubleEdit::FiltraCaracter(caracter, repeticiones, banderas, desdeTeclado);
}

void CDetalleMonedaEdit::AbreDetalle()
{
    if (!m_lado || m_lado->Abre(*this) != 1)
        return;
    m_modificado = 1;
    Notifica(EN_DETALLECAMBIADO);
}
