/*
 * Turns a field definition into a grid column and keeps that column's value and drop-down list.
 * SetFromFieldDefinition comes first, since SetValue and GetFormat go by the type code it derives.
 * ReadTabFile fills codigos and descripciones, which run in parallel by index, and BuildList joins
 * them into lista; a new filter value needs another BuildList but no new read of the file.
 */
#include <portfolio/ui/cvsgridcolumn.h>

#include <portfolio/crs_campos.h>

#include <algorithm>
#include <fstream>

namespace pradel {

void CVSGridColumn::SetFromFieldDefinition(const CDefinicionCampo& def)
{
    campo = def.NUMCAMPO;
    decimales = def.PDECIMAL;
    enteros = def.PENTERA;
    ficheroTab = def.FICHEROTAB;
    tamano = def.TAMANO;
    ayuda = def.INDICEAYUD;
    soloLectura = def.SOLOSALIDA != 0;
    descripcionLarga = def.DESCLARGA;
    titulo = def.DESCCORTA;
    claveTab = def.CLAVETAB;
    liga = def.LIGADOA;
    tipoValidacion = def.TIPO_VAL;
    if (!ficheroTab.empty())
        tipo = ficheroTab == "NULL" ? 'T' : 'L';
    else
        tipo = def.TIPODATO.empty() ? '\0' : def.TIPODATO[0];
}

void CVSGridColumn::SetValue(const std::string& texto)
{
    if (tipo == 'B') {
        valor.assign(1, texto.empty() || texto == "0" ? '0' : '1');
    } else if (tipo == 'L' && !texto.empty()) {
        // With tamano 4, "12" becomes "0012" and "12345" becomes "1234"; an empty code goes to the
        // last branch and stays empty instead of turning into zeros.
        std::string codigo = texto.substr(0, static_cast<size_t>(std::max(tamano, 0)));
        if (static_cast<int>(codigo.size()) < tamano)
            codigo.insert(0, static_cast<size_t>(tamano) - codigo.size(), '0');
        valor = codigo;
    } else {
        valor = texto;
    }
}

void CVSGridColumn::BuildList()
{
    lista.clear();
    for (size_t i = 0; i < codigos.size(); ++i) {
        const std::string& codigo = codigos[i];
        const std::string descripcion = i < descripciones.size() ? descripciones[i] : std::string();
        std::string item;
        if (!filtrada) {
            item = codigo + "\t" + descripcion;
        } else {
            const size_t n = static_cast<size_t>(std::max(longitudFiltro, 0));
            // With longitudFiltro 2 and valorFiltro "28", code "28079" is listed as "079" and
            // "08019" is left out; a filter value shorter than 2 characters leaves the list empty.
            if (codigo.compare(0, n, valorFiltro, 0, n) != 0 || valorFiltro.size() < n)
                continue;
            item = codigo.substr(std::min(n, codigo.size())) + "\t" + descripcion;
        }
        lista += (lista.empty() ? "" : "|") + item;
    }
}

void CVSGridColumn::AddListValue(const std::string& texto)
{
    lista += "|" + texto;
    descripciones.push_back(texto);
}

bool CVSGridColumn::ReadTabFile(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        return false;
    codigos.clear();
    descripciones.clear();
    const size_t clave = static_cast<size_t>(std::max(claveTab, 0));
    std::string linea;
    while (std::getline(f, linea)) {
        // The file is opened in binary, so the '\r' of a CRLF line end can still be here and would
        // end up in the description.
        while (!linea.empty() && (linea.back() == '\r' || linea.back() == '\n'))
            linea.pop_back();
        if (linea.empty())
            continue;
        // With claveTab 2, "01MADRID" gives code "01" and description "MADRID".
        codigos.push_back(linea.substr(0, clave));
        descripciones.push_back(linea.size() > clave ? linea.substr(clave) : std::string());
    }
    if (f.bad()) {
        lista.clear();
        return true;
    }
    BuildList();
    return true;
}

std::string CVSGridColumn::GetFormat(const std::string& moneda) const
{
    switch (tipo) {
        case '9':
        case 'N':
            return moneda == "E" ? ",#.00" : ",";
        case 'P':
            return ",#.00";
        default:
            return {};
    }
}

}  // namespace pradel
