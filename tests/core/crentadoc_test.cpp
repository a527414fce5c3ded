/*
 * Takes CRentaDoc from start to close over a temporary database: creating a declaration with the
 * family-data wizard, opening and saving it, numbering its documents, switching between persons
 * and gathering the texts to print. Test doubles play the user: one wizard edits the copies it is
 * given, the environment answers questions and records pages, panels and hints, and a script
 * collects the messages. The tests that store a declaration add a row, call IniciaDeclaracion, act
 * on the document and close it, then read the row back apart from the document. Those on numbers,
 * references and print texts work on a cleared block without starting a declaration.
 */
#include "documentosprueba.h"

#include <calc/bloquedatos100.h>
#include <core/crentadoc.h>
#include <core/mensajesguion.h>

#include <platform/base/reloj.h>

#include <cstring>

using namespace DatosFamiliares;
namespace DP = DatosPersonales;

namespace {

/// The family-data wizard of a test: applies `cambio` to the copies and answers `resultado`.
class AsistentePrueba : public IAsistenteFamiliar {
public:
    int Ejecuta(const std::string& titulo, DatosAsistenteFamiliar& datos) override
    {
        titulos.push_back(titulo);
        // Runs before the copies are changed, so a test can look at the database as it stands
        // while the wizard is open. Calling an empty std::function throws, hence the checks here
        // and below.
        if (alEjecutar)
            alEjecutar();
        if (cambio)
            cambio(datos);
        return resultado;
    }
    // 1 accepts the data; 0 makes the start of the declaration fail.
    int resultado = 1;
    std::function<void(DatosAsistenteFamiliar&)> cambio;
    std::function<void()> alEjecutar;
    std::vector<std::string> titulos;
};

void ponTexto(unsigned char* b, std::size_t desplazamiento, const char* texto, std::size_t ancho)
{
    campos::pon(reinterpret_cast<char*>(b + desplazamiento), ancho, texto);
}

// Reads up to the first zero byte, so the field must hold one; fields filled with blanks are
// compared by their width instead.
std::string textoEn(const unsigned char* b, std::size_t desplazamiento)
{
    return std::string(reinterpret_cast<const char*>(b + desplazamiento));
}

class CRentaDocTest : public DocumentoConBase {
protected:
    void SetUp() override
    {
        DocumentoConBase::SetUp();
        // Time stands still during a test, so that generated numbers can be compared with literal
        // texts. A test that needs different numbers moves the clock itself.
        reloj::fija({2001, 6, 15, 10, 20, 30});
        // A declarant married (spouse code 1) with one child answer.
        asistente.cambio = [](DatosAsistenteFamiliar& d) {
            d.personales[DP::CodigoConyuge] = 1;
            d.personales[DP::Hijos] = 1;
            std::memcpy(d.personales.data() + DP::AnioNacimientoDeclarante, "1960", 4);
        };
    }
    void TearDown() override
    {
        // The clock setting is shared by the whole process and would carry over into later tests
        // if it were not released.
        reloj::libera();
        DocumentoConBase::TearDown();
    }

    // Adds a row of kind 0 and starts on it as a new declaration, which brings up the wizard. The
    // 1 at the end of the call marks the creation; abre passes 0 there.
    std::unique_ptr<CRentaDoc> creaNueva(const std::string& clave)
    {
        altaFila(base.red(), clave, 0);
        auto doc = std::make_unique<CRentaDoc>(contexto, &entorno, &asistente);
        EXPECT_EQ(doc->IniciaDeclaracion(clave, 0, 1), 1);
        return doc;
    }

    // Returns the document even when the start is expected to fail, so that a test can go on to
    // check how such a document closes.
    std::unique_ptr<CRentaDoc> abre(const std::string& clave, int esperado = 1)
    {
        auto doc = std::make_unique<CRentaDoc>(contexto, &entorno, &asistente);
        EXPECT_EQ(doc->IniciaDeclaracion(clave, 0, 0), esperado);
        return doc;
    }

    MensajesGuion mensajes{contexto.mensajes(), BOTON_ACEPTAR};
    EntornoPrueba entorno;
    AsistentePrueba asistente;
};

}  // namespace

TEST_F(CRentaDocTest, NewDeclarationIsKind0UntilTheWizardThenKind2WithPages)
{
    FilaDatosDec duranteAsistente;
    // Reads the stored row from inside the wizard, before its answer can turn the declaration into
    // kind 2.
    asistente.alEjecutar = [&] { duranteAsistente = leeFila(base.red(), "renta"); };

    auto doc = creaNueva("renta");

    EXPECT_EQ(duranteAsistente.tipodec, 0);
    EXPECT_EQ(asistente.titulos, std::vector<std::string>{"DATOS PERSONALES Y FAMILIARES AL 31/12/2000"});
    EXPECT_EQ(doc->tipo(), 2);
    EXPECT_EQ(doc->listaPaginas().size(), 15u);
    EXPECT_EQ(entorno.mostradas, std::vector<std::string>{"ORD001"});
    EXPECT_TRUE(doc->IsModified());
    // The spouse code set by the wizard makes a family unit, so the document opens on view 1;
    // without a spouse it opens on view 2.
    EXPECT_EQ(doc->vistaPersona(), 1);
    EXPECT_EQ(entorno.paneles[1], "U.FAMILIAR");
    // The pages and checks follow the document's own view and flags.
    ASSERT_EQ(doc->sujetosDeclaracion(), doc->sujetos());
    EXPECT_EQ(doc->modalidad(), 1);

    doc->OnFileSave();
    // Copied after the save and not before, because saving can itself write document numbers and
    // references into the block.
    const auto guardado = doc->bloque().datos;
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(doc->OnCloseDocument());
    doc.reset();

    const FilaDatosDec fila = leeFila(base.red(), "renta");
    EXPECT_EQ(fila.tipodec, 2);
    ASSERT_EQ(fila.datos.size(), BloqueDatos100::kTamanio);
    EXPECT_EQ(std::memcmp(fila.datos.data(), guardado.data(), guardado.size()), 0);

    doc = abre("renta");
    EXPECT_EQ(doc->bloque().datos, guardado);
    EXPECT_EQ(doc->tipo(), 2);
    EXPECT_FALSE(doc->IsModified());
    doc->OnCloseDocument();
}

TEST_F(CRentaDocTest, CancelledWizardFailsTheStartAndTheCloseDeletesTheRow)
{
    // Does not go through creaNueva, which expects the start to succeed.
    creaFila(base.red(), "cancelada", 0);
    asistente.resultado = 0;
    CRentaDoc doc(contexto, &entorno, &asistente);

    EXPECT_EQ(doc.IniciaDeclaracion("cancelada", 0, 1), 0);
    EXPECT_TRUE(entorno.mostradas.empty());
    EXPECT_TRUE(doc.OnCloseDocument());

    EXPECT_TRUE(entorno.preguntas.empty());
    EXPECT_FALSE(leeFila(base.red(), "cancelada").existe);
}

TEST_F(CRentaDocTest, SaveInSpouseViewRebuildsAllFiveAndWarnsOnlyForThatPerson)
{
    auto doc = creaNueva("familia");
    // Points into the live block, so it shows what each save writes; `primera` and `tercera` are
    // copies to compare against.
    unsigned char* b = doc->bloque().registro(Posicion);
    ponTexto(b, nif(2), "X1234567L", AnchoNif);
    ponTexto(b, nif(3), "12345678Z", AnchoNif);
    doc->PonIdentificacionCambiada(1);
    doc->OnFileSave();
    const auto primera = doc->bloque();

    // Spouse view with its reference blanked; declarant and spouse printed.
    doc->OnConyuge();
    // One blank reference is enough for the save to rebuild the numbers of persons 1 to 5 and to
    // clear their printed marks.
    std::memset(b + referencia(3), ' ', AnchoReferencia);
    b[impreso(2)] = 1;
    b[impreso(3)] = 1;
    // One second later, so that rebuilt numbers differ from those in `primera`.
    reloj::fija({2001, 6, 15, 10, 20, 31});
    mensajes.limpia();
    doc->SetModifiedFlag();
    doc->OnFileSave();

    // Persons 2 and 3 were both marked as printed, but the warning comes once, for person 3, the
    // one in view.
    EXPECT_EQ(mensajes.claves(), std::vector<std::string>{"WIN060"});
    // The reminder's text as the program has it: its last sentence goes on after a line break.
    ASSERT_FALSE(mensajes.mostrados().empty());
    EXPECT_NE(mensajes.mostrados()[0].extra.find("Compruebe que todas las \nhojas incorporan"), std::string::npos)
        << mensajes.mostrados()[0].extra;
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(b[impreso(p)], 0);
        EXPECT_NE(std::memcmp(b + justificante(p), primera.registro(Posicion) + justificante(p), AnchoJustificante), 0);
        // Twelve digits, a blank and the control digit, as in "100643262770 6".
        EXPECT_EQ(textoEn(b, justificante(p)).size(), 14u);
    }
    // The part after 9999 comes from the NIF of the person. Without its dots the first reference
    // leaves 5 when divided by 7, so it ends in 7 - 5 = 2; the second divides evenly and ends in
    // 0.
    EXPECT_EQ(textoEn(b, referencia(2)), "Ref.: 9999.91234567.87.07394.2");
    EXPECT_EQ(textoEn(b, referencia(3)), "Ref.: 9999.12345678.87.07395.0");
    // Person 1 was given no NIF, so the reference is blanks throughout.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + referencia(1)), AnchoReferencia),
              std::string(AnchoReferencia, ' '));

    // A missing document number rebuilds too; only the person view's own flag warns.
    b[impreso(2)] = 1;
    std::memset(b + justificante(3), 0, AnchoJustificante);
    mensajes.limpia();
    doc->OnFileSave();
    EXPECT_TRUE(mensajes.claves().empty());
    EXPECT_EQ(b[impreso(2)], 0);
    EXPECT_EQ(textoEn(b, justificante(3)).size(), 14u);

    // Nothing missing and no identification change: nothing is rebuilt.
    const auto tercera = doc->bloque();
    // A later time would show up in the numbers if the save rebuilt them without need, and the
    // printed mark would be cleared.
    reloj::fija({2001, 7, 1, 9, 0, 0});
    b[impreso(3)] = 1;
    doc->OnFileSave();
    EXPECT_TRUE(mensajes.claves().empty());
    EXPECT_EQ(b[impreso(3)], 1);
    // The five document numbers and the five references, in one run.
    EXPECT_EQ(std::memcmp(b + justificante(1), tercera.registro(Posicion) + justificante(1),
                          referencia(5) + AnchoReferencia - justificante(1)),
              0);
    doc->OnCloseDocument();
}

TEST_F(CRentaDocTest, DocumentNumberAndReferenceOfTheDeclarant)
{
    CRentaDoc doc(contexto, &entorno, &asistente);
    doc.BorraDatos();

    EXPECT_EQ(doc.GeneraReferencia("X1234567L", 1), 1);
    EXPECT_EQ(std::string(doc.referencia()), "Ref.: 9999.91234567.87.07162.3");
    // The last digit is 7 less the remainder by 7, or 0 when there is none: 100643262770 leaves 1
    // and gets 6, 714699962770 leaves 3 and gets 4, and 100643262769 leaves 0 and gets 0.
    EXPECT_EQ(doc.GeneraJustificante(2, "X1234567L", 0), "100643262770 6");
    EXPECT_EQ(doc.GeneraJustificante(3, "", 0), "714699962770 4");
    EXPECT_EQ(doc.GeneraJustificante(2, "X1234567L", 1), "100643262769 0");

    struct Caso {
        const char* nif;
        const char* parte;
    };
    // A NIF is brought to eight characters: a leading X becomes 9, the other letters shown here
    // drop out, and a short number is filled with blanks on the left.
    const Caso casos[] = {
        {"X1234567L", "91234567"}, {"12345678Z", "12345678"}, {"A12345678", "12345678"}, {"123", "     123"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nif);
        EXPECT_EQ(doc.GeneraReferencia(c.nif, 0), 1);
        // "Ref.: " takes 6 characters and "9999." another 5, so the NIF part starts at 11. The
        // remaining parts bring the total to 30.
        EXPECT_EQ(std::string(doc.referencia()).substr(11, 8), c.parte);
        EXPECT_EQ(std::strlen(doc.referencia()), 30u);
    }
    // Without a NIF the call answers 0 and overwrites the reference with blanks, so the one from
    // the call before does not linger.
    EXPECT_EQ(doc.GeneraReferencia("", 2), 0);
    EXPECT_EQ(std::string(doc.referencia(), 60), std::string(60, ' '));
}

// Kind 0 is a declaration whose creation stopped before its family data were stored: opening it
// asks for them as the creation did, and it is stored whole at once.
TEST_F(CRentaDocTest, StoredDeclarationOfKind0AsksForItsFamilyDataAndIsStoredAsKind2WithThem)
{
    // The block has its full size but holds only zeros, so the birth year read back at the end can
    // only have come from the wizard.
    creaFila(base.red(), "sin asistente", 0, std::vector<unsigned char>(BloqueDatos100::kTamanio, 0));

    auto doc = abre("sin asistente");

    EXPECT_EQ(asistente.titulos.size(), 1u);
    EXPECT_EQ(doc->tipo(), 2);
    EXPECT_EQ(doc->listaPaginas().size(), 15u);
    EXPECT_EQ(entorno.mostradas, std::vector<std::string>{"ORD001"});
    EXPECT_FALSE(doc->IsModified()) << "stored with the family data";
    EXPECT_TRUE(doc->OnCloseDocument());
    const FilaDatosDec fila = leeFila(base.red(), "sin asistente");
    EXPECT_EQ(fila.tipodec, 2);
    ASSERT_EQ(fila.datos.size(), BloqueDatos100::kTamanio);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fila.datos.data()) + DP::AnioNacimientoDeclarante, 4), "1960");
}

TEST_F(CRentaDocTest, FailedLoadNeverOpensAndNeverWrites)
{
    // One byte short of the block's size, which makes the load fail. The filling differs from zero
    // so that a write over the row would show.
    const std::vector<unsigned char> corto(BloqueDatos100::kTamanio - 1, 0x11);
    creaFila(base.red(), "rota", 2, corto);

    auto doc = abre("rota", 0);

    EXPECT_EQ(mensajes.claves(), std::vector<std::string>{"DEC001"});
    EXPECT_TRUE(entorno.mostradas.empty());
    // Flagged as modified and answered with yes, the close has every reason to save, and still
    // must leave the stored row as it was.
    doc->SetModifiedFlag();
    entorno.respuestaGuardar = RESPUESTA_SI;
    doc->OnCloseDocument();
    doc.reset();
    EXPECT_EQ(leeFila(base.red(), "rota").datos, corto);
    // The lock on the row has to go as well, or the declaration would stay taken after the failed
    // opening.
    EXPECT_EQ(filaLibre(base.red(), "rota"), 1);
}

TEST_F(CRentaDocTest, PersonViewCommandsFollowTheParticipationFlags)
{
    asistente.cambio = [](DatosAsistenteFamiliar& d) { d.personales[DP::CodigoConyuge] = 0; };
    auto doc = creaNueva("solo");
    EXPECT_EQ(doc->vistaPersona(), 2);

    // The command does not consult the participation flags itself: it moves to view 3 although
    // that view is neither enabled nor checked.
    doc->OnConyuge();
    EXPECT_EQ(doc->vistaPersona(), 3);
    EXPECT_FALSE(doc->HabilitaVistaPersona(3));
    EXPECT_FALSE(doc->MarcaVistaPersona(3));
    EXPECT_FALSE(doc->HabilitaVistaPersona(1));
    EXPECT_TRUE(doc->HabilitaVistaPersona(2));
    EXPECT_FALSE(doc->HabilitaVistaPersona(4));
    EXPECT_EQ(entorno.paneles[1], "CÓNYUGE");
    const std::vector<long> esperados{HINT_RECALCULA, HINT_RECALCULA, HINT_VALORES};
    // Compares only the last three hints, leaving aside any sent during the start. Both
    // recalculations come before the values are shown.
    EXPECT_TRUE(std::equal(esperados.begin(), esperados.end(), entorno.hints.end() - 3));
    doc->OnCloseDocument();
}

// Closing commits the field being edited once more; a value the page refuses again does not hold
// the close, which asks to save the declaration changed before and closes on the answer.
TEST_F(CRentaDocTest, AFieldThePageRefusesIsCommittedAgainAndTheCloseAsksToSave)
{
    auto doc = creaNueva("rechazo");
    auto* pagina = static_cast<VistaPrueba*>(entorno.activa);
    ASSERT_NE(pagina, nullptr);
    doc->SetModifiedFlag(true);
    pagina->editorModificado = true;
    pagina->aceptaEditor = 0;
    entorno.respuestaGuardar = RESPUESTA_CANCELAR;

    EXPECT_FALSE(doc->OnCloseDocument());

    EXPECT_FALSE(pagina->editorModificado) << "the field was committed";
    EXPECT_EQ(entorno.preguntas.size(), 1u) << "the save question";
    // Unlike a change of page with a field pending, the close does not send the user back to the
    // field.
    EXPECT_TRUE(pagina->irA.empty());
    EXPECT_TRUE(leeFila(base.red(), "rechazo").existe);

    entorno.respuestaGuardar = RESPUESTA_NO;
    EXPECT_TRUE(doc->OnCloseDocument());
}

// What the print takes from the block for the person shown (the family unit, view 1): the
// tax-assignment answer, the account of the result (twenty zeros when none is chosen, its parts in
// their places when one is) and the region's deduction amounts.
TEST_F(CRentaDocTest, PrintTextsFollowTheAssignmentAnswerTheResultAccountAndTheRegion)
{
    namespace DL = DatosLiquidacion;
    namespace DN = DatosApartadoN;
    constexpr int p = 1;
    const std::string ceros13(13, '0');
    // Splits twenty digits into 4, 4, 2 and 10 and puts each part in its own field for person p.
    // The copies do not look at the length, so `digitos` must have all twenty.
    const auto ponCuenta = [](unsigned char* b, const DL::CuentaBancaria& c, const char* digitos) {
        unsigned char* dl = b + DL::Posicion.offset;
        std::memcpy(dl + dePersona(c.entidad, 4, p), digitos, 4);
        std::memcpy(dl + dePersona(c.sucursal, 4, p), digitos + 4, 4);
        std::memcpy(dl + dePersona(c.control, 2, p), digitos + 8, 2);
        std::memcpy(dl + dePersona(c.numero, 10, p), digitos + 10, 10);
    };
    // Amounts lie in the block as the raw bytes of a double, copied with memcpy because the offset
    // need not be aligned. Slots count from 0, hence p - 1, whereas dePersona takes p itself.
    const auto ponImporte = [](unsigned char* b, std::size_t vector, double v) {
        std::memcpy(b + DN::Posicion.en(slotVector(vector, p - 1)), &v, sizeof v);
    };
    struct Caso {
        const char* nombre;
        std::function<void(unsigned char*)> prepara;
        const char* noOpta;
        std::array<char, 2> codigos;
        std::string cuenta;
        std::array<std::string, 8> autonomica;
    };
    const std::array<std::string, 8> sinImportes{ceros13, ceros13, ceros13, ceros13,
                                                 ceros13, ceros13, ceros13, ceros13};
    const std::string sinCuenta(20, '0');
    const Caso casos[] = {
        {"nothing marked", [](unsigned char*) {}, "", {0, 0}, sinCuenta, sinImportes},
        {"first box marked",
         [](unsigned char* b) { b[Posicion.en(marcaAsignacion1(p))] = 1; },
         "",
         {1, 0},
         sinCuenta,
         sinImportes},
        {"no assignment wanted",
         [](unsigned char* b) {
             // The second box is marked too, to show that the answer outweighs the boxes: both
             // codes become R.
             b[Posicion.en(marcaAsignacion2(p))] = 1;
             b[Posicion.en(respuestaAsignacion(p))] = 1;
         },
         "NO OPTA",
         {'R', 'R'},
         sinCuenta,
         sinImportes},
        {"payment account",
         [&](unsigned char* b) {
             ponCuenta(b, DL::CuentaPositivo1, "21000418450200051332");
             b[DL::Posicion.en(DL::opcion25(p))] = 1;
         },
         "",
         {0, 0},
         "21000418450200051332",
         sinImportes},
        {"payment account chosen, never typed",
         [&](unsigned char* b) { b[DL::Posicion.en(DL::opcion25(p))] = 1; },
         "",
         {0, 0},
         std::string(20, ' '),
         sinImportes},
        {"payment account without its office",
         [&](unsigned char* b) {
             ponCuenta(b, DL::CuentaPositivo1, "21000418450200051332");
             // Empty parts print as blanks in their own place, so the digits after the gap keep
             // their columns. In the same way an account chosen but never typed gives twenty
             // blanks, not the zeros of no choice.
             std::memset(b + DL::Posicion.en(dePersona(DL::CuentaPositivo1.sucursal, 4, p)), 0, 4);
             b[DL::Posicion.en(DL::opcion25(p))] = 1;
         },
         "",
         {0, 0},
         "2100    450200051332",
         sinImportes},
        {"refund account first",
         [&](unsigned char* b) {
             // Both accounts are filled in and both options are set; the refund account is the one
             // printed.
             ponCuenta(b, DL::CuentaPositivo1, "21000418450200051332");
             ponCuenta(b, DL::CuentaNegativo, "00491500051234567892");
             b[DL::Posicion.en(DL::opcion25(p))] = 1;
             b[DL::Posicion.en(DL::opcion38(p))] = 1;
         },
         "",
         {0, 0},
         "00491500051234567892",
         sinImportes},
        {"region 17",
         [&](unsigned char* b) {
             // Amounts print as whole numbers of 13 digits, and 1234.5 rounds up to 1235. The two
             // of region 17 take the first and the last place, while the 999 belongs to region 4
             // and is left out.
             std::memcpy(b + Posicion.en(copiaComunidad(p - 1)), "17", 2);
             ponImporte(b, DN::C17Nacimientos, 1234.5);
             ponImporte(b, DN::C17Familia, 20000);
             ponImporte(b, DN::C4Mayores, 999);
         },
         "",
         {0, 0},
         sinCuenta,
         {"0000000001235", ceros13, ceros13, ceros13, ceros13, ceros13, ceros13, "0000000020000"}},
        {"region 04 in its order",
         [&](unsigned char* b) {
             // The places follow the region's own order: these two amounts come second and fifth,
             // and the places without an amount stay as zeros.
             std::memcpy(b + Posicion.en(copiaComunidad(p - 1)), "04", 2);
             ponImporte(b, DN::C4Minusvalidos, 75000);
             ponImporte(b, DN::C4Gastos, 12);
         },
         "",
         {0, 0},
         sinCuenta,
         {ceros13, "0000000075000", ceros13, ceros13, "0000000000012", ceros13, ceros13, ceros13}},
        {"region 09 has no amounts",
         [&](unsigned char* b) {
             // The amount stored here belongs to region 17, so under region 09 it must not be
             // printed.
             std::memcpy(b + Posicion.en(copiaComunidad(p - 1)), "09", 2);
             ponImporte(b, DN::C17Nacimientos, 1234.5);
         },
         "",
         {0, 0},
         sinCuenta,
         sinImportes},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CRentaDoc doc(contexto, &entorno, &asistente);
        // Clearing comes before `prepara`, which writes only the bytes its case needs and relies
        // on zeros everywhere else.
        doc.BorraDatos();
        c.prepara(doc.Bloque());
        const DatosImpresion d = doc.DatosParaImprimir();
        EXPECT_EQ(d.noOpta, c.noOpta);
        EXPECT_EQ(d.codigosBarrita, c.codigos);
        EXPECT_EQ(d.cuenta, c.cuenta);
        EXPECT_EQ(d.autonomica, c.autonomica);
    }
}
