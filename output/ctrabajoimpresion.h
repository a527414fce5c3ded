#pragma once

#include <array>
#include <string>

/// What one print command prints beyond the page records: the texts the document puts there before
/// printing and what the page drawing keeps from one page to the next (the data code).
struct CTrabajoImpresion {
    /// Symbols of the data code drawn; -1 until the first complete code.
    int SimbolosCodigo = -1;
    /// The data text of the code, built once per print job (Windows-1252 bytes).
    std::string DatosCodigo;
    std::string Referencia;
    std::string NifDeclarante, NifConyuge;
    std::string NombreDeclarante, NombreConyuge;
    std::string LugarDeclaracion, DiaDeclaracion, MesDeclaracion, AnoDeclaracion;
    std::string Delegacion, CodigoDelegacion, CodigoAdministracion, Administracion;
    std::string TextoT103, TextoT106;
    std::string NoOpta;
    std::string EtiquetaPruebas;
    /// Receipt number drawn on the pages and in the bar-code strip.
    std::string Justificante;
    /// Receipt and reference for the code header.
    std::string JustificanteCodigo, ReferenciaCodigo;
    std::string Anagrama, Conjunta, OrigenPdf, Cuenta;
    /// Regional amounts for the code header ("%13.13ld").
    std::array<std::string, 8> Autonomica;
    int PaginaDesde = 0, PaginaHasta = -1;
    int PrimeraPagina = -1, UltimaPagina = -1;
    int RangoElegido = 0;
    /// Model of the record being printed: 100 or 714.
    int Modelo = 100;
    char LetraIdioma = 'e';
    int CopiaInternet = 0;
    int CopiaAdicional = 0;
    /// Two codes read by the bar-mark drawing; "RR" together with "NO OPTA".
    std::array<char, 2> CodigosBarrita{' ', ' '};
};
