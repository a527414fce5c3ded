#include <pages/patrimonio/pat010.h>

#include <pages/patrimonio/pat010controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/camposregistro.h>
#include <calc/liquidor.h>
#include <controls/ceditex.h>
#include <core/cmensajedlg.h>
#include <platform/base/cp1252.h>
#include <platform/ui/crecursos.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;
namespace RP = ResultadosPatrimonio;

}  // namespace

PAT010::PAT010() : CPaginaPatrimonio(310, "PAT010", std::make_unique<PAT010ControlList>()) {}

void PAT010::liquida(int modo)
{
    if (unsigned char* b = Bloque())
        Calculos714LI(b + RP::Posicion.offset, modo);
}

int PAT010::OnCellChanged(int campo)
{
    unsigned char* b = Bloque();
    if (!b || (campo != 11 && campo != 19 && campo != 22))
        return 1;
    if (campo == 22) {
        const double bonificable = leeDouble(b, RP::Posicion.en(RP::PatrimonioBonificable));
        if (bonificable != 0 && bonificable > leeDouble(b, RP::Posicion.en(RP::PatrimonioNeto))) {
            const std::string extra =
                cp1252::desdeUtf8(CRecursos::Texto("184", "bienes y derechos situados en Ceuta y Melilla."));
            Muestra("100P102", ICONO_ERROR, extra.c_str());
            const double cero = 0;
            Escribe(RP::Posicion.en(RP::PatrimonioBonificable), &cero, sizeof cero);
            if (editor())
                editor()->DoDataExchange(0);
            CierraCalculo();
            return 0;
        }
    }
    liquida(-1);
    liquida(0);
    CierraCalculo();
    return 1;
}

int PAT010::OnDetalleCambiado(int campo)
{
    if (campo == 11 || campo == 19) {
        liquida(campo == 11 ? 1 : 2);
        CierraCalculo();
    }
    if (m_pDocumento)
        m_pDocumento->SetModifiedFlag(true);
    return 1;
}

void PAT010::RepintaValores()
{
    const unsigned char* b = Bloque();
    ListaPatrimonio* l = Lista();
    if (b && l) {
        if (b[P1::Posicion.en(P1::PrimeraMarca)] == 0) {
            l->PonSoloLectura(11, false);
            l->PonSoloLectura(19, false);
        } else if (!l->SoloLectura(11)) {
            l->PonSoloLectura(11, true);
            l->PonSoloLectura(19, true);
            // The editor leaves a cell that has just closed.
            if (editor() && (campoActual() == 10 || campoActual() == 18))
                CampoSiguiente(1);
        }
    }
    CPaginaPatrimonio::RepintaValores();
}
