/*
 * Describes the ascendants page as a table of rows and columns and hands that layout to the shared
 * family-row base class, which builds and runs the page. What is particular to ascendants is the
 * layout and one extra check on the living-together column.
 */
#include <wizards/cdatosfamascendientes.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>

#include <cstring>

DisenoFilasFamiliares CDatosFamAscendientes::Diseno()
{
    using T = TipoControl;
    using C = ColumnaFamiliar;
    // The literal is cut after \xAD because the "a" that follows would be read as part of the
    // hexadecimal escape.
    DisenoFilasFamiliares d = DisenoComun(
        268, "ASCENDIENTES MAYORES DE 65 A\xC3\x91OS O DISCAPACITADOS", 336, 152, 26, "\n\nApellidos y nombre",
        {
            {T::Estatico, 2159, "\nA\xC3\xB1o de nacimiento", 166, 2, 48, 26},
            {T::Estatico, -1,
             "\nMinusval\xC3\xAD"
             "a (grado)",
             214, 2, 48, 26},
            {T::Estatico, -1, "\nVincu-\nlaci\xC3\xB3n", 264, 2, 30, 26},
            {T::Estatico, -1, "\nConvi-\nvencia", 296, 2, 36, 26},
            {T::Grupo, -1, "", 4, 92, 328, 1},
            {T::Estatico, -1,
             "Los ascendientes con rentas superiores a 989.520 (a 1.000.000 si son minusv\xC3\xA1lidos), los "
             "que presenten\ndeclaraci\xC3\xB3n, o los que hayan solicitado devoluci\xC3\xB3n, no deben "
             "relacionarse. Vea la ayuda.",
             4, 98, 328, 30},
        },
        {
            {C::Grado, 214, 32, "Grado", 2, 2},
            {C::Vinculo, 264, 28,
             "V\xC3\xAD"
             "nculo",
             0, 0, "VINESASE.TAB"},
            {C::Convivencia, 296, 20, "Convivencia", 1, 0},
        });
    d.filas = 4;
    // Ids run column by column, four rows each, so column c and row f, both from 0, are at 4 * c +
    // f. The link of the third row is 4 * 4 + 2 = 18, id 1472. Changing the number of rows means
    // regrouping the list.
    d.ids = {
        1427, 1430, 1433, 1435,  // NIF
        1437, 1440, 1442, 1444,  // name
        1447, 1449, 1452, 1454,  // year or date
        1456, 1459, 1462, 1465,  // degree
        1467, 1469, 1472, 1473,  // link
        1474, 1476, 1478, 1480,  // living together
    };
    d.yPrimeraFila = 32;
    d.anio00Es2000 = false;
    d.conyugeSoloSinFechas = false;
    return d;
}

// Diseno() is evaluated before the base class exists, so it must not rely on any member of the
// page.
CDatosFamAscendientes::CDatosFamAscendientes(CDatosFam* hoja, CKodalDoc* documento, QWidget* padre)
    : CFilasFamiliares(Diseno(), hoja, documento, padre)
{}

bool CDatosFamAscendientes::OnInitDialog()
{
    update();
    return CFilasFamiliares::OnInitDialog();
}

// The result says whether the column was handled here, not whether its value is right: a 1 shows
// the error and returns the focus to the cell, yet true is still returned. Other columns, or a
// page without a document, give false.
bool CDatosFamAscendientes::CompruebaColumna(ColumnaFamiliar tipo, int f, QWidget* celda)
{
    if (tipo != ColumnaFamiliar::Convivencia || !m_documento)
        return false;
    double v;
    // The row is a plain byte buffer, so the number is copied out; reading it through a double
    // pointer could break alignment rules.
    std::memcpy(&v, fila(f) + DatosFamiliares::Convivientes, sizeof v);
    if (v == 1) {
        m_documento->contexto().mensajes().Muestra("WIN088", ICONO_ERROR);
        celda->setFocus();
    }
    return true;
}
