/*
 * Decides whether a record text is acceptable for its field definition and gives the answer as a
 * three-character code, three blanks meaning valid. CheckField finds the definition, turns screen
 * text into record text if asked and leaves text and code in m_texto and m_error. The static chain
 * then tests presence, characters, code list or range, and validation type, and stops at the first
 * failure. The order matters, because the later tests compare texts whose width and characters
 * have already been checked.
 */
#include <portfolio/crs_base.h>

#include <portfolio/cajustar.h>
#include <portfolio/rutinasfecha.h>
#include <portfolio/validadores.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace pradel {

namespace {

// Letters of type A texts in Windows-1252, with the blank and the six signs.
bool EsLetraA(unsigned char c)
{
    // Lower case is refused; FormatRecordText has already passed such texts through Mayusculas.
    // The blank is accepted because short texts are padded with it.
    if (c >= 'A' && c <= 'Z')
        return true;
    switch (c) {
        case 0xD1:  // Ñ
        case 0xC7:  // Ç
        case ' ':
        case '-':
        case '.':
        case ',':
        case '\'':
        case 0xBA:  // º
        case 0xAA:  // ª
            return true;
        default:
            return false;
    }
}

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool CRS_BASE::CheckField(int numCampo, const std::string& texto, std::string& error, bool esTextoPantalla)
{
    const CDefinicionCampo* def = Definicion(numCampo);
    // False means only that the number has no definition, and error is then left untouched;
    // whether the text is valid is told by the code.
    if (!def)
        return false;
    m_texto = texto;
    // The column type takes part so that the check sees the text as the column would hold it. The
    // result is not tested: a type letter without a conversion has no blank text either, and ends
    // as "03 ".
    if (esTextoPantalla)
        DisplayToRecordText(*def, m_texto, TipoDeColumna(*def));
    CheckFieldText(*def);
    error = m_error;
    return true;
}

bool CRS_BASE::CheckFieldText(const CDefinicionCampo& def)
{
    m_error = CheckFieldTextDe(def, m_texto, m_carpetaTablas);
    return m_error == "   ";
}

std::string CRS_BASE::CheckFieldTextDe(const CDefinicionCampo& def, const std::string& texto,
                                       const std::string& carpetaTablas)
{
    // A constant must match exactly and goes through none of the other tests.
    if (def.Tipo() == 'C')
        return texto == def.CONSTANTE ? "   " : "CTE";
    // 0 is obligatory but blank, 1 obligatory and filled, 2 optional and blank, 3 optional and
    // filled, -1 a type with no blank text. An optional blank is valid at once, so its zeros or
    // blanks are not held against a list or range.
    int presencia = CheckPresence(def, texto);
    if (presencia == 2)
        return "   ";
    if (presencia == 0 || presencia == -1)
        return "03 ";
    if (!CheckCharacters(def, texto))
        return "01 ";
    if (!CheckCodeListAndRange(def, texto, carpetaTablas))
        return "01C";
    if (!CheckValidationType(def, texto))
        return "01V";
    return "   ";
}

int CRS_BASE::CheckPresence(const CDefinicionCampo& def, const std::string& texto)
{
    std::string vacio;
    if (def.OBLIGATORI != 0) {
        // The blank text of a 'B' field is its false mark, which is a proper answer, so an
        // obligatory one counts as filled.
        if (def.Tipo() == 'B')
            return 1;
        if (!BlankRecordText(def, vacio))
            return -1;
        // An obligatory '9' field of width 4 holding "0000" counts as missing.
        return texto == vacio ? 0 : 1;
    }
    if (!BlankRecordText(def, vacio))
        return -1;
    return texto == vacio ? 2 : 3;
}

bool CRS_BASE::CheckCharacters(const CDefinicionCampo& def, const std::string& t)
{
    // The padding helpers do not cut, so a text too long for its field is stopped here.
    if (static_cast<int>(t.size()) != def.TAMANO)
        return false;
    switch (def.Tipo()) {
        case '9':
        case 'D':
        case 'P':
        case 'H':
            for (char c : t)
                if (!EsDigito(c))
                    return false;
            return true;
        case 'N':
            // Same layout as FormatRecordText writes: "N0042" and " 0042" pass, "-0042" does not.
            if (t.empty() || (t[0] != ' ' && t[0] != 'N'))
                return false;
            for (size_t i = 1; i < t.size(); ++i)
                if (!EsDigito(t[i]))
                    return false;
            return true;
        case 'A':
            for (char c : t)
                if (!EsLetraA(static_cast<unsigned char>(c)))
                    return false;
            return true;
        case 'X':
            for (char c : t)
                if (!EsLetraA(static_cast<unsigned char>(c)) && !EsDigito(c))
                    return false;
            return true;
        case 'F': {
            if (t.size() != 8)
                return false;
            for (char c : t)
                if (!EsDigito(c))
                    return false;
            // FechaValida is given day, month, year, so "20210305" is turned into "05032021".
            std::string ddmmaaaa = t.substr(6, 2) + t.substr(4, 2) + t.substr(0, 4);
            int a = std::atoi(t.substr(0, 4).c_str());
            return a > 0 && CAjustar().FechaValida(ddmmaaaa);
        }
        case 'B':
            return t == DerechaCortado(def.C_TRUE, def.TAMANO) || t == DerechaCortado(def.C_FALSE, def.TAMANO);
        default:
            return false;
    }
}

bool CRS_BASE::CheckCodeListAndRange(const CDefinicionCampo& def, const std::string& t,
                                     const std::string& carpetaTablas)
{
    if (!def.FICHEROTAB.empty() && def.FICHEROTAB != "NULL") {
        // With a negative LIGADOA the value is accepted without opening the list or looking at the
        // range.
        if (def.LIGADOA < 0)
            return true;
        // The name is simply appended, so carpetaTablas must end with its separator.
        std::ifstream f(carpetaTablas + def.FICHEROTAB + ".TAB", std::ios::binary);
        if (!f)
            return false;
        std::string linea;
        size_t n = def.CLAVETAB < 0 ? 0 : static_cast<size_t>(def.CLAVETAB);
        while (std::getline(f, linea)) {
            if (!linea.empty() && linea.back() == '\r')
                linea.pop_back();
            // The key is the first n characters of the line and the text must be exactly that
            // long: with CLAVETAB 2, "28" matches a line starting with "28" but "2" does not. A
            // match also skips the range test.
            if (linea.size() >= n && linea.compare(0, n, t) == 0 && t.size() == n)
                return true;
        }
        if (!f.bad())
            return false;
        // A read error falls through to the range test.
    }
    // Limits are compared as text, which follows numeric order only when both sides have the same
    // width: "0100" sorts below "50".
    if (!def.R_MIN.empty() && t.compare(def.R_MIN) < 0)
        return false;
    if (!def.R_MAX.empty() && t.compare(def.R_MAX) > 0)
        return false;
    return true;
}

bool CRS_BASE::CheckValidationType(const CDefinicionCampo& def, const std::string& t)
{
    const std::string& tv = def.TIPO_VAL;
    if (!tv.empty() && EsDigito(tv[0])) {
        // The number is a decimal mask whose bit i admits kCodigos[i]: "18" is 2 + 16, bits 1 and
        // 4, and admits codes 1 and 20. "0" admits none.
        int mascara = std::atoi(tv.c_str());
        static const int kCodigos[8] = {0, 1, 2, 3, 20, 21, 22, 23};
        int codigo = CheckTaxIdentifier(t);
        for (int bit = 0; bit < 8; ++bit)
            if ((mascara & (1 << bit)) && codigo == kCodigos[bit])
                return true;
        return false;
    }
    if (tv == "F01")
        return CheckMonthNumber(std::atoi(t.c_str()));
    if (tv == "F02" || tv == "F03")
        return CheckMonthName(t);
    if (tv == "C01")
        return CheckBankAccount(t) == 0;
    if (tv == "C02")
        return CheckAccountAlternative(t) == 0;
    if (tv == "C03")
        return CheckBankAccount(t) == 0 || CheckAccountAlternative(t) == 0;
    if (tv == "X01")
        return CheckSurnameAndName(t);
    if (tv == "PDT") {
        // This one value passes without going through CheckTaxIdentifier.
        if (t == "999999999")
            return true;
        int c = CheckTaxIdentifier(t);
        return c == 1 || c == 2 || c == 3 || (c >= 20 && c <= 23);
    }
    // No validation type means valid; a name not handled above is refused and gives "01V".
    return tv.empty();
}

}  // namespace pradel
