/*
 * Decides whether the answer to a name conflict can stand. LeeDeclaraciones loads the stored keys,
 * and Acepta, for a rename, checks the typed name through NombreLibre against those keys, the
 * file's new names and the chosen names. LeeDeclaraciones must therefore run first, or stored
 * names go unnoticed.
 */
#include <core/cdeclaracionexistente.h>

#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/ientornotransferencia.h>

#include <platform/base/campos.h>

CDeclaracionExistente::CDeclaracionExistente(const std::string& nombre, CContexto& contexto,
                                             const std::vector<NombreTransferencia>& pares,
                                             const std::vector<std::string>& elegidas, IEntornoTransferencia* entorno)
    : m_nombre(nombre), m_contexto(contexto), m_pares(pares), m_elegidas(elegidas), m_entorno(entorno)
{}

int CDeclaracionExistente::LeeDeclaraciones()
{
    const std::string marca = m_entorno ? m_entorno->Cadena(CADENA_EN_USO, " (EN USO)") : " (EN USO)";
    auto lista = ListaDeclaraciones(&m_contexto.baseDatosRed(), marca);
    if (!lista) {
        m_contexto.Anota("lista de declaraciones guardadas", lista.fallo().texto);
        m_contexto.mensajes().Muestra(lista.fallo().clave.c_str(), ICONO_AVISO);
        // Rows from an earlier read are dropped too, so 0 means either an empty table or a failed
        // read.
        m_almacenadas.clear();
        return 0;
    }
    m_almacenadas = std::move(lista.valor());
    return static_cast<int>(m_almacenadas.size());
}

int CDeclaracionExistente::NombreLibre(const std::string& nuevo) const
{
    // The stored key, not the listed text: a declaration in use is still taken.
    for (const auto& d : m_almacenadas)
        if (MismaClave(d.clave, nuevo))
            return 0;
    // Pairs without a new name are passed over; their own names count only through m_elegidas.
    for (const auto& p : m_pares)
        if (!p.nuevo.empty() && MismaClave(p.nuevo, nuevo))
            return 0;
    // A declaration that keeps its own name would overwrite the renamed one.
    for (const auto& n : m_elegidas)
        if (MismaClave(n, nuevo))
            return 0;
    return 1;
}

bool CDeclaracionExistente::Acepta(int eleccion, const std::string& nuevo)
{
    // The choice is kept even when the name is refused, while nuevoNombre() stays empty until a
    // name passes.
    m_eleccion = eleccion;
    m_nuevo.clear();
    if (eleccion != ELECCION_RENOMBRAR)
        return eleccion >= ELECCION_SOBREESCRIBIR && eleccion <= ELECCION_NO_IMPORTAR;
    // Cutting first means that NombreValido and NombreLibre judge the very name that m_nuevo will
    // hold.
    const std::string nombre = campos::recorta(nuevo.substr(0, CabeceraTransferencia::kLargoClave));
    if (!CFicheroTransferencia::NombreValido(nombre)) {
        m_contexto.mensajes().Muestra("IMP0002", ICONO_AVISO, nullptr);
        return false;
    }
    if (!NombreLibre(nombre)) {
        m_contexto.mensajes().Muestra("IMP0001", ICONO_AVISO, nullptr);
        return false;
    }
    m_nuevo = nombre;
    return true;
}
