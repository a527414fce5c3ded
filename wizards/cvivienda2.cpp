/*
 * Edits the data behind the compensation for the home deduction and shows a computed table of
 * fifteen amounts beneath it. Rows and table share one working copy: edits write the rows, and
 * CalculaCompensacion runs the tax computation on a scratch declaration and copies rows and table
 * back. It also uses page 1's working copy, so amounts not yet accepted there already count here.
 * Changing a value or a holder blanks the table, and entering or leaving a field normally fills it
 * again. ValidaPagina compares the amounts with page 1 before accepting.
 */
#include <wizards/cvivienda2.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <calc/liquidor.h>
#include <controls/cdoubleedit.h>
#include <controls/csinoedit.h>
#include <controls/ctitularedit.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <core/fechas.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/cwinapp.h>
#include <platform/ui/texto.h>
#include <wizards/cdatosfam.h>
#include <wizards/construccionpagina.h>
#include <wizards/cvivienda.h>
#include <wizards/cvivienda1.h>

#include <QLabel>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace L = DatosLiquidacion;
namespace DP = DatosPersonales;

namespace {

// The order is shared by kIdsCompensacion and kCampo, which are indexed with these values; a new
// column has to take the same position in all three.
enum Columna { TITULAR, INTERESES, INVERSION, CATASTRAL, REVISADO, DIAS, IBI };

constexpr int kIdsCompensacion[CVivienda2::kColumnas][CVivienda2::kFilas] = {
    {1303, 1322}, {1311, 1313}, {1317, 1319}, {1318, 1321}, {1323, 1325}, {1338, 1340}, {1333, 1335}};
constexpr std::size_t kCampo[CVivienda2::kColumnas] = {
    L::ViviendaCodigo,        L::ViviendaIntereses, L::ViviendaInversion, L::ViviendaValorCatastral,
    L::ViviendaMarcaRevisado, L::ViviendaDias,      L::ViviendaIbi};
/// The computed table: columns joint, declarant, spouse; five lines each.
constexpr int kCalculados[3][5] = {
    {1271, 1272, 1273, 1277, 1280}, {1274, 1275, 1276, 1278, 1285}, {1281, 1282, 1283, 1284, 1286}};
// Where the computed table starts within the page's block: the block begins at FilasVivienda, so
// the distance to HojaVivienda is the offset.
constexpr std::size_t kTabla = L::HojaVivienda - L::FilasVivienda;
constexpr std::size_t kGrupo = L::TamanoGrupoVivienda;

PlantillaDialogo plantillaCompensacion()
{
    using T = TipoControl;
    // The text for the days is split after \xAD because the following "a" is a hexadecimal digit
    // and would be read as part of the escape.
    PlantillaDialogo p{
        1795,
        "COMPENSACI\xC3\x93N POR DEDUCCI\xC3\x93N VIVIENDA HABITUAL (2)",
        320,
        270,
        "MS Sans Serif",
        8,
        {
            {T::Estatico, -1, "Titular", 10, 12, 170, 10},
            {T::Estatico, -1, "Intereses satisfechos en 2000", 10, 28, 170, 10},
            {T::Estatico, -1, "Inversi\xC3\xB3n en vivienda en 2000 (salvo intereses)", 10, 44, 170, 10},
            {T::Estatico, -1, "Valor catastral de la vivienda", 10, 60, 170, 10},
            {T::Estatico, -1, "Revisado (SI/NO)", 10, 76, 170, 10},
            {T::Estatico, -1,
             "N\xC2\xBA de d\xC3\xAD"
             "as de propiedad",
             10, 92, 170, 10},
            {T::Estatico, -1, "Impuesto sobre bienes inmuebles", 10, 108, 170, 10},
            {T::Estatico, 1294, "", 10, 124, 300, 16},
            {T::Grupo, -1, "Incentivo te\xC3\xB3rico con normativa anterior a 1999", 6, 142, 308, 106},
            {T::Estatico, -1, "Conjunta", 140, 160, 54, 10},
            {T::Estatico, -1, "Declarante", 198, 160, 54, 10},
            {T::Estatico, -1, "C\xC3\xB3nyuge", 256, 160, 54, 10},
            {T::Estatico, -1, "Por intereses", 14, 174, 120, 10},
            {T::Estatico, -1, "Por capital invertido", 14, 188, 120, 10},
            {T::Estatico, -1, "Total", 14, 202, 120, 10},
            {T::Estatico, -1, "Deducci\xC3\xB3n aplicada en 2000", 14, 216, 120, 10},
            {T::Estatico, -1, "Importe compensaci\xC3\xB3n\n(casilla 90)", 14, 228, 120, 18},
            {T::Estatico, -1, "(2) Para viviendas adquiridas antes del 4 de mayo de 1998", 10, 254, 300, 10},
        }};
    return p;
}

}  // namespace

CVivienda2::CVivienda2(CVivienda& hoja, QWidget* padre)
    : CPaginaVivienda(1795, hoja, 232, kColumnas * kFilas + 15, padre)
{
    const PlantillaDialogo p = plantillaCompensacion();
    setWindowTitle(aQt(Recursos().Texto("dlg:1795", p.titulo)));
    CreaControlesFijos(this, p);
    FilasDialogo = kFilas;
    ColumnasDialogo = kColumnas;
    // Only the editable cells are entered here; the computed ones are left out and belong to no
    // row or column of the grid.
    for (const auto& columna : kIdsCompensacion)
        for (int id : columna)
            TablaIdsControles.push_back(id);
    CKodalDoc* documento = hoja.documento();
    CMensajeDlg* mensajes = documento ? &documento->contexto().mensajes() : nullptr;
    // Runs on through both loops: first the editable cells column by column, then the computed
    // ones. OnInitDialog walks m_celdas in exactly this order.
    std::size_t n = 0;
    for (int c = 0; c < kColumnas; ++c)
        for (int r = 0; r < kFilas; ++r) {
            // The casts give the branches a common type, which the conditional operator needs.
            CEditEx* e = c == TITULAR    ? static_cast<CEditEx*>(new CTitularEdit(m_conjuntoTitulares, nullptr, this))
                         : c == REVISADO ? static_cast<CEditEx*>(new CSiNoEdit(this))
                         : c == DIAS     ? static_cast<CEditEx*>(new CDoubleEdit(3, 0, this))
                                         : static_cast<CEditEx*>(new CDoubleEdit(10, 0, this));
            if (auto* titular = dynamic_cast<CTitularEdit*>(e))
                titular->PonHogar([this] { return HogarTitulares(); });
            e->setProperty("idControl", kIdsCompensacion[c][r]);
            // The days (c = 5) of the second row (r = 1) go to x = 186 + 66 = 252, y = 10 + 80 =
            // 90, next to their label at 92.
            e->setGeometry(RectanguloDialogo(this, 186 + 66 * r, 10 + 16 * c, 62, 12));
            e->PonMensajes(mensajes);
            m_celdas[n++] = e;
        }
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 5; ++l) {
            auto* e = new CDoubleEdit(10, 0, this);
            e->setProperty("idControl", kCalculados[k][l]);
            // The last line sits 2 units lower, at 172 + 56 + 2 = 230, because its label takes two
            // lines of text.
            e->setGeometry(RectanguloDialogo(this, 140 + 58 * k, 172 + 14 * l + (l == 4 ? 2 : 0), 54, 12));
            m_celdas[n++] = e;
        }
}

CVivienda2::~CVivienda2() = default;

unsigned char* CVivienda2::fila(int f)
{
    return m_trabajo.data() + static_cast<std::size_t>(f) * L::TamanoFilaVivienda;
}

bool CVivienda2::OnInitDialog()
{
    CTemplatePropPg::OnInitDialog();
    // Fills the working copy before the cells are bound to addresses inside it.
    IniciaPagina(m_hoja.m_parte2.data());
    for (int r = 0; r < kFilas; ++r)
        static_cast<CTitularEdit*>(m_celdas[static_cast<std::size_t>(TITULAR * kFilas + r)])->CreaBoton();
    std::size_t n = 0;
    for (int c = 0; c < kColumnas; ++c)
        for (int r = 0; r < kFilas; ++r)
            m_celdas[n++]->AsignaDato(fila(r) + kCampo[c]);
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 5; ++l) {
            CEditEx* e = m_celdas[n++];
            e->AsignaDato(m_trabajo.data() + kTabla + kGrupo * static_cast<std::size_t>(k) + 8 * l);
            e->setEnabled(false);
        }
    TerminaInicio();
    // Replaces the table that came with the block by a fresh computation, and refreshes the edits
    // itself.
    CalculaCompensacion();
    return true;
}

// Highest number of days that row f may declare: up to the end of 2000, or up to the holder's
// death if the declaration has that date. Counting starts from the last day of the year before, so
// that 1 January counts as one day; the full leap year spans 366.
double CVivienda2::DiasMaximos(int f) const
{
    std::string fin = "31122000";
    if (const CKodalDoc* d = m_hoja.documento()) {
        const unsigned char* p = d->Bloque() + DP::Posicion.offset;
        const int titular = m_trabajo[static_cast<std::size_t>(f) * L::TamanoFilaVivienda];
        // Zero stands for no date to look up: joint rows and rows without a holder keep the end of
        // the year.
        const std::size_t muerte = titular == 2   ? DP::FechaFallecimientoDeclarante
                                   : titular == 3 ? DP::FechaFallecimientoConyuge
                                                  : 0;
        // The field is eight characters without a terminator, hence the explicit length.
        if (muerte && !EsBlancoDato(p + muerte))
            fin.assign(reinterpret_cast<const char*>(p + muerte), 8);
    }
    return DiasEntreFechasTexto("31121999", fin);
}

int CVivienda2::OnSalidaCampo(int id)
{
    if (CTemplateTitularRowsPropPg::OnSalidaCampo(id) == 0)
        return 0;
    // Shows the stored value before the corrections below, which work on the row and not on the
    // edits.
    ActualizaDatosHijos(this, 0);
    const int r = DameFilaControl(id);
    const int c = DameColumnaControl(id);
    if (r >= 0 && (c == CATASTRAL || c == DIAS)) {
        unsigned char* f = fila(r);
        const double dias = leeDouble(f, L::ViviendaDias);
        const double catastral = leeDouble(f, L::ViviendaValorCatastral);
        // A property value entered with no days proposes the maximum. Days already given are
        // respected.
        if (c == CATASTRAL && dias == 0 && catastral != 0)
            escribeDouble(f, L::ViviendaDias, DiasMaximos(r));
        if (c == DIAS) {
            // The reverse case: setting the days to zero removes the property value, so the two do
            // not contradict each other.
            if (dias == 0 && catastral != 0)
                escribeDouble(f, L::ViviendaValorCatastral, 0);
            // The row's cap is always its maximum days, whatever it held when the page opened.
            const double maximo = DiasMaximos(r);
            // With a maximum of 366, an entry of 400 is stored and shown as 366, and the message
            // carries the limit as its extra text.
            if (dias > maximo) {
                escribeDouble(f, L::ViviendaDias, maximo);
                ActualizaDatosHijos(this, 0);
                char extra[32];
                std::snprintf(extra, sizeof extra, " %g", maximo);
                if (CKodalDoc* d = m_hoja.documento())
                    d->contexto().mensajes().Muestra("WIN077", ICONO_AVISO, extra);
                return 1;
            }
        }
    }
    // Also brings the values corrected above to the screen, since the computation ends with a
    // refresh.
    CalculaCompensacion();
    return 1;
}

void CVivienda2::borraCalculados() { std::memset(m_trabajo.data() + kTabla, 0, 3 * kGrupo); }

int CVivienda2::OnValorCambiado(int)
{
    // The table no longer matches the rows, so it is blanked until the next computation. Unlike
    // page 1, the row's other amounts are kept.
    borraCalculados();
    ActualizaDatosHijos(this, 0);
    return 1;
}

int CVivienda2::OnSeleccionCampo(int id)
{
    const int r = CTemplateTitularRowsPropPg::OnSeleccionCampo(id);
    // A different holder moves the row's amounts to another person, which makes the table out of
    // date.
    if (DameColumnaControl(id) == TITULAR) {
        borraCalculados();
        ActualizaDatosHijos(this, 0);
    }
    return r;
}

int CVivienda2::OnEntradaCampo(int id)
{
    if (auto* pista = qobject_cast<QLabel*>(ControlFila(1294)))
        pista->setText(DameColumnaControl(id) == TITULAR ? aQt(DameTextoTitulares()) : QString());
    // Page 1 may have changed since the last computation, and its working copy is one of the
    // inputs.
    CalculaCompensacion();
    return 1;
}

// Recomputes the table from both pages' working copies and shows it. The steps depend on their
// order: page 1's data and its calculation, then this page's rows, then the calculation of the
// compensation. Which groups of the table survive is decided afterwards by the sheet's situation.
void CVivienda2::CalculaCompensacion()
{
    CKodalDoc* d = m_hoja.documento();
    if (d) {
        // Scratch copy of the whole declaration: the computation never reaches the document.
        std::vector<unsigned char> b(d->Bloque(), d->Bloque() + d->TamanioBloque());
        // Gives the address of a record inside the scratch copy, so that the calculations write
        // there.
        const auto en = [&b](const Registro& r) { return static_cast<void*>(b.data() + r.offset); };
        std::memcpy(b.data() + DatosApartadoM::Posicion.en(DatosApartadoM::Viviendas), m_hoja.pagina1()->trabajo(),
                    kTamanoInversionVivienda);
        Calculos100M(en(DatosApartadoM::Posicion), en(DatosApartadoI::Posicion), en(L::Posicion),
                     en(DatosApartadoJ::Posicion), 3);
        // After Calculos100M, which also receives this record: whatever it leaves there, the next
        // calculation starts from the page's rows.
        std::memcpy(b.data() + L::Posicion.en(L::FilasVivienda), m_trabajo.data(), m_trabajo.size());
        Calculos100LI3(en(L::Posicion), en(DatosApartadoF1::Posicion), en(DatosApartadoM::Posicion),
                       en(DatosApartadoI::Posicion), en(DatosApartadoL::Posicion), en(DatosApartadoJ::Posicion),
                       en(DatosApartadoN::Posicion), en(DatosApartadoC::Posicion), en(DatosApartadoE1::Posicion),
                       en(DatosApartadoE2::Posicion), en(DatosApartadoE4::Posicion), en(DatosApartadoE5::Posicion),
                       en(DatosFamiliares::Posicion), en(DatosApartadoA::Posicion), en(DatosApartadoB::Posicion),
                       en(DatosApartadoD::Posicion), en(DatosApartadoE3::Posicion), en(DatosApartadoF2::Posicion),
                       en(DatosApartadoF3::Posicion), en(DatosApartadoF4::Posicion), en(DatosApartadoG3::Posicion), 4);
        // Copied in place and not by assigning a new buffer, because the edits hold addresses
        // inside m_trabajo.
        std::memcpy(m_trabajo.data(), b.data() + L::Posicion.en(L::FilasVivienda), m_trabajo.size());
    }
    const SituacionDialogo& s = m_hoja.situacion();
    // With other holders the table is shown only in person view 1. Without them just the first
    // group, the joint one, is cleared.
    if (!d || (s.otrosTitulares && s.vistaPersona != 1))
        borraCalculados();
    else if (!s.otrosTitulares)
        std::memset(m_trabajo.data() + kTabla, 0, kGrupo);
    ActualizaDatosHijos(this, 0);
}

int CVivienda2::ValidaCompensacion()
{
    // Totals by holder code, 1 to 3; entry 0 stays unused.
    double p1[4] = {}, p2[4] = {};
    const unsigned char* v1 = m_hoja.pagina1()->trabajo();
    for (int r = 0; r < CVivienda1::kFilas; ++r) {
        const unsigned char* f = v1 + static_cast<std::size_t>(r) * CVivienda1::kTamanoFila;
        // The range check also protects the index, since the code is a byte taken from the data.
        if (f[0] >= 1 && f[0] <= 3)
            p1[f[0]] += leeDouble(f, DatosApartadoM::importePaso3(0)) + leeDouble(f, DatosApartadoM::importePaso3(1)) +
                        leeDouble(f, DatosApartadoM::importePaso3(2));
    }
    CMensajeDlg* mensajes = m_hoja.documento() ? &m_hoja.documento()->contexto().mensajes() : nullptr;
    // Refuses even when there is no document to show the message through.
    const auto refusa = [mensajes](const char* clave) {
        if (mensajes)
            mensajes->Muestra(clave, ICONO_ERROR);
        return 0;
    };
    for (int r = 0; r < kFilas; ++r) {
        const unsigned char* f = fila(r);
        const double importe = leeDouble(f, L::ViviendaIntereses) + leeDouble(f, L::ViviendaInversion);
        if (f[0] >= 1 && f[0] <= 3)
            p2[f[0]] += importe;
    }
    for (int r = 0; r < kFilas; ++r) {
        const unsigned char* f = fila(r);
        const double importe = leeDouble(f, L::ViviendaIntereses) + leeDouble(f, L::ViviendaInversion);
        // A row with holder and amounts needs a property value; the first one lacking it stops the
        // check, before any comparison with page 1.
        if (f[0] != 0 && importe != 0 && leeDouble(f, L::ViviendaValorCatastral) == 0)
            return refusa("WIN081");
    }
    // Joint amounts count half for each spouse. With 1000 joint and 200 of the declarant on page
    // 1, the limits are 700 and 500; 1200 joint here gives 600 each and is refused for the spouse.
    // Equal amounts pass.
    if (p2[1] / 2 + p2[2] > p1[1] / 2 + p1[2] || p2[1] / 2 + p2[3] > p1[1] / 2 + p1[3])
        return refusa("100V146");
    return 1;
}

int CVivienda2::ValidaPagina()
{
    // A refusal leaves the result copy as it was.
    if (!ValidaCompensacion())
        return 0;
    AceptaTrabajo();
    return 1;
}

void CVivienda2::BorraValoresFila(int f)
{
    // The holder and the revised mark are kept; only the numeric fields go to zero, and the table
    // is then computed without them.
    for (std::size_t o :
         {L::ViviendaIntereses, L::ViviendaInversion, L::ViviendaValorCatastral, L::ViviendaDias, L::ViviendaIbi})
        escribeDouble(fila(f), o, 0);
    CalculaCompensacion();
}

void CVivienda2::CopiaFila(int destino, int origen)
{
    if (destino == origen)
        return;
    // Field by field, because the holder and the revised mark take one byte and the others are
    // doubles of eight.
    for (int c = 0; c < kColumnas; ++c)
        std::memcpy(fila(destino) + kCampo[c], fila(origen) + kCampo[c], c == TITULAR || c == REVISADO ? 1 : 8);
}

void CVivienda2::BorraTitularFila(int f) { fila(f)[L::ViviendaCodigo] = 0; }

int CVivienda2::DameTitularFila(int f) const
{
    return m_trabajo[static_cast<std::size_t>(f) * L::TamanoFilaVivienda + L::ViviendaCodigo];
}

void CVivienda2::ReparteFilaComun(int f)
{
    // Halves the amounts but not the days or the revised mark: interest of 600 becomes 300, while
    // 366 days stay 366.
    for (std::size_t o : {L::ViviendaIntereses, L::ViviendaInversion, L::ViviendaValorCatastral, L::ViviendaIbi})
        escribeDouble(fila(f), o, leeDouble(fila(f), o) / 2);
}

// The same code for the declarant that DiasMaximos tests.
void CVivienda2::AsignaDeclaranteFila(int f) { fila(f)[L::ViviendaCodigo] = 2; }
