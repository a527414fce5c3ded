/*
 * Describes the descendants page as data and passes that design to the base class, which builds
 * the cells and runs them. `Diseno()` starts from the columns and headings common to the family
 * pages, appends its own, and then fills in the row count, the control ids, the first row's
 * position and the two rule switches. It is static because the constructor calls it before the
 * base object exists.
 */
#include <wizards/cdatosfamhijos.h>

DisenoFilasFamiliares CDatosFamHijos::Diseno()
{
    using T = TipoControl;
    using C = ColumnaFamiliar;
    // The common design already holds columns 0 to 2 (NIF, name, year), so the five listed here
    // become columns 3 to 7.
    DisenoFilasFamiliares d = DisenoComun(
        265, "HIJOS Y OTROS DESCENDIENTES SOLTEROS", 425, 236, 40, "\nApellidos y nombre",
        {
            {T::Estatico, 2159, "\nA\xC3\xB1o de naci-\nmiento", 166, 2, 48, 40},
            {T::Estatico, -1,
             "\nMinus-\nval\xC3\xAD"
             "a (grado)",
             214, 2, 56, 40},
            {T::Estatico, -1, "\n\nVincu-\nlaci\xC3\xB3n", 272, 2, 30, 40},
            {T::Estatico, -1, "\nOtras\nsitua-\nciones", 304, 2, 30, 40},
            {T::Estatico, -1, "Rentas superiores\na 1.000.000\n(*)", 336, 2, 46, 40},
            {T::Estatico, -1, "Declaraci\xC3\xB3n\no solicitud de\ndevoluci\xC3\xB3n\n(*)", 383, 2, 42, 40},
            {T::Estatico, -1, "(*) Marque con una 'X', en caso afirmativo", 4, 202, 300, 10},
            {T::Estatico, -1,
             "Los descendientes que presenten declaraci\xC3\xB3n o hayan solicitado devoluci\xC3\xB3n, no dan derecho "
             "al m\xC3\xADnimo familiar en las declaraciones de sus ascendientes. Vea la ayuda.",
             4, 213, 417, 22},
        },
        {
            {C::Grado, 214, 26, "Grado", 2, 0},
            {C::Vinculo, 272, 28,
             "V\xC3\xAD"
             "nculo",
             0, 0, "VINCESPE.TAB"},
            {C::OtraSituacion, 304, 28, "Otras", 0, 0, "OTRSITUE.TAB"},
            {C::MarcaRentas, 352, 14, "Rentas"},
            {C::MarcaDeclaracion, 397, 14, "Declaraci\xC3\xB3n"},
        });
    d.filas = 12;
    // The position in the table gives the cell: index = column * 12 + row, so 434 at index 12 is
    // the name of row 0. The ids do not rise with the row (850 comes before 830), so the order
    // must be kept as it is.
    d.ids = {
        415, 540, 603, 663, 702, 741, 778, 805, 829, 850, 830, 851,  // NIF
        434, 548, 610, 669, 707, 747, 782, 809, 831, 852, 832, 853,  // name
        450, 556, 618, 675, 712, 752, 785, 813, 833, 854, 834, 855,  // year or date
        467, 567, 626, 680, 717, 756, 789, 817, 837, 856, 838, 857,  // degree
        481, 575, 633, 684, 721, 760, 793, 820, 841, 860, 842, 861,  // link
        503, 583, 640, 689, 726, 764, 798, 822, 844, 864, 845, 865,  // other
        516, 590, 647, 693, 731, 769, 801, 824, 846, 868, 847, 869,  // income
        532, 596, 656, 697, 735, 775, 803, 826, 848, 872, 849, 871,  // return
    };
    // Rows are 13 units apart: the twelfth starts at 44 + 11 * 13 = 187 and, being 12 high, ends
    // at 199, just above the footnote at 202.
    d.yPrimeraFila = 44;
    d.anio00Es2000 = true;
    d.conyugeSoloSinFechas = true;
    return d;
}

CDatosFamHijos::CDatosFamHijos(CDatosFam* hoja, CKodalDoc* documento, QWidget* padre)
    : CFilasFamiliares(Diseno(), hoja, documento, padre)
{}
