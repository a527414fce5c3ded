#pragma once

#include <string>
#include <vector>

namespace pradel {

struct CDefinicionCampo;

// One column of a grid view, built from a field definition of the record layout. Texts are
// Windows-1252.
class CVSGridColumn {
public:
    // Fills the column from the definition and derives its type code: 'T' for a code list named
    // "NULL", 'L' for any other code list, else the first character of TIPODATO.
    void SetFromFieldDefinition(const CDefinicionCampo& def);
    // 'B': "0" for "0" or empty, "1" otherwise; 'L': a code padded with '0' and cut to the size.
    void SetValue(const std::string& texto);
    const std::string& GetValue() const { return valor; }
    // The drop-down list from the codes and descriptions: "code\tdescription" joined by "|"; when
    // filtered, only codes starting with the filter value, shown without it.
    void BuildList();
    // A 'T' column offers every value used: appends `texto` to the list.
    void AddListValue(const std::string& texto);
    // Reads `ruta` (a ".TAB" code list) into the codes and descriptions and builds the list;
    // false when it cannot be opened (the column keeps no list).
    bool ReadTabFile(const std::string& ruta);
    // The display format: "," or ",#.00" (moneda "E") for amounts, ",#.00" for 'P', none else.
    std::string GetFormat(const std::string& moneda) const;
    bool EsVacia() const { return tipo == '\0'; }

    int campo = 0;
    int decimales = 0;
    int enteros = 0;
    std::string ficheroTab;
    char tipo = '\0';
    int tamano = 0;
    int ayuda = -1;
    bool soloLectura = false;
    std::string descripcionLarga;
    std::string titulo;
    int claveTab = 0;
    std::string valor;
    std::string lista;
    std::string valorFiltro;
    std::vector<std::string> codigos;
    std::vector<std::string> descripciones;
    bool filtrada = false;
    int longitudFiltro = 0;
    bool activa = true;
    int liga = 0;
    std::string tipoValidacion;
};

}  // namespace pradel
