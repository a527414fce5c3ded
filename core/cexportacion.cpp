#include <core/cexportacion.h>

#include <core/cficherotransferencia.h>
#include <core/ientornotransferencia.h>

#include <algorithm>

CExportacion::CExportacion(CBaseDatos* red, CBaseDatos* local, IEntornoTransferencia* entorno)
    : m_red(red), m_local(local), m_entorno(entorno)
{
}

int CExportacion::Inicia()
{
    m_lineas.clear();
    const std::string marca = m_entorno ? m_entorno->Cadena(CADENA_EN_USO, " (EN USO)") : " (EN USO)";
    auto lista = ListaDeclaraciones(m_red, marca);
    if (!lista)
        return 0;
    m_lineas = std::move(*lista);
    return 1;
}

int CExportacion::Acepta(const std::vector<int>& seleccionadas)
{
    std::vector<int> orden;
    for (int i : seleccionadas)
        if (i >= 0 && i < static_cast<int>(m_lineas.size()))
            orden.push_back(i);
    std::sort(orden.begin(), orden.end());
    orden.erase(std::unique(orden.begin(), orden.end()), orden.end());
    if (orden.empty())
        return 0;
    m_elegidas.clear();
    for (int i : orden)
        m_elegidas.push_back(m_lineas[static_cast<std::size_t>(i)].clave);
    return 1;
}

int CExportacion::Exporta(const std::string& ruta)
{
    CFicheroTransferencia fichero;
    fichero.PonRuta(ruta);
    fichero.PonBasesDatos(m_red, m_local);
    fichero.PonEntorno(m_entorno);
    if (!fichero.PonNombres(m_elegidas)) {
        AvisoMaximoDeclaraciones(m_entorno);
        return 0;
    }
    if (!fichero.GrabaFichero())
        return 0;
    if (m_entorno)
        m_entorno->Aviso(CADENA_EXPORTADAS,
                         m_entorno->Cadena(CADENA_EXPORTADAS, "Las declaraciones han sido exportadas correctamente"));
    return 1;
}
