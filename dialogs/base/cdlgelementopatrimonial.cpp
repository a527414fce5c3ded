/*
 * Lets the user pick one row of a language-dependent table shown in a grid. Initialisation swaps a
 * placeholder for the grid, loads the table into it and marks the row the caller preselected.
 * Clicks and double clicks both end in marca, which keeps TipoElegido, ValorElegido and the
 * visible X in step. OK needs a marked row, and so does Cancel while there is a row to choose.
 */
#include <dialogs/base/cdlgelementopatrimonial.h>

#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <platform/base/cp1252.h>
#include <platform/ui/cdc.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>

#include <QColor>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

constexpr int kRejilla = 1489;
constexpr int kColumnaMarca = 0;
constexpr int kColumnaDescripcion = 1;
constexpr int kColumnaValor = 2;
constexpr const char* kSinElegir = "100R169";
constexpr const char* kIndice = "clave";
constexpr unsigned kFormatoMarca = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

}  // namespace

PlantillaDialogo CDlgElementoPatrimonial::Plantilla()
{
    using T = TipoControl;
    return {312,
            "TIPO DE ELEMENTO PATRIMONIAL",
            404,
            154,
            "MS Sans Serif",
            8,
            {
                {T::Estatico, kRejilla, "", 7, 7, 390, 100},
                {T::BotonDefecto, IDOK, "Aceptar", 262, 112, 64, 36},
                {T::Boton, IDCANCEL, "Cancelar", 332, 112, 64, 36},
            }};
}

// The language letter replaces the last character, index 7 of the eight: 'c' gives "elempatc".
std::string CDlgElementoPatrimonial::NombreTabla(char idioma)
{
    std::string nombre = "elempate";
    nombre[7] = idioma;
    return nombre;
}

CDlgElementoPatrimonial::CDlgElementoPatrimonial(CContexto& contexto, QWidget* padre)
    : CTemplateDlg(Plantilla(), padre), m_contexto(contexto)
{}

bool CDlgElementoPatrimonial::OnInitDialog()
{
    CTemplateDlg::OnInitDialog();
    m_tabla = NombreTabla(m_contexto.LetraIdioma());
    m_rejilla = static_cast<CGridCtrl*>(ReemplazaControl(kRejilla, new CGridCtrl(this)));
    // Read-only: nothing is typed, dragged or selected; a click marks a row.
    m_rejilla->SetEditable(false);
    m_rejilla->EnableSelection(false);
    m_rejilla->EnableDragAndDrop(false);
    m_rejilla->EnableTitleTips(false);
    m_rejilla->SetTextBkColor(QColor(255, 255, 224));
    // The columns fit the grid: it never scrolls sideways.
    m_rejilla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid reports clicks here with their row; the column is ignored, so a click anywhere in
    // the row counts. Double clicks arrive separately, through WindowProc.
    m_rejilla->PonNotificacion([this](int codigo, int fila, int) {
        if (codigo == NM_CLICK)
            OnClic(fila);
    });
    if (!llena())
        return true;
    // TipoElegido counts from 1 and grid rows from 0. A preselection beyond the list is ignored by
    // marca and then counts as no choice in marcada.
    if (TipoElegido != 0)
        marca(TipoElegido - 1);
    return true;
}

bool CDlgElementoPatrimonial::llena()
{
    // Rows are gathered before the grid is touched, so its size is known in one go. They follow
    // the "clave" index, and TipoElegido is a position in that order: a change in the table's
    // order changes what a kept number points to.
    std::vector<std::pair<std::string, double>> filas;
    try {
        CTabla tabla(&m_contexto.baseDatosLocal());
        if (tabla.Abre(1, kIndice, m_tabla)) {
            for (int hay = tabla.Primero(kIndice); hay; hay = tabla.Siguiente(kIndice)) {
                // Declared inside the loop so that no row starts with the previous row's values.
                // The buffer has room for 100 characters and the closing null.
                char descripcion[101] = {};
                double valor = 0;
                tabla.LeeCampo("descripcio", descripcion, FORMATO_TEXTO, sizeof descripcion);
                tabla.LeeCampo("valor", &valor, FORMATO_DOBLE, sizeof valor);
                filas.emplace_back(cp1252::aUtf8(descripcion), valor);
            }
            tabla.Cierra();
        }
    } catch (const std::exception& e) {
        // Without its table the list stays empty; Cancel still closes the dialog.
        m_contexto.Anota("CDlgElementoPatrimonial", "tabla " + m_tabla + ": " + e.what());
    }
    m_filas = static_cast<int>(filas.size());
    if (!m_rejilla->SetRowCount(m_filas) || !m_rejilla->SetColumnCount(3) || !m_rejilla->SetFixedRowCount(0) ||
        !m_rejilla->SetFixedColumnCount(0)) {
        m_contexto.Anota("CDlgElementoPatrimonial", "la rejilla no admite " + std::to_string(m_filas) + " filas");
        return false;
    }
    m_rejilla->SetColumnWidth(kColumnaMarca, 30);
    m_rejilla->SetColumnWidth(kColumnaDescripcion, 530);
    m_rejilla->SetColumnWidth(kColumnaValor, 0);
    // The hidden column carries the value as text for marca to read back. "%f" keeps six decimals:
    // 2.5 becomes "2.500000", and 0.1234567 would come back as 0.123457.
    m_rejilla->hideColumn(kColumnaValor);
    for (int i = 0; i < m_filas; ++i) {
        char valor[64];
        std::snprintf(valor, sizeof valor, "%f", filas[static_cast<std::size_t>(i)].second);
        m_rejilla->SetItemFormat(i, kColumnaMarca, kFormatoMarca);
        m_rejilla->SetItemText(i, kColumnaDescripcion, filas[static_cast<std::size_t>(i)].first);
        m_rejilla->SetItemText(i, kColumnaValor, valor);
    }
    return true;
}

bool CDlgElementoPatrimonial::tieneDescripcion(int fila) const
{
    return m_rejilla && fila >= 0 && fila < m_filas && !m_rejilla->GetItemText(fila, kColumnaDescripcion).empty();
}

void CDlgElementoPatrimonial::marca(int fila)
{
    if (!m_rejilla || fila < 0 || fila >= m_filas)
        return;
    // The old X has to go before TipoElegido is overwritten, as that is the record of where it
    // stands. With 3 chosen and row 4 clicked, row 2 is blanked and TipoElegido becomes 5. Both
    // results change here, at the click, not at OK, and Cancel does not put them back.
    if (TipoElegido >= 1 && TipoElegido <= m_filas)
        m_rejilla->SetItemText(TipoElegido - 1, kColumnaMarca, "");
    TipoElegido = fila + 1;
    m_rejilla->SetItemText(fila, kColumnaMarca, "X");
    ValorElegido = std::strtod(m_rejilla->GetItemText(fila, kColumnaValor).c_str(), nullptr);
    m_rejilla->viewport()->update();
}

void CDlgElementoPatrimonial::OnClic(int fila)
{
    // A row with an empty description cannot be chosen by clicking; the mark stays where it was.
    if (tieneDescripcion(fila))
        marca(fila);
}

void CDlgElementoPatrimonial::OnDobleClic(int fila)
{
    // Any row with a description, the first one too.
    if (!tieneDescripcion(fila))
        return;
    // The row has passed the range check in tieneDescripcion, so marca accepts it and OnOK finds a
    // choice.
    marca(fila);
    OnOK();
}

intptr_t CDlgElementoPatrimonial::WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    if (mensaje == WM_GRID_DOBLECLIC) {
        OnDobleClic(static_cast<int>(wParam));
        return 0;
    }
    return CTemplateDlg::WindowProc(mensaje, wParam, lParam);
}

// An empty list makes this false for every TipoElegido, so OK then just shows the message.
bool CDlgElementoPatrimonial::marcada() const { return TipoElegido >= 1 && TipoElegido <= m_filas; }

void CDlgElementoPatrimonial::OnOK()
{
    if (!marcada()) {
        m_contexto.mensajes().Muestra(kSinElegir, ICONO_AVISO);
        return;
    }
    CTemplateDlg::OnOK();
}

void CDlgElementoPatrimonial::OnCancel()
{
    // A type is chosen first, the caller then keeping what it had; a list with no type to choose
    // leaves no other way out.
    if (!marcada() && hayElegibles()) {
        m_contexto.mensajes().Muestra(kSinElegir, ICONO_AVISO);
        return;
    }
    EndDialog(IDCANCEL);
}

// Applies the same test as a click, so rows without a description do not hold the user in the
// dialog.
bool CDlgElementoPatrimonial::hayElegibles() const
{
    for (int f = 0; f < m_filas; ++f)
        if (tieneDescripcion(f))
            return true;
    return false;
}
