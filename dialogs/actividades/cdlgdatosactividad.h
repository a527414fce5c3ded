#pragma once

#include <platform/ui/cdialog.h>

#include <string>

class CDatosMod;
class CDlgSelActividad;
class CListaModulos;

/// What the three module data dialogs share: they show, read-only, the activity that the selection
/// dialog (their parent) has loaded: its epigraph, its module lists and their limits.
class CDlgDatosActividad : public CDialog {
public:
    CDlgDatosActividad(PlantillaDialogo plantilla, CDlgSelActividad* seleccion);

    bool OnInitDialog() override;
    int TemaAyuda() const override;

    CListaModulos* listaIrpf() const { return m_listaIrpf; }
    CListaModulos* listaIva() const { return m_listaIva; }

protected:
    /// Whether this dialog shows the income-tax part (list 356, edit 1332) and the VAT part (list
    /// 364, edit 368).
    virtual bool MuestraIrpf() const = 0;
    virtual bool MuestraIva() const = 0;
    /// Text of the minimum quota (edit 368) as the dialog shows it.
    virtual std::string TextoCuota(const CDatosMod& datos) const;

    /// A whole amount as "%-10.0f" writes it, regrouped with at most three separators.
    static std::string TextoEntero(double valor);

    CDlgSelActividad* m_seleccion;

private:
    CListaModulos* preparaLista(int id, int primeraCabecera);

    CListaModulos* m_listaIrpf = nullptr;
    CListaModulos* m_listaIva = nullptr;
};

namespace datosactividad {

constexpr int EDIT_EPIGRAFE = 337;
constexpr int LISTA_IRPF = 356;
constexpr int EDIT_MAXIMO = 1332;
constexpr int LISTA_IVA = 364;
constexpr int EDIT_CUOTA = 368;
/// The four headings over each list: number, definition, unit, amount.
constexpr int CABECERAS_IRPF = 2001;
constexpr int CABECERAS_IVA = 2011;

/// The controls of the parts of the dialogs, from `y` down, in dialog units.
void AnadeEpigrafe(PlantillaDialogo& p, int y);
void AnadeParteIrpf(PlantillaDialogo& p, int y);
void AnadeParteIva(PlantillaDialogo& p, int y, const std::string& textoCuota);
void AnadeAceptar(PlantillaDialogo& p, int y);

}  // namespace datosactividad
