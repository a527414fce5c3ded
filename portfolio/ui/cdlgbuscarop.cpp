/*
 * Asks for an operation's description and date and keeps both for the caller. OnInitDialog swaps
 * the template's two edit boxes for an editable list and a date picker, then fills the list with
 * the current holder's descriptions. OnOK copies the description, checks the date and closes the
 * dialog only when the date is valid, so DameFecha has a value only after an accepted OK.
 */
#include <portfolio/ui/cdlgbuscarop.h>

#include <portfolio/ui/ccarteravw.h>
#include <portfolio/ui/cdlgbuscartit.h>
#include <portfolio/ui/cdtpicker.h>
#include <portfolio/ui/comandospradel.h>

#include <portfolio/cdoc.h>
#include <portfolio/crecordset.h>

#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/texto.h>

#include <QComboBox>

#include <cstdio>

namespace pradel {

PlantillaDialogo CDlgBuscarOp::Plantilla()
{
    PlantillaDialogo p{179, "Buscar una operacion", 233, 134, "MS Sans Serif", 8, {}};
    p.controles = {
        {TipoControl::Estatico, -1, "Descripci\xC3\xB3n", 12, 12, 120, 10},
        {TipoControl::Edicion, 1019, "", 12, 24, 209, 14},
        {TipoControl::Estatico, -1, "Fecha", 12, 48, 120, 10},
        {TipoControl::Edicion, 1029, "", 12, 60, 90, 14},
        {TipoControl::BotonDefecto, 1, "Buscar", 56, 108, 50, 14},
        {TipoControl::Boton, 2, "Cancelar", 126, 108, 50, 14},
    };
    return p;
}

CDlgBuscarOp::CDlgBuscarOp(CDoc& documento, QWidget* padre) : CDialog(Plantilla(), padre), m_documento(documento)
{
    setProperty("contextoAyuda", AYUDA_BUSCAR_OPERACION);
}

bool CDlgBuscarOp::OnInitDialog()
{
    m_lista = new QComboBox(this);
    m_lista->setEditable(true);
    m_lista->setInsertPolicy(QComboBox::NoInsert);
    // The search takes the text exactly as typed: no completion changes its case or finishes it.
    m_lista->setCompleter(nullptr);
    ReemplazaControl(1019, m_lista);
    m_selector = new CDTPicker(this);
    ReemplazaControl(1029, m_selector);
    // Without an open database the list stays empty, but a description can still be typed.
    if (db::Conexion* bd = m_documento.BaseCarteras()) {
        std::vector<std::string> descripciones;
        db::Sentencia s(*bd, "SELECT DISTINCT \"Descripcion\" FROM \"Operaciones\" WHERE \"IdTitular\" = ?");
        s.liga(1, std::int64_t{m_documento.DameIdTitularActual()});
        // The stored texts are Windows-1252 and the list takes UTF-8, so each one is converted
        // before sorting.
        while (s.paso())
            descripciones.push_back(cp1252::aUtf8(CRecordset::Lee(s, 0, TipoColumna::Texto).ComoCadena()));
        LlenaListaOrdenada(m_lista, std::move(descripciones));
    }
    // Qt selects the first item added to an empty combo box; this clears it so that the dialog
    // opens with no description.
    m_lista->setCurrentIndex(-1);
    m_lista->setFocus();
    return true;
}

void CDlgBuscarOp::OnOK()
{
    m_descripcion = deQt(m_lista->currentText());
    const QDate dia = m_selector->GetValue();
    if (!dia.isValid()) {
        // The date column's own message; the user corrects the date.
        int campo = 0;
        m_documento.RecorreCamposGrid(2, [&campo](const CDefinicionCampo& d) {
            // NUMCAMPGRID counts columns from 1 and FECHA from 0, so the date column, 2, is looked
            // up as 3.
            if (d.NUMCAMPGRID == CCarteraVw::FECHA + 1)
                campo = d.NUMCAMPO;
        });
        m_documento.AvisaCampoNoValido(2, campo);
        m_selector->setFocus(Qt::OtherFocusReason);
        // Returning without calling the base OnOK keeps the dialog open.
        return;
    }
    char texto[40];
    // Day and month are padded to two digits: 7 March 1998 becomes "07/03/1998".
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", dia.day(), dia.month(), dia.year());
    m_fecha = texto;
    CDialog::OnOK();
}

}  // namespace pradel
