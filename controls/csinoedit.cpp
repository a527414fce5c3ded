/*
 * Keeps a yes/no answer as one byte and shows it as text. FiltraCaracter sets the text and the
 * byte from a single key and then notifies the owner. GuardaDato derives the byte from the text
 * and MuestraDato the text from the byte, so all three must keep the same pairs.
 */
#include <controls/csinoedit.h>

#include <controls/controldescriptor.h>

#include <platform/ui/constantes.h>
#include <platform/ui/teclado.h>

#include <QApplication>

#include <cctype>

CSiNoEdit::CSiNoEdit(QWidget* padre) : CEditEx(2, padre) {}

int CSiNoEdit::AsignaDato(void* valor)
{
    CEditEx::AsignaDato(valor);
    return 1;
}

int CSiNoEdit::FiltraCaracter(int c, int, unsigned, int)
{
    // A read-only answer takes no key: neither the screen nor the data change.
    if (isReadOnly())
        return 2;
    // Codes from 128 up skip tolower, so accented letters reach the default branch unchanged.
    const int tecla = c < 0x80 ? std::tolower(c) : c;
    const char* texto = nullptr;
    unsigned char byte = 0;
    switch (tecla) {
        case 's':
            texto = "SI";
            byte = 1;
            break;
        case 'n':
            texto = "NO";
            byte = 0;
            break;
        case ' ':
            texto = " ";
            byte = 255;
            break;
        default:
            return 1;
    }
    PonTexto(texto);
    // Stored before the notice goes out, so an owner that reads the data in reply finds the new
    // answer.
    if (m_pDescriptor && m_pDescriptor->valor)
        Escribe(m_pDescriptor->valor, &byte, 1);
    m_modificado = 1;
    Notifica(EN_SELECCION);
    return 2;
}

int CSiNoEdit::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    // Delete stops here and leaves the answer alone; space is the key that blanks it.
    if (tecla == VK_DELETE)
        return 1;
    return CEditEx::FiltraTecla(tecla, repeticiones, banderas);
}

void CSiNoEdit::OnChar(int c, int repeticiones, unsigned banderas)
{
    // Taken before the base handles the key, since that may already move the focus.
    const QWidget* foco = QApplication::focusWidget();
    CEditEx::OnChar(c, repeticiones, banderas);
    // Tab also reaches the dialog as an arrow key, which moves its focus; a dialog whose Tab has
    // already moved it takes no second step.
    if (c == VK_TAB && QApplication::focusWidget() == foco)
        EnviaTeclaAlPadre(ConMayusculas() ? VK_UP : VK_DOWN);
}

int CSiNoEdit::GuardaDato()
{
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return 0;
    // Whatever is neither "SI" nor "NO", an empty text included, is stored as 255.
    const std::string t = Texto().substr(0, 2);
    const unsigned char byte = t == "SI" ? 1 : t == "NO" ? 0 : 255;
    Escribe(m_pDescriptor->valor, &byte, 1);
    return 1;
}

void CSiNoEdit::MuestraDato(int)
{
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return;
    // A byte outside 0, 1 and 255 shows as an empty text: 7 gives "", which GuardaDato would then
    // store as 255.
    const unsigned char byte = *static_cast<const unsigned char*>(m_pDescriptor->valor);
    PonTexto(byte == 0 ? "NO" : byte == 1 ? "SI" : byte == 255 ? " " : "");
}
