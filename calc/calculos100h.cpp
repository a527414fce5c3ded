/*
 * Works out the personal and family allowances and their total for each member slot. Step 1 writes
 * the personal allowance and step 2 the descendant and ascendant allowances; both start from work
 * lists built out of the family record. Whatever the step, the call ends by adding the three
 * vectors stored in the H record, so the total is complete only once both steps have run. A
 * member's date of death replaces that member's lists with ones whose years are adjusted to that
 * day.
 */
#include <calc/bloquedatos100.h>
#include <calc/comun100.h>

namespace {

namespace P = DatosPersonales;
namespace F = DatosFamiliares;
namespace H = DatosApartadoH;

// One descendant or ascendant of a work list: its row and its year (which may count one more
// when the member's family ages are taken at the day of the member's death).
struct Pariente {
    // Points into the caller's family record and owns nothing, so a list is valid only while that
    // record is.
    const unsigned char* fila = nullptr;
    int anio = 0;

    double minusvalia() const { return leeDouble(fila, F::Minusvalia); }
    char clave(std::size_t off) const { return leeChar(fila, off); }
};

struct Lista {
    // Ascendants use the same array, so NumAscendientes must not exceed NumDescendientes. agrega
    // does not check the capacity; it relies on callers adding at most one entry per row.
    Pariente p[F::NumDescendientes];
    int n = 0;

    void agrega(const unsigned char* fila, int anio) { p[n++] = {fila, anio}; }
    // Sorts from the earliest year to the latest, because the position decides whether a
    // descendant gets the amount for the third and later. The sort is stable, so equal years keep
    // their order in the record.
    void ordena()
    {
        OrdenaEstable(p, n, [](const Pariente& a, const Pariente& b) { return a.anio < b.anio; });
    }
};

struct Listas {
    Lista descendientes;
    Lista ascendientes;
};

const unsigned char* fila(const void* familiares, std::size_t inicio, int i)
{
    return static_cast<const unsigned char*>(familiares) + elemento(inicio, i, F::TamanoFila);
}

// Lists for a member who is alive, and for the unit's column in every case. r3 becomes 1 when a
// listed descendant has relation '3' or '4', which later denies the higher personal allowance to a
// unit without a spouse.
Listas listasGenerales(const void* familiares, int& r3)
{
    Listas l;
    r3 = 0;
    for (int d = 0; d < F::NumDescendientes; ++d) {
        const unsigned char* f = fila(familiares, F::Descendientes, d);
        const int anio = valorTexto(f, F::Anio, AnchoAnio);
        // Year 0 marks an unused row. Otherwise the row needs a year after 1975 or a degree above
        // 32: 1970 with degree 33 is kept, 1975 with degree 0 is not.
        if (anio == 0 || !(anio > 1975 || leeDouble(f, F::Minusvalia) > 32.0))
            continue;
        l.descendientes.agrega(f, anio);
        const char relacion = leeChar(f, F::Relacion);
        if (relacion == '3' || relacion == '4')
            r3 = 1;
    }
    for (int a = 0; a < F::NumAscendientes; ++a) {
        const unsigned char* f = fila(familiares, F::Ascendientes, a);
        const int anio = valorTexto(f, F::Anio, AnchoAnio);
        if (anio != 0)
            l.ascendientes.agrega(f, anio);
    }
    // Ascendants are left unsorted, since their allowance does not depend on position.
    l.descendientes.ordena();
    return l;
}

// Year of a relative seen from a member who died on `fallecimiento`: one more when its
// birthday falls after the day of death.
int anioAlFallecer(const unsigned char* f, int anio, const char* fallecimiento)
{
    char cumple[9];
    char muerte[9];
    std::memcpy(cumple, f + F::DiaMes, F::AnchoDiaMes);
    // Both dates get the same year, so the comparison depends on day and month alone, and 2000 is
    // a leap year, which keeps 29 February valid. The five bytes include the terminator; the
    // layout needs AnchoDiaMes to be 4.
    std::memcpy(cumple + 4, "2000", 5);
    std::memcpy(muerte, fallecimiento, F::AnchoDiaMes);
    std::memcpy(muerte + 4, "2000", 5);
    // A descendant of 1984 whose birthday comes after the day of death counts as 1985, which moves
    // it from the first amount band to the second.
    return ComparaFechas(cumple, muerte) == 1 ? anio + 1 : anio;
}

// Takes every row with a year, without the year and degree filter of listasGenerales.
// descendientesMiembro applies that filter itself, on the adjusted year, so a row of 1975 moved to
// 1976 can still count.
Listas listasAlFallecer(const void* familiares, const char* fallecimiento)
{
    Listas l;
    for (int d = 0; d < F::NumDescendientes; ++d) {
        const unsigned char* f = fila(familiares, F::Descendientes, d);
        const int anio = valorTexto(f, F::Anio, AnchoAnio);
        if (anio != 0)
            l.descendientes.agrega(f, anioAlFallecer(f, anio, fallecimiento));
    }
    for (int a = 0; a < F::NumAscendientes; ++a) {
        const unsigned char* f = fila(familiares, F::Ascendientes, a);
        const int anio = valorTexto(f, F::Anio, AnchoAnio);
        if (anio != 0)
            l.ascendientes.agrega(f, anioAlFallecer(f, anio, fallecimiento));
    }
    l.descendientes.ordena();
    return l;
}

double minimoPersonal(int anio, double grado)
{
    // Degree is tested before age, so someone born in 1930 with degree 40 gets 850000, not the
    // 650000 given for age.
    if (grado >= 65.0)
        return 1150000.0;
    if (grado >= 33.0)
        return 850000.0;
    if (anio < 1936)
        return 650000.0;
    return 550000.0;
}

// Full amount of a descendant by its position rule (first and second, or third and later) and
// the band of its year; the half amount is half of it.
double importeDescendiente(bool terceroOSiguiente, int anio)
{
    static constexpr double primeros[3] = {200000.0, 225000.0, 250000.0};
    static constexpr double siguientes[3] = {300000.0, 325000.0, 350000.0};
    // Bands run up to 1984, from 1985 to 1997, and from 1998 on; a third descendant of 1990 gives
    // 325000.
    const int banda = anio <= 1984 ? 0 : (anio <= 1997 ? 1 : 2);
    return terceroOSiguiente ? siguientes[banda] : primeros[banda];
}

// A clave of 0 means no filter and serves the unit's column; otherwise only rows whose key is '1'
// count. One ascendant of 1930 with degree 70, shared by two, weighs 0.5 and gives 50000 + 300000
// = 350000.
double ascendientes(const Lista& l, std::size_t clave)
{
    double cuenta = 0.0;
    double menor = 0.0;
    double mayor = 0.0;
    for (int i = 0; i < l.n; ++i) {
        const Pariente& a = l.p[i];
        if (clave != 0 && a.clave(clave) != '1')
            continue;
        const double convivientes = leeDouble(a.fila, F::Convivientes);
        // Values below 2, including 0, give the full weight, which also avoids dividing by zero.
        const double w = convivientes >= 2.0 ? 1.0 / convivientes : 1.0;
        const double grado = a.minusvalia();
        if (a.anio < 1936 || grado > 32.0)
            cuenta += w;
        if (grado > 32.0 && grado < 65.0)
            menor += w;
        if (grado > 64.0)
            mayor += w;
    }
    return cuenta * 100000.0 + mayor * 600000.0 + menor * 300000.0;
}

// Descendant allowance of the declarant's or the spouse's column.
double descendientesMiembro(const Lista& l, std::size_t clave)
{
    double suma = 0.0;
    double menor = 0.0;
    double mayor = 0.0;
    int contados = 0;
    for (int i = 0; i < l.n; ++i) {
        const Pariente& d = l.p[i];
        const char k = d.clave(clave);
        const double grado = d.minusvalia();
        // Rows skipped here are not counted, so they do not push later descendants towards the
        // third place.
        if (k == '2' || (d.anio <= 1975 && grado <= 32.0) || leeByte(d.fila, F::SinMinimo) != 0 ||
            leeByte(d.fila, F::SinMinimoMiembros) != 0)
            continue;
        const bool tercero = i >= 2 && contados >= 2;
        // Counted before the key is read: a row with an unknown key adds nothing, yet still takes
        // a place in the order.
        ++contados;
        double fraccion;
        if (k == '1')
            fraccion = 1.0;
        else if (k == ' ' || k == '\0' || k == '0')
            fraccion = 0.5;
        else
            continue;  // a key of no known meaning gives nothing of its own
        suma += fraccion * importeDescendiente(tercero, d.anio);
        if (grado > 32.0 && grado < 65.0)
            menor += fraccion;
        if (grado > 64.0)
            mayor += fraccion;
    }
    return suma + mayor * 600000.0 + menor * 300000.0;
}

double descendientesUnidad(const Lista& l, bool conyugeEnUnidad)
{
    double suma = 0.0;
    int contados = 0;
    for (int i = 0; i < l.n; ++i) {
        const Pariente& d = l.p[i];
        const char relacion = d.clave(F::Relacion);
        const bool sinMarcaMinimo = leeByte(d.fila, F::SinMinimo) == 0;
        const bool sinMarcaMiembros = leeByte(d.fila, F::SinMinimoMiembros) == 0;
        const double grado = d.minusvalia();
        // Two ways to qualify. The first is blocked by either mark; the second only by SinMinimo,
        // so a descendant of 1990 with relation '3' and SinMinimoMiembros set counts here although
        // descendientesMiembro skips it.
        const bool k = (d.anio < 1983 || relacion == '1') && sinMarcaMinimo && sinMarcaMiembros;
        const bool j = sinMarcaMinimo && ((d.anio > 1982 && relacion != '1') || relacion == '2' || relacion == '4');
        if (!((k && (d.anio > 1975 || grado > 32.0)) || j))
            continue;
        const bool tercero = i >= 2 && contados >= 2;
        ++contados;
        const double fraccion = conyugeEnUnidad || d.clave(F::ClaveUnidad) == '1' ? 1.0 : 0.5;
        suma += fraccion * importeDescendiente(tercero, d.anio);
        if (grado > 64.0)
            suma += fraccion * 600000.0;
        else if (grado > 32.0)
            suma += fraccion * 300000.0;
    }
    return suma;
}

}  // namespace

extern "C" LIQUIDOR_API int Calculos100H(void* datosApartadoH, void* datosPersonales, void* datosFamiliares, int paso)
{
    const void* per = datosPersonales;
    const bool conyugeFallecido =
        leeByte(per, P::SinFallecido) == 0 && !textoEnBlanco(per, P::FechaFallecimientoConyuge);
    // A spouse who died counts as part of the unit even when the family unit code is not 1.
    const bool conyugeEnUnidad = leeByte(per, P::CodigoUnidadFamiliar) == 1 || conyugeFallecido;

    int r3 = 0;
    const Listas generales = listasGenerales(datosFamiliares, r3);

    if (paso == 1) {
        const int anioDeclarante = valorTexto(per, P::AnioNacimientoDeclarante, AnchoAnio);
        const int anioConyuge = valorTexto(per, P::AnioNacimientoConyuge, AnchoAnio);
        const double gradoDeclarante = leeDouble(per, P::minusvalia(1));
        const double gradoConyuge = leeDouble(per, P::minusvalia(2));
        VectorMiembros v;
        v[1] = minimoPersonal(anioDeclarante, gradoDeclarante);
        v[2] = minimoPersonal(anioConyuge, gradoConyuge);
        // Slot 0 adds both spouses in a joint unit. Otherwise a single declarant has a table of
        // its own unless r3 blocks it: born in 1950 with degree 0, slot 0 gets 900000 while slot 1
        // gets 550000.
        if (conyugeEnUnidad)
            v[0] = v[1] + v[2];
        else if (r3 == 1)
            v[0] = v[1];
        else if (gradoDeclarante >= 65.0)
            v[0] = 1500000.0;
        else if (gradoDeclarante >= 33.0)
            v[0] = 1200000.0;
        else if (anioDeclarante < 1936)
            v[0] = 1000000.0;
        else
            v[0] = 900000.0;
        // Slots 3 and 4 have no age rule, only the degree bands.
        for (int i = 3; i <= 4; ++i) {
            const double grado = leeDouble(per, P::minusvalia(i));
            v[i] = grado >= 65.0 ? 1150000.0 : (grado >= 33.0 ? 850000.0 : 550000.0);
        }
        escribeVector(datosApartadoH, H::MinimoPersonal, v);
    } else if (paso == 2) {
        // Each spouse's column looks at the family on that member's own day of death, if there is
        // one; the unit's column below keeps the general lists.
        Listas declarante = generales;
        if (!textoEnBlanco(per, P::FechaFallecimientoDeclarante))
            declarante = listasAlFallecer(datosFamiliares, textoEn(per, P::FechaFallecimientoDeclarante));
        Listas conyuge = generales;
        if (conyugeFallecido)
            conyuge = listasAlFallecer(datosFamiliares, textoEn(per, P::FechaFallecimientoConyuge));

        // Only slots 0 to 2 are filled; slots 3 and 4 keep the default value in both vectors.
        VectorMiembros desc;
        desc[0] = descendientesUnidad(generales.descendientes, conyugeEnUnidad);
        desc[1] = descendientesMiembro(declarante.descendientes, F::ClaveDeclarante);
        desc[2] = descendientesMiembro(conyuge.descendientes, F::ClaveConyuge);
        VectorMiembros asc;
        asc[0] = ascendientes(generales.ascendientes, 0);
        asc[1] = ascendientes(declarante.ascendientes, F::ClaveDeclarante);
        asc[2] = ascendientes(conyuge.ascendientes, F::ClaveConyuge);
        escribeVector(datosApartadoH, H::MinimoDescendientes, desc);
        escribeVector(datosApartadoH, H::MinimoAscendientes, asc);
    }

    // Read back from the record because one call computes only some of the parts; the others come
    // from an earlier call, or from whatever the caller put there.
    const VectorMiembros personal = leeVector(datosApartadoH, H::MinimoPersonal);
    const VectorMiembros descendientes = leeVector(datosApartadoH, H::MinimoDescendientes);
    const VectorMiembros ascendientesV = leeVector(datosApartadoH, H::MinimoAscendientes);
    VectorMiembros total;
    CombinaVectoresMiembros(total, {{&personal, 1.0}, {&descendientes, 1.0}, {&ascendientesV, 1.0}});
    escribeVector(datosApartadoH, H::MinimoTotal, total);
    return 1;
}
