/*
 * Turns raw values of the declaration's data block into cell text, and paints that text and its
 * frame. StrValidac holds a type letter and a format; the format must be split into digits, values
 * per person and decimals before a reader runs, since the readers take field widths and the
 * person's element from them. ReadValue picks the reader by type and leaves Windows-1252 text in
 * `texto`, which Draw converts to UTF-8 and fits into the cell. HasValue and Desbordado examine
 * the same value without changing the text.
 */
#include <controls/controldescriptor.h>

#include <controls/ivistaceldas.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <platform/base/cp1252.h>
#include <platform/ui/cdc.h>

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Holder names by language (string resources 94-117), in Windows-1252 once converted.
struct NombresTitular {
    char idioma;
    // Indexed by the holder code less one: code 3 in language 'e' gives entry 2, "CÓNYUGE".
    const char* nombres[5];
};
const NombresTitular kTitulares[] = {
    {'c', {"COMÚ", "DECLARANT", "CÒNJUGE", "FILL 1", "FILL 2"}},
    {'e', {"COMÚN", "DECLARANTE", "CÓNYUGE", "HIJO 1º", "HIJO 2º"}},
    {'g', {"COMÚN", "DECLARANTE", "CÓNXUXE", "FILLO 1º", "FILLO 2º"}},
    {'v', {"COMÚ", "DECLARANT", "CÒNJUGE", "FILL 1r", "FILL 2n"}},
};

bool esLetraODigito(unsigned char c)
{
    // Above 0x7F isalnum depends on the locale, so those bytes are tested by hand.
    if (c < 0x80)
        return std::isalnum(c) != 0;
    // Windows-1252 letters: Š Œ Ž š œ ž Ÿ and À-ÿ but × and ÷.
    return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

std::string agrupaMiles(const std::string& digitos)
{
    std::string r;
    // Length of the first group, 1 to 3 digits. "1234567" has a first group of 1, so dots go
    // before positions 1 and 4: "1.234.567". The input must have no sign, which would count as a
    // digit.
    const std::size_t primero = digitos.size() % 3 == 0 ? 3 : digitos.size() % 3;
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        if (i != 0 && (i == primero || (i > primero && (i - primero) % 3 == 0)))
            r += '.';
        r += digitos[i];
    }
    return r;
}

struct PartesFormato {
    int digitos = 0, cuenta = 0, decimales = 0;
};

// Syntax: digits up to '.' or '*'; '*' and one digit; '.' and the decimals.
PartesFormato parteFormato(const char* p)
{
    PartesFormato r;
    // Traced on "10*2.2": atoi stops at '*' with 10 digits, the single digit after '*' gives a
    // count of 2, and the text after '.' gives 2 decimals. Parts that are missing stay 0.
    r.digitos = std::atoi(p);
    while (*p && *p != '.' && *p != '*')
        ++p;
    if (*p == '*') {
        ++p;
        if (*p >= '0' && *p <= '9')
            r.cuenta = *p++ - '0';
    }
    // The decimals are the text after the character that follows (the '.').
    if (*p) {
        ++p;
        // Read as a number: a plain selection cell has ".-1".
        r.decimales = std::atoi(p);
    }
    return r;
}

const char kMarcaDesbordamiento = '#';

}  // namespace

const char* const ControlDescriptor::kErrorInternet =
    "\xA1\xA1\xA1"
    "ERROR!!!";

int DameModalidadDeclaracion(const CKodalDoc* documento) { return documento ? documento->modalidad() : 0; }

int HayOtrosTitulares(const CKodalDoc* documento)
{
    const std::int32_t* sujetos = documento ? documento->sujetosDeclaracion() : nullptr;
    if (!sujetos)
        return 0;
    // The array must have at least four entries; only the last two of those count as other
    // holders.
    return sujetos[2] != 0 || sujetos[3] != 0 ? 1 : 0;
}

char* CopiaSinBlancosFinales(char* texto, int n)
{
    if (!texto)
        return texto;
    // A negative `n` counts as 0. With no zero byte and no final blank in the first `n` bytes the
    // terminator goes to texto[n], so the buffer needs n + 1 bytes.
    std::size_t largo = strnlen(texto, static_cast<std::size_t>(std::max(n, 0)));
    while (largo > 0 && texto[largo - 1] == ' ')
        --largo;
    texto[largo] = '\0';
    return texto;
}

char* CopiaSinBlancosIniciales(char* texto, int n)
{
    if (!texto)
        return texto;
    const std::size_t largo = strnlen(texto, static_cast<std::size_t>(std::max(n, 0)));
    std::size_t inicio = 0;
    while (inicio < largo && texto[inicio] == ' ')
        ++inicio;
    // Source and target overlap, hence memmove. As in CopiaSinBlancosFinales, the terminator may
    // fall on texto[n].
    std::memmove(texto, texto + inicio, largo - inicio);
    texto[largo - inicio] = '\0';
    return texto;
}

// ---- Format ----

int ControlDescriptor::SplitFormat(int* digitosSalida, int* cuenta, int* decimalesSalida) const
{
    // Steps over the type letter, but not past the end of an empty StrValidac.
    const char* formato = StrValidac[0] ? StrValidac + 1 : StrValidac;
    const PartesFormato p = parteFormato(formato);
    if (!*formato) {
        *digitosSalida = *cuenta = *decimalesSalida = 0;
        return 0;
    }
    *digitosSalida = p.digitos;
    *cuenta = p.cuenta;
    *decimalesSalida = p.decimales;
    return 1;
}

std::string ControlDescriptor::TituloPantalla() const
{
    return cp1252::aUtf8(std::string(TituloVent, strnlen(TituloVent, sizeof TituloVent)));
}

void ControlDescriptor::ParseFormat()
{
    // The currency step rewrites StrValidac, so it must come before the split that reads it.
    if (Tipo() == 'R')
        AdjustCurrencyFormat();
    SplitFormat(&digitos, &valoresPersona, &decimales);
}

void ControlDescriptor::AdjustCurrencyFormat()
{
    // The flag keeps the rewrite to one time. A second pass in pesetas would widen an already
    // widened format again.
    if (monedaAdaptada || Tipo() != 'R')
        return;
    const char moneda = documento ? documento->moneda() : 0;
    if (moneda != 'E' && moneda != 'P')
        return;  // no declaration currency yet: adapt later
    const std::string formato(StrValidac + 1);
    // With a '-' the format has a euro part and a peseta part: "8.2-11.0" becomes "R8.2" or
    // "R11.0". Without one, a single format serves both currencies.
    const auto guion = formato.find('-');
    int d = 0, n = 0, k = 0;
    if (guion == std::string::npos) {
        const PartesFormato p = parteFormato(formato.c_str());
        d = p.digitos;
        n = std::max(p.cuenta, 0);
        k = p.decimales;
        if (moneda == 'E') {
            decimalesMinimos = 2;
        } else {
            // Pesetas drop the decimals and gain whole digits: "8.2" becomes 8 + 3 = 11 digits,
            // and "6.4" becomes 6 + 4 + 1 = 11.
            d = k >= 0 && k <= 2 ? d + 3 : d + k + 1;
            k = 0;
        }
    } else {
        const PartesFormato euro = parteFormato(formato.substr(0, guion).c_str());
        const PartesFormato peseta = parteFormato(formato.substr(guion + 1).c_str());
        // The count per person is read from the euro part in both currencies, so a count in the
        // peseta part has no effect.
        n = std::max(euro.cuenta, 0);
        if (moneda == 'E') {
            d = euro.digitos;
            k = euro.decimales;
            decimalesMinimos = 2;
        } else {
            d = peseta.digitos;
            k = peseta.decimales;
        }
    }
    char nuevo[64];
    if (n != 0)
        std::snprintf(nuevo, sizeof nuevo, "R%d*%d.%d", d, n, k);
    else
        std::snprintf(nuevo, sizeof nuevo, "R%d.%d", d, k);
    std::memset(StrValidac, 0, sizeof StrValidac);
    // At most size - 1 bytes are copied over the zeros, so the format keeps its terminator.
    std::memcpy(StrValidac, nuevo, std::min(std::strlen(nuevo), sizeof StrValidac - 1));
    monedaAdaptada = 1;
}

// ---- Readers ----

int ControlDescriptor::elementoNumero() const
{
    // Modalities count from 1 and elements from 0. With two values per person, modality 2 gives
    // element 1 and modality 3 gives -1, which callers must test before they index. Modality 0 and
    // single-value cells use element 0.
    const int m = DameModalidadDeclaracion(documento);
    if (valoresPersona >= 2 && m != 0)
        return m - 1 < valoresPersona ? m - 1 : -1;
    return 0;
}

int ControlDescriptor::elementoTexto() const
{
    // A byte offset, not an index: texts of 9 characters put modality 2 at byte 9. A modality
    // above the count gives 0 here, not -1, so HasValue tests that case itself.
    const int m = DameModalidadDeclaracion(documento);
    if (valoresPersona >= 2 && valoresPersona >= m)
        return (m > 0 ? m - 1 : 0) * std::max(digitos, 0);
    return 0;
}

void ControlDescriptor::ReadValue()
{
    if (!valor) {
        texto.clear();
        return;
    }
    switch (Tipo()) {
        case 'A':
        case 'E':
        case 'G':
        case 'L':
        case 'P':
        case 'S':
        case 'Z':
            ReadText();
            break;
        case 'B':
            ReadMark();
            break;
        case 'C':
            ReadInteger();
            break;
        case 'I':
            ReadLongInteger();
            break;
        case 'D':
            ReadDate();
            break;
        case 'F':
        case 'M':
            ReadAmount();
            break;
        case 'R':
            AdjustCurrencyFormat();
            ReadAmount();
            break;
        case 'T':
            ReadHolder();
            break;
        default:
            break;
    }
}

void ControlDescriptor::ReadText()
{
    texto.clear();
    if (!valor)
        return;
    const char* origen = static_cast<const char*>(valor) + elementoTexto();
    // The text may fill its field without a zero byte, so the length is bounded by the digits.
    texto.assign(origen, strnlen(origen, static_cast<std::size_t>(std::max(digitos, 0))));
    // Final blanks and punctuation go, so "AB. " shows as "AB" and "--" as nothing. A single
    // character is kept whatever it is.
    if (texto.size() >= 2) {
        while (!texto.empty() && !esLetraODigito(static_cast<unsigned char>(texto.back())))
            texto.pop_back();
    }
}

void ControlDescriptor::ReadMark()
{
    const int i = elementoNumero();
    if (!valor || i < 0) {
        texto = " ";
        return;
    }
    texto = static_cast<const unsigned char*>(valor)[i] != 0 ? "X" : " ";
}

void ControlDescriptor::ReadDate()
{
    texto.clear();
    if (!valor)
        return;
    // Zero bytes of the date become blanks in the data block itself.
    char* origen = static_cast<char*>(valor) + elementoTexto();
    // Bars go before the third and fifth characters, so ABCDEFGH shows as AB/CD/EFGH. An empty
    // date of eight keeps its bars between blanks, and Draw looks for exactly that text.
    for (int j = 0; j < digitos; ++j) {
        if (origen[j] == '\0')
            origen[j] = ' ';
        if (j == 2 || j == 4)
            texto += '/';
        texto += origen[j];
    }
}

bool ControlDescriptor::excedeDigitos(double v) const
{
    // v / 10^digits > 1: ten to the digits still shows, and so does a negative value; a value that
    // is no finite number always does.
    if (digitos <= 0)
        return false;
    // With 3 digits, 1000 passes and 1001 does not.
    return !std::isfinite(v) || v / std::pow(10.0, digitos) > 1;
}

int ControlDescriptor::compruebaDesbordamiento(double v)
{
    if (!excedeDigitos(v))
        return 0;
    // The number of marks follows the digits within 3 to 12: a format of 2 digits shows "###".
    texto.assign(static_cast<std::size_t>(std::clamp(digitos, 3, 12)), kMarcaDesbordamiento);
    if (documento && documento->SinDesbordamiento() == 1) {
        // Cleared before the message goes out, so another overflowing value read meanwhile does
        // not raise a second one. No more warnings come until the document's flag is 1 again.
        documento->PonSinDesbordamiento(0);
        // The delayed call captures this pointer and not the descriptor. With `vista` as its
        // context, Qt drops the call if the view is destroyed first.
        CMensajeDlg* mensajes = &documento->contexto().mensajes();
        // No dialog from inside a paint event: it waits for the event loop.
        if (const auto* celdas = dynamic_cast<const IVistaCeldas*>(vista); celdas && celdas->pintando())
            QTimer::singleShot(0, vista, [mensajes] { mensajes->Muestra("WIN032", ICONO_AVISO); });
        else
            mensajes->Muestra("WIN032", ICONO_AVISO);
    }
    return 1;
}

void ControlDescriptor::componeNumero(const std::string& impreso)
{
    // Expects printf output: an optional '-', digits and perhaps a '.' with decimals. With 2
    // decimals "-1234567.50" gives "-1.234.567,5", or "-1.234.567,50" when decimalesMinimos is 2.
    std::size_t i = 0;
    bool negativo = false;
    if (!impreso.empty() && impreso[0] == '-') {
        negativo = true;
        i = 1;
    }
    const auto punto = impreso.find('.', i);
    const std::string entera = impreso.substr(i, punto == std::string::npos ? std::string::npos : punto - i);
    const std::string fraccion = punto == std::string::npos ? std::string() : impreso.substr(punto + 1);
    texto = agrupaMiles(entera);
    if (!fraccion.empty() && decimales != 0)
        texto += ',' + fraccion;
    const int k = decimalesMinimos;
    const auto coma = texto.find(',');
    if (!texto.empty() && k >= 2) {
        if (coma == std::string::npos) {
            texto += ',' + std::string(static_cast<std::size_t>(k), '0');
        } else {
            std::string dec = texto.substr(coma + 1);
            // Brings the decimals to exactly k characters: "5" is padded to "50", and longer ones
            // are cut without rounding.
            dec.resize(static_cast<std::size_t>(k), '0');
            texto = texto.substr(0, coma + 1) + dec;
        }
    } else if (coma != std::string::npos) {
        // Final zeros go only when there is a comma, so "100" keeps its own. The loop stops at the
        // comma at the latest.
        while (texto.back() == '0')
            texto.pop_back();
        if (texto.back() == ',')
            texto.pop_back();
    }
    // A value that rounds to zero shows no sign.
    if (negativo && texto.find_first_of("123456789") != std::string::npos)
        texto.insert(texto.begin(), '-');
}

void ControlDescriptor::ReadAmount()
{
    texto.clear();
    const int i = elementoNumero();
    if (!valor || i < 0)
        return;
    const double v = numeroEn<double>(i);
    // A zero amount leaves the cell blank unless PintaCero asks for it.
    if (v == 0 && !PintaCero)
        return;
    if (compruebaDesbordamiento(v))
        return;
    // The largest double has 309 whole digits, and a cell without a digit limit skips the overflow
    // test, hence the wide buffer.
    char impreso[400];
    // Negative decimals, as in a ".-1" format, print as 0. componeNumero looks for a '.', so the C
    // numeric locale must use that decimal point.
    std::snprintf(impreso, sizeof impreso, "%.*f", std::max(decimales, 0), v);
    componeNumero(impreso);
}

void ControlDescriptor::ReadInteger()
{
    texto.clear();
    const int i = elementoNumero();
    if (!valor || i < 0)
        return;
    const std::int32_t v = numeroEn<std::int32_t>(i);
    // Unlike an amount, an integer of zero is blank whatever PintaCero says.
    if (v == 0 || compruebaDesbordamiento(v))
        return;
    char impreso[32];
    std::snprintf(impreso, sizeof impreso, "%d", static_cast<int>(v));
    // The sign is set aside so that it does not count as a digit in the grouping: "-1234" gives
    // "-1.234".
    const bool negativo = impreso[0] == '-';
    texto = (negativo ? "-" : "") + agrupaMiles(impreso + (negativo ? 1 : 0));
}

void ControlDescriptor::ReadLongInteger()
{
    // A long is 32 bits in the data block.
    ReadInteger();
}

void ControlDescriptor::ReadHolder()
{
    texto.clear();
    if (!valor)
        return;
    const unsigned char codigo = *static_cast<const unsigned char*>(valor);
    const std::string& idiomaI = documento ? documento->contexto().IdiomaI : std::string();
    // Without a document or a language the names come from 'e'. A language letter that the table
    // lacks leaves the name empty.
    const char idioma = idiomaI.empty() ? 'e' : idiomaI[0];
    if (codigo >= 1 && codigo <= 5) {
        for (const auto& t : kTitulares)
            if (t.idioma == idioma)
                texto = cp1252::desdeUtf8(t.nombres[codigo - 1]);
    }
    // texto2 gets the number of any code, even one outside 1 to 5 that has no name.
    char codigoTexto[8];
    std::snprintf(codigoTexto, sizeof codigoTexto, "%d", codigo);
    texto2 = codigoTexto;
}

int ControlDescriptor::HasValue() const
{
    if (!valor)
        return 0;
    const char* base = static_cast<const char*>(valor);
    const int i = elementoNumero();
    switch (Tipo()) {
        case 'T':
            return *reinterpret_cast<const unsigned char*>(base) != 0;
        case 'B':
            return i >= 0 && reinterpret_cast<const unsigned char*>(base)[i] != 0;
        case 'C':
        case 'I':
            return i >= 0 && numeroEn<std::int32_t>(i) != 0;
        case 'F':
        case 'M':
        case 'R':
            return i >= 0 && numeroEn<double>(i) != 0;
        case 'D':
        case 'G':
        case 'L':
        case 'P':
        case 'S':
        // A code of digits left blank is no data: the rows' keys and headings of an activity page
        // would otherwise send and print the page empty.
        case 'Z': {
            // Beyond the count elementoTexto points at the first person's text, which would pass
            // here as data of another.
            if (DameModalidadDeclaracion(documento) - 1 >= valoresPersona && valoresPersona >= 2)
                return 0;
            const char* origen = base + elementoTexto();
            const std::size_t n = strnlen(origen, static_cast<std::size_t>(std::max(digitos, 0)));
            return std::string(origen, n).find_first_not_of(' ') != std::string::npos;
        }
        default:
            // Letters and other texts ('A', 'E' ...) count as data whatever they hold.
            return valoresPersona >= 2 && DameModalidadDeclaracion(documento) - 1 >= valoresPersona ? 0 : 1;
    }
}

int ControlDescriptor::Desbordado() const
{
    const int i = elementoNumero();
    if (!valor || i < 0 || digitos <= 0)
        return 0;
    // The same limit test as the readers use, but with no marks and no warning, so it can be
    // called at any time without side effects.
    double v = 0;
    switch (Tipo()) {
        case 'F':
        case 'M':
        case 'R':
            v = numeroEn<double>(i);
            break;
        case 'C':
        case 'I':
            v = numeroEn<std::int32_t>(i);
            break;
        default:
            return 0;
    }
    return excedeDigitos(v) ? 1 : 0;
}

// ---- Drawing ----

namespace {

QRect rectLogico(CDC* dc, int l, int t, int r, int b)
{
    const QPoint a = dc->DPtoLP(QPoint(l, t));
    const QPoint z = dc->DPtoLP(QPoint(r, b));
    // A QRect made from two points includes both corners, so right() and bottom() give back the
    // converted corner that DrawFrame uses.
    return QRect(a, z);
}

}  // namespace

void ControlDescriptor::Draw(CDC* dc, int scrollX, int scrollY, int modo)
{
    // Scroll is taken off before the zoom, as both `rect` and the scroll are in unzoomed units.
    // The results are device pixels, converted to logical units below.
    const int l = static_cast<int>((rect.left - scrollX) * factorHorizontal);
    const int t = static_cast<int>((rect.top - scrollY) * factorVertical);
    const int r = static_cast<int>((rect.right - scrollX) * factorHorizontal);
    const int b = static_cast<int>((rect.bottom - scrollY) * factorVertical);
    if (modo == 0) {
        // PintarEn 2 keeps a cell out of mode 0 and PintarEn 1 out of the other modes. Only mode 0
        // fills the background, in pale yellow when the cell is read-only.
        if (PintarEn == 2)
            return;
        // The fill stops short of the right and bottom edges, where the frame lies.
        const QPoint a = dc->DPtoLP(QPoint(l + 1, t + 1)), z = dc->DPtoLP(QPoint(r, b));
        dc->FillSolidRect(QRect(a, QSize(z.x() - a.x(), z.y() - a.y())),
                          SoloLectur ? QColor(255, 255, 192) : QColor(255, 255, 255));
    } else if (PintarEn == 1) {
        return;
    }
    unsigned formato = DT_NOCLIP | DT_VCENTER;
    switch (Tipo()) {
        case 'C':
        case 'F':
        case 'I':
        case 'M':
        case 'R':
            formato |= DT_RIGHT;
            break;
        case 'E':
        case 'G':
        case 'L':
        case 'P':
        case 'S':
        case 'T':
            // For these text types `decimales` is no count of decimals: 1 asks for text wrapped
            // over several lines.
            if (decimales == 1)
                formato |= DT_WORDBREAK;
            break;
        default:
            break;
    }
    // A one-line value sits in the middle of its cell.
    if (!(formato & DT_WORDBREAK))
        formato |= DT_SINGLELINE;
    // A date with nothing in it would leave two lone bars, so outside mode 0 its text is emptied.
    if (modo != 0 && texto == "  /  /    ")
        texto.clear();
    const QPoint a = dc->DPtoLP(QPoint(l, t));
    const QPoint z = dc->DPtoLP(QPoint(r, b));
    QRect caja(QPoint(a.x() + 4, a.y() + 2), QPoint(z.x() - 4, z.y() - 2));
    const int fondo = dc->SetBkMode(TRANSPARENT);
    const unsigned alineacion = modo != 0 ? dc->SetTextAlign(TA_BOTTOM) : 0;
    const std::string utf8 = cp1252::aUtf8(texto);
    // A value wider than its cell, or wrapped higher than it, is drawn in a smaller font that fits:
    // nothing shown is cut. Only a value that may not fit is measured; one that plainly fits (its
    // advances with two pixels to spare) is drawn at once.
    bool medir = false;
    if (!utf8.empty()) {
        // The estimate spares most cells the measuring loop. A wrapped format also counts as one
        // line when it is low enough and has no line break.
        const QSizeF estimado = dc->EstimaTexto(utf8);
        const bool unaLinea = (formato & DT_SINGLELINE) ||
                              (estimado.height() + 1 <= caja.height() && utf8.find('\n') == std::string::npos);
        medir = !(unaLinea && estimado.width() + 2 < caja.width() - 1);
    }
    if (medir) {
        const LOGFONT fuente = dc->GetCurrentFont();
        const auto cabe = [&] {
            // DT_CALCRECT changes the rectangle it is given, so the measure works on a copy and
            // `caja` stays whole for the real drawing.
            QRect medida = caja;
            dc->DrawText(utf8, medida, (formato | DT_NOPREFIX | DT_CALCRECT) & ~DT_NOCLIP);
            // The measure is in whole units: a pixel is kept for what it leaves out.
            return medida.width() < caja.width() - 1 && ((formato & DT_SINGLELINE) || medida.height() <= caja.height());
        };
        LOGFONT menor = fuente;
        // lfHeight is negative for a character height, so adding 1 shrinks the font: -12, -11 and
        // so on down to -4, where it stops even if the text is still too big. Each size is
        // selected before `cabe` runs again, because the measure uses the current font.
        while (menor.lfHeight < -4 && !cabe()) {
            ++menor.lfHeight;
            dc->SelectFont(menor);
        }
        dc->DrawText(utf8, caja, formato | DT_NOPREFIX);
        // The context is shared, so the original font must return before anything else is drawn.
        if (menor.lfHeight != fuente.lfHeight)
            dc->SelectFont(fuente);
    } else {
        dc->DrawText(utf8, caja, formato | DT_NOPREFIX);
    }
    if (modo != 0)
        dc->SetTextAlign(alineacion);
    dc->SetBkMode(fondo);
}

void ControlDescriptor::DrawFrame(int tipo, CDC* dc, int scrollX, int scrollY)
{
    if (PintarEn == 2)
        return;
    const int l = rect.left - scrollX, t = rect.top - scrollY;
    const int r = rect.right - scrollX, b = rect.bottom - scrollY;
    // The inset of the inner frame is the zoom factor without its fraction: 1.5 gives 1 pixel, and
    // a factor below 1 gives 0, which puts both frames in the same place.
    const int dh = static_cast<int>(factorHorizontal), dv = static_cast<int>(factorVertical);
    const QRect marco = rectLogico(dc, l, t, r, b);
    // Used only when `tipo` is 2 and the cell is not read-only; otherwise just the outer frame is
    // drawn.
    const QRect interior = rectLogico(dc, l + dh, t + dv, r - dh, b - dv);
    const CBrush brochaAnterior = dc->SelectBrush(CBrush{Qt::white, true});
    // A pen of width 0 draws one device pixel whatever the scale.
    const CPen plumaAnterior = dc->SelectPen(CPen{PS_SOLID, 0, Qt::black});
    // The highlight is view state: removing it is a plain frame on a repainted cell.
    if (!SoloLectur && tipo == 2)
        dc->Rectangle(interior.left(), interior.top(), interior.right(), interior.bottom());
    dc->Rectangle(marco.left(), marco.top(), marco.right(), marco.bottom());
    // The previous pen and brush go back in, so the caller's next drawing is not affected.
    dc->SelectPen(plumaAnterior);
    dc->SelectBrush(brochaAnterior);
}
