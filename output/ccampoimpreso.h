#pragma once

#include <string>
#include <vector>

/// One field of a printed page: where its text lies in the page record, where it goes on the page
/// (layout units of the page design), and how it is shown.
struct CCampoImpreso {
    /// Page code: 201-216 form 100, 220 and 222 its two identification sheets, 301-312 form 714.
    int Pagina = 0;
    std::string Identifica;
    int Inicio = 0;
    int Fin = 0;
    int PintaCero = 0;
    /// Two-digit width, one digit of decimals, type character.
    std::string FmInternet;
    int IdInternet = 0;
    /// 0 when the printed text was blanked for a zero amount.
    int Pintar = 1;
    /// The text: as cut from the record, then as formatted for print (Windows-1252 bytes).
    std::string Valor;
    int Coor_1 = 0, Coor_2 = 0, Coor_3 = 0, Coor_4 = 0;
    /// DrawText flags of the text.
    unsigned Alineacion = 10;

    int ancho() const;
    int decimales() const;
    char tipo() const;
    /// Characters the field takes in its record: width plus decimals (decimals do not count for
    /// the types "B", "C" and "X").
    int longitudRegistro() const;

    /// Replaces the format of the few fields whose print format differs from the record's.
    void AjustaFormatos();
    /// Turns `Valor` from record text into print text and sets `Pintar` and `Alineacion`.
    void FormateaImpresion();
    /// How many thousands separators `x` needs (0-5).
    static int CuentaGruposMiles(double x);
};

using CListaCamposImpresos = std::vector<CCampoImpreso>;
