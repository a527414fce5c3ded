/*
 * Edits a date in place on a fixed mask of day, month and year split by slashes, where blanks
 * stand for digits not typed yet. An accepted digit or deletion rewrites the mask and is stored at
 * once without the slashes, so the bound value follows the text even while the date is incomplete.
 * Stepping between parts goes through CompruebaFecha, which completes and checks the part under
 * the caret, then moves to its neighbour or lets the field be left. Setting the text sends the
 * caret to the start, so typing, deleting and stepping place it again afterwards.
 */
#include <controls/cfechaedit.h>

#include <controls/controldescriptor.h>

#include <core/cmensajedlg.h>
#include <platform/ui/teclado.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Leading blanks are skipped and reading stops at the first non-digit, so " 5" and "5 " both give
// 5; a blank part gives 0, which fails the range checks.
int numeroFecha(const std::string& t) { return std::atoi(t.c_str()); }

}  // namespace

CFechaEdit::CFechaEdit(ControlDescriptor* descriptor, QWidget* padre) : CEditEx(descriptor, padre) {}

CFechaEdit::CFechaEdit(int ancho, QWidget* padre) : CEditEx(ancho, padre)
{
    // Replaces the "S" validation the base gives its own descriptor: a width of 8 yields "D8".
    std::snprintf(m_pDescriptor->StrValidac, sizeof m_pDescriptor->StrValidac, "%s%d", "D", ancho);
}

int CFechaEdit::AsignaDato(void* valor)
{
    CEditEx::AsignaDato(valor);
    return 4;
}

// A missing descriptor, or any digit count other than 6, is treated as the eight-digit form with a
// four-digit year.
int CFechaEdit::ancho() const { return m_pDescriptor && m_pDescriptor->digitos == 6 ? 6 : 8; }

void CFechaEdit::escribeValor(const std::string& mascara)
{
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return;
    std::string valor;
    for (char c : mascara)
        if (c != '/')
            valor += c;
    // The value is fixed width, padded with blanks and written without a terminator: "01/02/1987"
    // is stored as "01021987".
    valor.resize(static_cast<std::size_t>(ancho()), ' ');
    Escribe(m_pDescriptor->valor, valor.data(), valor.size());
}

void CFechaEdit::ponMascara(const std::string& mascara)
{
    escribeValor(mascara);
    PonTexto(mascara);
    m_modificado = 1;
}

// ---- Parts ----

void CFechaEdit::completa(Parte parte)
{
    if (isReadOnly())
        return;
    std::string t = Texto();
    if (static_cast<int>(t.size()) < largo())
        return;
    // A lone digit moves to the units place behind a zero, so " 5" and "5 " both become "05"; a
    // blank part stays blank.
    if (parte == Dia || parte == Mes) {
        const std::size_t p = parte == Dia ? 0 : 3;
        if (t[p] == ' ' && t[p + 1] != ' ')
            t[p] = '0';
        else if (t[p] != ' ' && t[p + 1] == ' ')
            t[p + 1] = t[p], t[p] = '0';
    } else if (ancho() == 8) {
        std::string digitos;
        for (std::size_t i = 6; i < 10; ++i)
            if (t[i] != ' ')
                digitos += t[i];
        // The first of two digits picks the century: "05" becomes 2005, "24" becomes 1924. Years
        // of other lengths are only packed to the left.
        if (digitos.size() == 2)
            digitos = (digitos[0] == '0' ? "20" : "19") + digitos;
        digitos.resize(4, ' ');
        t.replace(6, 4, digitos);
    }
    // A part left as it was writes nothing (an empty date stays as stored).
    if (t != Texto()) {
        escribeValor(t);
        const int cursor = cursorPosition();
        PonTexto(t);
        setCursorPosition(cursor);
    }
}

bool CFechaEdit::parteValida(Parte parte) const
{
    // A date with no digits at all passes for every part, so an empty field can be left.
    const std::string t = Texto();
    if (t.find_first_not_of(" /") == std::string::npos)
        return true;
    switch (parte) {
        case Dia: {
            const int d = numeroFecha(t.substr(0, 2));
            return d >= 1 && d <= 31;
        }
        case Mes: {
            const int m = numeroFecha(t.substr(3, 2));
            return m >= 1 && m <= 12;
        }
        default: {
            const std::size_t n = ancho() == 6 ? 2 : 4;
            return t.size() >= n && numeroFecha(t.substr(t.size() - n)) > 0;
        }
    }
}

void CFechaEdit::avisa(Parte parte)
{
    const char* clave = parte == Dia ? "CVDIA1" : parte == Mes ? "CVMES1" : "CVANO1";
    if (MuestraMensaje(clave, ICONO_ERROR) != -1)
        setFocus();
}

// Returns 1 when the step goes past the first or last part, so the field may be left, and 0 when
// it stays inside. Forward from the day puts the caret at 3, from the month at 6.
int CFechaEdit::CompruebaFecha(int adelante)
{
    const int c = cursorPosition();
    const Parte parte = c <= 2 ? Dia : c <= 5 ? Mes : Anio;
    int resultado = 0;
    int destino = c;
    switch (parte) {
        case Dia:
            if (adelante)
                destino = 3;
            else
                resultado = 1;
            break;
        case Mes:
            destino = adelante ? 6 : 0;
            break;
        case Anio:
            if (adelante)
                resultado = 1;
            else
                destino = 3;
            break;
    }
    completa(parte);
    // A part that fails cancels leaving the field, but a step from day or month to a neighbouring
    // part still takes place.
    if (!parteValida(parte)) {
        avisa(parte);
        if (parte == Anio && adelante)
            destino = c;
        resultado = 0;
    }
    // Showing the stored value again is not an edit, so the modified flag is carried across it.
    const int modificado = m_modificado;
    if (m_pDescriptor && m_pDescriptor->valor) {
        m_pDescriptor->ReadValue();
        PonTexto(m_pDescriptor->texto);
    }
    m_modificado = modificado;
    setCursorPosition(resultado == 0 ? destino : c);
    return resultado;
}

// ---- Typing and deleting ----

int CFechaEdit::tecleaDigito(int digito)
{
    // 1 refuses the digit and 2 says it has been dealt with here, so the default processing must
    // not insert it as well.
    if (isReadOnly())
        return 1;
    std::string t = Texto();
    int c = cursorPosition();
    const int ultimo = largo() - 1;
    if (static_cast<int>(t.size()) < largo())
        return 1;
    // Over a selection (the whole date, as Tab, Enter or a dialog's opening leave it) the digit
    // replaces it: its digits go blank and typing starts where it begins, past a slash.
    int inicio = 0, fin = 0;
    Seleccion(&inicio, &fin);
    if (inicio != fin) {
        for (int i = inicio; i < fin && i < static_cast<int>(t.size()); ++i)
            if (t[static_cast<std::size_t>(i)] != '/')
                t[static_cast<std::size_t>(i)] = ' ';
        c = inicio == 2 || inicio == 5 ? inicio + 1 : inicio;
    }
    if (c >= static_cast<int>(t.size()))
        return 1;
    const char d = static_cast<char>(digito);
    if (t[c] == ' ') {
        t[c] = d;
    } else if (c == 2 || c == 5) {
        // On a slash the caret only steps over it; the digit itself is not entered.
        setCursorPosition(c + 1);
        return 1;
    } else if (c == 0 || c == 3) {
        // A digit typed before a lone first digit pushes it right: "5 " with 1 typed at its start
        // becomes "15". A full pair refuses it.
        if (t[c + 1] != ' ')
            return 1;
        t[c + 1] = t[c];
        t[c] = d;
    } else if (c == 1 || c == 4) {
        t[c] = d;
    } else if (c < ultimo) {
        // Inside the year: the digits from the caret on move one place right.
        if (t[ultimo] != ' ')
            return 1;
        t.erase(static_cast<std::size_t>(ultimo), 1);
        t.insert(t.begin() + c, d);
    }
    ponMascara(t);
    int cursor = c + 1;
    if (cursor == 2 || cursor == 5) {
        const Parte parte = cursor == 2 ? Dia : Mes;
        // The pair is checked as soon as its second place is typed: 12 as a day jumps the slash to
        // position 3, while 35 warns and leaves the caret at 2.
        if (parteValida(parte)) {
            cursor = c + 2;
        } else {
            setCursorPosition(cursor);
            avisa(parte);
        }
    }
    setCursorPosition(cursor);
    return 2;
}

int CFechaEdit::borra(bool atras)
{
    if (isReadOnly())
        return 1;
    std::string t = Texto();
    int s = 0, e = 0;
    Seleccion(&s, &e);
    if (s > static_cast<int>(t.size()) || static_cast<int>(t.size()) < largo())
        return 1;
    for (int i = s; i < e; ++i)
        if (t[i] != '/')
            t[i] = ' ';
    const int ultimo = largo() - 1;
    // Backspace works on the place before the caret or selection start, Delete on the place at it.
    int j = atras ? std::max(s - 1, 0) : s;
    if (!atras && s >= largo())
        return 1;
    // Slashes are never removed; the caret just moves onto them.
    if (j == 2 || j == 5) {
        setCursorPosition(j);
        return 1;
    }
    // Deleting the first digit of a pair pulls the second one left, so "15" becomes "5 ".
    if (j == 0 || j == 3) {
        t[j] = t[j + 1];
        t[j + 1] = ' ';
    } else if (j == 1 || j == 4 || j == ultimo) {
        t[j] = ' ';
    } else if (ancho() == 6 && atras) {
        t[j] = ' ';
    } else {
        // Inside the year: the digits after it move one place left.
        t.erase(static_cast<std::size_t>(j), 1);
        // The blank added at the end keeps the mask's length: 1987 without its first digit becomes
        // "987 ".
        t.insert(t.begin() + ultimo, ' ');
    }
    ponMascara(t);
    setCursorPosition(atras ? std::max(s - 1, 0) : s);
    return 2;
}

int CFechaEdit::FiltraCaracter(int c, int, unsigned, int)
{
    if (c >= '0' && c <= '9')
        return tecleaDigito(c);
    // Backspace (8) and Escape (27) both delete backwards.
    if (c == 8 || c == 27)
        return borra(true);
    return 1;
}

int CFechaEdit::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    const int base = CEditEx::FiltraTecla(tecla, repeticiones, banderas);
    if (base != 0)
        return base;
    switch (tecla) {
        case VK_UP:
            // 0 lets the key go on once the step runs off the date; 2 consumes it while the caret
            // is still moving between parts.
            return CompruebaFecha(0) ? 0 : 2;
        case VK_DOWN:
            return CompruebaFecha(1) ? 0 : 2;
        case VK_DELETE:
            return borra(false);
        default:
            return 0;
    }
}

// Leaving is treated as a step, backwards with Shift: 2 keeps the focus here until the last part
// (or the first, going back) has been passed.
int CFechaEdit::ValidaTexto(const char*) { return CompruebaFecha(!ConMayusculas()) ? 0 : 2; }

// ---- Storing and showing ----

int CFechaEdit::GuardaDato()
{
    if (isReadOnly())
        return 1;
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return 0;
    if (!Texto().empty()) {
        // Typed digits are already stored, so only the completion of half-typed parts remains to
        // be written.
        completa(Dia);
        completa(Mes);
        completa(Anio);
    }
    return 1;
}

void CFechaEdit::MuestraDato(int modo)
{
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return;
    const int modificado = m_modificado;
    // Completion must come before the value is read again, since it is what writes the completed
    // parts that are then shown.
    if (modo == 1 && m_modificado && !Texto().empty()) {
        completa(Dia);
        completa(Mes);
        completa(Anio);
    }
    m_pDescriptor->ReadValue();
    PonTexto(m_pDescriptor->texto);
    m_modificado = modificado;
}

void CFechaEdit::mousePressEvent(QMouseEvent* e)
{
    CEditEx::mousePressEvent(e);
    if (hasSelectedText())
        return;
    // Where the next digit goes: a click past the last digit (on the blanks and slashes after it, or
    // past the text; anywhere on an empty date) goes to the first blank digit; one on or before the
    // last digit stays where it is. A full date keeps the caret where it is.
    const std::string t = Texto();
    const std::size_t ultimo = t.find_last_not_of(" /");
    if (ultimo != std::string::npos && cursorPosition() <= static_cast<int>(ultimo))
        return;
    // With "12/0 /    " a click at the end puts the caret at 4, the missing month digit.
    if (const std::size_t blanco = t.find(' '); blanco != std::string::npos)
        setCursorPosition(static_cast<int>(blanco));
}

// The word at any position is the whole text, so the slashes do not split the date.
void CFechaEdit::PalabraEn(int, int* inicio, int* fin) const
{
    *inicio = 0;
    *fin = static_cast<int>(text().size());
}
