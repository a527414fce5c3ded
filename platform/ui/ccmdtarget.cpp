#include <platform/ui/ccmdtarget.h>

void CCmdTarget::ManejaComando(int id, Manejador manejador) { m_comandos[id] = std::move(manejador); }

void CCmdTarget::ManejaEstado(int id, ManejadorEstado manejador) { m_estados[id] = std::move(manejador); }

bool CCmdTarget::OnCmdMsg(int id, CCmdUI* ui)
{
    if (ui) {
        auto e = m_estados.find(id);
        if (e != m_estados.end()) {
            e->second(*ui);
            return true;
        }
        // A command with a handler and no state handler is enabled.
        if (m_comandos.count(id)) {
            ui->Enable(true);
            return true;
        }
        return false;
    }
    auto c = m_comandos.find(id);
    if (c == m_comandos.end())
        return false;
    auto manejador = c->second;  // the handler may replace the table
    manejador();
    return true;
}
