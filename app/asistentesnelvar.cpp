/*
 * Builds the function that runs the death-information dialog for the family-data sheet. The dialog
 * is fed a scratch buffer, not the caller's record, so a result other than IDOK can return at once
 * with nothing to undo. On IDOK the first n bytes come back, either directly or by way of the
 * sheet's own record when the clearing was asked for.
 */
#include <app/asistentesnelvar.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/especiales/fallecimiento.h>
#include <platform/ui/constantes.h>

#include <cstring>

CDatosFam::AperturaFallecimiento AperturaFallecimientoNelvar(std::function<int(CDialogoDeclarado&)> ejecuta)
{
    return [ejecuta](CDatosFam& hoja, unsigned char* personales) {
        namespace F = DatosFallecimiento;
        constexpr std::size_t n = DatosPersonales::Posicion.tamano;
        CDialogoDeclarado dialogo(DefinicionFallecimiento(0), &hoja);
        std::vector<unsigned char> copia(F::Tamano, 0);
        std::memcpy(copia.data(), personales, n);
        copia[F::SinAviso] = hoja.m_nuevaDeclaracion ? 1 : 0;
        dialogo.PonDatos(copia.data(), copia.size());
        dialogo.PonDocumento(hoja.documento());
        if (hoja.documento())
            dialogo.PonMensajes(&hoja.documento()->contexto().mensajes());
        // The sheet's own data are edited here: the dialog stores in every view.
        dialogo.PonSituacion(SituacionDialogo{});
        const int r = ejecuta ? ejecuta(dialogo) : dialogo.DoModal();
        if (r != IDOK)
            return r;
        const std::vector<unsigned char>& salida = dialogo.datos();
        if (salida.size() >= static_cast<std::size_t>(F::Tamano) && salida[F::LimpiaDatos] == 1) {
            // The clearing works on the sheet's record: done there, then handed back.
            const auto guardado = hoja.m_personales;
            // m_personales is borrowed: LimpiaDatosNoAplicables takes no argument and edits the
            // sheet, so the dialog's result must be in that member before the call and copied out
            // before guardado is restored.
            std::memcpy(hoja.m_personales.data(), salida.data(), n);
            hoja.LimpiaDatosNoAplicables();
            std::memcpy(personales, hoja.m_personales.data(), n);
            hoja.m_personales = guardado;
            hoja.m_datosBasicosCambiados = 1;
        } else {
            std::memcpy(personales, salida.data(), n);
        }
        return r;
    };
}
