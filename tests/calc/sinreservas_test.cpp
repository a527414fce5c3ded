// No step of the library allocates memory: every step of both forms' full calculations, in the
// documents' order, runs on declarations that reach their lists (descendants of the same year among
// them) without one call of the allocation functions, which this test program replaces to count.
#include "bloque100.h"

#include <calc/bloquedatos714.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// Off except during a measurement, so that the allocations of the test framework and of the
// preparation do not count. Both variables are plain ones, meant for a single thread.
bool g_contando = false;
int g_reservas = 0;

void* reserva(std::size_t n)
{
    // Counted before the memory is asked for, so an attempt that fails counts as well.
    if (g_contando)
        ++g_reservas;
    // malloc(0) may return null, but operator new has to give a valid address for a size of 0,
    // hence at least one byte.
    if (void* p = std::malloc(n != 0 ? n : 1))
        return p;
    throw std::bad_alloc();
}

void* reservaAlineada(std::size_t n, std::align_val_t alineacion)
{
    if (g_contando)
        ++g_reservas;
    const auto a = static_cast<std::size_t>(alineacion);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes aligned to 64 become 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}

// Counts the allocations made while it lives.
class CuentaReservas {
public:
    // The count starts again from 0 here, so two of these objects must not overlap: the inner one
    // would wipe out the count of the outer one and stop it at its end.
    CuentaReservas()
    {
        g_reservas = 0;
        g_contando = true;
    }
    ~CuentaReservas() { g_contando = false; }
    int reservas() const { return g_reservas; }
};

}  // namespace

// Defining these operators replaces them for the whole program, not just for this test. Memory
// taken with malloc directly does not pass through them and is not counted.
void* operator new(std::size_t n) { return reserva(n); }
void* operator new[](std::size_t n) { return reserva(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    // The function is noexcept, so an exception leaving it would end the program; the failure has
    // to be turned into the null pointer this form promises.
    try {
        return reserva(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// Goes through the single-object form, so the allocation is counted once.
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a) { return reservaAlineada(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return reservaAlineada(n, a); }
// Memory from malloc and from aligned_alloc is released alike with free, so every form of delete
// can do the same. All of them are replaced, because the library's own delete must not receive
// memory that these operators gave out.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace prueba100;

namespace P = DatosPersonales;
namespace F = DatosFamiliares;

// Every income-tax step in the order of the document's full calculation.
void calculaRenta(Bloque100& b)
{
    void* m = b[DatosApartadoM::Posicion];
    void* m4 = b[DatosApartadoM4::Posicion];
    void* n = b[DatosApartadoN::Posicion];
    // On the stack, because a vector here would itself be counted as an allocation of the steps.
    unsigned char resultadoM4[ResultadoM4::Tamano] = {};
    // The sections come first, since the steps that follow receive their records.
    ejecutaSecciones(b);
    // The list in braces is a fixed array and takes no heap memory, so the loops leave the count
    // alone.
    for (int paso : {1, 2})
        Calculos100I(b.i(), b.a(), b.b(), b.c(), b.d(), b.h(), b.e1(), b.e2(), b.e3(), b.e4(), b.e5(), b.f1(), b.f2(),
                     b.f3(), b.f4(), b.g3(), b.k(), b.personales(), paso);
    Calculos100J(b.j(), b.h(), b.i(), -1);
    for (int paso : {1, 2, 3})
        Calculos100L(b.l(), b.i(), b.j(), b.personales(), paso);
    for (int paso : {1, 3, 4})
        Calculos100M(m, b.i(), b.liq(), b.j(), paso);
    Calculos100M4(m4, m, b.k(), b.liq(), b.c(), b.e2(), b.l(), resultadoM4, 1);
    // Runs before the last loop, which is given the record n among its arguments.
    Calculos100N(n, b.personales(), b.j(), b.familiares(), b.d(), m, b.e1(), b.e2(), b.e4(), b.e5(), b.b(), b.i(),
                 b.a(), b.f1(), b.c(), b.liq(), b.g3(), -1);
    for (int paso : {2, 3, 4, 5, 6})
        Calculos100LI3(b.liq(), b.f1(), m, b.i(), b.l(), b.j(), n, b.c(), b.e1(), b.e2(), b.e4(), b.e5(),
                       b.familiares(), b.a(), b.b(), b.d(), b.e3(), b.f2(), b.f3(), b.f4(), b.g3(), paso);
}

// Fills one row of the family record; fila is the row's offset in it. The birthday is the same for
// everybody, so relatives differ only in year and disability degree. The two holder keys and the
// relation are the character '1', not the number.
void pariente(Bloque100& b, std::size_t fila, const char* anio, double grado)
{
    unsigned char* f = static_cast<unsigned char*>(b.familiares()) + fila;
    ponTexto(f, F::Anio, anio);
    ponTexto(f, F::DiaMes, "1507");
    pon(f, F::Minusvalia, grado);
    f[F::ClaveDeclarante] = '1';
    f[F::ClaveConyuge] = '1';
    f[F::Relacion] = '1';
    pon(f, F::Convivientes, 1);
}

// A married couple with work income and four descendants, two of them born the same year, and an
// ascendant; with `fallecido` the declarant died during the year.
void familia(Bloque100& b, bool fallecido)
{
    namespace A = DatosApartadoA;
    ponByte(b.a(), A::pagador(0) + A::PagadorCodigo, 2);
    pon(b.a(), A::pagador(0) + A::columnaPagador(A::ColumnaDineraria), 3000000);
    ponByte(b.personales(), P::CodigoUnidadFamiliar, 1);
    ponTexto(b.personales(), P::AnioNacimientoDeclarante, "1960");
    ponTexto(b.personales(), P::AnioNacimientoConyuge, "1962");
    // Without a death the field stays at zero bytes; the date is written as day, month and year.
    if (fallecido)
        ponTexto(b.personales(), P::FechaFallecimientoDeclarante, "30062000");
    // The years are neither in order nor all different: 1995 comes in rows 0 and 2 with another
    // year between them, so a step that orders the descendants has both a move and a tie to
    // handle. The degrees 0, 40 and 70 vary as well.
    pariente(b, F::descendiente(0), "1995", 0);
    pariente(b, F::descendiente(1), "1990", 40);
    pariente(b, F::descendiente(2), "1995", 0);
    pariente(b, F::descendiente(3), "1999", 70);
    pariente(b, F::ascendiente(0), "1930", 0);
}

TEST(SinReservas, NoIncomeTaxStepAllocates)
{
    for (const bool fallecido : {false, true}) {
        Bloque100 b;
        familia(b, fallecido);
        // No count can be -1, so the check below also fails if the measurement is never stored.
        int reservas = -1;
        {
            // The inner block ends the counting before the checks, whose messages may allocate.
            CuentaReservas cuenta;

            // The second run finds the results of the first in the block, so the steps are also
            // measured on records already filled.
            calculaRenta(b);
            calculaRenta(b);

            reservas = cuenta.reservas();
        }
        EXPECT_EQ(reservas, 0) << (fallecido ? "declarant deceased" : "both living");
        // Without this, steps that did nothing on an unread family would pass the test with zero
        // allocations.
        EXPECT_GT(leeDouble(b.h(), DatosApartadoH::MinimoDescendientes), 0.0) << "the descendants were counted";
    }
}

TEST(SinReservas, NoWealthTaxStepAllocates)
{
    // Allocated before the counting starts, and released after it ends.
    std::vector<unsigned char> bloque(BloqueDatos714::kTamanio, 0);
    unsigned char* d = bloque.data();
    namespace rp = ResultadosPatrimonio;
    void* r = d + rp::Posicion.offset;
    escribeDouble(d + ApartadoPatrimonioB::Posicion.offset, ApartadoPatrimonioB::Filas + FilaPatrimonio::Valor,
                  150000000);
    // Income-tax figures written by hand, because no income-tax step runs in this test to supply
    // them.
    escribeDouble(r, rp::BaseRenta, 1000000);
    escribeDouble(r, rp::CuotaRenta, 600000);
    escribeDouble(r, rp::ImpuestoExtranjero1, 1000);
    escribeDouble(r, rp::ValorExtranjero1, 2000000);
    // All pages share one signature: their own record, a mode and the common results record. That
    // lets a single loop run them.
    int (*const paginas[])(void*, int, void*) = {
        Calculos714A,  Calculos714B,  Calculos714C1, Calculos714C2, Calculos714D,  Calculos714E,
        Calculos714F1, Calculos714F2, Calculos714G1, Calculos714G2, Calculos714G3, Calculos714G4,
        Calculos714H1, Calculos714H2, Calculos714I,  Calculos714J,  Calculos714K,  Calculos714L,
        Calculos714M,  Calculos714N,  Calculos714O,  Calculos714P,  Calculos714Q,  Calculos714DEUDAS,
    };
    // Goes in step with the functions above: entry i is the record of page i. C appears twice
    // because C1 and C2 both work on it. The loop takes its length from the functions, so both
    // lists must grow together.
    const Registro registros[] = {
        ApartadoPatrimonioA::Posicion,  ApartadoPatrimonioB::Posicion,  ApartadoPatrimonioC::Posicion,
        ApartadoPatrimonioC::Posicion,  ApartadoPatrimonioD::Posicion,  ApartadoPatrimonioE::Posicion,
        ApartadoPatrimonioF1::Posicion, ApartadoPatrimonioF2::Posicion, ApartadoPatrimonioG1::Posicion,
        ApartadoPatrimonioG2::Posicion, ApartadoPatrimonioG3::Posicion, ApartadoPatrimonioG4::Posicion,
        ApartadoPatrimonioH1::Posicion, ApartadoPatrimonioH2::Posicion, ApartadoPatrimonioI::Posicion,
        ApartadoPatrimonioJ::Posicion,  ApartadoPatrimonioK::Posicion,  ApartadoPatrimonioL::Posicion,
        ApartadoPatrimonioM::Posicion,  ApartadoPatrimonioN::Posicion,  ApartadoPatrimonioO::Posicion,
        ApartadoPatrimonioP::Posicion,  ApartadoPatrimonioQ::Posicion,  ApartadoPatrimonioDEUDAS::Posicion,
    };
    int reservas = -1;
    {
        CuentaReservas cuenta;

        Calculos714DP(d + DatosPaginaUnoPatrimonio::Posicion.offset);
        // Each page runs in both modes, -1 and then 0, before the next one starts.
        for (std::size_t i = 0; i < std::size(paginas); ++i)
            for (int modo : {-1, 0})
                paginas[i](d + registros[i].offset, modo, r);
        // Runs after all the pages and then again over its own results, to measure it on a filled
        // record too.
        Calculos714LI(r, 0);
        Calculos714LI(r, 0);
        Calculos714DI(d + ResultadoIngresoPatrimonio::Posicion.offset, r);

        reservas = cuenta.reservas();
    }
    EXPECT_EQ(reservas, 0);
    // The 150,000,000 of wealth must give a final amount above zero, which shows that the count of
    // 0 does not come from steps with nothing to do.
    EXPECT_GT(leeDouble(r, rp::CuotaFinal), 0.0) << "the liquidation ran";
}

}  // namespace
