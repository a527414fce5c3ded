/*
 * Multiplies income by an index to get the yield of each product row, and adds yields into totals.
 * The edits work over Bloque, the block of bytes the dialog owns, at offsets given by the rows and
 * totals of the derived class. Leaving an income or index field recomputes the whole block and
 * redraws it, and OK tidies unused indices before closing. The functions at the end draw the
 * controls, whose ids must match those rows and totals.
 */
#include <dialogs/modulos/cdlgproducto.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <controls/cdoubleedit.h>
#include <core/textos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/texto.h>

namespace {

namespace E5 = DatosApartadoE5;

// The columns span 96 to 156, 164 to 200 and 206 to 266, so a dialog needs a width above 266.
constexpr int kXIngreso = 96, kXIndice = 164, kXRendimiento = 206;

}  // namespace

CDlgProducto::CDlgProducto(PlantillaDialogo plantilla, std::vector<FilaProducto> filas,
                           std::vector<TotalProducto> totales, std::vector<std::size_t> filasBloque, std::size_t tamano,
                           QWidget* padre)
    : CTemplateDlg(std::move(plantilla), padre),
      Bloque(tamano, 0),
      m_filas(std::move(filas)),
      m_totales(std::move(totales)),
      m_filasBloque(std::move(filasBloque))
{}

CDlgProducto::~CDlgProducto() = default;

bool CDlgProducto::OnInitDialog()
{
    // Skips a control the template lacks or a double that would run past the block. The edit
    // receives an address inside Bloque, so the block must keep its size once the dialog is open.
    auto crea = [this](int id, std::size_t desplazamiento, int digitos, int decimales, bool fija) {
        if (!GetDlgItem(id) || desplazamiento + sizeof(double) > Bloque.size())
            return;
        auto* e = new CDoubleEdit(digitos, decimales, this);
        ReemplazaControl(id, e);
        e->AsignaDato(Bloque.data() + desplazamiento);
        if (fija) {
            e->setReadOnly(true);
            e->setEnabled(false);
        }
    };
    for (const FilaProducto& f : m_filas) {
        crea(f.idIngreso, f.inicio + E5::ProductoVolumen, 9, 0, false);
        crea(f.idIndice, f.inicio + E5::ProductoIndice, 1, 3, f.fija);
        crea(f.idRendimiento, f.inicio + E5::ProductoRendimiento, 9, 0, true);
    }
    for (const TotalProducto& t : m_totales)
        crea(t.id, t.desplazamiento, 9, 0, true);
    // The numeric edits must exist by now. The note comes next, and the values are shown last.
    CTemplateDlg::OnInitDialog();
    PonNota();
    ActualizaDatosHijos(0);
    return true;
}

CDoubleEdit* CDlgProducto::Edicion(int id) const { return dynamic_cast<CDoubleEdit*>(GetDlgItem(id)); }

double CDlgProducto::Dato(std::size_t desplazamiento) const
{
    // An offset past the end reads as 0, so it adds nothing to a total; PonDato ignores such an
    // offset in the same way.
    return desplazamiento + TamanoImporte <= Bloque.size() ? leeDouble(Bloque.data(), desplazamiento) : 0;
}

void CDlgProducto::PonDato(std::size_t desplazamiento, double valor)
{
    if (desplazamiento + TamanoImporte <= Bloque.size())
        escribeDouble(Bloque.data(), desplazamiento, valor);
}

void CDlgProducto::Recalcula()
{
    // Yields go to whole units, so an income of 1005 at 0.13 is 130.65 and becomes 131. They must
    // be stored before the totals, which read them back from the block.
    for (const FilaProducto& f : m_filas)
        PonDato(f.inicio + E5::ProductoRendimiento,
                RedondeaDecimales(Dato(f.inicio + E5::ProductoVolumen) * Dato(f.inicio + E5::ProductoIndice), 0));
    // Totals in order: a later total may add up earlier ones.
    for (const TotalProducto& t : m_totales) {
        double suma = 0;
        for (std::size_t o : t.sumandos)
            suma += Dato(o);
        PonDato(t.desplazamiento, suma);
    }
}

int CDlgProducto::OnSalidaCampo(int id)
{
    // One match is enough, since Recalcula covers the whole block; leaving other controls changes
    // nothing.
    for (const FilaProducto& f : m_filas)
        if (id == f.idIngreso || id == f.idIndice) {
            Recalcula();
            ActualizaDatosHijos(0);
            break;
        }
    return 0;
}

void CDlgProducto::OnOK()
{
    // A row without yield must not keep an index. The test uses the rounded yield, so an income of
    // 3 at 0.13 gives 0 and loses its index too. The list is separate from the rows shown, so it
    // can name others in the block.
    for (std::size_t inicio : m_filasBloque)
        if (Dato(inicio + E5::ProductoRendimiento) == 0)
            PonDato(inicio + E5::ProductoIndice, 0);
    ActualizaDatosHijos(0);
    CTemplateDlg::OnOK();
}

namespace plantillaproducto {

void AnadeCabeceras(PlantillaDialogo& p, int y, int idIndice)
{
    using T = TipoControl;
    p.controles.push_back({T::Estatico, -1, "INGRESOS", kXIngreso, y, 60, 10});
    // The caller chooses this heading's id so that its text can be changed later.
    p.controles.push_back({T::Estatico, idIndice, "INDICE", kXIndice, y, 38, 10});
    p.controles.push_back({T::Estatico, -1, "RDTO. NETO", kXRendimiento, y, 60, 10});
}

void AnadeFila(PlantillaDialogo& p, int y, const FilaProducto& f)
{
    using T = TipoControl;
    p.controles.push_back({T::Edicion, f.idIngreso, "", kXIngreso, y, 60, 13});
    p.controles.push_back({T::Edicion, f.idIndice, "", kXIndice, y, 36, 13});
    p.controles.push_back({T::Edicion, f.idRendimiento, "", kXRendimiento, y, 60, 13});
}

void AnadeTotal(PlantillaDialogo& p, int y, const std::string& texto, int id)
{
    using T = TipoControl;
    p.controles.push_back({T::Estatico, -1, texto, 8, y + 2, kXRendimiento - 14, 10});
    p.controles.push_back({T::Edicion, id, "", kXRendimiento, y, 60, 13});
}

// Lays out a whole dialog of numbered rows with one total. Four rows put the total at 90, the note
// at 108 and the buttons at 122, for a height of 154. Edit 1018 becomes numeric only if the dialog
// lists it among its totals.
int AnadeResto(PlantillaDialogo& p, const std::vector<FilaProducto>& f)
{
    using T = TipoControl;
    AnadeCabeceras(p, 8);
    int y = 22;
    for (std::size_t k = 0; k < f.size(); ++k, y += 16) {
        p.controles.push_back({T::Estatico, -1, std::to_string(k + 1) + ".", 80, y + 2, 12, 10});
        AnadeFila(p, y, f[k]);
    }
    AnadeTotal(p, y + 4, "TOTAL", 1018);
    y += 22;
    p.controles.push_back({T::Estatico, 1296, "", 8, y, 258, 10, true});
    p.controles.push_back({T::BotonDefecto, 1, "&Aceptar", 57, y + 14, 74, 24});
    p.controles.push_back({T::Boton, 2, "&Cancelar", 143, y + 14, 74, 24});
    return y + 14 + 32;
}

}  // namespace plantillaproducto
