#pragma once

#include <shell/ckodalapp.h>

#include <string>

/// The application object of the income-tax and wealth-tax program: the language switch,
/// and opening declarations through the declarations manager.
class CRentaApp : public CKodalApp {
public:
    bool AbreDeclaracion(const std::string& clave, int tipo, const std::string& paginas, int modo) override;
    void CambiaIdioma(char letra) override;

    /// Key of the declaration a language switch closes and reopens; emptied when a new,
    /// never-saved declaration is closed (its row is deleted).
    std::string m_claveReabrir;
};
