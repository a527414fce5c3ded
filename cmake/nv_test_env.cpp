// Puts the source and build folders in the environment of every test program.
#include <cstdlib>

namespace {
const bool g_entorno = [] {
    ::setenv("NV_SOURCE_DIR", NV_SOURCE_DIR, 0);
    ::setenv("NV_BINARY_DIR", NV_BINARY_DIR, 0);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return true;
}();
}
