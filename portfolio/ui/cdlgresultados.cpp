/*
 * Shows a saved list of gains and losses in a grid, one of two periods at a time, and prints it,
 * copies it or exports it to a spreadsheet. OnInitDialog builds the grid and offers the periods
 * whose file exists. OnSelchangePeriodo then puts the chosen label in m_textoPeriodo, from which
 * LoadResultFile picks the file and LineasPeriodo the headings. The rows are kept in the grid
 * alone, and the outputs work from its cells. Those cells hold Windows-1252 text while labels,
 * headings and paths are UTF-8, hence the conversions where the two meet.
 */
#include <portfolio/ui/cdlgresultados.h>

#include <portfolio/ui/ccarteraapp.h>
#include <portfolio/ui/cdocumentocartera.h>
#include <portfolio/ui/comandospradel.h>
#include <portfolio/ui/cvsflexgrid.h>
#include <portfolio/ui/recursospradel.h>

#include <portfolio/cservicioscartera.h>
#include <portfolio/ficherosresultado.h>
#include <portfolio/registroresultado.h>

#include <platform/base/cp1252.h>
#include <platform/base/temporaljunto.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

namespace pradel {

namespace {

// Control ids: Plantilla places the controls with them, OnInitDialog finds them by them and
// OnCommand dispatches the button ones.
enum : int {
    IDC_GRID = 1008,
    IDC_PERIODO = 1014,
    IDC_EXPLICACION = 1015,
    IDC_IMPRIMIR = 1016,
    IDC_PORTAPAPELES = 1017,
    IDC_AYUDA = 1018,
    IDC_EXCEL = 1026,
};

enum : int {
    IDS_EXPLICACION_CORTO = 1,
    IDS_EXPLICACION_LARGO = 2,
    IDS_TITULAR = 61212,
    IDS_PAGINA = 61234,
    IDS_ORGANISMO = 61235,
    IDS_CABECERA_1 = 61236,
    IDS_CABECERA_2 = 61237,
    IDS_CORTO_1 = 61238,
    IDS_CORTO_2 = 61239,
    IDS_LARGO_1 = 61240,
    IDS_LARGO_2 = 61241,
    IDS_TITULOS = 61247,
    IDS_HASTA_UN_ANIO = 61452,
    IDS_SUPERIOR_A_UN_ANIO = 61453,
};

constexpr int kMargenImpresion = 2440;

// Titles of the grid in Castellano (the language pack gives the others) and widths in twips.
const char* const kTitulos[6] = {"Descripci\xC3\xB3n",
                                 "N\xC3\xBAmero  de \nacciones",
                                 "Fecha de\nadquisici\xC3\xB3n",
                                 "Fecha de \ntransmisi\xC3\xB3n",
                                 "Valor de \ntransmisi\xC3\xB3n",
                                 "Valor de \nadquisici\xC3\xB3n"};
const int kAnchos[6] = {1815, 1155, 1140, 1110, 1440, 1605};

// The title of grid column `c` as its cell holds it: Windows-1252, lines broken by CR LF.
std::string TituloColumna(int c)
{
    // The loop goes byte by byte over UTF-8, which is sound because no byte of a multi-byte
    // character can equal '\n'. The conversion to Windows-1252 comes last, on the whole text.
    std::string titulo;
    for (char x : Recursos().Texto("dlg:170/1008/" + std::to_string(c), kTitulos[c]))
        titulo += x == '\n' ? std::string("\r\n") : std::string(1, x);
    return cp1252::desdeUtf8(titulo);
}

// An amount as whole units without separators, the form EsEntero recognises again on export. Only
// an exact zero gives an empty cell: 1234.6 becomes "1235" and 0.4 becomes "0".
std::string Importe(double v)
{
    if (v == 0)
        return {};
    char b[64];
    std::snprintf(b, sizeof b, "%.0f", v);
    return b;
}

// Puts slashes into eight digits: "05032024" becomes "05/03/2024". The precision in each "%2.2s"
// cuts the piece and the width pads it, so a short or empty date still gives ten characters, with
// blanks for what is absent. The size tests keep the pointers inside the string.
std::string Fecha(const std::string& ddmmaaaa)
{
    char b[32];
    std::snprintf(b, sizeof b, "%2.2s/%2.2s/%4.4s", ddmmaaaa.c_str(), ddmmaaaa.size() > 2 ? ddmmaaaa.c_str() + 2 : "",
                  ddmmaaaa.size() > 4 ? ddmmaaaa.c_str() + 4 : "");
    return b;
}

std::string Cadena(int id) { return Recursos().LoadString(id); }

// Digits with an optional leading minus; a minus alone is refused. The limit of 15 characters
// keeps the value within what a double holds exactly, so a longer figure is exported as text
// instead of being rounded.
bool EsEntero(const std::string& t)
{
    if (t.empty() || t.size() > 15)
        return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (!(t[i] >= '0' && t[i] <= '9') && !(i == 0 && t[i] == '-' && t.size() > 1))
            return false;
    return true;
}

// Accepts exactly dd/mm/yyyy with a real calendar day and writes `f` only then. The extra "%c"
// catches leftovers: "05/03/2024" converts 3 fields, but "05/03/24" followed by two blanks
// converts 4 and is refused. A date that Fecha left blank fails too and is exported as text.
bool EsFecha(const std::string& t, lxw_datetime& f)
{
    int d = 0, m = 0, a = 0;
    char sobra = 0;
    if (t.size() != 10 || std::sscanf(t.c_str(), "%2d/%2d/%4d%c", &d, &m, &a, &sobra) != 3)
        return false;
    // QDate turns down days such as 31/02. Years before 1900 are refused because spreadsheet dates
    // start there.
    if (!QDate(a, m, d).isValid() || a < 1900)
        return false;
    f = {a, m, d, 0, 0, 0};
    return true;
}

}  // namespace

PlantillaDialogo CDlgResultados::Plantilla()
{
    // The grid and the period list are declared as plain edit boxes that only reserve their place
    // and size; OnInitDialog swaps in the real widgets under the same ids.
    PlantillaDialogo p{170, "Resultados", 392, 282, "MS Sans Serif", 8, {}};
    p.controles = {
        {TipoControl::BotonDefecto, IDOK, "&Salir", 311, 261, 66, 14},
        {TipoControl::Edicion, IDC_GRID, "", 7, 51, 378, 140},
        {TipoControl::Estatico, IDC_EXPLICACION, "", 7, 208, 378, 45},
        {TipoControl::Estatico, -1, "Ganancias y p\xC3\xA9rdidas con\nperiodo de generaci\xC3\xB3n:", 89, 15, 90, 23},
        {TipoControl::Edicion, IDC_PERIODO, "", 184, 18, 70, 14},
        {TipoControl::Boton, IDC_IMPRIMIR, "&Imprimir", 15, 261, 66, 14},
        {TipoControl::Boton, IDC_PORTAPAPELES, "Al &portapapeles", 89, 261, 66, 14},
        {TipoControl::Boton, IDC_AYUDA, "&Ayuda", 163, 261, 66, 14},
        {TipoControl::Boton, IDC_EXCEL, "&Exportar a Excel", 237, 261, 66, 14},
    };
    return p;
}

CDlgResultados::CDlgResultados(CDocumentoCartera& documento, QWidget* padre)
    : CDialog(Plantilla(), padre), m_documento(documento)
{
    setProperty("contextoAyuda", AYUDA_RESULTADOS);
}

std::string CDlgResultados::Titular() const { return cp1252::aUtf8(m_documento.doc().Titulo()); }

// Builds the widgets, sizes the columns, fills the period list and loads the first period. The
// grid must have its columns and its title row before any record is loaded, since AddResultRow
// appends below what is there.
bool CDlgResultados::OnInitDialog()
{
    // Loaded once and kept, because these labels also serve as keys: the list shows them and later
    // code finds the period by comparing the shown text with them.
    m_hastaUnAnio = Cadena(IDS_HASTA_UN_ANIO);
    m_superiorAUnAnio = Cadena(IDS_SUPERIOR_A_UN_ANIO);
    m_periodo = new QComboBox(this);
    ReemplazaControl(IDC_PERIODO, m_periodo);
    m_grid = new CVSFlexGrid(this);
    m_grid->setFont(font());
    // Tab leaves the list for the dialog's next control, as in any dialog.
    m_grid->setTabKeyNavigation(false);
    ReemplazaControl(IDC_GRID, m_grid);
    m_excel = item<QPushButton>(IDC_EXCEL);
    if (auto* explicacion = item<QLabel>(IDC_EXPLICACION)) {
        QPalette paleta = explicacion->palette();
        paleta.setColor(QPalette::WindowText, QColor(255, 0, 0));
        explicacion->setPalette(paleta);
    }

    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(1);
    m_grid->SetCols(6);
    m_grid->SetRows(1);
    // Each column at least as wide as the longest line of its title.
    QFont negrita = m_grid->font();
    // The titles are measured in bold, so the width also suffices when they are drawn heavier than
    // the rows.
    negrita.setBold(true);
    const QFontMetrics medida(negrita);
    for (int c = 0; c < 6; ++c) {
        const std::string titulo = TituloColumna(c);
        m_grid->SetCellText(0, c, titulo);
        // Twips are 1/1440 inch: at 96 dpi the first column's 1815 gives 121 pixels. The loop
        // below only widens this, measuring each title line by itself with some room at the sides.
        int ancho = kAnchos[c] * logicalDpiX() / 1440;
        for (const QString& linea : aQt(cp1252::aUtf8(titulo)).split(QStringLiteral("\r\n")))
            ancho = std::max(ancho, medida.horizontalAdvance(linea) + medida.averageCharWidth() + 8);
        m_grid->SetColWidth(c, ancho);
    }
    m_grid->SetCellSetting(CVSFlexGrid::RESALTADO, 0, 0, 0, m_grid->GetCols() - 1, true);
    for (int c : {1, 4, 5})
        m_grid->SetColFormat(c, ",");
    // At the start of each printed page the header is drawn and the area's bottom is moved down to
    // where the header ended. It is never moved up, so a header made taller by wrapped lines keeps
    // its full height.
    m_grid->eventos.inicioPagina = [this](QPainter& p, QRect& area, int pagina, bool&) {
        area.setBottom(std::max(area.bottom(), DrawPageHeader(p, area, pagina)));
    };

    // The periods whose result file exists; the first one is chosen.
    m_textoPeriodo.clear();
    const std::string carpeta = m_documento.app().DameDirBDLocal();
    // List 0 is the period up to one year and list 1 the longer one, the same numbers
    // LoadResultFile uses. With neither file the list stays empty and the grid shows only its
    // titles.
    if (QFileInfo::exists(aQt(RutaResultados(carpeta, 0)))) {
        m_periodo->addItem(aQt(m_hastaUnAnio));
        m_textoPeriodo = m_hastaUnAnio;
    }
    if (QFileInfo::exists(aQt(RutaResultados(carpeta, 1)))) {
        m_periodo->addItem(aQt(m_superiorAUnAnio));
        if (m_textoPeriodo.empty())
            m_textoPeriodo = m_superiorAUnAnio;
    }
    m_periodo->setCurrentIndex(m_periodo->findText(aQt(m_textoPeriodo)));
    // The longest period label shows whole.
    m_periodo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_periodo->resize(std::max(m_periodo->width(), m_periodo->sizeHint().width()), m_periodo->height());
    // Connected only after the list is filled, so adding entries and setting the index do not load
    // anything. The direct call that follows does the first load, once.
    connect(m_periodo, &QComboBox::currentIndexChanged, this, [this] { OnSelchangePeriodo(); });
    OnSelchangePeriodo();
    return true;
}

bool CDlgResultados::OnCommand(int id)
{
    switch (id) {
        case IDC_IMPRIMIR:
            OnImprimir();
            return true;
        case IDC_PORTAPAPELES:
            OnPortapapeles();
            return true;
        case IDC_AYUDA:
            OnAyuda();
            return true;
        case IDC_EXCEL:
            ExportToExcel();
            return true;
        default:
            return CDialog::OnCommand(id);
    }
}

void CDlgResultados::OnSelchangePeriodo()
{
    // The label is stored before anything else because LoadResultFile and LineasPeriodo read it
    // from the member. A text that is neither label, such as that of an empty list, returns with
    // the grid and the explanation untouched.
    m_textoPeriodo = deQt(m_periodo->currentText());
    if (m_textoPeriodo == m_hastaUnAnio)
        m_explicacion = Cadena(IDS_EXPLICACION_CORTO);
    else if (m_textoPeriodo == m_superiorAUnAnio)
        m_explicacion = Cadena(IDS_EXPLICACION_LARGO);
    else
        return;
    LoadResultFile();
    SetDlgItemText(IDC_EXPLICACION, m_explicacion);
}

// Replaces the rows with those of the chosen period. The free function that reads the file has the
// same name as this method, so its call needs the ::pradel:: qualifier; without it the name would
// find the method.
void CDlgResultados::LoadResultFile()
{
    // Cuts back to the title row before any return, so rows of the former period never stay under
    // the new one.
    m_grid->SetRows(m_grid->GetFixedRows());
    int lista = -1;
    if (m_textoPeriodo == m_hastaUnAnio)
        lista = 0;
    else if (m_textoPeriodo == m_superiorAUnAnio)
        lista = 1;
    if (lista < 0)
        return;
    // A file that cannot be read leaves the grid empty.
    const std::vector<RegistroResultado> registros =
        ::pradel::LoadResultFile(RutaResultados(m_documento.app().DameDirBDLocal(), lista));
    // Redrawing is held back while rows are appended and must be switched on again after the last
    // one.
    m_grid->SetRedraw(false);
    for (const RegistroResultado& r : registros)
        AddResultRow(r);
    m_grid->SetRedraw(true);
}

void CDlgResultados::AddResultRow(const RegistroResultado& r)
{
    // The row count includes the title row, so it is also the index of the row about to be added:
    // the first record goes to row 1.
    const int fila = m_grid->GetRows();
    m_grid->SetRows(fila + 1);
    // The description ends at its first NUL. When there is none, find gives npos and substr keeps
    // the whole text.
    m_grid->SetCellText(fila, 0, r.descripcion.substr(0, r.descripcion.find('\0')));
    m_grid->SetCellText(fila, 1, Importe(r.titulos));
    m_grid->SetCellText(fila, 2, Fecha(r.fechaAdquisicion));
    m_grid->SetCellText(fila, 3, Fecha(r.fechaTransmision));
    m_grid->SetCellText(fila, 4, Importe(r.valorTransmision));
    m_grid->SetCellText(fila, 5, Importe(r.valorAdquisicion));
}

std::pair<std::string, std::string> CDlgResultados::LineasPeriodo() const
{
    // Only the short period is tested; anything else, even no period at all, gets the headings of
    // the long one.
    if (m_textoPeriodo == m_hastaUnAnio)
        return {Cadena(IDS_CORTO_1), Cadena(IDS_CORTO_2)};
    return {Cadena(IDS_LARGO_1), Cadena(IDS_LARGO_2)};
}

void CDlgResultados::OnImprimir()
{
    // A negative page count means that printing failed; zero or more ends without a message.
    const int paginas = m_grid->PrintGrid({}, true, 0, std::nullopt, kMargenImpresion);
    if (paginas < 0)
        m_documento.app().servicios().Muestra("PL00012", kIconoError, "");
}

// Draws from the top of `area` downwards, with `y` as the running position that the lambdas share
// by reference.
int CDlgResultados::DrawPageHeader(QPainter& p, const QRect& area, int pagina)
{
    // The page's font, as the grid prints with it.
    p.setPen(QPen(Qt::black, 0));
    const int alto = p.fontMetrics().height();
    m_altoLinea = alto;
    const int x = area.left(), ancho = area.width();
    int y = area.top();
    // Draws at `y` without moving it, so two texts can share a line, as the organisation on the
    // left and the date and page on the right do below. The caller has to advance `y`.
    auto linea = [&](const std::string& texto, int alineacion = Qt::AlignLeft) {
        p.drawText(QRect(x, y, ancho, alto), alineacion | Qt::AlignVCenter, aQt(texto));
    };
    // A text wider than the page (a long holder's name) goes on over the next lines, whole.
    auto parrafo = [&](const std::string& texto) {
        // Wrapped with the metrics of the device being painted, since a printer's resolution
        // differs from the screen's.
        const QStringList partes = LineasAjustadas(aQt(texto), p.font(), ancho, p.device());
        for (const QString& parte : partes) {
            linea(deQt(parte));
            y += alto;
        }
        // An empty text still takes up one line, so what follows keeps its place.
        if (partes.isEmpty())
            y += alto;
    };
    auto regla = [&](int desplazamiento) {
        p.drawLine(x, y + alto / 2 + desplazamiento, x + ancho, y + alto / 2 + desplazamiento);
    };
    regla(0);
    y += alto;
    linea(Cadena(IDS_ORGANISMO));
    char numero[16];
    std::snprintf(numero, sizeof numero, "%2d", pagina);
    linea(deQt(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))) + " " + Cadena(IDS_PAGINA) + numero,
          Qt::AlignRight);
    y += alto;
    parrafo(Cadena(IDS_CABECERA_1));
    parrafo(Cadena(IDS_CABECERA_2));
    regla(0);
    y += alto;
    parrafo(Cadena(IDS_TITULAR) + Titular());
    const auto [primera, segunda] = LineasPeriodo();
    parrafo(primera);
    parrafo(segunda);
    // Half the gap of the closing double rule. With a line height of 60 it is 10, so the rules lie
    // 20 apart around the middle of the line; the minimum of 1 keeps them distinct in a tiny font.
    const int separacion = std::max(1, alto / 6);
    regla(-separacion);
    regla(separacion);
    return y + alto;
}

std::string CDlgResultados::TextoPortapapeles() const
{
    // The titles come from a single text of their own, because those in the grid cells contain
    // line breaks that would split the row. Every cell is followed by a tab, the last one
    // included, and an empty amount still gets its tab, so the columns stay aligned.
    std::string texto = Cadena(IDS_TITULOS) + "\n";
    for (int f = m_grid->GetFixedRows(); f < m_grid->GetRows(); ++f) {
        for (int c = 0; c < m_grid->GetCols(); ++c)
            texto += cp1252::aUtf8(m_grid->GetCellText(f, c)) + "\t";
        texto += "\n";
    }
    return texto;
}

void CDlgResultados::OnPortapapeles()
{
    const std::string texto = TextoPortapapeles();
    QClipboard* portapapeles = QApplication::clipboard();
    if (!portapapeles) {
        m_documento.app().servicios().Muestra("ERRO003", kIconoInformacion, "");
        return;
    }
    portapapeles->setText(aQt(texto));
    // A clipboard that another program holds keeps its own text.
    if (portapapeles->text() != aQt(texto))
        m_documento.app().servicios().Muestra("ERRO003", kIconoInformacion, "");
}

void CDlgResultados::OnAyuda() { m_documento.app().WinHelp(AYUDA_RESULTADOS, HELP_CONTEXT); }

// The order matters. Cutting to 31 characters can leave a space or an apostrophe at the end, so
// the end is trimmed after the cut: a name whose 31st character is a space comes out with 30. If
// nothing is left, the default name is used.
std::string CDlgResultados::NombreHojaValido(const std::string& nombre)
{
    QString n = aQt(nombre);
    for (QChar& c : n)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    while (n.startsWith(QLatin1Char('\'')))
        n.remove(0, 1);
    n = n.left(31);
    while (n.endsWith(QLatin1Char('\'')) || n.endsWith(QLatin1Char(' ')))
        n.chop(1);
    return n.isEmpty() ? Recursos().Texto("texto:hoja", "Hoja1") : deQt(n);
}

bool CDlgResultados::EscribeLibro(const std::string& ruta) const
{
    lxw_workbook* libro = workbook_new(ruta.c_str());
    if (!libro)
        return false;
    lxw_worksheet* hoja = workbook_add_worksheet(
        libro, NombreHojaValido(Recursos().Texto("texto:hoja", "Hoja1") + " - " + Titular()).c_str());
    // libxlsxwriter returns null for a name it refuses; with a null name it picks its own.
    if (!hoja)
        hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* titulo = workbook_add_format(libro);
    format_set_bold(titulo);
    // Without wrapping, the line breaks inside the titles would not show as separate lines.
    format_set_text_wrap(titulo);
    lxw_format* importe = workbook_add_format(libro);
    format_set_num_format(importe, "#,##0");
    lxw_format* fecha = workbook_add_format(libro);
    format_set_num_format(fecha, "dd/mm/yyyy");
    if (hoja) {
        worksheet_write_string(hoja, 0, 0, (Cadena(IDS_TITULAR) + " " + Titular()).c_str(), nullptr);
        const auto [primera, segunda] = LineasPeriodo();
        worksheet_write_string(hoja, 1, 0, (primera + " " + segunda).c_str(), nullptr);
        for (int c = 0; c < m_grid->GetCols(); ++c)
            worksheet_set_column(hoja, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), c == 0 ? 18 : 14, nullptr);
        // The title row goes to row 4; row 3 stays empty.
        for (int f = 0; f < m_grid->GetRows(); ++f) {
            // Library rows count from 0: the holder is in 0, the period in 1, and grid row 1, the
            // first record, lands in 4, which the sheet shows as row 5.
            const auto fila = static_cast<lxw_row_t>(f + 3);
            for (int c = 0; c < m_grid->GetCols(); ++c) {
                std::string texto = m_grid->GetCellText(f, c);
                // A spreadsheet cell breaks lines with LF alone, so the CR of the grid's titles is
                // dropped.
                std::erase(texto, '\r');
                const auto columna = static_cast<lxw_col_t>(c);
                lxw_datetime dia{};
                if (texto.empty())
                    continue;
                // The description is the grid cell's text, digits or not; the other columns are
                // numbers and dates.
                if (f < m_grid->GetFixedRows())
                    worksheet_write_string(hoja, fila, columna, cp1252::aUtf8(texto).c_str(), titulo);
                else if (c == 0)
                    worksheet_write_string(hoja, fila, columna, cp1252::aUtf8(texto).c_str(), nullptr);
                else if (EsEntero(texto))
                    worksheet_write_number(hoja, fila, columna, std::strtod(texto.c_str(), nullptr), importe);
                else if (EsFecha(texto, dia))
                    worksheet_write_datetime(hoja, fila, columna, &dia, fecha);
                else
                    worksheet_write_string(hoja, fila, columna, cp1252::aUtf8(texto).c_str(), nullptr);
            }
        }
    }
    // The close must come first in this condition: it writes the file and frees the workbook with
    // its formats, and has to run even when there is no sheet.
    return workbook_close(libro) == LXW_NO_ERROR && hoja;
}

void CDlgResultados::ExportToExcel()
{
    QString nombre = aQt(ConTexto(Recursos().Texto("texto:libro", "Resultados - %s.xlsx"), Titular()));
    // A slash in the holder's name would otherwise be read as a folder in the suggested path.
    nombre.replace(QLatin1Char('/'), QLatin1Char('_'));
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty() || !QDir(carpeta).exists())
        carpeta = QDir::homePath();
    // A name that does not end in ".xlsx" is given it; the dialog checks the name typed and the file,
    // and asks before it replaces the file.
    const std::string ruta = servicios::dialogos().ArchivoGuardar(
        this, Recursos().Texto("texto:exportar", "Exportar a Excel"), deQt(QDir(carpeta).filePath(nombre)),
        Recursos().Texto("texto:filtrolibro", "Libro de Excel (*.xlsx)"), [](const std::string& elegido) {
            // The ending is compared without regard to case: "datos" becomes "datos.xlsx" and
            // "datos.XLSX" stays as typed.
            return aQt(elegido).endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? elegido : elegido + ".xlsx";
        });
    if (ruta.empty())
        return;
    // Written under a private name beside it and put in place whole: a failure leaves whatever
    // file had the name as it was. A file of the program's own databases is never replaced.
    TemporalJunto temporal(ruta);
    if (!temporal.retenida().empty()) {
        servicios::AvisoFicheroRetenido(ruta, temporal.retenida());
        return;
    }
    CServiciosCartera& avisos = m_documento.app().servicios();
    avisos.CursorEspera(true);
    // Each step runs only if the one before succeeded, so an incomplete workbook is never put in
    // place. No return lies between the two cursor calls, so the wait cursor is always taken back
    // before a message appears.
    bool escrito = temporal.valido() && EscribeLibro(temporal.ruta());
    if (escrito) {
        const Resultado<void> colocado = temporal.coloca(ModoFicheroUsuario());
        escrito = static_cast<bool>(colocado);
    }
    avisos.CursorEspera(false);
    if (!escrito) {
        avisos.Muestra("PL00010", kIconoError, cp1252::desdeUtf8(ruta));
        return;
    }
    // Failing to open the file is only a notice, since by now the export is complete.
    if (!servicios::escritorio().AbreArchivo(ruta))
        avisos.Muestra("PL00011", kIconoInformacion, cp1252::desdeUtf8(ruta));
}

}  // namespace pradel
