/*
 * Keeps a mark as one byte: 1 when the text begins with x or X, otherwise 0. Keys and mouse clicks
 * meet in FiltraCaracter, which sets the text through marca; that stores it at once with
 * GuardaDato and then notifies. The Delete key takes its own path in FiltraTecla.
 */
#include <controls/cmarcaedit.h>

#include <controls/controldescriptor.h>

#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>
#include <platform/ui/teclado.h>

#include <QMouseEvent>

#include <cctype>
#include <cstdio>
#include <cstdlib>

CMarcaEdit::CMarcaEdit(ControlDescriptor* descriptor, QWidget* padre) : CEditEx(descriptor, padre)
{
    if (m_pDescriptor) {
        // The group number follows the first character: "B3" gives 3, and no digits there gives 0.
        m_grupo = std::atoi(m_pDescriptor->StrValidac + 1);
        m_pDescriptor->grupoMarca = m_grupo;
        m_pDescriptor->digitos = 1;
    }
}

CMarcaEdit::CMarcaEdit(int ancho, QWidget* padre) : CEditEx(ancho, padre)
{
    std::snprintf(m_pDescriptor->StrValidac, sizeof m_pDescriptor->StrValidac, "%s%d", "B", 1);
    m_grupo = 1;
    m_modificado = 1;
}

int CMarcaEdit::AsignaDato(void* valor)
{
    CEditEx::AsignaDato(valor);
    return 1;
}

void CMarcaEdit::AlCrear() { m_limiteTexto = 1; }

void CMarcaEdit::marca(const std::string& texto)
{
    // Set again after the store and after the notice, so the edit ends up modified whatever those
    // calls do to the flag. Storing comes first so that a handler of the notice can read the new
    // value.
    m_modificado = 1;
    PonTexto(texto);
    GuardaDato();
    m_modificado = 1;
    Notifica(EN_SELECCION);
    m_modificado = 1;
}

int CMarcaEdit::FiltraCaracter(int c, int, unsigned, int)
{
    // A read-only mark takes no key: neither the screen nor the data change.
    if (isReadOnly())
        return 2;
    const int tecla = c < 0x80 ? std::tolower(c) : c;
    const std::string t = Texto();
    switch (tecla) {
        case ' ':
            // The space bar toggles: a mark becomes a blank, and a blank or empty text becomes
            // "X".
            marca(!t.empty() && (t[0] == 'x' || t[0] == 'X') ? " " : "X");
            return 2;
        case 'n':
            marca(" ");
            return 2;
        case 's':
        case 'x':
            marca("X");
            return 2;
        default:
            return 1;
    }
}

int CMarcaEdit::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    if (tecla != VK_DELETE)
        return CEditEx::FiltraTecla(tecla, repeticiones, banderas);
    if (isReadOnly())
        return 2;
    // Refused under the person rule, before anything is cleared.
    if (RehusaEnVistaPersona())
        return 1;
    PonTexto("");
    GuardaDato();
    Notifica(EN_VALORCAMBIADO);
    return 2;
}

void CMarcaEdit::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    if (isReadOnly())
        return;
    if (RehusaEnVistaPersona())
        return;
    // A click counts as the space bar, so it toggles the mark.
    FiltraCaracter(' ', 1, 0, 0);
}

int CMarcaEdit::GuardaDato()
{
    if (isReadOnly())
        return 1;
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return 0;
    const std::string t = Texto();
    const unsigned char byte = !t.empty() && (t[0] == 'x' || t[0] == 'X') ? 1 : 0;
    const int m = DameModalidadDeclaracion();
    const int n = m_pDescriptor->valoresPersona;
    int i = 0;
    // With n = 2, mode 1 writes byte 0, mode 2 writes byte 1, and mode 3 returns 0 with nothing
    // written. Mode 0 or a single value uses byte 0.
    if (m != 0 && n > 1) {
        if (m - 1 >= n)
            return 0;
        i = m - 1;
    }
    Escribe(static_cast<unsigned char*>(m_pDescriptor->valor) + i, &byte, 1);
    return 1;
}

void CMarcaEdit::MuestraDato(int)
{
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return;
    m_pDescriptor->ReadValue();
    PonTexto(m_pDescriptor->texto);
}
