#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

class CBitmapButton;
class QIcon;
class CKodalView;
class PageControlList;

/// Images of the row buttons (the program registers them at start).
constexpr int IDB_SIGU = 9101;
constexpr int IDB_SIGD = 9102;
constexpr int IDB_SIGX = 9103;
constexpr int IDB_PREVU = 9104;
constexpr int IDB_PREVD = 9105;
constexpr int IDB_PREVX = 9106;
inline constexpr int kImagenesBotonesFila[] = {IDB_SIGU, IDB_SIGD, IDB_SIGX, IDB_PREVU, IDB_PREVD, IDB_PREVX};
/// The picture of row-button image `id` (null for any other id).
QIcon ImagenBotonFila(int id);

/// The pairs of row buttons of a page with row lists: a "next" (">", even identifier) and a
/// "previous" ("<", odd identifier) button beside the anchor cell of each section, which scroll
/// that section's visible rows through the page's companion list (command -1 scrolls, -2 asks
/// whether it can).
///
/// A pair stands left of its anchor, in room the page's design leaves it. The buttons keep their
/// 20 x 20 pixels at every zoom and screen width while the page scales, so the pair grows out of
/// a fixed place next to the anchor: the room has to hold it where the page is drawn smallest.
class BotonesFilas {
public:
    /// The gap between a pair and its anchor, in page units (a 1004th of the page's width).
    static constexpr int kSeparacion = 5;
    /// The gap of a pair in the page's left margin, clear of the frames round the rows beside it.
    static constexpr int kSeparacionMargen = 14;

    /// One pair: the section's identifier, the two command identifiers, the anchor field and where
    /// the pair stands.
    struct Par {
        int seccion;
        int idSiguiente;
        int idAnterior;
        int campoAncla;
        /// The gap between the pair's right edge and the anchor's left edge, in page units.
        int separacion = kSeparacion;
        /// Side by side ("<" then ">"), tops level with the anchor's; else stacked (">" over "<"),
        /// bottoms level with the anchor's.
        bool enFila = false;
    };

    explicit BotonesFilas(CKodalView& vista);
    ~BotonesFilas();
    BotonesFilas(const BotonesFilas&) = delete;
    BotonesFilas& operator=(const BotonesFilas&) = delete;

    /// Creates the buttons of `pares`; "Siguiente" and "Anterior" tooltips when `conAyudas`. False
    /// when an image cannot be loaded: message WIN025, and the page is not created.
    bool Crea(std::span<const Par> pares, bool conAyudas);
    /// Moves every button beside its anchor, for the zoom and the scroll position.
    void Coloca();
    /// Enables the pair of `seccion` as its list can scroll; every pair when `seccion` is 0.
    void Habilita(int seccion = 0);
    /// The pair of button `id`, or null.
    const Par* ParDe(int id) const;
    /// Scrolls the section of button `id`: next for an even identifier, previous for an odd one.
    /// The pending value of the live editor is committed first; when the page refuses it nothing
    /// moves (false). Then `antesDeMover` runs (when given), the rows move, and the editor goes to
    /// field index `campoDestino` (when not -1); when the field edited is read-only after the move,
    /// an Up key press follows. True once the command ran.
    bool Ejecuta(int id, const std::function<void()>& antesDeMover = {}, int campoDestino = -1);

    CBitmapButton* boton(int id) const;
    std::span<const Par> pares() const { return m_pares; }
    int numeroBotones() const { return static_cast<int>(m_botones.size()); }

private:
    struct Boton {
        int id;
        CBitmapButton* widget;
    };
    PageControlList* lista() const;
    void coloca(const Par& par);

    CKodalView& m_vista;
    std::vector<Par> m_pares;
    std::vector<Boton> m_botones;
};
