/*
 * Checks and computes with eight-digit date texts and brings fixed-width text fields into a
 * uniform shape. Separa guards the day and year counts, so a malformed or impossible date ends
 * them early, and the year count builds on the day count after Ajusta29Febrero has repaired its
 * anniversary. The text routines mostly edit the string in place and are chained, which makes
 * their order matter: padding comes before accent removal, and that before upper case. The object
 * holds no state.
 */
#include <portfolio/cajustar.h>

#include <portfolio/rutinasfecha.h>

#include <platform/base/fecha.h>
#include <platform/base/pliegue.h>

#include <cstdio>
#include <cstring>

namespace pradel {

namespace {

using fecha::Regla;

bool BisiestoGeneral(int a) { return fecha::esBisiesto(a, Regla::Hasta2000); }

}  // namespace

bool CAjustar::FechaValida(const std::string& texto)
{
    fecha::Fecha f;
    return fecha::separa(texto, f) && fecha::esValida(f, Regla::Gregoriana);
}

bool CAjustar::Separa(const std::string& fecha, int& d, int& m, int& a)
{
    // The validity test comes first, so on false the three numbers may be unset and callers must
    // not read them.
    return FechaValida(fecha) && SeparaFechaDDMMAAAA(fecha, d, m, a);
}

int CAjustar::DiasEntreFechas(const std::string& a, const std::string& b)
{
    int d1, m1, a1, d2, m2, a2;
    if (!Separa(a, d1, m1, a1) || !Separa(b, d2, m2, a2))
        return -1;
    int c = ComparaFechasTexto(a, b);
    // A reversed pair gives -1 just as an invalid date does; callers cannot tell the two apart.
    if (c == 1 || c == -2)
        return -1;
    if (c == 0)
        return 0;
    return static_cast<int>(fecha::diasEntre({d1, m1, a1}, {d2, m2, a2}, Regla::Hasta2000));
}

void CAjustar::DiaSiguiente(std::string& texto)
{
    int d, m, a;
    if (!Separa(texto, d, m, a))
        return;
    const fecha::Fecha s = fecha::siguiente({d, m, a}, Regla::Hasta2000);
    ComponeFecha(texto, s.dia, s.mes, s.anio);
}

void CAjustar::ComponeFecha(std::string& texto, int dia, int mes, int anio)
{
    char b[32];
    std::snprintf(b, sizeof b, "%02d%02d%04d", dia, mes, anio);
    // The text is replaced only by a valid date: 5, 3, 1998 gives "05031998", while 31, 2, 1998
    // leaves it as it was.
    if (FechaValida(b))
        texto = b;
}

// Moves an anniversary that falls on 29 February of a common year to 1 March, and the end one day
// on as well, so the distance between them is not shortened. With "29021999" and "28022000" the
// results are "01031999" and "29022000". Any other anniversary leaves both texts alone.
void CAjustar::Ajusta29Febrero(std::string& aniversario, std::string& fin)
{
    int d, m, a;
    // The plain split is used here, not Separa, because the date to be repaired is one that the
    // validity check would refuse.
    if (!SeparaFechaDDMMAAAA(aniversario, d, m, a) || d != 29 || m != 2 || BisiestoGeneral(a))
        return;
    aniversario.replace(0, 4, "0103");
    int fd, fm, fa;
    if (SeparaFechaDDMMAAAA(fin, fd, fm, fa) && fd == 28 && fm == 2) {
        if (BisiestoGeneral(fa))
            fin.replace(0, 2, "29");
        else
            fin.replace(0, 4, "0103");
    } else {
        DiaSiguiente(fin);
    }
}

// Takes the difference of the calendar years and adds one when more than a full year lies between
// the anniversary in the year before b and b itself. From 15031997 to 16031999 the difference is
// 2, the anniversary is 15031998, and 366 days against 365 make it 3; to 15031999 it stays 2.
int CAjustar::AnosEntreFechas(const std::string& a, const std::string& b, bool contarIniciados)
{
    int d1, m1, a1, d2, m2, a2;
    if (!Separa(a, d1, m1, a1) || !Separa(b, d2, m2, a2))
        return -1;
    int c = ComparaFechasTexto(a, b);
    if (c == 1 || c == -2)
        return -1;
    if (c == 0)
        return 0;
    // Within one calendar year there is no earlier anniversary to measure from, so any elapsed day
    // counts as one started year.
    if (a1 == a2)
        return contarIniciados && DiasEntreFechas(a, b) > 0 ? 1 : 0;
    int anos = a2 - a1;
    char b1[32];
    // Joins the day and month of a to the year before b: "15031997" with 2003 gives "15032002".
    std::snprintf(b1, sizeof b1, "%4.4s%4.4d", a.c_str(), a2 - 1);
    std::string aniversario = b1;
    std::string fin = b;
    Ajusta29Febrero(aniversario, fin);
    int e = DiasEntreFechas(aniversario, fin);
    int longitud;
    // The year measured has 366 days when it contains a 29 February: either that of the
    // anniversary's year, if the anniversary comes before it, or that of b's year, if b lies after
    // February.
    if (BisiestoGeneral(a2 - 1) && (m1 == 1 || (m1 == 2 && d1 < 29)))
        longitud = 366;
    else if (BisiestoGeneral(a2) && m2 > 2)
        longitud = 366;
    else
        longitud = 365;
    if (contarIniciados && e - longitud > 0)
        ++anos;
    return anos;
}

void CAjustar::NormalizaCodigo(std::string& texto)
{
    CompactaBlancos(texto);
    if (!EsTextoBlanco(texto)) {
        // A code that starts with a digit is padded as a whole; otherwise its first character
        // keeps its place and the zeros go behind it.
        if (texto[0] >= '0' && texto[0] <= '9') {
            RellenaCeros(texto);
        } else {
            std::string resto = texto.substr(1);
            RellenaCeros(resto);
            texto = texto.substr(0, 1) + resto;
        }
    }
    // Must precede Mayusculas, which raises only a to z, ñ and ç: accented letters have to be
    // folded, and DOS bytes converted, before it sees them.
    QuitaAcentos(texto);
    Mayusculas(texto);
}

void CAjustar::RellenaCeros(std::string& texto)
{
    AlineaDerecha(texto);
    for (char& c : texto)
        if (c == ' ')
            c = '0';
}

void CAjustar::RellenaCerosDos(std::string& campo)
{
    if (campo.size() < 2)
        return;
    std::string dos = campo.substr(0, 2);
    // A day or month that was not typed stays blank instead of turning into "00".
    if (dos == "  ")
        return;
    RellenaCeros(dos);
    campo.replace(0, 2, dos);
}

std::string CAjustar::FechaTecleada(const std::string& texto)
{
    std::string t;
    for (char c : texto)
        if (c != '/')
            t += c == '_' ? ' ' : c;
    // Padding to eight characters keeps the three substr calls in range. "1_/3_/98" becomes "1 3
    // 98  ", then "01", "03" and "1998", and so "01/03/1998".
    t.resize(8, ' ');
    if (EsTextoBlanco(t))
        return {};
    std::string dia = t.substr(0, 2), mes = t.substr(2, 2), anio = t.substr(4, 4);
    RellenaCerosDos(dia);
    RellenaCerosDos(mes);
    CompletaAno(anio, 4);
    return dia + "/" + mes + "/" + anio;
}

void CAjustar::CompletaAno(std::string& campo, int ancho)
{
    if (ancho != 2 && ancho != 4)
        return;
    AlineaDerecha(campo);
    if (campo.empty() || campo[0] != ' ' || EsTextoBlanco(campo))
        return;
    if (ancho == 4) {
        static const char kSiglo[] = "199";
        // Only the leading blanks are filled, each from the same position of the century text: "
        // 98" gives "1998" and "   5" gives "1995".
        for (size_t i = 0; i < campo.size() && i < 3 && campo[i] == ' '; ++i)
            campo[i] = kSiglo[i];
    } else {
        campo[0] = '9';
    }
}

void CAjustar::QuitaAcentos(std::string& texto)
{
    static const unsigned char kBlanco[] = {0xD5, 0xD7, 0xD8, 0xDE, 0xDF, 0xE3, 0xE5, 0xE6,
                                            0xF0, 0xF5, 0xF7, 0xF8, 0xFD, 0xFE, 0xFF};
    const pliegue::Opciones sinAcentos{pliegue::Caja::Igual, pliegue::Marcas::Acentos};
    for (char& ch : texto) {
        // Unsigned, since as a signed char the bytes above 0x7F would be negative and fall under
        // the test for control characters below.
        unsigned char c = static_cast<unsigned char>(ch);
        // Ç, ç, ñ and Ñ of the DOS code page.
        if (c == 0x80)
            c = 0xC7;
        else if (c == 0x87)
            c = 0xE7;
        else if (c == 0xA4)
            c = 0xF1;
        else if (c == 0xA5)
            c = 0xD1;
        else if (c == 0xDD)
            c = 'Y';
        else
            c = static_cast<unsigned char>(pliegue::pliega1252(static_cast<char>(c), sinAcentos));
        // Tests the byte after its conversion. A rejected byte becomes a blank and is not removed,
        // so the field keeps its width.
        if (c < 0x20 || c == '<' || c == '=' || c == '>' || std::memchr(kBlanco, c, sizeof kBlanco))
            c = ' ';
        ch = static_cast<char>(c);
    }
}

void CAjustar::Mayusculas(std::string& texto)
{
    const pliegue::Opciones mayusculas{pliegue::Caja::Mayusculas, pliegue::Marcas::Ninguna};
    for (char& ch : texto) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Only the letters of the code fields: a to z, ñ and ç.
        if ((c >= 'a' && c <= 'z') || c == 0xF1 || c == 0xE7)
            ch = pliegue::pliega1252(ch, mayusculas);
    }
}

// Separators needed for n digits: 7 gives 2, while 6 gives 1 because no separator stands before
// the first group.
int CAjustar::NumeroSeparadores(int n) { return n % 3 != 0 ? n / 3 : n / 3 - 1; }

// Rewrites a number right-aligned in its own width, with '.' between thousands as far as the free
// space and maxSeparadores allow; a negative maximum sets no limit. In ten columns "   1234567"
// becomes " 1.234.567"; in eight, " 1234567" has room for one point and becomes "1234.567".
bool CAjustar::FormateaMiles(std::string& texto, int maxSeparadores)
{
    const int ancho = static_cast<int>(texto.size());
    if (ancho > 80)
        return false;
    for (char c : texto)
        if (!std::strchr("0123456789 ,-", c) || c == '\0')
            return false;
    bool decimales = texto.find(',') != std::string::npos;
    bool negativo = false;
    size_t menos = texto.find('-');
    if (menos != std::string::npos) {
        // The sign is blanked wherever it stands, so "12-" is read like "-12", and put back in
        // front at the end.
        texto[menos] = ' ';
        negativo = true;
    }
    // Zero loses its sign and decimals: what is left is a single '0' in the last column.
    auto ceroSolo = [&] {
        texto = std::string(ancho, ' ');
        if (ancho > 0)
            texto[ancho - 1] = '0';
        return true;
    };
    int ini = 0;
    while (ini < ancho && (texto[ini] == ' ' || texto[ini] == '0'))
        ++ini;
    if (ini >= ancho)
        return ceroSolo();
    int fin = ancho - 1;
    // Trailing zeros go only when there is a comma: "12,50" shrinks to "12,5", but "100" keeps its
    // zeros.
    while (fin >= ini && (texto[fin] == ' ' || (decimales && texto[fin] == '0')))
        --fin;
    if (fin < ini)
        return ceroSolo();
    bool hayDecimales = decimales;
    // The scan stopped at the comma, so all decimals were zero: "12,00" continues as "12", and
    // "0,00" has no whole part left and is just zero.
    if (texto[fin] == ',') {
        if (texto[ini] < '0' || texto[ini] > '9')
            return ceroSolo();
        --fin;
        hayDecimales = false;
    }
    std::string sig = texto.substr(ini, fin - ini + 1);
    if (sig.find(' ') != std::string::npos)
        return false;
    std::string entera = sig, fraccion;
    size_t coma = sig.find(',');
    if (coma != std::string::npos) {
        entera = sig.substr(0, coma);
        fraccion = sig.substr(coma + 1);
    }
    if (entera.find(',') != std::string::npos || fraccion.find(',') != std::string::npos)
        return false;
    // Free columns once the sign and the digits are placed; each point uses one. Groups are built
    // from the right, so the lowest thousands get their points first.
    int sobrantes = ancho - (negativo ? 1 : 0) - static_cast<int>(sig.size());
    int permitidos = sobrantes < 0 ? 0 : sobrantes;
    if (maxSeparadores >= 0 && maxSeparadores < permitidos)
        permitidos = maxSeparadores;
    std::string r;
    if (hayDecimales && coma != std::string::npos)
        r = "," + fraccion;
    int grupo = 0;
    for (int i = static_cast<int>(entera.size()) - 1; i >= 0; --i) {
        if (grupo == 3) {
            if (permitidos > 0) {
                r.insert(r.begin(), '.');
                --permitidos;
            }
            grupo = 0;
        }
        r.insert(r.begin(), entera[i]);
        ++grupo;
    }
    // The leading zero of "0,5" was skipped with the others and is restored here.
    if (entera.empty())
        r.insert(r.begin(), '0');
    if (negativo)
        r.insert(r.begin(), '-');
    if (static_cast<int>(r.size()) > ancho)
        return false;
    texto = std::string(ancho - r.size(), ' ') + r;
    return true;
}

}  // namespace pradel
