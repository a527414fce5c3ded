#include <core/cexportacion.h>

#include <core/cficherotransferencia.h>
#include <core/ientornotransferencia.h>

CExportacion::CExportacion(CBaseDatos* red, CBaseDatos* local, IEntornoTransferencia* entorno)
    : m_red(red), m_local(local), m_entorno(entorno)
{}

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
    const std::vector<int> orden = LineasElegidas(seleccionadas, m_lineas.size());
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
