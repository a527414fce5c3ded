/*
 * Runs an export in three ordered steps: Inicia loads the list, Acepta turns selected positions
 * into keys, and Exporta passes those keys to a CFicheroTransferencia. A position has meaning only
 * against the list loaded last.
 */
#include <core/cexportacion.h>

#include <core/ccontexto.h>
#include <core/cficherotransferencia.h>
#include <core/ientornotransferencia.h>

CExportacion::CExportacion(CContexto& contexto, IEntornoTransferencia* entorno)
    : m_contexto(contexto), m_entorno(entorno)
{}

int CExportacion::Inicia()
{
    m_lineas.clear();
    const std::string marca = m_entorno ? m_entorno->Cadena(CADENA_EN_USO, " (EN USO)") : " (EN USO)";
    auto lista = ListaDeclaraciones(&m_contexto.baseDatosRed(), marca);
    if (!lista) {
        m_contexto.Anota("lista de declaraciones para exportar", lista.fallo().texto);
        m_contexto.mensajes().Muestra(lista.fallo().clave.c_str(), ICONO_AVISO);
        return 0;
    }
    m_lineas = std::move(lista.valor());
    return 1;
}

int CExportacion::Acepta(const std::vector<int>& seleccionadas)
{
    const std::vector<int> orden = LineasElegidas(seleccionadas, m_lineas.size());
    // An empty selection leaves the earlier choice in place.
    if (orden.empty())
        return 0;
    m_elegidas.clear();
    // The stored key is taken, since the listed text may carry the in-use mark.
    for (int i : orden)
        m_elegidas.push_back(m_lineas[static_cast<std::size_t>(i)].clave);
    return 1;
}

int CExportacion::Exporta(const std::string& ruta)
{
    CFicheroTransferencia fichero(m_contexto);
    fichero.PonRuta(ruta);
    fichero.PonEntorno(m_entorno);
    if (!fichero.PonNombres(m_elegidas)) {
        AvisoMaximoDeclaraciones(m_entorno, m_contexto.MaxDeclaraciones);
        return 0;
    }
    // GrabaFichero reports its own failures, so no second notice is given here.
    if (!fichero.GrabaFichero())
        return 0;
    if (m_entorno)
        m_entorno->Aviso(CADENA_EXPORTADAS,
                         m_entorno->Cadena(CADENA_EXPORTADAS, "Las declaraciones han sido exportadas correctamente"));
    return 1;
}
