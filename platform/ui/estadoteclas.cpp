// X11's headers define macros (None, Bool, KeyPress ...) that collide with Qt's names: this file
// is compiled on its own and includes them last.
#include <platform/ui/estadoteclas.h>

#include <QGuiApplication>

#ifdef NV_CON_XKB
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>
#endif

namespace {

#ifdef NV_CON_XKB

// The keyboard extension's named indicators on the display Qt opened.
class EstadoTeclasXkb : public IEstadoTeclas {
public:
    explicit EstadoTeclasXkb(Display* pantalla) : m_pantalla(pantalla)
    {
        m_atomos[0] = XInternAtom(pantalla, "Caps Lock", False);
        m_atomos[1] = XInternAtom(pantalla, "Num Lock", False);
        m_atomos[2] = XInternAtom(pantalla, "Scroll Lock", False);
    }

    EstadoBloqueos Lee() override
    {
        std::optional<bool> r[3];
        for (int i = 0; i < 3; ++i) {
            Bool encendido = False;
            if (m_atomos[i] != None &&
                XkbGetNamedIndicator(m_pantalla, m_atomos[i], nullptr, &encendido, nullptr, nullptr))
                r[i] = encendido != False;
        }
        return {r[0], r[1], r[2]};
    }

private:
    Display* m_pantalla;
    Atom m_atomos[3] = {None, None, None};
};

#endif

}  // namespace

std::unique_ptr<IEstadoTeclas> EstadoTeclasSistema()
{
#ifdef NV_CON_XKB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* pantalla = x11 ? x11->display() : nullptr;
    int opcode = 0, evento = 0, error = 0, mayor = XkbMajorVersion, menor = XkbMinorVersion;
    if (!pantalla || !XkbQueryExtension(pantalla, &opcode, &evento, &error, &mayor, &menor))
        return nullptr;
    return std::make_unique<EstadoTeclasXkb>(pantalla);
#else
    return nullptr;
#endif
}
