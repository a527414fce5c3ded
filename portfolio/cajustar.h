#pragma once

#include <string>

namespace pradel {

// Checks and adjustments of dates (DDMMYYYY texts) and fixed-width Windows-1252 texts.
// FechaValida takes the Gregorian leap rule; the other date routines take 2000 as the only
// century leap year.
class CAjustar {
public:
    bool FechaValida(const std::string& fecha);
    int DiasEntreFechas(const std::string& a, const std::string& b);
    void DiaSiguiente(std::string& fecha);
    void ComponeFecha(std::string& texto, int dia, int mes, int anio);
    void Ajusta29Febrero(std::string& aniversario, std::string& fin);
    // Whole years from a to b; with contarIniciados a started year counts. -1 when invalid.
    int AnosEntreFechas(const std::string& a, const std::string& b, bool contarIniciados);
    void NormalizaCodigo(std::string& texto);
    void RellenaCeros(std::string& texto);
    void RellenaCerosDos(std::string& campo);
    void CompletaAno(std::string& campo, int ancho);
    void QuitaAcentos(std::string& texto);
    void Mayusculas(std::string& texto);
    int NumeroSeparadores(int digitos);
    bool FormateaMiles(std::string& texto, int maxSeparadores);

    // A date typed into the "00/00/0000" mask ("1_/3_/98", "20/11/2000") as the grid keeps it:
    // blanks for '_', the day and the month with two digits, the year with four, the '/' in
    // place. An all-blank text gives an empty one; the result is not checked.
    std::string FechaTecleada(const std::string& texto);

private:
    bool Separa(const std::string& fecha, int& d, int& m, int& a);
};

}  // namespace pradel
