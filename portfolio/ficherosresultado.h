#pragma once

#include <portfolio/registroresultado.h>

#include <string>
#include <vector>

namespace pradel {

class CServiciosCartera;

// The two result files in the folder of the results: list 0 "GANPERF2.DAT" (held up to one
// year), list 1 "GANPERF3.DAT".
std::string RutaResultados(const std::string& carpeta, int lista);
// Appends the records; false (after "WIN131 " or "NOESPA ") when the file cannot be opened or written.
bool WriteResultFile(const std::string& carpeta, int lista, const std::vector<RegistroResultado>& registros,
                     CServiciosCartera* servicios);
void BorraResultados(const std::string& carpeta);
bool HayResultados(const std::string& carpeta);
// Whole records only; a shorter tail is ignored.
std::vector<RegistroResultado> LoadResultFile(const std::string& ruta);

}  // namespace pradel
