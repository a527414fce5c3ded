#pragma once

#include <controls/ceditex.h>
#include <controls/definicionlista.h>

#include <QElapsedTimer>
#include <QFrame>
#include <QListWidget>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <vector>

class CBaseDatos;
class CTabla;

/// Link of a list edit (`DatosEnlace`): where the chosen entry's code goes (may be null) and the
/// value that filters the table's entries (a NUL-terminated text, may be null).
struct EnlaceLista {
    char* codigo = nullptr;
    const char* filtro = nullptr;
};

/// Edit of a field whose values come from a code table of the reference database: a drop button
/// opens the table's entries under the edit, characters typed without a pause find the first entry
/// that begins with them (a letter typed again walks the entries that begin with it), and the chosen
/// entry's code can go into the link's code target. The field names its table by
/// a ".TAB" name that selects a row of table `Tablas`; the code table's eighth character is the
/// interface language letter.
class CListaEdit : public CEditEx {
public:
    /// One entry of the list: the text shown and the value it stands for.
    struct Entrada {
        std::string texto;
        std::string valor;
    };

    /// A page field: `bd` holds `Tablas` and the code tables; `idioma` the interface language letter.
    CListaEdit(ControlDescriptor* descriptor, CBaseDatos* bd, char idioma = 'e', QWidget* padre = nullptr);
    /// A dialog field of `ancho` characters; the caller names the table with PonFicheroTabla.
    CListaEdit(int ancho, CBaseDatos* bd, char idioma = 'e', QWidget* padre = nullptr);
    ~CListaEdit() override;

    void PonFicheroTabla(const char* fichero) override;
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    int TeclaPortapapeles(int tecla) override { return TeclaPortapapelesSoloCopia(tecla); }
    /// No text comes in through the clipboard: the paste command beeps, as Ctrl+V does.
    void Pega() override { Pita(); }
    void AlCrear() override;

    /// Looks `codigo` up on the key column: its description and filter value, each at most 255
    /// characters; both blank (255 blanks) when not found.
    virtual void BuscaCodigo(const std::string& codigo, std::string* descripcion, std::string* filtro);
    /// A typed character (upper case), added to the characters typed just before it: 0 handled, 1 let
    /// the list open.
    virtual int BuscaTexto(int caracter);
    /// The pause (ms) after which a typed character starts a new search: the application's keyboard
    /// input interval. With 0 or less every character searches alone.
    static int PausaBusqueda();
    /// Takes the selected entry into the field: 1.
    virtual int TomaSeleccion();
    /// Fills the entries: 1 filled, 0 refused.
    virtual int LlenaLista();

    /// Places the drop button (not on a read-only edit) and loads the definition.
    void CreaBoton();
    /// Closes the list, removes the button and makes it again (reloading the definition).
    void RehaceBoton();
    void LoadListDefinition();
    /// The drop button: toggles the list.
    void OnBotonLista();
    /// Double click or Enter in the list.
    void OnDobleClicLista();
    void CierraLista();

    /// The pop-up's place after sizing. `emergente` is the pop-up as first placed, `pantalla` the
    /// screen, `ancho` the widest entry's width and `alto` the entry height, `n` the entry count.
    /// `ambasBarras` is set when the list must scroll sideways. `cambia` says whether it moved.
    static QRect AjustaGeometria(QRect emergente, QRect pantalla, int ancho, int alto, int n, bool* ambasBarras,
                                 bool* cambia);

    const std::vector<Entrada>& entradas() const { return m_entradas; }
    /// The selected entry, -1 for none.
    int seleccion() const;
    void PonSeleccionLista(int i);
    bool ListaAbierta() const { return m_emergente != nullptr; }
    QFrame* emergente() const { return m_emergente; }
    QListWidget* lista() const { return m_lista; }
    QToolButton* boton() const { return m_boton; }
    /// The code table this field reads: the definition's name with the language letter.
    std::string NombreTablaCodigos() const;
    const std::string& nomTabla() const { return m_def.nomTabla; }

protected:
    EnlaceLista* enlace() const;
    /// The text that the field shows: the descriptor's display text, or the edit's own.
    std::string TextoActual() const;
    /// Creates the pop-up and its list box: false when it cannot be made.
    bool CreaLista();
    void AjustaLista();
    /// Writes `valor` into the link's code target: the target's width, blank-padded.
    void EscribeCodigo(const std::string& valor);
    /// Opens the code table as a snapshot ordered by "CLAVE": null when it cannot be opened.
    bool AbreTablaCodigos(CTabla& tabla);
    /// The key column, after its '+'.
    std::string ColumnaClave() const;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void OnKeyDown(int tecla, int repeticiones, unsigned banderas) override;
    void OnSysKeyDown(int tecla, int repeticiones, unsigned banderas) override;
    /// Whether the key being handled continues the characters typed before it (no pause between).
    bool SigueBusqueda();
    /// The entry found while typing is told to the owner once the typing pauses or leaves the field.
    void AvisaSeleccionPendiente();

    CBaseDatos* m_bd = nullptr;
    char m_idioma = 'e';
    int m_ladoBoton = 0;
    int m_cargada = 0;
    DefinicionLista m_def;
    /// Width of the code target: the defined size of the returned (or key) column.
    int m_anchoCodigo = 0;
    std::vector<Entrada> m_entradas;
    int m_seleccion = -1;

private:
    void inicia();

    QPointer<QToolButton> m_boton;
    QPointer<QFrame> m_emergente;
    QPointer<QListWidget> m_lista;
    bool m_cerrando = false;
    /// The characters typed so far without a pause, and when the last one came.
    std::string m_prefijo;
    unsigned long m_marcaTecla = 0;
    QElapsedTimer m_relojTecla;
    bool m_seleccionPendiente = false;
    QPointer<QTimer> m_avisoSeleccion;
};

/// The list edit of the activity-heading dialog: a heading is looked up under the link's section.
class CListaEpigrafe : public CListaEdit {
public:
    using CListaEdit::CListaEdit;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    void BuscaCodigo(const std::string& codigo, std::string* descripcion, std::string* filtro) override;
};
