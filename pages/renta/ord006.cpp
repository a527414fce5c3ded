/*
 * Answers edits, choices and buttons on a page with two visible activity rows by sending numbered
 * commands to the row list and recalculating. The handlers subtract a row's first field from the
 * field number, so k is the place within that row and one loop serves both rows. The usual course
 * is command 84 on the row touched, then the calculation, then command 87 on both rows. In the
 * other direction the list calls the page through abreDatos, which runs the data dialog on a copy
 * and writes to the row only after OK.
 */
#include <pages/renta/ord006.h>

#include <pages/dialogospagina.h>
#include <pages/renta/ord006controllist.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/constantes.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

namespace E5 = DatosApartadoE5;
namespace AA = DatosActividadAgraria;
using LOrd006 = ORD006ControlList;

constexpr int kDialogoActividad = 235;
// Counted from E5::Porcentaje, row byte 16, so the dialog's copy covers row bytes 16 to 55.
constexpr std::size_t kBytesDatos = 40;
// Each pair side by side left of its anchor: the holder of the second row and its entity's holder.
constexpr BotonesFilas::Par kParesOrd006[] = {{LOrd006::kSeccion, 998, 999, 66, BotonesFilas::kSeparacion, true},
                                              {LOrd006::kSeccion, 1000, 1001, 133, BotonesFilas::kSeparacion, true}};
/// Where the editor goes after the rows move: field 68, the kind mark of the second row.
constexpr int kCampoTrasDesplazar = LOrd006::PrimerCampo(1) + 1;

}  // namespace

ORD006::ORD006(ServiciosPagina servicios)
    : PaginaModulos(206, "ORD006", std::make_unique<ORD006ControlList>(), kParesOrd006),
      m_servicios(std::move(servicios))
{
    // The callback captures this page, so it must not outlive it; the destructor clears it.
    ListaPagina()->abreDatos = [this](int fila) { return AbreDatosActividad(fila); };
}

ORD006::~ORD006()
{
    // The list belongs to the base class and is still alive here, after which the page's own
    // members are destroyed.
    if (ORD006ControlList* l = ListaPagina())
        l->abreDatos = nullptr;
}

ORD006ControlList* ORD006::ListaPagina() const { return static_cast<ORD006ControlList*>(Lista()); }

int ORD006::CampoInformacion(int fila) const { return LOrd006::PrimerCampo(fila); }

void ORD006::OnBotonFila(int id)
{
    // The calculation is handed over as a callback for Ejecuta to run, and the fields are enabled
    // again only when it reports success.
    if (m_botones.Ejecuta(
            id, [this] { Calcula(); }, kCampoTrasDesplazar))
        habilita();
}

void ORD006::calculaYRecarga(int fila)
{
    Calcula();
    // Command 87 goes to the given row first and then to the other one, after the calculation. The
    // expression 1 - fila requires fila to be 0 or 1.
    ListaPagina()->RowCommand(LOrd006::kSeccion, fila, 87);
    ListaPagina()->RowCommand(LOrd006::kSeccion, 1 - fila, 87);
}

int ORD006::OnCellChanged(int n)
{
    ORD006ControlList* l = ListaPagina();
    if (!l || !Renta())
        return 1;
    // Both amounts are taken before any row command or calculation, so the check below is not
    // affected by what those change.
    double c75[2], c76[2];
    for (int r = 0; r < 2; ++r) {
        c75[r] = l->AmountAt(r, 75);
        c76[r] = l->AmountAt(r, 76);
    }
    int aviso = -1;
    for (int r = 0; r < 2; ++r) {
        const int k = n - LOrd006::PrimerCampo(r);
        if (k == 0 || k == 1) {
            l->RowCommand(LOrd006::kSeccion, r, 84);
            habilita();
        } else if (k == 44 || k == 55) {
            l->RowCommand(LOrd006::kSeccion, r, 84);
        } else if (k == 59 || k == 60) {
            if (k == 60) {
                l->RowCommand(LOrd006::kSeccion, r, 84);
                l->RowCommand(LOrd006::kSeccion, r, 87);
                l->RowCommand(LOrd006::kSeccion, 1 - r, 87);
            }
            // The notice is due when column 76 exceeds 30 % of column 75 plus 100. With 1000 in
            // column 75 the limit is 400: an amount of 400 passes and 400.01 does not. A zero or
            // negative column 75 skips the check.
            if (c75[r] > 0 && c75[r] * 0.3 + 100 < c76[r])
                aviso = r;
        }
    }
    calculaYRecarga(0);
    ActualizaVistas(HINT_VALORES);
    RepintaValores();
    MarcaModificado();
    // Asked last, when the row is already recalculated and repainted. Only the correct button
    // returns 0; the new value is not undone here.
    if (aviso >= 0 && Muestra("100V210", ICONO_INFORMACION) == BOTON_CORREGIR)
        return 0;
    return 1;
}

int ORD006::holderElegido(int r)
{
    ORD006ControlList* l = ListaPagina();
    l->RowCommand(LOrd006::kSeccion, r, 88);
    if (l->RowCommand(LOrd006::kSeccion, r, 86) != 0)
        l->RowCommand(LOrd006::kSeccion, r, 84);
    l->RowCommand(LOrd006::kSeccion, r, 84);
    calculaYRecarga(r);
    habilita();
    return 1;
}

int ORD006::OnDetalleCambiado(int n)
{
    ORD006ControlList* l = ListaPagina();
    if (!l)
        return 0;
    for (int r = 0; r < 2; ++r) {
        const int k = n - LOrd006::PrimerCampo(r);
        // Only the first row goes through the full holder sequence; the same place in the second
        // row just gets command 84.
        if (k == 0 && r == 0) {
            holderElegido(0);
        } else if (k == 0) {
            l->RowCommand(LOrd006::kSeccion, r, 84);
            habilita();
        } else if (k == 1) {
            l->RowCommand(LOrd006::kSeccion, r, 84);
            l->RowCommand(LOrd006::kSeccion, r, 85);
            habilita();
        }
    }
    // Both rows get 84 before the recalculation and 87 after it, whichever field changed.
    l->RowCommand(LOrd006::kSeccion, 0, 84);
    l->RowCommand(LOrd006::kSeccion, 1, 84);
    Recalcula();
    l->RowCommand(LOrd006::kSeccion, 0, 87);
    l->RowCommand(LOrd006::kSeccion, 1, 87);
    MarcaModificado();
    return 1;
}

int ORD006::OnValorCambiado(int n)
{
    ORD006ControlList* l = ListaPagina();
    for (int r = 0; r < 2 && l; ++r) {
        const int k = n - LOrd006::PrimerCampo(r);
        if (k == 1) {
            l->RowCommand(LOrd006::kSeccion, r, 84);
            l->RowCommand(LOrd006::kSeccion, r, 85);
            calculaYRecarga(r);
            habilita();
        } else if (k == 2) {
            l->RowCommand(LOrd006::kSeccion, r, 84);
        }
    }
    // Runs for any field, so after place 1 the calculation is done a second time.
    Calcula();
    Refresca();
    return 1;
}

int ORD006::OnSeleccionCampo(int n)
{
    ORD006ControlList* l = ListaPagina();
    int resultado = 0;
    for (int r = 0; r < 2 && l; ++r) {
        const int k = n - LOrd006::PrimerCampo(r);
        if (k == 0) {
            // holderElegido returns 1 in every case, so choosing in place 0 leads to the full
            // recalculation below. Place 2 leaves the result at 0 and skips it.
            resultado = holderElegido(r);
        } else if (k == 1) {
            l->RowCommand(LOrd006::kSeccion, r, 84);
            calculaYRecarga(r);
            habilita();
            resultado = 1;
        } else if (k == 2) {
            l->RowCommand(LOrd006::kSeccion, r, 84);
        }
    }
    if (resultado == 1) {
        Recalcula();
    }
    MarcaModificado();
    return resultado;
}

void ORD006::OnInformacion(int r)
{
    ORD006ControlList* l = ListaPagina();
    CRentaDoc* doc = Renta();
    if (!l || !doc)
        return;
    // This is only a notice: the command below runs whatever the user answers.
    if (DameModalidadDeclaracion(doc) != 1 && HayOtrosTitulares(doc))
        Muestra("WINR007", ICONO_AVISO);
    if (l->RowCommand(LOrd006::kSeccion, r, 86) == 1) {
        MarcaModificado();
        calculaYRecarga(r);
        habilita();
        IrACampo(LOrd006::PrimerCampo(r));
    }
    // The scroll position is noted before ActualizaDatos, and command -1 is then sent to row 0
    // once for each row above it. With f = 2 that makes two steps.
    const int f = l->PrimeraVisible();
    ActualizaDatos();
    for (int k = 0; k < f; ++k)
        l->RowCommand(LOrd006::kSeccion, 0, -1);
    RepintaValores();
    habilita();
}

int ORD006::AbreDatosActividad(int r)
{
    ORD006ControlList* l = ListaPagina();
    CRentaDoc* doc = Renta();
    unsigned char* fila = l ? l->FilaListada(r) : nullptr;
    if (!doc || !fila)
        return 0;
    unsigned char copia[kBytesDatos];
    // The dialog works on this copy, so leaving it without OK keeps the row as it was.
    std::memcpy(copia, fila + E5::Porcentaje, kBytesDatos);
    // The activity's kind follows the record in the dialog's copy: it closes the answers that do not apply.
    const int fin = EjecutaDialogoPagina(m_servicios.dialogos, kDialogoActividad, doc, copia, kBytesDatos,
                                         [fila](CDialogoDeclarado& d) {
                                             // The kind is written past the record's own bytes, so
                                             // the buffer has to grow first if it is too short for
                                             // that index.
                                             if (d.datos().size() <= AA::ClaseActividad)
                                                 d.datos().resize(AA::ClaseActividad + 1, 0);
                                             d.datos()[AA::ClaseActividad] = fila[E5::Tipo];
                                             // Other holders: the declaration's family-unit flag.
                                             SituacionDialogo s = d.situacion();
                                             s.otrosTitulares = s.unidad ? 1 : 0;
                                             d.PonSituacion(s);
                                         });
    if (fin != IDOK)
        return fin;
    // The dialog's copy starts at row byte 16.
    auto en = [&copia](std::size_t byte) { return copia + (byte - E5::Porcentaje); };
    // Compared before the copy goes back, since afterwards both sides would be equal and no change
    // would be seen.
    const bool cambio = std::memcmp(fila + E5::Porcentaje, copia, kBytesDatos) != 0;
    if (cambio)
        MarcaModificado();
    std::memcpy(fila + E5::Porcentaje, copia, kBytesDatos);
    // Row byte 24 is byte 8 of the copy, because the copy starts at 16. The entity's fields repeat
    // values of the record just stored.
    std::memcpy(fila + E5::EntidadNif, en(24), AnchoNif);
    std::memcpy(fila + E5::EntidadPorcentaje, en(E5::Porcentaje), sizeof(double));
    // A percentage other than zero gives the entity the row's code and clears the activity code;
    // with zero only the entity's code is cleared.
    if (leeDouble(fila, E5::Porcentaje) != 0.0) {
        fila[E5::EntidadCodigo] = fila[E5::Codigo];
        fila[E5::CodigoActividad] = 0;
    } else {
        fila[E5::EntidadCodigo] = 0;
    }
    return fin;
}
