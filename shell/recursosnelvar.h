#pragma once

#include <views/recursosmarco.h>

class CRecursos;

/// The agency's logo.
constexpr int IDB_ORVA = 9000;

/// Loads the program's own texts into `recursos` and registers its images there, unless its own
/// texts are loaded already.
void InstalaRecursosNelvar(CRecursos& recursos);
/// Draws every image of the program into `recursos`.
void RegistraIconosNelvar(CRecursos& recursos);
