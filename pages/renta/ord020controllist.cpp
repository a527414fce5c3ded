#include <pages/renta/ord020controllist.h>

#include <core/crentadoc.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

namespace DF = DatosFamiliares;

constexpr std::size_t df(std::size_t c) { return DF::Posicion.en(c); }

// Every cell but the family rows; fields 1 to 4 get their links in EnlazaPagina.
constexpr EnlaceCampos kTabla[] = {
    {1, 1, OrigenValor::Bloque, df(DF::Delegacion)},
    {2, 2, OrigenValor::Bloque, df(DF::Administracion)},
    {3, 3, OrigenValor::Bloque, df(DF::CodigoDelegacion)},
    {4, 4, OrigenValor::Bloque, df(DF::CodigoAdministracion)},
    {5, 5, OrigenValor::Bloque, df(DF::nif(1))},
    {6, 6, OrigenValor::Bloque, df(DF::apellido1(1))},
    {7, 7, OrigenValor::Bloque, df(DF::apellido2(1))},
    {8, 8, OrigenValor::Bloque, df(DF::nombre(1))},
    {9, 9, OrigenValor::Bloque, df(DF::campo8(1))},
    {10, 10, OrigenValor::Bloque, df(DF::numeroVia(1))},
    {11, 11, OrigenValor::Bloque, df(DF::escalera(1))},
    {12, 12, OrigenValor::Bloque, df(DF::piso(1))},
    {13, 13, OrigenValor::Bloque, df(DF::puerta(1))},
    {14, 14, OrigenValor::Bloque, df(DF::campo13(1))},
    {15, 15, OrigenValor::Bloque, df(DF::campo14(1))},
    {16, 16, OrigenValor::Bloque, df(DF::campo15(1))},
    {17, 17, OrigenValor::Bloque, df(DF::textoSoloLectura(1))},
    {18, 21, OrigenValor::Bloque, df(DF::marcaEstadoCivil(1, 1)), 5},
    {22, 22, OrigenValor::Bloque, df(DF::anioNacimiento(1))},
    {23, 23, OrigenValor::Bloque, df(DF::minusvalia(1))},
    {24, 24, OrigenValor::Bloque, df(DF::campo22(1))},
    {25, 25, OrigenValor::Bloque, df(DF::nifOtroConyuge(1))},
    {26, 26, OrigenValor::Bloque, df(DF::apellido1OtroConyuge(1))},
    {27, 27, OrigenValor::Bloque, df(DF::apellido2OtroConyuge(1))},
    {28, 28, OrigenValor::Bloque, df(DF::nombreOtroConyuge(1))},
    {29, 29, OrigenValor::Bloque, df(DF::viaOtroConyuge(1))},
    {30, 30, OrigenValor::Bloque, df(DF::numeroViaOtroConyuge(1))},
    {31, 31, OrigenValor::Bloque, df(DF::escaleraOtroConyuge(1))},
    {32, 32, OrigenValor::Bloque, df(DF::pisoOtroConyuge(1))},
    {33, 33, OrigenValor::Bloque, df(DF::puertaOtroConyuge(1))},
    {34, 34, OrigenValor::Bloque, df(DF::municipioOtroConyuge(1))},
    {35, 35, OrigenValor::Bloque, df(DF::provinciaOtroConyuge(1))},
    {36, 36, OrigenValor::Bloque, df(DF::codigoPostalOtroConyuge(1))},
    {37, 37, OrigenValor::Bloque, df(DF::anioOtroConyuge(1))},
    {38, 38, OrigenValor::Bloque, df(DF::DatoOtroConyuge)},
    {39, 39, OrigenValor::Bloque, df(DF::marcaIndividual(1))},
    {40, 40, OrigenValor::Bloque, df(DF::marcaConjunta(1))},
    {125, 125, OrigenValor::Bloque, df(DF::copiaComunidad(0))},
    {126, 126, OrigenValor::Bloque, df(DF::nifRepresentante(1))},
    {127, 127, OrigenValor::Bloque, df(DF::nombreRepresentante(1))},
    {128, 128, OrigenValor::Bloque, df(DF::viaRepresentante(1))},
    {129, 129, OrigenValor::Bloque, df(DF::numeroRepresentante(1))},
    {130, 130, OrigenValor::Bloque, df(DF::municipioRepresentante(1))},
    {131, 131, OrigenValor::Bloque, df(DF::provinciaRepresentante(1))},
    {132, 132, OrigenValor::Bloque, df(DF::codigoPostalRepresentante(1))},
    {133, 133, OrigenValor::Bloque, df(DF::marca146(1))},
    {134, 134, OrigenValor::Bloque, df(DF::marca147(1))},
};

// The number that the year text of a family row begins with.
int anioFila(const unsigned char* fila)
{
    int anio = 0;
    for (std::size_t i = 0; i < 14; ++i) {
        const unsigned char c = fila[DF::Anio + i];
        if (c < '0' || c > '9')
            break;
        anio = anio * 10 + (c - '0');
    }
    return anio;
}

bool atribuida(unsigned char c) { return c == 0 || c == ' ' || c == '1'; }

}  // namespace

std::span<const EnlaceCampos> ORD020ControlList::TablaEnlaces() const { return kTabla; }

void ORD020ControlList::EnlazaPagina(int)
{
    unsigned char* b = Bloque();
    if (b) {
        unsigned char* codigoDelegacion = b + df(DF::CodigoDelegacion);
        EnlaceDoble(1, codigoDelegacion, nullptr);
        EnlaceDoble(2, b + df(DF::CodigoAdministracion), codigoDelegacion);
        EnlaceDoble(3, b + df(DF::Delegacion), nullptr);
        EnlaceDoble(4, b + df(DF::Administracion), codigoDelegacion);
    }
    CopiaFilas(DameModalidadDeclaracion(m_pDocumento));
}

void ORD020ControlList::ResetRows()
{
    BindControls(1);
    AplicaReglas(0);
}

void ORD020ControlList::CopiaFilas(int p)
{
    const unsigned char* b = Bloque();
    m_copias.fill(0);
    const bool todas = p == 1 || (p == 2 && !HayOtrosTitulares(m_pDocumento));
    unsigned char* descendientes = m_copias.data();
    unsigned char* ascendientes = m_copias.data() + kDescendientes * kFila;
    if (b) {
        int n = 0;
        for (int i = 0; i < kDescendientes; ++i) {
            const unsigned char* f = b + df(DF::descendiente(i));
            if (todas) {
                std::memcpy(descendientes + kFila * static_cast<std::size_t>(i), f, kFila);
                continue;
            }
            if ((f[DF::Relacion] == '2' || anioFila(f) > 1981) &&
                (f[DF::SinMinimo] != 0 || f[DF::SinMinimoMiembros] != 0))
                continue;
            if ((p == 2 || p == 3) && atribuida(f[DF::ClaveUnidad + static_cast<std::size_t>(p - 1)]))
                std::memcpy(descendientes + kFila * static_cast<std::size_t>(n++), f, kFila);
        }
        n = 0;
        for (int i = 0; i < kAscendientes; ++i) {
            const unsigned char* f = b + df(DF::ascendiente(i));
            if (todas)
                std::memcpy(ascendientes + kFila * static_cast<std::size_t>(i), f, kFila);
            else if ((p == 2 || p == 3) && f[DF::ClaveUnidad + static_cast<std::size_t>(p - 1)] == '1')
                std::memcpy(ascendientes + kFila * static_cast<std::size_t>(n++), f, kFila);
        }
    }
    // Six cells a row: NIF, name, year, disability, the mark of the person view, the last byte.
    const std::size_t marca = DF::ClaveUnidad + static_cast<std::size_t>((p >= 1 && p <= 5 ? p : 1) - 1);
    auto enlazaFilas = [&](int primero, unsigned char* copias, int filas, std::size_t ultimo) {
        const std::size_t celdas[kCeldasFila] = {DF::Nif, DF::NombreFila, DF::Anio, DF::Minusvalia, marca, ultimo};
        for (int r = 0; r < filas; ++r)
            for (int c = 0; c < kCeldasFila; ++c)
                if (ControlDescriptor* d = Campo(primero + kCeldasFila * r + c))
                    d->valor = copias + kFila * static_cast<std::size_t>(r) + celdas[c];
        if (ControlDescriptor* d = Campo(primero)) {
            d->DatosEnlace = copias;
            // The lists' dialogs open for the family unit, and for the declarant or the spouse of a
            // declaration without other holders.
            d->SoloLectur = p == 1 ? 0 : (p == 2 || p == 3) ? (HayOtrosTitulares(m_pDocumento) ? 1 : 0) : 1;
        }
    };
    enlazaFilas(kPrimerDescendiente, descendientes, kDescendientes, DF::Relacion);
    enlazaFilas(kPrimerAscendiente, ascendientes, kAscendientes, DF::Convivientes);
}
