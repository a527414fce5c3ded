#include <calc/comun100.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

std::string texto(std::vector<double> valores)
{
    char campo[6];
    std::memset(campo, 'x', sizeof campo);
    TextoValorComun(campo, valores.data(), valores.size());
    return std::string(campo, sizeof campo);
}

struct CasoTexto {
    std::vector<double> valores;
    std::string esperado;
};

TEST(TextoValorComun, CommonIndexOrVarios)
{
    const std::string ceros(6, '\0');
    const CasoTexto casos[] = {
        {{0.26, 0.26, 0, 0.26, -1}, std::string("0,26\0\0", 6)},
        {{0.26, 0.31, -1}, "VARIOS"},
        {{0, 0, 0, -1}, ceros},
        {{0, 0.26, 0.26, -1}, std::string("0,26\0\0", 6)},
        {{1.5, -1, 2.0}, std::string("1,5\0\0\0", 6)},           // the negative value ends the list
        {{12.345, 0, -1}, std::string("12,34\0", 6)},            // truncated to two decimals
        {{0.3, 0.2999999999, -1}, std::string("0,3\0\0\0", 6)},  // the carry of Trunc makes them equal
        {{123.456, -1}, std::string("123,45", 6)},
        // The first value is compared truncated like the others: equal indices give their index.
        {{0.57, 0.57, -1}, std::string("0,57\0\0", 6)},
        {{0.47, 0.47, 0.47, -1}, std::string("0,47\0\0", 6)},
        {{1.13, 1.13, -1}, std::string("1,13\0\0", 6)},
        {{0.575, 0.57, -1}, std::string("0,57\0\0", 6)},
        {{0.579, 0.57, -1}, std::string("0,57\0\0", 6)},  // a third decimal typed in the first
        {{0.57, 0.58, -1}, "VARIOS"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(texto(caso.valores), caso.esperado);
}

TEST(TextoValorComun, IgnoresTheUserLocale)
{
    const char* anterior = std::setlocale(LC_ALL, nullptr);
    const std::string guardado = anterior ? anterior : "C";
    if (!std::setlocale(LC_ALL, "es_ES.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";

    const std::string resultado = texto({1.25, -1});

    std::setlocale(LC_ALL, guardado.c_str());
    EXPECT_EQ(resultado, std::string("1,25\0\0", 6));
}

}  // namespace
