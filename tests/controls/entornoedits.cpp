/*
 * Builds the surroundings of an edit under test: one application per process, a parent window that
 * logs the keys reaching it, and descriptors bound to offsets in the document's block. Tests type
 * through the widget and then read the stored bytes back from that block.
 */
#include "entornoedits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <cstring>

void AseguraAplicacion()
{
    // Static because QApplication keeps references to argc and argv, which must outlive it.
    static int argc = 1;
    static char nombre[] = "controls_test";
    static char* argv[] = {nombre, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

void PadreEdits::keyPressEvent(QKeyEvent* e)
{
    teclas.push_back(e->key());
    eventos.push_back("tecla " + std::to_string(e->key()));
}

EntornoEdits::EntornoEdits() { padre.resize(400, 100); }

ControlDescriptor* EntornoEdits::Descriptor(const char* validacion, int desplazamiento)
{
    auto d = std::make_unique<ControlDescriptor>();
    std::strncpy(d->StrValidac, validacion, sizeof d->StrValidac - 1);
    d->IndNumero = 7;
    d->documento = &documento;
    d->ParseFormat();
    d->valor = documento.bloque.data() + desplazamiento;
    d->rect = Rectangulo{0, 0, 200, 24};
    descriptores.push_back(std::move(d));
    // The pointer stays valid as more descriptors are added, since the vector moves only the
    // owning pointers.
    return descriptores.back().get();
}

double EntornoEdits::Doble(int desplazamiento) const
{
    double v;
    std::memcpy(&v, documento.bloque.data() + desplazamiento, sizeof v);
    return v;
}

std::string EntornoEdits::Bytes(int desplazamiento, int n) const
{
    return std::string(reinterpret_cast<const char*>(documento.bloque.data()) + desplazamiento,
                       static_cast<std::size_t>(n));
}

void Teclea(QWidget* w, const std::string& texto)
{
    for (char c : texto)
        QTest::keyClick(w, c);
}
