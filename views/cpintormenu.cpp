/*
 * Paints and measures menu items with their command images, through a proxy style placed on each
 * converted menu. Conversion walks the actions and files a record of image index, command and text
 * for them; at paint or measure time the style finds the record again and passes it to
 * DibujaElemento or MideElemento, and an item without one falls back to the base style. Images
 * have to be loaded before conversion, since a record keeps its first index. Records are keyed by
 * raw pointers, so they are dropped when an action leaves or a menu dies. The last methods find
 * and run items by mnemonic letter.
 */
#include <views/cpintormenu.h>

#include <platform/ui/crecursos.h>
#include <platform/ui/texto.h>
#include <views/recursosmarco.h>

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPolygon>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>

#include <algorithm>

namespace {

// A widget that is neither a menu nor a menu bar gives a null rectangle, which MnemonicoUnico
// reads as an item with no place on screen.
QRect geometria(const QWidget* w, QAction* a)
{
    if (auto* menu = qobject_cast<const QMenu*>(w))
        return menu->actionGeometry(a);
    if (auto* barra = qobject_cast<const QMenuBar*>(w))
        return barra->actionGeometry(a);
    return QRect();
}

// The style option carries a rectangle but no action, so painting finds the action through the
// rectangle's centre.
const QAction* accionEn(const QWidget* w, const QPoint& punto)
{
    if (auto* menu = qobject_cast<const QMenu*>(w))
        return menu->actionAt(punto);
    if (auto* barra = qobject_cast<const QMenuBar*>(w))
        return barra->actionAt(punto);
    return nullptr;
}

// The item a size is asked for: the style is not told which, its kind and text say it.
const QAction* accionMedida(const QWidget* w, const QStyleOptionMenuItem& opcion)
{
    // Only the text before the tab is compared, since the option's text may carry an accelerator
    // that the action's own text lacks.
    const bool separador = opcion.menuItemType == QStyleOptionMenuItem::Separator;
    const QString texto = opcion.text.section(QLatin1Char('\t'), 0, 0);
    for (const QAction* a : w->actions()) {
        if (a->isSeparator() != separador)
            continue;
        // The first match is returned. For separators that is enough, because they all measure the
        // same.
        if (separador || a->text().section(QLatin1Char('\t'), 0, 0) == texto)
            return a;
    }
    return nullptr;
}

}  // namespace

/// Measures and draws the painter's items and, around them, the menu's ground in the menu colour;
/// everything else is the application's style. It also hears the items leave their menus.
class CPintorMenu::Estilo : public QProxyStyle {
public:
    // QProxyStyle takes ownership of its base style, so it gets a fresh one made by name; handing
    // it the application's own instance would have it deleted with this one.
    explicit Estilo(CPintorMenu& pintor)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_pintor(pintor)
    {}

    void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* p, const QWidget* w) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcion);
        if (item && w && (elemento == CE_MenuItem || elemento == CE_MenuBarItem)) {
            DibujoElemento d;
            d.dc = p;
            d.rect = item->rect;
            // This may be null for an item that was not converted; DibujaElemento then returns
            // false and the base style draws it.
            d.elemento = m_pintor.Elemento(w, accionEn(w, item->rect.center()));
            d.inactivo = !(item->state & State_Enabled);
            d.marcado = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
            // A bar item is selected while its menu is open or the keys drive the bar; under the
            // mouse alone it is not: the frame raises it instead.
            d.seleccionado =
                (item->state & State_Selected) &&
                (elemento == CE_MenuItem || (item->state & State_Sunken) || (w->hasFocus() && !w->underMouse()));
            // Past this test the record is known to exist, so the arrow branch can read its
            // command. A pop-up record is not painted on the highlight colour, so its arrow keeps
            // the menu text colour even when selected.
            if (!m_pintor.DibujaElemento(d))
                QProxyStyle::drawControl(elemento, opcion, p, w);
            else if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
                flechaSubmenu(*item, d.seleccionado && d.elemento->comando != ElementoPintado::POPUP_BARRA, p);
            // Drawn after the item, whichever way that was painted, because the item's ground
            // would cover the frame.
            if (elemento == CE_MenuBarItem && !m_pintor.elevado().isEmpty() && item->rect == m_pintor.elevado())
                m_pintor.dibujaMarco(*p, item->rect, m_pintor.colores().luzBoton, m_pintor.colores().sombraBoton);
            return;
        }
        if (elemento == CE_MenuEmptyArea || elemento == CE_MenuBarEmptyArea) {
            p->fillRect(opcion->rect, m_pintor.colores().menu);
            return;
        }
        QProxyStyle::drawControl(elemento, opcion, p, w);
    }

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* p,
                       const QWidget* w) const override
    {
        const ColoresMenu& c = m_pintor.colores();
        switch (elemento) {
            case PE_PanelMenu:
                p->fillRect(opcion->rect, c.menu);
                return;
            case PE_FrameMenu:
                // A raised edge two pixels deep, as the platform frames a menu.
                m_pintor.dibujaMarco(*p, opcion->rect, c.caraBoton, opcion->palette.color(QPalette::Shadow));
                // The second ring lies one pixel inside the first; pixelMetric reserves a panel
                // width of 2 for the pair.
                m_pintor.dibujaMarco(*p, opcion->rect.adjusted(1, 1, -1, -1), c.luzBoton, c.sombraBoton);
                return;
            case PE_PanelMenuBar:
                p->fillRect(opcion->rect, c.menu);
                return;
            default:
                QProxyStyle::drawPrimitive(elemento, opcion, p, w);
        }
    }

    QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcion, const QSize& contenido,
                           const QWidget* w) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcion);
        if (item && w && (tipo == CT_MenuItem || tipo == CT_MenuBarItem)) {
            MedidaElemento m;
            m.elemento = m_pintor.Elemento(w, accionMedida(w, *item));
            if (m_pintor.MideElemento(m)) {
                QSize tamano(m.ancho, m.alto);
                // The bar spaces its items as it spaces any.
                if (tipo == CT_MenuBarItem)
                    return QProxyStyle::sizeFromContents(tipo, opcion, tamano, w);
                // The menu adds its widest accelerator to every item: this item's own is in its size.
                const qsizetype tab = item->text.indexOf(QLatin1Char('\t'));
                // With an item 150 wide and an accelerator of 40, 110 is returned; otherwise the
                // accelerator would be counted twice.
                if (tab >= 0)
                    tamano.rwidth() -= w->fontMetrics().horizontalAdvance(item->text.mid(tab + 1));
                return tamano;
            }
        }
        return QProxyStyle::sizeFromContents(tipo, opcion, contenido, w);
    }

    int pixelMetric(PixelMetric metrica, const QStyleOption* opcion, const QWidget* w) const override
    {
        if (qobject_cast<const QMenu*>(w)) {
            // Has to stay equal to the depth of the two rings drawn for PE_FrameMenu, or the items
            // would overlap the edge or leave a gap.
            if (metrica == PM_MenuPanelWidth)
                return 2;
            if (metrica == PM_MenuHMargin || metrica == PM_MenuVMargin)
                return 1;
        }
        return QProxyStyle::pixelMetric(metrica, opcion, w);
    }

    int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* w,
                  QStyleHintReturn* retorno) const override
    {
        // Disabled items highlight under the mouse too.
        if (pista == SH_Menu_AllowActiveAndDisabled)
            return 1;
        // Alt held in an open menu leaves it open: Alt with a letter is a mnemonic there.
        if (pista == SH_MenuBar_AltKeyNavigation && qobject_cast<const QMenu*>(w))
            return 0;
        return QProxyStyle::styleHint(pista, opcion, w, retorno);
    }

    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        // A record left behind could be found by a later action allocated at the same address. The
        // event is only observed: returning false lets the menu handle it as usual.
        if (e->type() == QEvent::ActionRemoved)
            if (auto* w = qobject_cast<QWidget*>(objeto))
                m_pintor.olvida(w, static_cast<QActionEvent*>(e)->action());
        return false;
    }

private:
    // The pop-up's arrow, which the platform draws beside an item the program draws.
    void flechaSubmenu(const QStyleOptionMenuItem& item, bool resaltado, QPainter* p) const
    {
        const QRect& r = item.rect;
        // For an item whose right edge is 199 and centre row 10, the triangle is (190, 6), (194,
        // 10), (190, 14).
        const int x = r.right() - 9, y = r.center().y();
        p->save();
        p->setPen(Qt::NoPen);
        p->setBrush(resaltado ? m_pintor.colores().textoResaltado : m_pintor.colores().textoMenu);
        p->drawPolygon(QPolygon({QPoint(x, y - 4), QPoint(x + 4, y), QPoint(x, y + 4)}));
        p->restore();
    }

    CPintorMenu& m_pintor;
};

CPintorMenu::CPintorMenu() : m_fuente(QApplication::font("QMenu")), m_estilo(std::make_unique<Estilo>(*this))
{
    // Drawing reads these copies, not the palette, so the colours are those in force at
    // construction.
    const QPalette p = QApplication::palette();
    m_colores.textoMenu = p.color(QPalette::Active, QPalette::WindowText);
    m_colores.textoResaltado = p.color(QPalette::Active, QPalette::HighlightedText);
    m_colores.caraBoton = p.color(QPalette::Active, QPalette::Button);
    m_colores.menu = p.color(QPalette::Active, QPalette::Window);
    m_colores.resaltado = p.color(QPalette::Active, QPalette::Highlight);
    m_colores.luzBoton = p.color(QPalette::Active, QPalette::Light);
    m_colores.sombraBoton = p.color(QPalette::Active, QPalette::Dark);
    m_colores.textoGris = p.color(QPalette::Disabled, QPalette::WindowText);

    // The check mark, 19 x 19: a tick in the menu text colour on a clear ground.
    m_marca = QPixmap(19, 19);
    // A new pixmap's contents are undefined until it is filled.
    m_marca.fill(Qt::transparent);
    QPainter marca(&m_marca);
    marca.setPen(QPen(m_colores.textoMenu, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    marca.drawPolyline(QPolygon({QPoint(5, 9), QPoint(8, 12), QPoint(14, 6)}));
}

CPintorMenu::~CPintorMenu()
{
    // Menus do not own the style set on them, so those still alive must let go of it before it is
    // destroyed. The guarded pointers turn null for menus already deleted.
    for (const QPointer<QWidget>& w : m_conEstilo) {
        if (!w)
            continue;
        w->removeEventFilter(m_estilo.get());
        // A style that someone else has set since then is left in place; null returns the menu to
        // the application's style.
        if (w->style() == m_estilo.get())
            w->setStyle(nullptr);
    }
}

// Starts the image list again, while AnadeBarraHerramientas appends to it. Records already made
// keep their old indexes, so load first and convert afterwards.
bool CPintorMenu::CargaBarraHerramientas(const std::vector<int>& botones, QSize tamano)
{
    m_imagenes.clear();
    m_mapa.clear();
    m_tamano = tamano;
    return AnadeBarraHerramientas(botones);
}

bool CPintorMenu::AnadeBarraHerramientas(const std::vector<int>& botones)
{
    bool alguna = false;
    for (int id : botones) {
        // A 0 in the list takes no image and leaves no gap: {5, 0, 7} gives image 0 to command 5
        // and image 1 to command 7.
        if (id == 0)
            continue;
        m_mapa.emplace_back(static_cast<int>(m_imagenes.size()), id);
        m_imagenes.push_back(Recursos().Icono(BASE_IMAGEN_COMANDO + id));
        alguna = true;
    }
    return alguna;
}

int CPintorMenu::ImagenDe(int id) const
{
    // When a command was added more than once, its first image is used. The -1 for an unknown
    // command makes the item draw without an image.
    for (auto [imagen, comando] : m_mapa)
        if (comando == id)
            return imagen;
    return -1;
}

int CPintorMenu::elementos() const
{
    int n = 0;
    for (const auto& [menu, registros] : m_elementos)
        n += static_cast<int>(registros.size());
    return n;
}

// The pointers serve only as keys and are not followed here, so an unknown menu or action simply
// gives null.
const ElementoPintado* CPintorMenu::Elemento(const QWidget* menu, const QAction* accion) const
{
    const auto m = m_elementos.find(menu);
    if (m == m_elementos.end() || !accion)
        return nullptr;
    const auto e = m->second.find(accion);
    return e == m->second.end() ? nullptr : e->second.get();
}

bool CPintorMenu::EsElementoPintado(const QWidget* menu, int posicionOComando, bool porPosicion) const
{
    if (!menu)
        return false;
    const QList<QAction*> acciones = menu->actions();
    if (porPosicion)
        return posicionOComando >= 0 && posicionOComando < acciones.size() &&
               Elemento(menu, acciones.at(posicionOComando));
    // Separators and pop-ups are passed over because they carry no command of their own. The first
    // action with the command decides the answer.
    for (const QAction* a : acciones)
        if (!a->isSeparator() && !a->menu() && a->data().toInt() == posicionOComando)
            return Elemento(menu, a) != nullptr;
    return false;
}

QString CPintorMenu::TextoDe(const QAction* accion)
{
    QString texto = accion->text();
    // A tab already in the text means it brings its own accelerator, so the shortcut is not added
    // twice. "Abrir" with Ctrl+A becomes "Abrir", a tab and "Ctrl+A".
    if (!texto.contains(QLatin1Char('\t')) && !accion->shortcut().isEmpty())
        texto += QLatin1Char('\t') + accion->shortcut().toString(QKeySequence::NativeText);
    return texto;
}

QChar CPintorMenu::Mnemonico(const QString& texto) { return LetraMnemonico(texto); }

void CPintorMenu::ConvierteMenu(QMenuBar* barra)
{
    if (barra)
        convierte(barra, 1);
}

void CPintorMenu::ConvierteMenu(QMenu* menu)
{
    if (menu)
        convierte(menu, 1);
}

void CPintorMenu::convierte(QWidget* menu, int nivel)
{
    prepara(menu);
    const QList<QAction*> acciones = menu->actions();
    // The walk runs from last to first, which decides what a nested menu gets. With items A, B, a
    // pop-up and C at level 2, C is recorded and the pop-up's contents are converted, then the
    // walk stops; A, B and the pop-up itself have no record yet.
    for (qsizetype i = acciones.size() - 1; i >= 0; --i) {
        QAction* a = acciones.at(i);
        if (QMenu* submenu = a->menu()) {
            convierte(submenu, nivel + 1);
            // Below the first level a pop-up ends its menu's conversion; the pop-up's own opening
            // converts the rest.
            if (nivel != 1)
                return;
            // A pop-up without text gets no record and stays with the base style.
            const QString texto = TextoDe(a);
            if (!texto.isEmpty())
                registra(menu, a, -1, ElementoPintado::POPUP_BARRA, texto);
        } else if (a->isSeparator()) {
            registra(menu, a, -1, ElementoPintado::SEPARADOR, QStringLiteral("--"));
        } else if (!qobject_cast<QWidgetAction*>(a)) {
            // The command travels in the action's data. An action without data gives 0, which is
            // never in the image map, so it has no image.
            const int id = a->data().toInt();
            registra(menu, a, ImagenDe(id), id, TextoDe(a));
        }
    }
}

void CPintorMenu::prepara(QWidget* menu)
{
    // Converting a menu again must not connect to its destruction a second time; only its records
    // are refreshed.
    if (std::find(m_conEstilo.begin(), m_conEstilo.end(), menu) != m_conEstilo.end())
        return;
    // Removes the entries of menus deleted since the last call, so the list does not grow with
    // each short-lived menu.
    m_conEstilo.erase(std::remove(m_conEstilo.begin(), m_conEstilo.end(), nullptr), m_conEstilo.end());
    m_conEstilo.emplace_back(menu);
    menu->setStyle(m_estilo.get());
    menu->installEventFilter(m_estilo.get());
    // The style is the context object, so the connection ends when the painter goes. By the time
    // the signal arrives the menu is half destroyed, and its address is used only as a key.
    QObject::connect(menu, &QObject::destroyed, m_estilo.get(), [this, menu] { m_elementos.erase(menu); });
}

void CPintorMenu::registra(QWidget* menu, QAction* accion, int imagen, int comando, const QString& texto)
{
    // Indexing creates an empty entry for a new item. Records live on the heap, so the pointers
    // Elemento hands out stay valid while the maps grow.
    std::unique_ptr<ElementoPintado>& e = m_elementos[menu][accion];
    // An item converted once keeps its record; its text follows the item's.
    if (e) {
        e->texto = texto;
        return;
    }
    e = std::make_unique<ElementoPintado>(ElementoPintado{imagen, comando, texto});
}

void CPintorMenu::olvida(const QWidget* menu, const QAction* accion)
{
    // Looked up with find, so an action leaving an unrecorded menu does not create an empty map
    // for it.
    const auto m = m_elementos.find(menu);
    if (m != m_elementos.end())
        m->second.erase(accion);
}

bool CPintorMenu::MideElemento(MedidaElemento& m) const
{
    const ElementoPintado* e = m.elemento;
    if (!e)
        return false;
    const QFontMetrics fm(m_fuente);
    // Tested before the text, because a separator's record has a text too. The height of 6 holds
    // the two lines that DibujaElemento draws at rows 2 and 3.
    if (e->comando == ElementoPintado::SEPARADOR) {
        m.ancho = 10;
        m.alto = 6;
    } else if (e->texto.isEmpty()) {
        m.ancho = 100;
        m.alto = m_tamano.height() + 5;
    } else if (e->comando == ElementoPintado::POPUP_BARRA) {
        const QSize s = fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, e->texto);
        m.ancho = s.width();
        m.alto = s.height();
    } else {
        // The whole text, '&' and tab included, as wide as it runs with its tabs expanded.
        const QSize s = fm.size(Qt::TextSingleLine | Qt::TextExpandTabs, e->texto);
        // With 16 x 15 images and a text of 80 x 14, the height is max(20, 14) = 20 and the width
        // 80 + 17 + max(16, 20) = 117. The 17 equals the text insets of 2 and 15 in dibujaComando,
        // and the last term leaves room for the square image box.
        m.alto = std::max(m_tamano.height() + 5, s.height());
        m.ancho = s.width() + 17 + std::max(m_tamano.width(), m.alto);
    }
    return true;
}

bool CPintorMenu::DibujaElemento(const DibujoElemento& d) const
{
    // False leaves the item to the caller's own drawing, and nothing has been painted by then.
    if (!d.elemento || !d.dc)
        return false;
    QPainter& p = *d.dc;
    // The branches change font and pen, and the same painter goes on to draw other items, so its
    // state is restored at the end.
    p.save();
    p.setFont(m_fuente);
    if (d.elemento->comando == ElementoPintado::SEPARADOR) {
        const QRect& r = d.rect;
        p.fillRect(QRect(r.left() + 2, r.top() + 2, r.width() - 4, 1), m_colores.sombraBoton);
        p.fillRect(QRect(r.left() + 2, r.top() + 3, r.width() - 4, 1), m_colores.luzBoton);
    } else if (d.elemento->comando == ElementoPintado::POPUP_BARRA) {
        dibujaPopupBarra(d);
    } else {
        dibujaComando(d);
    }
    p.restore();
    return true;
}

void CPintorMenu::dibujaPopupBarra(const DibujoElemento& d) const
{
    QPainter& p = *d.dc;
    p.fillRect(d.rect, m_colores.menu);
    // A selected, enabled pop-up looks pressed: the text shifts two pixels right and one down, and
    // the frame is dark at the top left and light at the bottom right.
    const bool hundido = d.seleccionado && !d.inactivo;
    p.setPen(d.inactivo ? m_colores.textoGris : m_colores.textoMenu);
    p.drawText(hundido ? d.rect.translated(2, 1) : d.rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
               d.elemento->texto);
    if (hundido)
        dibujaMarco(p, d.rect, m_colores.sombraBoton, m_colores.luzBoton);
}

void CPintorMenu::dibujaComando(const DibujoElemento& d) const
{
    QPainter& p = *d.dc;
    const QRect& r = d.rect;
    const ElementoPintado& e = *d.elemento;
    // The image box is a square as wide as the item is high. For an item of 120 x 20 at 0, 0 it
    // covers columns 0 to 19, and the text area starts at 21 with a width of 99, ending at column
    // 119 like the item.
    const QRect caja(r.left(), r.top(), r.height(), r.height());
    const QRect area(caja.right() + 2, r.top(), r.right() - caja.right() - 1, r.height());
    // The index is checked against the current list, since the images may have been reloaded after
    // the record was made.
    const bool conImagen = e.imagen >= 0 && e.imagen < imagenes();

    // With an image or a check mark the highlight starts to the right of the box; otherwise it
    // covers the whole item.
    p.fillRect(conImagen || d.marcado ? area : r, d.seleccionado ? m_colores.resaltado : m_colores.menu);
    if (conImagen) {
        // Selecting raises the image box like a button. In other states the same ring is painted
        // in the menu colour, which wipes out an earlier raised edge.
        if (d.seleccionado && !d.inactivo)
            dibujaMarco(p, caja, m_colores.luzBoton, m_colores.sombraBoton);
        else
            dibujaMarco(p, caja, m_colores.menu, m_colores.menu);
        const QRect sitio(caja.left() + (caja.width() - m_tamano.width()) / 2,
                          caja.top() + (caja.height() - m_tamano.height()) / 2, m_tamano.width(), m_tamano.height());
        m_imagenes[static_cast<size_t>(e.imagen)].paint(&p, sitio, Qt::AlignCenter,
                                                        d.inactivo ? QIcon::Disabled : QIcon::Normal);
    } else if (d.marcado) {
        // The mark is placed by the tool bar image size, not by its own 19 x 19, and two pixels
        // higher. In a box of 20 with 16 x 15 images that is 2 across and 0 down.
        p.drawPixmap(caja.left() + (caja.width() - m_tamano.width()) / 2,
                     caja.top() + (caja.height() - m_tamano.height()) / 2 - 2, m_marca);
    }

    // The 15 pixels kept free at the right separate the accelerator, which is right-aligned, from
    // the item's edge.
    const QRect texto = area.adjusted(2, 0, -15, 0);
    if (d.inactivo && !d.seleccionado) {
        // Embossed: the highlight one pixel down and right, the grey text over it.
        p.setPen(m_colores.luzBoton);
        dibujaTexto(p, texto.translated(1, 1), e.texto);
        p.setPen(m_colores.textoGris);
        dibujaTexto(p, texto, e.texto);
        return;
    }
    // A disabled item reaches this point only when selected; its text is then in the menu colour
    // on the highlight.
    p.setPen(d.inactivo ? m_colores.menu : d.seleccionado ? m_colores.textoResaltado : m_colores.textoMenu);
    dibujaTexto(p, texto, e.texto);
}

void CPintorMenu::dibujaTexto(QPainter& p, const QRect& r, const QString& texto) const
{
    constexpr int linea = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    // The label and the accelerator share one rectangle, drawn from opposite ends, so they stay
    // apart only if the item is as wide as MideElemento asked.
    const qsizetype tab = texto.indexOf(QLatin1Char('\t'));
    p.drawText(r, linea | Qt::AlignLeft, tab < 0 ? texto : texto.left(tab));
    if (tab >= 0)
        p.drawText(r, linea | Qt::AlignRight, texto.mid(tab + 1));
}

void CPintorMenu::dibujaMarco(QPainter& p, const QRect& r, const QColor& arribaIzquierda,
                              const QColor& abajoDerecha) const
{
    const int x = r.left(), y = r.top(), w = r.width(), h = r.height();
    // The top and left strips stop one pixel short, so the top right and bottom left corners
    // belong to the second colour. At 10 x 10 the top strip covers columns 0 to 8 and the right
    // strip column 9.
    p.fillRect(QRect(x, y, w - 1, 1), arribaIzquierda);
    p.fillRect(QRect(x, y, 1, h - 1), arribaIzquierda);
    p.fillRect(QRect(x + w - 1, y, 1, h), abajoDerecha);
    p.fillRect(QRect(x, y + h - 1, w, 1), abajoDerecha);
}

bool CPintorMenu::TeclaMenu(QChar tecla, const QWidget* menu, int* posicion) const
{
    if (!menu)
        return false;
    const QChar buscada = tecla.toLower();
    const QList<QAction*> acciones = menu->actions();
    // Searched from the end, so the last item with the letter wins. Only recorded items count, and
    // the position written is the index in the menu's actions, not among the records.
    for (qsizetype i = acciones.size() - 1; i >= 0; --i) {
        const ElementoPintado* e = Elemento(menu, acciones.at(i));
        if (!e || e->comando == ElementoPintado::SEPARADOR)
            continue;
        // A null key must match nothing, whatever Mnemonico gives for a text without a letter.
        // `posicion` is written only on a match.
        if (!buscada.isNull() && Mnemonico(e->texto) == buscada) {
            if (posicion)
                *posicion = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

QAction* CPintorMenu::MnemonicoUnico(const QWidget* menu, QChar tecla)
{
    const QChar buscada = tecla.toLower();
    QAction* unica = nullptr;
    int coincidencias = 0;
    for (QAction* a : menu->actions()) {
        // Hidden items and those without a place in the layout cannot be chosen by key, so they do
        // not make a letter ambiguous.
        if (a->isSeparator() || !a->isVisible() || geometria(menu, a).isNull())
            continue;
        if (Mnemonico(a->text()) == buscada) {
            unica = a;
            ++coincidencias;
        }
    }
    // Both no match and several matches give null.
    return coincidencias == 1 ? unica : nullptr;
}

void CPintorMenu::Ejecuta(QWidget* menu, QAction* accion)
{
    if (auto* barra = qobject_cast<QMenuBar*>(menu)) {
        // On a bar, activating the item is what opens its pop-up, so no key is sent.
        barra->setActiveAction(accion);
        return;
    }
    auto* desplegable = qobject_cast<QMenu*>(menu);
    if (!desplegable)
        return;
    desplegable->setActiveAction(accion);
    // A Return key sent to the menu makes it run the active item by its normal path, closing
    // itself or opening a submenu. sendEvent is synchronous and does not take the event, so it can
    // live on the stack.
    QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(desplegable, &intro);
}

QAction* CPintorMenu::AccionMnemonico(QChar tecla, const QWidget* menu) const
{
    int posicion = -1;
    // A letter that belongs to exactly one visible item is left to Qt, which runs it itself. This
    // steps in for the rest: with the same letter on items 1 and 4, item 4 is returned. TeclaMenu
    // comes last in the test, so `posicion` is set whenever the line below is reached.
    if (tecla.isNull() || !menu || MnemonicoUnico(menu, tecla) || !TeclaMenu(tecla, menu, &posicion))
        return nullptr;
    return menu->actions().at(posicion);
}

bool CPintorMenu::EjecutaMnemonico(QChar tecla, QWidget* menu) const
{
    QAction* accion = AccionMnemonico(tecla, menu);
    // False means that nothing was run and the key is still free for other handling.
    if (!accion)
        return false;
    Ejecuta(menu, accion);
    return true;
}

QChar CPintorMenu::CaracterDe(const QKeyEvent* tecla)
{
    // The keypad flag is ignored so that its digits count as ordinary ones. The modifiers are
    // compared whole, so Ctrl, or Alt and Shift together, give a null character.
    const Qt::KeyboardModifiers m = tecla->modifiers() & ~Qt::KeypadModifier;
    if (m != Qt::NoModifier && m != Qt::AltModifier && m != Qt::ShiftModifier)
        return QChar();
    const QString texto = tecla->text();
    if (texto.size() == 1 && texto.at(0).isPrint())
        return texto.at(0);
    // Alt with a letter or a digit may come without its text.
    const int k = tecla->key();
    // Qt's codes for these keys equal the character codes, so Key_G converts directly to 'G' and
    // is lowered to 'g'.
    if (m == Qt::AltModifier && ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)))
        return QChar(k).toLower();
    return QChar();
}
