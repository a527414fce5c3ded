/*
 * Puts a value into a field through a dialog instead of by typing. A typed character, a double
 * click and the "..." button all lead to AbreSeleccion, which runs the virtual Selecciona and,
 * when that returns 1, marks the edit as modified, tells the owner and exchanges the data again.
 * Space and Delete go to the virtual BorraDato instead, and Avisa reports a clearing. The dialog's
 * name and variant are taken from the descriptor once, in the constructor, while the linked data
 * is looked up at each opening.
 */
#include <controls/cselstredit.h>

#include <controls/botonpuntos.h>
#include <controls/cdetalleedit.h>
#include <controls/controldescriptor.h>
#include <controls/iseleccioncelda.h>

#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>
#include <platform/ui/servicios.h>
#include <platform/ui/teclado.h>

#include <QMouseEvent>
#include <QToolButton>

#include <cstdlib>

CSelStrEdit::CSelStrEdit(ControlDescriptor* descriptor, QWidget* padre) : CEditEx(descriptor, padre)
{
    // Without a descriptor the name stays empty and enlace() gives null, so Selecciona stops at
    // its first message.
    if (!descriptor)
        return;
    m_titulo = descriptor->TituloPantalla();
    // "NAME", "NAME*v" or "NAME*v*..."; a text without a star is also read as a number.
    NombreDialogoCelda base;
    // atoi stops at the first character that is no digit: "12" gives variant 12, while "IDD_CC104"
    // gives 0.
    base.variante = std::atoi(descriptor->NombreVent);
    const NombreDialogoCelda n = AnalizaNombreDialogo(descriptor->NombreVent, base);
    m_nombre = n.nombre;
    m_variante = n.variante;
}

CSelStrEdit::CSelStrEdit() : CSelStrEdit(nullptr) {}

CSelStrEdit::~CSelStrEdit() = default;

void CSelStrEdit::AlCrear()
{
    m_boton = CreaBotonPuntos(*this, [this] { OnBotonSeleccion(); });
}

void* CSelStrEdit::enlace() const { return m_pDescriptor ? m_pDescriptor->DatosEnlace : nullptr; }

bool CSelStrEdit::VistaDeUnaPersona() const
{
    const int m = DameModalidadDeclaracion();
    return m != 0 && m != 1 && HayOtrosTitulares();
}

void CSelStrEdit::Avisa(int codigo)
{
    // The owner hears first, so the text shown next already reflects what it changed in the data
    // while handling the notice.
    Notifica(codigo);
    MuestraDato(1);
}

int CSelStrEdit::FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado)
{
    // Tab and Enter move between the fields as in every edit.
    if (caracter == VK_TAB || caracter == VK_RETURN)
        return CEditEx::FiltraCaracter(caracter, repeticiones, banderas, desdeTeclado);
    // Has to be caught here, or Escape would reach the last branch and open the dialog.
    if (caracter == VK_ESCAPE)
        return 1;
    if (caracter == ' ') {
        const int r = BorraDato();
        if (r == 0 || r == 2)
            Avisa(EN_VALORCAMBIADO);
        return r;
    }
    // Any other character opens the dialog and is typed nowhere.
    AbreSeleccion(0);
    return 2;
}

int CSelStrEdit::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    if (tecla != VK_DELETE)
        return CEditEx::FiltraTecla(tecla, repeticiones, banderas);
    // Refused before BorraDato runs, so a one-person view cannot clear data while there are other
    // holders.
    if (VistaDeUnaPersona())
        return 1;
    const int r = BorraDato();
    if (r == 0 || r == 2)
        Avisa(EN_VALORCAMBIADO);
    return r;
}

void CSelStrEdit::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    setFocus();
}

void CSelStrEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    AbreSeleccion(0);
}

// Calls QLineEdit directly and so skips the handler of CEditEx.
void CSelStrEdit::focusOutEvent(QFocusEvent* e) { QLineEdit::focusOutEvent(e); }

void CSelStrEdit::OnBotonSeleccion()
{
    static const char* const kTodasLasVistas[] = {"IDD_NOMAPE",  "IDD_CC104",         "IDD_DECCONSN",    "IDD_EPIGRAFE",
                                                  "IDD_PERIMPO", "IDD_DESCENDIENTES", "IDD_ASCENDIENTES"};
    bool exento = false;
    for (const char* n : kTodasLasVistas)
        exento = exento || m_nombre == n;
    if (!exento && VistaDeUnaPersona()) {
        MuestraMensaje("WINR007", ICONO_AVISO);
        return;
    }
    AbreSeleccion(0);
}

int CSelStrEdit::AbreSeleccion(int parametro)
{
    // By now Selecciona has sent its own notices; EN_SELECCION follows them, and the data exchange
    // comes last. With any other result the field stays as it was.
    if (Selecciona(parametro) == 1) {
        m_modificado = 1;
        Notifica(EN_SELECCION);
        DoDataExchange(0);
    }
    return 2;
}

int CSelStrEdit::Selecciona(int)
{
    // Stays 2 when no dialog provider was set, which callers take as nothing chosen.
    int r = 2;
    if (!enlace()) {
        servicios::MessageBox(kTextoSinDato, {}, MB_OK);
        r = 1;
    } else if (m_nombre.empty()) {
        servicios::MessageBox(kTextoSinDialogo, {}, MB_OK);
        r = 1;
    } else if (m_seleccion) {
        // Here the message does not stop the dialog, unlike in OnBotonSeleccion, which returns
        // after showing it.
        if (m_nombre != "IDD_NOMAPE" && VistaDeUnaPersona())
            MuestraMensaje("WINR007", ICONO_AVISO);
        r = m_seleccion->AbreDialogo(*this, m_nombre, m_variante, m_titulo, enlace());
    }
    // The message boxes end as an accepted dialog does; without a name the page hears only 0x403.
    if (r == 1 && !m_nombre.empty()) {
        m_modificado = 1;
        Notifica(EN_VALORCAMBIADO);
        Notifica(EN_DETALLECAMBIADO);
    }
    setFocus();
    return r;
}
