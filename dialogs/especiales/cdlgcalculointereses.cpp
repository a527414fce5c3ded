/*
 * Calculates interest over eight lines held in the dialog's working copy, each with year, amount,
 * kind, start date, days and interest. Hooks react when a cell is left, changed or picked from a
 * list: they first drop refund start dates that are out of range, then recalculate, show the
 * values and decide again which cells are open. Days, interest and total are results and stay
 * closed to typing. The id arrays run in parallel, so the position of a control in its array is
 * also its line in the data.
 */
#include <dialogs/especiales/cdlgcalculointereses.h>

#include <dialogs/especiales/interesesdemora.h>

#include <controls/ceditex.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cvalidador.h>
#include <core/fechas.h>
#include <platform/ui/texto.h>

#include <cstring>

namespace {

namespace R = DatosCalculoIntereses;

constexpr int kFecha = 1071;
constexpr int kTotal = 1676;
constexpr int kPistaCalculoIntereses = 1296;
// The ids in each array follow no regular step, so a line cannot be worked out by arithmetic.
// Entry i of all six arrays must belong to the same line i.
constexpr int kEjercicio[8] = {1704, 1705, 1708, 1709, 1710, 1713, 1716, 1719};
constexpr int kImporte[8] = {1556, 1568, 1577, 1586, 1596, 1602, 1606, 1611};
constexpr int kClase[8] = {1721, 1723, 1726, 1729, 1731, 1734, 1738, 1772};
constexpr int kInicio[8] = {1778, 1782, 1787, 1791, 1796, 1798, 1801, 1806};
constexpr int kDias[8] = {1707, 1746, 1750, 1753, 1756, 1761, 1765, 1767};
constexpr int kIntereses[8] = {1637, 1640, 1642, 1646, 1650, 1658, 1668, 1672};

// Gives the line that `id` belongs to within one column, or -1 if it is in another column. Callers
// use the -1 to tell which kind of cell raised the event.
int lineaDe(const int (&ids)[8], int id)
{
    for (int i = 0; i < 8; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

// Both forms of empty occur here: `borraLinea` fills with zeros, while a refused start date is
// filled with spaces.
bool blanco(unsigned char c) { return c == 0 || c == ' '; }

// The length is explicit because the fields are fixed-width bytes with no terminator of their own.
std::string texto(const unsigned char* p, int n) { return std::string(reinterpret_cast<const char*>(p), n); }

// An empty text is not a number, and a single space or zero byte is enough to fail, so a blank or
// half-filled date gives false.
bool digitos(const std::string& t)
{
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return !t.empty();
}

void muestra(CDialogoDeclarado& d, const char* clave, int icono)
{
    if (d.mensajes())
        d.mensajes()->Muestra(clave, icono);
}

/// The field checker of the open declaration on `valor` (accepted without a declaration).
int valida(CDialogoDeclarado& d, unsigned tipo, unsigned char* valor)
{
    if (!d.Documento())
        return 1;
    CValidador v(d.Documento()->contexto());
    return v.Valida(tipo, valor);
}

// The kind opens once the line has a year; the start date also needs a refund kind, 'D' or 'T'. A
// line with year 1998 and kind 'I' thus has its kind open and its start date closed. It reads the
// working copy, so it must run after any change to year or kind.
void habilitaLineas(CDialogoDeclarado& d)
{
    const bool editable = d.Editable();
    for (int i = 0; i < 8; ++i) {
        const unsigned char* l = d.Visible(R::linea(i));
        const bool conEjercicio = !blanco(l[R::Ejercicio]);
        const bool devolucion = l[R::Clase] == 'D' || l[R::Clase] == 'T';
        d.GetDlgItem(kClase[i])->setEnabled(editable && conEjercicio);
        d.GetDlgItem(kInicio[i])->setEnabled(editable && conEjercicio && devolucion);
        d.GetDlgItem(kDias[i])->setEnabled(false);
        d.GetDlgItem(kIntereses[i])->setEnabled(false);
    }
    d.GetDlgItem(kTotal)->setEnabled(false);
}

/// Blanks the start date of every refund line outside its year's earliest date and the
/// calculation date, once "FECHAM" per line.
void compruebaFechasDevolucion(CDialogoDeclarado& d)
{
    const std::string calculo = texto(d.Visible(R::FechaCalculo), AnchoFecha);
    for (int i = 0; i < 8; ++i) {
        unsigned char* l = d.Visible(R::linea(i));
        const double importe = leeDouble(l, R::Importe);
        // Lines with no year, no amount or a kind other than 'D' or 'T' are passed over, so
        // whatever start date they hold is left alone.
        if (blanco(l[R::Ejercicio]) || importe == 0 || (l[R::Clase] != 'D' && l[R::Clase] != 'T'))
            continue;
        const std::string inicio = texto(l + R::Inicio, AnchoFecha);
        // A start date not yet filled in is no error and raises no message.
        if (!digitos(inicio))
            continue;
        const PlazoEjercicio* p = BuscaPlazoEjercicio(EjercicioLinea(l));
        const std::string minimo = p ? p->minimo : "";
        // A calculation date that is not all digits is not used as the upper limit.
        const std::string maximo = digitos(calculo) ? calculo : "";
        if (ValidaFechaRango(inicio.c_str(), minimo, maximo, 1, 0))
            continue;
        // Spaces make `digitos` fail on the next pass, so the same line does not raise the message
        // again.
        std::memset(l + R::Inicio, ' ', AnchoFecha);
        d.MuestraValores();
        muestra(d, "FECHAM", ICONO_ERROR);
    }
}

// The results are written to the working copy first, then shown, and the cells are opened or
// closed last from the same data.
void recalcula(CDialogoDeclarado& d)
{
    RecalculaIntereses(d.Visible(0));
    d.MuestraValores();
    habilitaLineas(d);
}

// Keeps the year and empties the rest of the line. Each memset runs from the start of its first
// field to the end of its last, so it relies on the order of the fields in the layout: moving
// another field in between would wipe it too.
void borraLinea(CDialogoDeclarado& d, int i)
{
    unsigned char* l = d.Visible(R::linea(i));
    // The amount, the kind and the start date; the days and the interest.
    std::memset(l + R::Importe, 0, R::Inicio + AnchoFecha - R::Importe);
    std::memset(l + R::Dias, 0, R::Intereses + TamanoImporte - R::Dias);
}

// Returns 0 just for a start date out of range, after blanking it and putting the focus back; the
// other cases return 1.
int alSalir(CDialogoDeclarado& d, int id)
{
    if (id == kFecha) {
        const bool bien = valida(d, 19, d.Visible(R::FechaCalculo)) == 1;
        d.MuestraValores();
        // The calculation date is the upper limit of the refund start dates, so a new one can
        // invalidate dates already entered. They are checked before the recalculation, which would
        // otherwise work on a date about to be blanked.
        compruebaFechasDevolucion(d);
        if (bien)
            recalcula(d);
        else
            d.GetDlgItem(kFecha)->setFocus();
        return 1;
    }
    if (lineaDe(kImporte, id) != -1) {
        compruebaFechasDevolucion(d);
        recalcula(d);
        return 1;
    }
    if (const int i = lineaDe(kInicio, id); i != -1) {
        unsigned char* l = d.Visible(R::linea(i));
        const PlazoEjercicio* p = BuscaPlazoEjercicio(EjercicioLinea(l));
        const std::string calculo = texto(d.Visible(R::FechaCalculo), AnchoFecha);
        const std::string inicio = texto(l + R::Inicio, AnchoFecha);
        // Checks the line being left against the same limits as `compruebaFechasDevolucion`, but
        // whatever its amount or kind.
        if (ValidaFechaRango(inicio.c_str(), p ? p->minimo : "", digitos(calculo) ? calculo : "", 1, 0)) {
            recalcula(d);
            return 1;
        }
        std::memset(l + R::Inicio, ' ', AnchoFecha);
        d.MuestraValores();
        muestra(d, "FECHAM", ICONO_ERROR);
        d.GetDlgItem(id)->setFocus();
        return 0;
    }
    return 1;
}

// The rest of a line depends on its year, so a change there empties the line, and the
// recalculation takes its old interest out of the results.
int alValorCambiado(CDialogoDeclarado& d, int id)
{
    if (const int i = lineaDe(kEjercicio, id); i != -1) {
        borraLinea(d, i);
        recalcula(d);
    }
    return 1;
}

// Tells whether the dialog's variant takes a year. 1998 passes in variants 2 and 3 and is refused
// in variant 1; a variant outside 1 to 3 takes any year. Variant 1 sets no lower limit here and
// variant 2 no upper one.
bool ejercicioAdmitido(int variante, int ejercicio)
{
    switch (variante) {
        case 1:
            return ejercicio <= 1996;
        case 2:
            return ejercicio >= 1997;
        case 3:
            return ejercicio == 1998 || ejercicio == 1999;
        default:
            return true;
    }
}

// Handles a choice in the kind or year lists. The return value is 0 on every path; what differs is
// whether the line is emptied and the interest recalculated.
int alSeleccionar(CDialogoDeclarado& d, int id)
{
    if (const int i = lineaDe(kClase, id); i != -1) {
        unsigned char* l = d.Visible(R::linea(i));
        // Choosing 'D' discards the start date, which must then be entered anew; choosing 'T'
        // keeps it.
        if (l[R::Clase] == 'D')
            std::memset(l + R::Inicio, 0, AnchoFecha);
    } else if (const int i = lineaDe(kEjercicio, id); i != -1) {
        unsigned char* l = d.Visible(R::linea(i));
        if (blanco(l[R::Ejercicio])) {
            borraLinea(d, i);
        } else if (!ejercicioAdmitido(d.Variante, EjercicioLinea(l))) {
            // Just the year is cleared, and the hook ends before the date check and the
            // recalculation.
            std::memset(l + R::Ejercicio, 0, R::AnchoEjercicio);
            d.MuestraValores();
            muestra(d, "CVANO1", ICONO_INFORMACION);
            return 0;
        }
    } else {
        return 0;
    }
    d.MuestraValores();
    compruebaFechasDevolucion(d);
    recalcula(d);
    return 0;
}

PlantillaDialogo plantillaPropia()
{
    using T = TipoControl;
    PlantillaDialogo p{198, "CALCULO DE INTERESES DE DEMORA:", 404, 256, "MS Sans Serif", 8, {}};
    // The caption names the holder after the colon; the hints name what the field takes.
    p.textos = {{"titular0", " "},
                {"titular1", " CONJUNTA"},
                {"titular2", " DECLARANTE"},
                {"titular3", " C\xC3\x93NYUGE"},
                {"fechas", "Fechas v\xC3\xA1lidas: De 02/05/2001 a 31/12/2001"},
                {"ejercicios1", "Ejercicios v\xC3\xA1lidos: De 1989 a 1996"},
                {"ejercicios2", "Ejercicios v\xC3\xA1lidos: 1997, 1998 y 1999"},
                {"ejercicios3", "Ejercicios v\xC3\xA1lidos: 1998 y 1999"}};
    auto& c = p.controles;
    c.push_back({T::Grupo, -1, "DEDUCCIONES INDEBIDAS", 6, 4, 392, 216});
    c.push_back({T::Estatico, -1, "Fecha para el c\xC3\xA1lculo:", 14, 18, 90, 10});
    c.push_back({T::Edicion, kFecha, "", 106, 16, 56, 12});
    // Positions, widths, headings and id arrays share the column index k. Line i sits at 56 + 18 *
    // i, so the last one starts at 182 and ends at 196, just above the total at 200.
    const int xs[6] = {14, 64, 136, 196, 260, 316};
    const int ws[6] = {44, 66, 54, 58, 50, 70};
    // The word for days is split in two literals because the "a" that follows would otherwise be
    // read as one more digit of the hexadecimal escape.
    const char* cab[6] = {"Ejercicio",
                          "Importe",
                          "I=Ingresar\nD=Devolver",
                          "F. Inicio",
                          "D\xC3\xAD"
                          "as",
                          "Intereses"};
    for (int k = 0; k < 6; ++k)
        c.push_back({T::Estatico, -1, cab[k], xs[k], 36, ws[k], 18});
    const int* ids[6] = {kEjercicio, kImporte, kClase, kInicio, kDias, kIntereses};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 6; ++k)
            c.push_back({T::Edicion, ids[k][i], "", xs[k], 56 + 18 * i, ws[k], 14});
    c.push_back({T::Estatico, -1, "TOTAL INTERESES", 220, 203, 92, 10});
    c.push_back({T::Edicion, kTotal, "", 316, 200, 70, 14});
    c.push_back({T::Estatico, kPistaCalculoIntereses, "", 10, 226, 220, 24});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", 236, 228, 50, 24});
    c.push_back({T::Boton, 2, "&Cancelar", 290, 228, 50, 24});
    c.push_back({T::Boton, 372, "Ay&uda", 344, 228, 50, 24});
    return p;
}

}  // namespace

DefinicionDialogo CDlgCalculoIntereses::Definicion(int titular)
{
    DefinicionDialogo d;
    d.plantilla = plantillaPropia();
    d.tamano = R::Tamano;
    d.campos.push_back(CampoDeclarado::Fecha(kFecha, R::FechaCalculo));
    // Ties the six cells of each line to their offsets from `R::linea(i)`. The hooks read and
    // write the same offsets through `Visible`.
    for (int i = 0; i < 8; ++i) {
        const int l = R::linea(i);
        d.campos.push_back(CampoDeclarado::Lista(kEjercicio[i], l + R::Ejercicio, R::AnchoEjercicio, "EJERCICE.TAB"));
        d.campos.push_back(CampoDeclarado::Importe(kImporte[i], l + R::Importe, 10));
        d.campos.push_back(CampoDeclarado::Lista(kClase[i], l + R::Clase, 1, "INGDEVUE.TAB"));
        d.campos.push_back(CampoDeclarado::Fecha(kInicio[i], l + R::Inicio));
        d.campos.push_back(CampoDeclarado::Importe(kDias[i], l + R::Dias, 10).SoloLectura());
        d.campos.push_back(CampoDeclarado::Importe(kIntereses[i], l + R::Intereses, 10).SoloLectura());
    }
    d.campos.push_back(CampoDeclarado::Importe(kTotal, R::Total, 10).SoloLectura());
    // The stored values are shown as they were saved: nothing is recomputed on opening.
    const int nombre = titular >= 1 && titular <= 3 ? titular : 0;
    // Holder 3 gives "CALCULO DE INTERESES DE DEMORA: CÓNYUGE"; a code outside 1 to 3 takes the
    // blank text "titular0". The cells are opened here as well, since the other hooks wait for the
    // user to act.
    d.ganchos.alIniciar = [nombre](CDialogoDeclarado& dlg) {
        dlg.setWindowTitle(aQt(dlg.plantilla().titulo + dlg.TextoPropio("titular" + std::to_string(nombre))));
        habilitaLineas(dlg);
    };
    d.ganchos.alSalir = alSalir;
    d.salidaHaciaCancelar = true;
    d.ganchos.alValorCambiado = alValorCambiado;
    d.ganchos.alSeleccionar = alSeleccionar;
    return d;
}

CDlgCalculoIntereses::CDlgCalculoIntereses(int titular, QWidget* padre) : CDialogoDeclarado(Definicion(titular), padre)
{}

// Shows the hint of the cell being entered. For a cell without one the text stays empty, which
// removes the previous hint. The variant is tested because year hints exist for 1 to 3 alone.
int CDlgCalculoIntereses::OnEntradaCampo(int id)
{
    std::string pista;
    if (id == kFecha)
        pista = TextoPropio("fechas");
    else if (lineaDe(kEjercicio, id) != -1 && Variante >= 1 && Variante <= 3)
        pista = TextoPropio("ejercicios" + std::to_string(Variante));
    SetDlgItemText(kPistaCalculoIntereses, pista);
    return 1;
}
