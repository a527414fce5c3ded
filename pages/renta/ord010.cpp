/*
 * Turns edits on the page into row commands of its list and then has the declaration recalculated.
 * filaDe translates a field number into a section and visible row, and guardaFila or claveElegida
 * sends the commands that store, reload or remove that row. The handlers for a selection and a
 * dialog finish in finCambio, while OnCellChanged uses Recalcula. In each case the row is stored
 * first, so that the calculation works on the new data.
 */
#include <pages/renta/ord010.h>

#include <pages/renta/ord010controllist.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

using LOrd010 = ORD010ControlList;
namespace G2 = DatosApartadoG2;
namespace IOrd010 = DatosApartadoI;

}  // namespace

ORD010::ORD010() : CPaginaRenta(210, "ORD010", std::make_unique<ORD010ControlList>()) {}

// The cast relies on the constructor having given the base class an ORD010ControlList.
ORD010ControlList* ORD010::ListaPagina() const { return static_cast<ORD010ControlList*>(Lista()); }

void ORD010::ActualizaDatos()
{
    CRentaVista::ActualizaDatos();
    RepintaValores();
}

// Compares the field with the span of each of the six rows; rows of C have four cells, the others
// three. Field 43 falls in 41 to 44, so it is row 1 of C.
bool ORD010::filaDe(int campo, int* seccion, int* fila)
{
    for (int s : {LOrd010::kSeccionB, LOrd010::kSeccionC, LOrd010::kSeccionD})
        for (int f = 0; f < 2; ++f) {
            const int primero = LOrd010::PrimerCampo(s, f);
            const int celdas = s == LOrd010::kSeccionC ? 4 : 3;
            if (campo >= primero && campo < primero + celdas) {
                *seccion = s;
                *fila = f;
                return true;
            }
        }
    return false;
}

void ORD010::guardaFila(int campo)
{
    int s = 0, f = 0;
    if (!filaDe(campo, &s, &f))
        return;
    ORD010ControlList* lista = ListaPagina();
    lista->RowCommand(s, f, 4);
    if (s == LOrd010::kSeccionD && campo == LOrd010::PrimerCampo(s, f) + 1) {
        // The NIF of a D row: an invalid one is emptied, the rest of the row kept.
        ControlDescriptor* d = Campo(campo);
        if (d && d->valor && Validador().Valida(2, d->valor) == 0) {
            std::memset(d->valor, 0, AnchoNif);
            // An editor open on this very field would go on showing the refused text, so it is
            // emptied too. The row is then stored again to keep the blank NIF.
            if (m_pEditor && m_pEditor->IdControl() == campo)
                m_pEditor->setText(QString());
            lista->RowCommand(s, f, 4);
        }
        lista->RowCommand(s, f, -3);
    }
}

void ORD010::claveElegida(int s, int f)
{
    ORD010ControlList* lista = ListaPagina();
    SectionRowCursor* c = lista->Cursor(s);
    const unsigned char nueva = lista->Clave(s, f);
    // The row has not been stored yet, so the cursor still gives the key from before the choice.
    // With keys 1 and 2, choosing 2 in row 0 matches row 1 and puts 1 back. Two empty keys are not
    // taken as duplicates.
    const unsigned char antigua = c ? c->SectionHolder(c->primeraVisible() + f) : 0;
    if (nueva != 0 && nueva == lista->Clave(s, 1 - f)) {
        // The other row of the section has this key already: the old one comes back.
        lista->PonClave(s, f, antigua);
        lista->RowCommand(s, f, 25);
        return;
    }
    lista->RowCommand(s, f, 4);
    // Command 5 acts only on an empty key, so for a row with a key it does nothing.
    lista->RowCommand(s, f, 5);
}

// The rows of B are reloaded after Calcula because they show sums that the calculation derives;
// reloading earlier would show the old ones.
void ORD010::finCambio()
{
    ORD010ControlList* lista = ListaPagina();
    Calcula();
    lista->RowCommand(LOrd010::kSeccionB, 0, 25);
    lista->RowCommand(LOrd010::kSeccionB, 1, 25);
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
}

int ORD010::OnCellChanged(int campo)
{
    ORD010ControlList* lista = ListaPagina();
    if (campo >= 3 && campo <= 6)
        lista->RowCommand(LOrd010::kSeccionA, 0, 14);
    else
        guardaFila(campo);
    Recalcula();
    MarcaModificado();
    return 1;
}

int ORD010::OnSeleccionCampo(int campo)
{
    int s = 0, f = 0;
    if (filaDe(campo, &s, &f)) {
        const int primero = LOrd010::PrimerCampo(s, f);
        if (campo == primero && s != LOrd010::kSeccionD) {
            // Only B and C refuse a repeated key; in D the row is stored directly, and removed if
            // its key is empty.
            claveElegida(s, f);
        } else if (campo == primero) {
            ListaPagina()->RowCommand(s, f, 4);
            ListaPagina()->RowCommand(s, f, 5);
        } else {
            ListaPagina()->RowCommand(s, f, 4);
        }
    }
    finCambio();
    return 0;
}

int ORD010::OnDetalleCambiado(int campo)
{
    ORD010ControlList* lista = ListaPagina();
    int s = 0, f = 0;
    int r = 0;
    if (campo == 3) {
        lista->RowCommand(LOrd010::kSeccionA, 0, 14);
        const bool conClave = lista->Clave(LOrd010::kSeccionA, 0) != 0;
        for (int n = 4; n <= 6; ++n)
            if (ControlDescriptor* d = Campo(n))
                d->SoloLectur = conClave ? 0 : 1;
        if (!conClave) {
            // Without a holder the amounts of the row go.
            const std::size_t fila = G2::Posicion.en(G2::FilaFinal);
            // The zeros run from the first amount to the end of the row, so the bytes before the
            // amounts are not touched.
            const unsigned char ceros[G2::TamanoFilaFinal - G2::FilaFinalImportes] = {};
            Escribe(fila + G2::FilaFinalImportes, ceros, sizeof ceros);
        }
        lista->RowCommand(LOrd010::kSeccionA, 0, 502);
        r = 1;
    } else if (filaDe(campo, &s, &f)) {
        const int primero = LOrd010::PrimerCampo(s, f);
        guardaFila(campo);
        // These are the last two cells of a C row: 39 and 40, or 43 and 44. The text is copied
        // inside the block, so the row needs the reload that follows to show it.
        if (s == LOrd010::kSeccionC && campo >= primero + 2) {
            // The company's NIF of the dialog becomes the row's first text.
            unsigned char* b = Bloque();
            if (b) {
                const std::size_t fila = IOrd010::Posicion.en(IOrd010::FilasLimitadas[f]);
                Escribe(fila + IOrd010::LimitadaTexto1, b + fila + IOrd010::LimitadaTexto2,
                        IOrd010::AnchoLimitadaTexto);
                lista->RowCommand(s, f, -3);
            }
            lista->RowCommand(s, f, 25);
        }
        r = 1;
    }
    finCambio();
    MarcaModificado();
    return r;
}

int ORD010::OnValorCambiado(int)
{
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
    return 1;
}
