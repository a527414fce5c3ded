/*
 * Asks for a large-family condition and the holder it belongs to, in one of two layouts chosen by
 * a flag: a yes/no answer with a count of children, or three exclusive categories. The static
 * definition builds cells and hooks, and the class adds what depends on the declaration's
 * household. Two views of that household alternate: the real one while the dialog opens and
 * stores, and a joint one with spouse in between, so that the holder cell offers every choice.
 * Accepting checks the chosen holder against the real data before anything is stored.
 */
#include <dialogs/especiales/cdlgfamilianumerosa.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/bloquesdialogos.h>

#include <QWidget>

#include <string>

namespace {

using T = TipoControl;

constexpr int kSiNo = 1952, kHijos = 1950, kTitular = 1951, kPistaNumerosa = 1296;
constexpr int kCategorias[3] = {1540, 1561, 1542};

namespace FN = BloqueFamiliaNumerosa;
namespace FC = BloqueFamiliaNumerosaCategorias;

// Null when the dialog has no declaration; callers must test it before reading.
const unsigned char* personales(const CDialogoDeclarado& d)
{
    return d.Documento() ? d.Documento()->Bloque() + DatosPersonales::Posicion.offset : nullptr;
}

/// The spouse counts in the household: the unit byte, or a spouse's date of death.
bool conConyuge(const CDialogoDeclarado& d)
{
    const unsigned char* p = personales(d);
    if (!p)
        return false;
    // The first character is enough to tell whether a date is present: zero and space both mean
    // none.
    const unsigned char f = p[DatosPersonales::FechaFallecimientoConyuge];
    return p[DatosPersonales::CodigoUnidadFamiliar] == 1 || (f != 0 && f != ' ');
}

// The holder byte lies at a different offset in each layout, so code shared by both dialogs must
// go through here.
int posicionTitular(bool categorias) { return categorias ? FC::Titular : FN::Titular; }

int titularDe(const CDialogoDeclarado& d, bool categorias) { return d.Byte(posicionTitular(categorias)); }

// True when the user claims the condition: one of the three categories marked, or the answer byte
// equal to 1. A blank answer does not count, although `ajustaHijos` leaves the count open for it.
bool condicion(const CDialogoDeclarado& d, bool categorias)
{
    return categorias
               ? (d.Byte(FC::categoria(0)) == 1 || d.Byte(FC::categoria(1)) == 1 || d.Byte(FC::categoria(2)) == 1)
               : d.Byte(FN::Marca) == 1;
}

/// The count of children follows the answer: any answer but "NO" (a blank too) opens it; "NO"
/// closes and empties it.
void ajustaHijos(CDialogoDeclarado& d, bool mueveFoco)
{
    // "NO" is the byte 0, so the test is against 0 and not for 1. With 0 the count is closed and
    // set to 0; with any other value it can be typed in if the dialog is editable.
    const bool abierto = d.Byte(FN::Marca) != 0;
    QWidget* hijos = d.GetDlgItem(kHijos);
    hijos->setEnabled(abierto && d.Editable());
    if (!abierto)
        d.PonDoble(FN::HijosExceso, 0);
    else if (mueveFoco)
        hijos->setFocus();
    d.ActualizaDatosHijos(0);
}

}  // namespace

// Each branch sets its own template, size and fields; the hint and the buttons are added
// afterwards for both. It is static and takes the flag as an argument because the constructor
// needs the result before the object's members exist.
DefinicionDialogo CDlgFamiliaNumerosa::Definicion(bool categorias)
{
    DefinicionDialogo d;
    const std::string titular = "Contribuyente/s al que corresponde la deducci\xC3\xB3n ";
    if (categorias) {
        d.plantilla = {297, "FAMILIA NUMEROSA", 360, 156, "MS Sans Serif", 8, {}};
        auto& c = d.plantilla.controles;
        c.push_back({T::Estatico, -1, "Marque una X en la casilla que corresponda:", 10, 8, 340, 10});
        // The literals are split before the "a" because it would otherwise be taken as part of the
        // hexadecimal escape.
        const char* etiquetas[3] = {
            "De primera categor\xC3\xAD"
            "a..........",
            "De segunda categor\xC3\xAD"
            "a........",
            "De categor\xC3\xAD"
            "a de honor........"};
        for (int k = 0; k < 3; ++k) {
            c.push_back({T::Estatico, -1, etiquetas[k], 20, 26 + 16 * k, 150, 10});
            c.push_back({T::Edicion, kCategorias[k], "", 176, 24 + 16 * k, 12, 12});
            d.campos.push_back(CampoDeclarado::Marca(kCategorias[k], FC::categoria(k)).EnVistaPersona());
        }
        c.push_back({T::Estatico, -1, titular + std::string(37, '.'), 10, 80, 240, 20});
        c.push_back({T::Edicion, kTitular, "", 256, 82, 96, 14});
        d.tamano = FC::Tamano;
        d.campos.push_back(CampoDeclarado::Entero(kTitular, FC::Titular, 1).EnVistaPersona());
        // Changes the field just added from a plain integer to a holder cell, so it must stay
        // directly after that push_back.
        d.campos.back().tipo = TipoCampo::Titular;
    } else {
        d.plantilla = {277, "Familia numerosa", 380, 142, "MS Sans Serif", 8, {}};
        auto& c = d.plantilla.controles;
        c.push_back({T::Estatico, -1, "&Familia numerosa (S/N) ...................", 10, 10, 260, 10});
        c.push_back({T::Edicion, kSiNo, "", 276, 8, 30, 14});
        c.push_back({T::Estatico, -1,
                     "&N\xC3\xBAmero de hijos que exceden del m\xC3\xADnimo exigido para tener la condici\xC3\xB3n "
                     "de familia numerosa " +
                         std::string(47, '.'),
                     10, 28, 260, 30});
        c.push_back({T::Edicion, kHijos, "", 276, 36, 40, 14});
        c.push_back({T::Estatico, -1, titular + std::string(46, '.'), 10, 66, 260, 20});
        c.push_back({T::Edicion, kTitular, "", 276, 68, 96, 14});
        d.tamano = FN::Tamano;
        d.campos = {CampoDeclarado::SiNo(kSiNo, FN::Marca).EnVistaPersona(),
                    CampoDeclarado::Importe(kHijos, FN::HijosExceso, 2, 2).EnVistaPersona(),
                    CampoDeclarado::Entero(kTitular, FN::Titular, 1).EnVistaPersona()};
        d.campos.back().tipo = TipoCampo::Titular;
        d.salidaHaciaCancelar = true;
        // Runs on leaving any cell, but the focus moves to the count just when the yes/no cell is
        // the one left; otherwise the user would be pulled back to it from elsewhere.
        d.ganchos.alSalir = [](CDialogoDeclarado& dlg, int id) {
            ajustaHijos(dlg, id == kSiNo);
            return 1;
        };
        // Any cell cleared withdraws the condition.
        d.ganchos.alValorCambiado = [](CDialogoDeclarado& dlg, int) {
            dlg.PonByte(FN::Marca, 0);
            dlg.PonDoble(FN::HijosExceso, 0);
            return 1;
        };
    }
    d.pista = kPistaNumerosa;
    // Positions are taken from the template's size so that both layouts can share them. A height
    // of 156 puts the hint at 104 and the buttons at 128; a height of 142 puts them at 90 and 114.
    auto& c = d.plantilla.controles;
    c.push_back({T::Estatico, kPistaNumerosa, "", 10, d.plantilla.cy - 52, d.plantilla.cx - 20, 20});
    c.push_back({T::BotonDefecto, 1, "&Aceptar", d.plantilla.cx / 2 - 62, d.plantilla.cy - 28, 56, 20});
    c.push_back({T::Boton, 2, "&Cancelar", d.plantilla.cx / 2 + 6, d.plantilla.cy - 28, 56, 20});
    if (categorias) {
        // The three categories exclude each other.
        d.ganchos.alSeleccionar = [](CDialogoDeclarado& dlg, int id) {
            // Marking the second category (k = 1) clears 0 and 2. Removing a mark leaves the
            // others untouched, because the byte is then no longer 1.
            for (int k = 0; k < FC::NumCategorias; ++k)
                if (id == kCategorias[k] && dlg.Byte(FC::categoria(k)) == 1)
                    for (int j = 0; j < FC::NumCategorias; ++j)
                        if (j != k)
                            dlg.PonByte(FC::categoria(j), 0);
            return 1;
        };
        // Any cell cleared withdraws the category.
        d.ganchos.alValorCambiado = [](CDialogoDeclarado& dlg, int) {
            for (int j = 0; j < FC::NumCategorias; ++j)
                dlg.PonByte(FC::categoria(j), 0);
            return 1;
        };
    }
    return d;
}

// The base class is built before `m_categorias`, so the definition is made from the parameter and
// not from the member.
CDlgFamiliaNumerosa::CDlgFamiliaNumerosa(bool categorias, int conjuntoTitulares, QWidget* padre)
    : CDialogoDeclarado(Definicion(categorias), padre), m_categorias(categorias)
{
    ConjuntoTitulares = conjuntoTitulares;
}

bool CDlgFamiliaNumerosa::OnInitDialog()
{
    // The household as the declaration has it decides what may be stored; the holder cell and its
    // hint see a joint household with spouse while the dialog runs.
    m_real = SituacionDialogo::De(Documento());
    // A copy with the household flags forced on; `m_real` keeps the true values for `OnOK`.
    SituacionDialogo conjunta = m_real;
    conjunta.unidad = conjunta.declarante = conjunta.conyuge = true;
    PonSituacion(m_real);
    const bool r = CDialogoDeclarado::OnInitDialog();
    // Typing is open in the family-unit view, or when the household has no family unit.
    const bool editable = m_real.vistaPersona == 1 || !m_real.unidad;
    if (editable) {
        PermiteEdicion(1);
        // At the opening the count is open for "SI" only.
        if (!m_categorias)
            GetDlgItem(kHijos)->setEnabled(Byte(FN::Marca) == 1);
        // A holder already saved is kept. An empty one becomes 1 (common) if there is a spouse and
        // 2 (declarant) if not, which agrees with `OnOK`, where 1 and 3 are refused without a
        // spouse.
        if (titularDe(*this, m_categorias) == 0)
            PonByte(posicionTitular(m_categorias), conConyuge(*this) ? 1 : 2);
    } else {
        if (mensajes())
            mensajes()->Muestra("WINR007", ICONO_AVISO);
        PermiteEdicion(0);
    }
    // The joint view is set after the base has opened the dialog and the right to edit has been
    // decided, both of which use the real household.
    PonSituacion(conjunta);
    SituacionDialogo pista = conjunta;
    pista.otrosTitulares = 1;
    SetDlgItemText(kPistaNumerosa, TextoTitulares(ConjuntoTitulares, pista));
    ActualizaDatosHijos(0);
    return r;
}

// With the answer "NO" the count has no meaning, so entering it sends the focus back to the
// question.
int CDlgFamiliaNumerosa::OnEntradaCampo(int id)
{
    if (!m_categorias && id == kHijos && Byte(FN::Marca) == 0)
        GetDlgItem(kSiNo)->setFocus();
    return 1;
}

void CDlgFamiliaNumerosa::OnOK()
{
    // Comes before the checks, which read the holder and the condition from the working copy.
    ActualizaDatosHijos(1);
    const unsigned char* p = personales(*this);
    const int titular = titularDe(*this, m_categorias);
    const char* clave = nullptr;
    // The first rule that fails gives the message: a condition with no holder; the spouse as
    // holder when `SinFallecido` is 1 and a spouse counts; or holder 1 or 3 with no spouse.
    // Without a declaration, the last two are skipped.
    if (titular == 0 && condicion(*this, m_categorias))
        clave = "100R219";
    else if (p && conConyuge(*this) && p[DatosPersonales::SinFallecido] == 1 && titular == 3)
        clave = "WINR010";
    else if (p && !conConyuge(*this) && (titular == 1 || titular == 3))
        clave = "WINR011";
    if (clave) {
        if (mensajes())
            mensajes()->Muestra(clave, ICONO_ERROR);
        // A refusal returns before the real household is restored, so the holder cell goes on
        // offering every choice while the user corrects it.
        GetDlgItem(kTitular)->setFocus();
        return;
    }
    // The store is judged on the declaration's own household.
    PonSituacion(m_real);
    CDialogoDeclarado::OnOK();
}
