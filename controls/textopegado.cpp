/*
 * Checks a pasted number and rewrites it as typed: the sign is split off, the text is cut at the
 * first comma, grouping points are verified and removed, and the pieces are joined again.
 */
#include <controls/textopegado.h>

#include <algorithm>

namespace {

// True for an empty string, so "12," passes with no decimals.
bool soloDigitos(const std::string& t)
{
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool NumeroPegado(const std::string& texto, std::string& tecleado)
{
    std::string t = texto;
    std::string signo;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        if (t[0] == '-')
            signo = "-";
        t.erase(0, 1);
    }
    const auto coma = t.find(',');
    std::string entera = t.substr(0, coma);
    const std::string decimales = coma == std::string::npos ? std::string() : t.substr(coma + 1);
    if (entera.find('.') != std::string::npos) {
        // Grouped as the cells show it: one to three digits, then groups of three.
        std::string sinPuntos;
        std::size_t desde = 0;
        for (std::size_t grupo = 0;; ++grupo) {
            const auto punto = entera.find('.', desde);
            const std::string cifras = entera.substr(desde, punto == std::string::npos ? punto : punto - desde);
            // "1.200.000" passes as 1, 200 and 000; "1.5" fails on its second group.
            if (grupo == 0 ? cifras.empty() || cifras.size() > 3 : cifras.size() != 3)
                return false;
            sinPuntos += cifras;
            if (punto == std::string::npos)
                break;
            desde = punto + 1;
        }
        entera = sinPuntos;
    }
    // Refuses ",5" and a lone sign; a second comma fails among the decimals.
    if (entera.empty() || !soloDigitos(entera) || !soloDigitos(decimales))
        return false;
    // Written only on success.
    tecleado = signo + entera + (coma == std::string::npos ? std::string() : "," + decimales);
    return true;
}
