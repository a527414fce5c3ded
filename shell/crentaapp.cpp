/*
 * Switches the interface language while the program runs: the open declaration is closed, the
 * language, templates, menu and help path are replaced, and the declaration is opened again by its
 * key.
 */
#include <shell/crentaapp.h>

#include <platform/ui/cframewnd.h>
#include <views/igestordeclaraciones.h>
#include <views/imarconelvar.h>

bool CRentaApp::AbreDeclaracion(const std::string& clave, int tipo, const std::string& paginas, int modo)
{
    return CKodalApp::AbreDeclaracion(clave, tipo, paginas, modo);
}

void CRentaApp::CambiaIdioma(char letra)
{
    // 1.
    if (!m_contexto.IdiomaV.empty() && m_contexto.IdiomaV[0] == letra)
        return;

    // 2. The open declaration is closed (pending field and save question) and reopened later.
    bool reabrir = false;
    int tipo = 0;
    if (m_gestor && m_gestor->DocumentoAbierto()) {
        m_gestor->ActualizaCampoActivo();
        // Key and type are read before the close, because the reopening needs them once the
        // document is gone.
        m_claveReabrir = m_gestor->ClaveAbierta();
        tipo = m_gestor->TipoAbierta();
        reabrir = true;
        // A refused close ends the switch here, before the language fields change, so the old
        // language stays in force.
        if (!m_gestor->CierraDeclaracionAbierta())
            return;
        // A new declaration that was never saved loses its row: nothing to reopen.
        if (m_gestor->BorradaAlCerrar())
            m_claveReabrir.clear();
    }

    // 3-5.
    m_contexto.IdiomaV = std::string(1, letra);
    m_contexto.IdiomaI = m_contexto.IdiomaV;
    BorraPlantillas();
    CargaIdioma();

    // 6-8.
    RegistraPlantillas();
    if (IMarcoNelvar* m = marco())
        m->RestauraMenu();
    m_pszHelpFilePath = rutaAyuda(letra, true);

    // 9.
    if (reabrir) {
        if (!m_claveReabrir.empty())
            AbreDeclaracion(m_claveReabrir, tipo, "01", 0);
        else if (IMarcoNelvar* m = marco())
            m->VaciaPanelesEstado();
    }
}
