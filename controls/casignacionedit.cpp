/*
 * Turns keys and clicks on a check-mark cell into one call, AbreDialogo, which hands the cell's
 * link to the selection object and notifies a change when the dialog ends in IDOK. The dialog's
 * name is taken from the descriptor once, at construction, and NumeroDialogo decides from it
 * whether the dialog is known. Delete is the exception: it clears the mark in place, without a
 * dialog.
 */
#include <controls/casignacionedit.h>

#include <controls/botonpuntos.h>
#include <controls/controldescriptor.h>
#include <controls/cselstredit.h>
#include <controls/iseleccioncelda.h>

#include <platform/ui/constantes.h>
#include <platform/ui/servicios.h>
#include <platform/ui/teclado.h>

#include <QMouseEvent>
#include <QToolButton>

CAsignacionEdit::CAsignacionEdit(ControlDescriptor* descriptor, QWidget* padre) : CMarcaEdit(descriptor, padre)
{
    if (descriptor) {
        // Only the part before '*' is kept; without one, find gives npos and the whole name stays.
        const std::string nombre = descriptor->NombreVent;
        m_nombre = nombre.substr(0, nombre.find('*'));
    }
}

CAsignacionEdit::~CAsignacionEdit() = default;

int CAsignacionEdit::NumeroDialogo() const
{
    if (m_nombre == "IDD_IGLESIAS")
        return 168;
    if (m_nombre == "IDD_IGLESIASNO")
        return 240;
    return -1;
}

void CAsignacionEdit::AlCrear()
{
    CMarcaEdit::AlCrear();
    // Null for a read-only cell or one without a parent, so users of m_boton must check it.
    m_boton = CreaBotonPuntos(*this, [this] { AbreDialogo(); });
}

int CAsignacionEdit::AbreDialogo()
{
    void* enlace = m_pDescriptor ? m_pDescriptor->DatosEnlace : nullptr;
    if (!enlace) {
        servicios::MessageBox(kTextoSinDato, {}, MB_OK);
        return 1;
    }
    if (NumeroDialogo() < 0) {
        servicios::MessageBox(kTextoSinDialogo, {}, MB_OK);
        return 1;
    }
    // A link implies a descriptor, so it needs no check here. Any result but IDOK leaves the cell
    // unmodified, yet the key still counts as handled.
    if (m_seleccion && m_seleccion->AbreDialogo(*this, m_nombre, -1, "", enlace) == IDOK) {
        m_modificado = 1;
        Notifica(EN_DETALLECAMBIADO);
    }
    setFocus();
    return 2;
}

int CAsignacionEdit::FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado)
{
    // Tab and Return go straight to CEditEx, past the filter of CMarcaEdit, and open no dialog.
    if (caracter == VK_TAB || caracter == VK_RETURN)
        return CEditEx::FiltraCaracter(caracter, repeticiones, banderas, desdeTeclado);
    if (caracter == 8)
        return 1;
    if (caracter == VK_ESCAPE)
        return 0;
    AbreDialogo();
    return 2;
}

int CAsignacionEdit::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    if (tecla == VK_DELETE) {
        // The church mark can be cleared here, in every view, as its dialog may; the social-purpose
        // one only in its dialog.
        if (NumeroDialogo() == 240 || isReadOnly())
            return 1;
        PonTexto("");
        // The class name is needed: the override in this class writes nothing and just returns 1.
        CMarcaEdit::GuardaDato();
        Notifica(EN_VALORCAMBIADO);
        return 2;
    }
    return CMarcaEdit::FiltraTecla(tecla, repeticiones, banderas);
}

void CAsignacionEdit::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    if (!isReadOnly())
        AbreDialogo();
}

void CAsignacionEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Unlike the single click, this opens the dialog on a read-only cell too.
    e->accept();
    AbreDialogo();
}
