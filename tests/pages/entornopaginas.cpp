/*
 * Builds the fixture the page tests share: one Qt application, the local database opened from the
 * data folder, and a declaration whose block tests read and write by byte offset. A test fills the
 * block, sets who takes part, then opens a view, which is registered with the recorder so that
 * update hints reach it.
 */
#include "entornopaginas.h"

#include <tools/liquida/descripcionbloque.h>
#include <views/ckodalview.h>

#include <core/cbasedatos.h>
#include <platform/ui/cview.h>
#include <shell/iconosnelvar.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

void AseguraAplicacionPaginas()
{
    // Qt keeps references to argc and argv, so they are static and outlive this call.
    static int argc = 1;
    static char nombre[] = "pages_test";
    static char* argv[] = {nombre, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

std::string CarpetaDatos()
{
    const char* b = std::getenv("NV_BINARY_DIR");
    return std::string(b ? b : NV_BINARY_DIR) + "/data/";
}

std::string DeclaracionDemo()
{
    const char* s = std::getenv("NV_SOURCE_DIR");
    return std::string(s ? s : NV_SOURCE_DIR) + "/data/demo/declaracion-demo.txt";
}

void EntornoRegistro::ActualizaVistas(long hint)
{
    hints.push_back(hint);
    // The hint is recorded even when no view is registered.
    for (CKodalView* v : vistas)
        v->OnUpdate(nullptr, hint, nullptr);
}

EntornoPaginas::EntornoPaginas()
{
    RegistraIconosNelvar(ventanas.recursos());
    servicios.m_anchoPantalla = 1024;
    EXPECT_EQ(contexto.baseDatosLocal().Abre(CarpetaDatos() + "DatLocal.mdb", 0, 1, "", ""), 1);
    contexto.DirBase = CarpetaDatos();
    contexto.Zoom = "1.00";
    documento.PonMoneda('P');
}

// The list holds plain pointers, emptied first so that no hint sent during teardown reaches a view
// already destroyed.
EntornoPaginas::~EntornoPaginas() { entorno.vistas.clear(); }

void EntornoPaginas::CargaDeclaracion(const std::string& fichero)
{
    std::ifstream entrada(fichero);
    std::string error;
    // A failed read leaves this function here, with the participants not worked out again.
    ASSERT_TRUE(DescripcionBloque::lee(entrada, documento.bloque(), error)) << error;
    documento.DeterminaSujetos();
}

void EntornoPaginas::PonSujetos(bool conyuge, bool hijos, int vista)
{
    namespace DP = DatosPersonales;
    unsigned char* b = bloque();
    b[DP::Posicion.en(DP::CodigoConyuge)] = conyuge ? 1 : 0;
    b[DP::Posicion.en(DP::Hijos)] = hijos ? 1 : 0;
    documento.DeterminaSujetos();
    documento.PonVistaPersona(vista);
}

void EntornoPaginas::abre(CKodalView& vista)
{
    vista.PonDocumento(&documento);
    ASSERT_EQ(vista.Create(), 1);
    entorno.vistas.assign(1, &vista);  // one view at a time: a test opens the next after the last went
    vista.resize(1040, 800);
    vista.ActualizaDatos();
    // Messages and hints from opening are dropped, so a test sees only what its own actions cause.
    mensajes.limpia();
    entorno.hints.clear();
}

std::string Texto(const unsigned char* bloque, std::size_t offset, std::size_t n)
{
    return std::string(reinterpret_cast<const char*>(bloque + offset), n);
}

void PonTexto(unsigned char* bloque, std::size_t offset, const std::string& texto)
{
    // Writes no terminator or padding: a shorter text leaves the old bytes after it.
    std::memcpy(bloque + offset, texto.data(), texto.size());
}

double Doble(const unsigned char* bloque, std::size_t offset)
{
    double v;
    // Copied bytewise because the offset need not be aligned for a double.
    std::memcpy(&v, bloque + offset, sizeof v);
    return v;
}

void PonDoble(unsigned char* bloque, std::size_t offset, double valor)
{
    std::memcpy(bloque + offset, &valor, sizeof valor);
}
