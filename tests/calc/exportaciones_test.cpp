/*
 * Asks nm for the dynamic symbols that the built liquidor library defines, gathers their names in
 * a set and compares it with a fixed list. The library is found from the build directory, given by
 * an environment variable or worked out from the place of the running test. A name too many fails
 * the test just as a missing one does, and so does a name exported in its C++ mangled form.
 */
#include <gtest/gtest.h>

#include <tests/common/citashell.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

// Being a set, the order of the names here has no effect. A step added to or taken from the
// library's exports needs the same change in this list.
const std::set<std::string> exportacionesEsperadas = {
    "Calculos100A",   "Calculos100B",
    "Calculos100C",   "Calculos100D",
    "Calculos100E",   "Calculos100E5",
    "Calculos100F",   "Calculos100G1",
    "Calculos100G2",  "Calculos100G3",
    "Calculos100H",   "Calculos100I",
    "Calculos100J",   "Calculos100L",
    "Calculos100LI3", "Calculos100M",
    "Calculos100M4",  "Calculos100N",
    "Calculos714A",   "Calculos714B",
    "Calculos714C1",  "Calculos714C2",
    "Calculos714D",   "Calculos714DEUDAS",
    "Calculos714DI",  "Calculos714DP",
    "Calculos714E",   "Calculos714F1",
    "Calculos714F2",  "Calculos714G1",
    "Calculos714G2",  "Calculos714G3",
    "Calculos714G4",  "Calculos714H1",
    "Calculos714H2",  "Calculos714I",
    "Calculos714J",   "Calculos714K",
    "Calculos714L",   "Calculos714LI",
    "Calculos714M",   "Calculos714N",
    "Calculos714O",   "Calculos714P",
    "Calculos714Q",   "DameCuantiaMaximaPlanPensiones",
    "Trunc",
};

// The shared library must export exactly the calculation steps, under their plain names.
TEST(Exportaciones, SharedLibraryExportsExactlyTheStepsUnmangled)
{
    // Tests live in <build>/tests, libraries in <build>/lib.
    const char* binario = std::getenv("NV_BINARY_DIR");
    // Without the variable, the link to the running program, <build>/tests/<program>, gives
    // <build> after going up twice. The /proc path exists on Linux only.
    const std::filesystem::path raiz =
        binario ? std::filesystem::path(binario)
                : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    const std::filesystem::path biblioteca = raiz / "lib" / "libliquidor.so";
    ASSERT_TRUE(std::filesystem::exists(biblioteca)) << biblioteca << " is built with the tests";

    // The path is quoted because the build directory may contain spaces or other characters the
    // shell would interpret. The error output is dropped, so a failure of nm shows only in its
    // exit status.
    const std::string orden = "nm -D --defined-only " + citaShell(biblioteca.string()) + " 2>/dev/null";
    FILE* salida = popen(orden.c_str(), "r");
    ASSERT_NE(salida, nullptr);
    std::string texto;
    std::array<char, 4096> trozo;
    // A line longer than the buffer arrives in pieces. They are joined in one text and split into
    // lines only afterwards, so where a piece ends does not matter.
    while (std::fgets(trozo.data(), static_cast<int>(trozo.size()), salida))
        texto += trozo.data();
    // The status is known only once the output has been read and the process has ended; without
    // this check a failed nm would look like a library that exports nothing.
    ASSERT_EQ(pclose(salida), 0) << "nm failed";

    std::set<std::string> exportadas;
    std::istringstream lineas(texto);
    std::string linea;
    while (std::getline(lineas, linea)) {
        std::istringstream campos(linea);
        std::string direccion;
        std::string tipo;
        std::string nombre;
        // A defined symbol is listed as address, type letter and name. A line with fewer than
        // three fields is passed over.
        if (campos >> direccion >> tipo >> nombre)
            exportadas.insert(nombre);
    }

    EXPECT_EQ(exportadas, exportacionesEsperadas);
}

}  // namespace
