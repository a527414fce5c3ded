// The typed code that is looked up in its code table and gives the page its description.
#include "entornocodigos.h"

#include <controls/ccodigodescripcion.h>
#include <platform/base/cp1252.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(CodigoDescripcion, AConfirmedCodeWritesItsDescriptionAndAMissingOneIsRefused)
{
    const struct {
        const char* validacion;
        const char* tecleado;
        const char* prefijo;
        const char* mensaje;      // "" when found
        const char* descripcion;  // the link's 18 characters
        const char* tabla = "COMAUTOE.TAB";
    } casos[] = {
        {"G3", "123", "", "100R128", ""},
        {"G4", "1234", "", "100R127", ""},
        {"G2", "09", "", "", "CATALUÑA"},
        {"G2", "17", "", "", "COMUNIDAD VALENCIA"},  // cut at 18
        {"G1", "2", "1", "", "MADRID"},              // the prefix's characters come first
        // Administrations are keyed by delegation and code: the prefix is the delegation's code.
        {"G3", "601", "28", "", "MADRID-CENTRO", "ADMINISE.TAB"},
        {"G3", "602", "46", "", "ALZIRA", "ADMINISE.TAB"},
        {"G3", "699", "28", "100R128", "", "ADMINISE.TAB"},
        {"G3", "601", "  ", "100R128", "", "ADMINISE.TAB"},  // no delegation chosen yet
    };
    for (const auto& c : casos) {
        EntornoCodigos entorno;
        char descripcion[19] = {};
        EnlaceCodigo enlace{descripcion, c.prefijo};
        ControlDescriptor* d = entorno.Lista(c.validacion, c.tabla);
        d->DatosEnlace = &enlace;
        std::memset(entorno.documento.bloque.data(), ' ', 8);
        auto* e = entorno.Pon(new CCodigoDescripcion(d, &entorno.contexto.baseDatosLocal()));
        e->PonTexto(c.tecleado);
        EXPECT_EQ(e->ValidaTexto(nullptr), 0) << c.tecleado;
        const bool hallado = *c.mensaje == '\0';
        EXPECT_EQ(entorno.Mensajes(), hallado ? std::vector<std::string>{} : std::vector<std::string>{c.mensaje})
            << c.tecleado;
        EXPECT_EQ(cp1252::aUtf8(std::string(descripcion, strnlen(descripcion, 18))), c.descripcion) << c.tecleado;
        if (!hallado) {
            EXPECT_EQ(e->Texto().find_first_not_of(' '), std::string::npos) << "the stored code comes back";
        }
    }
}

TEST(CodigoDescripcion, TheUnchangedStoredCodeIsNotLookedUp)
{
    EntornoCodigos entorno;
    ControlDescriptor* d = entorno.Lista("G3", "NOEXISTE.TAB");  // any lookup would fail
    std::memcpy(entorno.documento.bloque.data(), "123", 3);
    auto* e = entorno.Pon(new CCodigoDescripcion(d, &entorno.contexto.baseDatosLocal()));
    e->PonTexto("123");
    e->ValidaTexto(nullptr);
    EXPECT_TRUE(entorno.Mensajes().empty());
}
