#include <pages/patrimonio/tablaspatrimonio.h>

#include <calc/bloquedatos714.h>
#include <calc/liquidor.h>
#include <core/calcula714.h>
#include <views/controldescriptor.h>

#include <cstring>

namespace {

using tabla714::bloque;
using tabla714::kIdentificacion;
using tabla714::numerada;
using tabla714::registro;
using tabla714::seguidas;
using tabla714::une;

namespace A = ApartadoPatrimonioA;
namespace B = ApartadoPatrimonioB;
namespace C = ApartadoPatrimonioC;
namespace D = ApartadoPatrimonioD;
namespace JPatrimonio = ApartadoPatrimonioJ;
namespace P1 = DatosPaginaUnoPatrimonio;
namespace RP = ResultadosPatrimonio;
namespace RI = ResultadoIngresoPatrimonio;
namespace BC = BytesCierre714;
namespace IPatrimonio = tabla714::identificacion714;

constexpr std::size_t kFila = FilaPatrimonio::Tamano;
constexpr std::size_t kValor = FilaPatrimonio::Valor;
constexpr std::size_t kFilaCorta = FilaPatrimonio::TamanoCorta;
constexpr std::size_t kValorCorta = FilaPatrimonio::ValorCorta;
// A row of a description and its value.
constexpr std::array<std::size_t, 2> kDescripcionYValor{0, kValor};

// Fields 1 and 2, then every field from 4 once, in order (field 3 stays unbound).
template <std::size_t N>
constexpr bool trasIdentificacion(const std::array<CeldaPatrimonio, N>& t)
{
    for (std::size_t i = 0; i < N; ++i)
        if (t[i].campo != static_cast<int>(i < 2 ? i + 1 : i + 2))
            return false;
    return true;
}

// Page 302: the residence (A) with its exempt part, the rows of A and those of B.
constexpr auto kTabla302 =
    une(kIdentificacion,
        std::array{bloque(4, A::Posicion.en(0)), bloque(5, A::Posicion.en(1)), bloque(6, A::Posicion.en(22)),
                   bloque(7, A::Posicion.en(A::Minuendo)), bloque(8, A::Posicion.en(A::Sustraendo)),
                   bloque(9, A::Posicion.en(A::Diferencia))},
        tabla714::filas<20>(10, A::Posicion.en(A::Filas), kFila, std::array<std::size_t, 5>{0, 1, 2, 23, kValor}),
        std::array{bloque(110, A::Posicion.en(A::SumaFilas)), bloque(111, A::Posicion.en(A::Total))},
        registro<20>(112, B::Posicion, 0, kFila, std::array<std::size_t, 4>{0, 1, 22, kValor}, B::Total));
static_assert(trasIdentificacion(kTabla302) && kTabla302.size() == 191);

constexpr SeccionPatrimonio kSecciones302[] = {
    {Calculos714A, A::Posicion.offset, 14, 109, 5, 9},
    {Calculos714B, B::Posicion.offset, 115, 191, 4},
};

// The most of the residence's value that counts as exempt.
constexpr double kExentoMaximo = 25000000;

// The residence's value (fields 5 to 8) sets its exempt part, and record A re-totals as after its
// difference (field 9).
int exentoVivienda(ListaPatrimonio& lista, int campo)
{
    if (campo < 5 || campo > 8)
        return campo;
    if (const unsigned char* b = lista.Bloque()) {
        double valor = 0;
        std::memcpy(&valor, b + A::Posicion.en(A::Minuendo), sizeof valor);
        const double exento = valor > kExentoMaximo ? kExentoMaximo : valor;
        lista.Escribe(A::Posicion.en(A::Sustraendo), &exento, sizeof exento, CKodalDoc::CambioBloque::Dato);
    }
    return 9;
}

// Page 303: business assets (record C in two parts) and the exempt ones (D).
constexpr auto kTabla303 =
    une(kIdentificacion,
        tabla714::filas<13>(4, C::Posicion.en(C::Filas1), kFila, std::array<std::size_t, 4>{0, 6, 35, kValor}),
        std::array{bloque(56, C::Posicion.en(C::Total1))},
        tabla714::filas<12>(57, C::Posicion.en(C::Filas2), kFila, std::array<std::size_t, 5>{0, 6, 7, 28, kValor}),
        std::array{bloque(117, C::Posicion.en(C::Total2)), bloque(118, C::Posicion.en(C::Total))},
        registro<13>(119, D::Posicion, 0, kFila, std::array<std::size_t, 5>{0, 6, 7, 28, kValor}, D::Total));
static_assert(trasIdentificacion(kTabla303) && kTabla303.size() == 183);

constexpr SeccionPatrimonio kSecciones303[] = {
    {Calculos714C1, C::Posicion.offset, 7, 55, 4},
    {Calculos714C2, C::Posicion.offset, 61, 116, 5},
    {Calculos714D, D::Posicion.offset, 123, 183, 5},
};

// Page 304: deposits (E) and securities that yield interest (F1, F2).
constexpr auto kTabla304 =
    une(kIdentificacion,
        registro<15>(4, ApartadoPatrimonioE::Posicion, 0, kFila, std::array<std::size_t, 3>{0, 42, kValor},
                     ApartadoPatrimonioE::Total),
        registro<15>(50, ApartadoPatrimonioF1::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioF1::Total),
        registro<14>(81, ApartadoPatrimonioF2::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioF2::Total));
static_assert(trasIdentificacion(kTabla304) && kTabla304.size() == 108);

constexpr SeccionPatrimonio kSecciones304[] = {
    {Calculos714E, ApartadoPatrimonioE::Posicion.offset, 6, 48, 3},
    {Calculos714F1, ApartadoPatrimonioF1::Posicion.offset, 51, 79, 2},
    {Calculos714F2, ApartadoPatrimonioF2::Posicion.offset, 82, 108, 2},
};

// Page 305: shares and holdings (G1 to G3).
constexpr auto kTabla305 =
    une(kIdentificacion,
        registro<12>(4, ApartadoPatrimonioG1::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioG1::Total),
        registro<18>(29, ApartadoPatrimonioG2::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioG2::Total),
        registro<13>(66, ApartadoPatrimonioG3::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioG3::Total));
static_assert(trasIdentificacion(kTabla305) && kTabla305.size() == 91);

constexpr SeccionPatrimonio kSecciones305[] = {
    {Calculos714G1, ApartadoPatrimonioG1::Posicion.offset, 5, 27, 2},
    {Calculos714G2, ApartadoPatrimonioG2::Posicion.offset, 30, 64, 2},
    {Calculos714G3, ApartadoPatrimonioG3::Posicion.offset, 67, 91, 2},
};

// Page 306: G4, H1, H2, I and J. Record J keeps the codes of its second and third rows each in the
// other row's place, as stored declarations hold them.
constexpr auto conCodigosJ(auto t)
{
    for (CeldaPatrimonio& c : t) {
        if (c.campo == 63)
            c.offset = JPatrimonio::Posicion.en(170);
        else if (c.campo == 67)
            c.offset = JPatrimonio::Posicion.en(106);
    }
    return t;
}
constexpr auto kTabla306 = conCodigosJ(
    une(kIdentificacion,
        registro<10>(4, ApartadoPatrimonioG4::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioG4::Total),
        registro<5>(25, ApartadoPatrimonioH1::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioH1::Total),
        registro<5>(36, ApartadoPatrimonioH2::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioH2::Total),
        registro<5>(47, ApartadoPatrimonioI::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioI::Total),
        registro<5>(58, JPatrimonio::Posicion, 0, kFilaCorta, std::array<std::size_t, 4>{0, 42, 48, kValorCorta},
                    JPatrimonio::Total)));
static_assert(trasIdentificacion(kTabla306) && kTabla306.size() == 77 &&
              kTabla306[61].offset == JPatrimonio::Posicion.en(170) &&
              kTabla306[65].offset == JPatrimonio::Posicion.en(106));

constexpr SeccionPatrimonio kSecciones306[] = {
    {Calculos714G4, ApartadoPatrimonioG4::Posicion.offset, 5, 23, 2},
    {Calculos714H1, ApartadoPatrimonioH1::Posicion.offset, 26, 34, 2},
    {Calculos714H2, ApartadoPatrimonioH2::Posicion.offset, 37, 45, 2},
    {Calculos714I, ApartadoPatrimonioI::Posicion.offset, 48, 56, 2},
    {Calculos714J, JPatrimonio::Posicion.offset, 61, 77, 4},
};

// Page 307: K, L, M and N.
constexpr auto kTabla307 =
    une(kIdentificacion,
        registro<13>(4, ApartadoPatrimonioK::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioK::Total),
        registro<9>(31, ApartadoPatrimonioL::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioL::Total),
        registro<8>(50, ApartadoPatrimonioM::Posicion, 0, kFilaCorta,
                    std::array<std::size_t, 5>{0, 1, 22, 48, kValorCorta}, ApartadoPatrimonioM::Total),
        registro<6>(91, ApartadoPatrimonioN::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioN::Total));
static_assert(trasIdentificacion(kTabla307) && kTabla307.size() == 102);

constexpr SeccionPatrimonio kSecciones307[] = {
    {Calculos714K, ApartadoPatrimonioK::Posicion.offset, 5, 29, 2},
    {Calculos714L, ApartadoPatrimonioL::Posicion.offset, 32, 48, 2},
    {Calculos714M, ApartadoPatrimonioM::Posicion.offset, 54, 89, 5},
    {Calculos714N, ApartadoPatrimonioN::Posicion.offset, 92, 102, 2},
};

// Page 308: O, P, Q and the debts.
constexpr auto kTabla308 =
    une(kIdentificacion,
        registro<5>(4, ApartadoPatrimonioO::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioO::Total),
        registro<5>(15, ApartadoPatrimonioP::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioP::Total),
        registro<12>(26, ApartadoPatrimonioQ::Posicion, 0, kFila, kDescripcionYValor, ApartadoPatrimonioQ::Total),
        registro<13>(51, ApartadoPatrimonioDEUDAS::Posicion, 0, kFila, kDescripcionYValor,
                     ApartadoPatrimonioDEUDAS::Total));
static_assert(trasIdentificacion(kTabla308) && kTabla308.size() == 76);

constexpr SeccionPatrimonio kSecciones308[] = {
    {Calculos714O, ApartadoPatrimonioO::Posicion.offset, 5, 13, 2},
    {Calculos714P, ApartadoPatrimonioP::Posicion.offset, 16, 24, 2},
    {Calculos714Q, ApartadoPatrimonioQ::Posicion.offset, 27, 49, 2},
    {Calculos714DEUDAS, ApartadoPatrimonioDEUDAS::Posicion.offset, 52, 76, 2},
};

// Page 309: fields 3 to 29 are the 27 doubles from the first page total to the total of H2, as the
// calculation left them.
constexpr auto resultados()
{
    std::array<CeldaPatrimonio, 29> t{};
    t[0] = kIdentificacion[0];
    t[1] = kIdentificacion[1];
    for (int k = 0; k < 27; ++k)
        t[static_cast<std::size_t>(k) + 2] =
            bloque(3 + k, RP::Posicion.en(RP::TotalA + 8 * static_cast<std::size_t>(k)));
    return t;
}
constexpr auto kTabla309 = resultados();
static_assert(numerada(kTabla309) && kTabla309[25].offset == RP::Posicion.en(RP::BaseLiquidable) &&
              kTabla309[28].offset == RP::Posicion.en(RP::TotalH2));

// Page 312: the payment document.
constexpr std::size_t p1Patrimonio(std::size_t c) { return P1::Posicion.en(c); }
constexpr std::size_t riPatrimonio(std::size_t c) { return RI::Posicion.en(c); }

constexpr auto kTabla312 =
    une(seguidas(1, IPatrimonio::kOficina), tabla714::declarante(5),
        std::array{bloque(18, RP::Posicion.en(RP::CuotaFinal)), bloque(19, riPatrimonio(RI::Diferencia)),
                   bloque(20, BC::Posicion.en(BC::ResultadoNoPositivo))},
        seguidas(21, IPatrimonio::kPago), seguidas(28, IPatrimonio::kFirma));
static_assert(numerada(kTabla312));

// The month cell's link (the month name its list writes) and the mark of nothing to pay, worked
// out from what is left to pay.
void documentoIngreso(ListaPatrimonio& lista)
{
    unsigned char* b = lista.Bloque();
    if (!b)
        return;
    lista.EnlaceDoble(30, b + p1Patrimonio(P1::MesFirma), nullptr);
    lista.Rellena(BC::Posicion.en(BC::ResultadoNoPositivo), PendienteIngreso714(b) > 0 ? 0 : 1, 1);
}

}  // namespace

constexpr DefinicionPaginaPatrimonio kPagina302{
    .numero = 302, .nombre = "PAT002", .celdas = kTabla302, .secciones = kSecciones302, .alCambiar = exentoVivienda};
constexpr DefinicionPaginaPatrimonio kPagina303{
    .numero = 303, .nombre = "PAT003", .celdas = kTabla303, .secciones = kSecciones303};
constexpr DefinicionPaginaPatrimonio kPagina304{
    .numero = 304, .nombre = "PAT004", .celdas = kTabla304, .secciones = kSecciones304};
constexpr DefinicionPaginaPatrimonio kPagina305{
    .numero = 305, .nombre = "PAT005", .celdas = kTabla305, .secciones = kSecciones305};
constexpr DefinicionPaginaPatrimonio kPagina306{
    .numero = 306, .nombre = "PAT006", .celdas = kTabla306, .secciones = kSecciones306};
constexpr DefinicionPaginaPatrimonio kPagina307{
    .numero = 307, .nombre = "PAT007", .celdas = kTabla307, .secciones = kSecciones307};
constexpr DefinicionPaginaPatrimonio kPagina308{
    .numero = 308, .nombre = "PAT008", .celdas = kTabla308, .secciones = kSecciones308};
// The taxable base (field 26) shows 0 too.
constexpr DefinicionPaginaPatrimonio kPagina309{
    .numero = 309, .nombre = "PAT009", .celdas = kTabla309, .ayuda = 437, .enlaza = [](ListaPatrimonio& lista) {
        if (ControlDescriptor* d = lista.Campo(26))
            d->PintaCero = 1;
    }};
constexpr DefinicionPaginaPatrimonio kPagina312{
    .numero = 312, .nombre = "PAT012", .celdas = kTabla312, .enlaza = documentoIngreso};
