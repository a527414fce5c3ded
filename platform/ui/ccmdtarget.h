#pragma once

#include <platform/ui/ccmdui.h>

#include <functional>
#include <map>

/// An object with a table of commands by number: handlers and state (enable/check) handlers.
class CCmdTarget {
public:
    using Manejador = std::function<void()>;
    using ManejadorEstado = std::function<void(CCmdUI&)>;

    virtual ~CCmdTarget() = default;

    /// Registers the handler of command `id`, and its state handler.
    void ManejaComando(int id, Manejador manejador);
    void ManejaEstado(int id, ManejadorEstado manejador);
    /// The same under the class library's names. In views and dialogs, whose own OnUpdate and
    /// OnCommand hide these, use ManejaComando and ManejaEstado.
    void OnCommand(int id, Manejador manejador) { ManejaComando(id, std::move(manejador)); }
    void OnUpdate(int id, ManejadorEstado manejador) { ManejaEstado(id, std::move(manejador)); }

    /// Runs command `id` (ui null) or asks its state (ui given) in this object's own table.
    /// True when the table has an entry for it. Routing objects override to ask others first.
    virtual bool OnCmdMsg(int id, CCmdUI* ui);

    bool tieneComando(int id) const { return m_comandos.count(id) != 0; }

private:
    std::map<int, Manejador> m_comandos;
    std::map<int, ManejadorEstado> m_estados;
};
