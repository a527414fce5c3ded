// Page 301: the option marks that exclude one another and the community code that follows the two
// flags, the declarant's display name, the NIF check, the province look-up and the print marks.
#include "entornopatrimonio.h"

#include <pages/patrimonio/pat001.h>
#include <pages/patrimonio/pat001controllist.h>

#include <calc/bloquedatos714.h>
#include <views/controldescriptor.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;

// Turns an offset inside the page's record into one inside the whole block, which is what b() is
// indexed with.
constexpr std::size_t p1(std::size_t c) { return P1::Posicion.en(c); }

struct Pagina301 : ::testing::Test {
    EntornoPatrimonio e;
    // Declared after the environment so that it is destroyed first, because the page's fields
    // point into the environment's data block.
    std::unique_ptr<PAT001> pagina;

    void SetUp() override { pagina = e.Abre<PAT001>(); }
    unsigned char* b() { return e.bloque(); }
    // What the editor does: the typed text blank-padded over the cell, then the page's check.
    int teclea(int campo, const std::string& texto)
    {
        ControlDescriptor* d = pagina->Campo(campo);
        auto* v = static_cast<unsigned char*>(d->valor);
        // Blanks fill the cell's full width first, so that a shorter text leaves no tail of the
        // former one. The text must not be longer than digitos.
        std::memset(v, ' ', static_cast<std::size_t>(d->digitos));
        std::memcpy(v, texto.data(), texto.size());
        return pagina->OnCellChanged(campo);
    }
    // Stores the mark directly and then runs the page's handler for a chosen value, the step that
    // clears the marks excluded by it.
    int marca(int campo, unsigned char valor)
    {
        *static_cast<unsigned char*>(pagina->Campo(campo)->valor) = valor;
        return pagina->OnSeleccionCampo(campo);
    }
    // Returns both bytes even when they are zero, which lets the tests tell a cleared code from a
    // blank one.
    std::string comunidad() { return Texto(b(), p1(P1::Campo33), 2); }
};

// The first half goes through the page's handler, where the last mark chosen wins. The second half
// writes the flags by hand and applies the list's rules directly.
TEST_F(Pagina301, UnaMarcaDeSituacionQuitaLasOtrasYElCodigoDeComunidadSigueALasMarcas)
{
    marca(31, 1);
    marca(33, 1);
    EXPECT_EQ(b()[p1(P1::Opcion1)], 0);
    EXPECT_EQ(b()[p1(P1::Opcion3)], 1);
    b()[p1(P1::Opcion1)] = 1;  // both set by hand: the one chosen stays
    EXPECT_EQ(marca(32, 1), 1);
    EXPECT_EQ(b()[p1(P1::Opcion1)], 0);
    EXPECT_EQ(b()[p1(P1::Opcion2)], 1);
    EXPECT_EQ(b()[p1(P1::Opcion3)], 0);

    struct Caso {
        unsigned char primera, segunda;
        const char* codigo;
        bool soloLectura;
    };
    const Caso casos[] = {
        {0, 'X', "20", true},  // the second flag gives the code 20, fixed
        {0, 1, "20", true},
        {1, 0, "\0\0", true},  // the first flag leaves no code
        {0, 0, "\0\0", false},
    };
    for (const Caso& c : casos) {
        // A code that no case expects is put back every time, so a result left over from the
        // previous case cannot pass.
        PonTexto(b(), p1(P1::Campo33), "13");
        b()[p1(P1::PrimeraMarca)] = c.primera;
        b()[p1(P1::SegundaMarca)] = c.segunda;
        pagina->ListaPagina()->AplicaReglas(0);
        // The length is given because the expected code may be two zero bytes, which would
        // otherwise end the string at once.
        EXPECT_EQ(comunidad(), std::string(c.codigo, 2)) << int(c.primera) << int(c.segunda);
        EXPECT_EQ(pagina->Campo(34)->SoloLectur != 0, c.soloLectura) << int(c.primera) << int(c.segunda);
    }
}

TEST_F(Pagina301, LaPrimeraMarcaQuitaLaSegundaYLaComunidad)
{
    b()[p1(P1::SegundaMarca)] = 1;
    PonTexto(b(), p1(P1::Campo33), "20");
    EXPECT_EQ(marca(5, 1), 1);
    EXPECT_EQ(b()[p1(P1::SegundaMarca)], 0);
    EXPECT_EQ(comunidad(), std::string(2, '\0'));
    EXPECT_TRUE(pagina->Campo(34)->SoloLectur);
    EXPECT_EQ(e.documento.identificacionCambiada(), 1);
}

// The comma depends on the surnames alone: without them the given name stands by itself, and
// without a given name the comma and its blank remain.
TEST_F(Pagina301, ElNombreQueMuestranLasPaginas)
{
    struct Caso {
        const char* apellidos;
        const char* nombre;
        const char* esperado;
    };
    const Caso casos[] = {{"GARCIA", "ANA", "GARCIA, ANA"}, {"", "ANA", "ANA"}, {"GARCIA LOPEZ", "", "GARCIA LOPEZ, "}};
    for (const Caso& c : casos) {
        // Without the blanks the second case, whose surnames are empty, would still read GARCIA
        // from the first.
        std::memset(b() + p1(P1::Apellidos), ' ', 30);
        std::memset(b() + p1(P1::Nombre), ' ', 15);
        PonTexto(b(), p1(P1::Apellidos), c.apellidos);
        PonTexto(b(), p1(P1::Nombre), c.nombre);
        EXPECT_EQ(pagina->OnDetalleCambiado(8), 0);
        EXPECT_STREQ(e.documento.m_nombreDeclarante, c.esperado);
    }
    EXPECT_EQ(e.documento.identificacionCambiada(), 0) << "a new name renumbers nothing";
    // The name dialog stores its record and tells the page as a chosen value.
    PonTexto(b(), p1(P1::Apellidos), "PEREZ SOLER                   ");
    PonTexto(b(), p1(P1::Nombre), "ANA");
    EXPECT_EQ(pagina->OnSeleccionCampo(8), 1);
    EXPECT_STREQ(e.documento.m_nombreDeclarante, "PEREZ SOLER, ANA");
    EXPECT_EQ(e.documento.identificacionCambiada(), 0) << "a new name renumbers nothing";
    EXPECT_EQ(pagina->Campo(8)->DatosEnlace, b() + p1(P1::NombreRegistro)) << "the dialog edits the name record";
}

// The letter follows from the number modulo 23: 12345678 leaves 14, which stands for Z, so the
// same number with A is rejected.
TEST_F(Pagina301, UnNifNoValidoSeRechazaYUnoValidoLlegaALaIdentificacion)
{
    EXPECT_EQ(teclea(7, "12345678A"), 0);
    EXPECT_EQ(e.mensajes.claves().size(), 1u);
    EXPECT_EQ(e.documento.m_nifPrimero[0], '\0') << "nothing reaches the identification area";

    EXPECT_EQ(teclea(7, "12345678Z"), 1);
    EXPECT_EQ(std::string(e.documento.m_nifPrimero, 9), "12345678Z");
    EXPECT_EQ(e.documento.identificacionCambiada(), 1);
}

// The name is matched without regard to case, and an unknown one is still accepted, since the
// handler returns 1 and leaves the postal code alone.
TEST_F(Pagina301, LaProvinciaDaElPrincipioDelCodigoPostal)
{
    PonTexto(b(), p1(P1::DomicilioDeclarante.codigoPostal), "99999");
    EXPECT_EQ(teclea(17, "Atlantida"), 1);
    EXPECT_EQ(Texto(b(), p1(P1::DomicilioDeclarante.codigoPostal), 5), "99999") << "an unknown name changes nothing";

    // The literal is split after \xE1 because the letters c and e that follow are hexadecimal
    // digits and would be read as part of the escape.
    EXPECT_EQ(teclea(17,
                     "c\xE1"
                     "ceres"),
              1);  // Windows-1252, as the cell stores it
    // The last three digits are blanked along with the change of province, so 99999 becomes 10 and
    // three blanks.
    EXPECT_EQ(Texto(b(), p1(P1::DomicilioDeclarante.codigoPostal), 5), "10   ");
    // The move to the next field is posted, so it takes effect only once the events are processed.
    QApplication::processEvents();
    EXPECT_EQ(pagina->campoDestino(), 17) << "the editor goes to the postal code";

    EXPECT_EQ(teclea(29, "madrid"), 1);
    EXPECT_EQ(Texto(b(), p1(P1::DomicilioRepresentante.codigoPostal), 2), "28");
    // The first 15 characters are "SANTA CRUZ DE T", enough to find the province although the full
    // name has 22.
    EXPECT_EQ(pagina->CodigoProvincia("SANTA CRUZ DE TENERIFE"), "38") << "15 characters decide";
}

// SetPrintMarks fills the list's own buffers from the declaration, so it has to be called again
// after each change of the data.
TEST_F(Pagina301, LasMarcasImpresas)
{
    PAT001ControlList& l = *pagina->ListaPagina();
    PonTexto(b(), p1(P1::Referencia), "714000.1234.5678.90");
    PonTexto(b(), p1(P1::Apellidos), "GARCIA");
    PonTexto(b(), p1(P1::Nombre), "ANA");
    l.SetPrintMarks(1);
    EXPECT_STREQ(l.marcaImpresa(), " ") << "none of the three marks";
    // The digits before the first point are dropped and the other points removed: 1234, 5678 and
    // 90 join into ten digits, set after ten blanks.
    EXPECT_EQ(std::string(l.referenciaImpresa()).substr(0, 20), std::string(10, ' ') + "1234567890");
    EXPECT_EQ(std::string(l.nombreImpreso(), 6), "GARCIA");
    // The given name starts at a fixed position, 31, however short the surnames are.
    EXPECT_EQ(std::string(l.nombreImpreso() + 31, 3), "ANA");
    EXPECT_EQ(pagina->Campo(8)->valor, l.nombreImpreso());
    // Surnames never typed (zero bytes) still leave the given name in its place.
    std::memset(b() + p1(P1::Apellidos), 0, P1::AnchoApellidos);
    l.SetPrintMarks(1);
    EXPECT_EQ(std::string(l.nombreImpreso(), P1::AnchoApellidos + 3), std::string(P1::AnchoApellidos, ' ') + "ANA");

    b()[p1(P1::Opcion2)] = 1;
    l.SetPrintMarks(1);
    EXPECT_STREQ(l.marcaImpresa(), "4");
    EXPECT_EQ(pagina->Campo(31)->valor, l.marcaImpresa());
}

}  // namespace
