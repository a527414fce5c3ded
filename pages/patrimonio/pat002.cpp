/*
 * Re-totals the real-estate records A and B of page 302 when one of their cells changes. An edit
 * in the header of record A first sets the exempt amount from the residence's value; the base
 * class then finds the section and runs its step.
 */
#include <pages/patrimonio/pat002.h>

#include <pages/patrimonio/pat002controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/liquidor.h>

#include <cstring>

namespace {

// The most of the residence's value that counts as exempt.
constexpr double kExentoMaximo = 25000000;

// The cell numbers follow the list's table: the values of A are every fifth field from 14 to 109,
// those of B every fourth from 115 to 191. Renumbering there means changing them here.
constexpr SeccionPatrimonio kSecciones[] = {
    {Calculos714A, ApartadoPatrimonioA::Posicion.offset, 14, 109, 5, 9},
    {Calculos714B, ApartadoPatrimonioB::Posicion.offset, 115, 191, 4},
};

}  // namespace

PAT002::PAT002() : CPaginaPatrimonio(302, "PAT002", std::make_unique<PAT002ControlList>()) {}

std::span<const SeccionPatrimonio> PAT002::Secciones() const { return kSecciones; }

int PAT002::OnCellChanged(int campo)
{
    namespace A = ApartadoPatrimonioA;
    if (campo >= 5 && campo <= 8) {
        if (const unsigned char* b = Bloque()) {
            double valor = 0;
            // Copied byte by byte because a double inside the block need not be aligned.
            std::memcpy(&valor, b + A::Posicion.en(A::Minuendo), sizeof valor);
            // A value of 30,000,000 gives 25,000,000; one of 18,000,000 is exempt whole.
            const double exento = valor > kExentoMaximo ? kExentoMaximo : valor;
            Escribe(A::Posicion.en(A::Sustraendo), &exento, sizeof exento);
        }
        // Continues as field 9, named in record A's section, so A is re-totalled after the exempt
        // amount is stored.
        campo = 9;
    }
    return CPaginaPatrimonio::OnCellChanged(campo);
}
