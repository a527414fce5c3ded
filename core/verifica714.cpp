/*
 * Checks a whole wealth-tax block and records a finding for each rule that fails. Verifica714
 * deletes the earlier findings, then goes through the identification fields, the payment marks and
 * account, and the limits against net worth. AnotadorHallazgos remembers whether anything was
 * recorded, and that decides the result. The order matters in the payment part: a missing mark is
 * filled in through the environment before the account is checked, which relies on the pointer
 * being the same block that the environment writes.
 */
#include <core/verifica714.h>

#include <core/calcula714.h>
#include <core/ckodaldoc.h>
#include <core/cvalidador.h>

#include <calc/bloquedatos714.h>
#include <calc/camposregistro.h>

#include <string>

using verificacion::enBlanco;

namespace {

// Block offsets of the fields the check reads.
namespace P1 = DatosPaginaUnoPatrimonio;
namespace ri = ResultadoIngresoPatrimonio;
namespace rp = ResultadosPatrimonio;
// The offsets are worked out at compile time from the field layouts, so a moved field needs no
// change here.
constexpr std::size_t kDelegacion = P1::Posicion.en(P1::Delegacion);
constexpr std::size_t kAdministracion = P1::Posicion.en(P1::Administracion);
constexpr std::size_t kMarcaOpcion = P1::Posicion.en(P1::PrimeraMarca);
constexpr std::size_t kNif = P1::Posicion.en(P1::Nif);
constexpr std::size_t kApellidos = P1::Posicion.en(P1::Apellidos);
constexpr std::size_t kCampo33 = P1::Posicion.en(P1::Campo33);
constexpr std::size_t kMarcaPago1 = ri::Posicion.en(ri::MarcaPago1);
constexpr std::size_t kMarcaPago2 = ri::Posicion.en(ri::MarcaPago2);
constexpr std::size_t kCuenta = ri::Posicion.en(ri::Cuenta);
constexpr std::size_t kPatrimonioNeto = rp::Posicion.en(rp::PatrimonioNeto);
constexpr std::size_t kClaseLimite = rp::Posicion.en(rp::ClaseLimite);
constexpr std::size_t kSinRendimiento = rp::Posicion.en(rp::BienesSinRendimiento);
constexpr std::size_t kPatrimonioNeto2 = rp::Posicion.en(rp::PatrimonioNeto2);
constexpr std::size_t kSinRendimiento2 = rp::Posicion.en(rp::BienesSinRendimiento2);
constexpr std::size_t kCuota2 = rp::Posicion.en(rp::CuotaPatrimonio2);
constexpr std::size_t kExtranjero1 = rp::Posicion.en(rp::ImpuestoExtranjero1);
constexpr std::size_t kExtranjero2 = rp::Posicion.en(rp::ImpuestoExtranjero2);
constexpr std::size_t kExtranjero3 = rp::Posicion.en(rp::ImpuestoExtranjero3);
constexpr std::size_t kByteCierre = BytesCierre714::Posicion.en(BytesCierre714::ResultadoNoPositivo);

// Findings of the joint-limit rules have no page of their own: no page change, no editor move.
constexpr int kSinPagina = 0;
constexpr int kSinCampo = -1;

}  // namespace

int Verifica714(const unsigned char* b, CValidador& validador, IEntornoVerificacion& entorno)
{
    // Without this the findings of the previous check would stay in the list beside the new ones.
    validador.BorraErrores();
    AnotadorHallazgos h(validador);

    if (entorno.SinDesbordamiento() == 0)
        h.anota("WIN032", 9, 0, 1, entorno.VistaPersona());
    if (enBlanco(b + kDelegacion))
        h.anota("WIN001", 1, 0, 1, 0);
    if (enBlanco(b + kAdministracion))
        h.anota("WIN002", 1, 1, 1, 0);
    if (enBlanco(b + kNif))
        h.anota("WIN003", 1, 6, 1, 0);
    if (enBlanco(b + kApellidos))
        h.anota("NOAPE1", 1, 7, 1, 0);
    // Field 33 may stay blank when the option byte is 1 or an X in either case; any other value of
    // the byte makes the field compulsory.
    const unsigned char marca = b[kMarcaOpcion];
    if (enBlanco(b + kCampo33) && marca != 1 && marca != 'X' && marca != 'x')
        h.anota("100R129", 1, 33, 1, 0);

    // Something left to pay with no payment mark is paid by account. The closing byte of a block
    // never calculated (a new declaration) is 0 whatever it holds: what is left to pay decides.
    const bool aPagar = b[kByteCierre] == 0 && PendienteIngreso714(b) > 0.0;
    // The default is written only when both marks are empty, so a way of paying that the user
    // chose is never replaced.
    if (b[kMarcaPago1] == 0 && b[kMarcaPago2] == 0 && aPagar) {
        const unsigned char uno = 1;
        entorno.EscribeBloque(kMarcaPago2, &uno, 1);
    }
    // The mark is read from the block after the write above, so a mark set just now also needs a
    // valid account in the same pass.
    if (b[kMarcaPago2] != 0 && !verificacion::cuentaValida(
                                   validador, std::string(reinterpret_cast<const char*>(b + kCuenta), ri::AnchoCuenta)))
        h.anota("100I002", 11, 25, 1, 0);

    const bool dosBases = b[kClaseLimite] == 'C';
    // The zero test matters when the net worth is negative: 0 against -5 would otherwise count as
    // exceeding it.
    if (dosBases && leeDouble(b, kSinRendimiento2) != 0.0 &&
        leeDouble(b, kSinRendimiento2) > leeDouble(b, kPatrimonioNeto2))
        h.anota("100P003", kSinPagina, kSinCampo, 1, 0);
    if (dosBases && leeDouble(b, kCuota2) > 0.0 && leeDouble(b, kCuota2) > leeDouble(b, kPatrimonioNeto2))
        h.anota("100P015", kSinPagina, kSinCampo, 1, 0);
    // Gated on the second value of the two-base form, not on the value compared.
    if (leeDouble(b, kSinRendimiento2) != 0.0 && leeDouble(b, kSinRendimiento) > leeDouble(b, kPatrimonioNeto))
        h.anota("100P103", kSinPagina, kSinCampo, 1, 0);

    // The three foreign tax amounts are tested as one sum: 300, 200 and 100 against a net worth of
    // 500 give 600 and a finding. The direct return of 0 agrees with the final one, because a
    // finding has just been recorded.
    const double extranjero = leeDouble(b, kExtranjero3) + leeDouble(b, kExtranjero2) + leeDouble(b, kExtranjero1);
    if (extranjero > 0.0 && extranjero > leeDouble(b, kPatrimonioNeto)) {
        h.anota("100P001", 10, 18, 1, 0);
        return 0;
    }
    return h.hayHallazgos() ? 0 : 1;
}
