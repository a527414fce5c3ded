/*
 * Parses a cell's dialog name into name, variant, selector and caption, and routes input to the
 * dialog side held in `m_lado`. A typed character that the side accepts and a double click both
 * end in `AbreDetalle`, which marks the edit modified and notifies its owner when the side answers
 * 1. Until `PonLadoDialogo` has supplied a side, neither opens anything.
 */
#include <controls/cdetalleedit.h>

#include <controls/controldescriptor.h>
#include <controls/idetallecelda.h>

#include <platform/ui/constantes.h>
#include <platform/ui/teclado.h>

#include <QMouseEvent>

#include <cstdlib>

namespace {

int numero(const std::string& t) { return std::atoi(t.c_str()); }

}  // namespace

NombreDialogoCelda AnalizaNombreDialogo(const std::string& texto, NombreDialogoCelda base, bool conTitulo)
{
    std::string nombre = texto;
    if (conTitulo) {
        const std::size_t pc = texto.find(';');
        if (pc != std::string::npos) {
            base.titulo = texto.substr(pc + 1);
            nombre = texto.substr(0, pc);
        }
    }
    const std::size_t a1 = nombre.find('*');
    if (a1 == std::string::npos) {
        base.nombre = nombre;
        return base;
    }
    base.nombre = nombre.substr(0, a1);
    const std::string resto = nombre.substr(a1 + 1);
    const std::size_t a2 = resto.find('*');
    if (a2 == std::string::npos) {
        base.variante = numero(resto);
        // A single "*" resets the selector to 0, whatever `base` held.
        base.conjuntoTitulares = 0;
    } else {
        base.variante = numero(resto.substr(0, a2));
        // The selector is read from the last character alone: "X*2*1" gives variant 2 and selector
        // 1, "X*2*" gives selector 0.
        base.conjuntoTitulares = resto.size() > a2 + 1 ? resto.back() - '0' : 0;
    }
    return base;
}

CDetalleEdit::CDetalleEdit(ControlDescriptor* descriptor, QWidget* padre) : CDoubleEdit(descriptor, padre)
{
    NombreDialogoCelda base;
    if (descriptor) {
        TituloDialogo = descriptor->TituloPantalla();
        const std::string nombre = descriptor->NombreVent;
        // A name without "*" keeps this variant, read from its leading digits: 0 when it starts
        // with a letter, not the default -1.
        base.variante = numero(nombre);
        base.conjuntoTitulares = 0;
        const NombreDialogoCelda n = AnalizaNombreDialogo(nombre, base);
        NombreDialogo = n.nombre;
        Variante = n.variante;
        ConjuntoTitulares = n.conjuntoTitulares;
    }
}

CDetalleEdit::CDetalleEdit(int digitos, int decimales, const std::string& texto, QWidget* padre)
    : CDoubleEdit(digitos, decimales, padre)
{
    const NombreDialogoCelda n = AnalizaNombreDialogo(texto, {}, true);
    NombreDialogo = n.nombre;
    TituloDialogo = n.titulo;
    Variante = n.variante;
    ConjuntoTitulares = n.conjuntoTitulares;
}

// Defined here because destroying `m_lado` needs the complete `IDetalleCelda`, which the header
// only declares.
CDetalleEdit::~CDetalleEdit() = default;

void CDetalleEdit::PonLadoDialogo(std::unique_ptr<IDetalleCelda> lado) { m_lado = std::move(lado); }

void CDetalleEdit::AlCrear()
{
    if (m_lado)
        m_lado->AlCrear(*this);
}

int CDetalleEdit::FiltraCaracter(int caracter, int, unsigned, int)
{
    // The character opens the dialog and goes nowhere: the dialog opens with its own focus.
    if (m_lado && m_lado->AbreConCaracter(caracter))
        AbreDetalle();
    // 2 tells `OnChar` that the character is dealt with: no beep and no insertion.
    return 2;
}

int CDetalleEdit::FiltraTecla(int tecla, int repeticiones, unsigned banderas)
{
    if (tecla == VK_DELETE)
        return 1;
    return CDoubleEdit::FiltraTecla(tecla, repeticiones, banderas);
}

void CDetalleEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    AbreDetalle();
}

void CDetalleEdit::AbreDetalle()
{
    if (!m_lado || m_lado->Abre(*this) != 1)
        return;
    m_modificado = 1;
    Notifica(EN_DETALLECAMBIADO);
}
