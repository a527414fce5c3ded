// Pages 220 and 222: the family rows that each person view sees, the identification composed for
// the other pages, the display name, and the mark character of the tax assignment.
#include "entornopaginas.h"

#include <pages/renta/identificacion.h>
#include <pages/renta/ord020.h>
#include <pages/renta/ord020controllist.h>

#include <calc/bloquedatos100.h>
#include <views/controldescriptor.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace DF = DatosFamiliares;

// Input of one descendant row. `relacion` and `declarante` hold characters such as '1', while
// `sinMinimo` is a plain 0 or 1 stored as a byte.
struct Fila {
    const char* nif;
    const char* anio;
    char relacion;    // +70
    char sinMinimo;   // +71
    char declarante;  // +66, the mark of view 2
};

// Writes row `i` straight into the declaration block: `descendiente(i)` gives the start of the row
// and each DF constant is an offset from it. The name is derived from the NIF, so "11111111A"
// becomes "HIJO 11111111A" and no two rows look alike.
void ponFila(unsigned char* b, int i, const Fila& f)
{
    const std::size_t r = DF::Posicion.en(DF::descendiente(i));
    PonTexto(b, r + DF::Nif, f.nif);
    PonTexto(b, r + DF::NombreFila, std::string("HIJO ") + f.nif);
    PonTexto(b, r + DF::Anio, f.anio);
    b[r + DF::Relacion] = static_cast<unsigned char>(f.relacion);
    b[r + DF::SinMinimo] = static_cast<unsigned char>(f.sinMinimo);
    b[r + DF::ClaveDeclarante] = static_cast<unsigned char>(f.declarante);
}

// Takes exactly nine bytes with no search for a terminator, so an empty cell gives nine NULs,
// while a cell without storage gives "". Callers must compare an empty cell with `std::string(9,
// '\0')`, not with "".
std::string nifCelda(const ControlDescriptor* d)
{
    return d->valor ? std::string(static_cast<const char*>(d->valor), 9) : "";
}

TEST(Pagina220, CadaVistaVeSusDescendientes)
{
    // Each row tests one condition of view 2. The third also has a NUL mark and is still expected
    // there, so a missing mark does not exclude a row, whereas the '2' of the last one does.
    const Fila filas[] = {
        {"11111111A", "1990", '1', 0, '1'},   // the declarant's
        {"22222222B", "1982", '1', 1, ' '},   // born after 1981 with its byte +71 set: out
        {"33333333C", "1981", '1', 1, '\0'},  // 1981: in
        {"44444444D", "1975", '2', 1, '1'},   // code "2" with +71 set: out
        {"55555555E", "1995", '1', 0, '2'},   // not the declarant's
    };
    struct Caso {
        int vista;
        std::vector<std::string> nifs;
        bool listasCerradas;
    };
    const Caso casos[] = {
        {1, {"11111111A", "22222222B", "33333333C", "44444444D", "55555555E"}, false},
        {2, {"11111111A", "33333333C"}, true},
        {4, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("view " + std::to_string(c.vista));
        // A new environment for each view, so nothing one view leaves in the block reaches the
        // next.
        EntornoPaginas e;
        e.CargaDeclaracion();
        // The bound repeats the size of `filas`; a row added to the table is not loaded until it
        // changes too.
        for (int i = 0; i < 5; ++i)
            ponFila(e.bloque(), i, filas[i]);
        PonTexto(e.bloque(), DF::Posicion.en(DF::ascendiente(0)), "66666666F");
        e.bloque()[DF::Posicion.en(DF::ascendiente(0)) + DF::ClaveDeclarante] = '1';
        // The block and the view are set before the page opens, because the cells are read right
        // after with no `ActualizaDatos` between.
        e.PonSujetos(true, true, c.vista);
        auto pagina = e.Abre<ORD020>();

        // Collects the filled rows in screen order, so the comparison checks which rows appear and
        // their order, but not a gap between them. A cell without storage would add "" and fail
        // it.
        std::vector<std::string> vistos;
        for (int r = 0; r < ORD020ControlList::kDescendientes; ++r) {
            // The NIF cells of consecutive rows are six fields apart: row 0 is field 41, row 1 is
            // 47, row 2 is 53.
            const std::string nif = nifCelda(pagina->Campo(41 + 6 * r));
            if (nif != std::string(9, '\0'))
                vistos.push_back(nif);
        }
        EXPECT_EQ(vistos, c.nifs);
        EXPECT_EQ(nifCelda(pagina->Campo(101)), c.vista == 4 ? std::string(9, '\0') : "66666666F");
        EXPECT_EQ(pagina->Campo(41)->SoloLectur != 0, c.listasCerradas);
        if (c.vista == 4) {
            EXPECT_TRUE(pagina->Campo(101)->SoloLectur) << "no dialog of ascendants for a child";
        }
        EXPECT_EQ(pagina->Campo(41)->DatosEnlace, pagina->Campo(41)->valor) << "the dialog edits the copies";
    }
}

TEST(Pagina220, ComponeLaIdentificacionDeLaPersonaYDelConyuge)
{
    EntornoPaginas e;
    e.CargaDeclaracion();
    unsigned char* b = e.bloque();
    PonTexto(b, DF::Posicion.en(DF::nifOtroConyuge(2)), "87654321X");
    // Filled with blanks rather than NULs, so the composed name has to trim the surname and not
    // just test for an empty first byte.
    PonTexto(b, DF::Posicion.en(DF::apellido1OtroConyuge(2)), "               ");
    PonTexto(b, DF::Posicion.en(DF::apellido2OtroConyuge(2)), "RUIZ");
    PonTexto(b, DF::Posicion.en(DF::nombreOtroConyuge(2)), "ANA");
    e.PonSujetos(true, false, 2);
    auto pagina = e.Abre<ORD020>();

    EXPECT_STREQ(e.documento.m_nifPrimero, "12345678Z");
    EXPECT_STREQ(e.documento.m_nombrePrimero, "GARCIA LOPEZ, JUAN");
    EXPECT_STREQ(e.documento.m_nifSegundo, "87654321X");
    EXPECT_STREQ(e.documento.m_nombreSegundo, "RUIZ, ANA") << "a blank first surname leaves no leading blank";
    EXPECT_EQ(b[DF::Posicion.en(DF::marcaIndividual(2))], 'x');
    EXPECT_FALSE(pagina->Campo(25)->SoloLectur);
    EXPECT_FALSE(e.documento.IsModified()) << "composing the identification changes no entered data";

    // Only the first argument differs from the earlier call. The page is already open, so
    // `ActualizaDatos` must run before the document and the locks are looked at again.
    e.PonSujetos(false, false, 2);
    pagina->ActualizaDatos();
    EXPECT_STREQ(e.documento.m_nifSegundo, "");
    EXPECT_TRUE(pagina->Campo(25)->SoloLectur && pagina->Campo(36)->SoloLectur);
}

TEST(Pagina222, LaMarcaDeAsignacion)
{
    EntornoPaginas e;
    e.CargaDeclaracion();  // the demonstration marks the first box of the declarant
    auto pagina = e.Abre<CPaginaRenta>(kPagina222);
    const auto* marca = static_cast<const char*>(pagina->Campo(21)->valor);
    // Stops the test here on null, as the next line dereferences the pointer.
    ASSERT_NE(marca, nullptr);
    EXPECT_EQ(*marca, ' ');
    unsigned char sin[BloqueDatos100::kTamanio] = {};
    // The cast matters where plain char is signed: byte 166 would read as -90 and the comparison
    // would fail.
    EXPECT_EQ(static_cast<unsigned char>(identificacion::MarcaAsignacion(sin, 2)), 166);
    EXPECT_EQ(nifCelda(pagina->Campo(5)), "12345678Z");
}

}  // namespace
