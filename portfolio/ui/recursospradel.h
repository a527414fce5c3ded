#pragma once

#include <string>

namespace pradel {

// The program's own texts (Castellano), shipped inside the program.
constexpr const char* RECURSOS_PROPIOS = ":/pradel/RPRADELe.lng";

// Loads the program's own texts and registers its images (once per process).
void InstalaRecursosPradel();
// Draws every image of the program into the resources.
void RegistraIconosPradel();

// Fills the one "%d" or "%s" of a string-table text.
std::string ConNumero(const std::string& formato, long n);
std::string ConTexto(const std::string& formato, const std::string& texto);

}  // namespace pradel
