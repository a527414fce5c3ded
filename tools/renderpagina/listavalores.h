#pragma once

#include <views/pagecontrollist.h>

#include <map>
#include <string>
#include <vector>

/// A companion list for rendering any page: every field gets a value of its own, empty, sample or
/// read from a "Identifica<TAB>value" file (per-person values separated by ';').
class ListaValores : public PageControlList {
public:
    /// `valores`: field name -> text (UTF-8); `muestra` fills every other field with a sample.
    ListaValores(std::map<std::string, std::string> valores, bool muestra)
        : m_valores(std::move(valores)), m_muestra(muestra)
    {}
    void BindControls(int reinicia) override;

    /// Reads a values file; throws std::runtime_error with the line on bad input.
    static std::map<std::string, std::string> LeeValores(const std::string& fichero);

private:
    void pon(ControlDescriptor& d, const std::string& texto);
    std::map<std::string, std::string> m_valores;
    bool m_muestra;
    std::vector<std::vector<char>> m_almacen;
};
