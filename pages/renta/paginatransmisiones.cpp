/*
 * Checks and stores what is entered in rows of asset transfers, for a short design and a long one
 * (largoPlazo) whose rules on the time held are opposite. A row exists twice: the working copy
 * that fila returns and the row in the declaration's block; guarda carries the first to the second
 * and recarga brings it back. A changed date goes from transmisionCambiada to its check, which
 * saves the row, refuses through rechaza if needed and normally ends in finComprobacion to
 * recalculate and reload. Previous values must be read from the block before guarda overwrites
 * them.
 */
#include <pages/renta/paginatransmisiones.h>

#include <pages/listarenta.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <controls/ceditex.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <core/cvalidador.h>
#include <core/fechas.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

namespace F5 = DatosApartadoG2::Fila5;

const std::string kMascara = "  /  /    ";

// The stored date is eight characters without a terminator, hence the explicit length.
std::string texto(const unsigned char* f) { return std::string(reinterpret_cast<const char*>(f), 8); }

// The year is the last four characters: "15031998" gives 1998. A zero-filled date gives 0, lower
// than any real year.
int anio(const unsigned char* f) { return std::atoi(texto(f).substr(4, 4).c_str()); }

bool correcta(const unsigned char* f) { return EsFechaCorrecta(texto(f)) != 0; }

// More than one whole year, or one and not on the anniversary.
bool excedeUnAnio(const unsigned char* a, const unsigned char* d)
{
    // From 10/03/1999 to 10/03/2000 is one exact year and gives false; to 11/03/2000 gives true. A
    // failed calculation also gives false, which the short design accepts and the long one
    // refuses.
    int anios = 0, noExacto = 0;
    if (DameAnosEntreFechas(texto(a), texto(d), &anios, &noExacto) <= 0)
        return false;
    return anios > 1 || (anios == 1 && noExacto);
}

bool anterior(const unsigned char* d, const unsigned char* a) { return ValidaFechaMinima(texto(d), texto(a), 0) == 0; }

}  // namespace

std::string FechaEditor(const unsigned char* f)
{
    if (!FechaPresente(f))
        return kMascara;
    const std::string t = texto(f);
    return t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4, 4);
}

PaginaTransmisiones::PaginaTransmisiones(int numero, std::string nombre, std::unique_ptr<ListaRenta> lista)
    : CPaginaRenta(numero, std::move(nombre), std::move(lista)), m_botones(*this)
{}

PaginaTransmisiones::~PaginaTransmisiones() = default;

void PaginaTransmisiones::EnableRowButtons() { m_botones.Habilita(); }

void PaginaTransmisiones::vuelveAlTitular()
{
    int fila = 0;
    // Fields are numbered from 1 while campoActual and IrACampo count from 0, hence the + 1 and
    // the - 1. The row is used only once celdaValor has confirmed a value cell.
    if (celdaValor(campoActual() + 1, &fila))
        IrACampo(Transmisiones()->Campo(fila, CeldaTitular) - 1);
}

void PaginaTransmisiones::actualizaDatos(int desde, int hasta, int titular)
{
    CRentaVista::ActualizaDatos();
    RepintaValores();
    EnableRowButtons();
    // Read after the refresh; with no editor open the 0 stays outside a range that starts at 1 or
    // more, and the focus is not moved.
    const int campo = m_pEditor ? m_pEditor->IdControl() : 0;
    if (campo >= desde && campo <= hasta)
        IrACampo(titular - 1);
}

void PaginaTransmisiones::finCambio()
{
    Calcula();
    Refresca();
}

bool PaginaTransmisiones::celdaValor(int campo, int* fila) const
{
    int celda = 0;
    return Transmisiones()->Celda(campo, fila, &celda) &&
           (celda == CeldaValorTransmision || celda == CeldaValorAdquisicion);
}

void PaginaTransmisiones::transmisionCambiada(int fila, int celda)
{
    // The two checks save the row themselves, after noting what they need from it; saving here
    // first would lose the previous acquisition date.
    switch (celda) {
        case CeldaFechaAdquisicion:
            CheckAcquisitionDate(fila);
            break;
        case CeldaFechaTransmision:
            CheckTransferDate(fila);
            break;
        default:
            guarda(fila);
            break;
    }
}

unsigned char* PaginaTransmisiones::fila(int f) const
{
    // Points into the working copy, so writing through it does not reach the declaration until
    // guarda runs.
    const FilasTransmision* t = Transmisiones();
    return t ? t->Fila(f) : nullptr;
}

void PaginaTransmisiones::guarda(int f)
{
    if (const FilasTransmision* t = Transmisiones())
        Lista()->RowCommand(t->diseno().seccion, f, t->diseno().ordenGuarda);
}

void PaginaTransmisiones::borraVacia(int f)
{
    if (const FilasTransmision* t = Transmisiones())
        Lista()->RowCommand(t->diseno().seccion, f, t->diseno().ordenBorra);
}

void PaginaTransmisiones::recarga(int f)
{
    if (FilasTransmision* t = Transmisiones()) {
        // The rules and the dialogs come after the reload because they must be set from the row's
        // new contents.
        Lista()->RowCommand(t->diseno().seccion, f, t->diseno().ordenRecarga);
        t->Reglas(*Lista(), f);
        t->PonDialogos(*Lista(), f);
    }
}

bool PaginaTransmisiones::conValores(int f) const
{
    const unsigned char* w = fila(f);
    if (!w)
        return false;
    const DisenoTransmisiones& d = Transmisiones()->diseno();
    return leeDouble(w, d.valorTransmision) != 0 || leeDouble(w, d.valorAdquisicion) != 0;
}

bool PaginaTransmisiones::valida(unsigned char* fecha)
{
    // The ninth byte supplies the terminator that the stored field lacks. The checker may alter
    // its text, and that altered text goes back into the row only on failure; an accepted date is
    // left untouched.
    char copia[9] = {};
    std::memcpy(copia, fecha, 8);
    if (Validador().Valida(5, copia))
        return true;
    std::memcpy(fecha, copia, 8);
    return false;
}

// The row is saved even when the editor is on another cell. A caller that blanks a date must
// therefore do so in the working copy first, since that is what gets stored.
void PaginaTransmisiones::muestraEnEditor(int f, bool adquisicion, const std::string& t)
{
    const FilasTransmision* tr = Transmisiones();
    const int campo = tr->Campo(f, adquisicion ? CeldaFechaAdquisicion : CeldaFechaTransmision);
    if (m_pEditor && m_pEditor->IdControl() == campo) {
        m_pEditor->PonTexto(t);
        // The load direction: what stays visible is the working copy's date.
        m_pEditor->MuestraDato(0);
    }
    guarda(f);
}

void PaginaTransmisiones::limpiaImportes(int f)
{
    unsigned char* w = fila(f);
    if (!w)
        return;
    const DisenoTransmisiones& d = Transmisiones()->diseno();
    // The trailing results, doubles of 8 bytes, do not count as entered amounts: with two of them
    // the last 16 bytes are not looked at. If nothing else is filled, the row is neither cleared
    // nor saved again.
    const std::size_t fin = d.tamano - 8 * static_cast<std::size_t>(d.resultados);
    bool algo = false;
    for (std::size_t k = d.valorTransmision; k < fin && !algo; ++k)
        algo = w[k] != 0;
    if (!algo)
        return;
    // The clearing does run to the end of the row, results included; what lies before
    // valorTransmision stays.
    std::memset(w + d.valorTransmision, 0, d.tamano - d.valorTransmision);
    guarda(f);
    recarga(f);
}

int PaginaTransmisiones::rechaza(int f, bool adquisicion, const Rechazo& r)
{
    unsigned char* w = fila(f);
    const DisenoTransmisiones& d = Transmisiones()->diseno();
    const int respuesta = Muestra(r.clave, r.icono);
    if (r.icono == ICONO_ERROR) {
        // The user chooses to correct: the editor gets the date to return to and the amounts are
        // kept. Any other answer to an error blanks the editor and clears the amounts.
        if (respuesta == BOTON_CORREGIR) {
            muestraEnEditor(f, adquisicion, r.retorno);
            return respuesta;
        }
        if (r.borraFecha)
            std::memset(w + d.fechaAdquisicion, 0, 8);
        muestraEnEditor(f, adquisicion, kMascara);
        limpiaImportes(f);
        return respuesta;
    }
    // Without the error icon there is no choice to make: the date under check is blanked in the
    // row before muestraEnEditor saves it. Amounts are dropped only in the short design, for a
    // transfer date, when the check asks for it through limpia.
    std::memset(w + (adquisicion ? d.fechaAdquisicion : d.fechaTransmision), 0, 8);
    muestraEnEditor(f, adquisicion, kMascara);
    if (!d.largoPlazo && !adquisicion && r.limpia)
        limpiaImportes(f);
    return respuesta;
}

void PaginaTransmisiones::finComprobacion(int f)
{
    const DisenoTransmisiones& d = Transmisiones()->diseno();
    if (CRentaDoc* doc = Renta()) {
        // The long design recalculates the whole declaration, the short one just its own section.
        // The reload follows in both cases, so the row shows the new results.
        if (d.largoPlazo) {
            doc->Calcula(1);
        } else if (unsigned char* b = Bloque()) {
            doc->funciones().calculos100G2(b + DatosApartadoG2::Posicion.offset, 1);
        }
    }
    recarga(f);
}

void PaginaTransmisiones::CheckAcquisitionDate(int f)
{
    FilasTransmision* t = Transmisiones();
    unsigned char* w = fila(f);
    const unsigned char* b = Bloque();
    if (!t || !w || !b)
        return;
    const DisenoTransmisiones& d = t->diseno();
    // Copy of the acquisition date still in the block. It has to be taken before guarda, which
    // replaces it with the one just typed, and it is what an error offers to return to.
    unsigned char antes[8];
    std::memcpy(antes, b + d.cursor->filaEnBloque(t->FilaSeccion(f)) + d.fechaAdquisicion, 8);
    guarda(f);
    unsigned char* a = w + d.fechaAdquisicion;
    const unsigned char* dt = w + d.fechaTransmision;
    // Amounts decide how hard a refusal is in most branches: with them the user gets an error and
    // the former date, without them a notice and an empty date.
    const bool valores = conValores(f);
    const int campo = t->Campo(f, CeldaFechaAdquisicion);
    Rechazo r;

    if (!d.largoPlazo) {
        if (FechaPresente(a) && FechaPresente(dt) && !valida(a)) {
            r = valores ? Rechazo{"100V154", ICONO_ERROR, FechaEditor(antes), true}
                        : Rechazo{"100R173", ICONO_AVISO, kMascara};
        } else if (!FechaPresente(a) || !FechaPresente(dt)) {
            if (FechaPresente(a) && correcta(a)) {
                // A transfer must fall in 2000 and the short design allows at most one year, so
                // 1999 is the earliest acquisition year that can fit; 1998 is refused even before
                // a transfer date exists.
                if (anio(a) < 1999)
                    r = {"100V150", ICONO_INFORMACION};
            } else if (valores) {
                r = {"100V154", ICONO_ERROR, FechaEditor(antes)};
            } else {
                muestraEnEditor(f, true, kMascara);
            }
        } else if (anterior(dt, a)) {
            r = {"100V154", ICONO_ERROR, valores ? FechaEditor(antes) : kMascara};
        } else if (excedeUnAnio(a, dt)) {
            r = valores ? Rechazo{"100V155", ICONO_ERROR, FechaEditor(antes)} : Rechazo{"100R173", ICONO_AVISO};
        }
        if (r.clave) {
            // Refusals built without a date to return to get it here, before rechaza uses it.
            if (r.retorno.empty())
                r.retorno = valores ? FechaEditor(antes) : kMascara;
            rechaza(f, true, r);
            // Back to the refused date, whatever messages its refusal showed.
            IrACampo(campo - 1);
        }
        finComprobacion(f);
        return;
    }

    // The date to return to is kept inside the row in the long design, apart from an invalid date,
    // which still returns to the copy taken from the block.
    const unsigned char* retenida = w + d.adquisicionRetenida;
    if (FechaPresente(a) && !valida(a)) {
        // The checker blanked the stored date.
        if (!valores) {
            // With no amounts at stake the invalid date is dropped without a message or a
            // recalculation.
            std::memset(a, 0, 8);
            muestraEnEditor(f, true, kMascara);
            return;
        }
        rechaza(f, true, {"100V154", ICONO_ERROR, FechaEditor(antes), true});
        finComprobacion(f);
        return;
    }
    bool pasa = false;
    if (!FechaPresente(a) || !FechaPresente(dt)) {
        // Mirror of the short design's limit: more than one year held with a transfer in 2000
        // needs an acquisition in 1999 at the latest.
        if (FechaPresente(a) && anio(a) > 1999) {
            r = {"100V150", ICONO_INFORMACION};
        } else if (!FechaPresente(a) && valores) {
            r = {"100V154", ICONO_ERROR, FechaEditor(retenida)};
            if (rechaza(f, true, r) == BOTON_CORREGIR)
                IrACampo(campo - 1);
            // This refusal has already been shown, so r is emptied to keep the common one below
            // from showing it again.
            r = {};
        } else {
            pasa = FechaPresente(a);
        }
    } else if (anterior(dt, a)) {
        r = FechaPresente(retenida) ? Rechazo{"100V154", ICONO_ERROR} : Rechazo{"100R168", ICONO_AVISO};
    } else if (!excedeUnAnio(a, dt)) {
        r = {"100R176", FechaPresente(retenida) ? ICONO_ERROR : ICONO_AVISO};
    } else {
        pasa = true;
    }
    if (r.clave) {
        r.retorno = FechaEditor(retenida);
        rechaza(f, true, r);
    } else if (pasa) {
        // Pruning needs just the acquisition date, but the expenses need both dates to form a
        // range. Here the expenses outside it are reported and kept.
        podaAdquisicion(f);
        if (FechaPresente(dt))
            compruebaGastos(f, false);
    }
    finComprobacion(f);
}

void PaginaTransmisiones::CheckTransferDate(int f)
{
    FilasTransmision* t = Transmisiones();
    unsigned char* w = fila(f);
    if (!t || !w)
        return;
    const DisenoTransmisiones& d = t->diseno();
    guarda(f);
    const unsigned char* a = w + d.fechaAdquisicion;
    unsigned char* dt = w + d.fechaTransmision;
    const bool valores = conValores(f);
    // A retained transfer date turns the refusals below into errors that can return to it; without
    // one they are notices. A transfer in 1999 gives "100V153" in the first case and "100R166" in
    // the second.
    const bool retenida = FechaPresente(w + d.transmisionRetenida);
    Rechazo r;
    r.retorno = FechaEditor(w + d.transmisionRetenida);

    // A date that fails is blanked by valida, so the test below finds it missing and handles it
    // there.
    if (FechaPresente(dt) && !valida(dt)) {
        // The checker blanked the stored date; the missing date follows.
        if (!d.largoPlazo)
            muestraEnEditor(f, false, kMascara);
        else
            guarda(f);
    }
    bool pasa = false;
    if (!FechaPresente(a) || !FechaPresente(dt) || (d.largoPlazo && !correcta(a))) {
        if (!d.largoPlazo) {
            if (FechaPresente(a)) {
                // In the short design an acquisition without a transfer date cannot keep amounts,
                // so they are cleared with it.
                std::memset(dt, 0, 8);
                muestraEnEditor(f, false, kMascara);
                limpiaImportes(f);
            }
        } else if (valores) {
            r.clave = "100V154";
            r.icono = ICONO_ERROR;
        } else {
            muestraEnEditor(f, false, FechaEditor(dt));
        }
    } else if (anio(dt) != 2000) {
        r.clave = retenida ? "100V153" : "100R166";
        r.icono = retenida ? ICONO_ERROR : ICONO_AVISO;
        r.limpia = valores;
    } else if (anterior(dt, a)) {
        r.clave = retenida ? "100V154" : "100R168";
        r.icono = retenida ? ICONO_ERROR : ICONO_AVISO;
    } else if (!d.largoPlazo && excedeUnAnio(a, dt)) {
        // Exactly one year, 10/03/1999 to 10/03/2000, is accepted here by the short design and
        // refused by the long one in the next branch.
        r.clave = retenida ? "100V155" : "100R173";
        r.icono = retenida ? ICONO_ERROR : ICONO_AVISO;
    } else if (d.largoPlazo && !excedeUnAnio(a, dt)) {
        r.clave = retenida ? "100V176" : "100R176";
        r.icono = retenida ? ICONO_ERROR : ICONO_AVISO;
    } else {
        pasa = true;
    }
    if (r.clave)
        rechaza(f, false, r);
    else if (pasa && d.largoPlazo)
        compruebaGastos(f, true);
    finComprobacion(f);
}

void PaginaTransmisiones::podaAdquisicion(int f)
{
    unsigned char* w = fila(f);
    const int y = anio(w + F5::FechaAdquisicion);
    // Removes yearly amounts from before the acquisition; the entry of the acquisition year itself
    // stays, because the comparison is strict.
    for (int k = 0; k < F5::NumAmortizacionesAnuales; ++k)
        if (y > F5::PrimerAnioAmortizacion + k)
            escribeDouble(w, F5::amortizacionAnual(k), 0);
    // The thresholds add up: an acquisition in 1995 clears Amortizacion and Amortizacion1994,
    // while Amortizacion1995 and Amortizacion2 go from 1996 on.
    if (y > 1993)
        escribeDouble(w, F5::Amortizacion, 0);
    if (y > 1994)
        escribeDouble(w, F5::Amortizacion1994, 0);
    if (y > 1995) {
        escribeDouble(w, F5::Amortizacion1995, 0);
        escribeDouble(w, F5::Amortizacion2, 0);
    }
    for (int k = 0; k < F5::NumAmortizacionesFechadas; ++k) {
        unsigned char* e = w + F5::amortizacionPorAnio(k);
        // An entry without a year reads as 0, which is lower than the acquisition year, so an
        // amount left beside it is cleared too.
        const int anioEntrada = std::atoi(std::string(reinterpret_cast<const char*>(e), 4).c_str());
        if (anioEntrada < y) {
            std::memset(e, 0, F5::AnchoAnioAmortizacion);
            escribeDouble(e, F5::ImporteAmortizacion, 0);
        }
    }
    guarda(f);
}

void PaginaTransmisiones::compruebaGastos(int f, bool borra)
{
    unsigned char* w = fila(f);
    const std::string a = texto(w + F5::FechaAdquisicion), dt = texto(w + F5::FechaTransmision);
    for (const std::size_t g : F5::Gastos) {
        unsigned char* e = w + g;
        // An expense without a date is not judged. One outside the two dates is wiped whole when
        // borra is set; otherwise it brings up one message and stays.
        if (!FechaPresente(e) || ValidaFechaEntre(texto(e), a, dt, 0))
            continue;
        if (borra) {
            std::memset(e, 0, F5::TamanoGasto);
        } else {
            Muestra("100V163", ICONO_INFORMACION);
        }
    }
    if (borra)
        guarda(f);
}

int PaginaTransmisiones::detalleGuardado(int f)
{
    guarda(f);
    if (CRentaDoc* doc = Renta())
        doc->Calcula(1);
    // The recalculation covers the whole declaration, so all three visible rows are read again and
    // not just the one saved.
    for (int k = 0; k < 3; ++k)
        recarga(k);
    ActualizaVistas(HINT_VALORES);
    RepintaValores();
    MarcaModificado();
    return 1;
}

// Returns 1 when a row that had no holder gets one, 0 when the holder is replaced or the row is
// left empty, and -1 when the choice is refused and undone.
int PaginaTransmisiones::titularElegido(int f)
{
    FilasTransmision* t = Transmisiones();
    unsigned char* w = fila(f);
    const unsigned char* b = Bloque();
    if (!t || !w || !b)
        return 0;
    const DisenoTransmisiones& d = t->diseno();
    const std::size_t enBloque = d.cursor->filaEnBloque(t->FilaSeccion(f));
    const unsigned char anterior = b[enBloque];
    guarda(f);
    borraVacia(f);
    // The row is fetched again because borraVacia may have changed what it holds; a first byte of
    // 0 means that no holder is left.
    w = fila(f);
    if (!w || w[0] == 0) {
        EnableRowButtons();
        return 0;
    }
    if (w[0] == 4 || w[0] == 5) {
        // A child holds no asset used in an activity.
        const unsigned char cero = 0;
        Escribe(enBloque + d.marca, &cero, 1);
        recarga(f);
    } else if (w[0] == 1 && w[d.marca] == 1 && leeDouble(w, d.reinvertido) > 0) {
        Muestra("100V151", ICONO_INFORMACION);
        // The former holder is put back in the block alone, and the reload then carries it to the
        // working copy.
        Escribe(enBloque, &anterior, 1);
        recarga(f);
        EnableRowButtons();
        return -1;
    }
    EnableRowButtons();
    return anterior == 0 ? 1 : 0;
}

void PaginaTransmisiones::marcaCambiada(int f)
{
    FilasTransmision* t = Transmisiones();
    unsigned char* w = fila(f);
    const unsigned char* b = Bloque();
    if (!t || !w || !b)
        return;
    const DisenoTransmisiones& d = t->diseno();
    const std::size_t enBloque = d.cursor->filaEnBloque(t->FilaSeccion(f));
    const unsigned char anterior = b[enBloque + d.marca];
    guarda(f);
    // b looks at the live block, so after guarda it shows the new mark; an unchanged one needs no
    // question and no recalculation.
    if (b[enBloque + d.marca] == anterior)
        return;
    bool cambia = true;
    if (conValores(f)) {
        if (Muestra("100V174", ICONO_INFORMACION) == BOTON_ACEPTAR) {
            // The vector is a zero-filled buffer as long as the detail; the temporary lives until
            // Escribe returns.
            Escribe(enBloque + d.detalleTransmision,
                    std::vector<unsigned char>(d.finDetalleTransmision - d.detalleTransmision).data(),
                    d.finDetalleTransmision - d.detalleTransmision);
            Escribe(enBloque + d.detalleAdquisicion,
                    std::vector<unsigned char>(d.finDetalleAdquisicion - d.detalleAdquisicion).data(),
                    d.finDetalleAdquisicion - d.detalleAdquisicion);
        } else {
            // The old mark returns to the block, and cambia keeps the data tied to the kind of
            // asset from being cleared. The reload at the end restores the mark on the page.
            Escribe(enBloque + d.marca, &anterior, 1);
            cambia = false;
        }
    }
    if (cambia && d.largoPlazo) {
        // What belongs only to one kind of asset goes with the kind.
        std::vector<unsigned char> fila(b + enBloque, b + enBloque + d.tamano);
        // The changes are made on a copy of the block's row and written back in one piece.
        unsigned char* p = fila.data();
        if (p[d.marca] != 1) {
            p[F5::ReduccionCoeficiente] = 0;
            p[F5::ReduccionAnual] = 0;
            for (int k = 0; k < F5::NumAmortizacionesAnuales; ++k)
                escribeDouble(p, F5::amortizacionAnual(k), 0);
            escribeDouble(p, F5::Amortizacion1994, 0);
            escribeDouble(p, F5::Amortizacion1995, 0);
            escribeDouble(p, F5::DeduccionAntesExencion, 0);
        } else {
            p[F5::ReduccionAnual] = 0;
            // Clears two expenses in one go, which relies on the second lying right after the
            // first in the row.
            std::memset(p + F5::Gastos[0], 0, 2 * F5::TamanoGasto);
        }
        Escribe(enBloque, p, d.tamano);
    }
    if (CRentaDoc* doc = Renta())
        doc->Calcula(1);
    recarga(f);
    MarcaModificado();
}
