#include <wizards/caperturavivienda.h>

#include <dialogs/base/registrodialogos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <wizards/cvivienda.h>

#include <cstring>

namespace {

/// Stands in the registry's opener for the sheet: its initialisation runs the sheet modally and ends
/// with the sheet's answer, so that the opener copies the blocks back only after Aceptar.
class CAperturaVivienda : public CDialogoDeclarado {
public:
    CAperturaVivienda(int primeraPagina, QWidget* propietario, int conjuntoTitulares, AperturaDetalle cuentas)
        : CDialogoDeclarado(definicion(), nullptr),
          m_primeraPagina(primeraPagina),
          m_propietario(propietario),
          m_cuentas(std::move(cuentas))
    {
        ConjuntoTitulares = conjuntoTitulares;
    }

    bool OnInitDialog() override
    {
        std::vector<unsigned char>& d = datos();
        d.resize(kTamanoInversionVivienda + kTamanoCompensacionVivienda, 0);
        CVivienda hoja(Recursos().Texto("70", "Vivienda habitual"), nullptr, m_primeraPagina, m_propietario,
                       const_cast<CKodalDoc*>(Documento()), situacion(), ConjuntoTitulares);
        hoja.m_aperturaCuentas = m_cuentas;
        hoja.PonPartes(d.data(), d.data() + kTamanoInversionVivienda);
        const int r = hoja.DoModal();
        if (r == IDOK) {
            std::memcpy(d.data(), hoja.m_parte1.data(), kTamanoInversionVivienda);
            std::memcpy(d.data() + kTamanoInversionVivienda, hoja.m_parte2.data(), kTamanoCompensacionVivienda);
        }
        EndDialog(r == IDOK ? IDOK : IDCANCEL);
        return false;
    }

private:
    static DefinicionDialogo definicion()
    {
        DefinicionDialogo d{};
        d.plantilla = PlantillaDialogo{1789, "", 0, 0, "MS Sans Serif", 8, {}};
        d.tamano = static_cast<int>(kTamanoInversionVivienda + kTamanoCompensacionVivienda);
        return d;
    }

    int m_primeraPagina;
    QWidget* m_propietario;
    AperturaDetalle m_cuentas;
};

}  // namespace

std::unique_ptr<CDialogoDeclarado> CreaAsistenteVivienda(const EntradaRegistro& entrada, QWidget* padre,
                                                         int conjuntoTitulares, AperturaDetalle cuentas)
{
    if (!(entrada.particulares & PA_VIVIENDA))
        return nullptr;
    return std::make_unique<CAperturaVivienda>(entrada.celdaEsSegundo ? 1 : 0, padre, conjuntoTitulares,
                                               std::move(cuentas));
}
