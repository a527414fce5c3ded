#pragma once

#include <core/interfacesdocumento.h>

/// Stands where the family-data wizard goes until the program has it: tells the user why a new
/// income-tax declaration cannot go on (or why the family data cannot be edited) and ends as a
/// cancelled wizard, so nothing is changed and a new declaration leaves no row.
class CAsistenteNoDisponible : public IAsistenteFamiliar {
public:
    int Ejecuta(const std::string& titulo, DatosAsistenteFamiliar& datos) override;
};
