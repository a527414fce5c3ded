#pragma once

#include <string>
#include <vector>

/// One field of the data code: where its text lies in a page record and how wide the code carries it.
struct CCampoPdf {
    int NumPdf = 0;
    std::string Identifica;
    /// The field's text (Windows-1252 bytes): as cut from the record, or zeros or blanks.
    std::string Valor;
    /// Format in the code: two-digit width WW, one digit of decimals D, a type character.
    std::string FmtPDF;
    /// 0: the page's first record; n: its n-th continuation record.
    int Complemento = 0;
    /// Page code: 201-216 form 100, 301-312 form 714; 9200 and 9300 are the code headers.
    int Pagina = 0;
    /// First character in the page record, and one past the last.
    int Inicio = 0;
    int Fin = 0;

    /// WW, D and the type character of `FmtPDF` (0, 0 and a blank when it is malformed).
    int ancho() const;
    int decimales() const;
    char tipo() const;

    /// `Valor` brought to the width WW + D of `FmtPDF`: numbers are cut or zero-filled on the left
    /// (a leading "N" of a negative amount kept in front), texts cut or blank-filled on the right.
    std::string ReformateaPdf() const;
};

using CListaCamposPdf = std::vector<CCampoPdf>;
