#include <core/bloqueimpresion.h>
#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <core/datosfamiliares.h>

#include <platform/base/campos.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace bloque100;

namespace {

void ponTexto(unsigned char* b, std::size_t desplazamiento, const char* texto, std::size_t ancho)
{
    campos::pon(reinterpret_cast<char*>(b + desplazamiento), ancho, texto);
}

class AsistenteGuion : public IAsistenteFamiliar {
public:
    int Ejecuta(const std::string&, DatosAsistenteFamiliar& datos) override
    {
        if (cambio)
            cambio(datos);
        return resultado;
    }
    int resultado = 1;
    std::function<void(DatosAsistenteFamiliar&)> cambio;
};

class DatosFamiliaresTest : public ::testing::Test {
protected:
    AsistenteGuion asistente;
    CContexto contexto;
    CRentaDoc doc {contexto, nullptr, &asistente};
    unsigned char* b = doc.bloque().datos.data();
};

}  // namespace

TEST(DameCodigoConyuge, SpouseCode2WithDateOfDeathCountsAsSpouse)
{
    struct Caso {
        unsigned char codigo;
        unsigned char byte7;
        const char* fechaDefuncion;
        int esperado;
    };
    const Caso casos[] = {
        {2, 0, "01052000", 1}, {2, 0, "        ", 2}, {2, 0, "", 2}, {2, 1, "01052000", 2},
        {1, 0, "", 1},         {0, 0, "01052000", 0}, {3, 0, "01052000", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.codigo) << "/" << int(c.byte7) << "/" << c.fechaDefuncion);
        unsigned char dp[592] = {};
        dp[kDpCodigoConyuge] = c.codigo;
        dp[kDpIndicadorConyuge] = c.byte7;
        std::memcpy(dp + kDpFechaDefuncionConyuge, c.fechaDefuncion, std::strlen(c.fechaDefuncion));
        EXPECT_EQ(DameCodigoConyuge(dp), c.esperado);
    }
}

TEST_F(DatosFamiliaresTest, DeterminaSujetosBringsInBothChildrenAndTheFamilyView)
{
    b[kDpHijos] = 1;
    doc.DeterminaSujetos();
    const std::int32_t conHijos[5] = {1, 1, 0, 1, 1};
    EXPECT_EQ(std::memcmp(doc.sujetos(), conHijos, sizeof conHijos), 0);
    EXPECT_EQ(doc.vistaPersona(), 1);
    EXPECT_EQ(b[kDpCopiaHijos], 1);

    b[kDpHijos] = 0;
    b[kDpCodigoConyuge] = 3;
    doc.DeterminaSujetos();
    const std::int32_t solo[5] = {0, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(doc.sujetos(), solo, sizeof solo), 0);
    EXPECT_EQ(doc.vistaPersona(), 2);
    EXPECT_EQ(b[kDpDerivado], 3);

    b[kDpMarcaA] = 1;
    b[kDpMarcaB] = 1;
    doc.DeterminaSujetos();
    EXPECT_EQ(b[kDpDerivado], 1);
}

TEST_F(DatosFamiliaresTest, NameTextsOfDeclarantAndSpouseViews)
{
    b[kDpCodigoConyuge] = 1;
    doc.DeterminaSujetos();
    for (int p : {2, 3}) {
        ponTexto(b, apellido1(p), "GARCIA", 15);
        ponTexto(b, nombre(p), "JUAN", 15);
    }
    ponTexto(b, nif(2), "12345678Z", 9);
    ponTexto(b, nifOtroConyuge(2), "X1234567L", 9);
    ponTexto(b, apellido1OtroConyuge(2), "LOPEZ", 15);
    ponTexto(b, apellido2OtroConyuge(2), "PEREZ", 15);
    ponTexto(b, nombreOtroConyuge(2), "ANA", 15);

    doc.PonVistaPersona(2);
    doc.PreparaIdentificacion();
    EXPECT_EQ(std::string(doc.m_nifPrimero), "12345678Z");
    EXPECT_EQ(std::string(doc.m_nombrePrimero), "GARCIA JUAN");
    EXPECT_EQ(std::string(doc.m_nifSegundo), "X1234567L");
    EXPECT_EQ(std::string(doc.m_nombreSegundo), "LOPEZ PEREZ, ANA");

    doc.PonVistaPersona(3);
    doc.PreparaIdentificacion();
    EXPECT_EQ(std::string(doc.m_nombrePrimero), "GARCIA , JUAN");

    doc.PonVistaPersona(4);
    doc.PreparaIdentificacion();
    EXPECT_EQ(doc.m_nifSegundo[0], '\0');
    EXPECT_EQ(doc.m_nombreSegundo[0], '\0');
}

TEST_F(DatosFamiliaresTest, NifTests)
{
    auto descendiente = [&](int i) { return kDescendientes + kAnchoFilaFamiliar * i; };
    auto ascendiente = [&](int i) { return kAscendientes + kAnchoFilaFamiliar * i; };

    // Equal NIFs starting with "N" are allowed among the family; a real NIF twice is not.
    ponTexto(b, descendiente(0), "N0000001A", 9);
    ponTexto(b, descendiente(1), "N0000001A", 9);
    EXPECT_EQ(doc.NifsFamiliaresDistintos(), 1);
    ponTexto(b, nif(2), "12345678Z", 9);
    ponTexto(b, ascendiente(3), "12345678Z", 9);
    EXPECT_EQ(doc.NifsFamiliaresDistintos(), 0);

    EXPECT_EQ(doc.NifsDistintos(), 1);
    EXPECT_EQ(doc.NifsHijosDistintos(), 1);
    ponTexto(b, nif(4), "87654321X", 9);
    ponTexto(b, nif(5), "87654321X", 9);
    EXPECT_EQ(doc.NifsHijosDistintos(), 0);
    EXPECT_EQ(doc.NifsDistintos(), 0);

    // Descendants born before 1985 need a valid NIF; later ones are not checked.
    std::memset(b + kDescendientes, 0, kAnchoFilaFamiliar * kNumDescendientes);
    EXPECT_EQ(doc.NifsDescendientesCorrectos(), 1);
    ponTexto(b, descendiente(2) + kFilaAnioNacimiento, "1980", 4);
    EXPECT_EQ(doc.NifsDescendientesCorrectos(), 0);
    ponTexto(b, descendiente(2), "12345678Z", 9);
    EXPECT_EQ(doc.NifsDescendientesCorrectos(), 1);
    ponTexto(b, descendiente(2), "12345678A", 9);
    EXPECT_EQ(doc.NifsDescendientesCorrectos(), 0);
    ponTexto(b, descendiente(2) + kFilaAnioNacimiento, "1990", 4);
    ponTexto(b, descendiente(2), "N1", 9);
    EXPECT_EQ(doc.NifsDescendientesCorrectos(), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + descendiente(2)), 9), "N1       ");

    std::memset(b + kAscendientes, 0, kAnchoFilaFamiliar * kNumAscendientes);
    EXPECT_EQ(doc.NifsAscendientesCorrectos(), 1);
    b[ascendiente(1) + kFilaMarca] = 1;
    EXPECT_EQ(doc.NifsAscendientesCorrectos(), 0);
    ponTexto(b, ascendiente(1), "12345678Z", 9);
    EXPECT_EQ(doc.NifsAscendientesCorrectos(), 1);
}

TEST(QuitaAcentos, CapitalVowelsOnly)
{
    const std::string entrada = "\xC1\xC0\xC2\xC4\xC9\xCB\xCD\xCF\xD3\xD6\xDA\xDC\xC3\xD5\xD1\xE1z";
    EXPECT_EQ(CRentaDoc::QuitaAcentos(entrada), "AAAAEEIIOOUU\xC3\xD5\xD1\xE1z");
}

TEST_F(DatosFamiliaresTest, CancelledWizardKeepsBlockAndPersonView)
{
    b[kDpHijos] = 1;
    doc.DeterminaSujetos();
    doc.OnHijo2();
    b[5000] = 9;
    const auto antes = doc.bloque().datos;
    asistente.resultado = 0;
    asistente.cambio = [](DatosAsistenteFamiliar& d) { d.personales[kDpHijos] = 0; };

    EXPECT_EQ(doc.EditaDatosFamiliares(0), 0);

    EXPECT_EQ(doc.bloque().datos, antes);
    EXPECT_EQ(doc.vistaPersona(), 5);
    EXPECT_EQ(doc.identificacionCambiada(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DatosFamiliaresTest, WizardResultIsCarriedIntoTheBlock)
{
    // A spouse who died, a child answer, and a request to clear everything else.
    b[kDpHijos] = 1;
    doc.DeterminaSujetos();
    doc.OnHijo1();
    b[30000] = 7;
    b[1847] = 'X';
    asistente.cambio = [](DatosAsistenteFamiliar& d) {
        d.personales[kDpCodigoConyuge] = 2;
        d.personales[kDpHijos] = 0;
        std::memcpy(d.personales.data() + kDpFechaDefuncionConyuge, "01052000", 8);
        std::memcpy(d.personales.data() + kDpAnioConyugeFallecido, "1950", 4);
        std::memcpy(d.personales.data() + kDpAnioNacimientoDeclarante, "1955", 4);
        std::memcpy(d.personales.data() + dpComunidad(3), "07", 2);
        const double grado = 45.0;
        std::memcpy(d.personales.data() + kDpMinusvalia2, &grado, 8);
        std::memcpy(d.descendientes.data(), "12345678Z", 9);
        d.borraDatos = 1;
    };

    EXPECT_EQ(doc.EditaDatosFamiliares(0), 1);

    EXPECT_EQ(doc.identificacionCambiada(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(b[30000], 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + kDfDefuncionConyuge), 8), "01052000");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 1736), 4), "1950");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 1728), 4), "1955");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 2534), 2), "07");
    double grado = 0;
    std::memcpy(&grado, b + 2504, 8);
    EXPECT_EQ(grado, 45.0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + kDescendientes), 9), "12345678Z");
    // Spouse code 2 with a date of death is code 1: marks 3, 3, 2; the spouse's fields stay.
    EXPECT_EQ(b[marcaSituacion(0, 3)], 1);
    EXPECT_EQ(b[marcaSituacion(1, 3)], 1);
    EXPECT_EQ(b[marcaSituacion(2, 2)], 1);
    EXPECT_EQ(b[marcaSituacion(2, 3)], 0);
    // Child 1 no longer takes part; the spouse makes the family view.
    EXPECT_EQ(doc.vistaPersona(), 1);

    asistente.cambio = [](DatosAsistenteFamiliar& d) {
        d.personales[kDpCodigoConyuge] = 3;
        std::memset(d.personales.data() + kDpFechaDefuncionConyuge, 0, 8);
    };
    b[1847] = 'X';
    b[2442] = 'Y';
    EXPECT_EQ(doc.EditaDatosFamiliares(0), 1);
    EXPECT_EQ(b[1847], 0);
    EXPECT_EQ(b[2442], 0);
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(b[marcaSituacion(g, 4)], 1);
    EXPECT_EQ(doc.vistaPersona(), 2);
}
