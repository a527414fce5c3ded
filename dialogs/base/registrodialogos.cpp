/*
 * Holds the fixed table that joins the dialog name stored in a cell to the dialog's number, the
 * size of its data block and the flags that tell its opener how to behave. An opener first turns
 * the name into a number with DameNumeroDialogo, then takes the row for that number from
 * EntradaDialogo. Both searches run from the top and stop at the first match. The table is
 * constant, so lookups share no changing state.
 */
#include <dialogs/base/registrodialogos.h>

#include <calc/bloquedatos100.h>

namespace {

constexpr unsigned V = PA_VARIANTE;
constexpr unsigned H = PA_TITULARES;
constexpr unsigned VH = V | H;
// For names that are known but open nothing. Having a row keeps such a name apart from an unknown
// one, for which the search answers -1.
constexpr unsigned NADA = PA_SIN_ABRIDOR;
// The capital-gains rows take the holder set but no variant, so PA_VARIANTE is left out of this
// combination.
constexpr unsigned FILA = PA_FILA_SECCION | H;

// The rows fill the array exactly. A larger kEntradasRegistro without new rows would leave entries
// with a null nombre, which the string comparison in DameNumeroDialogo cannot take. Sizes are in
// bytes and must follow the block layouts. The two housing rows mirror each other: 1789 has a cell
// block of 240 and a second block of 232, while 1795 has 232 and 240 with celdaEsSegundo true,
// because its cell holds the other half.
const std::array<EntradaRegistro, kEntradasRegistro> kRegistro = {{
    {"IDD_BICOCA", 233, 56, VH},
    {"IDD_INNTEC", 301, 64, VH},
    {"IDD_CESDERIMA", 238, 24, V},
    {"IDD_MESES", 1736, 0, NADA},
    {"IDD_CUOTASOPORTADAS", 70, 0, NADA},
    {"IDD_CUOTASOPORTADAS1", 1741, 0, NADA},
    {"IDD_TRIMESTRES", 1747, 0, NADA},
    {"IDD_INGACUEN", 1745, 0, NADA},
    {"IDD_RDTO_TRABAJO", 1748, 624, VH | PA_REFERENCIA | PA_BLOQUE_DECLARACION},
    {"IDD_INMOBILIARIO", 1762, 432, VH},
    {"IDD_INGRET6", 1754, 192, VH},
    {"IDD_DIVID6", 1752, 288, VH},
    {"IDD_PREMESP", 1777, 64, VH},
    {"IDD_PREMMET", 1774, 48, VH},
    {"IDD_IMPURENTAS", 167, 288, VH},
    {"IDD_INREGA6", 1755, 240, VH},
    {"IDD_INGRERE", 232, 240, VH},
    {"IDD_DBLIMPDIV", 1785, 96, VH},
    {"IDD_TIT3DAT1", 170, 48, VH},
    {"IDD_TIT0DAT1", 1812, 24, V},
    {"IDD_OBRAMINU", 1786, 192, VH},
    {"IDD_FUNDACI3", 179, 96, VH},
    {"IDD_TIT6DAT1", 255, 96, VH},
    {"IDD_PLPENGEN", 181, 24, PA_PUNTEROS | PA_BLOQUE_DECLARACION, 4},
    {"IDD_PLPENMIN", 1780, 40, PA_PUNTEROS | PA_BLOQUE_DECLARACION, 4},
    {"IDD_INVERVIVI", 1789, 240, PA_VIVIENDA | H, 232, DatosLiquidacion::Posicion.en(DatosLiquidacion::FilasVivienda),
     false},
    {"IDD_CUENVIVI", 231, 240, PA_SIN_PADRE | H},
    {"IDD_MINUSAU1", 1797, 48, 0},
    {"IDD_GASSUERUS", 1800, 64, H},
    {"IDD_FAMNUME", 277, 24, PA_SIN_AVISO | H},
    {"IDD_GESTUDUNIV", 275, 80, PA_SIN_CONYUGE | H},
    {"IDD_NACHIJOSPLUS", 286, 120, VH | PA_BLOQUE_DECLARACION},
    {"IDD_NACHIJOSPLUSGALICIA", 299, 128, VH | PA_BLOQUE_DECLARACION},
    {"IDD_NACHIJOS", 282, 24, VH | PA_BLOQUE_DECLARACION},
    {"IDD_ACOGMAY", 1803, 24, H | PA_BLOQUE_DECLARACION},
    {"IDD_APLAYAV", 248, 2, PA_BLOQUE_DECLARACION},
    {"IDD_DECCONSN", 1805, 2, V | PA_BLOQUE_DECLARACION},
    {"IDD_CEUTAMEL", 1790, 240, VH},
    {"IDD_AUTOLIQ", 1834, 72, VH},
    {"IDD_TRANFISINT", 1833, 40, VH},
    {"IDD_PGACUINM", 1832, 120, VH},
    {"IDD_RENOBGA", 1793, 288, VH},
    {"IDD_COMPADQ", 1795, 232, PA_VIVIENDA | H, 240, DatosApartadoM::Posicion.en(DatosApartadoM::Viviendas), true},
    {"IDD_GCUSTODIA", 1818, 24, PA_BLOQUE_DECLARACION},
    {"IDD_TIT1DAT1", 129, 16, VH},
    {"IDD_TIT2DAT1", 172, 32, VH},
    {"IDD_AMORTIAG", 289, 2072, V},
    {"IDD_RENDETIIV", 1849, 24, 0},
    {"IDD_FAMNUMEGALICIA", 297, 4, PA_SIN_AVISO | H},
    {"IDD_SALPEN95", 85, 64, VH},
    {"IDD_MODALIDADID", 1744, 64, VH},
    {"IDD_IPLUSDPLUS", 302, 80, VH},
    {"IDD_IPLUSD", 1810, 64, VH},
    {"IDD_FORMPROF", 316, 64, VH},
    {"IDD_RESINVCAN", 257, 64, VH},
    {"IDD_SALPENEMPLEO", 314, 64, VH},
    {"IDD_INVPROTMED", 89, 48, VH},
    {"IDD_INVCINAUD", 1842, 80, VH},
    {"IDD_SALPEN95PLUS", 87, 0, VH},
    {"IDD_SALPENCARTUJA", 309, 80, VH},
    {"IDD_TIT4DAT1", 1814, 72, VH},
    {"IDD_RESINVCAN2", 260, 136, VH},
    {"IDD_RESINVCAN3", 1846, 80, VH},
    {"IDD_RESINVCAN4", 236, 136, H},
    {"IDD_IDEMORAP", 266, 1248, VH},
    {"IDD_DBLIMPTRA", 1830, 16, VH},
    {"IDD_IMPOTROC", 1831, 88, VH | PA_PUNTEROS, 4 + 8},
    {"IDD_VALTRANSEA", 250, 232, FILA},
    {"IDD_VALTRANSENA", 303, 232, FILA},
    {"IDD_VALTRANSEAG4", 252, 0, H | PA_SIN_PLANTILLA},
    {"IDD_VALADQUIA", 1773, 232, FILA},
    {"IDD_VALADQUIA2", 319, 672, FILA},
    {"IDD_VALADQUINA", 304, 232, FILA},
    {"IDD_VALADQUINA2", 306, 672, FILA},
    {"IDD_CONVCOLA", 313, 16, 0},
    {"IDD_PCUOTINT", 1764, 56, PA_PUNTEROS, 4 + 4},
    {"IDD_PIMPEXTR", 1840, 48, PA_PUNTEROS, 4 + 4},
    {"IDD_VALADQUIG4", 318, 0, H | PA_SIN_PLANTILLA},
    {"IDD_VALADQUIABA", 1839, 672, FILA | PA_DESHABILITA_PADRE},
    {"IDD_VALADQUIABA2", 1837, 672, FILA | PA_DESHABILITA_PADRE},
    {"IDD_VALTRANSEA2", 254, 672, FILA},
    {"IDD_VALTRANSENA2", 305, 672, FILA},
    {"IDD_REDAPOOC", 237, 16, VH},
}};

}  // namespace

// Hands out the table itself, not a copy, so the reference stays good for the whole run.
const std::array<EntradaRegistro, kEntradasRegistro>& RegistroDialogos() { return kRegistro; }

int DameNumeroDialogo(const std::string& nombre)
{
    for (const EntradaRegistro& e : kRegistro)
        if (nombre == e.nombre)
            return e.numero;
    // No row has the number -1, so passing this result straight on to EntradaDialogo gives null.
    return -1;
}

// The pointer leads into the constant table: the caller must not free it and has to test it for
// null.
const EntradaRegistro* EntradaDialogo(int numero)
{
    for (const EntradaRegistro& e : kRegistro)
        if (e.numero == numero)
            return &e;
    return nullptr;
}
