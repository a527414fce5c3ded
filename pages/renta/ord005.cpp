/*
 * Runs page 205, which shows two rows at a time of a longer table of activities and their modules.
 * The handlers turn a field number into a row and a place in it, send numbered orders to the list,
 * and run the section calculation between them. The list works on listed rows while the
 * calculation works on the block, so the order of these calls matters. The activity dialog edits a
 * copy of the row's information; on OK that copy passes a chain of checks that may delete the row,
 * clear modules or open the dialog again.
 */
#include <pages/renta/ord005.h>

#include <pages/renta/ord005controllist.h>

#include <dialogs/actividades/cdlginfoactividad221.h>

#include <calc/bloquedatos100.h>
#include <calc/camposregistro.h>
#include <controls/ceditex.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/crentadoc.h>
#include <platform/base/cp1252.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <views/controldescriptor.h>
#include <views/rowcursorord005a.h>

#include <cstring>

namespace {

namespace E4 = DatosApartadoE4;
namespace IA = InfoActividad;
using L = ORD005ControlList;

// Each pair side by side left of its anchor: the holder of the second row and its entity's holder.
constexpr BotonesFilas::Par kPares[] = {{L::kSeccion, 998, 999, 48, BotonesFilas::kSeparacion, true},
                                        {L::kSeccion, 1000, 1001, 93, BotonesFilas::kSeparacion, true}};

std::int32_t codigo(const unsigned char* fila)
{
    // Copied byte by byte because the field may not be aligned for a 32-bit read.
    std::int32_t v = 0;
    std::memcpy(&v, fila + E4::Epigrafe, sizeof v);
    return v;
}

bool tipoPersonal(unsigned char tipo) { return tipo == 1 || tipo == 15 || tipo == 16; }

/// The field of place k of visible row r.
constexpr int campo(int r, int k) { return L::kPrimerCampo + L::kCeldasFila * r + k; }

/// Where the editor goes after the rows move: field 47, the second row's denomination.
constexpr int kCampoTrasDesplazar = campo(1, 1) - 1;

/// The fields of the record that the page compares after OK: doubles, the NIF, yes/no bytes, bytes.
constexpr std::size_t kDobles[] = {IA::Porcentaje, IA::Dias,      IA::AnioInicio,
                                   IA::Vehiculos,  IA::Municipio, IA::Empleados};
constexpr std::size_t kBytes[] = {IA::AumentoPersonal, IA::AumentoPlantilla, IA::LocalUnico, IA::CargaVehiculo, 80, 81};

// Looks at the listed fields alone: a difference in any other byte of the record is not reported,
// although the whole record is stored after OK.
bool difiere(const unsigned char* fila, const ORD005::Informacion& n)
{
    const unsigned char* r = fila + E4::Informacion;
    for (std::size_t o : kDobles)
        if (leeDouble(r, o) != leeDouble(n.data(), o))
            return true;
    for (std::size_t o : kBytes)
        if (r[o] != n[o])
            return true;
    return std::memcmp(r + IA::Nif, n.data() + IA::Nif, AnchoNif) != 0;
}

}  // namespace

ORD005::ORD005(ServiciosPagina servicios)
    : PaginaModulos(205, "ORD005", std::make_unique<ORD005ControlList>(), kPares), m_servicios(std::move(servicios))
{
    // The list calls back into this page through a captured this, which is why the destructor has
    // to undo the link.
    ListaPagina()->abreInformacion = [this](int fila, int valor) { return AbreInfoActividad(fila, valor); };
}

ORD005::~ORD005()
{
    // The list belongs to the base class and outlives this destructor body; clearing the callback
    // keeps it from reaching a page that is already gone.
    if (ORD005ControlList* l = ListaPagina())
        l->abreInformacion = nullptr;
}

// The cast holds because the constructor hands an ORD005ControlList to the base.
ORD005ControlList* ORD005::ListaPagina() const { return static_cast<ORD005ControlList*>(Lista()); }

int ORD005::CampoInformacion(int fila) const { return campo(fila, 2); }

void ORD005::OnBotonFila(int id)
{
    // The buttons are enabled again when Ejecuta reports that it carried out the order, since the
    // visible rows may have changed.
    if (m_botones.Ejecuta(id, {}, kCampoTrasDesplazar))
        habilita();
}

// Runs step 4 of the activity calculation straight on the five records of the block. It does
// nothing when the calculation function is not available.
void ORD005::pasoSeccion()
{
    CRentaDoc* doc = Renta();
    unsigned char* b = Bloque();
    if (!doc || !b || !doc->funciones().calculos100E)
        return;
    doc->funciones().calculos100E(b + DatosApartadoE1::Posicion.offset, b + DatosApartadoE2::Posicion.offset,
                                  b + DatosApartadoE3::Posicion.offset, b + DatosApartadoE4::Posicion.offset,
                                  b + DatosApartadoE5::Posicion.offset, 4);
}

// The common path for a changed figure: order 101 on the row, the section calculation, then order
// 106. Callers that read results from the block do so after this.
void ORD005::recalculaFila(int fila)
{
    ORD005ControlList* l = ListaPagina();
    l->Orden(fila, 101, 0);
    pasoSeccion();
    l->Orden(fila, 106, 0);
}

bool ORD005::cantidadRecalculable(int campo)
{
    // An open editor that answers 1 decides at once; otherwise the kind stored in the module does.
    if (m_pEditor && m_pEditor->EsCantidadRecalculable() == 1)
        return true;
    // The module's kind, as the module edit answers it: the figures of kinds 1, 2, 12, 15 and 16
    // come from their dialog.
    const ControlDescriptor* d = Campo(campo);
    // The cast is valid for module cells, whose link data is an EnlaceModulo; OnCellChanged calls
    // this for those places alone. A cell without link or group gives false.
    const auto* enlace = d ? static_cast<const EnlaceModulo*>(d->DatosEnlace) : nullptr;
    if (!enlace || !enlace->grupo)
        return false;
    const unsigned char tipo = static_cast<const unsigned char*>(enlace->grupo)[E4::ModuloTipo];
    return tipo != 1 && tipo != 2 && tipo != 12 && tipo != 15 && tipo != 16;
}

int ORD005::OnCellChanged(int n)
{
    ORD005ControlList* l = ListaPagina();
    if (!l || !Renta())
        return 1;
    double c80[2], c84[2], c85[2];
    for (int r = 0; r < 2; ++r) {
        // Read before any order runs, so that the check on place 39 compares the amounts as they
        // stood on entry and not recalculated ones.
        c80[r] = l->AmountAt(r, 80);
        c84[r] = l->AmountAt(r, 84);
        c85[r] = l->AmountAt(r, 85);
    }
    int avisoFila = -1;
    for (int r = 0; r < 2; ++r) {
        // Place of the field within row r; a value outside 0 to kCeldasFila - 1 means that the
        // field belongs to the other row or to none.
        const int k = n - campo(r, 0);
        if (k < 0 || k >= L::kCeldasFila)
            continue;
        if (k == 0 || k == 2) {
            l->Orden(r, 101, 0);
            habilita();
        } else if (k >= 4 && k <= 22 && (k - 4) % 3 == 0) {
            if (cantidadRecalculable(n))
                recalculaFila(r);
        } else if (k == 26 || k == 34 || k == 37) {
            recalculaFila(r);
        } else if (k == 38 && r == 1) {
            l->Orden(r, 101, 0);
        } else if (k == 39) {
            recalculaFila(r);
            // With 1000 in c80 the limit is 1000 * 0.3 + 100 = 400: 450 in c85 warns and 400 does
            // not. With c84 at zero there is no warning.
            if (c84[r] > 0 && c80[r] * 0.3 + 100 < c85[r])
                avisoFila = r;
        }
    }
    Calcula();
    Refresca();
    MarcaModificado();
    // The message waits until everything is calculated and drawn. Choosing to correct returns 0 to
    // the caller, but the new value is already in place.
    if (avisoFila >= 0 && Muestra("100V194", ICONO_INFORMACION) == BOTON_CORREGIR)
        return 0;
    return 1;
}

int ORD005::OnDetalleCambiado(int n)
{
    ORD005ControlList* l = ListaPagina();
    const unsigned char* b = Bloque();
    if (!l || !b)
        return 0;
    // The list scrolls, so visible row r is table row f + r, the index that CompruebaModulos
    // expects.
    const int f = l->PrimeraVisible();
    int resultado = 0;
    for (int r = 0; r < 2; ++r) {
        const int k = n - campo(r, 0);
        if (k == 0) {
            recalculaFila(r);
            habilita();
        } else if (k == 4) {
            recalculaFila(r);
            // The first module always has its hours compared with the staff, after the
            // recalculation, because the check reads the block.
            CompruebaModulos(f + r);
        } else if (k == 7) {
            recalculaFila(r);
            const int a = f + r;
            // The second module is compared just when its kind is a staff one. The bound is tested
            // first, as the second visible row may lie past the end of the table.
            if (a < E4::NumFilas && tipoPersonal(b[E4::Posicion.en(E4::fila(a)) + E4::modulo(1) + E4::ModuloTipo]))
                CompruebaModulos(a);
        } else if (k >= 10 && k <= 22 && (k - 4) % 3 == 0) {
            recalculaFila(r);
        } else {
            continue;
        }
        resultado = 1;
    }
    // Runs for any field, also when no row matched and the result is 0.
    Recalcula();
    MarcaModificado();
    return resultado;
}

int ORD005::OnValorCambiado(int n)
{
    ORD005ControlList* l = ListaPagina();
    // Places 0 and 2 are the ones that change which activity the row holds; the rest need just the
    // calculation below.
    for (int r = 0; r < 2 && l; ++r)
        if (n == campo(r, 0) || n == campo(r, 2)) {
            l->Orden(r, 101, 0);
            l->Orden(r, 102, 0);
            habilita();
        }
    Calcula();
    Refresca();
    return 1;
}

void ORD005::holderElegido(int r)
{
    ORD005ControlList* l = ListaPagina();
    l->Orden(r, 105, 0);
    // Order 101 is repeated when order 103 gives a nonzero answer, before the section is
    // calculated.
    if (l->Orden(r, 103, 1) != 0)
        l->Orden(r, 101, 0);
    // A one-time request, set by CompruebaDuplicado after it deletes a row; it is cleared before
    // the focus moves so that it is not served twice.
    if (l->reenfoca == 1) {
        l->reenfoca = 0;
        IrACampo(campo(r, 0) - 1);
    }
    if (r == 1)
        habilita();
    pasoSeccion();
    l->Orden(r, 106, 0);
    habilita();
}

int ORD005::OnSeleccionCampo(int n)
{
    ORD005ControlList* l = ListaPagina();
    for (int r = 0; r < 2 && l; ++r) {
        const int k = n - campo(r, 0);
        if (k == 0) {
            l->Orden(r, 101, 0);
            l->Orden(r, 102, 0);
            habilita();
            MarcaModificado();
        } else if (k == 2) {
            holderElegido(r);
        } else if (k >= 4 && k <= 22 && (k - 4) % 3 == 0) {
            recalculaFila(r);
        }
    }
    // Views are updated whichever place was chosen, even if no row matched.
    RepintaValores();
    ActualizaVistas(HINT_VALORES);
    return 1;
}

void ORD005::OnInformacion(int r)
{
    ORD005ControlList* l = ListaPagina();
    CRentaDoc* doc = Renta();
    if (!l || !doc)
        return;
    // A notice alone: the information dialog still opens afterwards.
    if (DameModalidadDeclaracion(doc) != 1 && HayOtrosTitulares(doc))
        Muestra("WINR007", ICONO_AVISO);
    // The document is recalculated just when the order answers 1; any other answer leaves the
    // figures as they were and goes on to the redraw.
    if (l->Orden(r, 103, 0) == 1) {
        MarcaModificado();
        pasoSeccion();
        doc->Calcula(1);
        l->Orden(r, 106, 0);
        habilita();
        IrACampo(campo(r, 0) - 1);
    }
    // The window comes back to the rows it showed.
    const int f = l->PrimeraVisible();
    // The first visible row has to be read before this refresh. Afterwards the window moves down
    // one row per order: if it started at row 3, the loop sends three.
    ActualizaDatos();
    for (int k = 0; k < f; ++k)
        l->Orden(0, -1, 0);
    RepintaValores();
    habilita();
}

// Returns 0 when the dialog cannot be opened, 2 when it is read-only however it was closed, and
// otherwise the result of DoModal.
int ORD005::AbreInfoActividad(int r, int valor)
{
    ORD005ControlList* l = ListaPagina();
    CRentaDoc* doc = Renta();
    unsigned char* fila = l ? l->FilaListada(r) : nullptr;
    if (!doc || !fila || !m_servicios.infoActividad)
        return 0;
    auto dialogo = m_servicios.infoActividad(codigo(fila), doc->contexto(), nullptr);
    if (!dialogo)
        return 0;
    Informacion anterior;
    // The dialog gets a copy, so cancelling leaves the listed row untouched.
    std::memcpy(anterior.data(), fila + E4::Informacion, anterior.size());
    dialogo->PonRegistro(anterior);
    dialogo->PonTitular(fila[E4::Codigo]);
    const std::int32_t* sujetos = doc->sujetosDeclaracion();
    dialogo->PonVista(doc->modalidad(), sujetos && (sujetos[2] != 0 || sujetos[3] != 0));
    const unsigned char* b = doc->Bloque();
    const auto fecha = [b](std::size_t c) {
        // The dates are fixed-width fields, so the length is given instead of looking for a
        // terminator.
        return std::string(reinterpret_cast<const char*>(b) + DatosPersonales::Posicion.en(c), AnchoFecha);
    };
    dialogo->PonFechasFallecimiento(fecha(DatosPersonales::FechaFallecimientoDeclarante),
                                    fecha(DatosPersonales::FechaFallecimientoConyuge));
    const int fin = dialogo->DoModal();
    if (!dialogo->Editable())
        return 2;
    if (fin == IDOK) {
        const Informacion nueva = dialogo->registro();
        // Has to precede the check below, which overwrites the row with the new record and would
        // leave nothing to compare.
        if (difiere(fila, nueva))
            MarcaModificado();
        CompruebaInfoActividad(r, nueva, valor);
    }
    return fin;
}

// A nonzero valor skips the questions about days and staff and the final staff check; the
// duplicate and participation checks still run. Returns 0 when the row is missing or was removed
// as a repeat, otherwise 1.
int ORD005::CompruebaInfoActividad(int r, const Informacion& nueva, int valor)
{
    ORD005ControlList* l = ListaPagina();
    unsigned char* fila = l ? l->FilaListada(r) : nullptr;
    unsigned char* b = Bloque();
    const int a = l ? l->PrimeraVisible() + r : -1;
    if (!fila || !b || a < 0 || a >= E4::NumFilas)
        return 0;
    // Two versions of one row: seccion is the stored one in the block, fila the listed one that
    // takes the new record.
    unsigned char* seccion = b + E4::Posicion.en(E4::fila(a));
    unsigned char* info = fila + E4::Informacion;
    bool mostrado = false;

    // 1. What the row held.
    const double dias = leeDouble(info, IA::Dias);
    unsigned char aumento = info[IA::AumentoPersonal];
    // Any other stored value counts as "no", so going from an unset byte to 1 is treated as an
    // increase of staff.
    if (aumento != 0 && aumento != 1)
        aumento = 0;
    const double porcentaje = leeDouble(info, IA::Porcentaje);

    // 2, 3. The new record, unless it repeats another row.
    std::memcpy(info, nueva.data(), nueva.size());
    // The row no longer exists after a repeat, so none of the later checks may touch it.
    if (CompruebaDuplicado(r) == 0)
        return 0;

    const bool otrosDias = leeDouble(nueva.data(), IA::Dias) != dias;
    // If the days changed but both results are zero there is nothing to lose: no question is asked
    // and the checks from 6 on still run.
    if (otrosDias && valor == 0) {
        // 4. Other days of activity: the module figures go, or the old days come back.
        if (leeDouble(seccion, E4::ResultadoPropio) != 0.0 || leeDouble(seccion, E4::EntidadResultado) != 0.0) {
            mostrado = true;
            if (Muestra("100M005", ICONO_INFORMACION) == BOTON_ACEPTAR) {
                ReiniciaActividad(r);
            } else {
                escribeDouble(l->FilaListada(r), E4::Informacion + IA::Dias, dias);
                // Opens the dialog again with the old days and the rest of the new record; its own
                // OK goes through all these checks, so this outer call stops at the next test of
                // mostrado.
                AbreInfoActividad(r, 0);
            }
        }
    } else if (valor == 0 && nueva[IA::AumentoPersonal] != aumento && nueva[IA::AumentoPersonal] == 1) {
        // 5. More staff: the staff modules are entered again.
        if (Muestra("100M006", ICONO_PREGUNTA) == BOTON_CANCELAR)
            info[IA::AumentoPersonal] = aumento;
        else
            BorraModulosPersonal(r);
    }

    // 6. A participation emptied.
    const double nuevoPorcentaje = leeDouble(nueva.data(), IA::Porcentaje);
    // Applies when the share drops to zero from another value, as from 50 to 0, not when it was
    // zero before.
    if (nuevoPorcentaje != porcentaje && nuevoPorcentaje == 0.0) {
        if (mostrado)
            return 1;
        Muestra("100M011", ICONO_AVISO);
        // The listed row is what the store that follows writes into the section.
        unsigned char* listada = l->FilaListada(r);
        // Clears the hours of the first module of kind 2 found among modules 1 and 2, and stops
        // there.
        for (int g : {1, 2}) {
            unsigned char* m = listada + E4::modulo(g);
            if (m[E4::ModuloTipo] != 2)
                continue;
            for (std::size_t o : {E4::ModuloHoras1, E4::ModuloHoras2, E4::ModuloHorasAnuales})
                escribeDouble(m, o, 0);
            break;
        }
        ActualizaVistas(HINT_VALORES);
    } else if (mostrado) {
        return 1;
    }
    // 7. The staff against the staff modules.
    if (valor == 0) {
        // The employee count is passed from the new record, because CompruebaModulos would
        // otherwise take the one stored in the block.
        const double personal = leeDouble(nueva.data(), IA::Empleados);
        CompruebaModulos(a, &personal);
    }
    return 1;
}

// Returns 0 when two rows repeat and 1 when none do, or when there is nothing to compare.
int ORD005::HayDuplicado(int r) const
{
    ORD005ControlList* l = ListaPagina();
    const unsigned char* listada = l ? l->FilaListada(r) : nullptr;
    const unsigned char* b = Bloque();
    if (!listada || !b)
        return 1;
    const int a = l->PrimeraVisible() + r;
    const unsigned char* filas[E4::NumFilas];
    // The row being edited is taken from the list, as the block may still hold its old content;
    // the others come from the block.
    for (int i = 0; i < E4::NumFilas; ++i)
        filas[i] = i == a ? listada : b + E4::Posicion.en(E4::fila(i));
    for (int i = 0; i < E4::NumFilas - 1; ++i) {
        const unsigned char* x = filas[i];
        // Rows with neither heading nor holder are empty and would otherwise all repeat one
        // another.
        if (codigo(x) == 0 && x[E4::Codigo] == 0)
            continue;
        for (int j = i + 1; j < E4::NumFilas; ++j) {
            const unsigned char* y = filas[j];
            if (codigo(x) != codigo(y) || x[E4::Codigo] != y[E4::Codigo])
                continue;
            const double ix = leeDouble(x, E4::Porcentaje), iy = leeDouble(y, E4::Porcentaje);
            // Same heading and holder are not enough. Shares of 0 and 0 repeat, 50 and 25 repeat
            // if the entity's NIF is the same, and 0 and 50 are two different activities.
            if ((ix == 0.0 && iy == 0.0) ||
                (ix > 0.0 && iy > 0.0 && std::memcmp(x + E4::NifEntidad, y + E4::NifEntidad, AnchoNif) == 0))
                return 0;
        }
    }
    return 1;
}

// Returns 1 when the row may stay and 0 once it has been removed, which tells the caller to stop.
int ORD005::CompruebaDuplicado(int r)
{
    if (HayDuplicado(r) != 0)
        return 1;
    Muestra("100M007", ICONO_ERROR);
    // The repeated row goes: its text emptied, the delete takes it out and moves the rows below up.
    ORD005ControlList* l = ListaPagina();
    l->FilaListada(r)[E4::IdActividad] = 0;
    l->Orden(r, 102, 0);
    // The row is fetched again because another may have moved into its place; focus is requested
    // just when that place has no holder.
    if (const unsigned char* fila = l->FilaListada(r); fila && fila[E4::Codigo] == 0)
        l->reenfoca = 1;
    return 0;
}

void ORD005::ReiniciaActividad(int r)
{
    ORD005ControlList* l = ListaPagina();
    // The second argument of 1 sets this apart from the usual order 101; orders 104 and 106 follow
    // on the same row.
    l->Orden(r, 101, 1);
    l->Orden(r, 104, 0);
    l->Orden(r, 106, 0);
}

void ORD005::BorraModulosPersonal(int r)
{
    unsigned char* fila = ListaPagina()->FilaListada(r);
    if (!fila)
        return;
    for (int g = 0; g < E4::NumModulos; ++g) {
        unsigned char* m = fila + E4::modulo(g);
        // Modules of other kinds keep their figures.
        if (!tipoPersonal(m[E4::ModuloTipo]))
            continue;
        escribeDouble(m, E4::ModuloCantidad, 0);
        escribeDouble(m, E4::ModuloResultado, 0);
        // Clears 104 bytes from the first hours field on in one go, so a change in the layout of
        // the module has to be matched here.
        std::memset(m + E4::ModuloHoras1, 0, 104);
    }
}

// Warns when staff and hours contradict each other and changes no data. The row index counts from
// the top of the table, not of the window, and one out of range is ignored.
void ORD005::CompruebaModulos(int a, const double* personal)
{
    const unsigned char* b = Bloque();
    if (!b || a < 0 || a >= E4::NumFilas)
        return;
    const unsigned char* fila = b + E4::Posicion.en(E4::fila(a));
    const double s = personal ? *personal : leeDouble(fila, E4::NoAsalariados96);
    const unsigned char* g0 = fila + E4::modulo(0);
    const unsigned char* g1 = fila + E4::modulo(1);
    // The first module counts whatever its kind, the second just if it is a staff one.
    double h = leeDouble(g0, E4::ModuloHoras1) + leeDouble(g0, E4::ModuloHoras2);
    if (tipoPersonal(g1[E4::ModuloTipo]))
        h += leeDouble(g1, E4::ModuloHoras1) + leeDouble(g1, E4::ModuloHoras2);
    // Two employees with 0 hours warn, and so do 0 employees with 1800 hours; when both are zero
    // or both positive the amounts are not compared.
    if ((s > 0 && h == 0) || (s == 0 && h > 0))
        Muestra("100M012", ICONO_AVISO);
}
