#include <wizards/casistentefamiliar.h>

#include <controls/controldescriptor.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <dialogs/base/ctemplatedlg.h>
#include <platform/ui/cframewnd.h>
#include <platform/ui/constantes.h>
#include <wizards/cdatosfamascendientes.h>
#include <wizards/cdatosfamhijos.h>

#include <algorithm>
#include <cstring>

CAsistenteFamiliar::CAsistenteFamiliar(CDatosFam::Comprobacion comprueba,
                                       CDatosFam::AperturaFallecimiento fallecimiento,
                                       std::function<QWidget*()> principal)
    : m_comprueba(std::move(comprueba)), m_fallecimiento(std::move(fallecimiento)), m_principal(std::move(principal))
{}

int CAsistenteFamiliar::Ejecuta(const std::string& titulo, DatosAsistenteFamiliar& datos)
{
    CDatosFam hoja(titulo, m_principal ? m_principal() : nullptr, 0, datos.documento);
    hoja.m_personales = datos.personales;
    hoja.m_descendientes = datos.descendientes;
    hoja.m_ascendientes = datos.ascendientes;
    hoja.m_nuevaDeclaracion = datos.modo;
    hoja.m_datosBasicosCambiados = 0;
    hoja.m_comprueba = m_comprueba;
    hoja.m_abreFallecimiento = m_fallecimiento;
    // The rows pages fix their date mode when they are made: made again over the declaration's
    // personal record, not the empty one the sheet was built with.
    hoja.RecreaPaginas();
    const int r = m_ejecuta ? m_ejecuta(hoja) : hoja.DoModal();
    if (r != IDOK)
        return r == IDCANCEL ? 0 : r;
    datos.personales = hoja.m_personales;
    datos.descendientes = hoja.m_descendientes;
    datos.ascendientes = hoja.m_ascendientes;
    datos.borraDatos = hoja.m_datosBasicosCambiados;
    // The pension contributions capped by the check.
    if (!hoja.pagadores().empty() && datos.documento) {
        const std::size_t donde = DatosApartadoA::Posicion.en(DatosApartadoA::Pagadores);
        if (std::memcmp(datos.documento->Bloque() + donde, hoja.pagadores().data(), hoja.pagadores().size()) != 0)
            datos.documento->EscribeBloque(donde, hoja.pagadores().data(), hoja.pagadores().size());
    }
    return 1;
}

namespace {

/// The stand-alone frame of a rows page: the page and the two buttons under it.
class CDlgFilasFamiliares : public CTemplateDlg {
public:
    CDlgFilasFamiliares(CFilasFamiliares* pagina, QWidget* padre)
        : CTemplateDlg(plantilla(pagina), padre), m_pagina(pagina)
    {}

    bool OnInitDialog() override
    {
        m_pagina->setParent(this);
        m_pagina->move(0, 0);
        m_pagina->show();
        const QSize tam = m_pagina->minimumSize();
        CTemplateDlg::OnInitDialog();
        // The page keeps its own rule for one person's view; the buttons sit under it.
        for (int id : {IDOK, IDCANCEL})
            if (QWidget* b = GetDlgItem(id))
                b->move(b->x(), tam.height() + 4);
        resize(std::max(width(), tam.width()), tam.height() + 4 + 44 + 8);
        m_pagina->OnInitDialog();
        m_pagina->OnSetActive();
        setWindowTitle(m_pagina->windowTitle());
        // The page's boxes come first, as in the page's own resource: the dialog opens on its first
        // box (on Aceptar when every box is shut).
        return !m_pagina->EnfocaCaja(true);
    }

    // The page keeps its own rule for one person's view.
    void OnOK() override { CDialog::OnOK(); }

private:
    static PlantillaDialogo plantilla(const CFilasFamiliares* pagina)
    {
        const int cx = pagina->idPlantilla() == 265 ? 425 : 336;
        return PlantillaDialogo{pagina->idPlantilla(),
                                pagina->windowTitle().toStdString(),
                                cx,
                                40,
                                "MS Sans Serif",
                                8,
                                {
                                    {TipoControl::BotonDefecto, IDOK, "&Aceptar", cx - 150, 0, 70, 28},
                                    {TipoControl::Boton, IDCANCEL, "&Cancelar", cx - 76, 0, 70, 28},
                                }};
    }

    CFilasFamiliares* m_pagina;
};

}  // namespace

int AbreFilasFamiliares(const std::string& nombre, CKodalDoc& documento, unsigned char* bloque, QWidget* padre,
                        std::function<int(CTemplateDlg&)> ejecuta)
{
    CFilasFamiliares* pagina = nullptr;
    if (nombre == "IDD_DESCENDIENTES")
        pagina = new CDatosFamHijos(nullptr, &documento);
    else if (nombre == "IDD_ASCENDIENTES")
        pagina = new CDatosFamAscendientes(nullptr, &documento);
    if (!pagina)
        return 0;
    pagina->PonDatos(bloque);
    CDlgFilasFamiliares dialogo(pagina, padre);
    const int r = ejecuta ? ejecuta(dialogo) : dialogo.DoModal();
    if (r == IDOK) {
        const unsigned char* base = documento.Bloque();
        if (bloque >= base && bloque + pagina->trabajo().size() <= base + documento.TamanioBloque())
            documento.EscribeBloque(static_cast<std::size_t>(bloque - base), pagina->trabajo().data(),
                                    pagina->trabajo().size());
        else
            std::memcpy(bloque, pagina->trabajo().data(), pagina->trabajo().size());
    }
    return r;
}
