// The wealth-tax form as a user fills it: the payment page of a complementary declaration and what it
// prints, the check of a declaration with nothing to pay, and what a save does to the reference of a
// printed one.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>
#include <tests/declaraciones/impresodeclaracion.h>

#include <calc/bloquedatos714.h>
#include <core/ckodaldoc.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/controldescriptor.h>

#include <QRectF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;
namespace P1 = DatosPaginaUnoPatrimonio;

bool hallado(const std::vector<M::Hallazgo>& hallazgos, const std::string& clave)
{
    return std::any_of(hallazgos.begin(), hallazgos.end(), [&](const M::Hallazgo& h) { return h.clave == clave; });
}

bool marcada(const Mecanografo& usuario, const char* celda)
{
    return usuario.valor(celda).find_first_not_of(' ') != std::string::npos;
}

TEST(PagoPatrimonio, ANewEmptyDeclarationHasNoAccountToCheck)
{
    ProgramaPrueba programa;
    Mecanografo usuario(programa);
    ASSERT_TRUE(programa.Arranca(M::alta("Patrimonio vacia", 772)));

    const auto hallazgos = usuario.revisa();

    EXPECT_TRUE(hallado(hallazgos, "WIN003")) << "the check ran: " << M::describe(hallazgos);
    EXPECT_FALSE(hallado(hallazgos, "100I002")) << M::describe(hallazgos);
    programa.servicios.respuestasCaja = {IDNO};
}

// Whether the sheet of `pdf` that carries the copy label `ejemplar` prints an "X" in the box of field
// `campo` of page `pagina`; false when no sheet carries that label.
bool marcaImpresa(const std::string& pdf, const std::string& ejemplar, int pagina, const char* campo)
{
    const std::vector<std::string> hojas = impreso::TextoHojas(pdf);
    const auto hoja = std::find_if(hojas.begin(), hojas.end(),
                                   [&](const std::string& texto) { return texto.find(ejemplar) != std::string::npos; });
    if (hoja == hojas.end())
        return false;
    const std::string datlocal = std::string(NV_BINARY_DIR) + "/data/DatLocal.mdb";
    const QRectF caja = impreso::EnHoja(impreso::RectanguloCampo(datlocal, pagina, campo), impreso::AltoPagina(pagina))
                            .adjusted(-2, -4, 2, 4);
    const auto palabras = impreso::Palabras(pdf);
    return std::any_of(palabras.begin(), palabras.end(), [&](const impreso::Palabra& p) {
        return p.hoja == hoja - hojas.begin() && p.texto == "X" && caja.contains(p.caja.center());
    });
}

// A complementary declaration whose deposit of 500.000.000 gives a quota of 4.940.550: what its
// earlier payment leaves to pay decides page 311's marks, the check and the printed pages. Paid in
// full before, "Sin cantidad a ingresar" is marked and no form of payment is, on the page, on the
// declaration's page 11 and on the bank's payment document; with something left, it is paid in cash.
TEST(PagoPatrimonio, WhatTheEarlierPaymentLeavesToPayDecidesThePaymentMarksOnThePageAndInPrint)
{
    const struct {
        const char* anterior;
        const char* diferencia;  // as page 311 shows it
        bool nadaQueIngresar;
    } casos[] = {{"6000000", "", true}, {"4000000", "940.550", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anterior);
        ProgramaPrueba programa;
        Mecanografo usuario(programa);
        ASSERT_TRUE(programa.Arranca(M::alta("Patrimonio complementaria", 772)));
        usuario.rellena(301, {{"ZDELEG", "m"}, {"ZADMON", "m"}, {"NIF1", "50123456Q"}});
        usuario.abreDialogo(301, "APELL1", [](QWidget& d) {
            M::rellenaDialogo(d, {{996, "MARTINEZ SANCHEZ"}, {987, "ANTONIO"}});
        });
        usuario.rellena(301, {{"ZCOMUNI", "12"}, {"ZCOMPLE", "x"}});
        usuario.rellena(304, {{"DEPE011", "CAJA DE AHORROS DE MADRID"},
                              {"DEPE012", "2038 1000 00 1234567890"},
                              {"DEPE01V", "500000000"}});
        ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(311));
        ASSERT_EQ(usuario.valor("CUOTCOMP"), "4.940.550");
        usuario.mensajesNuevos();

        usuario.rellena(311, {{"INGANT", c.anterior}});

        EXPECT_EQ(usuario.valor("DIFER"), c.diferencia);
        EXPECT_EQ(marcada(usuario, "SININGRESO"), c.nadaQueIngresar);
        EXPECT_EQ(marcada(usuario, "PAGOEFEC"), !c.nadaQueIngresar);
        EXPECT_FALSE(marcada(usuario, "PAGOCTA"));
        for (const char* marca : {"PAGOEFEC", "PAGOCTA"})
            EXPECT_EQ(usuario.celda(marca)->SoloLectur != 0, c.nadaQueIngresar) << marca;
        const auto hallazgos = usuario.revisa();
        EXPECT_TRUE(hallazgos.empty()) << M::describe(hallazgos);

        const std::string pdf = programa.carpetaDatos() + "impresa/complementaria.pdf";
        usuario.imprime(pdf);
        ASSERT_TRUE(std::filesystem::exists(pdf));
        const struct {
            const char* ejemplar;
            int pagina;
        } hojas[] = {{"Ejemplar para el sobre anual", 311}, {"Ejemplar para la Entidad colaboradora", 312}};
        for (const auto& h : hojas) {
            SCOPED_TRACE(h.pagina);
            EXPECT_EQ(marcaImpresa(pdf, h.ejemplar, h.pagina, "SININGRESO"), c.nadaQueIngresar);
            EXPECT_EQ(marcaImpresa(pdf, h.ejemplar, h.pagina, "PAGOEFEC"), !c.nadaQueIngresar);
            EXPECT_FALSE(marcaImpresa(pdf, h.ejemplar, h.pagina, "PAGOCTA"));
        }
        programa.servicios.respuestasCaja = {IDNO};
    }
}

// A printed declaration keeps its reference, its document number and its printed mark when only the
// name changes; a new NIF renumbers it and asks for every sheet to be printed again.
struct CambioIdentificacion {
    const char* que;
    std::function<void(Mecanografo&)> cambia;
    bool renumera;
};

class IdentificacionImpresa : public testing::TestWithParam<CambioIdentificacion> {};

TEST_P(IdentificacionImpresa, OnlyTheIdentificationRenumbersAPrintedDeclaration)
{
    const CambioIdentificacion& c = GetParam();
    ProgramaPrueba programa;
    std::vector<unsigned char> bloque = BloqueDemostracion(3);
    unsigned char* p1 = bloque.data() + P1::Posicion.offset;
    const std::string justificante = "71400000000011      ";
    const std::string referencia = std::string("714AB12CD34EF56") + std::string(45, ' ');
    p1[P1::Impreso] = 1;
    std::memcpy(p1 + P1::Justificante, justificante.data(), P1::AnchoJustificante);
    std::memcpy(p1 + P1::Referencia, referencia.data(), P1::AnchoReferencia);
    GuardaDeclaraciones(programa.carpetaDatos(), {{"Patrimonio impreso", 3, bloque}});
    ASSERT_TRUE(programa.Arranca(AbreEnIndice("Patrimonio impreso")));
    Mecanografo usuario(programa);
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(301));
    usuario.mensajesNuevos();

    c.cambia(usuario);
    ASSERT_TRUE(programa.Ejecuta(ID_FILE_SAVE));

    const std::vector<std::string> mensajes = usuario.mensajesNuevos();
    EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), "WIN060"), c.renumera ? 1 : 0);
    const unsigned char* guardado = programa.app().DameDocumento()->Bloque() + P1::Posicion.offset;
    EXPECT_FALSE(programa.app().DameDocumento()->IsModified());
    EXPECT_EQ(guardado[P1::Impreso], c.renumera ? 0 : 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(guardado + P1::Referencia), P1::AnchoReferencia) != referencia,
              c.renumera);
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(guardado + P1::Justificante), P1::AnchoJustificante) != justificante,
        c.renumera);
}

const CambioIdentificacion kCambiosIdentificacion[] = {
    {"Name",
     [](Mecanografo& u) {
         u.abreDialogo(301, "APELL1", [](QWidget& ventana) {
             auto& d = dynamic_cast<CDialog&>(ventana);
             for (const auto& [id, texto] : {std::pair{996, "PEREZ SOLER"}, std::pair{987, "ANA"}}) {
                 M::clic(d.GetDlgItem(id));
                 M::seleccionaTexto();
                 M::teclea(texto);
             }
             M::clic(d.GetDlgItem(IDOK));
         });
         EXPECT_EQ(u.valor("APELL1"), "PEREZ SOLER, ANA");
     },
     false},
    {"Nif",
     [](Mecanografo& u) {
         u.rellena(301, {{"NIF1", "50123456Q"}});
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Cambios, IdentificacionImpresa, testing::ValuesIn(kCambiosIdentificacion),
                         [](const testing::TestParamInfo<CambioIdentificacion>& i) {
                             return std::string(i.param.que);
                         });

}  // namespace
