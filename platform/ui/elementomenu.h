#pragma once

#include <string>
#include <vector>

/// One item of a menu table: a command, a separator or a pop-up with its items.
/// Texts come from the resources ("menu:<id>" for commands, `clave` for pop-ups), `texto` when absent.
struct ElementoMenu {
    int id = 0;  ///< command id; 0 separator; -1 pop-up
    std::string clave;
    std::string texto;
    std::vector<ElementoMenu> hijos;
    bool inactivo = false;  ///< shown greyed in the table itself

    static ElementoMenu Comando(int id, std::string texto, bool inactivo = false)
    {
        return {id, "menu:" + std::to_string(id), std::move(texto), {}, inactivo};
    }
    static ElementoMenu Separador() { return {0, {}, {}, {}, false}; }
    static ElementoMenu Submenu(std::string clave, std::string texto, std::vector<ElementoMenu> hijos)
    {
        return {-1, std::move(clave), std::move(texto), std::move(hijos), false};
    }
};

/// One accelerator: a key sequence in Qt's portable text ("Ctrl+A", "Shift+F6") and its command.
struct Acelerador {
    std::string teclas;
    int id;
};
