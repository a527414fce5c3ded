#include <core/cbasedatos.h>

#include <platform/db/basedatos.h>

#include <algorithm>

CBaseDatos::CBaseDatos() = default;

CBaseDatos::~CBaseDatos() { Cierra(); }

int CBaseDatos::Abre(const std::string& fichero, int red, int espera, const std::string& texto,
                     const std::string& conexion)
{
    return Abre(fichero, red, espera, texto, conexion, db::kEsperaOcupadaMs);
}

int CBaseDatos::Abre(const std::string& fichero, int red, int espera, const std::string&, const std::string&,
                     int esperaMs)
{
    m_fichero = fichero;
    m_red = red ? 1 : 0;
    m_espacio = m_red ? "red" : "local";
    m_espera = m_red ? espera : 1;
    m_reorganizandose = false;
    m_conexion.reset();
    auto abreLectura = [&] {
        try {
            m_conexion = db::Conexion::abre(fichero, false, esperaMs);
        } catch (const db::ErrorOcupada& e) {
            Anota("abrir para lectura", e.what());
            m_reorganizandose = true;
        } catch (const db::Error& lectura) {
            Anota("abrir para lectura", lectura.what());
        }
    };
    try {
        m_conexion = db::Conexion::abre(fichero, m_red != 0, esperaMs);
    } catch (const db::ErrorOcupada& e) {
        Anota("abrir", e.what());
        m_reorganizandose = true;
        return 0;
    } catch (const db::ErrorEscritura& e) {
        // A file or folder that may not be written still lets the declarations be read; every write
        // is then refused as such.
        Anota("abrir", e.what());
        if (!m_red)
            return 0;
        abreLectura();
    } catch (const db::Error& e) {
        Anota("abrir", e.what());
        const db::EstadoFichero estado = db::diagnosticaFichero(fichero, m_red != 0);
        if (!m_red || (estado != db::EstadoFichero::SoloLectura && estado != db::EstadoFichero::CarpetaSoloLectura))
            return 0;
        abreLectura();
    }
    if (!m_conexion)
        return 0;
    // A read or write that finds the file in use by another copy waits a second for each unit of
    // the wait count before it gives up.
    m_conexion->ponEspera(std::max(m_espera, 1) * kMsPorEspera);
    try {
        if (m_conexion->escritura() && m_conexion->modoDiario() == "wal")
            Anota("abrir", std::string("la base de datos ") + db::kSigueEnWal);
    } catch (const db::Error& e) {
        Anota("abrir", e.what());
    }
    LiberaBloqueos();
    return 1;
}

void CBaseDatos::Cierra()
{
    m_conexion.reset();
    m_guardados.clear();
}

std::shared_ptr<const void> CBaseDatos::guardado(const std::string& nombre,
                                                 const std::function<std::shared_ptr<const void>()>& lee)
{
    if (!m_conexion)
        return nullptr;
    const std::uint64_t version = m_conexion->versionDatos();
    if (m_serieGuardados != m_conexion->serie() || m_versionGuardados != version) {
        m_guardados.clear();
        m_serieGuardados = m_conexion->serie();
        m_versionGuardados = version;
    }
    if (const auto it = m_guardados.find(nombre); it != m_guardados.end())
        return it->second;
    std::shared_ptr<const void> leido = lee();
    // A read may be the first to see another's write: what was kept before it is then stale.
    if (const std::uint64_t despues = m_conexion->versionDatos(); despues != m_versionGuardados) {
        m_guardados.clear();
        m_versionGuardados = despues;
    }
    if (leido)
        m_guardados.emplace(nombre, leido);
    return leido;
}

void CBaseDatos::LiberaBloqueos()
{
    // Nothing to free: a connection of this engine holds no lock on the file while it is idle.
}

void CBaseDatos::Anota(std::string_view origen, std::string_view texto) const
{
    const std::string donde = std::string(origen) + " (" + m_fichero + ")";
    if (m_registro)
        m_registro->Anota(donde, texto);
    else
        CRegistro().Anota(donde, texto);
}

int CBaseDatos::Compacta(const std::string& conexion)
{
    Cierra();
    const Resultado<void> hecho = db::Conexion::compacta(m_fichero);
    if (!hecho)
        Anota("compactar", hecho.fallo().texto);
    Abre(m_fichero, m_red, m_espera, m_textoLibre, conexion);
    return hecho ? 1 : 0;
}
