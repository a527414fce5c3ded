/*
 * Runs the activity dialogs modally and carries their results back to the caller. One path lets
 * the user pick an activity and moves the chosen data into a CDatosMod. The other takes a table
 * row of the document's block, builds the dialog class that matches the row's activity id, and
 * works on a copy of the row's information record. The block is written only after an accepted,
 * editable session.
 */
#include <dialogs/actividades/aperturaactividades.h>

#include <dialogs/actividades/cdlginfoactividad221.h>
#include <dialogs/actividades/cdlginfoactividad224.h>
#include <dialogs/actividades/cdlginfoactividad226.h>
#include <dialogs/actividades/cdlginfoactividad229.h>
#include <dialogs/actividades/cdlgselactividad.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <platform/ui/constantes.h>

#include <cstring>

int SeleccionaActividad(CContexto& contexto, QWidget* padre, std::int32_t palabraModo, std::int32_t idInicial,
                        const std::string& claveInicial, CDatosMod& resultado)
{
    CDlgSelActividad dialogo(contexto, padre);
    dialogo.PonModo(palabraModo);
    dialogo.PonTablas(TablasActividades::DeIdioma(contexto.LetraIdioma()));
    dialogo.PonInicial(idInicial, claveInicial);
    const int fin = dialogo.DoModal();
    // Emptied whatever the outcome, so after a cancel the caller finds no leftovers from an
    // earlier selection.
    resultado.Vacia();
    if (fin == IDOK) {
        resultado.iae = std::move(dialogo.datos().iae);
        resultado.irpf = std::move(dialogo.datos().irpf);
        resultado.iva = std::move(dialogo.datos().iva);
    }
    return fin;
}

// Ids without a case of their own get the base 221 dialog, so the result is never null; id 175,
// for example, gives a 224 dialog.
std::unique_ptr<CDlgInfoActividad221> CreaDlgInfoActividad(std::int32_t idActividad, CContexto& contexto,
                                                           QWidget* padre)
{
    switch (idActividad) {
        case 173:
        case 175:
        case 178:
            return std::make_unique<CDlgInfoActividad224>(contexto, padre);
        case 174:
            return std::make_unique<CDlgInfoActividad226>(contexto, padre);
        case 143:
            return std::make_unique<CDlgInfoActividad229>(contexto, padre);
        default:
            return std::make_unique<CDlgInfoActividad221>(contexto, padre);
    }
}

int AbreInfoActividad(CKodalDoc& documento, int fila, QWidget* padre, bool* cambiado)
{
    namespace E4 = DatosApartadoE4;
    if (cambiado)
        *cambiado = false;
    // Valid rows run from 0 to NumFilas - 1; others return before the block is read, with
    // `cambiado` already false.
    if (fila < 0 || fila >= E4::NumFilas)
        return IDCANCEL;
    const unsigned char* bloque = documento.Bloque();
    const std::size_t inicio = E4::Posicion.en(E4::fila(fila));
    const std::int32_t idActividad = leeInt(bloque, inicio + E4::Epigrafe);

    auto dialogo = CreaDlgInfoActividad(idActividad, documento.contexto(), padre);
    // This copy stays untouched as the baseline for the comparison after the dialog closes.
    CDlgInfoActividad221::Registro88 registro;
    std::memcpy(registro.data(), bloque + inicio + E4::Informacion, registro.size());
    dialogo->PonRegistro(registro);
    dialogo->PonTitular(bloque[inicio + E4::Codigo]);
    const std::int32_t* sujetos = documento.sujetosDeclaracion();
    dialogo->PonVista(documento.modalidad(), sujetos && (sujetos[2] != 0 || sujetos[3] != 0));
    const auto fecha = [&](std::size_t campo) {
        // The explicit length matters: the date is a fixed-width field inside the block, so no
        // terminator is relied on.
        return std::string(reinterpret_cast<const char*>(bloque) + DatosPersonales::Posicion.en(campo), AnchoFecha);
    };
    dialogo->PonFechasFallecimiento(fecha(DatosPersonales::FechaFallecimientoDeclarante),
                                    fecha(DatosPersonales::FechaFallecimientoConyuge));

    const int fin = dialogo->DoModal();
    // OK in a read-only dialog is reported as IDCANCEL, so IDOK tells the caller that the record
    // was written.
    if (fin != IDOK || !dialogo->Editable())
        return fin == IDOK ? IDCANCEL : fin;
    const auto& editado = dialogo->registro();
    if (cambiado)
        *cambiado = std::memcmp(editado.data(), registro.data(), registro.size()) != 0;
    // An unchanged record is written too and returns IDOK; only `cambiado` tells the two cases
    // apart.
    documento.EscribeBloque(inicio + E4::Informacion, editado.data(), editado.size());
    return IDOK;
}
