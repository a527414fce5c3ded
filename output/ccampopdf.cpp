/*
 * Brings a field's text to the exact width its format gives in the data code, cutting or filling
 * on the side that suits the type. The result depends only on `Valor` and `FmtPDF`, and the field
 * itself is not changed.
 */
#include <output/ccampopdf.h>

#include <algorithm>
#include <cctype>

namespace {
int digitoPdf(const std::string& f, std::size_t i)
{
    return i < f.size() && std::isdigit(static_cast<unsigned char>(f[i])) ? f[i] - '0' : -1;
}
}  // namespace

int CCampoPdf::ancho() const
{
    const int a = digitoPdf(FmtPDF, 0), b = digitoPdf(FmtPDF, 1);
    return a < 0 || b < 0 ? 0 : a * 10 + b;
}

int CCampoPdf::decimales() const { return std::max(0, digitoPdf(FmtPDF, 2)); }

char CCampoPdf::tipo() const { return FmtPDF.size() >= 4 ? FmtPDF[3] : ' '; }

std::string CCampoPdf::ReformateaPdf() const
{
    const std::size_t e = std::size_t(ancho() + decimales());
    const std::size_t l = Valor.size();
    const char t = tipo();
    const bool numero = t == 'I' || t == 'N' || t == 'P';
    const bool negativo = !Valor.empty() && Valor[0] == 'N';
    if (l == e)
        return Valor;
    if (l > e) {
        if (numero) {
            // The sign takes one place: at width 5, "N0012345" becomes "N2345". The test for 0
            // keeps `e - 1` from wrapping round.
            if (negativo)
                return e == 0 ? std::string() : "N" + Valor.substr(l - (e - 1));
            return Valor.substr(l - e);
        }
        if (t == 'Z')
            return Valor.substr(l - e);
        return Valor.substr(0, e);
    }
    const std::size_t k = e - l;
    if (numero) {
        // Zeros go between the sign and the digits: at width 6, "N12" becomes "N00012".
        if (negativo)
            return "N" + std::string(k, '0') + Valor.substr(1);
        // This format is filled on the right, so "1" becomes "10000".
        if (FmtPDF == "014N")
            return Valor + std::string(k, '0');
        return std::string(k, '0') + Valor;
    }
    if (t == 'Z')
        return std::string(k, '0') + Valor;
    return Valor + std::string(k, ' ');
}
