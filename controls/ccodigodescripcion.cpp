/*
 * Edits a code and checks it against a database table that also gives its description.
 * LoadListDefinition learns the table, key and description columns from the descriptor's table
 * file, and must run again when that file changes. On saving, GuardaDato calls ValidaTexto, which
 * looks up a changed code through BuscaCodigo. A code that is found gets its description written
 * at the link; otherwise a warning is shown and the stored code, if there is one, returns to the
 * edit. Only then is the text written to the value.
 */
#include <controls/ccodigodescripcion.h>

#include <controls/controldescriptor.h>
#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <platform/base/campos.h>
#include <platform/base/cp1252.h>

#include <algorithm>
#include <cstring>

CCodigoDescripcion::CCodigoDescripcion(ControlDescriptor* descriptor, CBaseDatos* bd, QWidget* padre)
    : CEditEx(descriptor, padre), m_bd(bd)
{
    LoadListDefinition();
}

int CCodigoDescripcion::AsignaDato(void* valor)
{
    CEditEx::AsignaDato(valor);
    return 4;
}

unsigned CCodigoDescripcion::DameEstilo() { return (CEditEx::DameEstilo() & ~ES_LEFT) | ES_RIGHT; }

void CCodigoDescripcion::PonFicheroTabla(const char* fichero)
{
    if (!fichero || !*fichero || !m_pDescriptor)
        return;
    // A name longer than the field is cut to fit and still ends in a null.
    std::snprintf(m_pDescriptor->FicheroTab, sizeof m_pDescriptor->FicheroTab, "%s", fichero);
    LoadListDefinition();
}

void CCodigoDescripcion::LoadListDefinition()
{
    if (!m_pDescriptor || !m_bd || !m_bd->conexion())
        return;
    try {
        LeeDefinicionLista(m_bd, m_pDescriptor->FicheroTab, m_def);
    } catch (const db::Error& e) {
        // The error ends here so that the constructor can finish; the control then exists, though
        // its lookups may find nothing.
        if (m_pDescriptor->documento)
            m_pDescriptor->documento->contexto().Anota("codigo", e.what());
    }
}

int CCodigoDescripcion::FiltraCaracter(int c, int, unsigned, int)
{
    if (c == 0xBA || c == 0xB7 || c == 0xE7 || c == '+')
        return 1;
    if (c == 8 || c == 27)
        return 0;
    const std::string t = Texto();
    const auto coma = t.find(',');
    const int decimales = m_pDescriptor ? std::max(m_pDescriptor->decimales, 0) : 0;
    if (c >= '0' && c <= '9') {
        // As in the amount edit: without decimals, or over a selection, the text limit caps it.
        int inicio = 0, fin = 0;
        Seleccion(&inicio, &fin);
        if (!decimales || inicio != fin)
            return 0;
        // The leading minus is no digit: "-12,5" has 2 integer digits.
        const int enteros = static_cast<int>(coma == std::string::npos ? t.size() : coma) - (t.rfind('-', 0) == 0);
        // Once the decimals are full any digit is refused, wherever the caret is, unless it
        // replaces a selection.
        if (coma != std::string::npos && static_cast<int>(t.size() - coma - 1) >= decimales)
            return 1;
        // Keeps room for the comma and the decimals: with a limit of 8 and 2 decimals, a sixth
        // integer digit is refused.
        if (coma == std::string::npos && m_limiteTexto > 0 &&
            enteros >= m_limiteTexto - (decimales ? decimales + 1 : 0))
            return 1;
        return 0;
    }
    if (c == ',')
        return decimales > 0 && coma == std::string::npos ? 0 : 1;
    if (c == '-' && m_pDescriptor && m_pDescriptor->AdmitNega) {
        // The minus works as a switch wherever the caret is: "12" becomes "-12" and back. The text
        // is already replaced, so the key is reported as handled.
        PonTexto(t.rfind('-', 0) == 0 ? t.substr(1) : "-" + t);
        return 2;
    }
    return 1;
}

// Works on the edit's own text, not on the argument, and returns 0 whatever the outcome; a failed
// lookup shows only in the restored text.
int CCodigoDescripcion::ValidaTexto(const char*)
{
    std::string texto = campos::recorta(Texto());
    if (texto.empty() || !m_pDescriptor)
        return 0;
    const auto* enlace = static_cast<const EnlaceCodigo*>(m_pDescriptor->DatosEnlace);
    std::string prefijo = enlace && enlace->prefijo ? std::string(enlace->prefijo) : std::string();
    prefijo = prefijo.substr(0, static_cast<std::size_t>(std::max(m_limiteTexto, 0)));
    const char* guardado = static_cast<const char*>(m_pDescriptor->valor);
    // A full-length code equal to the stored one needs no lookup. The stored value is read as
    // m_limiteTexto bytes without looking for a terminator, so it must hold that many.
    if (guardado && static_cast<int>(texto.size()) >= m_limiteTexto) {
        bool igual = true;
        for (int i = 0; i < m_limiteTexto; ++i)
            if (texto[static_cast<std::size_t>(i)] != guardado[i])
                igual = false;
        if (igual)
            return 0;
    }
    // At most two characters of the prefix go in front: prefix "28" and text "015" look up
    // "28015".
    const std::string buscado = prefijo.empty() ? texto : prefijo.substr(0, 2) + texto;
    if (!BuscaCodigo(buscado) && guardado)
        PonTexto(std::string(guardado, static_cast<std::size_t>(std::max(m_limiteTexto, 0))));
    return 0;
}

// Returns 1 when the code is found and 0 after showing a warning. A missing connection, an empty
// definition and a database error all end in that same warning.
int CCodigoDescripcion::BuscaCodigo(const std::string& codigo)
{
    bool hallado = false;
    std::string descripcion;
    if (m_bd && m_bd->conexion() && m_pDescriptor && !m_def.camClave.empty() && !m_def.nomTabla.empty()) {
        const auto mas = m_def.camClave.find('+');
        // The last part of a two-column key, or the whole key when there is no '+'.
        const std::string clave = mas == std::string::npos ? m_def.camClave : m_def.camClave.substr(mas + 1);
        try {
            CTabla t(m_bd);
            const bool abierta =
                t.Abre(2, m_def.ordenada ? m_def.nomOrden : "", AntesDelPunto(m_pDescriptor->FicheroTab));
            // A key of two columns ("DELEGA+CODIGO"): the code's first characters, as many as the
            // first column holds (the prefix), are sought there and the rest in the second.
            db::Criterio criterio{{clave, "=", cp1252::aUtf8(codigo)}};
            if (abierta && mas != std::string::npos) {
                const std::string primera = m_def.camClave.substr(0, mas);
                const int largo = t.DameLongitudCampo(primera);
                // With a first column 2 wide, "28015" is sought as "28" and "015". A code no
                // longer than that column keeps the single criterion on the second one.
                if (largo > 0 && codigo.size() > static_cast<std::size_t>(largo))
                    criterio = {{primera, "=", cp1252::aUtf8(codigo.substr(0, static_cast<std::size_t>(largo)))},
                                {clave, "=", cp1252::aUtf8(codigo.substr(static_cast<std::size_t>(largo)))}};
            }
            if (abierta && t.BuscaCriterio(criterio, 0, 0)) {
                descripcion = LeeTextoLista(t, m_def.camDescr, 256);
                // Set after the read, so an error while reading the description counts as not
                // found.
                hallado = true;
            }
        } catch (const db::Error& e) {
            if (m_pDescriptor->documento)
                m_pDescriptor->documento->contexto().Anota("codigo", e.what());
        }
    }
    if (!hallado) {
        MuestraMensaje(m_limiteTexto == 3 ? "100R128" : "100R127", ICONO_AVISO);
        return 0;
    }
    // The descriptor cannot be null here, since a code is only found when there is one.
    auto* enlace = static_cast<EnlaceCodigo*>(m_pDescriptor->DatosEnlace);
    if (enlace && enlace->descripcion) {
        // The description takes 18 bytes at the link: a shorter one is filled with zeros, so no
        // old text remains, and a longer one is cut and has no terminator.
        char campo[18];
        std::memset(campo, 0, sizeof campo);
        std::memcpy(campo, descripcion.data(), std::min<std::size_t>(descripcion.size(), sizeof campo));
        Escribe(enlace->descripcion, campo, sizeof campo);
    }
    return 1;
}

int CCodigoDescripcion::GuardaDato()
{
    if (isReadOnly())
        return 1;
    if (!m_pDescriptor || !m_pDescriptor->valor)
        return 0;
    // Must come before the text is read, because it may put the stored code back into the edit.
    ValidaTexto("");
    const std::string t = Texto();
    Escribe(m_pDescriptor->valor, t.data(), std::min<std::size_t>(t.size(), static_cast<std::size_t>(m_limiteTexto)));
    if (m_pDescriptor)
        m_pDescriptor->ReadValue();
    return 1;
}
