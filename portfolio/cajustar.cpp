#include <portfolio/cajustar.h>

#include <portfolio/rutinasfecha.h>

#include <cstdio>
#include <cstring>

namespace pradel {

namespace {

bool BisiestoGeneral(int a) { return (a % 4 == 0 && a % 100 != 0) || a == 2000; }

}  // namespace

CAjustar::CAjustar() : m_diasMes{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31} {}

void CAjustar::PonFebrero(int anio) { m_diasMes[1] = BisiestoGeneral(anio) ? 29 : 28; }

bool CAjustar::FechaValida(const std::string& fecha)
{
    int d, m, a;
    if (!SeparaFechaDDMMAAAA(fecha, d, m, a))
        return false;
    m_diasMes[1] = ((a % 4 == 0 && a % 100 != 0) || a % 400 == 0) ? 29 : 28;
    return a >= 0 && m >= 1 && m <= 12 && d >= 1 && d <= m_diasMes[m - 1];
}

bool CAjustar::Separa(const std::string& fecha, int& d, int& m, int& a)
{
    return FechaValida(fecha) && SeparaFechaDDMMAAAA(fecha, d, m, a);
}

int CAjustar::DiasEntreFechas(const std::string& a, const std::string& b)
{
    int d1, m1, a1, d2, m2, a2;
    if (!Separa(a, d1, m1, a1) || !Separa(b, d2, m2, a2))
        return -1;
    int c = ComparaFechasTexto(a, b);
    if (c == 1 || c == -2)
        return -1;
    if (c == 0)
        return 0;
    int dias = 0;
    if (a1 == a2) {
        PonFebrero(a1);
        if (m1 == m2)
            return d2 - d1;
        dias = m_diasMes[m1 - 1] - d1;
        for (int k = m1 + 1; k < m2; ++k)
            dias += m_diasMes[k - 1];
        return dias + d2;
    }
    PonFebrero(a1);
    dias = m_diasMes[m1 - 1] - d1;
    for (int k = m1 + 1; k <= 12; ++k)
        dias += m_diasMes[k - 1];
    for (int y = a1 + 1; y < a2; ++y)
        dias += BisiestoGeneral(y) ? 366 : 365;
    PonFebrero(a2);
    for (int k = 1; k < m2; ++k)
        dias += m_diasMes[k - 1];
    return dias + d2;
}

void CAjustar::DiaSiguiente(std::string& fecha)
{
    int d, m, a;
    if (!Separa(fecha, d, m, a))
        return;
    if (m == 2 && d == 28) {
        if (BisiestoGeneral(a))
            d = 29;
        else {
            d = 1;
            m = 3;
        }
    } else if (m == 2 && d == 29) {
        d = 1;
        m = 3;
    } else if (d == 30 && (m == 4 || m == 6 || m == 9 || m == 11)) {
        d = 1;
        ++m;
    } else if (d == 31) {
        d = 1;
        if (m == 12) {
            m = 1;
            ++a;
        } else {
            ++m;
        }
    } else {
        ++d;
    }
    ComponeFecha(fecha, d, m, a);
}

void CAjustar::ComponeFecha(std::string& texto, int dia, int mes, int anio)
{
    char b[32];
    std::snprintf(b, sizeof b, "%02d%02d%04d", dia, mes, anio);
    if (FechaValida(b))
        texto = b;
}

void CAjustar::Ajusta29Febrero(std::string& aniversario, std::string& fin)
{
    int d, m, a;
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
    if (a1 == a2)
        return contarIniciados && DiasEntreFechas(a, b) > 0 ? 1 : 0;
    int anos = a2 - a1;
    char b1[32];
    std::snprintf(b1, sizeof b1, "%4.4s%4.4d", a.c_str(), a2 - 1);
    std::string aniversario = b1;
    std::string fin = b;
    Ajusta29Febrero(aniversario, fin);
    int e = DiasEntreFechas(aniversario, fin);
    int longitud;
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
        if (texto[0] >= '0' && texto[0] <= '9') {
            RellenaCeros(texto);
        } else {
            std::string resto = texto.substr(1);
            RellenaCeros(resto);
            texto = texto.substr(0, 1) + resto;
        }
    }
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
    if (dos == "  ")
        return;
    RellenaCeros(dos);
    campo.replace(0, 2, dos);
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
        for (size_t i = 0; i < campo.size() && i < 3 && campo[i] == ' '; ++i)
            campo[i] = kSiglo[i];
    } else {
        campo[0] = '9';
    }
}

void CAjustar::QuitaAcentos(std::string& texto)
{
    for (char& ch : texto) {
        unsigned char c = static_cast<unsigned char>(ch);
        unsigned char r = c;
        if (c == 0x80)
            r = 0xC7;
        else if (c == 0x87)
            r = 0xE7;
        else if (c == 0xA4)
            r = 0xF1;
        else if (c == 0xA5)
            r = 0xD1;
        else if ((c >= 0xC0 && c <= 0xC2) || c == 0xC4)
            r = 'A';
        else if (c >= 0xC8 && c <= 0xCB)
            r = 'E';
        else if (c >= 0xCC && c <= 0xCF)
            r = 'I';
        else if ((c >= 0xD2 && c <= 0xD4) || c == 0xD6)
            r = 'O';
        else if (c >= 0xD9 && c <= 0xDC)
            r = 'U';
        else if (c == 0xDD)
            r = 'Y';
        else if ((c >= 0xE0 && c <= 0xE2) || c == 0xE4)
            r = 'a';
        else if (c >= 0xE8 && c <= 0xEB)
            r = 'e';
        else if (c >= 0xEC && c <= 0xEF)
            r = 'i';
        else if ((c >= 0xF2 && c <= 0xF4) || c == 0xF6)
            r = 'o';
        else if (c >= 0xF9 && c <= 0xFC)
            r = 'u';
        static const unsigned char kBlanco[] = {0xD5, 0xD7, 0xD8, 0xDE, 0xDF, 0xE3, 0xE5, 0xE6,
                                                0xF0, 0xF5, 0xF7, 0xF8, 0xFD, 0xFE, 0xFF};
        if (r < 0x20 || r == '<' || r == '=' || r == '>' || std::memchr(kBlanco, r, sizeof kBlanco))
            r = ' ';
        ch = static_cast<char>(r);
    }
}

void CAjustar::Mayusculas(std::string& texto)
{
    for (char& ch : texto) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z')
            ch = static_cast<char>(c - 32);
        else if (c == 0xF1)
            ch = static_cast<char>(0xD1);
        else if (c == 0xE7)
            ch = static_cast<char>(0xC7);
    }
}

int CAjustar::NumeroSeparadores(int n) { return n % 3 != 0 ? n / 3 : n / 3 - 1; }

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
        texto[menos] = ' ';
        negativo = true;
    }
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
    while (fin >= ini && (texto[fin] == ' ' || (decimales && texto[fin] == '0')))
        --fin;
    if (fin < ini)
        return ceroSolo();
    bool hayDecimales = decimales;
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
