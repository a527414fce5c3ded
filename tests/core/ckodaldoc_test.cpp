/*
 * Drives CKodalDoc through page navigation, page showing and block writes, and checks
 * DigitoControl on its own. A small derived document supplies a 16-byte block and a generated page
 * list, while an EntornoPrueba stands in for the frame: it records the pages shown and holds the
 * active view, through which the tests plant pending fields or edited text. The block tests pass a
 * null environment, since there the outcome is read from the modified flag and from the bytes
 * themselves.
 */
#include "documentosprueba.h"

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/mensajesguion.h>

#include <array>

namespace {

// The document's own context, built before the document.
struct ConContexto {
    CContexto contexto;
};

// The private base comes first in the list because bases are constructed in that order, and the
// CKodalDoc constructor already needs the context.
class DocPrueba : private ConContexto, public CKodalDoc {
public:
    explicit DocPrueba(IEntornoDocumento* entorno, int paginas) : CKodalDoc(ConContexto::contexto, entorno)
    {
        // Page names count from 1 and indices from 0: 11 pages give PAG1 to PAG11 with a last
        // index of 10. With no pages both indices are -1.
        for (int i = 1; i <= paginas; ++i)
            m_paginas.push_back("PAG" + std::to_string(i));
        m_ultimaPagina = paginas - 1;
        m_paginaActual = paginas > 0 ? 0 : -1;
    }
    unsigned char* Bloque() override { return m_bloque.data(); }
    const unsigned char* Bloque() const override { return m_bloque.data(); }
    std::size_t TamanioBloque() const override { return m_bloque.size(); }

    std::array<unsigned char, 16> m_bloque{};
};

}  // namespace

TEST(DigitoControl, SevenMinusTheRemainderIgnoringDots)
{
    struct Caso {
        const char* texto;
        char digito;
    };
    // A remainder of 0 gives '0', not 7, as 7 and 14 (written 1.4) show, while 8 leaves 1 and
    // gives 6. Without its dots the last row is 9999912345678707162, too large for a signed 64-bit
    // integer; it leaves 4 and gives 3.
    const Caso casos[] = {{"", '0'},
                          {"7", '0'},
                          {"1", '6'},
                          {"8", '6'},
                          {"1.4", '0'},
                          {"100643262770", '6'},
                          {"9999.91234567.87.07162.", '3'}};
    for (const Caso& c : casos)
        EXPECT_EQ(DigitoControl(c.texto), c.digito) << c.texto;
}

TEST(CKodalDocNavegacion, CodesMoveThroughThePageList)
{
    struct Caso {
        int paginas;  // pages of the declaration
        // An index counted from 0, unlike the page numbers that NavegaPagina takes.
        int desde;
        int codigo;
        int pagina;    // expected current page
        bool muestra;  // a page is shown
    };
    // A code other than the NAVEGA_ constants is a page number counted from 1, so 5 leads to index
    // 4. Next on the last page, previous on the first, and the numbers 0 and 12 keep the index,
    // yet the current page is shown again.
    const Caso casos[] = {
        {11, 3, NAVEGA_PRIMERA, 0, true},
        {11, 3, NAVEGA_SIGUIENTE, 4, true},
        {11, 10, NAVEGA_SIGUIENTE, 10, true},
        {11, 3, NAVEGA_ANTERIOR, 2, true},
        {11, 0, NAVEGA_ANTERIOR, 0, true},
        {11, 3, NAVEGA_ULTIMA, 10, true},
        {11, 0, 5, 4, true},
        {11, 3, 12, 3, true},
        {11, 3, 0, 3, true},
        // A declaration of one page never shows it again, whatever the code.
        {1, 0, NAVEGA_SIGUIENTE, 0, false},
        {1, 0, NAVEGA_PRIMERA, 0, false},
        {1, 0, NAVEGA_ULTIMA, 0, false},
        {1, 0, NAVEGA_ANTERIOR, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.paginas << " pages, " << c.desde << " " << c.codigo);
        EntornoPrueba entorno;
        DocPrueba doc(&entorno, c.paginas);
        doc.NavegaPagina(c.desde + 1);
        entorno.mostradas.clear();

        doc.NavegaPagina(c.codigo);

        EXPECT_EQ(doc.paginaActual(), c.pagina);
        // Fatal on a wrong count, because the check below reads the first element.
        ASSERT_EQ(entorno.mostradas.size(), c.muestra ? 1u : 0u);
        if (c.muestra) {
            EXPECT_EQ(entorno.mostradas[0], "PAG" + std::to_string(c.pagina + 1));
        }
    }
}

TEST(CKodalDocNavegacion, PendingFieldKeepsThePageAndSinglePageListShowsNothing)
{
    EntornoPrueba entorno;
    DocPrueba doc(&entorno, 11);
    doc.NavegaPagina(3);
    auto* vista = static_cast<VistaPrueba*>(entorno.activa);
    // The pending field counts from 1, so the view is sent back to index 3, once for each of the
    // two attempts to leave the page.
    vista->pendiente = 4;
    entorno.mostradas.clear();

    doc.NavegaPagina(NAVEGA_SIGUIENTE);
    EXPECT_EQ(doc.MuestraPagina("PAG7", 0), 0);

    EXPECT_EQ(doc.paginaActual(), 2);
    EXPECT_TRUE(entorno.mostradas.empty());
    EXPECT_EQ(vista->irA, (std::vector<int>{3, 3}));

    EntornoPrueba otro;
    DocPrueba unica(&otro, 1);
    unica.NavegaPagina(NAVEGA_SIGUIENTE);
    unica.NavegaPagina(NAVEGA_PRIMERA);
    EXPECT_TRUE(otro.mostradas.empty());
}

TEST(CKodalDocPagina, EditorCommitAndFieldActivationAndFrameFailure)
{
    EntornoPrueba entorno;
    DocPrueba doc(&entorno, 2);
    // The qualified call is needed because the private base has a member of the same name, and a
    // plain lookup would be ambiguous.
    MensajesGuion mensajes(doc.CKodalDoc::contexto().mensajes());
    ASSERT_EQ(doc.MuestraPagina("PAG1", 0), 1);
    auto* vista = static_cast<VistaPrueba*>(entorno.activa);
    // Text still in the editor has to be committed before another page is shown; that commit is
    // what raises the modified flag checked below.
    vista->editorModificado = true;

    EXPECT_EQ(doc.MuestraPagina("PAG2", 3), 1);
    EXPECT_TRUE(doc.IsModified());
    // The active view is now the one of PAG2, so it is fetched again. Its field 3, counted from 1,
    // is activated as index 2.
    auto* segunda = static_cast<VistaPrueba*>(entorno.activa);
    EXPECT_EQ(segunda->activados, std::vector<int>{2});
    EXPECT_EQ(segunda->valoresMostrados, 1);
    EXPECT_EQ(doc.ActualizaCampoActivo(), 0);

    entorno.fallaMarco = true;
    EXPECT_EQ(doc.MuestraPagina("PAG3", 0), 0);
    EXPECT_EQ(mensajes.claves(), std::vector<std::string>{"WIN020"});
    EXPECT_EQ(doc.MuestraPagina("", 0), 0);
}

TEST(CKodalDocPagina, NextStateFollowsTheActivePageNumber)
{
    struct Caso {
        unsigned char tipo;
        int numero;
        int pagina;
        bool siguiente;
    };
    // The index is the last two digits of the active page's number less one: 203 gives 2 and 311
    // gives 10. Kind 1 with 117 departs from this and gives 7. Next is off on exactly the last
    // index, so 215 of 15 pages gives false, while 220, with index 19, gives true.
    const Caso casos[] = {{2, 203, 2, true},   {2, 215, 14, false}, {2, 220, 19, true},
                          {3, 311, 10, false}, {1, 107, 6, true},   {1, 117, 7, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        EntornoPrueba entorno;
        VistaPrueba vista("X", c.numero);
        entorno.activa = &vista;
        DocPrueba doc(&entorno, c.tipo == 3 ? 11 : 15);
        doc.PonTipo(c.tipo);
        EXPECT_EQ(doc.OnUpdateSiguiente(), c.siguiente);
        EXPECT_EQ(doc.paginaActual(), c.pagina);
    }
}

TEST(CKodalDocBloque, WritesMarkModifiedOnlyWhenBytesChange)
{
    DocPrueba doc(nullptr, 0);
    // The block starts as zeros, so writing zeros changes no byte and must leave the flag down.
    doc.EscribeBloque(4, "\0\0", 2);
    EXPECT_FALSE(doc.IsModified());
    doc.EscribeBloque(4, "ab", 2);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_bloque[5], 'b');
    doc.SetModifiedFlag(false);
    // Two bytes from 15 would end at 17, past the 16 of the block. The whole write is refused,
    // even the first byte, which would fit.
    doc.EscribeBloque(15, "xy", 2);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_bloque[15], 0);
}

TEST(CKodalDocBloque, ChangePathRefusesOutsideTheBlockAndKeepsDerivedBytesOutOfTheModifiedFlag)
{
    using C = CKodalDoc::CambioBloque;
    struct Caso {
        const char* nombre;
        std::size_t desplazamiento;
        std::size_t n;
        C cambio;
        bool modificado;
        std::size_t escritos;  // bytes set to 7 afterwards
    };
    // 14 plus 2 ends exactly at the block's size and is written. Derived bytes do reach the block,
    // but do not count as an edit.
    const Caso casos[] = {
        {"entered data", 2, 3, C::Dato, true, 3},         {"derived bytes", 2, 3, C::Derivado, false, 3},
        {"up to the last byte", 14, 2, C::Dato, true, 2}, {"one byte past the end", 15, 2, C::Dato, false, 0},
        {"start past the end", 17, 0, C::Dato, false, 0}, {"nothing", 3, 0, C::Dato, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DocPrueba doc(nullptr, 0);

        doc.RellenaBloque(c.desplazamiento, 7, c.n, c.cambio);

        EXPECT_EQ(doc.IsModified(), c.modificado);
        std::size_t escritos = 0;
        for (unsigned char byte : doc.m_bloque)
            escritos += byte == 7;
        EXPECT_EQ(escritos, c.escritos);
    }
}
