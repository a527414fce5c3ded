#pragma once

#include <string>

class CRecursos;

namespace pradel {

// The program's own texts (Castellano), shipped inside the program.
constexpr const char* RECURSOS_PROPIOS = ":/pradel/RPRADELe.lng";

// Loads the program's own texts into `recursos` and registers its images there, unless its own
// texts are loaded already.
void InstalaRecursosPradel(CRecursos& recursos);
// Draws every image of the program into `recursos`.
void RegistraIconosPradel(CRecursos& recursos);

// Fills the one "%d" or "%s" of a string-table text.
std::string ConNumero(const std::string& formato, long n);
std::string ConTexto(const std::string& formato, const std::string& texto);

}  // namespace pradel
