/*
 * Gives the local time, or the moment held in g_fijo while one is set.
 */
#include <platform/base/reloj.h>

#include <ctime>
#include <optional>

namespace {
std::optional<FechaHora> g_fijo;
}

namespace reloj {

FechaHora ahora()
{
    if (g_fijo)
        return *g_fijo;
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void fija(const FechaHora& momento) { g_fijo = momento; }
void libera() { g_fijo.reset(); }

}  // namespace reloj
