/*
 * Runs the index of stored declarations: lists, filters, browses, searches, adds and deletes them,
 * and ends with the chosen name in m_clave. OnInitDialog builds the grid, leeLista fills it from
 * DatosDec, and llenaYSelecciona sets the starting row and buttons. The grid's focus cell is what
 * OnOK and OnBaja act on, while m_nueva makes OnOK use m_clave instead. m_hayHueco tells whether
 * another declaration fits. Setting the name box recomputes the buttons, so a method that wants
 * them set for a listed row must do so afterwards.
 */
#include <shell/cdlgindicedeclaraciones.h>

#include <controls/avisocp1252.h>
#include <controls/cdoubleedit.h>
#include <controls/choverbutton.h>
#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/cficherotransferencia.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <core/listadeclaraciones.h>
#include <core/temasayuda.h>
#include <platform/base/campos.h>
#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/ui/cdc.h>
#include <platform/ui/cgridctrl.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>
#include <platform/ui/validadorcp1252.h>
#include <shell/cdlgbuscardeclaracion.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A numbered text in the interface language.
std::string Cadena(int id, const char* defecto)
{
    const std::string numero = std::to_string(id);
    return Recursos().Texto(numero, defecto);
}

constexpr int kPrompt = 1053;
constexpr int kNombreIndice = 1072;
constexpr int kGrid = 972;
constexpr int kCuenta = 391;
constexpr int kVerRentaIndice = 976;
constexpr int kVerPatrimonioIndice = 981;
constexpr int kRenta = 767;
constexpr int kPatrimonio = 772;
constexpr int kAlta = 355;
constexpr int kBaja = 1226;
constexpr int kBuscarIndice = 6;
constexpr int kAtrasDiez = 984;
constexpr int kAtras = 898;
constexpr int kFila = 410;
constexpr int kAdelante = 902;
constexpr int kAdelanteDiez = 989;

const QColor kFondoCelda(255, 255, 224);

// An empty text counts as blank, and so does a key made only of padding.
bool enBlanco(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Text of the third column. It is also read back: OnNotificacionGrid and OnOK recognise kind 3 by
// the text "714", so changing it here means changing it there. A kind without a name of its own
// shows its number.
std::string modelo(int tipo)
{
    switch (tipo) {
        case 0:
        case 1:
            return "101";
        case 2:
            return "IRPF";
        case 3:
            return "714";
        case 4:
            return "390";
        default:
            return std::to_string(tipo);
    }
}

}  // namespace

// Without a connection the answer is true: only a connection that reports itself as not writable
// makes callers stop with the notice.
bool CDlgIndiceDeclaraciones::escribible() const
{
    const db::Conexion* conexion = m_red ? m_red->conexion() : nullptr;
    return !conexion || conexion->escritura();
}

// A table that does not open and one that throws both give null, so callers need one test. The
// error of a throw goes to the log.
std::unique_ptr<CTabla> CDlgIndiceDeclaraciones::abreDatosDec()
{
    try {
        auto t = std::make_unique<CTabla>(m_red, "DatosDec");
        if (!t->EstaAbierta())
            return nullptr;
        return t;
    } catch (const db::Error& e) {
        m_contexto.Anota("índice: abrir DatosDec", e.what());
        return nullptr;
    }
}

// The cause goes to the log, and the user gets a general notice. Rows already written to the grid
// stay there.
void CDlgIndiceDeclaraciones::listaIncompleta(const std::string& causa)
{
    m_contexto.Anota("índice: leer la lista de declaraciones", causa);
    m_contexto.mensajes().Muestra(MENSAJE_LISTA_INCOMPLETA, ICONO_AVISO);
}

// Controls 972, 767, 772 and 410 only hold places here: OnInitDialog puts the grid, the two radio
// buttons and the number edit over them.
PlantillaDialogo CDlgIndiceDeclaraciones::Plantilla()
{
    using T = TipoControl;
    return {91,
            "\xC3\x8Dndice de Declaraciones ",
            381,
            213,
            "Arial",
            9,
            {
                {T::Estatico, kPrompt,
                 "S&eleccione una declaraci\xC3\xB3n de la lista\no asigne nombre a una nueva:", 7, 4, 175, 18},
                {T::Edicion, kNombreIndice, "", 7, 24, 175, 13},
                {T::Grupo, 1358, "", 188, 2, 110, 36},
                {T::Casilla, kRenta, "&Renta", 194, 16, 45, 12},
                {T::Casilla, kPatrimonio, "&Patrimonio", 242, 16, 52, 12},
                {T::Estatico, kGrid, "", 7, 42, 291, 142},
                {T::Estatico, kCuenta, "", 238, 192, 60, 10},
                {T::Grupo, 1355, "Ver ", 305, 2, 70, 36},
                {T::Casilla, kVerRentaIndice, "Renta", 311, 13, 60, 10},
                {T::Casilla, kVerPatrimonioIndice, "Patrimonio", 311, 25, 60, 10},
                {T::Boton, kAlta, "&Alta", 305, 44, 70, 24},
                {T::Boton, kBaja, "&Baja", 305, 72, 70, 24},
                {T::Boton, kBuscarIndice, "B&uscar...", 305, 100, 70, 24},
                {T::BotonDefecto, 1, "&Seleccionar", 305, 134, 70, 24},
                {T::Boton, 2, "&Cancelar", 305, 162, 70, 24},
                {T::Boton, kAtrasDiez, "", 7, 188, 24, 20},
                {T::Boton, kAtras, "", 33, 188, 24, 20},
                {T::Edicion, kFila, "", 60, 191, 36, 13},
                {T::Boton, kAdelante, "", 99, 188, 24, 20},
                {T::Boton, kAdelanteDiez, "", 125, 188, 24, 20},
            }};
}

// m_maximo has two uses: it limits how many declarations may be stored, checked in OnAlta, and it
// sizes the grid, which gets one row for each.
CDlgIndiceDeclaraciones::CDlgIndiceDeclaraciones(CContexto& contexto, QWidget* padre)
    : CDialog(Plantilla(), padre),
      m_red(&contexto.baseDatosRed()),
      m_local(&contexto.baseDatosLocal()),
      m_maximo(contexto.MaxDeclaraciones),
      m_contexto(contexto)
{}

QLineEdit* CDlgIndiceDeclaraciones::cajaNombre() const { return item<QLineEdit>(kNombreIndice); }

bool CDlgIndiceDeclaraciones::OnInitDialog()
{
    // The grid and the radio buttons take the places of their table controls.
    m_grid = Subclasifica<CGridCtrl>(kGrid);
    Subclasifica<QRadioButton>(kRenta);
    Subclasifica<QRadioButton>(kPatrimonio);
    m_grid->PonNotificacion([this](int, int fila, int) { OnNotificacionGrid(fila); });

    // 1. Without the table the dialog stays inert; a new-declaration flag left set would make
    // the caller open a declaration that was never added.
    if (!m_red) {
        m_nueva = 0;
        return true;
    }
    // 2.
    centra();
    // 3.
    if (!compruebaTabla()) {
        m_nueva = 0;
        return true;
    }

    // 4.
    cajaNombre()->setMaxLength(50);
    // Names are stored in Windows-1252: other characters are refused as they are typed.
    LimitaACp1252(cajaNombre(), AvisoSinCp1252(&m_contexto.mensajes()));
    struct Icono {
        int id, icono;
        bool plano;
    };
    // Each entry pairs a button with its icon and says whether it is drawn flat. The ids 1 and 2
    // are Seleccionar and Cancelar.
    for (const Icono& i : {Icono{kAlta, 131, true}, Icono{kBaja, 128, true}, Icono{1, 135, false}, Icono{2, 141, false},
                           Icono{kBuscarIndice, 138, false}, Icono{kAtrasDiez, 236, true},
                           Icono{kAdelanteDiez, 240, true}, Icono{kAtras, 157, true}, Icono{kAdelante, 151, true}}) {
        auto* b = Subclasifica<CHoverButton>(i.id);
        b->PonIconos(i.icono, 0, 32, 32);
        b->PonPlano(i.plano);
    }
    // The current row's number: a number edit of 10 digits, shown only.
    ReemplazaControl(kFila, new CDoubleEdit(10, 0, this));
    item<QLineEdit>(kFila)->setReadOnly(true);
    if (auto* prompt = item<QLabel>(kPrompt))
        prompt->setBuddy(cajaNombre());
    if (auto* cuenta = item<QLabel>(kCuenta))
        cuenta->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The boxes start from the members, because leeLista builds its filter from m_verRenta and
    // m_verPatrimonio and does not look at the boxes. OnFiltro copies a click back into them.
    CheckDlgButton(kVerRentaIndice, m_verRenta);
    CheckDlgButton(kVerPatrimonioIndice, m_verPatrimonio);
    ponTipoEleccion(m_tipoEleccion);

    // 5.
    m_grid->SetRowCount(m_maximo + 1);
    m_grid->SetColumnCount(m_columnas);
    // Row 0 holds the headings and column 0 the row numbers, so declarations occupy rows 1 to
    // m_maximo.
    m_grid->SetFixedRowCount(1);
    m_grid->SetFixedColumnCount(1);
    m_grid->SetEditable(false);
    m_grid->EnableDragAndDrop(false);
    m_grid->EnableTitleTips(true);
    m_grid->SetTextBkColor(kFondoCelda);
    for (int c = 0; c < m_columnas; ++c)
        m_grid->SetItemFormat(0, c, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    ponCabeceras();
    const int ancho = m_grid->width();
    // Columns 0 and 2 take a sixth of the width each, and the name column the rest less 20 pixels.
    // A grid 300 wide gives 50, 180 and 50.
    m_grid->SetColumnWidth(0, ancho / 6);
    m_grid->SetColumnWidth(2, ancho / 6);
    m_grid->SetColumnWidth(1, ancho - 2 * (ancho / 6) - 20);

    // 6.
    llenaYSelecciona();

    // 7.
    m_grid->SetRowHeight(0, m_grid->GetRowHeight(0) * 3 / 2);
    // llenaYSelecciona has already used the flag to avoid choosing the first row. It must be
    // cleared now, or OnOK would open m_clave instead of the row in focus.
    if (m_nueva) {
        m_nueva = 0;
        cajaNombre()->setFocus();
    }
    // The focus stays where the list put it: on the grid, or on the name box.
    return false;
}

void CDlgIndiceDeclaraciones::ponCabeceras()
{
    m_grid->SetItemText(0, 1, Recursos().Texto("dlg:91/972/1", "Declaraciones"));
    m_grid->SetItemText(0, 2, Recursos().Texto("dlg:91/972/2", "Modelo"));
}

// Centres the dialog over a visible parent, or else on the desktop. If the top left or bottom
// right corner would fall outside the desktop, it is centred there instead.
void CDlgIndiceDeclaraciones::centra()
{
    const QRect escritorio = servicios::metricas().Escritorio();
    QRect r(QPoint(0, 0), size());
    if (QWidget* p = parentWidget(); p && p->isVisible())
        r.moveCenter(p->frameGeometry().center());
    else
        r.moveCenter(escritorio.center());
    if (!escritorio.contains(r.topLeft()) || !escritorio.contains(r.bottomRight()))
        r.moveCenter(escritorio.center());
    move(r.topLeft());
}

// Opens the table by its key index only to learn whether that works; the table object is local and
// does not outlive the call. A thrown error counts as a plain failure.
bool CDlgIndiceDeclaraciones::compruebaTabla()
{
    try {
        CTabla t(m_red);
        return t.Abre(2, "CLAVE", "DatosDec") == 1;
    } catch (const db::Error& e) {
        // The dialog stays inert; the user sees an empty index.
        m_contexto.Anota("índice: comprobar DatosDec", e.what());
        return false;
    }
}

// Empties the grid and fills it in key order with the declarations that pass the filter. m_cuenta
// counts all the matches read, even those beyond the last row. A failure leaves the rows read so
// far and is reported through listaIncompleta.
void CDlgIndiceDeclaraciones::leeLista()
{
    // 1.
    for (int r = 1; r <= m_maximo; ++r)
        for (int c = 0; c < m_columnas; ++c)
            m_grid->SetItemText(r, c, "");
    // This also runs OnCambioNombre, which changes the buttons; llenaYSelecciona sets them again
    // once the list is read.
    ponNombre("");

    // 2.
    m_cuenta = 0;
    try {
        CTabla t(m_red);
        // A return here leaves m_cuenta at 0, so llenaYSelecciona treats the index as empty.
        if (t.Abre(2, "clave", "DatosDec") != 1) {
            listaIncompleta("DatosDec no se abre");
            return;
        }
        // Both boxes ask for kinds below 5, Renta alone for 0 to 2 and Patrimonio alone for 3.
        // Kind 4 therefore appears only with both ticked. With neither, the filter asks for -1,
        // which is none of the kinds that modelo names.
        db::Criterio filtro;
        if (m_verRenta && m_verPatrimonio)
            filtro = {{"tipodec", "<", std::int64_t(5)}};
        else if (m_verRenta)
            filtro = {{"tipodec", "<", std::int64_t(3)}};
        else if (m_verPatrimonio)
            filtro = {{"tipodec", "=", std::int64_t(3)}};
        else
            filtro = {{"tipodec", "=", std::int64_t(-1)}};
        t.PonFiltro(filtro);

        // 3.
        if (t.Primero("")) {
            do {
                ++m_cuenta;
                // In a do-while, continue jumps to the condition, so Siguiente still advances and
                // the remaining matches are counted without being given a row.
                if (m_cuenta > m_maximo)
                    continue;
                // The buffer is zeroed and strnlen stops at 50, so the name ends properly whether
                // or not it fills its field. The cell text is padded to 50 characters, so a filled
                // row never has an empty name cell, and an empty one marks an unused row.
                char clave[52] = {};
                std::int32_t tipo = 0;
                t.LeeCampo("clave", clave, FORMATO_TEXTO, sizeof clave);
                t.LeeCampo("tipodec", &tipo, FORMATO_ENTERO_LARGO, sizeof tipo);
                const int r = int(m_cuenta);
                char numero[16];
                std::snprintf(numero, sizeof numero, "%5d", r);
                m_grid->SetItemText(r, 0, numero);
                m_grid->SetItemText(r, 1, cp1252::aUtf8(campos::ajusta(std::string(clave, strnlen(clave, 50)), 50)));
                m_grid->SetItemText(r, 2, modelo(tipo));
            } while (t.Siguiente(""));
        }
        // The loop ends alike after the last record and after a failed read; only the recorded
        // failure tells a partial list from a complete one.
        if (!t.ultimoFallo().empty())
            listaIncompleta(t.ultimoFallo());
    } catch (const db::Error& e) {
        listaIncompleta(e.what());
    }

    // 4.
    if (m_cuenta >= m_maximo)
        m_hayHueco = 0;
    // The number shown is that of the matches, which can exceed the rows in the grid.
    SetDlgItemText(kCuenta, std::to_string(m_cuenta));
}

// Refills the grid and settles the current row, the buttons and the focus. An empty list greys the
// row and new-name buttons; otherwise the first row is chosen, unless m_nueva is set, when the
// caret goes to the name box.
void CDlgIndiceDeclaraciones::llenaYSelecciona()
{
    // 1.
    leeLista();
    // 2.
    if (m_cuenta == 0) {
        // If there is room for a declaration, typing a name brings Alta back through
        // OnCambioNombre.
        for (int id : {kBaja, kAlta, kRenta, kPatrimonio, 1})
            GetDlgItem(id)->setEnabled(false);
        cajaNombre()->setFocus();
        return;
    }
    // 3.
    if (!m_nueva) {
        haceActual(1, 1);
        // The cell holds padded UTF-8; m_clave takes the name without its padding, in
        // Windows-1252.
        m_clave = cp1252::desdeUtf8(campos::recorta(m_grid->GetItemText(1, 1)));
        ponNombre(cp1252::aUtf8(m_clave));
        // This has to follow ponNombre, whose change handling may have just set the buttons for a
        // new name.
        habilitaBotones(1);
        m_grid->setFocus();
    } else {
        cajaNombre()->setFocus();
        habilitaBotones(m_nueva);
    }
    // 4.
    ponDefecto(1);
}

// With 1 the buttons act on a listed row: Baja and Seleccionar. With 0 they act on a typed name:
// Alta and its two kinds, provided the name is not blank. The two groups are never enabled
// together.
void CDlgIndiceDeclaraciones::habilitaBotones(int seleccion)
{
    GetDlgItem(kBaja)->setEnabled(seleccion == 1);
    GetDlgItem(1)->setEnabled(seleccion == 1);
    const bool alta = seleccion == 0 && !enBlanco(deQt(cajaNombre()->text()));
    for (int id : {kAlta, kRenta, kPatrimonio})
        GetDlgItem(id)->setEnabled(alta);
}

// Moves the selection, the focus cell, the visible part and the row number together. Its own steps
// leave the name box and m_clave alone, so callers update those.
void CDlgIndiceDeclaraciones::haceActual(int fila, int columna)
{
    m_grid->SetSelectedRange(fila, columna, fila, columna);
    m_grid->SetFocusCell(fila, columna);
    m_grid->EnsureVisible(fila, columna);
    m_fila = fila;
    SetDlgItemText(kFila, std::to_string(fila));
}

void CDlgIndiceDeclaraciones::ponNombre(const std::string& textoUtf8)
{
    // Setting the text raises the box's change notification, as typing does.
    cajaNombre()->setText(aQt(textoUtf8));
    // QLineEdit sends no change signal when the text is the same as before; the direct call
    // recomputes the buttons in that case too.
    OnCambioNombre();
}

// Clears the mark on the other buttons of the group, so that only one of them is the default.
void CDlgIndiceDeclaraciones::ponDefecto(int id)
{
    for (int b : {kAlta, kBaja, kBuscarIndice, 1, 2})
        if (auto* p = item<QPushButton>(b))
            p->setDefault(b == id);
}

// Keeps m_tipoEleccion and the radio buttons in step: 0 is Renta and 1 Patrimonio. This is not the
// stored kind, where Patrimonio is 3.
void CDlgIndiceDeclaraciones::ponTipoEleccion(int tipo)
{
    m_tipoEleccion = tipo;
    CheckDlgButton(kRenta, tipo == 0);
    CheckDlgButton(kPatrimonio, tipo == 1);
}

int CDlgIndiceDeclaraciones::notify(int id, int codigo)
{
    if (id == kNombreIndice && codigo == 0x300) {
        OnCambioNombre();
        return 1;
    }
    return CDialog::notify(id, codigo);
}

void CDlgIndiceDeclaraciones::OnCambioNombre()
{
    // A change can be notified before OnInitDialog has built the grid; there is nothing to update
    // then.
    if (!m_grid || !GetDlgItem(kBaja))
        return;
    // With no room left a typed name cannot be added, so the buttons stay on the listed row.
    // Otherwise any change is taken as a new name, and Enter's default becomes Alta.
    if (m_hayHueco == 0) {
        habilitaBotones(1);
    } else {
        habilitaBotones(0);
        ponDefecto(kAlta);
    }
}

// Makes the declaration of a grid row the current one: its key, kind, name, buttons and row
// number. OnBuscar and OnNavega call it too, after moving the focus cell with haceActual.
void CDlgIndiceDeclaraciones::OnNotificacionGrid(int fila)
{
    // The heading row and positions outside the grid choose no declaration.
    if (fila < 1 || !m_grid->IsValid(fila, 1))
        return;
    // 1.
    m_clave = cp1252::desdeUtf8(campos::recorta(m_grid->GetItemText(fila, 1)));
    ponTipoEleccion(m_grid->GetItemText(fila, 2) == "714" ? 1 : 0);
    ponNombre(cp1252::aUtf8(m_clave));
    // 2.
    if (!GetDlgItem(kBaja)->isEnabled()) {
        // Baja is grey here when ponNombre has just treated the text as a new name. The name came
        // from the list, so the buttons and the default go back to the listed row.
        habilitaBotones(1);
        ponDefecto(1);
    }
    // 3.
    cajaNombre()->setReadOnly(m_hayHueco == 0);
    m_fila = fila;
    SetDlgItemText(kFila, std::to_string(fila));
}

bool CDlgIndiceDeclaraciones::OnCommand(int id)
{
    switch (id) {
        case kAlta:
            OnAlta();
            return true;
        case kBaja:
            OnBaja();
            return true;
        case kBuscarIndice:
            OnBuscar();
            return true;
        case kAtrasDiez:
        case kAtras:
        case kAdelante:
        case kAdelanteDiez:
            OnNavega(id);
            return true;
        case kVerRentaIndice:
        case kVerPatrimonioIndice:
            OnFiltro();
            return true;
        case kRenta:
        case kPatrimonio:
            ponTipoEleccion(IsDlgButtonChecked(kPatrimonio) ? 1 : 0);
            return true;
        default:
            return CDialog::OnCommand(id);
    }
}

intptr_t CDlgIndiceDeclaraciones::WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam)
{
    if (mensaje == WM_GRID_DOBLECLIC) {
        OnDobleClic(int(wParam));
        return 0;
    }
    return CDialog::WindowProc(mensaje, wParam, lParam);
}

void CDlgIndiceDeclaraciones::OnDobleClic(int fila)
{
    // An empty name cell is an unused row, since stored names are padded.
    if (fila <= 0 || !m_grid->IsValid(fila, 1) || m_grid->GetItemText(fila, 1).empty())
        return;
    // OnOK reads the grid's focus cell, so the clicked row must take the focus first.
    haceActual(fila, 1);
    OnOK();
}

int CDlgIndiceDeclaraciones::TemaAyuda() const { return TemaAyudaDialogo(plantilla().id); }

// Ends the dialog with the chosen declaration, after looking its key up again in DatosDec, because
// the row may have been deleted since the list was read. It serves both a listed row and, when
// m_nueva is set, the declaration that OnAlta has just stored.
void CDlgIndiceDeclaraciones::OnOK()
{
    if (!m_red || !m_grid)
        return;
    // 1.
    const CCellID foco = m_grid->GetFocusCell();
    const bool hayCelda = foco.IsValid() && foco.row >= 1 && m_grid->IsValid(foco.row, 1);
    // A new declaration needs no focus cell, because its key comes from m_clave.
    if (!hayCelda && !m_nueva)
        return;
    // 2.
    const std::string clave = m_nueva ? m_clave : cp1252::desdeUtf8(m_grid->GetItemText(foco.row, 1));
    if (enBlanco(clave)) {
        m_contexto.mensajes().Muestra("WIN013", ICONO_AVISO);
        return;
    }
    // 3.
    auto tabla = abreDatosDec();
    // Keys are compared at their full width: "Ana" is sought as those three letters followed by 47
    // blanks.
    if (tabla && tabla->Busca(campos::ajusta(clave, 50), 0, "CLAVE")) {
        tabla.reset();
        // A declaration that could not be saved is not opened: the index stays, to export it.
        if (!escribible()) {
            AvisaSinEscritura(*m_red);
            return;
        }
        if (!m_nueva) {
            // The result is the declaration of the row being opened, whichever way it became current.
            m_clave = campos::recorta(clave);
            ponTipoEleccion(m_grid->GetItemText(foco.row, 2) == "714" ? 1 : 0);
        }
        EndDialog(IDOK);
        return;
    }
    m_contexto.mensajes().Muestra("MUES008", ICONO_AVISO);
}

// Stores a new declaration under the typed name and then opens it through OnOK. The checks run in
// order: a name that is not blank, a table that opens, a name not yet used, and room below the
// limit. Nothing is written until all of them pass.
void CDlgIndiceDeclaraciones::OnAlta()
{
    if (!m_red || !m_grid || !m_hayHueco)
        return;
    // 1.
    std::string nombre = deQt(cajaNombre()->text());
    // Only the first line of the box counts, converted to the code page of the stored keys.
    nombre = cp1252::desdeUtf8(nombre.substr(0, nombre.find('\n')));
    if (enBlanco(nombre))
        return;
    const std::string clave = campos::ajusta(nombre, 50);
    // 2.
    auto tabla = abreDatosDec();
    if (!tabla)
        return;
    // 3.
    if (tabla->Busca(clave, 0, "CLAVE")) {
        m_contexto.mensajes().Muestra("DECLEX", ICONO_AVISO);
        ponNombre("");
        // Alta, which had the focus, is grey now: the caret goes back into the box for another name.
        cajaNombre()->setFocus();
        return;
    }
    // The limit counts every stored declaration, whatever the list shows (another copy may have
    // added one since), and the refusal says that it is the limit.
    if (tabla->DameNumRegistros() >= m_maximo) {
        // From now on OnCambioNombre no longer offers Alta, until a deletion makes room.
        m_hayHueco = 0;
        std::string texto = Cadena(CADENA_MAXIMO_DECLARACIONES,
                                   "Se ha excedido el m\xC3\xA1ximo de declaraciones que se pueden almacenar (%d)");
        // The number replaces the first "%d"; a translated text without one is shown unchanged.
        if (const auto p = texto.find("%d"); p != std::string::npos)
            texto.replace(p, 2, std::to_string(m_maximo));
        servicios::dialogos().MessageBox(this, texto, Recursos().Texto("2090", "Nelvar"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // 4-5. The whole initial row in one commit: a crash before the document's first save leaves
    // a declaration that opens (a wealth-tax one already with its own kind, 3).
    if (!CKodalDoc::GrabaFilaNueva(*tabla, clave, m_tipoEleccion, m_contexto.LetraIdioma())) {
        // A database that may not be written has said so already, naming the file.
        if (!tabla->falloEscritura())
            m_contexto.mensajes().Muestra("WIN035", ICONO_AVISO);
        return;
    }
    // The table is released first, because OnOK opens its own to look the key up.
    tabla.reset();
    // 6.
    m_clave = clave;
    // The grid was not refilled and its focus is on some other row, so the flag tells OnOK to take
    // m_clave. The key keeps its padding on this path, whereas OnOK trims that of a listed row.
    m_nueva = 1;
    OnOK();
}

// Deletes the declaration of the row in focus, after a confirmation, and refills the list.
void CDlgIndiceDeclaraciones::OnBaja()
{
    if (!m_red || !m_grid)
        return;
    // 1.
    const CCellID foco = m_grid->GetFocusCell();
    if (!foco.IsValid() || foco.row < 1)
        return;
    // The name comes from the grid and not from the name box, so text typed there cannot change
    // which declaration is deleted.
    const std::string nombre = cp1252::desdeUtf8(m_grid->GetItemText(foco.row, 1));
    if (enBlanco(nombre))
        return;
    // Nothing is asked about a deletion that the database cannot take.
    if (!escribible()) {
        AvisaSinEscritura(*m_red);
        return;
    }
    // 2.
    if (m_contexto.mensajes().Muestra("WIN011", ICONO_AVISO) != BOTON_ACEPTAR)
        return;
    // 3.
    auto tabla = abreDatosDec();
    if (!tabla)
        return;
    // 4.
    if (!tabla->Borra(campos::ajusta(nombre, 50), 0, "CLAVE")) {
        // A database that may not be written has said so already: nobody else holds the row.
        const bool sinEscritura = tabla->falloEscritura();
        // The reason for the failure is read before this reset, since it belongs to the table
        // object.
        tabla.reset();
        if (!sinEscritura)
            m_contexto.mensajes().Muestra("NOBORR", ICONO_AVISO);
        return;
    }
    tabla.reset();
    if (!compruebaTabla())
        return;
    llenaYSelecciona();
    // leeLista only ever clears this flag, so the place freed by the deletion has to be noted
    // here, after the refill.
    m_hayHueco = 1;
    cajaNombre()->setReadOnly(false);
    habilitaBotones(1);
}

void CDlgIndiceDeclaraciones::OnBuscar()
{
    if (!m_red || !m_grid)
        return;
    // 1.
    CDlgBuscarDeclaracion buscar(this, m_red, &m_contexto.mensajes());
    if (buscar.DoModal() != IDOK)
        return;
    // 2. The first listed name that begins with the text: the same characters in the same case.
    m_nueva = 0;
    // Both sides are UTF-8 here, so they compare directly: "Ana" finds "Ana Ruiz" but not "ANA
    // RUIZ".
    const std::string k = buscar.m_clave;
    // The search dialog looks in the whole table, this loop only in the listed rows; a name that
    // the filter leaves out changes nothing in the grid.
    for (int r = 1; r <= m_maximo; ++r) {
        const std::string nombre = m_grid->GetItemText(r, 1);
        if (nombre.empty() || nombre.compare(0, k.size(), k) != 0)
            continue;
        haceActual(r, 1);
        OnNotificacionGrid(r);
        return;
    }
}

// Moves the current row by one or by m_paso, held between 1 and m_maximo. With a step of 10, going
// back from row 4 gives max(1, -6) = 1. The upper end is the grid's last row and not the last
// declaration, so the move can land on an unused row, and the name box is then emptied.
void CDlgIndiceDeclaraciones::OnNavega(int id)
{
    const CCellID foco = m_grid->GetFocusCell();
    if (!foco.IsValid())
        return;
    int fila = foco.row;
    switch (id) {
        case kAtrasDiez:
            fila = std::max(1, fila - m_paso);
            break;
        case kAdelanteDiez:
            fila = std::min(m_maximo, fila + m_paso);
            break;
        case kAtras:
            if (fila > 1)
                --fila;
            break;
        case kAdelante:
            if (fila < m_maximo)
                ++fila;
            break;
        default:
            return;
    }
    haceActual(fila, foco.col);
    // The name box follows the current row, so that Baja and Seleccionar act on the name it shows.
    if (!campos::recorta(m_grid->GetItemText(fila, 1)).empty())
        OnNotificacionGrid(fila);
    else
        ponNombre("");
}

void CDlgIndiceDeclaraciones::OnFiltro()
{
    // The choice is kept even when the dialog is inert and the list cannot be refilled.
    m_verRenta = IsDlgButtonChecked(kVerRentaIndice) ? 1 : 0;
    m_verPatrimonio = IsDlgButtonChecked(kVerPatrimonioIndice) ? 1 : 0;
    if (!m_red || !m_grid)
        return;
    m_grid->BorraTextos();
    // The headings are written again because they are ordinary cell texts of row 0, and
    // BorraTextos has just cleared the grid's texts.
    ponCabeceras();
    llenaYSelecciona();
    m_grid->viewport()->update();
}
