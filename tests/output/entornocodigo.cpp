/*
 * Sets up what the printing tests run on: one Qt application, a context opened on the local
 * database under the binary directory, and a white image painted through a device context. A test
 * draws between pagina(), which starts a new page, and termina(), which closes the painter and
 * returns the image. textoPoco() supplies repeatable pseudo-random text.
 */
#include "entornocodigo.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
void aseguraAplicacion()
{
    // QGuiApplication keeps referring to argc and argv after construction, so they are static.
    static int argc = 1;
    static char nombre[] = "output_test";
    static char* argv[] = {nombre, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
}
}  // namespace

EntornoCodigo::EntornoCodigo()
{
    aseguraAplicacion();
    const char* b = std::getenv("NV_BINARY_DIR");
    EXPECT_EQ(contexto.baseDatosLocal().Abre(std::string(b ? b : NV_BINARY_DIR) + "/data/DatLocal.mdb", 0, 1, "", ""),
              1);
    // The page images beside it.
    contexto.DirBase = std::string(b ? b : NV_BINARY_DIR) + "/data/";
    trabajo.NifDeclarante = "12345678Z";
}

CDC& EntornoCodigo::pagina(int ancho, int alto)
{
    // The device context is built on the painter and the painter on the image, so they go in that
    // order before the image is replaced.
    m_dc.reset();
    m_pintor.reset();
    m_imagen = QImage(ancho, alto, QImage::Format_RGB32);
    m_imagen.fill(Qt::white);
    m_pintor = std::make_unique<QPainter>(&m_imagen);
    m_dc = std::make_unique<CDC>(*m_pintor);
    m_dc->SetMapMode(MM_ANISOTROPIC);
    m_dc->SetWindowExt(1008, 768);
    m_dc->SetViewportExt(ancho, alto);
    return *m_dc;
}

QImage EntornoCodigo::termina()
{
    m_dc.reset();
    m_pintor.reset();
    return m_imagen;
}

std::string textoPoco(std::size_t n, unsigned semilla)
{
    static const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .";
    std::string t(n, ' ');
    for (char& c : t) {
        semilla = semilla * 1103515245u + 12345u;
        // The low bits of this generator repeat quickly, so bits 16 to 21 choose among the 64
        // characters.
        c = letras[(semilla >> 16) % 64];
    }
    return t;
}
