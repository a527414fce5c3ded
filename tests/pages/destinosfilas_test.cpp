// Every finding of the declaration check that names a row of a list jumps to a cell of that row: for
// each row target of the check and each row its page shows, the target field is, in the page's
// design, one of that row's cells, and one the user types, so that the editor stops on it.
#include <core/destinosfilas.h>
#include <tools/mkpaginas/disenopagina.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The cells of one row of a list on its page: names with %d for the row (counted from `base`), a
// trailing '*' for a name's start.
struct CeldasFila {
    const char* lista;
    int pagina;
    int base;
    std::vector<const char*> celdas;
};

const CeldasFila kFilas[] = {
    {"E1 A", 203, 0, {"TACT10", "TEPI10", "TACT1*"}},
    {"E1 B", 203, 0, {"TACT20", "TEPI20", "TACT2*"}},
    {"E1 C", 203, 0, {"TACT30", "TEPI30", "TCLA30", "TACT3*"}},
    {"E1 D", 203, 0, {"TDTIT", "TDCIF", "TDPCT", "TDEPI", "TDING", "TDGAS", "TDREN"}},
    {"E1 E", 203, 0, {"TETIT", "TECIF", "TEPCT", "TACT51", "TACT52", "TEING", "TEGAS", "TEREN"}},
    {"E1 F", 203, 0, {"TFTIT", "TFCIF", "TFPCT", "TFEPI", "TFING", "TFGAS", "TFREN"}},
    {"E2 A", 204, 0, {"TACT10", "TEPI10", "TCLA10", "TACT1*"}},
    {"E2 B", 204, 0, {"TACT20", "TEPI20", "TACT2*"}},
    {"E2 C", 204, 0, {"TACT30", "TEPI30", "TCLA30", "TACT3*"}},
    {"E2 D", 204, 0, {"TDTIT", "TDCIF", "TDPCT", "TDEPI", "TDING", "TDGAS", "TDREN"}},
    {"E2 E", 204, 0, {"TETIT", "TECIF", "TEPCT", "TACT51", "TACT52", "TEING", "TEGAS", "TEREN"}},
    {"E2 F", 204, 0, {"TFTIT", "TFCIF", "TFPCT", "TFEPI", "TFING", "TFGAS", "TFREN"}},
    {"E4", 205, 1, {"E4EPI%d", "E4DEN%d", "E4TIT%d", "E4MOD%d*", "E4CAN%d*", "E4REN%d*", "E4RES%d*"}},
    {"E5", 206, 1, {"E5TIT%d", "E5CLA%d", "E5TIP%d", "E5VOL%d*", "E5IND%d*", "E5REN%d*", "E5RES%d*"}},
    {"F1", 207, 1, {"F1TIT%d", "F1NIF%d", "F1TIP%d", "F1MA%d", "F1MB%d", "F1BAS%d", "F1RET%d", "F1DED%d"}},
    {"F2", 207, 1, {"F2TIT%d", "F2TXT%d", "F2MA%d", "F2MB%d", "F2IM1%d", "F2IM2%d", "F2DIF%d"}},
    {"G1", 208, 0, {"G1T%d", "G1N%d", "G1G%d", "G1E%d", "G1L%d"}},
    {"G2 A", 209, 0, {"G2AT%d", "G2AI%d", "G2AJ%d"}},
    {"G2 B", 209, 0, {"G2BT%d", "G2BI%d", "G2BJ%d"}},
    {"G2 C", 209, 0, {"G2CT%d", "G2CI%d", "G2CJ%d", "G2CM%d", "G2CN%d"}},
    {"G2 D", 209, 0, {"G2LT%d", "G2CDE%d", "G2LA%d", "G2LFA%d", "G2LFT%d", "G2LVT%d", "G2LVA%d"}},
    {"G2 E", 209, 0, {"G2ET%d", "G2EI%d", "G2EJ%d"}},
    {"G2 F", 209, 0, {"G2FT%d", "G2FI%d", "G2FJ%d"}},
    {"I planes", 210, 1, {"TITPP%d", "APORPP%d", "TOTPP%d"}},
    {"I limitadas", 210, 1, {"TITLIM%d", "NIFLIM%d", "TOTLIM%d", "EMPLIM%d"}},
    {"I otras", 210, 1, {"TITOTR%d", "NIFOTR%d", "IMPOTR%d"}},
};

const CeldasFila* filasDe(const std::string& lista)
{
    for (const CeldasFila& f : kFilas)
        if (lista == f.lista)
            return &f;
    return nullptr;
}

bool esCeldaDeFila(const CeldasFila& f, int fila, const std::string& nombre)
{
    for (const char* patron : f.celdas) {
        char texto[32];
        std::snprintf(texto, sizeof texto, patron, fila + f.base);
        std::string p(texto);
        const bool prefijo = !p.empty() && p.back() == '*';
        if (prefijo)
            p.pop_back();
        if (prefijo ? nombre.rfind(p, 0) == 0 : nombre == p)
            return true;
    }
    return false;
}

std::string carpetaDisenos()
{
    const char* s = std::getenv("NV_SOURCE_DIR");
    return std::string(s ? s : NV_SOURCE_DIR) + "/data/pages/";
}

}  // namespace

TEST(DestinosFilas, EveryRowTargetIsACellOfThatRowInThePageDesign)
{
    std::map<int, diseno::Pagina> paginas;
    ASSERT_FALSE(DestinosFilas().empty());
    for (const DestinoFila& d : DestinosFilas()) {
        SCOPED_TRACE(std::string(d.clave) + " list " + d.lista);
        const CeldasFila* f = filasDe(d.lista);
        ASSERT_NE(f, nullptr) << "no cells known for the list";
        ASSERT_EQ(200 + d.destino.pagina, f->pagina) << "the list's page";
        if (!paginas.count(f->pagina))
            paginas[f->pagina] = diseno::lee(carpetaDisenos() + std::to_string(f->pagina) + ".pag");
        const std::vector<diseno::Campo>& campos = paginas[f->pagina].campos;
        ASSERT_GE(d.destino.filasVisibles, 1);
        for (int fila = 0; fila < d.destino.filasVisibles; ++fila) {
            const int campo = d.destino.campoFila(fila);
            ASSERT_GE(campo, 0);
            ASSERT_LT(campo, int(campos.size())) << "row " << fila;
            const diseno::Campo& c = campos[std::size_t(campo)];
            EXPECT_TRUE(esCeldaDeFila(*f, fila, c.identifica)) << "row " << fila << " jumps to " << c.identifica;
            EXPECT_EQ(c.soloLectura, 0) << c.identifica << " is read-only: the editor would pass it by";
        }
        // A row below the shown ones goes to the last shown row.
        const int ultima = d.destino.filasVisibles - 1;
        EXPECT_EQ(d.destino.campoFila(ultima + 5), d.destino.campoFila(ultima));
    }
}

TEST(DestinosFilas, ARowIsListedAfterTheRowsThePageShowsForThePerson)
{
    // Holders of six rows of 4 bytes.
    const unsigned char filas[6 * 4] = {2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0};
    struct Caso {
        int vista, fila, listada;
    } casos[] = {{1, 4, 3}, {1, 5, 4}, {2, 4, 2}, {3, 4, 2}, {3, 2, 1}, {5, 5, 0}, {4, 5, 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(FilaListada(filas, 4, c.fila, c.vista), c.listada) << c.vista << " " << c.fila;
}
