/*
 * Compares and measures dates given as text, and rearranges blanks in padded text. Comparison and
 * day counting both pass through Valida, so they accept the same dates, while SeparaFechaDDMMAAAA
 * only splits. The two blank-moving routines work in place and keep the text length.
 */
#include <portfolio/rutinasfecha.h>

#include <platform/base/fecha.h>

#include <cmath>

namespace pradel {

namespace {

bool Valida(const std::string& t, fecha::Fecha& f)
{
    return fecha::separa(t, f) && fecha::esValida(f, fecha::Regla::Hasta2000);
}

}  // namespace

bool SeparaFechaDDMMAAAA(const std::string& t, int& dia, int& mes, int& anio)
{
    fecha::Fecha f;
    if (!fecha::separa(t, f))
        return false;
    dia = f.dia;
    mes = f.mes;
    anio = f.anio;
    return true;
}

int ComparaFechasTexto(const std::string& a, const std::string& b)
{
    fecha::Fecha x, y;
    if (!Valida(a, x) || !Valida(b, y))
        return -2;
    return fecha::compara(x, y);
}

int DiasEntreFechasTexto(const std::string& a, const std::string& b)
{
    fecha::Fecha x, y;
    if (!Valida(a, x) || !Valida(b, y))
        return -1;
    const long n = fecha::diasEntre(x, y, fecha::Regla::Hasta2000);
    return n < 0 ? -1 : static_cast<int>(n);
}

// Empty text counts as blank.
bool EsTextoBlanco(const std::string& texto)
{
    for (char c : texto)
        if (c != ' ')
            return false;
    return true;
}

void CompactaBlancos(std::string& texto)
{
    // Without this exit, find_last_not_of would find nothing and the position below would be
    // unusable.
    if (EsTextoBlanco(texto))
        return;
    size_t ultimo = texto.find_last_not_of(' ');
    std::string palabras;
    size_t blancos = 0;
    for (size_t i = 0; i <= ultimo; ++i) {
        if (texto[i] == ' ')
            ++blancos;
        else
            palabras += texto[i];
    }
    // Blanks removed from inside are added to the trailing ones: " A B " has 2 plus 1 and becomes
    // "AB   ".
    texto = palabras + std::string(blancos + (texto.size() - ultimo - 1), ' ');
}

void AlineaDerecha(std::string& texto)
{
    if (EsTextoBlanco(texto))
        return;
    size_t ultimo = texto.find_last_not_of(' ');
    size_t finales = texto.size() - ultimo - 1;
    if (finales == 0)
        return;
    // "AB  " becomes "  AB"; inner blanks stay in place.
    texto = std::string(finales, ' ') + texto.substr(0, ultimo + 1);
}

double Redondea(double valor)
{
    double entera;
    // modf gives the fraction the sign of the value, so 2.5 gives 3 but -2.7 gives -2.
    double fraccion = std::modf(valor, &entera);
    return fraccion >= 0.5 ? entera + 1 : entera;
}

}  // namespace pradel
