/*
 * Checks how the document derives persons, names and civil status marks from the family data, and
 * how the wizard's answers reach the declaration. The tests write raw bytes at named offsets of
 * the document's block, call a method and look at the bytes, the person in view and the modified
 * flag. DeterminaSujetos has to run after the personal bytes change, because the list of subjects
 * and the view are worked out there. The wizard is replaced by a scripted object that changes the
 * data it is handed and returns a chosen result.
 */
#include <calc/bloquedatos100.h>
#include <core/ccontexto.h>
#include <core/crentadoc.h>
#include <core/datosfamiliares.h>

#include <platform/base/campos.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace DatosFamiliares;
namespace DP = DatosPersonales;

namespace {

void ponTextoFamiliar(unsigned char* b, std::size_t desplazamiento, const char* texto, std::size_t ancho)
{
    campos::pon(reinterpret_cast<char*>(b + desplazamiento), ancho, texto);
}

// Plays the part of the user in the wizard: cambio is what gets typed, and resultado is 1 to
// accept or 0 to cancel. The changes are made in both cases, so a cancelled run can show that they
// are dropped.
class AsistenteGuion : public IAsistenteFamiliar {
public:
    int Ejecuta(const std::string&, DatosAsistenteFamiliar& datos) override
    {
        // Calling an empty std::function throws, so a test that sets no change needs this check.
        if (cambio)
            cambio(datos);
        return resultado;
    }
    int resultado = 1;
    std::function<void(DatosAsistenteFamiliar&)> cambio;
};

class DatosFamiliaresTest : public ::testing::Test {
protected:
    // The document receives references to the next two objects' kind of data, so asistente and
    // contexto are declared before it and destroyed after it.
    AsistenteGuion asistente;
    CContexto contexto;
    CRentaDoc doc{contexto, nullptr, &asistente};
    // Both pointers are taken once, and the tests go on using them after the wizard has run, so
    // the block must keep its storage. Personal data offsets apply to b directly, family data
    // offsets to df.
    unsigned char* b = doc.bloque().datos.data();
    unsigned char* df = doc.bloque().registro(DatosFamiliares::Posicion);
};

}  // namespace

TEST(DameCodigoConyuge, SpouseCode2WithDateOfDeathCountsAsSpouse)
{
    // Code 2 turns into 1 when there is a date of death and byte7 is 0. A blank date, a zeroed
    // date or a set byte7 leaves it at 2, and codes 0, 1 and 3 come back as they are.
    struct Caso {
        unsigned char codigo;
        unsigned char byte7;
        const char* fechaDefuncion;
        int esperado;
    };
    const Caso casos[] = {
        {2, 0, "01052000", 1}, {2, 0, "        ", 2}, {2, 0, "", 2},         {2, 1, "01052000", 2},
        {1, 0, "", 1},         {0, 0, "01052000", 0}, {3, 0, "01052000", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.codigo) << "/" << int(c.byte7) << "/" << c.fechaDefuncion);
        unsigned char dp[DP::Posicion.tamano] = {};
        dp[DP::CodigoConyuge] = c.codigo;
        dp[DP::SinFallecido] = c.byte7;
        // Copies no terminator; for the empty text nothing is copied and the date stays as zero
        // bytes.
        std::memcpy(dp + DP::FechaFallecimientoConyuge, c.fechaDefuncion, std::strlen(c.fechaDefuncion));
        EXPECT_EQ(DameCodigoConyuge(dp), c.esperado);
    }
}

TEST_F(DatosFamiliaresTest, DeterminaSujetosBringsInBothChildrenAndTheFamilyView)
{
    b[DP::Hijos] = 1;
    doc.DeterminaSujetos();
    // The elements stand for the family unit, declarant, spouse and the two children. The children
    // alone are enough to bring in the family unit, with no spouse present.
    const std::int32_t conHijos[5] = {1, 1, 0, 1, 1};
    EXPECT_EQ(std::memcmp(doc.sujetos(), conHijos, sizeof conHijos), 0);
    EXPECT_EQ(doc.vistaPersona(), 1);
    EXPECT_EQ(b[DP::CopiaHijos], 1);

    // Without children and with spouse code 3 the declarant is left alone, so the view moves from
    // the family unit, 1, to the declarant, 2.
    b[DP::Hijos] = 0;
    b[DP::CodigoConyuge] = 3;
    doc.DeterminaSujetos();
    const std::int32_t solo[5] = {0, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(doc.sujetos(), solo, sizeof solo), 0);
    EXPECT_EQ(doc.vistaPersona(), 2);
    EXPECT_EQ(b[DP::CodigoUnidadFamiliar], 3);

    // With both marks set the family unit code becomes 1 although the spouse code is still 3.
    b[DP::MarcaFallecimiento] = 1;
    b[DP::MarcaUnidad] = 1;
    doc.DeterminaSujetos();
    EXPECT_EQ(b[DP::CodigoUnidadFamiliar], 1);
}

TEST_F(DatosFamiliaresTest, DerivedBytesFollowWithoutModifyingTheDeclaration)
{
    // A stored block whose derived bytes disagree with the bytes they come from.
    b[DP::Hijos] = 1;
    b[DP::CopiaHijos] = 0;
    b[DP::CodigoConyuge] = 3;
    b[DP::CodigoUnidadFamiliar] = 0;

    // Rewrites the two derived bytes from their sources. That is a recalculation and not a change
    // by the user, so the modified flag must stay off.
    doc.DeterminaSujetos();

    EXPECT_EQ(b[DP::CopiaHijos], 1);
    EXPECT_EQ(b[DP::CodigoUnidadFamiliar], 3);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DatosFamiliaresTest, NameTextsOfDeclarantAndSpouseViews)
{
    b[DP::CodigoConyuge] = 1;
    doc.DeterminaSujetos();
    for (int p : {2, 3}) {
        ponTextoFamiliar(df, apellido1(p), "GARCIA", AnchoNombre);
        ponTextoFamiliar(df, nombre(p), "JUAN", AnchoNombre);
    }
    ponTextoFamiliar(df, nif(2), "12345678Z", AnchoNif);
    ponTextoFamiliar(df, nifOtroConyuge(2), "X1234567L", AnchoNif);
    ponTextoFamiliar(df, apellido1OtroConyuge(2), "LOPEZ", AnchoNombre);
    ponTextoFamiliar(df, apellido2OtroConyuge(2), "PEREZ", AnchoNombre);
    ponTextoFamiliar(df, nombreOtroConyuge(2), "ANA", AnchoNombre);

    // Changing the view does not fill the texts; PreparaIdentificacion does, and has to be called
    // after each change.
    doc.PonVistaPersona(2);
    doc.PreparaIdentificacion();
    EXPECT_EQ(std::string(doc.m_nifPrimero), "12345678Z");
    EXPECT_EQ(std::string(doc.m_nombrePrimero), "GARCIA JUAN");
    EXPECT_EQ(std::string(doc.m_nifSegundo), "X1234567L");
    EXPECT_EQ(std::string(doc.m_nombreSegundo), "LOPEZ PEREZ, ANA");

    doc.PonVistaPersona(3);
    doc.PreparaIdentificacion();
    // The spouse's view puts a comma before the first name. The empty second surname still leaves
    // its separating blank, hence "GARCIA , JUAN".
    EXPECT_EQ(std::string(doc.m_nombrePrimero), "GARCIA , JUAN");

    doc.PonVistaPersona(4);
    doc.PreparaIdentificacion();
    // The earlier views filled these texts, so a child's view has to empty them and not just skip
    // them.
    EXPECT_EQ(doc.m_nifSegundo[0], '\0');
    EXPECT_EQ(doc.m_nombreSegundo[0], '\0');
}

// Four checks of different reach share one block, so the order of the steps matters: each one
// builds on the NIFs left by those before it.
TEST_F(DatosFamiliaresTest, NifTests)
{
    // Equal NIFs starting with "N" are allowed among the family; a real NIF twice is not.
    ponTextoFamiliar(df, descendiente(0), "N0000001A", AnchoNif);
    ponTextoFamiliar(df, descendiente(1), "N0000001A", AnchoNif);
    EXPECT_EQ(doc.NifsFamiliaresDistintos(), 1);
    ponTextoFamiliar(df, nif(2), "12345678Z", AnchoNif);
    ponTextoFamiliar(df, ascendiente(3), "12345678Z", AnchoNif);
    EXPECT_EQ(doc.NifsFamiliaresDistintos(), 0);

    // The declarant's NIF is repeated in an ascendant's row, which the family check above counts
    // and this one does not.
    EXPECT_EQ(doc.NifsDistintos(), 1);
    EXPECT_EQ(doc.NifsHijosDistintos(), 1);
    ponTextoFamiliar(df, nif(4), "87654321X", AnchoNif);
    ponTextoFamiliar(df, nif(5), "87654321X", AnchoNif);
    EXPECT_EQ(doc.NifsHijosDistintos(), 0);
    // The repeated NIF of the two children fails this check as well as the children's own.
    EXPECT_EQ(doc.NifsDistintos(), 0);

    // Descendants born before 1985 need a valid NIF; later ones are not checked.
    std::memset(df + Descendientes, 0, TamanoFila * NumDescendientes);
    // Rows of zero bytes hold no birth year and pass without a NIF.
    EXPECT_EQ(doc.NifsDescendientesCorrectos(), 1);
    ponTextoFamiliar(df, descendiente(2) + Anio, "1980", AnchoAnio);
    EXPECT_EQ(doc.NifsDescendientesCorrectos(), 0);
    ponTextoFamiliar(df, descendiente(2), "12345678Z", AnchoNif);
    EXPECT_EQ(doc.NifsDescendientesCorrectos(), 1);
    // 12345678 modulo 23 is 14, the letter Z, so the same number with an A is refused.
    ponTextoFamiliar(df, descendiente(2), "12345678A", AnchoNif);
    EXPECT_EQ(doc.NifsDescendientesCorrectos(), 0);
    ponTextoFamiliar(df, descendiente(2) + Anio, "1990", AnchoAnio);
    ponTextoFamiliar(df, descendiente(2), "N1", AnchoNif);
    EXPECT_EQ(doc.NifsDescendientesCorrectos(), 1);
    // The unchecked NIF is also left as written, padded to the width of the field.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(df + descendiente(2)), AnchoNif), "N1       ");

    std::memset(df + Ascendientes, 0, TamanoFila * NumAscendientes);
    EXPECT_EQ(doc.NifsAscendientesCorrectos(), 1);
    // An ascendant needs a NIF once this mark is set; the empty rows above passed without one.
    df[ascendiente(1) + MarcaAscendiente] = 1;
    EXPECT_EQ(doc.NifsAscendientesCorrectos(), 0);
    ponTextoFamiliar(df, ascendiente(1), "12345678Z", AnchoNif);
    EXPECT_EQ(doc.NifsAscendientesCorrectos(), 1);
}

TEST(QuitaAcentos, CapitalVowelsOnly)
{
    // Twelve accented vowels lose their accent, while the capital A and O with tilde, the N with
    // tilde and the small accented a stay. The final z also ends the hexadecimal escape before it,
    // which would go on through any hexadecimal digit.
    const std::string entrada = "\xC1\xC0\xC2\xC4\xC9\xCB\xCD\xCF\xD3\xD6\xDA\xDC\xC3\xD5\xD1\xE1z";
    EXPECT_EQ(CRentaDoc::QuitaAcentos(entrada), "AAAAEEIIOOUU\xC3\xD5\xD1\xE1z");
}

TEST_F(DatosFamiliaresTest, CancelledWizardKeepsBlockAndPersonView)
{
    b[DP::Hijos] = 1;
    doc.DeterminaSujetos();
    doc.OnHijo2();
    // Written straight into the block, behind the document's back, so it does not set the modified
    // flag checked at the end.
    b[DatosApartadoA::Posicion.offset] = 9;
    // A copy and not a reference, taken after the last direct write, so that the comparison covers
    // the whole block.
    const auto antes = doc.bloque().datos;
    asistente.resultado = 0;
    asistente.cambio = [](DatosAsistenteFamiliar& d) { d.personales[DP::Hijos] = 0; };

    EXPECT_EQ(doc.EditaDatosFamiliares(0), 0);

    EXPECT_EQ(doc.bloque().datos, antes);
    EXPECT_EQ(doc.vistaPersona(), 5);
    EXPECT_EQ(doc.identificacionCambiada(), 0);
    EXPECT_FALSE(doc.IsModified());
}

// The civil status chosen in the wizard is page 1's mark for the family unit, the declarant and
// the spouse; the texts of page 1 around those marks stay as they were.
TEST_F(DatosFamiliaresTest, TheWizardsCivilStatusIsPage1sMarkAndNothingElseMoves)
{
    // These 13 bytes belong to text fields of page 1 and would show a mark written at a wrong
    // offset.
    for (int p = 1; p <= 5; ++p)
        std::memcpy(df + campo14(p), "SANTA CRUZ DE", 13);
    const struct {
        int codigo;
        int marca;
    } casos[] = {{0, 1}, {3, 4}};
    // Both cases use the same document, so the second also proves that the old mark is cleared:
    // code 0 sets mark 1, then code 3 sets mark 4 and mark 1 must return to 0.
    for (const auto& caso : casos) {
        asistente.cambio = [&caso](DatosAsistenteFamiliar& d) { d.personales[DP::CodigoConyuge] = caso.codigo; };

        EXPECT_EQ(doc.EditaDatosFamiliares(0), 1);

        for (int p = 1; p <= 3; ++p)
            for (int m = 1; m <= 4; ++m)
                EXPECT_EQ(df[marcaEstadoCivil(m, p)], m == caso.marca ? 1 : 0)
                    << "code " << caso.codigo << " view " << p << " mark " << m;
        for (int p = 1; p <= 5; ++p)
            EXPECT_EQ(std::string(reinterpret_cast<char*>(df + campo14(p)), 13), "SANTA CRUZ DE") << "view " << p;
    }
}

TEST_F(DatosFamiliaresTest, WizardResultIsCarriedIntoTheBlock)
{
    // A spouse who died, a child answer, and a request to clear everything else.
    b[DP::Hijos] = 1;
    doc.DeterminaSujetos();
    doc.OnHijo1();
    // A byte in another section, set to 7 so that its return to 0 shows that the request to clear
    // was carried out.
    const std::size_t otraSeccion = DatosApartadoG2::Posicion.offset;
    b[otraSeccion] = 7;
    df[nifOtroConyuge(1)] = 'X';
    asistente.cambio = [](DatosAsistenteFamiliar& d) {
        d.personales[DP::CodigoConyuge] = 2;
        d.personales[DP::Hijos] = 0;
        std::memcpy(d.personales.data() + DP::FechaFallecimientoConyuge, "01052000", AnchoFecha);
        std::memcpy(d.personales.data() + DP::AnioConyugeFallecido, "1950", AnchoAnio);
        std::memcpy(d.personales.data() + DP::AnioNacimientoDeclarante, "1955", AnchoAnio);
        std::memcpy(d.personales.data() + DP::comunidad(3), "07", DP::AnchoComunidad);
        const double grado = 45.0;
        // The degree is a double inside a byte array, so it is copied bytewise instead of being
        // written through a cast pointer.
        std::memcpy(d.personales.data() + DP::minusvalia(2), &grado, sizeof grado);
        std::memcpy(d.descendientes.data(), "12345678Z", AnchoNif);
        d.borraDatos = 1;
    };

    EXPECT_EQ(doc.EditaDatosFamiliares(0), 1);

    EXPECT_EQ(doc.identificacionCambiada(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(b[otraSeccion], 0);
    auto texto = [this](std::size_t campo, std::size_t ancho) {
        return std::string(reinterpret_cast<char*>(df + campo), ancho);
    };
    EXPECT_EQ(texto(DefuncionConyuge, AnchoFecha), "01052000");
    // The late spouse's birth year goes to person 3, and the declarant's is also shown in the
    // family unit's item, person 1.
    EXPECT_EQ(texto(anioNacimiento(3), AnchoAnio), "1950");
    EXPECT_EQ(texto(anioNacimiento(1), AnchoAnio), "1955");
    EXPECT_EQ(texto(copiaComunidad(3), DP::AnchoComunidad), "07");
    double grado = 0;
    std::memcpy(&grado, df + CopiasMinusvaliaConyuge[0], sizeof grado);
    EXPECT_EQ(grado, 45.0);
    EXPECT_EQ(texto(Descendientes, AnchoNif), "12345678Z");
    // Spouse code 2 with a date of death is code 1: marks 3, 3, 2; the spouse's fields stay.
    EXPECT_EQ(df[marcaEstadoCivil(3, 1)], 1);
    EXPECT_EQ(df[marcaEstadoCivil(3, 2)], 1);
    EXPECT_EQ(df[marcaEstadoCivil(2, 3)], 1);
    EXPECT_EQ(df[marcaEstadoCivil(3, 3)], 0);
    // Child 1 no longer takes part; the spouse makes the family view.
    EXPECT_EQ(doc.vistaPersona(), 1);

    // Second run, on the block the first one left: code 3 and no date of death mean that there is
    // no spouse.
    asistente.cambio = [](DatosAsistenteFamiliar& d) {
        d.personales[DP::CodigoConyuge] = 3;
        std::memset(d.personales.data() + DP::FechaFallecimientoConyuge, 0, AnchoFecha);
    };
    // The last entry of the table is dirtied together with the NIF, to show that the clearing
    // reaches the end of the list.
    const Campo ultimo = CamposOtroConyuge[std::size(CamposOtroConyuge) - 1];
    df[nifOtroConyuge(1)] = 'X';
    df[ultimo.offset] = 'Y';
    EXPECT_EQ(doc.EditaDatosFamiliares(0), 1);
    EXPECT_EQ(df[nifOtroConyuge(1)], 0);
    EXPECT_EQ(df[ultimo.offset], 0);
    // The family unit, declarant and spouse views all take mark 4.
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(df[marcaEstadoCivil(4, g + 1)], 1);
    // With neither children nor spouse the family unit disappears, and the view falls back from 1
    // to the declarant.
    EXPECT_EQ(doc.vistaPersona(), 2);
}
