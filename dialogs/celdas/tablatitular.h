#pragma once

#include <dialogs/base/definiciondialogo.h>
#include <dialogs/celdas/disenorejilla.h>

#include <string>
#include <vector>

class CDialogoDeclarado;

/// A dialog of holder rows said as one table: the row layout, one heading per column and the
/// texts around it. `traspuesta` puts the rows side by side (one column on screen per row, the
/// headings as labels at the left).
struct TablaTitular {
    int numero = 0;
    std::string titulo;
    int tamanoFila = 0;
    int filas = 0;
    int desplazamiento = 0;
    int tamano = 0;  ///< 0: the rows alone
    std::vector<ColumnaFilas> columnas;
    std::vector<TextoDiseno> encabezados;
    std::vector<TextoDiseno> etiquetasFila;
    /// The heading over the rows' labels.
    TextoDiseno encabezadoEtiquetas;
    std::vector<GrupoColumnas> grupos;
    bool traspuesta = false;
    /// With `traspuesta`: a heading on a line of its own before the fields of column `columna`.
    struct TituloFilas {
        std::size_t columna;
        TextoDiseno texto;
    };
    std::vector<TituloFilas> titulosFilas;
    std::string explicacion;
    std::vector<TextoDiseno> notas;
    int pista = 1296;
    bool pistaSoloTitular = false;
    /// The Help button (372) beside OK and Cancel.
    bool ayuda = false;
};

DefinicionDialogo DeclaraFilas(const TablaTitular& t);

/// Width of a column's edits.
int AnchoColumna(const ColumnaFilas& c);

/// The double at `desplazamiento` of row `fila` of the dialog's table (display copy).
double Celda(const CDialogoDeclarado& dlg, int fila, int desplazamiento);
void PonCelda(CDialogoDeclarado& dlg, int fila, int desplazamiento, double valor);
/// The holder byte of row `fila`.
int TitularFila(const CDialogoDeclarado& dlg, int fila);

/// Rounded to whole pesetas, half away from zero.
double R(double x);

/// The ids of `n` rows from a list.
std::vector<int> Ids(std::initializer_list<int> ids);

/// String 60, the hint of the reduction cells of irregular income.
std::string TextoIrregular();
