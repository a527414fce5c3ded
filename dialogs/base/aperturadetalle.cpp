/*
 * Opens the detail dialog behind a form cell and moves its data both ways. The registry entry's
 * flags decide how the cell's link is read, and the link becomes a list of pieces that are laid
 * end to end in the dialog's working copy. After OK the same list, walked in the same order, takes
 * the bytes back, so the declaration does not change through it on any other end. The pieces hold
 * plain pointers taken before the dialog runs, which must still be valid when it closes.
 */
#include <dialogs/base/aperturadetalle.h>

#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/registrodialogos.h>

#include <calc/bloquedatos100.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>

#include <algorithm>
#include <cstring>
#include <vector>

void EscribeEnDeclaracion(CKodalDoc* documento, void* destino, const void* origen, std::size_t n)
{
    // A piece without a source has a null destination on the way back and is dropped here.
    if (!n || !destino)
        return;
    if (documento) {
        const unsigned char* bloque = documento->Bloque();
        const auto* d = static_cast<const unsigned char*>(destino);
        // The whole range must lie inside the block; one that only partly overlaps it is written
        // directly to memory.
        if (d >= bloque && d + n <= bloque + documento->TamanioBloque()) {
            documento->EscribeBloque(static_cast<std::size_t>(d - bloque), origen, n);
            return;
        }
    }
    std::memmove(destino, origen, n);
}

namespace {

int muestra(const CeldaDetalle& c, const char* clave)
{
    // The cell's own message box comes first, then that of the document's context; with neither,
    // the refusal is silent but still answers -1.
    CMensajeDlg* m = c.mensajes ? c.mensajes : c.documento ? &c.documento->contexto().mensajes() : nullptr;
    if (m)
        m->Muestra(clave, ICONO_AVISO);
    return -1;
}

using Tramo = TramoDetalle;

}  // namespace

void CopiaEnDialogo(CDialogoDeclarado& dialogo, std::span<const TramoDetalle> tramos)
{
    std::vector<unsigned char> entrada;
    for (const TramoDetalle& t : tramos) {
        const std::size_t en = entrada.size();
        // Zeros fill the piece first, so one without a source still takes its room and the later
        // offsets hold.
        entrada.resize(en + t.bytes, 0);
        if (t.origen && t.bytes)
            std::memcpy(entrada.data() + en, t.origen, t.bytes);
    }
    // Grown but never shrunk, because a dialog may keep fields of its own past the block.
    dialogo.datos().resize(std::max(dialogo.datos().size(), entrada.size()), 0);
    dialogo.PonDatos(entrada.data(), entrada.size());
}

void DevuelveDeDialogo(const CDialogoDeclarado& dialogo, std::span<const TramoDetalle> tramos, CKodalDoc* documento)
{
    const std::vector<unsigned char>& salida = dialogo.datos();
    std::size_t en = 0;
    for (const TramoDetalle& t : tramos) {
        if (t.vuelve && en + t.bytes <= salida.size())
            EscribeEnDeclaracion(documento, t.origen, salida.data() + en, t.bytes);
        // Pieces that stay behind advance the offset too; otherwise the next one would be read
        // from the wrong place.
        en += t.bytes;
    }
}

int AbreDialogoDetalle(const CeldaDetalle& celda, const AperturaDetalle& apertura)
{
    if (!celda.enlace)
        return muestra(celda, "WIN033");
    const int numero = DameNumeroDialogo(celda.nombre);
    const EntradaRegistro* e = numero == -1 ? nullptr : EntradaDialogo(numero);
    if (!e)
        return muestra(celda, "WIN034");
    if (e->particulares & PA_SIN_ABRIDOR)
        return 0;

    QWidget* padre = (e->particulares & PA_SIN_PADRE) ? nullptr : celda.padre;
    // Without a spouse in the household the dialog runs as in the family-unit view of a household
    // with a spouse, its holder cells built for holder set 7; whatever its end, the page recalculates.
    const bool comoUnidad =
        (e->particulares & PA_SIN_CONYUGE) && celda.documento && !SituacionDialogo::De(celda.documento).conyuge;
    // The family-unit view takes precedence over the cell's own holder set.
    const int conjunto = comoUnidad ? 7 : (e->particulares & PA_TITULARES) ? celda.conjuntoTitulares : 0;
    std::unique_ptr<CDialogoDeclarado> dialogo = apertura.fabrica ? apertura.fabrica(*e, padre, conjunto) : nullptr;
    if (!dialogo) {
        if (celda.documento)
            celda.documento->contexto().Anota("detalle", "sin diálogo para " + celda.nombre);
        return 0;
    }

    // 1. The working copy, piece by piece.
    std::vector<Tramo> tramos;
    const std::size_t bytes = static_cast<std::size_t>(e->bytes);
    if (e->particulares & PA_PUNTEROS) {
        // The array needs at least two pointers, since the second is read whatever `bytesExtra`
        // says; only the block behind the first is written back.
        auto* const* punteros = static_cast<void* const*>(celda.enlace);
        tramos.push_back({static_cast<unsigned char*>(punteros[0]), bytes, true});
        // Values read by the dialog: a kind code and a double, or a pair of ints, or one int.
        if (e->bytesExtra == 4 + 8) {
            // With 12 extra bytes the code lands at `bytes` and the double at `bytes` + 4, the
            // order in which DatosImputacionOtros places Clase and Importe.
            tramos.push_back({static_cast<unsigned char*>(punteros[1]), 4, false});
            tramos.push_back({static_cast<unsigned char*>(punteros[2]), 8, false});
        } else {
            tramos.push_back(
                {static_cast<unsigned char*>(punteros[1]), static_cast<std::size_t>(e->bytesExtra), false});
        }
    } else if (e->particulares & PA_FILA_SECCION) {
        const auto* enlace = static_cast<const EnlaceFilaSeccion*>(celda.enlace);
        tramos.push_back({static_cast<unsigned char*>(enlace->fila), bytes, true});
        dialogo->FilaSeccion = enlace->indice;
    } else if (e->particulares & PA_VIVIENDA) {
        // The other half lies at a fixed offset in the declaration's block. Without a document it
        // enters as zeros and is not written back.
        unsigned char* otro = celda.documento ? celda.documento->Bloque() + e->desplazamientoExtra : nullptr;
        Tramo celdaTramo{static_cast<unsigned char*>(celda.enlace), bytes, true};
        Tramo otroTramo{otro, static_cast<std::size_t>(e->bytesExtra), true};
        // The entry says which half the dialog expects first; both return to their places.
        tramos.push_back(e->celdaEsSegundo ? otroTramo : celdaTramo);
        tramos.push_back(e->celdaEsSegundo ? celdaTramo : otroTramo);
    } else {
        tramos.push_back({static_cast<unsigned char*>(celda.enlace), bytes, true});
    }
    CopiaEnDialogo(*dialogo, tramos);
    if (e->particulares & PA_BLOQUE_DECLARACION)
        dialogo->BloqueDeclaracion = celda.documento ? celda.documento->Bloque() : nullptr;

    // 2. Prepare: caption, person view, notice when it will be read-only.
    dialogo->Titulo = celda.titulo;
    dialogo->PonDocumento(celda.documento);
    if (comoUnidad) {
        // Read, changed and put back whole, so the situation's other fields survive.
        SituacionDialogo s = dialogo->situacion();
        s.vistaPersona = 1;
        s.unidad = true;
        s.conyuge = true;
        dialogo->PonSituacion(s);
    }
    if (CMensajeDlg* m = celda.mensajes    ? celda.mensajes
                         : celda.documento ? &celda.documento->contexto().mensajes()
                                           : nullptr)
        dialogo->PonMensajes(m);
    if (e->particulares & PA_SIN_AVISO) {
        SituacionDialogo s = dialogo->situacion();
        s.otrosTitulares = 1;
        dialogo->PonSituacion(s);
    } else if (!dialogo->Editable()) {
        // Only a notice: its -1 is ignored and the dialog still opens.
        muestra(celda, "WINR007");
    }
    if (e->particulares & PA_VARIANTE)
        dialogo->Variante = celda.variante;

    // 3. Run.
    const bool deshabilita = (e->particulares & PA_DESHABILITA_PADRE) && celda.padre;
    // The window disabled is the one holding the cell's parent, and it is enabled again whatever
    // the dialog answers.
    QWidget* ventana = deshabilita ? celda.padre->parentWidget() : nullptr;
    if (ventana)
        ventana->setEnabled(false);
    const int r = apertura.ejecuta ? apertura.ejecuta(*dialogo) : dialogo->DoModal();
    if (ventana)
        ventana->setEnabled(true);

    // 4. Back only on OK.
    if (r == 1) {
        const std::vector<unsigned char>& salida = dialogo->datos();
        if ((e->particulares & PA_REFERENCIA) && celda.documento) {
            namespace A = DatosApartadoA;
            // `antes` points at the live data, so the comparison must come before the copy back,
            // which would make both sides equal. One payer with a different disability code is
            // enough to mark the identification as changed.
            const auto* antes = static_cast<const unsigned char*>(celda.enlace);
            for (int k = 0; k < A::NumPagadores; ++k)
                if (antes[k * A::TamanoPagador + A::PagadorClaveMinusvalia] !=
                    salida[k * A::TamanoPagador + A::PagadorClaveMinusvalia])
                    celda.documento->PonIdentificacionCambiada(1);
        }
        DevuelveDeDialogo(*dialogo, tramos, celda.documento);
    }
    // In the family-unit view even a cancelled dialog answers 1, although nothing was written.
    return r == 1 || comoUnidad ? 1 : 0;
}
