/*
 * Takes C714Doc documents through start, writes to the data block, save, close and reopening on a
 * temporary database, and compares the block in memory with the row that leeFila reads back. The
 * fixture fixes the clock and scripts the answers to messages, while each EntornoPrueba records
 * the pages shown and the questions asked. A document holds the lock on its row while it is open,
 * so a test that opens the declaration again first closes and destroys the earlier document.
 */
#include "documentosprueba.h"

#include <core/c714doc.h>
#include <core/mensajesguion.h>

#include <platform/base/reloj.h>
#include <tests/common/procesoqueretiene.h>

#include <cstring>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;

class C714DocTest : public DocumentoConBase {
protected:
    void SetUp() override
    {
        DocumentoConBase::SetUp();
        // A save writes a reference that depends on the time, so its exact text can be checked
        // only with the clock fixed.
        reloj::fija({2001, 6, 15, 10, 20, 30});
    }
    void TearDown() override
    {
        // The fixed time is global to the program and would otherwise leak into later tests.
        reloj::libera();
        DocumentoConBase::TearDown();
    }

    // A new declaration as the index creates it, then started by a document.
    std::unique_ptr<C714Doc> creaNueva(const std::string& clave, EntornoPrueba& entorno)
    {
        altaFila(base.red(), clave, 1);
        auto doc = std::make_unique<C714Doc>(contexto, &entorno);
        EXPECT_EQ(doc->IniciaDeclaracion(clave, 0, 1), 1);
        return doc;
    }

    // Returns the document even when the start is expected to fail (esperado 0), so that the test
    // can check what closing it does to the row.
    std::unique_ptr<C714Doc> abre(const std::string& clave, EntornoPrueba& entorno, int esperado = 1)
    {
        auto doc = std::make_unique<C714Doc>(contexto, &entorno);
        EXPECT_EQ(doc->IniciaDeclaracion(clave, 0, 0), esperado);
        return doc;
    }

    MensajesGuion mensajes{contexto.mensajes(), BOTON_ACEPTAR};
};

// Copies exactly AnchoNif bytes without a terminator, so nif must have at least that many
// characters. It writes straight into the block, past EscribeBloque, so the document does not
// learn of the change.
void ponNif(C714Doc& doc, const char* nif)
{
    std::memcpy(doc.bloque().registro(P1::Posicion) + P1::Nif, nif, AnchoNif);
}

}  // namespace

TEST_F(C714DocTest, NewDeclarationIsStoredWithKind3BeforeAnyPage)
{
    creaFila(base.red(), "abc", 1);
    EntornoPrueba entorno;
    FilaDatosDec enLaPrimeraPagina;
    // Keeps the row as it was when the first page appeared. Later pages do not overwrite it, so
    // the checks below prove that the kind and the block were stored before anything was shown.
    entorno.alMostrar = [&](const std::string&) {
        if (!enLaPrimeraPagina.existe)
            enLaPrimeraPagina = leeFila(base.red(), "abc");
    };
    C714Doc doc(contexto, &entorno);

    ASSERT_EQ(doc.IniciaDeclaracion("abc", 0, 1), 1);

    // The row was created with kind 1; starting the declaration turned it into 3.
    EXPECT_EQ(enLaPrimeraPagina.tipodec, 3);
    EXPECT_EQ(enLaPrimeraPagina.datos.size(), BloqueDatos714::kTamanio);
    EXPECT_EQ(entorno.mostradas.front(), "PAT001");
    EXPECT_EQ(doc.listaPaginas().size(), 11u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.filaBloqueada());
    EXPECT_EQ(filaLibre(base.red(), "abc"), 0);
}

TEST_F(C714DocTest, SavedBlockReadsBackByteForByteAndKeyIsBlankPadded)
{
    EntornoPrueba entorno;
    auto doc = creaNueva("abc", entorno);
    unsigned char* b = doc->bloque().datos.data();
    // The bytes no step uses are stored too: the leading ones and the last closing byte.
    for (std::size_t i = 0; i < BytesIniciales714::Posicion.tamano; ++i)
        b[i] = static_cast<unsigned char>(0xA0 + i);
    const double bienes = 12345678.0;
    std::memcpy(b + ApartadoPatrimonioA::Posicion.en(ApartadoPatrimonioA::Sustraendo), &bienes, sizeof bienes);
    b[BytesCierre714::Posicion.fin() - 1] = 0x7F;
    ponNif(*doc, "12345678Z");
    doc->SetModifiedFlag();

    doc->OnFileSave();
    // Copied after the save, because the save itself changes the block, for example by writing the
    // reference.
    const auto guardado = doc->bloque().datos;
    ASSERT_TRUE(doc->OnCloseDocument());
    doc.reset();

    const FilaDatosDec fila = leeFila(base.red(), "abc");
    ASSERT_TRUE(fila.existe);
    EXPECT_EQ(fila.clave, "abc" + std::string(47, ' '));
    EXPECT_EQ(fila.tipodec, 3);
    EXPECT_EQ(fila.idioma, "e");
    ASSERT_EQ(fila.datos.size(), BloqueDatos714::kTamanio);
    EXPECT_EQ(std::memcmp(fila.datos.data(), guardado.data(), guardado.size()), 0);

    // An existing declaration: its save runs the calculation, and that block is what reads back.
    EntornoPrueba otro;
    doc = abre("abc", otro);
    EXPECT_EQ(doc->bloque().datos, guardado);
    EXPECT_EQ(std::string(doc->clave(), 50), "abc" + std::string(47, ' '));
    doc->SetModifiedFlag();
    doc->OnFileSave();
    const auto calculado = doc->bloque().datos;
    ASSERT_TRUE(doc->OnCloseDocument());
    doc.reset();
    EntornoPrueba tercero;
    doc = abre("abc", tercero);
    EXPECT_EQ(doc->bloque().datos, calculado);
}

TEST_F(C714DocTest, UnsavedNewDeclarationLeavesNoRowUnlessTheAnswerIsYes)
{
    struct Caso {
        bool modificada;
        int respuesta;
        bool cierra;
        bool quedaFila;
    };
    // The first case would answer Cancel, which refuses the close; that it closes anyway shows
    // that an unmodified document asks nothing. In the last case Cancel keeps the document open,
    // and with it the row and its lock.
    const Caso casos[] = {
        {false, RESPUESTA_CANCELAR, true, false},
        {true, RESPUESTA_NO, true, false},
        {true, RESPUESTA_SI, true, true},
        {true, RESPUESTA_CANCELAR, false, true},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(n);
        // Each case has its own key, nueva0 to nueva3, so a row left by one cannot satisfy the
        // check of another.
        const std::string clave = "nueva" + std::to_string(n++);
        EntornoPrueba entorno;
        entorno.respuestaGuardar = caso.respuesta;
        auto doc = creaNueva(clave, entorno);
        // EscribeBloque marks the document as modified, which is what makes the close ask.
        if (caso.modificada)
            doc->EscribeBloque(ApartadoPatrimonioA::Posicion.en(ApartadoPatrimonioA::Filas), "x", 1);

        EXPECT_EQ(doc->OnCloseDocument(), caso.cierra);

        EXPECT_EQ(entorno.preguntas.size(), caso.modificada ? 1u : 0u);
        EXPECT_TRUE(entorno.avisos.empty());
        EXPECT_EQ(leeFila(base.red(), clave).existe, caso.quedaFila);
        if (!caso.cierra) {
            EXPECT_TRUE(doc->filaBloqueada());
        }
    }
}

TEST_F(C714DocTest, SaveRebuildsReferenceAndWarnsOnlyWhenPrinted)
{
    EntornoPrueba entorno;
    auto doc = creaNueva("ref", entorno);
    ponNif(*doc, "X1234567L");
    unsigned char* p1 = doc->bloque().registro(P1::Posicion);
    // Marked as printed, so rebuilding the reference makes the printed copy out of date and the
    // save has to warn.
    p1[P1::Impreso] = 1;
    // Drops whatever was recorded while creating, so the check sees the messages of the save
    // alone.
    mensajes.limpia();

    doc->OnFileSave();

    EXPECT_EQ(std::string(reinterpret_cast<char*>(p1 + P1::Referencia)), "Ref.: 9999.91234567.87.07161.4");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p1 + P1::Justificante)), "714643262770 4");
    // The field ends in a zero within its own width, which is what lets it be read above as a C
    // string.
    EXPECT_EQ(p1[P1::Justificante + P1::AnchoJustificante - 1], 0);
    EXPECT_EQ(p1[P1::Impreso], 0);
    ASSERT_EQ(mensajes.claves(), std::vector<std::string>{"WIN060"});
    EXPECT_NE(mensajes.mostrados()[0].extra.find("sustituya TODAS"), std::string::npos);

    // Nothing changed: the second save keeps the reference even with the clock moved on.
    const auto antes = doc->bloque().datos;
    reloj::fija({2001, 6, 16, 11, 0, 0});
    mensajes.limpia();
    p1[P1::Impreso] = 1;
    doc->OnFileSave();
    // Both fields are compared as one run of bytes starting at Justificante, which relies on
    // Referencia following it directly in the layout.
    const std::size_t referencias = P1::Posicion.en(P1::Justificante);
    const std::size_t anchoReferencias = P1::AnchoJustificante + P1::AnchoReferencia;
    EXPECT_EQ(std::memcmp(p1 + P1::Justificante, antes.data() + referencias, anchoReferencias), 0);
    EXPECT_EQ(p1[P1::Impreso], 1);
    EXPECT_TRUE(mensajes.claves().empty());

    // An identification change rebuilds; an unprinted declaration gets no warning.
    p1[P1::Impreso] = 0;
    // The NIF itself stays the same: the flag alone is enough to force a new reference, and the
    // save clears it.
    doc->PonIdentificacionCambiada(1);
    doc->OnFileSave();
    EXPECT_EQ(doc->identificacionCambiada(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p1 + P1::Justificante)).substr(0, 4), "7146");
    EXPECT_NE(std::memcmp(p1 + P1::Justificante, antes.data() + referencias, anchoReferencias), 0);
    EXPECT_TRUE(mensajes.claves().empty());
    doc->OnCloseDocument();
}

// The print takes the reference without its first 6 characters and its points, blanks kept, and
// the document number without blanks, cut to 13 characters.
TEST_F(C714DocTest, ThePrintedReferenceLosesItsPointsOnly)
{
    // The document is never started and has no row: the print data come from the block alone.
    EntornoPrueba entorno;
    C714Doc doc(contexto, &entorno);
    unsigned char* p1 = doc.bloque().registro(P1::Posicion);
    std::memcpy(p1 + P1::Referencia, "Ref.: 9999. 1234567.87.07161.4", 30);
    std::memcpy(p1 + P1::Justificante, "714643262770 4", 14);

    const DatosImpresion d = doc.DatosParaImprimir();

    // Without "Ref.: " the text is "9999. 1234567.87.07161.4"; dropping its four points gives this
    // result, and the blank before 1234567 stays.
    EXPECT_EQ(d.referencia, "9999 123456787071614");
    // "714643262770 4" has 14 characters; without its blank it has 13, so the cut removes nothing
    // here.
    EXPECT_EQ(d.justificante, "7146432627704");
}

TEST_F(C714DocTest, CreatedDeclarationIsNeverCalculatedOpenedOneIs)
{
    EntornoPrueba entorno;
    auto doc = creaNueva("calc", entorno);
    unsigned char* cierre = doc->bloque().registro(BytesCierre714::Posicion);
    doc->OnFileSave();
    // The closing step of the calculation would have set this byte to 1, as it does below for the
    // reopened declaration, so 0 shows that the save skipped the calculation.
    EXPECT_EQ(cierre[BytesCierre714::ResultadoNoPositivo], 0);
    doc->OnCloseDocument();
    doc.reset();

    EntornoPrueba otro;
    doc = abre("calc", otro);
    doc->OnFileSave();
    // A zero final quota is not positive: the closing step marks it.
    EXPECT_EQ(doc->bloque().registro(BytesCierre714::Posicion)[BytesCierre714::ResultadoNoPositivo], 1);
    doc->OnCloseDocument();
}

TEST_F(C714DocTest, WrongSizeDatosFailsTheLoadAndLeavesTheRow)
{
    const std::vector<unsigned char> danado(100, 0x55);
    // The kind is the right one, 3, so the load can fail only because 100 bytes are not the size
    // of the block.
    creaFila(base.red(), "rota", 3, danado);
    EntornoPrueba entorno;

    auto doc = abre("rota", entorno, 0);

    EXPECT_EQ(mensajes.claves(), std::vector<std::string>{"DEC001"});
    EXPECT_TRUE(entorno.mostradas.empty());
    EXPECT_FALSE(doc->filaBloqueada());
    // Closing an unsaved new declaration removes its row; closing one that failed to load must
    // leave the row, its damaged bytes included, and free the lock.
    doc->OnCloseDocument();
    doc.reset();
    const FilaDatosDec fila = leeFila(base.red(), "rota");
    EXPECT_EQ(fila.datos, danado);
    EXPECT_EQ(fila.tipodec, 3);
    EXPECT_EQ(filaLibre(base.red(), "rota"), 1);
}

TEST_F(C714DocTest, MissingRowFailsWithWin023)
{
    EntornoPrueba entorno;
    auto doc = abre("no existe", entorno, 0);
    EXPECT_EQ(mensajes.claves(), std::vector<std::string>{"WIN023"});
    EXPECT_TRUE(doc->OnCloseDocument());
    // Neither the failed start nor the close may create the row that was missing.
    EXPECT_FALSE(leeFila(base.red(), "no existe").existe);
}

TEST_F(C714DocTest, SecondProcessIsRefusedThenOpensAfterTheHolderIsKilled)
{
    {
        EntornoPrueba entorno;
        auto doc = creaNueva("compartida", entorno);
        ponNif(*doc, "12345678Z");
        doc->SetModifiedFlag();
        doc->OnFileSave();
        doc->OnCloseDocument();
    }
    const FilaDatosDec antes = leeFila(base.red(), "compartida");
    // Closed before the child process starts and reopened after it, so that the child does not
    // inherit an open database connection.
    contexto.baseDatosRed().Cierra();
    // Declared outside the callbacks so that the document, and its lock, outlive the first one.
    // They are filled in the child; in this process both stay null.
    std::unique_ptr<CContexto> contextoHijo;
    std::unique_ptr<C714Doc> docHijo;
    ProcesoQueRetiene hijo(
        [&] {
            contextoHijo = std::make_unique<CContexto>();
            if (!contextoHijo->baseDatosRed().Abre(base.red(), 1, 3, "", ""))
                return false;
            docHijo = std::make_unique<C714Doc>(*contextoHijo);
            return docHijo->IniciaDeclaracion("compartida", 0, 0) == 1;
        },
        [&] { docHijo->OnCloseDocument(); });
    ASSERT_TRUE(hijo.activo());
    ASSERT_EQ(contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""), 1);

    // The fixture's script answers Accept, which asks for another try; this one answers Cancel so
    // that the refusal is final.
    MensajesGuion niega(contexto.mensajes(), BOTON_CANCELAR);
    EntornoPrueba entorno;
    auto doc = abre("compartida", entorno, 0);
    EXPECT_EQ(niega.claves(), std::vector<std::string>{"WIN046"});
    // A document that was refused the row does not own it, so closing it must not delete or change
    // the data of the holder.
    EXPECT_TRUE(doc->OnCloseDocument());
    doc.reset();
    const FilaDatosDec despues = leeFila(base.red(), "compartida");
    EXPECT_TRUE(despues.existe);
    EXPECT_EQ(despues.datos, antes.datos);
    EXPECT_EQ(despues.tipodec, 3);

    // The child dies without running its closing callback: the lock has to go with the process,
    // and the next opening must succeed without a question.
    hijo.mata();
    niega.limpia();
    EntornoPrueba otro;
    doc = abre("compartida", otro);
    EXPECT_TRUE(niega.claves().empty());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(doc->bloque().registro(P1::Posicion) + P1::Nif), AnchoNif),
              "12345678Z");
    doc->OnCloseDocument();
}
