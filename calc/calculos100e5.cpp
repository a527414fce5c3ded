/*
 * Works out the yield of the block's rows in two passes. On step 5 the first pass totals products
 * by group, splits the yield into parts, applies the indices and gathers net yields by member or
 * by shared identifier. The second pass needs those totals complete before it starts; it can apply
 * a further 0.9 to rows whose total is positive and within the threshold. Both passes use
 * reduccionesYResultados, which rebuilds reductions and results from the stored
 * RendimientoIndices.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun100.h>

namespace {

namespace E5 = DatosApartadoE5;

constexpr double umbralSegundaPasada = 1500000.0;

// Product i of a group in the order its index text lists them: the six-product groups list
// their fourth product first (the fifth in group 1).
std::size_t productoEnTexto(const E5::GrupoProductos& g, int i)
{
    if (g.numProductos == 3)
        return g.productos[i];
    // Rotates the list: with giro = 3 the order is 3, 4, 5, 0, 1, 2, and with giro = 4 it is 4, 5,
    // 0, 1, 2, 3. Group 1 is recognised by its volume offset.
    const int giro = g.volumen == E5::Grupos[0].volumen ? 4 : 3;
    return g.productos[(i + giro) % g.numProductos];
}

// Parts of a row's yield, kept apart because the indices act on different ones. Parts that a type
// does not use stay at zero, and the sum becomes RendimientoIndices.
struct Categorias {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
    double e = 0.0;
};

bool esTipo(char tipo, const char* tipos)
{
    for (; *tipos; ++tipos) {
        if (*tipos == tipo)
            return true;
    }
    return false;
}

double rendimientoProducto(const unsigned char* fila, int grupo, int i)
{
    return leeDouble(fila, E5::producto(grupo, i) + E5::ProductoRendimiento);
}

// Types 1, 3 and 7 fill the five parts, each less its own amortization; the other types handled
// here use d alone, and an unlisted type gives five zeros.
Categorias categorias(const unsigned char* fila, char tipo)
{
    auto v = [fila](std::size_t off) { return leeDouble(fila, off); };
    auto x = [fila](int grupo, int k) { return leeDouble(fila, E5::extra(grupo, k)); };
    Categorias k;
    if (esTipo(tipo, "137")) {
        k.a = x(3, 0) + x(6, 0) + x(8, 0) + x(10, 0) - v(E5::AmortizacionA);
        k.b = x(3, 1) + x(6, 1) + x(8, 1) + x(10, 1) - v(E5::AmortizacionB);
        k.c = rendimientoProducto(fila, 1, 0) + rendimientoProducto(fila, 1, 1) + x(4, 0) + x(7, 0) + x(9, 0) +
              x(12, 0) - v(E5::AmortizacionC);
        k.d = x(2, 0) + x(5, 0) + x(11, 0) + x(13, 0) - v(E5::AmortizacionD);
        k.e = rendimientoProducto(fila, 1, 2) + rendimientoProducto(fila, 1, 3) + rendimientoProducto(fila, 1, 4) +
              rendimientoProducto(fila, 1, 5) - v(E5::AmortizacionE);
    } else if (tipo == '4') {
        k.d = x(13, 0) + x(12, 0) - v(E5::Amortizacion);
    } else if (tipo == '5' || tipo == '6') {
        k.d = x(13, 0) + x(11, 0) - v(E5::Amortizacion);
    } else if (tipo == '9') {
        double d = x(12, 0) + x(10, 2) + x(9, 0) + x(8, 2) + x(7, 0) + x(6, 2) + x(4, 0) + x(3, 2);
        for (int i = 0; i < E5::Grupos[0].numProductos; ++i)
            d += rendimientoProducto(fila, 1, i);
        k.d = d + x(5, 0) + x(2, 0) - v(E5::Amortizacion);
    } else if (tipo == '2' || tipo == '8') {
        k.d = x(5, 0) + x(2, 0);
    }
    return k;
}

// The value is rounded as each index is applied, so changing the order of the indices can change
// the result slightly.
double redondeaIndice(double indice, double valor) { return Redondea(indice * valor); }

double indicePersonal(double coste, double volumen)
{
    // Zero volume counts as a zero proportion, so no index applies. A cost of 250 on a volume of
    // 1,000 is 0.25 and gives 0.85; the limits themselves belong to the bracket below.
    const double proporcion = volumen == 0.0 ? 0.0 : coste / volumen;
    if (proporcion > 0.4)
        return 0.75;
    if (proporcion > 0.3)
        return 0.8;
    if (proporcion > 0.2)
        return 0.85;
    if (proporcion > 0.1)
        return 0.9;
    return 0.0;
}

bool opcionMarcada(unsigned char b) { return b != 0 && b != 255; }

// Reductions and own or shared results of a row from its yield after the indices.
void reduccionesYResultados(unsigned char* fila)
{
    // Reads its input from the row and overwrites its outputs, so it can be run again once
    // RendimientoIndices changes. With 100,000 and no Minoracion, r8 is 8,000 and minorado is
    // 92,000.
    const double indices = leeDouble(fila, E5::RendimientoIndices);
    double r8 = Redondea(0.08 * indices);
    if (r8 < 0.0)
        r8 = 0.0;
    escribeDouble(fila, E5::Reduccion8, r8);
    const double minorado = indices - leeDouble(fila, E5::Minoracion) - r8;
    escribeDouble(fila, E5::RendimientoMinorado, minorado);

    double general = Redondea(minorado * (leeByte(fila, E5::Reduccion12) == 1 ? 0.12 : 0.07));
    if (general < 0.0)
        general = 0.0;
    escribeDouble(fila, E5::ReduccionGeneral, general);
    // Taken on the same minorado as general, not on what is left after it: 92,000 gives 6,440 at 7
    // % plus 23,000 here.
    double r25 = leeByte(fila, E5::OpcionD) == 1 ? Redondea(minorado * 0.25) : 0.0;
    if (r25 < 0.0)
        r25 = 0.0;
    escribeDouble(fila, E5::Reduccion25, r25);

    const double porcentaje = leeDouble(fila, E5::Porcentaje);
    const double minoracionFinal = leeDouble(fila, E5::MinoracionFinal);
    // One side is filled and the other zeroed, so adding ResultadoPropio and EntidadResultado
    // counts the row once.
    if (porcentaje == 0.0) {
        const double propio = minorado - general - r25;
        escribeDouble(fila, E5::RendimientoPropio, propio);
        escribeDouble(fila, E5::ResultadoPropio, propio - minoracionFinal);
        escribeDouble(fila, E5::EntidadPorcentaje, 0.0);
        escribeDouble(fila, E5::EntidadRendimiento, 0.0);
        escribeDouble(fila, E5::EntidadResultado, 0.0);
    } else {
        escribeDouble(fila, E5::EntidadPorcentaje, porcentaje);
        const double parte = Redondea((minorado - general - r25) * porcentaje * 0.01);
        escribeDouble(fila, E5::EntidadRendimiento, parte);
        escribeDouble(fila, E5::EntidadResultado, Redondea(parte - minoracionFinal * porcentaje * 0.01));
        escribeDouble(fila, E5::RendimientoPropio, 0.0);
        escribeDouble(fila, E5::ResultadoPropio, 0.0);
    }
}

// Slot 0 takes every amount; codes 2 to 5 also add to slots 1 to 4.
void sumaSlot(VectorMiembros& v, int codigo, double importe)
{
    v[0] += importe;
    if (codigo >= 2 && codigo <= 5)
        v[codigo - 1] += importe;
}

// Holds pointers into the block, not copies, so the block must outlive it and the identifiers must
// not change meanwhile. With room for four, E5::NumFilas must not exceed four.
struct Identificadores {
    const char* id[4] = {nullptr, nullptr, nullptr, nullptr};
    double total[4] = {0.0, 0.0, 0.0, 0.0};
    int cuantos = 0;

    int busca(const char* nif) const
    {
        for (int k = 0; k < cuantos; ++k) {
            if (std::memcmp(id[k], nif, AnchoNif) == 0)
                return k;
        }
        return -1;
    }
};

// First pass over one row (step 5); adds the row's previous net yield to the totals of the
// second pass (by member for own rows, by identifier for shared ones).
void primeraPasada(unsigned char* fila, double totalMiembro[6], Identificadores& ids)
{
    double sumaVolumen = 0.0;
    double sumaRendimiento = 0.0;
    for (const E5::GrupoProductos& g : E5::Grupos) {
        double volumen = 0.0;
        double rendimiento = 0.0;
        double indices[7];
        for (int i = 0; i < g.numProductos; ++i) {
            const std::size_t p = g.productos[i];
            volumen += leeDouble(fila, p + E5::ProductoVolumen);
            rendimiento += leeDouble(fila, p + E5::ProductoRendimiento);
            indices[i] = leeDouble(fila, productoEnTexto(g, i) + E5::ProductoIndice);
        }
        indices[g.numProductos] = -1.0;
        escribeDouble(fila, g.volumen, volumen);
        TextoValorComun(reinterpret_cast<char*>(fila + g.texto), indices, static_cast<std::size_t>(g.numProductos) + 1);
        escribeDouble(fila, g.rendimiento, rendimiento);
        sumaVolumen += volumen;
        sumaRendimiento += rendimiento;
    }
    escribeDouble(fila, E5::VolumenIngresos, sumaVolumen);
    escribeDouble(fila, E5::RendimientoPrevio, Redondea(sumaRendimiento));

    const char tipo = leeChar(fila, E5::Tipo);
    // For these types the total amortization is derived from its five parts and must be stored
    // before netoPrevio reads it; other types use the amount already there.
    if (esTipo(tipo, "137")) {
        escribeDouble(fila, E5::Amortizacion,
                      leeDouble(fila, E5::AmortizacionA) + leeDouble(fila, E5::AmortizacionB) +
                          leeDouble(fila, E5::AmortizacionE) + leeDouble(fila, E5::AmortizacionC) +
                          leeDouble(fila, E5::AmortizacionD));
    }
    const double netoPrevio = leeDouble(fila, E5::RendimientoPrevio) - leeDouble(fila, E5::Amortizacion);
    escribeDouble(fila, E5::RendimientoNetoPrevio, netoPrevio);

    Categorias k = categorias(fila, tipo);

    // These types leave early: they take one index of 0.8 at most, and their yield is not added to
    // the totals that decide the second pass.
    if (esTipo(tipo, "268")) {
        if (leeByte(fila, E5::OpcionE) == 1 && netoPrevio > 0.0) {
            escribeDouble(fila, E5::RendimientoIndices, Redondea(0.8 * k.d + leeDouble(fila, E5::extra(13, 0))));
            escribeDouble(fila, E5::IndiceOpcionE, 0.8);
        } else {
            escribeDouble(fila, E5::RendimientoIndices, netoPrevio);
            escribeDouble(fila, E5::IndiceOpcionE, 0.0);
        }
        reduccionesYResultados(fila);
        return;
    }

    const unsigned char opcionA = leeByte(fila, E5::OpcionA);
    if (tipo == '1' && opcionA == 1 && k.a + k.b > 0.0) {
        escribeDouble(fila, E5::IndiceOpcionA, 0.75);
        k.b = redondeaIndice(0.75, k.b);
        k.a = redondeaIndice(0.75, k.a);
    }

    // The stored IndiceOpcionA shows whether a and b were already reduced above; this relies on
    // the caller having zeroed the field. With option A marked, the personnel index reaches c, d
    // and e alone.
    if (k.c + k.d + k.e > 0.0 || (k.a + k.b > 0.0 && leeDouble(fila, E5::IndiceOpcionA) == 0.0)) {
        const double indice = indicePersonal(leeDouble(fila, E5::CostePersonal), sumaVolumen);
        escribeDouble(fila, E5::IndicePersonal, indice);
        if (indice != 0.0) {
            if (opcionMarcada(opcionA)) {
                if (k.c + k.d + k.e > 0.0) {
                    k.c = redondeaIndice(indice, k.c);
                    k.d = redondeaIndice(indice, k.d);
                    k.e = redondeaIndice(indice, k.e);
                }
            } else if (k.c + k.d + k.e + k.b + k.a > 0.0) {
                k.c = redondeaIndice(indice, k.c);
                k.d = redondeaIndice(indice, k.d);
                k.b = redondeaIndice(indice, k.b);
                k.a = redondeaIndice(indice, k.a);
                k.e = redondeaIndice(indice, k.e);
            }
        }
    }

    // Applied on top of the earlier indices: for type 1 with option A at 1, a b of 10,000 becomes
    // 7,500 and then 6,750.
    if (k.b > 0.0) {
        escribeDouble(fila, E5::IndiceCategoriaB, 0.9);
        k.b = redondeaIndice(0.9, k.b);
    }

    if (esTipo(tipo, "137") && leeByte(fila, E5::OpcionB) == 1 && (k.c > 0.0 || k.e > 0.0)) {
        bool reducidaE = false;
        if (k.c > 0.0)
            k.c = redondeaIndice(0.75, k.c);
        if (k.e > 0.0) {
            k.e = redondeaIndice(0.95, k.e);
            reducidaE = true;
        }
        // One field stands for two indices, so it shows 0.95 once e was reduced, even if c took
        // 0.75.
        escribeDouble(fila, E5::IndiceOpcionB, reducidaE ? 0.95 : 0.75);
    }

    escribeDouble(fila, E5::IndiceOpcionC, 0.0);
    if (leeByte(fila, E5::OpcionC) == 1) {
        if (esTipo(tipo, "137") && k.a + k.b + k.c + k.e > 0.0) {
            escribeDouble(fila, E5::IndiceOpcionC, 0.95);
            k.a = redondeaIndice(0.95, k.a);
            k.b = redondeaIndice(0.95, k.b);
            k.c = redondeaIndice(0.95, k.c);
            k.e = redondeaIndice(0.95, k.e);
        } else if (tipo == '9' && k.d > 0.0) {
            escribeDouble(fila, E5::IndiceOpcionC, 0.95);
            k.d = redondeaIndice(0.95, k.d);
        }
    }

    escribeDouble(fila, E5::IndiceSegundaPasada, 0.0);
    escribeDouble(fila, E5::RendimientoIndices, k.a + k.c + k.b + k.d + k.e);
    // Tests Porcentaje because EntidadPorcentaje is written later, in reduccionesYResultados. The
    // sums take the net yield before indices. The caller must have listed the identifiers first; a
    // row with a blank one is not in the list and adds nothing.
    if (leeDouble(fila, E5::Porcentaje) == 0.0) {
        const int codigo = leeByte(fila, E5::Codigo);
        if (codigo >= 2 && codigo <= 5)
            totalMiembro[codigo] += netoPrevio;
    } else {
        const int k2 = ids.busca(textoEn(fila, E5::EntidadNif));
        if (k2 >= 0)
            ids.total[k2] += netoPrevio;
    }
    reduccionesYResultados(fila);
}

// The threshold itself still qualifies, while a zero total or a loss does not.
bool dentroDelUmbral(double total) { return total > 0.0 && total <= umbralSegundaPasada; }

}  // namespace

extern "C" LIQUIDOR_API int Calculos100E5(void* /*datosApartadoE1*/, void* /*datosApartadoE2*/,
                                          void* /*datosApartadoE3*/, void* /*datosApartadoE4*/, void* datosApartadoE5,
                                          int paso)
{
    unsigned char* base = static_cast<unsigned char*>(datosApartadoE5);
    auto fila = [base](int r) { return base + E5::fila(r); };

    // Runs on any step and before both passes: several of these indices are stored only when they
    // apply, so old values would otherwise remain.
    for (int r = 0; r < E5::NumFilas; ++r) {
        for (std::size_t off : {E5::IndiceOpcionA, E5::IndicePersonal, E5::IndiceCategoriaB, E5::IndiceOpcionB,
                                E5::IndiceSegundaPasada, E5::ResultadoPropio, E5::EntidadResultado})
            escribeDouble(fila(r), off, 0.0);
    }
    VectorMiembros volumen;
    VectorMiembros resultados;

    Identificadores ids;
    for (int r = 0; r < E5::NumFilas; ++r) {
        if (textoEnBlanco(fila(r), E5::EntidadNif))
            continue;
        const char* nif = textoEn(fila(r), E5::EntidadNif);
        if (ids.busca(nif) < 0)
            ids.id[ids.cuantos++] = nif;
    }

    double totalMiembro[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    double primera[4] = {0.0, 0.0, 0.0, 0.0};
    // On another step the totals stay at zero, so no row gets the second index, and the loop below
    // just redoes reductions and results from the stored yield.
    if (paso == 5) {
        for (int r = 0; r < E5::NumFilas; ++r) {
            unsigned char* f = fila(r);
            primeraPasada(f, totalMiembro, ids);
            primera[r] = leeDouble(f, E5::ResultadoPropio) + leeDouble(f, E5::EntidadResultado);
            const int codigo = leeByte(f, E5::Codigo);
            if (leeDouble(f, E5::Porcentaje) == 0.0)
                sumaSlot(volumen, codigo, leeDouble(f, E5::VolumenIngresos));
            sumaSlot(resultados, codigo, primera[r]);
        }
    }

    for (int r = 0; r < E5::NumFilas; ++r) {
        unsigned char* f = fila(r);
        const int codigo = leeByte(f, E5::Codigo);
        const bool compartida = leeDouble(f, E5::EntidadPorcentaje) != 0.0;
        bool cumple = false;
        if (!compartida && codigo >= 2 && codigo <= 5 && dentroDelUmbral(totalMiembro[codigo]))
            cumple = true;
        if (compartida) {
            const int k = ids.busca(textoEn(f, E5::EntidadNif));
            if (k >= 0 && dentroDelUmbral(ids.total[k]))
                cumple = true;
        }
        const unsigned char opcionD = leeByte(f, E5::OpcionD);
        // Option D rules this index out; when it is 1, the row has the 25 % reduction instead.
        if (cumple && (opcionD == 0 || opcionD == 255) && codigo != 0 && leeDouble(f, E5::VolumenIngresos) != 0.0 &&
            !esTipo(leeChar(f, E5::Tipo), "268")) {
            escribeDouble(f, E5::IndiceSegundaPasada, 0.9);
            // Repeated runs do not compound the 0.9, since the first pass rebuilds
            // RendimientoIndices on step 5 before this point.
            escribeDouble(f, E5::RendimientoIndices, Redondea(leeDouble(f, E5::RendimientoIndices) * 0.9));
        }
        reduccionesYResultados(f);
        // The first result is already in the sums, so only the change is added: 10,000 followed by
        // 9,000 adds -1,000.
        sumaSlot(resultados, codigo,
                 leeDouble(f, E5::ResultadoPropio) + leeDouble(f, E5::EntidadResultado) - primera[r]);
    }

    escribeVector(base, E5::VolumenNoCompartido, volumen);
    escribeVector(base, E5::Resultados, resultados);
    return 1;
}
