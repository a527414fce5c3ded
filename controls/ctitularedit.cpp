/*
 * Edits a one-byte holder code from 0 to 5 and shows it as a name. Keys arrive through
 * FiltraCaracter, list choices through LlenaLista and TomaSeleccion, and clearings through Borra.
 * In the family view the chosen code itself is stored. In a one-person view the declarant is the
 * only holder offered, and the number of the view, 2 to 5, is what gets stored. The owner may
 * change the byte while it handles a notice, so the byte is read again afterwards.
 */
#include <controls/ctitularedit.h>

#include <controls/controldescriptor.h>
#include <core/ckodaldoc.h>
#include <platform/base/cp1252.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/teclado.h>

#include <QListWidget>

#include <cstring>

namespace {

// A row's position in the table is the code that is stored: 'D' is row 2 and 'C' row 3. Moving or
// inserting rows would change the meaning of saved bytes, and the loops below count on six rows.
struct Titular {
    char clave;
    int cadena;         // string resource of the text
    const char* texto;  // the program's own text, UTF-8
};

// TablaTitulares: the key the user types and the holder's text, by code.
const Titular kTablaTitulares[] = {
    {' ', 200, "<BORRAR>"}, {'O', 193, "COMÚN"},   {'D', 188, "DECLARANTE"},
    {'C', 190, "CÓNYUGE"},  {'1', 195, "HIJO 1º"}, {'2', 197, "HIJO 2º"},
};

// ConjuntosTitulares: the keys a field admits, by holder set.
const char* const kConjuntos[] = {"ODC12", "DC", "DC12", "D12"};
// Set 7 marks a dialog that runs as the family unit of a return without spouse: the declarant and
// the children, never a common holder or a spouse the return does not have.
constexpr int kConjuntoSinConyuge = 7;
const char* const kClavesSinConyuge = "D12";

int mayusculaTitular(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

CTitularEdit::CTitularEdit(ControlDescriptor* descriptor, CBaseDatos* bd, QWidget* padre)
    : CListaEdit(descriptor, bd, 'e', padre), m_conjunto(descriptor ? descriptor->valoresPersona : 0)
{
    m_limiteTexto = 1;
}

CTitularEdit::CTitularEdit(int conjunto, CBaseDatos* bd, QWidget* padre)
    : CListaEdit(1, bd, 'e', padre), m_conjunto(conjunto)
{
    // Leaves "T1" as the validation string of the column's descriptor.
    if (m_pDescriptor)
        std::snprintf(m_pDescriptor->StrValidac, sizeof m_pDescriptor->StrValidac, "%s%d", "T", 1);
    m_limiteTexto = 1;
}

int CTitularEdit::AsignaDato(void* valor)
{
    CListaEdit::AsignaDato(valor);
    return 1;
}

unsigned CTitularEdit::DameEstilo() { return CListaEdit::DameEstilo() & ~ES_READONLY; }

// The space gives 0, a valid code, so callers must test for a negative result and not for zero.
int CTitularEdit::IndiceTitular(int clave)
{
    for (int i = 0; i < 6; ++i)
        if (kTablaTitulares[i].clave == clave)
            return i;
    return -1;
}

int CTitularEdit::IndiceTexto(const std::string& texto)
{
    for (int i = 0; i < 6; ++i)
        if (TextoTitular(i) == texto)
            return i;
    return -1;
}

std::string CTitularEdit::TextoTitular(int codigo)
{
    if (codigo < 0 || codigo >= 6)
        return {};
    const Titular& t = kTablaTitulares[codigo];
    // The resource text is asked for first with the UTF-8 literal as its default; the result is
    // converted because the controls hold Windows-1252.
    return cp1252::desdeUtf8(Recursos().Texto(std::to_string(t.cadena), t.texto));
}

int CTitularEdit::Vista() const
{
    const int m = m_hogar ? m_hogar().vista : DameModalidadDeclaracion();
    // Any mode outside 1 to 5 counts as the family view, for example 0.
    return m >= 1 && m <= 5 ? m : 1;
}

const std::int32_t* CTitularEdit::Sujetos() const
{
    if (m_hogar) {
        // The function returns its household by value, so the flags are copied into a member to
        // outlive this call. The pointer shows new contents after the next call.
        m_sujetosHogar = m_hogar().sujetos;
        return m_sujetosHogar.data();
    }
    return m_pDescriptor && m_pDescriptor->documento ? m_pDescriptor->documento->sujetosDeclaracion() : nullptr;
}

int CTitularEdit::TitularAdmitido(int clave) const
{
    // An unknown set number falls back to set 0, which admits every holder.
    const char* claves = m_conjunto == kConjuntoSinConyuge   ? kClavesSinConyuge
                         : m_conjunto >= 0 && m_conjunto < 4 ? kConjuntos[m_conjunto]
                                                             : kConjuntos[0];
    // strchr also finds the closing zero of the string, so key 0 needs its own test.
    if (clave == 0 || !std::strchr(claves, clave))
        return 0;
    // A common holder needs a spouse in the declaration, which is flag 2.
    if (clave == 'O') {
        const std::int32_t* s = Sujetos();
        return s && s[2] == 1 ? 1 : 0;
    }
    return 1;
}

int CTitularEdit::TitularPresente(int clave) const
{
    // Must come first: no set contains the space, so TitularAdmitido would refuse it. It also
    // keeps code 0 away from the index below.
    if (clave == ' ')
        return 1;
    const int codigo = IndiceTitular(clave);
    if (!TitularAdmitido(clave) || codigo < 0)
        return 0;
    const std::int32_t* s = Sujetos();
    // Flags start at code 1, hence the minus one: 'O' has code 1 and reads flag 0, the family
    // unit; '2' has code 5 and reads flag 4.
    return s && s[codigo - 1] ? 1 : 0;
}

unsigned char* CTitularEdit::byte() const
{
    return m_pDescriptor ? static_cast<unsigned char*>(m_pDescriptor->valor) : nullptr;
}

void CTitularEdit::Presenta(const std::string& texto)
{
    if (m_pDescriptor)
        m_pDescriptor->texto = texto;
    PonTexto(texto);
}

// The byte is written at the moment of each change, so this only reports whether there is one.
int CTitularEdit::GuardaDato() { return byte() ? 1 : 0; }

void CTitularEdit::MuestraDato(int)
{
    unsigned char* b = byte();
    if (!b)
        return;
    // Kept and put back at the end, so that showing the value does not count as an edit.
    const int modificado = m_modificado;
    // An invalid code is reset in the data itself and not just on the screen: 9 becomes 0.
    if (*b > 5) {
        const unsigned char cero = 0;
        Escribe(b, &cero, 1);
    }
    std::string texto;
    // In a one-person view any code but 0 reads as the declarant, so a 4 stored in view 4 shows
    // the text of code 2.
    if (*b >= 1)
        texto = Vista() == 1 ? TextoTitular(*b) : TextoTitular(2);
    Presenta(texto);
    m_limiteTexto = 1;
    m_modificado = modificado;
}

int CTitularEdit::FiltraCaracter(int caracter, int, unsigned, int)
{
    unsigned char* b = byte();
    if (!b)
        return 1;
    const int clave = mayusculaTitular(caracter);
    // A space ends here too, since no set admits it; clearing goes through BuscaTexto.
    if (!TitularAdmitido(clave) || IndiceTitular(clave) < 0)
        return 1;
    unsigned char codigo;
    std::string texto;
    if (Vista() == 1) {
        if (!TitularPresente(clave))
            return 1;
        codigo = static_cast<unsigned char>(IndiceTitular(clave));
        texto = TextoTitular(codigo);
    } else {
        if (clave != 'D')
            return 1;
        // In view 3 the key 'D' stores 3 while the field shows the declarant's text.
        codigo = static_cast<unsigned char>(Vista());
        texto = TextoTitular(2);
    }
    Escribe(b, &codigo, 1);
    m_modificado = 1;
    Notifica(EN_SELECCION);
    // The owner replaced the code during the notice: its value is shown and the edit no longer
    // counts as modified.
    if (*b != codigo) {
        texto = *b >= 1 && *b <= 5 ? TextoTitular(*b) : std::string();
        m_modificado = 0;
    }
    Presenta(texto);
    return 2;
}

int CTitularEdit::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    // The base handles every key first; for the arrows and Delete only its answer is replaced.
    const int r = CListaEdit::FiltraTecla(tecla, repeticiones, banderas);
    if (tecla == VK_UP || tecla == VK_DOWN)
        return 0;
    if (tecla == VK_DELETE)
        return 1;
    return r;
}

int CTitularEdit::Borra()
{
    unsigned char* b = byte();
    PonTexto({});
    GuardaDato();
    m_modificado = 1;
    // The byte has not changed yet, so this brings the old name back, and it stays if the owner
    // refuses.
    MuestraDato(1);
    // An answer of 0 from the owner vetoes the clearing before the byte is touched.
    if (!b || Notifica(EN_VALORCAMBIADO) == 0)
        return 1;
    m_modificado = 1;
    const unsigned char cero = 0;
    Escribe(b, &cero, 1);
    Notifica(EN_SELECCION);
    // The owner put in another holder after the first notice: that one is shown and the second
    // notice is not sent.
    if (*b != 0) {
        Presenta(TextoTitular(*b));
        m_modificado = 0;
        return 2;
    }
    m_modificado = 1;
    Notifica(EN_SELECCION);
    if (*b != 0) {
        Presenta(TextoTitular(*b));
        m_modificado = 0;
    } else {
        Presenta({});
    }
    return 0;
}

int CTitularEdit::BuscaTexto(int caracter)
{
    if (caracter != ' ')
        return 1;
    // Borra also returns 0 when the second notice refilled the byte, so the byte is checked to
    // report 2 in that case.
    return Borra() == 1 ? 1 : (byte() && *byte() ? 2 : 0);
}

int CTitularEdit::LlenaLista()
{
    m_entradas.clear();
    m_seleccion = -1;
    if (Vista() == 1) {
        for (int i = 0; i < 6; ++i)
            if (TitularPresente(kTablaTitulares[i].clave))
                m_entradas.push_back({TextoTitular(i), {}});
    } else {
        m_entradas.push_back({TextoTitular(0), {}});
        m_entradas.push_back({TextoTitular(2), {}});
    }
    if (unsigned char* b = byte()) {
        // The entry is matched by the start of its text. If the holder is not in the list, the
        // selection stays at -1.
        const std::string buscado = TextoTitular(*b <= 5 ? *b : 0);
        for (std::size_t i = 0; i < m_entradas.size(); ++i)
            if (m_entradas[i].texto.rfind(buscado, 0) == 0) {
                m_seleccion = static_cast<int>(i);
                break;
            }
    }
    return 1;
}

int CTitularEdit::TomaSeleccion()
{
    const int i = seleccion();
    unsigned char* b = byte();
    if (i < 0 || i >= static_cast<int>(m_entradas.size()) || !b)
        return 1;
    std::string texto = m_entradas[static_cast<std::size_t>(i)].texto;
    // The list holds only texts, so the code is recovered by exact comparison.
    const int codigo = IndiceTexto(texto);
    if (codigo < 0 || codigo == *b)
        return 0;
    if (codigo == 0) {
        CierraLista();
        if (Borra() != 1)
            return 0;
    } else if (Vista() == 1) {
        const unsigned char c = static_cast<unsigned char>(codigo);
        Escribe(b, &c, 1);
    } else {
        const unsigned char c = static_cast<unsigned char>(Vista());
        Escribe(b, &c, 1);
        texto = TextoTitular(2);
    }
    // The trimmed copy serves only to test for a blank text; the field gets the untrimmed one.
    std::string recortado = texto;
    while (!recortado.empty() && recortado.back() == ' ')
        recortado.pop_back();
    if (recortado.empty())
        return 0;
    Presenta(texto);
    m_modificado = 1;
    return 1;
}
