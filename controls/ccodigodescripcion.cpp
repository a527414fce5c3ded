#include <controls/ccodigodescripcion.h>

#include <controls/controldescriptor.h>
#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <platform/base/cp1252.h>

#include <algorithm>
#include <cstring>

namespace {

std::string antesDelPunto(const std::string& t)
{
    const auto p = t.find('.');
    return p == std::string::npos ? t : t.substr(0, p);
}

std::string sinBlancosFinales(std::string t)
{
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0'))
        t.pop_back();
    return t;
}

std::string leeTexto(CTabla& t, const std::string& campo, int tamano)
{
    std::string buffer(static_cast<std::size_t>(tamano), '\0');
    if (campo.empty() || !t.LeeCampo(campo, buffer.data(), FORMATO_TEXTO, tamano))
        return {};
    return std::string(buffer.c_str());
}

}  // namespace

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
    std::snprintf(m_pDescriptor->FicheroTab, sizeof m_pDescriptor->FicheroTab, "%s", fichero);
    LoadListDefinition();
}

void CCodigoDescripcion::LoadListDefinition()
{
    if (!m_pDescriptor || !m_bd || !m_bd->conexion())
        return;
    const std::string buscado = antesDelPunto(m_pDescriptor->FicheroTab);
    try {
        CTabla t(m_bd);
        if (!t.Abre(2, "", "Tablas"))
            return;
        for (int hay = t.Primero(""); hay; hay = t.Siguiente("")) {
            if (antesDelPunto(leeTexto(t, "NomTabla", 12)) != buscado)
                continue;
            m_nomOrden = sinBlancosFinales(leeTexto(t, "NomOrden", 25));
            m_camClave = sinBlancosFinales(leeTexto(t, "CamClave", 35));
            m_camDescr = sinBlancosFinales(leeTexto(t, "CamDescr", 25));
            m_camDescr2 = sinBlancosFinales(leeTexto(t, "CamDescr2", 25));
            m_camDevol = sinBlancosFinales(leeTexto(t, "CamDevol", 25));
            m_camFiltro = sinBlancosFinales(leeTexto(t, "CamFiltro", 25));
            std::int32_t ordenada = 0;
            t.LeeCampo("ordenada", &ordenada, FORMATO_ENTERO, sizeof ordenada);
            m_ordenada = ordenada == -1 ? 1 : ordenada;
            m_nomTabla = buscado;
            if (m_nomTabla.size() > 7)
                m_nomTabla[7] = static_cast<char>(m_nomTabla[7] >= 'a' && m_nomTabla[7] <= 'z' ? m_nomTabla[7] - 32
                                                                                               : m_nomTabla[7]);
            return;
        }
    } catch (const db::Error& e) {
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
        const int enteros = static_cast<int>(coma == std::string::npos ? t.size() : coma) - (t.rfind('-', 0) == 0);
        if (coma != std::string::npos && static_cast<int>(t.size() - coma - 1) >= decimales)
            return 1;
        if (coma == std::string::npos && m_limiteTexto > 0 &&
            enteros >= m_limiteTexto - (decimales ? decimales + 1 : 0))
            return 1;
        return 0;
    }
    if (c == ',')
        return decimales > 0 && coma == std::string::npos ? 0 : 1;
    if (c == '-' && m_pDescriptor && m_pDescriptor->AdmitNega) {
        PonTexto(t.rfind('-', 0) == 0 ? t.substr(1) : "-" + t);
        return 2;
    }
    return 1;
}

int CCodigoDescripcion::ValidaTexto(const char*)
{
    std::string texto = sinBlancosFinales(Texto());
    if (texto.empty() || !m_pDescriptor)
        return 0;
    const auto* enlace = static_cast<const EnlaceCodigo*>(m_pDescriptor->DatosEnlace);
    std::string prefijo = enlace && enlace->prefijo ? std::string(enlace->prefijo) : std::string();
    prefijo = prefijo.substr(0, static_cast<std::size_t>(std::max(m_limiteTexto, 0)));
    const char* guardado = static_cast<const char*>(m_pDescriptor->valor);
    if (guardado && static_cast<int>(texto.size()) >= m_limiteTexto) {
        bool igual = true;
        for (int i = 0; i < m_limiteTexto; ++i)
            if (texto[static_cast<std::size_t>(i)] != guardado[i])
                igual = false;
        if (igual)
            return 0;
    }
    const std::string buscado = prefijo.empty() ? texto : prefijo.substr(0, 2) + texto;
    if (!BuscaCodigo(buscado) && guardado)
        PonTexto(std::string(guardado, static_cast<std::size_t>(std::max(m_limiteTexto, 0))));
    return 0;
}

int CCodigoDescripcion::BuscaCodigo(const std::string& codigo)
{
    bool hallado = false;
    std::string descripcion;
    if (m_bd && m_bd->conexion() && m_pDescriptor && !m_camClave.empty() && !m_nomTabla.empty()) {
        const auto mas = m_camClave.find('+');
        const std::string clave = mas == std::string::npos ? m_camClave : m_camClave.substr(mas + 1);
        try {
            CTabla t(m_bd);
            const bool abierta = t.Abre(2, m_ordenada ? m_nomOrden : "", antesDelPunto(m_pDescriptor->FicheroTab));
            // A key of two columns ("DELEGA+CODIGO"): the code's first characters, as many as the
            // first column holds (the prefix), are sought there and the rest in the second.
            db::Criterio criterio{{clave, "=", cp1252::aUtf8(codigo)}};
            if (abierta && mas != std::string::npos) {
                const std::string primera = m_camClave.substr(0, mas);
                const int largo = t.DameLongitudCampo(primera);
                if (largo > 0 && codigo.size() > static_cast<std::size_t>(largo))
                    criterio = {{primera, "=", cp1252::aUtf8(codigo.substr(0, static_cast<std::size_t>(largo)))},
                                {clave, "=", cp1252::aUtf8(codigo.substr(static_cast<std::size_t>(largo)))}};
            }
            if (abierta && t.BuscaCriterio(criterio, 0, 0)) {
                descripcion = leeTexto(t, m_camDescr, 256);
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
    auto* enlace = static_cast<EnlaceCodigo*>(m_pDescriptor->DatosEnlace);
    if (enlace && enlace->descripcion) {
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
    ValidaTexto("");
    const std::string t = Texto();
    Escribe(m_pDescriptor->valor, t.data(), std::min<std::size_t>(t.size(), static_cast<std::size_t>(m_limiteTexto)));
    if (m_pDescriptor)
        m_pDescriptor->ReadValue();
    return 1;
}
