#pragma once

#include <output/ccampoimpreso.h>

#include <dialogs/base/iprogresoimpresion.h>

#include <array>
#include <string>
#include <string_view>

class CContexto;
struct DatosImpresion;
class CImpresora;
struct DescripcionImpresora;

/// One print command: the texts the document puts there before printing, what the page drawing
/// keeps from one page to the next (the data code), and the print of the page records copy by copy.
struct CTrabajoImpresion {
    /// Return codes of ImprimeRegistros.
    enum Resultado {
        IMPRESO = 0,
        SIN_IMPRESORA = 1,
        SIN_REGISTROS = 10,
        FALLO_REGISTROS = 11,
        FALLO_IMAGEN = 20,
        FALLO_DISENO = 21,
        FALLO_CORTE = 22,
        FALLO_IDENTIFICACION = 23,
        CANCELADO = 25,
    };

    /// The message key of the first check the printer fails (A4 paper "WIN026", portrait "WIN038",
    /// no duplex "WIN039", resolution "WIN027"); empty when it passes.
    static std::string CompruebaImpresora(const DescripcionImpresora& impresora);

    void PonRangoPaginas(int primera, int ultima);
    /// Takes the texts the declaration gives its print (and its model and paper-copy flag).
    void PonDatos(const DatosImpresion& datos);

    /// Sorts the page records (by page, each first sheet before its continuation sheets) and adds the
    /// records the print makes: 10000 and 10001 from 10001, 10016 after 10015, 71412 after 71411;
    /// the result goes to `Buffer`. 0, or 11 when a record does not fit its page's layout.
    int PreparaRegistros(CContexto& contexto, std::string_view registros);

    /// Prints the page records on `impresora`: checks the printer (message on failure), prepares the
    /// records, prints each record once per copy with the progress window, ends the document.
    /// Returns a code of `Resultado`; on anything but IMPRESO the document was dropped (no file).
    int ImprimeRegistros(CContexto& contexto, std::string_view registros, CImpresora& impresora,
                         const std::string& documento, IProgresoImpresion* progreso);

    /// The record derived from `registro` (page `origen`'s layout) for page `destino`'s layout: each
    /// field of the destination takes the value of the source field of its name (or of "Z" and its
    /// name without leading "X"), blanks when the source has none; `excluidos` never pass. Starts
    /// with `prefijo`. Empty when the record does not fit the source layout.
    static std::string DerivaRegistro(std::string_view registro, const CListaCamposImpresos& origen,
                                      const CListaCamposImpresos& destino, std::string_view prefijo,
                                      std::initializer_list<std::string_view> excluidos = {});
    /// Cuts `registro` into the fields of `lista`: false when the record's length is not the last
    /// field's end.
    static bool CortaRegistro(std::string_view registro, CListaCamposImpresos& lista);

    /// The prepared records, one per line.
    std::string Buffer;
    /// The page records as the form's writer made them (the data code is built from them).
    std::string Registros;
    /// Pages printed so far (copies not counted) and the printer's name and port for the messages.
    int PaginasImpresas = 0;
    /// Why the print stopped (empty when it did not, or when a message already said it).
    std::string Error;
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
