#pragma once

#include <platform/ui/cedit.h>

#include <QFont>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class CKodalDoc;
class CMensajeDlg;
class ControlDescriptor;
class AvisoDiferidoCp1252;
class CPropietarioEdiciones;
class QKeyEvent;

// Window styles of the edits (the values of the system's edit styles).
constexpr unsigned ES_LEFT = 0x0000;
constexpr unsigned ES_RIGHT = 0x0002;
constexpr unsigned ES_MULTILINE = 0x0004;
constexpr unsigned ES_UPPERCASE = 0x0008;
constexpr unsigned ES_AUTOHSCROLL = 0x0080;
constexpr unsigned ES_READONLY = 0x0800;
constexpr unsigned ES_WANTRETURN = 0x1000;
constexpr unsigned WS_TABSTOP = 0x00010000;
constexpr unsigned WS_CLIPCHILDREN = 0x02000000;
constexpr unsigned WS_CLIPSIBLINGS = 0x04000000;
constexpr unsigned WS_VISIBLE = 0x10000000;
constexpr unsigned WS_CHILD = 0x40000000;

/// Base of every data-entry edit: one field bound through its control descriptor to a stored
/// value. It owns the keyboard discipline (one dispatcher splits each key press into the key and
/// the character it types; filters answer 0 go on, 1 refuse, 2 handled), the clipboard keys, the
/// one-person rule, F1 help and the F5 calculator, stores the text on leaving the field and
/// notifies its owner synchronously (`CPropietarioEdiciones::notify`, codes 0x100-0x404).
class CEditEx : public CEdit {
public:
    /// Binds `descriptor`: text limit its digits; a help context of 0 becomes 1.
    explicit CEditEx(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    /// No descriptor yet: a subclass binds or creates one.
    explicit CEditEx(QWidget* padre = nullptr);
    /// An edit for dialogs with a descriptor of its own: validation "S<ancho>", digits `ancho`.
    explicit CEditEx(int ancho, QWidget* padre = nullptr);
    ~CEditEx() override;
    CEditEx(const CEditEx&) = delete;
    CEditEx& operator=(const CEditEx&) = delete;

    // Virtual operations of the family, in the order the subclasses rely on.
    /// Binds the stored value; returns the storage size.
    virtual int AsignaDato(void* valor);
    virtual void MuestraErrorValor();
    virtual unsigned DameEstilo();
    virtual void PonFicheroTabla(const char* fichero) { (void)fichero; }
    /// Runs once right after the window is created in a view.
    virtual void AlCrear() {}
    virtual int EsNumerico() { return 0; }
    virtual void Pega();
    virtual void PonEnlace(void* enlace);
    virtual int EsCantidadRecalculable() { return 0; }
    /// A typed character (Windows-1252 code): 0 accept, 1 refuse, 2 handled.
    virtual int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado);
    /// A key (virtual key): 0 go on, 1 refuse, 2 handled.
    virtual int FiltraTecla(int tecla, int repeticiones, unsigned banderas);
    /// `texto` null: the edit's own text. 0 valid, 1 not valid, 2 valid and already handled.
    virtual int ValidaTexto(const char* texto)
    {
        (void)texto;
        return 0;
    }
    /// Stores the text into the bound value: 1 stored (or nothing to do), 0 not stored.
    virtual int GuardaDato();
    /// Shows the bound value: mode 0 entering the field, 1 leaving it or loading.
    virtual void MuestraDato(int modo);
    /// Clipboard and undo keys: 1 handled.
    virtual int TeclaPortapapeles(int tecla);
    virtual int PermitidoEnVistaPersona();

    /// Creates the window over its field of `vista`, moved by the scroll position, with `fuente`.
    int CreaEnVista(QWidget* vista, int scrollX, int scrollY, const QFont& fuente);
    /// Places the window over its field for the scroll position, its side button beside it.
    void ColocaEnVista(int scrollX, int scrollY);
    /// The square button at the edit's right end (drop button or "..."), which goes wherever the
    /// edit is placed over its field.
    void PonBotonLateral(QWidget* boton) { m_botonLateral = boton; }
    QWidget* botonLateral() const { return m_botonLateral; }
    void PermiteEnVistaPersona(int permite);
    /// Sets the minimum number of decimals shown; returns the previous one.
    int PonDecimalesFijos(int decimales);
    void OpenCalculator();
    /// Data exchange: `guardar` 1 stores the text (then the descriptor re-reads the value), 0 shows
    /// the value in mode 1.
    void DoDataExchange(int guardar);

    /// The edit's own modified flag (not cleared by showing a value).
    int GetModify() const { return m_modificado; }
    void SetModify(int modificado) { m_modificado = modificado ? 1 : 0; }
    int validado() const { return m_validado; }
    int limiteTexto() const { return m_limiteTexto; }
    ControlDescriptor* descriptor() const { return m_pDescriptor; }
    /// The control id: the field number in a view, the dialog's control id in a dialog.
    int IdControl() const;
    /// The owner of the notifications; without one, the nearest window above that takes them.
    void PonPropietario(CPropietarioEdiciones* propietario) { m_propietario = propietario; }
    /// Where keyed messages go when the descriptor has no declaration (dialog edits).
    void PonMensajes(CMensajeDlg* mensajes) { m_mensajes = mensajes; }
    /// The edit's text in Windows-1252.
    std::string Texto() const;
    /// Sets the text as a window's text is set: the caret goes back to the start.
    void PonTexto(const std::string& texto1252);
    bool EsSoloLectura() const { return isReadOnly(); }
    /// Selects the whole text, the caret at its end, or at its start when the field was entered
    /// backwards (Shift+Tab): what is typed then replaces the value.
    void SeleccionaValor(bool haciaAtras);
    /// Cuts the selection; a read-only edit keeps its text. False, the text kept, when the one-person
    /// rule refuses it.
    bool Corta();

    // Person view of the descriptor's declaration.
    int DameModalidadDeclaracion() const;
    int HayOtrosTitulares() const;
    /// True when the one-person rule refuses typing in this field.
    bool ReglaPersona();
    /// A change that is not typed (paste, cut, the calculator's result, Delete on a mark) under the
    /// one-person rule: beep and "WINR007", as for a typed character. True when refused.
    bool RehusaEnVistaPersona() { return RehusaSi(ReglaPersona()); }

    // Shared helpers of the family.
    /// 1 for the characters a plain text field takes.
    static int EsCaracterValido(int caracter);
    /// A display text as a number: ',' is the decimal point, '.' grouping is skipped.
    static double TextoADouble(const std::string& texto);
    /// Drops the trailing '0's after the ',' and a bare trailing ','.
    static std::string QuitaCerosDecimales(const std::string& texto);

protected:
    /// With `rehusado`, the refusal of a change in a person's view: beep and "WINR007". Returns it.
    bool RehusaSi(bool rehusado);
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool focusNextPrevChild(bool siguiente) override;

    // Message handlers, as the dispatcher calls them.
    virtual void OnChar(int caracter, int repeticiones, unsigned banderas);
    virtual void OnKeyDown(int tecla, int repeticiones, unsigned banderas);
    virtual void OnSysKeyDown(int tecla, int repeticiones, unsigned banderas);
    /// F1 opens help; any other key is offered to TeclaPortapapeles. True when consumed.
    virtual bool PreTranslateMessage(int tecla);
    /// The application's help at the descriptor's help context, or, when that is the index (0 or
    /// 1), at the topic of the dialog or page the edit sits in.
    void AbreAyuda();

    /// The key press being handled, null outside one.
    const QKeyEvent* EventoTecla() const { return m_evento; }
    /// Sends notification `codigo` to the owner; its answer.
    int Notifica(int codigo);
    /// Hands the key press being handled to the parent window.
    void EnviaAlPadre();
    /// Sends the parent a key press of `tecla` with the modifiers of the one being handled.
    void EnviaTeclaAlPadre(int tecla);
    /// The default processing of the key press being handled (caret moves, Delete ...).
    void ProcesoPorDefecto();
    /// Pastes the clipboard's text over the selection (a single-line cell its first line, a
    /// multi-line cell every line with its breaks as blanks) when the field takes it (`AdaptaPegado`, the text limit, `AdmiteTextoPegado`); else nothing changes
    /// and the edit beeps (`RechazaPegado`): a paste is never cut. True when pasted.
    bool PegaPortapapeles();
    /// A pasted text (Windows-1252) made into what typing it gives in this field; false when the
    /// field cannot take it. The base writes it in capitals where the field does and takes it when
    /// the field takes each of its characters (`AdmiteCaracterPegado`).
    virtual bool AdaptaPegado(std::string& texto);
    /// Whether a paste may bring character `caracter` (Windows-1252, 0x20 and above, or a line
    /// break into a multi-line cell) into this field: the base takes any.
    virtual bool AdmiteCaracterPegado(int caracter) const
    {
        (void)caracter;
        return true;
    }
    /// Whether the whole text a paste leaves is a value of this field.
    virtual bool AdmiteTextoPegado(const std::string& texto) const
    {
        (void)texto;
        return true;
    }
    /// A paste the field does not take: a beep.
    void RechazaPegado();
    /// Types character `caracter` at the caret (upper case with the upper-case style).
    void EscribeCaracter(int caracter);
    /// Keyed message through the declaration's messages (or those given); -1 when none answers.
    int MuestraMensaje(const char* clave, int icono);
    /// Where the edit's keyed messages go: those given, else the declaration's, else those of the
    /// window above that shows them (`IMensajesEdicion`); null for none.
    CMensajeDlg* mensajes() const;
    void Pita();
    /// Runs the calculator's dialog modally, told `EsNumerico`: 1 with its result text on OK, 0 on
    /// Cancel. The calculator is the one of the window above (`IServicioCalculadora`); without one, 0.
    virtual int EjecutaCalculadora(std::string* resultado);
    /// True when Shift was down in the key press being handled.
    bool ConMayusculas() const;
    bool ConControl() const;
    /// Whether the edit lives in a dialog or a wizard page (not in a page view).
    bool EnDialogo() const;
    /// Writes `n` bytes at `destino`: through the document when it lies in its block.
    void Escribe(void* destino, const void* origen, std::size_t n);
    /// The clipboard keys of the edits that take no text through the clipboard: Ctrl+C and
    /// Ctrl+Insert copy; Ctrl+V, Ctrl+X, Ctrl+Z, Shift+Delete and Shift+Insert beep. 1 handled.
    int TeclaPortapapelesSoloCopia(int tecla);
    /// The selection as start and end positions.
    void Seleccion(int* inicio, int* fin) const;
    void PonSeleccion(int inicio, int fin);

    /// Binds a descriptor owned by this edit.
    void PoseeDescriptor(std::unique_ptr<ControlDescriptor> descriptor);

    int m_limiteTexto = 0;
    ControlDescriptor* m_pDescriptor = nullptr;
    int m_poseeDescriptor = 0;
    int m_validado = 1;
    int m_modificado = 0;
    unsigned m_estilo = 0;

private:
    void inicia();
    void aplicaEstilo(unsigned estilo);
    void alCambiarTexto();
    /// Shows the whole text: a text wider than the edit takes a smaller font than the one given.
    void ajustaFuente();

    std::unique_ptr<ControlDescriptor> m_descriptorPropio;
    QPointer<QWidget> m_botonLateral;
    CPropietarioEdiciones* m_propietario = nullptr;
    CMensajeDlg* m_mensajes = nullptr;
    QKeyEvent* m_evento = nullptr;
    bool m_saliendo = false;
    /// The focus came in and has not left since (another focus-in re-shows nothing).
    bool m_enCampo = false;
    /// The font given to the edit; a text wider than the edit is shown in a smaller one.
    QFont m_fuenteBase;
    bool m_hayFuenteBase = false;
    bool m_ajustandoFuente = false;
    /// The message of typed characters Windows-1252 cannot store, when one waits (made on first use).
    AvisoDiferidoCp1252* m_avisoCp1252 = nullptr;
};
