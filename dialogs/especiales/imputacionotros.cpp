/*
 * Defines the dialog for one row of section F and the calculation behind it. The user's amounts go
 * into a working copy of the row, and calcula passes that copy to CalculaImputacionOtros, which
 * runs the section step on a duplicate of the whole declaration and brings the row back with its
 * results. The calculation runs on opening, except in the individual view of a joint declaration,
 * and again on leaving a box. The row comes from Variante, and an index out of range leaves the
 * dialog closed to editing and to storing.
 */
#include <dialogs/especiales/imputacionotros.h>

#include <dialogs/base/bloquesdialogos.h>
#include <dialogs/base/cdialogodeclarado.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <core/calcularenta.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>

#include <QWidget>

#include <cstring>
#include <vector>

namespace {

namespace IO = DatosImputacionOtros;

constexpr int kPagos = 1556, kCuotas = 1568, kEfectiva = 1577, kExceso = 1586;
// Indexes 0 to 2 are the individual column and 3 to 5 the joint one, in the same order of
// concepts. The layout relies on this by pairing k with k + 3.
constexpr int kResultados[6] = {1569, 1570, 1571, 1572, 1573, 1574};

bool filaValida(int fila) { return fila >= 0 && fila < DatosApartadoF1::NumFilas; }

// Just the first byte of the kind code decides, and it is compared as a character, '1' to '4', not
// as a number.
char clase(const CDialogoDeclarado& d) { return static_cast<char>(d.Byte(IO::Clase)); }

bool conjunta(const CDialogoDeclarado& d) { return d.situacion().otrosTitulares != 0; }

bool vistaUnidad(const CDialogoDeclarado& d) { return d.situacion().vistaPersona == 1; }

// Calculates and then wipes the results that do not apply to the current view. It writes only to
// the record; the caller refreshes the boxes.
void calcula(CDialogoDeclarado& d)
{
    if (!d.Documento() || !filaValida(d.Variante))
        return;
    CalculaImputacionOtros(d.Documento()->Bloque(), d.Variante, d.Visible(0));
    // The step fills both columns whatever the view. A joint declaration seen person by person
    // loses all results, one without other holders loses the joint part, and the unit view of a
    // joint one keeps everything. Each wipe runs to the end of the row, so the joint results must
    // stay last.
    if (conjunta(d) && !vistaUnidad(d))
        std::memset(d.Visible(IO::Resultados), 0, IO::Tamano - IO::Resultados);
    else if (!conjunta(d))
        std::memset(d.Visible(IO::ResultadosConjunta), 0, IO::Tamano - IO::ResultadosConjunta);
}

// Opens or shuts the two company-tax boxes together. Marca must be settled before the call, since
// a value of 1 shuts them.
void habilitaSociedades(CDialogoDeclarado& d)
{
    const bool libre = d.Byte(IO::Marca) != 1 && d.Editable();
    d.GetDlgItem(kEfectiva)->setEnabled(libre);
    d.GetDlgItem(kExceso)->setEnabled(libre);
}

PlantillaDialogo plantillaPropiaOtros()
{
    using T = TipoControl;
    PlantillaDialogo p{1831, "IMPUTACI\xC3\x93N DE OTROS CONCEPTOS", 392, 224, "MS Sans Serif", 8, {}};
    auto& c = p.controles;
    const char* etiquetas[4] = {
        "Pagos fraccionados, retenciones e ingresos a cuenta (*)",
        "Cuotas satisfechas por el Impuesto sobre Sociedades (*)",
        "Tributaci\xC3\xB3n efectiva en el Impuesto sobre Sociedades (*)",
        "Exceso de los pagos a cuenta sobre la diferencia entre la cuota\n\xC3\xADntegra del Impuesto sobre "
        "Sociedades y sus deducciones (*)",
    };
    const int ids[4] = {kPagos, kCuotas, kEfectiva, kExceso};
    for (int k = 0; k < 4; ++k) {
        c.push_back({T::Estatico, -1, etiquetas[k], 10, 10 + 22 * k, 280, 20});
        // The four inputs stand 22 units apart, at 12, 34, 56 and 78, which leaves the result
        // table free from 100 down.
        c.push_back({T::Edicion, ids[k], "", 300, 12 + 22 * k, 80, 14});
    }
    c.push_back({T::Estatico, -1, "Individual", 220, 100, 70, 10});
    c.push_back({T::Estatico, -1, "Conjunta", 300, 100, 80, 10});
    const char* filas[3] = {"Tipo medio efectivo en IRPF ...",
                            "Parte de la base liquidable correspondiente a la base imputada",
                            "Tributaci\xC3\xB3n efectiva en IRPF de la base imputada"};
    for (int k = 0; k < 3; ++k) {
        c.push_back({T::Estatico, -1, filas[k], 10, 116 + 20 * k, 200, 18});
        c.push_back({T::Edicion, kResultados[k], "", 220, 116 + 20 * k, 70, 14});
        c.push_back({T::Edicion, kResultados[k + 3], "", 300, 116 + 20 * k, 80, 14});
    }
    c.push_back({T::Estatico, -1, "( * ) Importe correspondiente al socio.", 10, 180, 240, 10});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 130, 196, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", 192, 196, 56, 20});
    c.push_back({T::Boton, 372, "Ay&uda", 254, 196, 56, 20});
    return p;
}

}  // namespace

// The block must hold BloqueDatos100::kTamanio bytes and datos IO::Tamano bytes; neither length is
// checked. When the result is false, datos has not been touched.
bool CalculaImputacionOtros(const unsigned char* bloque, int fila, unsigned char* datos)
{
    if (!bloque || !filaValida(fila))
        return false;
    // Every record the step writes is a scratch record: the declaration is not touched.
    std::vector<unsigned char> copia(bloque, bloque + BloqueDatos100::kTamanio);
    unsigned char* b = copia.data();
    // Offset of the row's part inside the declaration. The same value serves to put the data in
    // and to take them out.
    const std::size_t donde = DatosApartadoF1::Posicion.en(DatosApartadoF1::fila(fila) + IO::Inicio);
    std::memcpy(b + donde, datos, IO::Tamano);
    const auto r = [b](const Registro& x) { return static_cast<void*>(b + x.offset); };
    // The arguments are untyped pointers told apart by position alone, so two swapped sections
    // would still compile. All point into the duplicate.
    funcionesLiquidor().calculos100F(
        r(DatosApartadoC::Posicion), r(DatosApartadoF1::Posicion), r(DatosApartadoF2::Posicion),
        r(DatosApartadoF3::Posicion), r(DatosApartadoF4::Posicion), r(DatosApartadoA::Posicion),
        r(DatosApartadoB::Posicion), r(DatosApartadoD::Posicion), r(DatosApartadoE1::Posicion),
        r(DatosApartadoE2::Posicion), r(DatosApartadoE3::Posicion), r(DatosApartadoE4::Posicion),
        r(DatosApartadoE5::Posicion), r(DatosApartadoI::Posicion), r(DatosApartadoG3::Posicion),
        r(DatosLiquidacion::Posicion), r(DatosApartadoL::Posicion), r(DatosApartadoJ::Posicion), 2);
    // Must follow the step: these bytes now carry the results beside the amounts sent in.
    std::memcpy(datos, b + donde, IO::Tamano);
    return true;
}

DefinicionDialogo DefinicionImputacionOtros(int)
{
    DefinicionDialogo d;
    d.plantilla = plantillaPropiaOtros();
    d.tamano = IO::TamanoTrabajo;
    d.campos = {
        CampoDeclarado::Importe(kPagos, IO::Pagos, 10),
        CampoDeclarado::Importe(kCuotas, IO::Cuotas, 10),
        CampoDeclarado::Importe(kEfectiva, IO::TributacionEfectiva, 10),
        CampoDeclarado::Importe(kExceso, IO::Exceso, 10),
        CampoDeclarado::Importe(kResultados[0], IO::TipoIndividual, 2, 2).SoloLectura(),
        CampoDeclarado::Importe(kResultados[1], IO::BaseIndividual, 10).SoloLectura(),
        CampoDeclarado::Importe(kResultados[2], IO::TributacionIndividual, 10).SoloLectura(),
        CampoDeclarado::Importe(kResultados[3], IO::TipoConjunta, 2, 2).SoloLectura(),
        CampoDeclarado::Importe(kResultados[4], IO::BaseConjunta, 10).SoloLectura(),
        CampoDeclarado::Importe(kResultados[5], IO::TributacionConjunta, 10).SoloLectura(),
    };
    // The order matters: the row is checked before anything is calculated, and Marca is reset
    // before habilitaSociedades reads it.
    d.ganchos.alIniciar = [](CDialogoDeclarado& dlg) {
        for (int id : {kResultados[0], kResultados[3]})  // the average rates
            if (CEditEx* e = dlg.Edicion(id))
                e->PonDecimalesFijos(2);
        if (!filaValida(dlg.Variante)) {
            // A cell naming a row the section does not have: shown, never stored.
            if (dlg.Documento())
                dlg.Documento()->contexto().Anota("detalle", "fila de imputaci\xC3\xB3n fuera de rango");
            dlg.PermiteEdicion(0);
            return;
        }
        if (vistaUnidad(dlg) || !conjunta(dlg))
            calcula(dlg);
        // Without other holders the joint column has nothing to show, so its boxes are detached
        // from the record.
        if (!conjunta(dlg))
            for (int k = 3; k < 6; ++k)
                if (CEditEx* e = dlg.Edicion(kResultados[k]))
                    e->AsignaDato(nullptr);
        const char c = clase(dlg);
        // Kinds '1' and '4' do not use the mark, so an old value is dropped here and cannot shut
        // the boxes below.
        if (c == '1' || c == '4')
            dlg.PonByte(IO::Marca, 0);
        if (vistaUnidad(dlg) || !conjunta(dlg))
            habilitaSociedades(dlg);
        else
            std::memset(dlg.Visible(IO::Resultados), 0, IO::Tamano - IO::Resultados);
        // Overrides what habilitaSociedades decided. Kind '4' shuts the boxes always, kinds '2'
        // and '3' when the mark is 1, and the amounts go to zero so that no hidden figure stays
        // behind a shut box.
        if (c == '4' || ((c == '2' || c == '3') && dlg.Byte(IO::Marca) == 1)) {
            dlg.GetDlgItem(kEfectiva)->setEnabled(false);
            dlg.GetDlgItem(kExceso)->setEnabled(false);
            dlg.PonDoble(IO::TributacionEfectiva, 0);
            dlg.PonDoble(IO::Exceso, 0);
        }
        dlg.ActualizaDatosHijos(0);
    };
    d.salidaHaciaCancelar = true;
    d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int) {
        calcula(dlg);
        dlg.ActualizaDatosHijos(0);
        return 1;
    };
    d.ganchos.alValorCambiado = [](CDialogoDeclarado& dlg, int) {
        std::memset(dlg.Visible(0), 0, IO::Tamano);
        return 1;
    };
    d.ganchos.alAceptar = [](CDialogoDeclarado& dlg) {
        if (!filaValida(dlg.Variante)) {
            // Ends with 2, the id of the Cancel button, and returns false, so a row that does not
            // exist is not accepted.
            dlg.EndDialog(2);
            return false;
        }
        const double importe = dlg.Doble(IO::Importe);
        const char c = clase(dlg);
        // Asks for confirmation when the effective taxation is zero although its box could be
        // filled in. Kind '2' with the mark at 0, a linked amount of 500000 and payments of 20000
        // brings up the message, and any answer but continue keeps the dialog open. The message
        // call stands last so that it is shown only when all the rest holds.
        if (dlg.Doble(IO::TributacionEfectiva) == 0 && importe > 0 &&
            dlg.Doble(IO::Cuotas) + dlg.Doble(IO::Pagos) > 0 &&
            (c == '1' || ((c == '2' || c == '3') && dlg.Byte(IO::Marca) == 0)) && dlg.mensajes() &&
            dlg.mensajes()->Muestra("100V167", ICONO_INFORMACION) != BOTON_CONTINUAR)
            return false;
        return true;
    };
    return d;
}
