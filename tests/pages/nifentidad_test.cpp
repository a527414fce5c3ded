// The NIF of an entity typed in section F1 of page 207 and section G1 of page 208: an entity's NIF is
// stored normalised, any other refused with "CIFE001"; either way stored as the editor stores a
// text, padded with blanks (the bytes an exported declaration carries).
#include "entornopaginas.h"

#include <pages/renta/ord007.h>
#include <pages/renta/ord008.h>

#include <calc/bloquedatos100.h>
#include <views/controldescriptor.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct PaginaNif {
    int pagina;
    std::size_t fila;  // the block offset of row 0 (its holder byte)
    std::size_t nif;   // the NIF's offset in the row
    std::size_t ancho;
    int campo;  // the NIF cell of row 0
};

const PaginaNif kPaginas[] = {
    {207, DatosApartadoF1::Posicion.en(DatosApartadoF1::fila(0)), DatosApartadoF1::Texto, 9, 5},
    {208, DatosApartadoG1::Posicion.en(DatosApartadoG1::fila(0)), DatosApartadoG1::Texto, 15, 5},
};

}  // namespace

TEST(NifEntidad, AnEntitysNifIsStoredNormalisedAnyOtherIsRefusedAndBothArePaddedWithBlanks)
{
    const struct {
        const char* tecleado;
        const char* clave;  // "" none
        std::string guardado;
    } casos[] = {
        {"a58818501", "", "A58818501"},
        {"A58818502", "CIFE001", ""},
        {"12345678Z", "CIFE001", ""},
    };
    for (const PaginaNif& p : kPaginas)
        for (const auto& c : casos) {
            EntornoPaginas e;
            e.CargaDeclaracion();
            unsigned char* b = e.bloque();
            b[p.fila] = 2;
            std::unique_ptr<CKodalView> v;
            if (p.pagina == 207)
                v = e.Abre<ORD007>();
            else
                v = e.Abre<ORD008>();
            e.mensajes.limpia();

            // What the editor stores for the text typed.
            auto* valor = static_cast<char*>(v->DameControl(p.campo - 1)->valor);
            ASSERT_NE(valor, nullptr);
            std::memset(valor, ' ', p.ancho);
            std::memcpy(valor, c.tecleado, std::strlen(c.tecleado));
            v->OnCellChanged(p.campo);

            const std::string caso = std::to_string(p.pagina) + " " + c.tecleado;
            EXPECT_EQ(e.mensajes.claves(), *c.clave ? std::vector<std::string>{c.clave} : std::vector<std::string>{})
                << caso;
            std::string esperado = c.guardado;
            esperado.resize(p.ancho, ' ');
            EXPECT_EQ(Texto(b, p.fila + p.nif, p.ancho), esperado) << caso;
            EXPECT_EQ(b[p.fila], 2) << caso << ": the row keeps its holder";
        }
}
