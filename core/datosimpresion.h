#pragma once

#include <array>
#include <string>

/// What a declaration's print command hands to the print: the texts of the job taken from the
/// declaration (Windows-1252), the range the form offers and whether the print is the paper copy of
/// a telematic submission.
struct DatosImpresion {
    int formulario = 100;
    std::string referencia;
    std::string justificante;
    std::string nifDeclarante, nombreDeclarante;
    std::string nifConyuge, nombreConyuge;
    std::string codigoDelegacion, delegacion, codigoAdministracion, administracion;
    std::string noOpta;
    std::array<char, 2> codigosBarrita{' ', ' '};
    std::string etiquetaPruebas;
    std::string cuenta;
    /// The system letter of the code header (DameVersionWindows).
    std::string origenPdf;
    std::array<std::string, 8> autonomica;
    char letraIdioma = 'E';
    int copiaPapel = 0;
    int yaImpresa = 0;
    /// The form's last page offered in the range (the first is 1).
    int ultimaPagina = 14;
};
