#pragma once

class CRecursos;

/// The agency's logo.
constexpr int IDB_ORVA = 9000;

/// Registers every drawn image of the program in `recursos`: the one place where an image number
/// gets its picture, run once at start.
void RegistraIconosNelvar(CRecursos& recursos);
