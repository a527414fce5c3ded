/*
 * Makes the cell of a farm product class a way into the class's yield dialog and keeps a
 * descriptive pop-up beside it. A typed character in an editable view, a double click or the
 * button leads to AbreDetalle, which finds the activity row behind the product block, chooses
 * dialog, block size and yield index from the class and the activity type, and hands over a copy.
 * An accepted copy is written back, the field is reloaded and the page is told. The pop-up is a
 * child of the edit's parent, so the edit has to place, hide and delete it itself.
 */
#include <controls/cmodulosedit.h>

#include <controls/botonpuntos.h>
#include <controls/cdlgdescripcionproducto.h>
#include <controls/controldescriptor.h>
#include <controls/enlacesmodulos.h>

#include <calc/bloquedatos100.h>
#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/teclado.h>

#include <QMouseEvent>
#include <QToolButton>

#include <cstdio>
#include <cstring>

namespace {

namespace E5 = DatosApartadoE5;
namespace BP = DatosApartadoE5::BloqueProductos;

// `cadena` is the number of the resource string and `descripcion` the text passed along with it.
// Entry 0 of the table belongs to class 1.
struct Clase {
    int cadena;
    const char* descripcion;
};

// The texts are UTF-8. A literal is split after an escape when the next letter is a hex digit:
// "\xAD" followed directly by "a" would be read as one longer escape.
const Clase kClases[13] = {
    {17, "Ganado porcino de carne y avicultura."},
    {18, "Actividades forestales accesorias con un per\xC3\xADodo medio de corta superior a 30 a\xC3\xB1os."},
    {19, "Cereales, leguminosas y hongos para el consumo humano."},
    {20, "Ganado bovino de carne y cunicultura."},
    {21, "Actividades forestales accesorias con un per\xC3\xADodo medio de corta igual o inferior a 30 a\xC3\xB1os."},
    {22, "Uva para vino de mesa, frutos secos, oleaginosos, citricos y productos del olivo."},
    {23,
     "Ganado porcino de cr\xC3\xAD"
     "a, bovino de cr\xC3\xAD"
     "a y otras especies ganaderas no comprendidas expresamente en otros n\xC3\xBAmeros."},
    {24,
     "Ra\xC3\xAD"
     "ces, tub\xC3\xA9rculos, forrajes, arroz, uva para vino con denominaci\xC3\xB3n de origen, frutos no "
     "c\xC3\xADtricos, horticultura y otros productos agr\xC3\xAD"
     "colas no comprendidos expresamente en otros n\xC3\xBAmeros."},
    {25, "Ganado ovino de leche y caprino de leche."},
    {26, "Plantas textiles, tabaco y uva de mesa."},
    {61, "Actividades accesorias realizadas por agricultores, ganaderos o titulares de actividades forestales."},
    {65,
     "Ganado bovino de leche, ovino de carne y caprino de carne y servicios de cr\xC3\xAD"
     "a, guarda y engorde de aves."},
    {71,
     "Otros trabajos y servicios accesorios realizados por agricultores, ganaderos o titulares de actividades "
     "forestales y servicios de cr\xC3\xAD"
     "a, guarda y engorde de ganado, excepto aves."},
};

// These are byte offsets within the product block, not within the activity row. AbreDetalle writes
// eight bytes at each without a check, so they must fit in the TamanoBloque of the same dialog.
constexpr std::size_t kFijosPorcino[] = {BP::fila(0, 0) + E5::ProductoIndice, BP::fila(0, 2) + E5::ProductoIndice,
                                         BP::fila(0, 4) + E5::ProductoIndice};
constexpr std::size_t kFijosResto[] = {BP::fila(0, 0) + E5::ProductoIndice};
constexpr std::size_t kFijosTierras[] = {BP::fila(0, 0) + E5::ProductoIndice,
                                         BP::fila(BP::Arrendadas, 0) + E5::ProductoIndice};

const EnlaceProducto* enlaceDeProducto(const ControlDescriptor* d)
{
    return d ? static_cast<const EnlaceProducto*>(d->DatosEnlace) : nullptr;
}

}  // namespace

CModulosEdit::CModulosEdit(ControlDescriptor* descriptor, QWidget* padre) : CDoubleEdit(descriptor, padre) {}

CModulosEdit::~CModulosEdit()
{
    // The pop-up goes with the edit; the parent repaints where it was.
    if (m_descripcion) {
        // Parent and area are read before the delete, as both come from the pop-up. The QPointer
        // is null if the parent has already deleted it, so it is not deleted twice.
        QWidget* padre = m_descripcion->parentWidget();
        const QRect zona = m_descripcion->geometry().adjusted(-15, -15, 15, 15);
        delete m_descripcion.data();
        if (padre)
            padre->update(zona);
    }
}

int CModulosEdit::DamePosicionIndice(int clase, std::int32_t tipo)
{
    // Type 7 moves most classes to an index 0.10 higher: class 6 goes from position 4 (0.32) to
    // position 6 (0.42). Classes 11 and 13 have one index for any type. Each result lies within 0
    // to 9, so it can index IndicesRendimiento directly.
    const bool siete = tipo == 7;
    switch (clase) {
        case 1:
        case 2:
            return siete ? 1 : 0;
        case 3:
        case 4:
        case 5:
            return siete ? 3 : 2;
        case 6:
        case 7:
            return siete ? 6 : 4;
        case 8:
        case 9:
            return siete ? 7 : 5;
        case 10:
        case 12:
            return siete ? 8 : 6;
        case 11:
            return 6;
        case 13:
            return 9;
        default:
            return 0;
    }
}

DialogoProducto CModulosEdit::DialogoDeClase(int clase, char tipo)
{
    // `tipo` here is a character of the row, not the numeric type code that DamePosicionIndice
    // takes. It matters only for classes 3, 6, 8 and 10; class 1 has its own dialog, and the
    // others share RestoProductos.
    switch (clase) {
        case 1:
            return DialogoProducto::PorcinoAvicultura;
        case 3:
        case 6:
        case 8:
        case 10:
            return tipo == '9' ? DialogoProducto::RestoProductos2 : DialogoProducto::RestoProductosTierras;
        default:
            return DialogoProducto::RestoProductos;
    }
}

std::size_t CModulosEdit::TamanoBloque(DialogoProducto dialogo)
{
    // The default covers RestoProductosTierras and RestoProductos2, which share one block size;
    // CeldasIndiceFijo groups the dialogs in the same way.
    switch (dialogo) {
        case DialogoProducto::PorcinoAvicultura:
            return BP::TamanoPorcino;
        case DialogoProducto::RestoProductos:
            return BP::TamanoResto;
        default:
            return BP::TamanoTierras;
    }
}

std::span<const std::size_t> CModulosEdit::CeldasIndiceFijo(DialogoProducto dialogo)
{
    switch (dialogo) {
        case DialogoProducto::PorcinoAvicultura:
            return kFijosPorcino;
        case DialogoProducto::RestoProductos:
            return kFijosResto;
        default:
            return kFijosTierras;
    }
}

std::string CModulosEdit::DescripcionClase(int clase)
{
    // Classes count from 1 and the table from 0. AlCrear passes 0 for a cell without a link and
    // gets an empty text.
    if (clase < 1 || clase > 13)
        return {};
    const Clase& c = kClases[clase - 1];
    return Recursos().Texto(std::to_string(c.cadena), c.descripcion);
}

bool CModulosEdit::vistaSoloLectura() const
{
    const int m = DameModalidadDeclaracion();
    return m != 0 && m != 1 && HayOtrosTitulares();
}

void CModulosEdit::AlCrear()
{
    m_boton = CreaBotonPuntos(*this, [this] { AbreDetalle(); });
    QWidget* padre = parentWidget();
    if (!padre)
        return;
    m_descripcion = new CDlgDescripcionProducto(padre);
    const EnlaceProducto* enlace = enlaceDeProducto(m_pDescriptor);
    const std::string texto = DescripcionClase(enlace ? enlace->clase : 0);
    if (!texto.empty())
        m_descripcion->PonTexto(texto);
    // Placed before it is shown, so the pop-up does not appear first in another spot.
    colocaDescripcion();
    m_descripcion->show();
    m_descripcion->raise();
    // Focus is set last, so the edit has it after the pop-up has been shown and raised.
    setFocus();
}

void CModulosEdit::colocaDescripcion()
{
    QWidget* padre = parentWidget();
    if (!m_descripcion || !padre)
        return;
    // Under the edit from its right edge, below the button; to its left when it would pass the
    // parent's right edge.
    int x = geometry().right() + 1;
    // Edit and pop-up share a parent, so their coordinates compare directly. An edit at 500 that
    // is 80 wide gives x = 580; a pop-up 300 wide would reach 880 in a parent of 800, so it moves
    // to 500 - 300 = 200.
    if (x + m_descripcion->width() > padre->width())
        x = geometry().left() - m_descripcion->width();
    m_descripcion->move(x, geometry().bottom() + 1);
}

int CModulosEdit::FiltraCaracter(int, int, unsigned, int)
{
    // In a read-only view keys do nothing, while the double click and the button still open the
    // dialog after a warning.
    if (vistaSoloLectura())
        return 1;
    return AbreDetalle();
}

int CModulosEdit::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    // Up and down keep the base's handling; any other filtered key acts like a typed character.
    if (tecla == VK_UP || tecla == VK_DOWN)
        return CDoubleEdit::FiltraTecla(tecla, repeticiones, banderas);
    return FiltraCaracter(tecla, repeticiones, banderas, 1);
}

void CModulosEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    AbreDetalle();
}

// The pop-up follows its cell as the page scrolls or zooms.
void CModulosEdit::moveEvent(QMoveEvent* e)
{
    CDoubleEdit::moveEvent(e);
    colocaDescripcion();
}

void CModulosEdit::resizeEvent(QResizeEvent* e)
{
    CDoubleEdit::resizeEvent(e);
    colocaDescripcion();
}

void CModulosEdit::hideEvent(QHideEvent* e)
{
    // Hiding the edit does not hide a sibling widget, so the pop-up is hidden by hand.
    if (m_descripcion)
        m_descripcion->hide();
    CDoubleEdit::hideEvent(e);
}

int CModulosEdit::AbreDetalle()
{
    const EnlaceProducto* enlace = enlaceDeProducto(m_pDescriptor);
    // The class takes part in the offset of the row and in the title, so a missing link or a class
    // outside 1 to 13 ends here before anything is read.
    if (!enlace || !enlace->producto || enlace->clase < 1 || enlace->clase > 13)
        return 1;
    const int clase = enlace->clase;
    // The warning does not stop the dialog; it opens with the state of the view in p.vista.
    if (vistaSoloLectura())
        MuestraMensaje("WIN007", ICONO_AVISO);
    auto* bloque = static_cast<unsigned char*>(enlace->producto);
    // The block lies in its activity row at the class's first product.
    const unsigned char* fila = bloque - E5::producto(clase, 0);
    PeticionProducto p;
    // Copied byte by byte, because the field need not be aligned within the row.
    std::memcpy(&p.tipoActividad, fila + E5::Subtipo, sizeof p.tipoActividad);
    p.dialogo = DialogoDeClase(clase, static_cast<char>(fila[E5::Tipo]));
    p.clase = clase;
    char titulo[64];
    // The resource text serves as a printf format, so a translation must keep exactly one %d.
    std::snprintf(titulo, sizeof titulo, Recursos().Texto("27", "PRODUCTO %d").c_str(), clase);
    p.titulo = titulo;
    p.vista = {m_pDescriptor->valoresPersona, DameModalidadDeclaracion(), HayOtrosTitulares()};
    const std::size_t n = TamanoBloque(p.dialogo);
    p.bloque.assign(bloque, bloque + n);
    const double indice = IndicesRendimiento[static_cast<std::size_t>(DamePosicionIndice(clase, p.tipoActividad))];
    // The fixed cells of the copy are overwritten before the dialog opens: class 1 with type 7
    // puts 0.23 in its three cells. The row itself gets the index only on OK.
    for (std::size_t celda : CeldasIndiceFijo(p.dialogo))
        std::memcpy(p.bloque.data() + celda, &indice, sizeof indice);
    // A block that comes back shorter than `n` is refused, since the write below reads `n` bytes
    // from it.
    if (!m_dialogos || m_dialogos->AbreProducto(*this, p) != IDOK || p.bloque.size() < n)
        return 1;
    Escribe(bloque, p.bloque.data(), n);
    m_modificado = 1;
    // The field is reloaded from the row after the write and before the page is told, so the
    // handler finds cell and data in step.
    DoDataExchange(0);
    Notifica(EN_DETALLECAMBIADO);
    return 2;
}
