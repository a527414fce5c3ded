/*
 * Lets the user type or choose the sector code of a farming activity and rewrites the linked
 * activity record from the choice. A digit accepted by FiltraCaracter sets m_tecleado; ValidaTexto
 * then stores the text and, through SeleccionaYAvisa, has Selecciona confirm it. A result of 2
 * removes the code again. Selecciona edits a copy of the record and writes it back only once the
 * choice has been accepted.
 */
#include <controls/cselclaveedit.h>

#include <controls/controldescriptor.h>
#include <controls/iseleccioncelda.h>

#include <calc/bloquedatos100.h>
#include <core/cdatosmod.h>
#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>
#include <platform/ui/teclado.h>

#include <QFocusEvent>

#include <array>
#include <cstring>
#include <vector>

namespace {

namespace E5 = DatosApartadoE5;

// Alt+Down reaches the character filter as this value.
constexpr int kAltAbajo = 0x28;

std::int32_t entero(const unsigned char* p)
{
    // Copied byte by byte because the number may sit at an unaligned position in the record.
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

int CSelClaveEdit::ConfirmaBorrado() { return MuestraMensaje("390E013", ICONO_AVISO) == IDOK ? 2 : 1; }

int CSelClaveEdit::BorraDato()
{
    if (ConfirmaBorrado() != 2)
        return 1;
    if (m_pDescriptor && m_pDescriptor->valor && m_limiteTexto > 0) {
        const std::string blancos(static_cast<std::size_t>(m_limiteTexto), ' ');
        Escribe(m_pDescriptor->valor, blancos.data(), blancos.size());
    }
    return 2;
}

// Result 2 puts a NUL over the code's first byte and reports a changed value; other results report
// a selection. With a null pointer nothing is erased, but the notice still goes out.
void CSelClaveEdit::SeleccionaYAvisa(unsigned char* codigoTecleado)
{
    if (Selecciona(0) == 2) {
        if (codigoTecleado) {
            const unsigned char cero = 0;
            Escribe(codigoTecleado, &cero, 1);
        }
        Notifica(EN_VALORCAMBIADO);
    } else {
        Notifica(EN_SELECCION);
    }
    DoDataExchange(0);
}

int CSelClaveEdit::Selecciona(int)
{
    unsigned char* r = registro();
    if (!r || !seleccion()) {
        MuestraMensaje("WIN019", ICONO_AVISO);
        return 2;
    }
    m_tecleado = 0;
    CDatosMod elegida;
    const int fin = seleccion()->SeleccionaActividad(*this, 0x0501, entero(r + E5::Subtipo),
                                                     std::string(1, static_cast<char>(r[E5::Tipo])), elegida);
    if (fin != IDOK)
        return fin;
    const char* sector = elegida.DameCodSector();
    if (!sector || !sector[0])
        return 2;
    std::vector<unsigned char> nuevo(r, r + E5::TamanoFila);
    const unsigned char guardado =
        m_pDescriptor && m_pDescriptor->valor ? *static_cast<unsigned char*>(m_pDescriptor->valor) : 0;
    const bool otroSector = guardado != 0 && guardado != ' ' && guardado != static_cast<unsigned char>(sector[0]);
    // A record without a code, or one of another sector, restarts from zeros with six bytes at
    // 255. Stored '1' and chosen '2' resets it; stored '1' and chosen '1' with a non-zero Codigo
    // replaces only Subtipo.
    if (nuevo[E5::Codigo] == 0 || otroSector) {
        std::fill(nuevo.begin(), nuevo.end(), 0);
        for (std::size_t k : {E5::Reduccion12, E5::OpcionA, E5::OpcionB, E5::OpcionC, E5::OpcionD, E5::OpcionE})
            nuevo[k] = 255;
    }
    const std::int32_t id = elegida.DameIdIae() ? *elegida.DameIdIae() : 0;
    std::memcpy(nuevo.data() + E5::Subtipo, &id, sizeof id);
    Escribe(r, nuevo.data(), nuevo.size());
    // Written after the whole record, so that the record copy cannot overwrite the new sector
    // should the value lie inside it.
    if (m_pDescriptor && m_pDescriptor->valor)
        Escribe(m_pDescriptor->valor, sector, 1);
    if (m_pDescriptor)
        m_pDescriptor->texto = std::string(1, sector[0]);
    DoDataExchange(0);
    return 1;
}

int CSelClaveEdit::FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado)
{
    if (caracter == VK_TAB || caracter == VK_RETURN)
        return CEditEx::FiltraCaracter(caracter, repeticiones, banderas, desdeTeclado);
    if (RefusaEnVistaPersona())
        return 2;
    if (caracter == kAltAbajo) {
        SeleccionaYAvisa(registro() ? registro() + E5::Tipo : nullptr);
        return 1;
    }
    // A blank clears the key after "390E013"; Backspace, like every character not taken below, is
    // refused, so a chosen key changes only through the selection or a clearing.
    if (caracter == ' ')
        return CSelStrEdit::FiltraCaracter(caracter, repeticiones, banderas, desdeTeclado);
    const unsigned char* r = registro();
    // Only 1 to 9 are taken, and only while Subtipo is 0 and the text has fewer than two
    // characters.
    if (r && entero(r + E5::Subtipo) == 0 && caracter >= '1' && caracter <= '9' && Texto().size() < 2) {
        m_tecleado = 1;
        return CEditEx::FiltraCaracter(caracter, repeticiones, banderas, desdeTeclado);
    }
    return 1;
}

int CSelClaveEdit::ValidaTexto(const char*)
{
    unsigned char* r = registro();
    if (!r) {
        MuestraMensaje("WIN019", ICONO_AVISO);
        return 0;
    }
    // The text must reach the record first, because the test below reads the code from there.
    DoDataExchange(1);
    if (m_tecleado && r[E5::Tipo] >= 1 && r[E5::Tipo] <= 127)
        SeleccionaYAvisa(r + E5::Tipo);
    return 0;
}

// Leaving the field stores the text without opening the selection, unlike Tab or Enter.
void CSelClaveEdit::focusOutEvent(QFocusEvent* e)
{
    if (!registro())
        MuestraMensaje("WIN019", ICONO_AVISO);
    else
        DoDataExchange(1);
    CSelStrEdit::focusOutEvent(e);
}
