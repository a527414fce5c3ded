/*
 * Converts a table row into its place in one person's list, and supplies the fixed table that
 * links message codes and row labels to destinations in the form. The two parts share no state:
 * FilaListada works on the rows it is given, and DestinosFilas exposes constant data.
 */
#include <core/destinosfilas.h>

// Counts the rows before `fila` that are listed for p, which gives a zero-based position; `fila`
// itself is not tested. The first byte of each row is its holder. View 1 lists any nonzero holder,
// and holder 1 also appears for 2 and 3. With holders 2, 0, 1, 3 and fila 3, p = 2 gives 2 and p =
// 3 gives 1.
int FilaListada(const unsigned char* filas, std::size_t ancho, int fila, int p)
{
    int listada = 0;
    for (int i = 0; i < fila; ++i) {
        const int titular = filas[ancho * static_cast<std::size_t>(i)];
        const bool listadaPara = p == 1 ? titular != 0 : titular == p || (titular == 1 && (p == 2 || p == 3));
        listada += listadaPara ? 1 : 0;
    }
    return listada;
}

namespace {

using namespace destinos;

// A code may have several rows, and code plus label is not unique either: 100R221 with "G2 A"
// leads to both kG2Importe1[0] and kG2Importe2[0]. In the G2 amounts, index 3 is E and 4 is F,
// because D has its own destination.
constexpr DestinoFila kDestinos[] = {
    {"100V208", "E1 A", kReduccionActividad[0][0]},
    {"100V208", "E1 B", kReduccionActividad[0][1]},
    {"100V208", "E1 C", kReduccionActividad[0][2]},
    {"100V208", "E2 A", kReduccionActividad[1][0]},
    {"100V208", "E2 B", kReduccionActividad[1][1]},
    {"100V208", "E2 C", kReduccionActividad[1][2]},
    {"100V207", "E1 D", kIngresoCorta[0][0]},
    {"100V207", "E1 E", kIngresoCorta[0][1]},
    {"100V207", "E1 F", kIngresoCorta[0][2]},
    {"100V207", "E2 D", kIngresoCorta[1][0]},
    {"100V207", "E2 E", kIngresoCorta[1][1]},
    {"100V207", "E2 F", kIngresoCorta[1][2]},
    {"100M012", "E4", kModuloCantidad},
    {"100V209", "E4", kModuloResultado},
    {"100V210", "E5", kAgrariaResultado},
    {"100R170", "F2", kF2Importe2},
    {"100V211", "G1", kG1Liquidacion},
    {"100V212", "G1", kG1Descripcion},
    {"100R220", "G2 A", kG2Importe2[0]},
    {"100R220", "G2 B", kG2Importe2[1]},
    {"100R220", "G2 C", kG2Importe2[2]},
    {"100R220", "G2 E", kG2Importe2[3]},
    {"100R220", "G2 F", kG2Importe2[4]},
    {"100R221", "G2 A", kG2Importe1[0]},
    {"100R221", "G2 B", kG2Importe1[1]},
    {"100R221", "G2 C", kG2Importe1[2]},
    {"100R221", "G2 E", kG2Importe1[3]},
    {"100R221", "G2 F", kG2Importe1[4]},
    {"100R221", "G2 A", kG2Importe2[0]},
    {"100R221", "G2 B", kG2Importe2[1]},
    {"100R221", "G2 C", kG2Importe2[2]},
    {"100R221", "G2 E", kG2Importe2[3]},
    {"100R221", "G2 F", kG2Importe2[4]},
    {"100V151", "G2 D", kG2Transmision},
    {"100R209", "I planes", kPlanes},
    {"100R210", "I planes", kPlanes},
    {"100R157", "I limitadas", kLimitadas},
    {"WIN089", "I limitadas", kLimitadas},
    {"100R222", "E1 B", kCodigoActividad[0][1]},
    {"100R222", "E1 C", kCodigoActividad[0][2]},
    {"100R222", "E2 B", kCodigoActividad[1][1]},
    {"100R222", "E2 C", kCodigoActividad[1][2]},
    {"100R223", "E2 A", kCodigoActividad[1][0]},
    {"100R223", "E2 B", kCodigoActividad[1][1]},
    {"100R223", "E2 C", kCodigoActividad[1][2]},
    {"100V195", "E1 D", kTextoCorta[0][0]},
    {"100V195", "E1 E", kTextoCorta[0][1]},
    {"100V195", "E1 F", kTextoCorta[0][2]},
    {"100V195", "E2 D", kTextoCorta[1][0]},
    {"100V195", "E2 E", kTextoCorta[1][1]},
    {"100V195", "E2 F", kTextoCorta[1][2]},
    {"100R224", "E5", kAgrariaTipo},
    {"100V199", "F1", kF1Nif},
    {"100R227", "I otras", kOtras},
};

}  // namespace

// The span refers to static constant data, so it stays valid for the whole run and keeps the
// table's order.
std::span<const DestinoFila> DestinosFilas() { return kDestinos; }
