// Page steps of the wealth tax: each totals the value column of its page's rows and, in
// mode 0, copies the total into ResultadosPatrimonio.

#include <calc/bloquedatos714.h>
#include <calc/comun.h>
#include <calc/liquidor.h>

namespace {

using namespace paginas714;
namespace A = ApartadoPatrimonioA;
namespace C = ApartadoPatrimonioC;

using Pagina = PaginaPatrimonio;

// Rows are added in order, row 0 first.
double totalFilas(const void* pagina, const Pagina& p)
{
    double total = 0.0;
    // Row i holds its value at primerValor + i * tamanoFila: with a first value at 8 and rows of
    // 16 bytes, the reads fall at 8, 24, 40. A page with no rows totals 0.
    for (int i = 0; i < p.filas; ++i)
        total += leeDouble(pagina, p.primerValor + static_cast<std::size_t>(i) * p.tamanoFila);
    return total;
}

// Any mode but 0 sums the rows and stores the sum in the page's own total field; mode 0 only
// copies that stored field to resultados. A non-zero call must therefore come first after rows
// change, or mode 0 hands on the earlier total. resultados is not touched outside mode 0.
int pasoPagina(void* pagina, int modo, void* resultados, const Pagina& p)
{
    if (modo != 0)
        escribeDouble(pagina, p.total, totalFilas(pagina, p));
    else
        escribeDouble(resultados, p.resultado, leeDouble(pagina, p.total));
    // The result is 1 on both paths, so it tells the caller nothing about the amounts.
    return 1;
}

}  // namespace

extern "C" {

// This page doesn't go through pasoPagina because its total has two parts: a difference of two
// entered amounts plus the rows. With 500 - 200 and rows adding up to 1000, A::Total becomes 1300.
// The difference is not floored, so a negative one lowers the total.
LIQUIDOR_API int Calculos714A(void* pagina, int modo, void* resultados)
{
    if (modo != 0) {
        const double diferencia = leeDouble(pagina, A::Minuendo) - leeDouble(pagina, A::Sustraendo);
        escribeDouble(pagina, A::Diferencia, diferencia);
        const double filas = totalFilas(pagina, PaginaA);
        // The rows' subtotal has its own field; mode 0 copies A::Total, which also includes the
        // difference.
        escribeDouble(pagina, PaginaA.total, filas);
        escribeDouble(pagina, A::Total, diferencia + filas);
    } else {
        escribeDouble(resultados, PaginaA.resultado, leeDouble(pagina, A::Total));
    }
    return 1;
}

LIQUIDOR_API int Calculos714B(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaB); }

LIQUIDOR_API int Calculos714C1(void* pagina, int modo, void* resultados)
{
    // The first part is summed whatever the mode; the second part and the page total follow.
    escribeDouble(pagina, PaginaC1.total, totalFilas(pagina, PaginaC1));
    // This call has to follow the write above, because Calculos714C2 reads the first part's total
    // back from the page.
    return Calculos714C2(pagina, modo, resultados);
}

// Can also run alone, taking the first part's total as last stored: 400 there and 250 in these
// rows give a C::Total of 650.
LIQUIDOR_API int Calculos714C2(void* pagina, int modo, void* resultados)
{
    if (modo != 0) {
        const double parte2 = totalFilas(pagina, PaginaC2);
        escribeDouble(pagina, PaginaC2.total, parte2);
        escribeDouble(pagina, C::Total, parte2 + leeDouble(pagina, PaginaC1.total));
    } else {
        escribeDouble(resultados, ResultadosPatrimonio::TotalC, leeDouble(pagina, C::Total));
    }
    return 1;
}

// The pages from here on differ only in the descriptor passed, which supplies the row layout, the
// total field and the result field.
LIQUIDOR_API int Calculos714D(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaD); }
LIQUIDOR_API int Calculos714E(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaE); }
LIQUIDOR_API int Calculos714F1(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaF1); }
LIQUIDOR_API int Calculos714F2(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaF2); }
LIQUIDOR_API int Calculos714G1(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaG1); }
LIQUIDOR_API int Calculos714G2(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaG2); }
LIQUIDOR_API int Calculos714G3(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaG3); }
LIQUIDOR_API int Calculos714G4(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaG4); }
LIQUIDOR_API int Calculos714H1(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaH1); }
LIQUIDOR_API int Calculos714H2(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaH2); }
LIQUIDOR_API int Calculos714I(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaI); }
LIQUIDOR_API int Calculos714J(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaJ); }
LIQUIDOR_API int Calculos714K(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaK); }
LIQUIDOR_API int Calculos714L(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaL); }
LIQUIDOR_API int Calculos714M(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaM); }
LIQUIDOR_API int Calculos714N(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaN); }
LIQUIDOR_API int Calculos714O(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaO); }
LIQUIDOR_API int Calculos714P(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaP); }
LIQUIDOR_API int Calculos714Q(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaQ); }
LIQUIDOR_API int Calculos714DEUDAS(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaDEUDAS); }

}  // extern "C"
