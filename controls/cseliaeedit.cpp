/*
 * Lets the user type or choose the heading of a business activity and fills the linked activity
 * row from the catalogue entry chosen. FiltraCaracter accepts a heading only while the row has
 * none and sets m_tecleado; ValidaTexto, also run on loss of focus, stores it and opens the
 * selection to confirm it. Selecciona builds the new row in a copy, writes it in one go and has
 * MuestraEpigrafe show the heading from the row. Its early exits leave the row as it was.
 */
#include <controls/cseliaeedit.h>

#include <controls/controldescriptor.h>
#include <controls/iseleccioncelda.h>

#include <calc/bloquedatos100.h>
#include <core/cdatosmod.h>
#include <core/cmensajedlg.h>
#include <core/textos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/teclado.h>

#include <QFocusEvent>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

namespace E4 = DatosApartadoE4;

constexpr int kAltAbajoIae = 0x28;

// Short names of the activities that have one (the first 12 bytes of the text).
struct NombreCorto {
    std::int32_t id;
    const char* texto;
};
constexpr NombreCorto kNombresCortos[] = {
    {85, "PARA TERCEROS"}, {142, "LIBRERIAS"}, {143, "QUIOSCOS"}, {168, "CALZADO"}, {169, "OTROS"}};

std::int32_t enteroIae(const unsigned char* p)
{
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The chosen heading equals the current code: position by position over five characters; a NUL
// or blank in the heading matches a blank in the code and ends the comparison as equal.
bool MismoEpigrafe(const char* elegido, const unsigned char* codigo)
{
    // The heading "721" equals a stored "721" followed by a blank or NUL, since k = 3 ends the
    // comparison; against "721.2" the point at k = 3 makes it false. Stopping there also avoids
    // reading past the heading's terminator.
    for (int k = 0; k < 5; ++k) {
        const char c = elegido[k];
        if (c == '\0' || c == ' ')
            return codigo[k] == ' ' || codigo[k] == '\0';
        if (static_cast<unsigned char>(c) != codigo[k])
            return false;
    }
    return true;
}

}  // namespace

// Copies the full field width from the row, padding included, so the text shown follows the row
// and not what was typed. Without a row or descriptor the old text is simply shown again.
void CSelIAEEdit::MuestraEpigrafe()
{
    const unsigned char* r = registro();
    if (r && m_pDescriptor)
        m_pDescriptor->texto.assign(reinterpret_cast<const char*>(r + E4::IdActividad), E4::AnchoIdActividad);
    m_modificado = 1;
    DoDataExchange(0);
}

int CSelIAEEdit::Selecciona(int)
{
    // Cleared before the selection opens: if its window takes the focus, focusOutEvent runs
    // ValidaTexto, which would open a second selection while the flag was set.
    m_tecleado = 0;
    unsigned char* r = registro();
    if (!r || !seleccion()) {
        MuestraMensaje("WIN019", ICONO_AVISO);
        return 2;
    }
    const std::string codigo(reinterpret_cast<const char*>(r + E4::IdActividad), E4::AnchoIdActividad);
    CDatosMod elegida;
    const int fin = seleccion()->SeleccionaActividad(*this, 0x0301, enteroIae(r + E4::Epigrafe), codigo, elegida);
    if (fin != IDOK) {
        MuestraEpigrafe();
        return fin;
    }
    const char* epigrafe = elegida.DameEpigrafe();
    if (!epigrafe || HayAlfanumerico(epigrafe, 5) != 1)
        return 2;
    const std::int32_t id = elegida.DameIdIae() ? *elegida.DameIdIae() : 0;
    // The same id with the same heading ends here, before the modules are zeroed and filled again
    // from the catalogue.
    if (id == enteroIae(r + E4::Epigrafe) && MismoEpigrafe(epigrafe, r + E4::IdActividad))
        return 2;

    std::vector<unsigned char> fila(r, r + E4::TamanoFila);
    // The cell's digit count limits the width but never beyond the field; a missing descriptor or
    // a count of 0 gives the whole field.
    const std::size_t ancho = std::min<std::size_t>(
        m_pDescriptor && m_pDescriptor->digitos > 0 ? m_pDescriptor->digitos : E4::AnchoIdActividad,
        E4::AnchoIdActividad);
    // The whole width: a shorter heading leaves no character of the one it replaces.
    const std::size_t largo = std::min(ancho, std::strlen(epigrafe));
    // With a width of 5 and the heading "721", three characters are copied and two zero bytes
    // follow. A heading that fills the width gets no terminator, so readers must go by the width.
    std::memcpy(fila.data() + E4::IdActividad, epigrafe, largo);
    std::memset(fila.data() + E4::IdActividad + largo, 0, ancho - largo);
    std::memcpy(fila.data() + E4::Epigrafe, &id, sizeof id);
    // The whole short name: a shorter one leaves no tail of the one before.
    std::fill(fila.begin() + E4::Denominacion, fila.begin() + E4::Denominacion + 12, 0);
    // An id outside the table leaves the twelve bytes at zero. "PARA TERCEROS" has 13 characters
    // and is stored as "PARA TERCERO".
    for (const NombreCorto& n : kNombresCortos)
        if (n.id == id)
            std::memcpy(fila.data() + E4::Denominacion, n.texto, std::min<std::size_t>(12, std::strlen(n.texto)));
    // Done even when the new activity has no modules, so none of the former activity's remain. The
    // copies below also rely on these zeros to pad short texts.
    std::fill(fila.begin() + E4::Modulos, fila.begin() + E4::Modulos + E4::NumModulos * E4::TamanoModulo, 0);
    const double maximo = elegida.DameMaxImporte() ? *elegida.DameMaxImporte() : 0.0;
    std::memcpy(fila.data() + E4::UmbralExceso, &maximo, sizeof maximo);
    if (elegida.TieneModulos(1)) {
        // The row has room for seven modules: a catalogue with more writes the first seven.
        const int n = std::min(elegida.DameNumModulos(1), E4::NumModulos);
        for (int m = 0; m < n; ++m) {
            unsigned char* modulo = fila.data() + E4::modulo(m);
            const std::int32_t* tipo = elegida.DameIdModulo(1, m);
            modulo[E4::ModuloTipo] = tipo ? static_cast<unsigned char>(*tipo) : 0;
            if (const char* corta = elegida.DameDesCorta(1, m))
                std::memcpy(modulo + E4::ModuloTexto, corta, std::min<std::size_t>(24, std::strlen(corta)));
            if (const char* d15 = elegida.DameDesA15(1, m))
                std::memcpy(modulo + E4::ModuloDescripcion, d15,
                            std::min<std::size_t>(E4::AnchoModuloDescripcion, std::strlen(d15)));
            const double importe = elegida.DameImporte(1, m) ? *elegida.DameImporte(1, m) : 0.0;
            std::memcpy(modulo + E4::ModuloRendimientoUnidad, &importe, sizeof importe);
        }
    }
    for (std::size_t k : {std::size_t{24}, std::size_t{28}, std::size_t{56}, std::size_t{60}})
        std::memset(fila.data() + k, 0, 4);
    // These four bytes start at 255, not 0, so they cannot be merged with the zero fills above.
    for (std::size_t k : {E4::ComparaPersonal, E4::Reduccion12, E4::PuedePequena, E4::Bloqueo80})
        fila[k] = 255;
    // MuestraEpigrafe reads the heading back from the row, so the row has to be written first.
    Escribe(r, fila.data(), fila.size());
    MuestraEpigrafe();
    return 1;
}

int CSelIAEEdit::FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado)
{
    if (caracter == VK_TAB || caracter == VK_RETURN)
        return CEditEx::FiltraCaracter(caracter, repeticiones, banderas, desdeTeclado);
    if (RefusaEnVistaPersona())
        return 2;
    unsigned char* r = registro();
    if (caracter == kAltAbajoIae) {
        SeleccionaYAvisa(r ? r + E4::IdActividad : nullptr);
        return 1;
    }
    // A blank clears the heading after "390E013"; Backspace, like every character not taken below,
    // is refused, so a chosen heading changes only through the selection or a clearing.
    if (caracter == ' ')
        return CSelStrEdit::FiltraCaracter(caracter, repeticiones, banderas, desdeTeclado);
    const std::string codigo = r ? std::string(reinterpret_cast<const char*>(r + E4::IdActividad), 5) : "";
    // Blanks, NULs and zeros all convert to 0 and count as no heading; once one is stored, digits
    // are refused.
    if (r && std::atoi(codigo.c_str()) == 0) {
        const std::size_t n = Texto().size();
        // The length of the text decides what fits next: for "721.2", digits at lengths 0 to 2,
        // the point at 3, a digit at 4.
        if ((caracter >= '0' && caracter <= '9' && n != 3) || (caracter == '.' && n == 3)) {
            m_tecleado = 1;
            return CEditEx::FiltraCaracter(caracter, repeticiones, banderas, desdeTeclado);
        }
    }
    return 1;
}

int CSelIAEEdit::ValidaTexto(const char*)
{
    unsigned char* r = registro();
    if (!r) {
        MuestraMensaje("WIN019", ICONO_AVISO);
        return 0;
    }
    // Stores the typed text before the heading is read back from the row; the check below would
    // otherwise see the previous one.
    DoDataExchange(1);
    const std::string codigo(reinterpret_cast<const char*>(r + E4::IdActividad), 5);
    // Only a typed heading with a positive number opens the selection, so passing through an
    // untouched or blank field does not.
    if (m_tecleado && std::atof(codigo.c_str()) > 0)
        SeleccionaYAvisa(r + E4::IdActividad);
    return 0;
}

void CSelIAEEdit::focusOutEvent(QFocusEvent* e)
{
    ValidaTexto(nullptr);
    CSelStrEdit::focusOutEvent(e);
}
