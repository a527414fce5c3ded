// The fuzz target of the transfer-file reader inside the suite: every file of its corpus (the
// seeds and any input the fuzzer once found failing), then a fixed series of mutations of them.
// The target aborts on a broken rule, and the sanitizer builds catch what it touches wrongly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamanio);

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> corpus()
{
    const char* fuente = std::getenv("NV_SOURCE_DIR");
    const std::filesystem::path carpeta =
        std::filesystem::path(fuente ? fuente : NV_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / "cficherotransferencia";
    std::vector<std::filesystem::path> ficheros;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta))
        if (entrada.is_regular_file())
            ficheros.push_back(entrada.path());
    std::sort(ficheros.begin(), ficheros.end());
    std::vector<Bytes> resultado;
    for (const auto& f : ficheros) {
        std::ifstream in(f, std::ios::binary);
        resultado.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return resultado;
}

void ejecuta(const Bytes& b) { LLVMFuzzerTestOneInput(b.data(), b.size()); }

TEST(LecturaTransferencia, EveryFileOfTheCorpusKeepsTheRules)
{
    const auto ficheros = corpus();
    ASSERT_GE(ficheros.size(), 4u);
    for (const Bytes& b : ficheros)
        ejecuta(b);
}

// Byte flips, cuts, insertions and copied headers over the seeds, from a fixed seed so that a
// failure repeats.
TEST(LecturaTransferencia, MutatedFilesKeepTheRules)
{
    const auto semillas = corpus();
    ASSERT_FALSE(semillas.empty());
    std::mt19937 azar(20000);
    auto hasta = [&azar](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(azar);
    };
    for (int ronda = 0; ronda < 1500; ++ronda) {
        Bytes b = semillas[hasta(semillas.size())];
        for (int cambio = 0, n = 1 + static_cast<int>(hasta(4)); cambio < n; ++cambio) {
            switch (hasta(5)) {
                case 0:  // one byte anywhere, the first 100 and the header fields most often
                    if (!b.empty())
                        b[hasta(std::min<std::size_t>(b.size(), hasta(2) ? 100 : b.size()))] =
                            static_cast<std::uint8_t>(hasta(256));
                    break;
                case 1:
                    b.resize(hasta(b.size() + 1));
                    break;
                case 2:
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(hasta(b.size() + 1)), hasta(70),
                             static_cast<std::uint8_t>(hasta(256)));
                    break;
                case 3:  // the count field
                    if (b.size() >= 16)
                        b[11 + hasta(5)] = static_cast<std::uint8_t>("0123456789 \0"[hasta(12)]);
                    break;
                default:  // a header copied to the end
                    if (b.size() >= 84)
                        b.insert(b.end(), b.begin() + 16, b.begin() + 84);
                    break;
            }
        }
        ejecuta(b);
    }
}

}  // namespace
