/*
 * Converts a field between its three forms: the value stored in the row, the fixed-width record
 * text and the text shown on screen. The static conversions work from their arguments alone,
 * switch on the type letter of the field definition and return false for a letter they do not
 * know. The instance methods look up a definition by number, read or write the row through
 * CRecordset, and pass the working value and text along in m_valor and m_texto, so each call
 * overwrites what the last one left. The language has to be set before the definitions are loaded,
 * because the load reads it.
 */
#include <portfolio/crs_base.h>

#include <portfolio/cajustar.h>
#include <portfolio/cerrorbd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pradel {

namespace {

std::string Formato(const char* f, int ancho, double v)
{
    // snprintf writes at most 399 characters and the terminator here, so a wider result is cut at
    // that length.
    char b[400];
    std::snprintf(b, sizeof b, f, ancho, v);
    return b;
}

std::string FormatoDec(const char* f, int ancho, int dec, double v)
{
    char b[400];
    std::snprintf(b, sizeof b, f, ancho, dec, v);
    return b;
}

std::string IzquierdaRelleno(const std::string& t, int ancho)
{
    std::string r = t;
    // Pads on the right but does not cut: a longer text keeps its length, and CheckCharacters then
    // refuses it for not measuring TAMANO.
    if (static_cast<int>(r.size()) < ancho)
        r += std::string(ancho - r.size(), ' ');
    return r;
}

// "%*.*s": right-aligned, cut to width.
std::string DerechaCeros(const std::string& t, int ancho)
{
    // A text already as wide as the field comes back whole: "42" at width 4 gives "0042", while
    // "12345" at width 4 stays "12345".
    if (static_cast<int>(t.size()) >= ancho)
        return t;
    return std::string(ancho - t.size(), '0') + t;
}

std::string QuitaIzquierda(const std::string& t)
{
    size_t i = t.find_first_not_of(' ');
    return i == std::string::npos ? std::string() : t.substr(i);
}

bool ValeCero(const std::string& t)
{
    // An empty text counts as zero, and so does one that does not start with a number, because
    // strtod returns 0 for it.
    if (t.empty())
        return true;
    char* fin = nullptr;
    double v = std::strtod(t.c_str(), &fin);
    return v == 0;
}

// Record text of 9, D, H (and N before its sign).
std::string TextoRegistroNumero(const CDefinicionCampo& def, const CVariante& v)
{
    char b[400];
    // The width is a minimum for all three branches. With TAMANO 5 the real 42.0, the integer 42
    // and the text "42" all give "00042"; reals are rounded to no decimals.
    switch (v.Tipo()) {
        case TipoVariante::R8:
            return Formato("%0*.0f", def.TAMANO, v.Real());
        case TipoVariante::I2:
        case TipoVariante::I4:
            std::snprintf(b, sizeof b, "%0*lld", def.TAMANO, static_cast<long long>(v.Entero()));
            return b;
        default:
            return DerechaCeros(VariantToText(v), def.TAMANO);
    }
}

}  // namespace

std::string DerechaCortado(const std::string& t, int ancho)
{
    // Keeps the leading characters and pads on the left: "abc" at width 2 gives "ab", "1" at width
    // 3 gives two blanks and "1". A negative width is taken as 0.
    std::string r = t.substr(0, ancho < 0 ? 0 : ancho);
    if (static_cast<int>(r.size()) < ancho)
        r = std::string(ancho - r.size(), ' ') + r;
    return r;
}

CRS_BASE::CRS_BASE(const std::string& tipoRegistro, db::Conexion& bd, const std::string& tabla,
                   db::Conexion& referencia, std::string carpetaTablas, char idiomaCampos)
    : CRecordset(bd, tabla),
      m_tipoRegistro(tipoRegistro),
      m_referencia(referencia),
      m_carpetaTablas(std::move(carpetaTablas))
{
    // Must come before the load, which asks for the definitions in m_idiomaCampos. Until this call
    // the member holds its initial 'e', which is handed to LetraIdioma along with the new letter.
    PonIdiomaCampos(idiomaCampos);
    LoadFieldDefinitions();
}

void CRS_BASE::PonIdiomaCampos(char letra) { m_idiomaCampos = CEsquema::LetraIdioma(letra, m_idiomaCampos); }

void CRS_BASE::LoadFieldDefinitions()
{
    // Replaces the whole map, so pointers obtained earlier from Definicion are no longer valid.
    // After a change of language this has to be called again for the definitions to follow.
    m_definiciones = CRS_CAMPOS::CargaDefiniciones(m_referencia, m_idiomaCampos, m_tipoRegistro);
}

const CDefinicionCampo* CRS_BASE::Definicion(int numCampo) const
{
    // The pointer refers to the map's own entry and is null for an unknown number; callers must
    // test it and not keep it across a reload.
    auto it = m_definiciones.find(numCampo);
    return it == m_definiciones.end() ? nullptr : &it->second;
}

TipoColumna CRS_BASE::TipoDeColumna(const CDefinicionCampo& def) const
{
    const auto& cols = Tabla().columnas;
    // A definition without a column of this table is treated as text, so the conversions that
    // depend on the column still have a type to work with.
    if (def.indiceColumna < 0 || def.indiceColumna >= static_cast<int>(cols.size()))
        return TipoColumna::Texto;
    return cols[def.indiceColumna].tipo;
}

bool CRS_BASE::FormatRecordText(const CDefinicionCampo& def, const CVariante& v, std::string& texto)
{
    // A null takes the blank form of its type, the same text CheckPresence compares with to decide
    // that a field is absent.
    if (v.EsNulo())
        return BlankRecordText(def, texto);
    CAjustar ajustar;
    switch (def.Tipo()) {
        case 'A':
        case 'X':
            texto = IzquierdaRelleno(VariantToText(v), def.TAMANO);
            ajustar.Mayusculas(texto);
            return true;
        case 'I':
            texto = IzquierdaRelleno(VariantToText(v), def.TAMANO);
            ajustar.NormalizaCodigo(texto);
            return true;
        case 'B':
            // The record carries the definition's own marks for true and false, whereas the screen
            // text uses "1" and "0".
            texto = DerechaCortado(v.ComoBooleano() ? def.C_TRUE : def.C_FALSE, def.TAMANO);
            return true;
        case 'F':
            if (v.Tipo() != TipoVariante::Fecha)
                return BlankRecordText(def, texto);
            {
                char b[64];
                // Year first, with fixed widths: 5 March 2021 gives "20210305".
                std::snprintf(b, sizeof b, "%04d%02d%02d", v.ComoFecha().anio, v.ComoFecha().mes, v.ComoFecha().dia);
                texto = b;
            }
            return true;
        case '9':
        case 'D':
        case 'H':
            texto = TextoRegistroNumero(def, v);
            return true;
        case 'N': {
            texto = TextoRegistroNumero(def, v);
            // The number is laid out over the full width first and its first position is then
            // given to the sign: with TAMANO 5, -42 goes from "-0042" to "N0042" and 42 from
            // "00042" to " 0042".
            double valor = v.EsNumero() ? v.Real() : std::atof(VariantToText(v).c_str());
            if (!texto.empty())
                texto[0] = valor < 0 ? 'N' : ' ';
            return true;
        }
        case 'P':
            if (v.Tipo() != TipoVariante::R8) {
                texto.clear();
                return true;
            } else {
                // The record text has no decimal point, so one more character is asked for and the
                // point is dropped when the two parts are joined. With TAMANO 7, PENTERA 5 and
                // PDECIMAL 2, 12.5 gives "00012.50" and then "0001250".
                std::string f = FormatoDec("%0*.*f", def.TAMANO + 1, def.PDECIMAL, v.Real());
                int e = def.PENTERA < 0 ? 0 : def.PENTERA, d = def.PDECIMAL < 0 ? 0 : def.PDECIMAL;
                // Without this test the subtraction f.size() - d below could wrap around and make
                // substr throw.
                if (static_cast<int>(f.size()) < e + d)
                    return false;
                texto = f.substr(0, e) + f.substr(f.size() - d);
            }
            return true;
        case 'E':
        case 'C':
        case 'L':
        case 'T':
        case '0':
            texto = std::string(def.TAMANO, ' ');
            return true;
        default:
            return false;
    }
}

bool CRS_BASE::BlankRecordText(const CDefinicionCampo& def, std::string& texto)
{
    // These texts have to agree with what FormatRecordText writes, as CheckPresence compares the
    // two. A zero in a '9' field of width 4 is "0000" in both, so a zero and a missing number
    // cannot be told apart in the record.
    switch (def.Tipo()) {
        case 'A':
        case 'X':
        case 'I':
        case 'E':
        case 'C':
        case 'L':
        case 'T':
        case '0':
            texto = std::string(def.TAMANO, ' ');
            return true;
        case 'B':
            texto = DerechaCortado(def.C_FALSE, def.TAMANO);
            return true;
        case 'F':
            texto = "00000000";
            return true;
        case '9':
        case 'D':
        case 'H':
        case 'P':
            texto = std::string(def.TAMANO, '0');
            return true;
        case 'N':
            // The first position is the sign, left blank for a value that is not negative; the
            // digits start at the second.
            texto = def.TAMANO > 0 ? " " + std::string(def.TAMANO - 1, '0') : std::string();
            return true;
        default:
            return false;
    }
}

bool CRS_BASE::FormatDisplayText(const CDefinicionCampo& def, const CVariante& v, std::string& texto)
{
    const char tipo = def.Tipo();
    // Null and empty values show as an empty text, but the letter is still looked at so that an
    // unknown type fails here as it does with a value.
    if (v.EsNulo() || v.EsVacio()) {
        texto.clear();
        switch (tipo) {
            case 'A':
            case 'X':
            case 'I':
            case 'B':
            case 'F':
            case '9':
            case 'D':
            case 'H':
            case 'N':
            case 'P':
            case 'E':
            case 'C':
            case 'L':
            case 'T':
            case '0':
                return true;
            default:
                return false;
        }
    }
    CAjustar ajustar;
    char b[400];
    switch (tipo) {
        case 'A':
        case 'X':
            texto = VariantToText(v);
            ajustar.Mayusculas(texto);
            return true;
        case 'I':
            // Codes look the same on screen and in the record, padding included.
            return FormatRecordText(def, v, texto);
        case 'B':
            texto = DerechaCortado(v.ComoBooleano() ? "1" : "0", def.TAMANO);
            return true;
        case 'F':
            if (v.Tipo() != TipoVariante::Fecha) {
                texto.clear();
                return true;
            }
            std::snprintf(b, sizeof b, "%02d/%02d/%04d", v.ComoFecha().dia, v.ComoFecha().mes, v.ComoFecha().anio);
            texto = b;
            return true;
        case '9':
        case 'D':
        case 'H':
        case 'N':
            if (v.Tipo() == TipoVariante::R8)
                std::snprintf(b, sizeof b, "%.0f", v.Real());
            else if (v.Tipo() == TipoVariante::I2 || v.Tipo() == TipoVariante::I4)
                std::snprintf(b, sizeof b, "%lld", static_cast<long long>(v.Entero()));
            else
                std::snprintf(b, sizeof b, "%s", VariantToText(v).c_str());
            texto = b;
            // Zero shows as an empty text for these four types. Type 'P' has no such test: with
            // two decimals its zero shows as "0,00".
            if (ValeCero(texto)) {
                texto.clear();
                return true;
            }
            // Only '9' and 'N' get thousands grouping; 'D' and 'H' keep their plain digits. The
            // grouping works on a copy, so the ungrouped text stays if FormateaMiles returns
            // false.
            if (tipo == '9' || tipo == 'N') {
                std::string t = texto;
                if (ajustar.FormateaMiles(t, 0))
                    texto = t;
                texto = QuitaIzquierda(texto);
            }
            return true;
        case 'P':
            if (v.Tipo() != TipoVariante::R8) {
                texto.clear();
                return true;
            }
            // Padded with blanks that are removed afterwards; with PDECIMAL 2, 12.5 ends as
            // "12,50".
            texto = FormatoDec("%*.*f", def.TAMANO + 1, def.PDECIMAL, v.Real());
            for (char& c : texto)
                if (c == '.')
                    c = ',';
            texto = QuitaIzquierda(texto);
            return true;
        case 'E':
        case 'C':
        case 'L':
        case 'T':
        case '0':
            texto.clear();
            return true;
        default:
            return false;
    }
}

bool CRS_BASE::ParseDisplayText(const CDefinicionCampo& def, const std::string& texto, TipoColumna columna,
                                CVariante& valor)
{
    switch (def.Tipo()) {
        case 'A':
        case 'X': {
            // Stored as its record text reads it, so that what the check accepted is what is kept.
            std::string t = texto;
            CAjustar().Mayusculas(t);
            valor = CVariante::Cadena(t);
            return true;
        }
        case 'I': {
            std::string t = IzquierdaRelleno(texto, def.TAMANO);
            CAjustar().NormalizaCodigo(t);
            valor = CVariante::Cadena(t);
            return true;
        }
        case 'B': {
            std::string t = QuitaIzquierda(texto);
            // Only "0", after any leading blanks, reads as false, which is how FormatDisplayText
            // shows a false value.
            valor = CVariante::Booleano(t != "0");
            return true;
        }
        case 'F': {
            // Fixed DD/MM/YYYY, never the locale; anything else leaves the value empty.
            valor = CVariante();
            int d, m, a;
            char sobra;
            // The trailing %c catches leftovers: "01/02/20a1" has the right length and slashes,
            // but %4d stops at 20 and 'a' makes a fourth match, so it is refused instead of being
            // read as year 20.
            if (texto.size() == 10 && texto[2] == '/' && texto[5] == '/' &&
                std::sscanf(texto.c_str(), "%2d/%2d/%4d%c", &d, &m, &a, &sobra) == 3) {
                char b[32];
                std::snprintf(b, sizeof b, "%02d%02d%04d", d, m, a);
                if (CAjustar().FechaValida(b) && a > 0)
                    valor = CVariante::Fecha({a, m, d});
            }
            return true;
        }
        case '9':
        case 'D':
        case 'H':
        case 'N':
        case 'P':
            // The column, not the type letter, decides which kind of number is stored; in a text
            // column the value stays a text.
            switch (columna) {
                case TipoColumna::Real:
                    valor = CVariante::R8(std::atof(texto.c_str()));
                    return true;
                case TipoColumna::Entero16:
                    valor = CVariante::I2(std::atoi(texto.c_str()));
                    return true;
                case TipoColumna::Largo:
                    valor = CVariante::I4(static_cast<int32_t>(std::atol(texto.c_str())));
                    return true;
                default:
                    if (def.Tipo() == 'P') {
                        // A P value kept in a text column is stored as its record text.
                        std::string t = texto;
                        // In the C locale atof stops at a comma, so it is turned into a point
                        // first. "12,5" with TAMANO 7, PENTERA 5 and PDECIMAL 2 is then kept as
                        // "0001250".
                        for (char& c : t)
                            if (c == ',')
                                c = '.';
                        std::string registro;
                        if (!FormatRecordText(def, CVariante::R8(std::atof(t.c_str())), registro))
                            return false;
                        valor = CVariante::Cadena(registro);
                        return true;
                    }
                    // An empty text becomes a row of zeros, which FormatDisplayText shows as empty
                    // again.
                    valor = CVariante::Cadena(texto.empty() ? std::string(def.TAMANO, '0') : texto);
                    return true;
            }
        case 'E':
        case 'C':
        case 'L':
        case 'T':
        case '0':
            // Whatever was typed is dropped: these types keep no text from the screen.
            valor = CVariante::Cadena(std::string());
            return true;
        default:
            return false;
    }
}

bool CRS_BASE::DisplayToRecordText(const CDefinicionCampo& def, std::string& texto, TipoColumna columna)
{
    // Dates skip ParseDisplayText, which would turn a wrong date into an empty value and so into
    // the blank record text. Rearranged as typed, "31/02/2021" becomes "20210231" and
    // CheckCharacters can refuse it.
    if (def.Tipo() == 'F') {
        std::string t;
        for (char c : texto)
            if (c != '/')
                t += c;
        // The pointers below reach offset 2 and the last four characters, so at least 8 are
        // needed. "1/2/2021" gives "122021" and two blanks, and the blanks later fail the digit
        // test.
        if (t.size() < 8)
            t += std::string(8 - t.size(), ' ');
        char b[64];
        std::snprintf(b, sizeof b, "%4.4s%2.2s%2.2s", t.c_str() + t.size() - 4, t.c_str() + 2, t.c_str());
        texto = b;
        return true;
    }
    CVariante v;
    if (!ParseDisplayText(def, texto, columna, v))
        return false;
    return FormatRecordText(def, v, texto);
}

bool CRS_BASE::ReadFieldValue(const CDefinicionCampo& def)
{
    // A constant comes from the definition; the row is not read and m_valor keeps its earlier
    // content.
    if (def.Tipo() == 'C') {
        m_texto = def.CONSTANTE;
        return true;
    }
    m_valor = LeeCampo(def.indiceColumna);
    return FormatDisplayText(def, m_valor, m_texto);
}

bool CRS_BASE::WriteFieldValue(const CDefinicionCampo& def)
{
    // Constants and fields tied to no column have nowhere to be written.
    if (def.Tipo() == 'C' || def.indiceColumna < 0)
        return false;
    // The input is m_texto, so the caller has to set it first, as DisplayTextToField does. No
    // field check runs here; that is a separate call to CheckField.
    if (!ParseDisplayText(def, m_texto, TipoDeColumna(def), m_valor))
        return false;
    // An empty value, such as a refused date, is stored as null. The change stays pending until
    // Actualiza writes the row.
    PonCampo(def.indiceColumna, m_valor.EsVacio() ? CVariante::Nulo() : m_valor);
    return true;
}

bool CRS_BASE::FieldToDisplayText(int numCampo, std::string& texto)
{
    const CDefinicionCampo* def = Definicion(numCampo);
    // Cleared before the lookup, so the caller gets an empty text whenever the result is false.
    texto.clear();
    if (!def)
        return false;
    if (!ReadFieldValue(*def)) {
        m_texto.clear();
        return false;
    }
    texto = m_texto;
    return true;
}

bool CRS_BASE::DisplayTextToField(int numCampo, const std::string& texto)
{
    const CDefinicionCampo* def = Definicion(numCampo);
    if (!def)
        return false;
    m_texto = texto;
    return WriteFieldValue(*def);
}

}  // namespace pradel
