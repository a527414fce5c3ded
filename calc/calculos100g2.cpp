#include <calc/comun100.h>
#include <calc/offsets100.h>

namespace {

namespace G2 = DatosApartadoG2;

// A date field of a record as a terminated text (the field is followed by other bytes).
struct Fecha {
    char texto[9];
    Fecha(const void* rec, std::size_t off) { leeTexto(rec, off, 8, texto); }
    bool enBlanco() const { return texto[0] == '\0' || texto[0] == ' '; }
};

double tablaPermanencia(int p)
{
    static constexpr double coeficientes[14] = {0.04, 0.04, 0.08, 0.12, 0.19, 0.26, 0.33,
                                                0.40, 0.47, 0.54, 0.61, 0.74, 0.87, 1.00};
    if (p < 0)
        p = 0;
    if (p > 13)
        p = 13;
    return coeficientes[p];
}

// Coefficients of the yearly amortizations before 1984 and of 1984 ... 1993.
constexpr double coeficientesAmortizacion[11] = {1.898, 1.724, 1.592, 1.499, 1.427, 1.364,
                                                 1.304, 1.253, 1.211, 1.184, 1.168};

double divide(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// Share of `importe` that the proration numerator gives (numerator <= 0: all of it).
double prorrata(double importe, double numerador, double transmision)
{
    if (numerador <= 0.0)
        return importe;
    return transmision == 0.0 ? 0.0 : Redondea(importe * numerador / transmision);
}

void paso1(void* g2)
{
    unsigned char* base = static_cast<unsigned char*>(g2);
    for (int r = 0; r < G2::FilasGrupo; ++r) {
        unsigned char* f = base + G2::Grupo1 + static_cast<std::size_t>(r) * G2::TamanoFila1;
        for (std::size_t off = 152; off <= 224; off += 8)
            escribeDouble(f, off, 0.0);
    }
    for (int r = 0; r < G2::FilasGrupo; ++r) {
        unsigned char* f = base + G2::Grupo1 + static_cast<std::size_t>(r) * G2::TamanoFila1;
        const Fecha adquisicion(f, 22);
        const Fecha transmision(f, 30);
        const double c = coeficientePermanencia(adquisicion.texto, transmision.texto);

        const double valorTransmision = leeDouble(f, 64);
        const double neto = valorTransmision - leeDouble(f, 72);
        escribeDouble(f, 40, neto);
        const double adq = leeDouble(f, 128) + leeDouble(f, 120) - leeDouble(f, 136);
        escribeDouble(f, 112, adq);
        const double numerador = leeDouble(f, 80);
        const double exencion = leeDouble(f, 88);

        if (adq > neto) {
            const double perdida = adq - neto;
            escribeDouble(f, 152, perdida);
            double parte = prorrata(perdida, numerador, valorTransmision);
            if (leeByte(f, 104) == 1)
                parte = 0.0;
            escribeDouble(f, 160, parte);
            continue;
        }
        const double ganancia = neto - adq;
        escribeDouble(f, 168, ganancia);
        const int clase = leeByte(f, 21);
        if (clase == 0) {
            double exenta =
                Redondea(divide(exencion * ganancia, valorTransmision - leeDouble(f, 96) - leeDouble(f, 72)));
            if (exenta > ganancia)
                exenta = ganancia;
            if (exenta < 0.0)
                exenta = 0.0;
            escribeDouble(f, 176, exenta);
            const double resto = ganancia - exenta;
            escribeDouble(f, 184, resto);
            escribeDouble(f, 192, prorrata(resto, numerador, valorTransmision));
        } else if (clase == 1) {
            const double reduccion = leeByte(f, 48) == 1 ? Redondea(c * ganancia) : 0.0;
            escribeDouble(f, 200, reduccion);
            const double reducida = ganancia - reduccion;
            escribeDouble(f, 208, reducida);
            double exenta = 0.0;
            if (exencion > 0.0 && valorTransmision != 0.0) {
                exenta = Redondea((ganancia - reduccion - leeDouble(f, 144)) * exencion / valorTransmision);
                if (exenta < 0.0)
                    exenta = 0.0;
                if (exenta > reducida)
                    exenta = reducida;
            }
            escribeDouble(f, 216, exenta);
            escribeDouble(f, 224, prorrata(reducida - exenta, numerador, valorTransmision));
        }
    }
    escribeVector(g2, G2::Perdidas1, vectorDeFilas(g2, G2::Grupo1, G2::FilasGrupo, G2::TamanoFila1, 160));
    escribeVector(g2, G2::Resultados1Clase0, vectorDeFilas(g2, G2::Grupo1, G2::FilasGrupo, G2::TamanoFila1, 192));
    escribeVector(g2, G2::Resultados1Clase1, vectorDeFilas(g2, G2::Grupo1, G2::FilasGrupo, G2::TamanoFila1, 224));
}

// Update coefficient of a dated amount against the transfer date (0 when it cannot be worked out).
double coeficienteFecha(const Fecha& fecha, const Fecha& transmision, int clase)
{
    if (fecha.enBlanco() || transmision.enBlanco())
        return 0.0;
    int anios = 0;
    int noExacto = 0;
    const int r = AniosEntreFechas(fecha.texto, transmision.texto, &anios, &noExacto);
    if (r != 0 && r != 1)
        return 0.0;
    if (anios == 0 || (anios == 1 && noExacto == 0))
        return 1.0;
    if (clase == 0)
        return std::memcmp(fecha.texto, "31121994", 8) == 0 ? 1.119 : CoeficienteAnio(fecha.texto);
    return CoeficienteFechaAdquisicion(fecha.texto);
}

double coeficienteAmortizacionAnual(int anio, int clase)
{
    switch (anio) {
        case 1996:
            return clase == 1 ? 1.049 : 1.080;
        case 1997:
            return clase == 1 ? 1.025 : 1.059;
        case 1998:
            return clase == 1 ? 1.012 : 1.038;
        case 1999:
        case 2000:
            return 1.0;
        default:
            return 0.0;
    }
}

double limiteReduccion(int tipoBien)
{
    switch (tipoBien) {
        case 1:
        case 2:
            return 10.0;
        case 3:
            return 5.0;
        case 4:
            return 8.0;
        default:
            return 0.0;
    }
}

void filaGrupo5(unsigned char* f)
{
    const Fecha a(f, 40);
    const Fecha t(f, 48);
    const Fecha c2(f, 160);
    const Fecha d3(f, 184);
    const int clase = leeByte(f, 21);
    const int tipoBien = leeInt(f, 24);
    const double tasa = leeDouble(f, 32);

    const double c = coeficientePermanencia(a.texto, t.texto);
    const double cA = coeficienteFecha(a, t, clase);
    const double cC = coeficienteFecha(c2, t, clase);
    const double cD = coeficienteFecha(d3, t, clase);
    double y[5];
    for (int k = 0; k < 5; ++k)
        y[k] = coeficienteAmortizacionAnual(valorTexto(f, 448 + 24 * static_cast<std::size_t>(k), 8), clase);
    const double limite = limiteReduccion(tipoBien);
    const int iniciados = (!a.enBlanco() && !t.enBlanco()) ? aniosIniciados(a.texto, t.texto) : 0;

    for (std::size_t off : {152, 176, 200, 216, 408, 464, 488, 512, 536, 560})
        escribeDouble(f, off, 0.0);

    auto v = [f](std::size_t off) { return leeDouble(f, off); };
    if (tipoBien == 1) {
        escribeDouble(f, 152, Redondea(cA * v(144)));
        escribeDouble(f, 176, Redondea(cC * v(168)));
        escribeDouble(f, 200, Redondea(cD * v(192)));
        if (clase == 0) {
            escribeDouble(f, 216, Redondea(v(208) * 1.059));
            escribeDouble(f, 408, Redondea(v(400) * 1.119));
        } else {
            double suma = 0.0;
            double productos = 0.0;
            for (int k = 0; k < 11; ++k) {
                const std::size_t off = 224 + 16 * static_cast<std::size_t>(k);
                const double producto = v(off) * coeficientesAmortizacion[k];
                suma += v(off);
                productos += producto;
                escribeDouble(f, off + 8, Redondea(producto));
            }
            escribeDouble(f, 208, suma);
            escribeDouble(f, 400, v(416) + v(432));
            escribeDouble(f, 216, Redondea(productos));
            escribeDouble(f, 424, v(416) * 1.147);
            escribeDouble(f, 440, v(432) * 1.101);
            escribeDouble(f, 408, Redondea(v(416) * 1.147 + v(432) * 1.101));
        }
        for (int k = 0; k < 5; ++k) {
            const std::size_t off = 456 + 24 * static_cast<std::size_t>(k);
            escribeDouble(f, off + 8, Redondea(v(off) * y[k]));
        }
    } else {
        escribeDouble(f, 152, v(144));
        escribeDouble(f, 176, v(168));
        escribeDouble(f, 200, v(192));
        if (clase == 0) {
            escribeDouble(f, 216, v(208));
            escribeDouble(f, 408, v(400));
        } else {
            double suma = 0.0;
            for (int k = 0; k < 11; ++k) {
                const std::size_t off = 224 + 16 * static_cast<std::size_t>(k);
                suma += v(off);
                escribeDouble(f, off + 8, v(off));
            }
            escribeDouble(f, 208, suma);
            escribeDouble(f, 400, v(416) + v(432));
            escribeDouble(f, 216, v(208));
            escribeDouble(f, 424, v(416));
            escribeDouble(f, 440, v(432));
            escribeDouble(f, 408, v(400));
        }
        for (int k = 0; k < 5; ++k) {
            const std::size_t off = 456 + 24 * static_cast<std::size_t>(k);
            escribeDouble(f, off + 8, v(off));
        }
    }

    std::memcpy(f + 136, a.texto, 8);
    std::memcpy(f + 66, t.texto, 8);
    const double valorTransmision = v(80);
    const double neto = valorTransmision - v(88);
    escribeDouble(f, 56, neto);
    const double adq = v(152) + v(176) + v(200) - v(216) - v(408) - (v(464) + v(488) + v(512) + v(536) + v(560));
    escribeDouble(f, 128, adq);
    const double numerador = v(96);
    const double exencion = v(104);

    if (adq > neto) {
        const double perdida = adq - neto;
        escribeDouble(f, 576, perdida);
        double parte = prorrata(perdida, numerador, valorTransmision);
        if (leeByte(f, 120) == 1)
            parte = 0.0;
        escribeDouble(f, 584, parte);
        return;
    }
    const double ganancia = neto - adq;
    escribeDouble(f, 592, ganancia);

    if (clase == 0) {
        double anios = 0.0;
        if (!a.enBlanco() && !t.enBlanco() && neto != 0.0)
            anios = aniosIniciados(a.texto, "31121996");
        escribeDouble(f, 600, anios);
        double reducida = ganancia;
        if (anios > limite)
            reducida = 0.0;
        else if (anios > 2.0)
            reducida = Redondea(ganancia - (anios - 2.0) * ganancia * tasa);
        escribeDouble(f, 608, reducida);
        double exenta = 0.0;
        if (exencion > 0.0) {
            exenta = Redondea(divide(reducida * exencion, valorTransmision - v(112) - v(88)));
            if (exenta > reducida)
                exenta = reducida;
            if (exenta < 0.0)
                exenta = 0.0;
        }
        escribeDouble(f, 616, exenta);
        const double resto = reducida - exenta;
        escribeDouble(f, 624, resto);
        double parte = resto;
        if (numerador != 0.0)
            parte = valorTransmision == 0.0 ? 0.0 : Redondea(resto * numerador / valorTransmision);
        escribeDouble(f, 632, parte);
    } else if (clase == 1) {
        double reduccion = 0.0;
        if (leeByte(f, 65) == 1) {
            if (iniciados > 15)
                reduccion = ganancia;
            else
                reduccion = Redondea((iniciados - 2) * ganancia * 0.0714);
            // Fewer than two started years reduce nothing (never increase the gain).
            if (reduccion < 0.0)
                reduccion = 0.0;
        } else if (leeByte(f, 64) == 1) {
            reduccion = Redondea(c * ganancia);
        }
        escribeDouble(f, 640, reduccion);
        const double reducida = ganancia - reduccion;
        escribeDouble(f, 648, reducida);
        double exenta = 0.0;
        if (exencion > 0.0 && valorTransmision != 0.0) {
            exenta = Redondea((reducida - v(568)) * exencion / valorTransmision);
            if (exenta < 0.0)
                exenta = 0.0;
        }
        escribeDouble(f, 656, exenta);
        escribeDouble(f, 664, prorrata(reducida - exenta, numerador, valorTransmision));
    }
}

void paso4(void* g2)
{
    unsigned char* base = static_cast<unsigned char*>(g2);
    for (int r = 0; r < G2::FilasGrupo; ++r) {
        unsigned char* f = base + G2::Grupo5 + static_cast<std::size_t>(r) * G2::TamanoFila5;
        for (std::size_t off = 576; off <= 664; off += 8)
            escribeDouble(f, off, 0.0);
    }
    for (int r = 0; r < G2::FilasGrupo; ++r)
        filaGrupo5(base + G2::Grupo5 + static_cast<std::size_t>(r) * G2::TamanoFila5);
    escribeVector(g2, G2::Perdidas5, vectorDeFilas(g2, G2::Grupo5, G2::FilasGrupo, G2::TamanoFila5, 584));
    escribeVector(g2, G2::Resultados5Clase0, vectorDeFilas(g2, G2::Grupo5, G2::FilasGrupo, G2::TamanoFila5, 632));
    escribeVector(g2, G2::Resultados5Clase1, vectorDeFilas(g2, G2::Grupo5, G2::FilasGrupo, G2::TamanoFila5, 664));
}

void sumaGrupo(void* g2, std::size_t grupo, std::size_t tamano, std::size_t destino)
{
    escribeVector(g2, destino, vectorDeFilas(g2, grupo, G2::FilasGrupo, tamano, 16));
}

}  // namespace

double coeficientePermanencia(const char* adquisicion, const char* transmision)
{
    if (adquisicion[0] == '\0' || adquisicion[0] == ' ' || transmision[0] == '\0' || transmision[0] == ' ')
        return 0.0;
    int anios = 0;
    int noExacto = 0;
    const int r = AniosEntreFechas(adquisicion, transmision, &anios, &noExacto);
    if (r != 0 && r != 1)
        return 0.0;
    int p = noExacto ? anios + 1 : anios;
    if (anios == 0)
        p = 1;
    return tablaPermanencia(p);
}

int aniosIniciados(const char* desde, const char* hasta)
{
    int anios = 0;
    int noExacto = 0;
    const int r = AniosEntreFechas(desde, hasta, &anios, &noExacto);
    if (r != 0 && r != 1)
        return 0;
    if (anios == 0)
        return ComparaFechas(desde, hasta) == 0 ? 0 : 1;
    return noExacto ? anios + 1 : anios;
}

double CoeficienteFechaAdquisicion(const char* fecha)
{
    if (ComparaFechas(fecha, "01011984") == -1)
        return 1.898;
    static constexpr double coeficientes[17] = {1.724, 1.592, 1.499, 1.427, 1.364, 1.304, 1.253, 1.211, 1.184,
                                                1.168, 1.147, 1.101, 1.049, 1.025, 1.012, 1.005, 1.000};
    int dia = 0;
    int mes = 0;
    int anio = 0;
    DescomponeFecha(fecha, &dia, &mes, &anio);
    if (anio < 1984)
        return 1.898;
    if (anio > 2000)
        return 1.0;
    return coeficientes[anio - 1984];
}

double CoeficienteAnio(const char* fecha)
{
    int dia = 0;
    int mes = 0;
    int anio = 0;
    DescomponeFecha(fecha, &dia, &mes, &anio);
    switch (anio) {
        case 1995:
            return 1.119;
        case 1996:
            return 1.080;
        case 1997:
            return 1.059;
        case 1998:
            return 1.038;
        case 1999:
            return 1.020;
        default:
            return anio <= 1994 ? 1.059 : 1.0;
    }
}

extern "C" LIQUIDOR_API int Calculos100G2(void* datosApartadoG2, int paso)
{
    void* g2 = datosApartadoG2;
    switch (paso) {
        case 1:
            paso1(g2);
            break;
        case 2:
            sumaGrupo(g2, G2::Grupo2, 24, G2::Resultados2);
            sumaGrupo(g2, G2::Grupo3, 24, G2::Resultados3);
            break;
        case 3:
            sumaGrupo(g2, G2::Grupo4, 32, G2::Resultados4);
            break;
        case 4:
            paso4(g2);
            break;
        case 5:
            sumaGrupo(g2, G2::Grupo6, 24, G2::Resultados6);
            sumaGrupo(g2, G2::Grupo7, 24, G2::Resultados7);
            break;
        default:
            break;
    }
    return 1;
}
