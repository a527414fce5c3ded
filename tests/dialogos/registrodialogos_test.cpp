/*
 * Checks the table of registered dialogs and AbreDialogoDetalle, which goes from the dialog name
 * in a cell to a dialog, copies the cell's bytes in and, after OK, copies them back. Sustituto
 * takes the dialog's place through the two hooks of AperturaDetalle, and its filling makes the
 * bytes copied back countable with Distintos. The parameterised test runs this for each entry of
 * the table, once ending in Cancel and once in OK.
 */
#include "entornodialogos.h"

#include <dialogs/base/aperturadetalle.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <dialogs/base/registrodialogos.h>

#include <calc/bloquedatos100.h>
#include <controls/cdetalleedit.h>
#include <platform/ui/constantes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

/// A stand-in for every registered dialog: records what came in, then ends as told after filling
/// its working copy with 0xAB.
struct Sustituto {
    // Counts the calls of the factory, so 0 shows that no dialog was built.
    int veces = 0;
    std::size_t entrada = 0;
    int fin = IDOK;
    int fila = -2;
    // The hooks capture `this`, so the Sustituto must outlive the AperturaDetalle it returns.
    AperturaDetalle apertura()
    {
        AperturaDetalle a;
        a.fabrica = [this](const EntradaRegistro&, QWidget* padre, int) {
            ++veces;
            return std::make_unique<CDialogoDeclarado>(DefinicionDialogo{}, padre);
        };
        a.ejecuta = [this](CDialogoDeclarado& d) {
            entrada = d.datos().size();
            fila = d.FilaSeccion;
            std::fill(d.datos().begin(), d.datos().end(), 0xAB);
            return fin;
        };
        return a;
    }
};

int Distintos(const std::vector<unsigned char>& antes, const unsigned char* despues)
{
    // Compares antes.size() bytes, so `despues` must be at least that long. A byte that already
    // held 0xAB would not count as changed.
    int n = 0;
    for (std::size_t i = 0; i < antes.size(); ++i)
        n += antes[i] != despues[i];
    return n;
}

}  // namespace

TEST(RegistroDialogos, NamesAreParsedAndLookedUpExactly)
{
    const NombreDialogoCelda n = AnalizaNombreDialogo("IDD_CUENVIVI*1*3");
    EXPECT_EQ(n.nombre, "IDD_CUENVIVI");
    EXPECT_EQ(n.variante, 1);
    EXPECT_EQ(n.conjuntoTitulares, 3);
    const NombreDialogoCelda m = AnalizaNombreDialogo("IDD_VALADQUIABA*2;Amortizaciones", {}, true);
    EXPECT_EQ(m.nombre, "IDD_VALADQUIABA");
    EXPECT_EQ(m.variante, 2);
    EXPECT_EQ(m.conjuntoTitulares, 0);
    EXPECT_EQ(m.titulo, "Amortizaciones");

    EXPECT_EQ(DameNumeroDialogo("IDD_CUENVIVI"), 231);
    EXPECT_EQ(DameNumeroDialogo("idd_cuenvivi"), -1);
    EXPECT_EQ(DameNumeroDialogo("IDD_VALADQUIA"), 1773) << "not a prefix of IDD_VALADQUIA2";
    // The set drops duplicates, so its size reaches kEntradasRegistro only if the names are all
    // different.
    std::set<std::string> nombres;
    for (const EntradaRegistro& e : RegistroDialogos())
        nombres.insert(e.nombre);
    EXPECT_EQ(nombres.size(), kEntradasRegistro);
}

TEST(RegistroDialogos, RefusalsAndNamesWithoutDialog)
{
    struct Caso {
        const char* nombre;
        bool enlace;
        int resultado;
        std::vector<std::string> claves;
    };
    // The first name is wrong only in its case and the second cell has no data: each gives -1 and
    // its own message. The last two end with 0 and no message.
    const Caso casos[] = {
        {"idd_cuenvivi", true, -1, {"WIN034"}},
        {"IDD_CUENVIVI", false, -1, {"WIN033"}},
        {"IDD_MESES", true, 0, {}},
        {"IDD_TRIMESTRES", true, 0, {}},
    };
    for (const Caso& c : casos) {
        EntornoDialogos e;
        Sustituto s;
        unsigned char bloque[8] = {};
        CeldaDetalle celda;
        celda.nombre = c.nombre;
        celda.enlace = c.enlace ? bloque : nullptr;
        celda.documento = &e.documento;

        EXPECT_EQ(AbreDialogoDetalle(celda, s.apertura()), c.resultado) << c.nombre;
        EXPECT_EQ(e.mensajes.claves(), c.claves) << c.nombre;
        EXPECT_EQ(s.veces, 0) << c.nombre;
    }
}

TEST(RegistroDialogos, OneViewWithOtherHoldersWarnsAndStoresNothing)
{
    EntornoDialogos e;
    e.Hogar(true, false, 2);
    Sustituto s;
    unsigned char* bloque = e.documento.Bloque() + DatosApartadoA::Posicion.offset;
    CeldaDetalle celda;
    celda.enlace = bloque;
    celda.documento = &e.documento;
    celda.nombre = "IDD_TIT1DAT1";
    const std::vector<unsigned char> antes(e.documento.Bloque(), e.documento.Bloque() + e.documento.TamanioBloque());
    AperturaDetalle a = s.apertura();
    a.ejecuta = [](CDialogoDeclarado& d) {
        d.Create();
        d.OnOK();
        return d.codigoFin();
    };

    EXPECT_EQ(AbreDialogoDetalle(celda, a), 0);

    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"WINR007"});
    EXPECT_EQ(Distintos(antes, e.documento.Bloque()), 0);
}

// The parameter is an index into RegistroDialogos().
class EntradaDelRegistro : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EntradaDelRegistro, CopiesItsBytesInAndBackOnlyOnOk)
{
    const EntradaRegistro& r = RegistroDialogos()[GetParam()];
    for (const int fin : {IDCANCEL, IDOK}) {
        EntornoDialogos e;
        Sustituto s;
        s.fin = fin;
        unsigned char* b = e.documento.Bloque();
        // The cell's block inside the declaration, so the copy back goes through it.
        unsigned char* bloque = b + DatosApartadoA::Posicion.offset;
        unsigned char* valores[2] = {b + 16, b + 32};
        // What `enlace` points to depends on the flags of the entry: an array with the block first
        // and two value pointers after it, a block with its row number, or the block itself.
        void* punteros[3] = {bloque, valores[0], valores[1]};
        EnlaceFilaSeccion fila{bloque, 7};
        CeldaDetalle celda;
        celda.nombre = r.nombre;
        celda.documento = &e.documento;
        celda.enlace = (r.particulares & PA_PUNTEROS)       ? static_cast<void*>(punteros)
                       : (r.particulares & PA_FILA_SECCION) ? static_cast<void*>(&fila)
                                                            : static_cast<void*>(bloque);
        // Taken before the dialog opens and over the whole declaration, so a write outside the
        // cell's bytes counts too.
        const std::vector<unsigned char> antes(b, b + e.documento.TamanioBloque());

        const int resultado = AbreDialogoDetalle(celda, s.apertura());

        const auto caso = ::testing::Message() << r.nombre << (fin == IDOK ? " OK" : " Cancel");
        if (r.particulares & PA_SIN_ABRIDOR) {
            EXPECT_EQ(s.veces, 0) << caso;
            EXPECT_EQ(resultado, 0) << caso;
            continue;
        }
        // Extra bytes come in for both flags but go back only for PA_VIVIENDA. With 100 bytes and
        // 16 extra, a PA_PUNTEROS entry receives 116 and returns 100, while a PA_VIVIENDA entry
        // receives and returns 116.
        const int extra = (r.particulares & (PA_PUNTEROS | PA_VIVIENDA)) ? r.bytesExtra : 0;
        EXPECT_EQ(s.entrada, static_cast<std::size_t>(r.bytes + extra)) << caso;
        const int vuelta = r.bytes + ((r.particulares & PA_VIVIENDA) ? r.bytesExtra : 0);
        EXPECT_EQ(Distintos(antes, b), fin == IDOK ? vuelta : 0) << caso;
        // Without a spouse in the household (as here) the study-expense dialog has the page
        // recalculate whatever its end.
        EXPECT_EQ(resultado, fin == IDOK || (r.particulares & PA_SIN_CONYUGE) ? 1 : 0) << caso;
        if (r.particulares & PA_FILA_SECCION) {
            EXPECT_EQ(s.fila, 7) << caso;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Todas, EntradaDelRegistro, ::testing::Range<std::size_t>(0, kEntradasRegistro),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                             // Cuts the four characters of "IDD_". googletest needs the resulting
                             // names to be unique within the suite.
                             return std::string(RegistroDialogos()[i.param].nombre).substr(4);
                         });
