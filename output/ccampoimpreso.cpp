/*
 * Reads a field's four-character format and turns its record text into the text printed on the
 * page. `AjustaFormatos` swaps the format of some fields, so it has to run before
 * `FormateaImpresion` for the swap to count, and `longitudRegistro` gives the record's length only
 * before it. `FormateaImpresion` overwrites `Valor`, so it must run once per value: a second pass
 * would format text that is already formatted.
 */
#include <output/ccampoimpreso.h>

#include <platform/ui/cdc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Gives -1 for a missing or non-digit character, so callers can tell it from a real 0. The cast is
// needed because `isdigit` is undefined for negative char values, which accented bytes can be.
int digito(const std::string& f, std::size_t i)
{
    return i < f.size() && std::isdigit(static_cast<unsigned char>(f[i])) ? f[i] - '0' : -1;
}

// An empty string also counts as zeros, which lets an amount without decimals pass the zero test
// on its whole part alone.
bool soloCeros(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '0' || c == ' '; });
}

const char* titular(const std::string& v)
{
    // Indexed by the digit itself, so "3" gives "CONYUGE" and "0" an empty text. Anything but a
    // single digit gives null and the caller keeps the value.
    static const char* const kNombres[] = {"",       "COMUN",  "DECLARANTE", "CONYUGE", "HIJO 1",
                                           "HIJO 2", "HIJO 3", "HIJO 4",     "HIJO 5",  "REST.HIJOS"};
    if (v.size() == 1 && v[0] >= '0' && v[0] <= '9')
        return kNombres[v[0] - '0'];
    return nullptr;
}

std::string recorta(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

}  // namespace

int CCampoImpreso::ancho() const
{
    const int a = digito(FmInternet, 0), b = digito(FmInternet, 1);
    return a < 0 || b < 0 ? 0 : a * 10 + b;
}

int CCampoImpreso::decimales() const { return std::max(0, digito(FmInternet, 2)); }

char CCampoImpreso::tipo() const { return FmInternet.size() >= 4 ? FmInternet[3] : ' '; }

int CCampoImpreso::longitudRegistro() const
{
    const char t = tipo();
    // "132N" takes 13 + 2 = 15 characters, while "450C" takes 45.
    return ancho() + (t == 'B' || t == 'C' || t == 'X' ? 0 : decimales());
}

void CCampoImpreso::AjustaFormatos()
{
    const auto es = [this](std::initializer_list<const char*> nombres) {
        return std::any_of(nombres.begin(), nombres.end(), [this](const char* n) { return Identifica == n; });
    };
    if (Pagina == 401 || Pagina == 411) {
        if (Identifica == "REFERENCIA")
            FmInternet = "210X";
        else if (Identifica == "SPAPE")
            FmInternet = "450C";
        else if (es({"DEAC1", "DEAC2", "DEAC3", "DEAC4", "DEAC5", "DEAC6"}))
            FmInternet = "010~";
        else if (es({"DEAE1", "DEAE2", "DEAE3", "DEAE4", "DEAE5", "DEAE6"}))
            FmInternet = "040E";
    } else if (Pagina == 402 && es({"ORSEPI0", "ORSEPI1"})) {
        FmInternet = "040E";
    } else if ((Pagina == 403 || Pagina == 413) && es({"ORSAGCO0", "ORSAGCO1", "ORSAGCO2", "ORSAGCO3", "ORSAGCO4"})) {
        FmInternet = "020n";
    }
}

int CCampoImpreso::CuentaGruposMiles(double x)
{
    int n = 0;
    // One separator per limit passed: 1234567 is above 999 and 999999, so it needs 2.
    for (double limite : {999.0, 999999.0, 999999999.0, 999999999999.0, 999999999999999.0})
        n += x > limite ? 1 : 0;
    return n;
}

void CCampoImpreso::FormateaImpresion()
{
    const int w = ancho(), d = decimales();
    // With "062N", "N0123456" has its sign mark turned into a 0, splits into "001234" and "56",
    // and ends as "-1.234,56".
    auto importe = [&] {
        std::string v = Valor;
        const bool negativo = !v.empty() && v[0] == 'N';
        if (negativo)
            v[0] = '0';
        const std::string entero = v.substr(0, std::min<std::size_t>(std::size_t(w), v.size()));
        const std::string decs = d > 0 && v.size() >= std::size_t(d) ? v.substr(v.size() - std::size_t(d)) : "";
        // A zero amount prints as "0" or "0,0" when `PintaCero` is set; otherwise it is blanked
        // and `Pintar` drops to 0.
        if (soloCeros(entero) && soloCeros(decs)) {
            if (PintaCero) {
                Valor = d > 0 ? "0,0" : "0";
            } else {
                Valor.clear();
                Pintar = 0;
            }
            return;
        }
        const double x = std::atof(entero.c_str());
        char cifras[40];
        std::snprintf(cifras, sizeof cifras, "%.0f", x);
        std::string agrupado = cifras;
        // The offset from the end counts the points already put in: 1234567 becomes "1234.567" and
        // then "1.234.567".
        if (agrupado.size() > 2)
            for (int g = 1, grupos = CuentaGruposMiles(x); g <= grupos; ++g)
                agrupado.insert(agrupado.size() - std::size_t(g * 3 + (g - 1)), ".");
        Valor = (negativo ? "-" : "") + agrupado + (d > 0 ? "," + decs : "");
    };
    switch (tipo()) {
        case 'C': {
            // The first 30 characters are the surnames, trimmed, and the last 15 the name, as in
            // the 45 of "450C".
            const std::string apellidos = recorta(Valor.substr(0, std::min<std::size_t>(30, Valor.size())));
            const std::string nombre = Valor.size() > 15 ? Valor.substr(Valor.size() - 15) : Valor;
            Valor = apellidos + ", " + nombre;
            Alineacion = DT_BOTTOM;
            break;
        }
        case 'D':
            // "31122000" becomes "31/12/2000"; a short value or one with a blank second character
            // stays as it is.
            if (Valor.size() >= 8 && Valor[1] != ' ')
                Valor = Valor.substr(0, 2) + "/" + Valor.substr(2, 2) + "/" + Valor.substr(4, 4);
            Alineacion = DT_BOTTOM;
            break;
        case 'E':
            // "1234" becomes "123.4".
            if (Valor.size() >= 4 && Valor[0] != ' ' && Valor[3] != ' ')
                Valor = Valor.substr(0, 3) + "." + Valor.substr(3, 1);
            Alineacion = DT_BOTTOM | DT_VCENTER | DT_RIGHT;
            break;
        case 'I':
            // Zeros turn into blanks, so the length is kept; a value other than zero keeps its
            // leading zeros.
            if (std::atof(Valor.c_str()) == 0)
                std::replace(Valor.begin(), Valor.end(), '0', ' ');
            Alineacion = DT_BOTTOM;
            break;
        case 'n': {
            const std::string cabeza = Valor.substr(0, std::min<std::size_t>(std::size_t(w), Valor.size()));
            const std::string cola = Valor.size() >= std::size_t(d) ? Valor.substr(Valor.size() - std::size_t(d)) : "";
            if (std::atof(cabeza.c_str()) == 0 && std::atof(cola.c_str()) == 0)
                Valor.clear();
            // A zero has been emptied by now and passes through the name lookup unchanged. Neither
            // this case nor "T" touches `Alineacion`.
            [[fallthrough]];
        }
        case 'T':
            if (const char* t = titular(Valor))
                Valor = t;
            break;
        case 'N':
        case 'P':
            importe();
            Alineacion = DT_BOTTOM | DT_RIGHT;
            break;
        case '~':
            importe();
            Alineacion = DT_BOTTOM;
            break;
        default:
            Alineacion = DT_BOTTOM;
            break;
    }
}
