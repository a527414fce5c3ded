#pragma once

#include <shell/iconosnelvar.h>
#include <views/recursosmarco.h>

class CRecursos;

/// Loads the program's own texts into `recursos` and registers its images there, unless its own
/// texts are loaded already.
void InstalaRecursosNelvar(CRecursos& recursos);
