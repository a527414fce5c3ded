#pragma once

#include <output/ccampoimpreso.h>
#include <output/ccampopdf.h>

#include <string>
#include <string_view>

class CContexto;

/// Reads the layout of the printed output from the reference database and the page records.
class LectorDiseno {
public:
    explicit LectorDiseno(CContexto& contexto) : m_contexto(contexto) {}

    /// The fields of the data code of form 100 or 714, in code order; their record format comes from
    /// the page's control of the same name, or from the code format when the page has none. 0 when
    /// the reference database cannot be read (logged, `error` set), else 1.
    int LeeDisenoImpresion(int modelo, CListaCamposPdf& lista, std::string* error = nullptr);

    /// Fills every field's `Valor` from the page records (the record file's whole text): the record's
    /// characters from `Inicio` to `Fin`, or zeros (numeric types) or blanks when there is no record.
    static int LlenaValoresPdf(CListaCamposPdf& lista, std::string_view registros);

    /// The record of page code `pagina` (201-215, 301-312): the first one (`continuacion` 0) or its
    /// n-th continuation record, without its line end; empty when there is none. A record of form 100
    /// is found also under the simplified declaration's model 200.
    static std::string BuscaRegistro(int pagina, int continuacion, std::string_view registros);

    /// The transmitted fields of page code `pagina` in record order, with their positions in the
    /// record (from 6, after model, page and sheet flag) and their print format adjustments. 0 when
    /// the reference database cannot be read or has no such page (logged, `error` set), else 1.
    int LeeDisenoPagina(int pagina, CListaCamposImpresos& lista, std::string* error = nullptr);
    /// The print-only fields of page code `pagina` (no place in the record), in table order. 0 when
    /// the reference database cannot be read, else 1 (an empty list when the page has none).
    int LeeCamposImpresion(int pagina, CListaCamposImpresos& lista, std::string* error = nullptr);

private:
    CContexto& m_contexto;
};
