/*
 * Lets the user choose or type a holder's name, and provides the sorted list filling that the
 * operation search dialog also uses. OnInitDialog replaces the template's edit box with an
 * editable combo box and passes it the document's holder names, converted to UTF-8. OnOK copies
 * the box's text to m_titular before closing, without checking it against the list, so an empty or
 * unknown name is accepted too.
 */
#include <portfolio/ui/cdlgbuscartit.h>

#include <portfolio/cdoc.h>
#include <portfolio/ui/comandospradel.h>

#include <platform/base/cp1252.h>
#include <platform/base/pliegue.h>
#include <platform/ui/texto.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

namespace pradel {

void LlenaListaOrdenada(QComboBox* lista, std::vector<std::string> textos)
{
    // Texts that compara finds equal are ordered by their bytes, which gives different spellings a
    // fixed order: if "Ana" and "ana" tie, "Ana" comes first.
    std::stable_sort(textos.begin(), textos.end(), [](const std::string& a, const std::string& b) {
        const int c = pliegue::compara(a, b, true);
        return c != 0 ? c < 0 : a < b;
    });
    for (const std::string& t : textos)
        lista->addItem(aQt(t));
    // A long name shows whole in the open list, which is as wide as it needs and scrolls sideways
    // where the screen ends.
    QAbstractItemView* vista = lista->view();
    vista->setTextElideMode(Qt::ElideNone);
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Widest item, both frame edges and room for a vertical scroll bar: 300 + 2 + 16 gives 318. It
    // is measured after the items are added, since they decide the column's width.
    const int ancho = vista->sizeHintForColumn(0) + vista->frameWidth() * 2 +
                      vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);
    // The open list is at least as wide as the closed box. The box's width is read once, here, so
    // it should have its final size before the filling.
    vista->setMinimumWidth(std::max(lista->width(), ancho));
}

PlantillaDialogo CDlgBuscarTit::Plantilla()
{
    PlantillaDialogo p{181, "Buscar un titular", 186, 70, "MS Sans Serif", 8, {}};
    p.controles = {
        {TipoControl::Estatico, -1, "Titular", 10, 12, 34, 10},
        {TipoControl::Edicion, 1022, "", 46, 10, 130, 14},
        {TipoControl::BotonDefecto, 1, "Buscar", 36, 44, 50, 14},
        {TipoControl::Boton, 2, "Cancelar", 100, 44, 50, 14},
    };
    return p;
}

CDlgBuscarTit::CDlgBuscarTit(const CDoc& documento, QWidget* padre)
    : CDialog(Plantilla(), padre), m_documento(documento)
{
    setProperty("contextoAyuda", AYUDA_BUSCAR_TITULAR);
}

bool CDlgBuscarTit::OnInitDialog()
{
    m_lista = new QComboBox(this);
    m_lista->setEditable(true);
    m_lista->setInsertPolicy(QComboBox::NoInsert);
    // The search takes the text exactly as typed: no completion changes its case or finishes it.
    m_lista->setCompleter(nullptr);
    ReemplazaControl(1022, m_lista);
    std::vector<std::string> nombres;
    for (const auto& [nombre, cartera] : m_documento.Titulares())
        nombres.push_back(cp1252::aUtf8(nombre));
    LlenaListaOrdenada(m_lista, std::move(nombres));
    // Undoes the automatic selection of the first name, so pressing OK at once does not search for
    // it.
    m_lista->setCurrentIndex(-1);
    m_lista->setFocus();
    return true;
}

void CDlgBuscarTit::OnOK()
{
    m_titular = deQt(m_lista->currentText());
    CDialog::OnOK();
}

}  // namespace pradel
