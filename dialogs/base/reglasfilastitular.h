#pragma once

#include <platform/ui/ordentabulacion.h>

#include <QWidget>

#include <string>

// The row rules shared by the multi-row dialog base and the holder-row wizard page base. `T` has
// FilasDialogo, ColumnasDialogo, FilasEditables, the row operations (DameIdControl,
// DameTitularFila, BorraValoresFila, BorraTitularFila, CopiaFila, ReparteFilaComun,
// AsignaDeclaranteFila, DameColumnaFoco), ControlFila (id) and TextoControl (id).
namespace reglasfilas {

/// The rows stay editable in the family-unit view (1), and in the declarant's view (2) of a return
/// with neither spouse nor children.
inline bool FilasEditables(int vista, bool conyuge, bool hijo1, bool hijo2)
{
    return vista == 1 || (vista == 2 && !conyuge && !hijo1 && !hijo2);
}

/// Filters the rows of any other view: that person's rows, and the common ones halved for the
/// declarant and the spouse, shown with holder 2. 1 when nothing was filtered.
template <class T>
int AplicaFiltroTitular(T& t, bool editables, int vista)
{
    t.FilasEditables = editables ? 1 : 0;
    if (editables)
        return 1;
    for (int r = 0; r < t.FilasDialogo; ++r) {
        const int h = t.DameTitularFila(r);
        if (h == 1 && (vista == 2 || vista == 3)) {
            t.ReparteFilaComun(r);
            t.AsignaDeclaranteFila(r);
        } else if (h == vista) {
            t.AsignaDeclaranteFila(r);
        } else {
            t.BorraValoresFila(r);
            t.BorraTitularFila(r);
        }
    }
    return 0;
}

/// Rows with a holder are enabled (when editable), the others emptied and disabled; the holder
/// cells keep their state. The focus ends in the last enabled row.
template <class T>
void HabilitaFilas(T& t)
{
    for (int r = 0; r < t.FilasDialogo; ++r) {
        bool habilitada = t.DameTitularFila(r) != 0;
        if (!habilitada)
            t.BorraValoresFila(r);
        habilitada = habilitada && t.FilasEditables;
        for (int c = 1; c < t.ColumnasDialogo; ++c)
            if (QWidget* w = t.ControlFila(t.DameIdControl(c, r)))
                w->setEnabled(habilitada);
        if (habilitada)
            if (QWidget* w = t.ControlFila(t.DameIdControl(t.DameColumnaFoco(r), r)))
                w->setFocus();
    }
}

/// A holder was chosen (or cleared) in the cell of row `fila`: the row's values go when its holder
/// went, the rows are compacted and enabled again, and the focus goes to the focus cell of the row
/// the chosen holder now lies in (`HabilitaFilas` alone would leave it in the last enabled row, so
/// what is typed next would land in another holder's row). Answers that row, -1 after a clearing.
template <class T>
int EligeTitular(T& t, int fila)
{
    const int elegido = t.DameTitularFila(fila);
    if (elegido == 0)
        t.BorraValoresFila(fila);
    int destino = -1;
    if (elegido != 0) {
        destino = 0;
        for (int r = 0; r < fila; ++r)
            if (t.DameTitularFila(r) != 0)
                ++destino;
    }
    t.CompactaFilas();
    return destino;
}

/// Puts the focus on the focus cell of row `fila` when the rows are editable.
template <class T>
void EnfocaFila(T& t, int fila)
{
    if (fila < 0 || !t.FilasEditables)
        return;
    if (QWidget* w = t.ControlFila(t.DameIdControl(t.DameColumnaFoco(fila), fila)); w && w->isEnabled())
        w->setFocus();
}

/// Moves the rows with a holder to the top and empties the rest (at most 10 rows).
template <class T>
void CompactaFilas(T& t)
{
    int lista[10];
    int n = 0;
    for (int r = 0; r < t.FilasDialogo && n < 10; ++r)
        if (t.DameTitularFila(r) != 0)
            lista[n++] = r;
    for (int k = 0; k < n; ++k)
        if (lista[k] != k)
            t.CopiaFila(k, lista[k]);
    for (int r = n; r < t.FilasDialogo; ++r) {
        t.BorraTitularFila(r);
        t.BorraValoresFila(r);
    }
}

template <class T>
int FilaControl(const T& t, int id)
{
    for (int c = 0; c < t.ColumnasDialogo; ++c)
        for (int r = 0; r < t.FilasDialogo; ++r)
            if (t.DameIdControl(c, r) == id)
                return r;
    return -1;
}

template <class T>
int ColumnaControl(const T& t, int id)
{
    for (int c = 0; c < t.ColumnasDialogo; ++c)
        for (int r = 0; r < t.FilasDialogo; ++r)
            if (t.DameIdControl(c, r) == id)
                return c;
    return -1;
}

/// The rows as the records Tab visits: each row's controls by column (`control` finds one by id).
template <class T, class Control>
RegistrosTabla Registros(const T& t, Control control)
{
    RegistrosTabla r;
    for (int f = 0; f < t.FilasDialogo; ++f) {
        r.emplace_back();
        for (int c = 0; c < t.ColumnasDialogo; ++c)
            if (const int id = t.DameIdControl(c, f); id > 0)
                if (QWidget* w = control(id))
                    r.back().push_back(w);
    }
    return r;
}

}  // namespace reglasfilas
