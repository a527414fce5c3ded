#pragma once

#include <QPoint>
#include <QSet>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class CAsistente;
class CDialog;
class CDatosFam;
class CDlgIndiceDeclaraciones;
class CKodalView;
class ControlDescriptor;
class ProgramaPrueba;
class QAbstractButton;
class QTimer;
class QWidget;

/// A user at the keyboard and the mouse of the running program: clicks land on widgets, keys go to
/// the widget that has the focus, and the form pages are reached with the page commands and their
/// cells with a click, as on the screen. Every keyed message the program shows on the way is kept;
/// a step that meets one it did not expect fails and names the page, the cell and the message.
class Mecanografo {
public:
    explicit Mecanografo(ProgramaPrueba& programa);

    // Any widget.
    /// A left click on `w` (its centre unless `punto` is given), then the events it queued.
    static void clic(QWidget* w, QPoint punto = {-1, -1});
    /// The widget the keyboard reaches: the focus of an open pop-up list, else that of the modal
    /// dialog in front (made the active window first), else the application's.
    static QWidget* foco();
    /// The control id of `foco` (0 when none).
    static int idFoco();
    /// Whether `foco` is a shown, enabled control of its window that draws itself otherwise than
    /// without the focus (taken away from it for a moment and given back; a button only, so that no
    /// box runs its exit rule).
    static bool focoVisto();
    /// Each character of `texto` (UTF-8) as a key to the widget with the focus (`foco`).
    static void teclea(const std::string& texto);
    static void tecla(int tecla, int modificadores = 0);
    /// Home, then Shift+End: the text of the edit with the focus selected as the program's edits
    /// select it from the keys (Ctrl+A is the program's own command).
    static void seleccionaTexto();
    /// Clicks `control`, types `texto` and leaves it with Tab.
    static void escribeEn(QWidget* control, const std::string& texto);
    /// Clicks box `caja` and selects its text, to type over it.
    static void preparaCaja(QWidget* caja);
    /// Clicks control `id` of `d`, selects its text and types `texto` over it.
    static void escribeSobre(CDialog& d, int id, const std::string& texto);
    /// `escribeSobre`, then Enter, as the form-cell dialogs move on (their edits keep Tab).
    static void escribeYSigue(CDialog& d, int id, const std::string& texto);
    /// Types the cells of the dialog `ventana` (control id, text), each left with Tab, and presses its
    /// OK button.
    static void rellenaDialogo(QWidget& ventana, const std::vector<std::pair<int, std::string>>& celdas);
    /// The "..." button beside cell `celda` of a dialog or a wizard page `pagina` (null when none).
    static QAbstractButton* botonPuntos(QWidget& pagina, QWidget* celda);

    // The declarations index and the family-data wizard.
    /// Alta in the index: the name `nombre` typed into its box, the kind `tipo` (767 income tax, 772
    /// wealth tax) clicked, then Alta.
    static std::function<void(CDlgIndiceDeclaraciones&)> alta(const char* nombre, int tipo);
    /// The family-data wizard of the next Alta of `programa` answered for a single declarant, born in
    /// 1960, living in Madrid, with no children.
    static void declaranteSoltero(ProgramaPrueba& programa);
    /// Starts `programa` with Alta of the income-tax declaration `nombre` for that single declarant;
    /// fails unless the new declaration opens.
    static void altaSoltero(ProgramaPrueba& programa, const char* nombre);
    /// The family-data wizard of the next Alta of `programa` answered for a married couple born in
    /// 1962 and 1964, living in Madrid (the joint community, copied to every member); `ademas` types
    /// more before Aceptar.
    static void casados(ProgramaPrueba& programa, std::function<void(CDatosFam&)> ademas = {});
    /// Starts `programa` with Alta of the income-tax declaration `nombre` for that couple; fails
    /// unless the new declaration opens.
    static void altaCasados(ProgramaPrueba& programa, const char* nombre);
    /// Aceptar of the wizard `hoja`, clicked from the wizard's own loop, where the program answers
    /// the messages of its check; a refusal of the data fails the test, naming the last message of
    /// `programa`, and cancels the wizard.
    static void aceptaAsistente(CAsistente& hoja, const ProgramaPrueba& programa);

    // The form pages of the open declaration.
    /// The page view shown (null when none).
    CKodalView* vista() const;
    int pagina() const;
    /// Walks the page commands (Siguiente, Anterior) until page `numero` is shown, in a window a
    /// user can work in.
    void vaAPagina(int numero);
    /// The descriptor of cell `campo` (its name in the page design) of the page shown.
    ControlDescriptor* celda(const char* campo) const;
    /// The index of cell `campo` among the controls of the page shown (-1 when none).
    int indiceCelda(const char* campo) const;
    /// Scrolls the page to cell `campo` and clicks its centre: the editor is on it.
    void pulsaCelda(const char* campo);
    /// On page `numero`: clicks `campo`, types `texto` and leaves the cell with Tab.
    void escribe(int numero, const char* campo, const std::string& texto);
    /// Types `texto` into the cell where the editor stands (where the page put it) and leaves it with
    /// Tab; `campo` is where the editor must be.
    void sigue(const char* campo, const std::string& texto);
    /// One cell of a table of what the user types.
    struct Celda {
        const char* campo;
        std::string texto;
    };
    void rellena(int numero, const std::vector<Celda>& celdas);
    /// Clicks cell `campo` and the "..." button beside its editor; `enDialogo` acts in the modal
    /// dialog that comes up, which must end before the click returns.
    void abreDialogo(int numero, const char* campo, const std::function<void(QWidget&)>& enDialogo);
    /// The value cell `campo` shows, as the page draws it.
    std::string valor(const char* campo) const;
    /// The cells of a transfer row of page `numero` (208 or 209): the declarant's "ACCIONES
    /// TELEFONICA", acquired on `fechaAdquisicion`, sold on 20/09/2000 for 1.850.000 typed in the
    /// dialog of the value cell.
    struct FilaTransmision {
        const char *titular, *descripcion, *adquisicion, *transmision, *valor;
    };
    void transmision(int numero, const FilaTransmision& celdas, const char* fechaAdquisicion);

    /// A finding of the check as the errors dialog lists it.
    struct Hallazgo {
        std::string clave, texto;
        int pagina = 0, campo = 0, severidad = 0, persona = 0;
    };
    /// Declaración > Estado de la Declaración: the findings the errors dialog shows, which is then
    /// closed.
    std::vector<Hallazgo> revisa();
    /// The findings, one a line, for a failure message.
    static std::string describe(const std::vector<Hallazgo>& hallazgos);

    /// Runs command `orden` as the user answers its dialogs: the warnings of the check are read and
    /// passed over with their dialog's button 332 (Imprimir, Escribir), a progress is the program's to
    /// close, and `dialogo` answers the others (false: a dialog nobody expected).
    void ejecutaConAvisos(int orden, const std::function<bool(QWidget&)>& dialogo);
    /// Presentación Telemática: dialog 274 takes the name `envio` typed over the one it proposes, the
    /// check's warnings are read, and `otro` answers any other dialog on the way (false: unexpected).
    /// The times dialog 274 showed.
    int presenta(const std::string& envio, const std::function<bool(QWidget&)>& otro = {});
    /// Imprimir (Ctrl+P): dialog 1538 sends the print to the PDF file `pdf`, the reminders are read,
    /// and `otro` answers any other dialog on the way (false: unexpected). The printed text (pdftotext
    /// -layout).
    std::string imprime(const std::string& pdf, const std::function<bool(QWidget&)>& otro = {});
    /// On one sheet of the PDF `pdf` printed from page `pagina`, each cell of `campos` prints its text
    /// inside its box.
    static void impresoEnSusCajas(const std::string& pdf, int pagina,
                                  const std::vector<std::pair<const char*, std::string>>& campos);

    /// Keys of the messages met since the last call.
    std::vector<std::string> mensajesNuevos();
    /// Fails when messages came up since the last call; `donde` names the step.
    void sinMensajes(const std::string& donde);

    /// While it lives, every modal dialog that comes up (but the keyed messages) is offered to
    /// `accion`, which answers it with the keyboard and the mouse and says whether it did; one it
    /// did not answer fails the test and is closed.
    class Atiende {
    public:
        explicit Atiende(std::function<bool(QWidget&)> accion);
        ~Atiende();
        Atiende(const Atiende&) = delete;
        Atiende& operator=(const Atiende&) = delete;

    private:
        std::function<bool(QWidget&)> m_accion;
        QSet<QWidget*> m_atendidos;
        QTimer* m_reloj;
    };

private:
    ProgramaPrueba& m_programa;
    std::size_t m_vistos = 0;
};
