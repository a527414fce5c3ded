#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QPainter;
class QWidget;

/// One item the painter draws: its image, its command and its text as the menu held it.
struct ElementoPintado {
    static constexpr int SEPARADOR = -3;
    static constexpr int POPUP_BARRA = -4;

    int imagen = -1;  ///< index in the painter's image list, -1 none
    int comando = 0;  ///< the item's command, SEPARADOR or POPUP_BARRA
    QString texto;    ///< with its '&' and, after a tab, the accelerator; "--" for a separator
};

/// One item to draw: where, its record and its state.
struct DibujoElemento {
    QPainter* dc = nullptr;
    QRect rect;
    const ElementoPintado* elemento = nullptr;
    bool seleccionado = false;
    bool inactivo = false;
    bool marcado = false;
};

/// One item to measure: its record in, its size out.
struct MedidaElemento {
    const ElementoPintado* elemento = nullptr;
    int ancho = 0;
    int alto = 0;
};

/// The colours the painter draws with, read from the palette when it is built.
struct ColoresMenu {
    QColor textoMenu, textoResaltado, caraBoton, menu, resaltado, luzBoton, sombraBoton, textoGris;
};

/// Draws menu items itself: the image of the tool bar button that carries the item's command in a
/// box at its left, flat three-dimensional highlights, a check mark and embossed disabled texts.
/// A converted menu or menu bar is measured and drawn through the painter's style; items it holds
/// no record of are left to the application's style.
class CPintorMenu {
public:
    CPintorMenu();
    virtual ~CPintorMenu();
    CPintorMenu(const CPintorMenu&) = delete;
    CPintorMenu& operator=(const CPintorMenu&) = delete;

    /// The first tool bar: starts the image list with its image size and the image map
    /// (separators, 0, skipped); false when it has no buttons.
    bool CargaBarraHerramientas(const std::vector<int>& botones, QSize tamano = QSize(16, 16));
    /// Later tool bars append their images.
    bool AnadeBarraHerramientas(const std::vector<int>& botones);

    /// Makes the items of a menu bar, or of one menu, the painter's; items already converted are
    /// skipped (their text follows the item's), the bar's pop-ups keep one record each.
    void ConvierteMenu(QMenuBar* barra);
    void ConvierteMenu(QMenu* menu);

    /// Draws an item with a record; false when it has none.
    bool DibujaElemento(const DibujoElemento& d) const;
    /// Measures an item with a record; false when it has none.
    bool MideElemento(MedidaElemento& m) const;
    /// The converted item of `menu` (a menu or a menu bar) whose mnemonic is `tecla`
    /// (case-insensitive), searched from the last position to the first: its position goes to
    /// `posicion`; false when there is none.
    bool TeclaMenu(QChar tecla, const QWidget* menu, int* posicion) const;
    /// Whether the item at `posicionOComando` (by position), or the first with that command,
    /// carries a record.
    bool EsElementoPintado(const QWidget* menu, int posicionOComando, bool porPosicion) const;

    /// The record of `accion` in `menu`, or null.
    const ElementoPintado* Elemento(const QWidget* menu, const QAction* accion) const;
    /// Index in the image list of command `id`, or -1.
    int ImagenDe(int id) const;
    int imagenes() const { return static_cast<int>(m_imagenes.size()); }
    /// Records alive (their menus alive).
    int elementos() const;
    QSize tamanoImagen() const { return m_tamano; }
    const QFont& fuente() const { return m_fuente; }
    const ColoresMenu& colores() const { return m_colores; }

    /// The menu-bar item drawn raised (bar coordinates), empty for none; its frame sets it.
    void PonElevado(const QRect& rect) { m_elevado = rect; }
    const QRect& elevado() const { return m_elevado; }

    /// The item a character typed in `menu` (an open menu, or a menu bar) executes by the
    /// painter's rule: null when the menu's own answer stands (a single item has that mnemonic) or
    /// no converted item has it; else the last converted item with it.
    QAction* AccionMnemonico(QChar tecla, const QWidget* menu) const;
    /// Executes that item, if any; true when it did.
    bool EjecutaMnemonico(QChar tecla, QWidget* menu) const;
    /// The character a key pressed in an open menu types, as the menu reads mnemonics (plain,
    /// with Shift or with Alt); null for any other key.
    static QChar CaracterDe(const QKeyEvent* tecla);
    /// The item a menu or a menu bar itself executes for `tecla`: the only one with that mnemonic
    /// among its shown items; null when none or several have it.
    static QAction* MnemonicoUnico(const QWidget* menu, QChar tecla);
    /// Executes an item of an open menu as its Enter key does (a pop-up item opens); a menu
    /// bar's item opens its pop-up.
    static void Ejecuta(QWidget* menu, QAction* accion);
    /// The text an item shows: its own and, after a tab, its shortcut when it has one.
    static QString TextoDe(const QAction* accion);
    /// The character after the '&' of `texto`, lower-cased; null when none.
    static QChar Mnemonico(const QString& texto);

private:
    class Estilo;
    void convierte(QWidget* menu, int nivel);
    void prepara(QWidget* menu);
    void registra(QWidget* menu, QAction* accion, int imagen, int comando, const QString& texto);
    void olvida(const QWidget* menu, const QAction* accion);
    void dibujaPopupBarra(const DibujoElemento& d) const;
    void dibujaComando(const DibujoElemento& d) const;
    void dibujaTexto(QPainter& p, const QRect& r, const QString& texto) const;
    void dibujaMarco(QPainter& p, const QRect& r, const QColor& arribaIzquierda, const QColor& abajoDerecha) const;

    QFont m_fuente;
    QSize m_tamano{20, 20};
    std::vector<QIcon> m_imagenes;
    QPixmap m_marca;
    ColoresMenu m_colores;
    std::vector<std::pair<int, int>> m_mapa;  // (image index, command)
    std::map<const QWidget*, std::map<const QAction*, std::unique_ptr<ElementoPintado>>> m_elementos;
    QRect m_elevado;
    std::unique_ptr<Estilo> m_estilo;
    std::vector<QPointer<QWidget>> m_conEstilo;
};
