#pragma once

#include <views/recursosmarco.h>
/// The agency's logo.
constexpr int IDB_ORVA = 9000;

/// Loads the program's own texts and registers its images (once).
void InstalaRecursosNelvar();
/// Draws every image of the program into the resources.
void RegistraIconosNelvar();
