// Page steps of the wealth tax: each totals the value column of its page's rows and, in
// mode 0, copies the total into ResultadosPatrimonio.

#include <calc/comun.h>
#include <calc/liquidor.h>
#include <calc/patrimonio.h>

namespace {

struct Pagina {
    std::size_t primerValor;  ///< offset of row 0's value
    int filas;
    std::size_t tamanoFila;
    std::size_t total;      ///< offset of the page total
    std::size_t resultado;  ///< where mode 0 copies it in ResultadosPatrimonio
};

namespace rp = ResultadosPatrimonio;

constexpr Pagina PaginaB{64, 20, 72, 1512, rp::TotalB};
constexpr Pagina PaginaD{64, 13, 72, 1008, rp::TotalD};
constexpr Pagina PaginaE{64, 15, 72, 1152, rp::TotalE};
constexpr Pagina PaginaF1{64, 15, 72, 1152, rp::TotalF1};
constexpr Pagina PaginaF2{64, 14, 72, 1080, rp::TotalF2};
constexpr Pagina PaginaG1{64, 12, 72, 936, rp::TotalG1};
constexpr Pagina PaginaG2{64, 18, 72, 1368, rp::TotalG2};
constexpr Pagina PaginaG3{64, 13, 72, 1008, rp::TotalG3};
constexpr Pagina PaginaG4{64, 10, 72, 792, rp::TotalG4};
constexpr Pagina PaginaH1{64, 5, 72, 432, rp::TotalH1};
constexpr Pagina PaginaH2{64, 5, 72, 432, rp::TotalH2};
constexpr Pagina PaginaI{64, 5, 72, 432, rp::TotalI};
constexpr Pagina PaginaJ{56, 5, 64, 384, rp::TotalJ};
constexpr Pagina PaginaK{64, 13, 72, 1008, rp::TotalK};
constexpr Pagina PaginaL{64, 9, 72, 720, rp::TotalL};
constexpr Pagina PaginaM{56, 8, 64, 576, rp::TotalM};
constexpr Pagina PaginaN{64, 6, 72, 504, rp::TotalN};
constexpr Pagina PaginaO{64, 5, 72, 360, rp::TotalO};
constexpr Pagina PaginaP{64, 5, 72, 360, rp::TotalP};
constexpr Pagina PaginaQ{64, 12, 72, 864, rp::TotalQ};
constexpr Pagina PaginaDEUDAS{64, 13, 72, 936, rp::TotalDeudas};

// Page A: two header doubles whose difference goes before the rows.
constexpr std::size_t AMinuendo = 56;
constexpr std::size_t ASustraendo = 64;
constexpr std::size_t ADiferencia = 72;
constexpr Pagina PaginaA{144, 20, 72, 1592, rp::TotalA};
constexpr std::size_t ATotal = 1600;

// Page C: two parts of rows, each with its own sum, then the page total.
constexpr Pagina PaginaC1{64, 13, 72, 1008, rp::TotalC};
constexpr Pagina PaginaC2{1080, 12, 72, 1952, rp::TotalC};
constexpr std::size_t CTotal = 1960;

// Rows are added in order, row 0 first.
double totalFilas(const void* pagina, const Pagina& p)
{
    double total = 0.0;
    for (int i = 0; i < p.filas; ++i)
        total += leeDouble(pagina, p.primerValor + static_cast<std::size_t>(i) * p.tamanoFila);
    return total;
}

int pasoPagina(void* pagina, int modo, void* resultados, const Pagina& p)
{
    if (modo != 0)
        escribeDouble(pagina, p.total, totalFilas(pagina, p));
    else
        escribeDouble(resultados, p.resultado, leeDouble(pagina, p.total));
    return 1;
}

}  // namespace

extern "C" {

LIQUIDOR_API int Calculos714A(void* pagina, int modo, void* resultados)
{
    if (modo != 0) {
        const double diferencia = leeDouble(pagina, AMinuendo) - leeDouble(pagina, ASustraendo);
        escribeDouble(pagina, ADiferencia, diferencia);
        const double filas = totalFilas(pagina, PaginaA);
        escribeDouble(pagina, PaginaA.total, filas);
        escribeDouble(pagina, ATotal, diferencia + filas);
    } else {
        escribeDouble(resultados, PaginaA.resultado, leeDouble(pagina, ATotal));
    }
    return 1;
}

LIQUIDOR_API int Calculos714B(void* p, int modo, void* r) { return pasoPagina(p, modo, r, PaginaB); }

LIQUIDOR_API int Calculos714C1(void* pagina, int modo, void* resultados)
{
    // The first part is summed whatever the mode; the second part and the page total follow.
    escribeDouble(pagina, PaginaC1.total, totalFilas(pagina, PaginaC1));
    return Calculos714C2(pagina, modo, resultados);
}

LIQUIDOR_API int Calculos714C2(void* pagina, int modo, void* resultados)
{
    if (modo != 0) {
        const double parte2 = totalFilas(pagina, PaginaC2);
        escribeDouble(pagina, PaginaC2.total, parte2);
        escribeDouble(pagina, CTotal, parte2 + leeDouble(pagina, PaginaC1.total));
    } else {
        escribeDouble(resultados, rp::TotalC, leeDouble(pagina, CTotal));
    }
    return 1;
}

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
