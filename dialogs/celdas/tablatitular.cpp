/*
 * Turns the description of a table of holder rows into a dialog definition, and reads and writes
 * the cells of such a table. DeclaraFilas feeds two results from one description: the layout of
 * the rows in the data block and the grid drawn on screen. Celda and PonCelda later find their
 * place through that same row layout in the dialog's definition, so data and screen stay in step.
 * The rest are small helpers for widths, rounding and texts shared by the dialogs.
 */
#include <dialogs/celdas/tablatitular.h>

#include <core/textos.h>
#include <dialogs/base/cdialogodeclarado.h>
#include <platform/ui/crecursos.h>

#include <algorithm>
#include <functional>

// Lists and the default case grow by 6 units per character: a default field of 9 characters takes
// 8 + 54 = 62.
int AnchoColumna(const ColumnaFilas& c)
{
    switch (c.tipo) {
        case TipoCampo::Titular:
            return kAnchoTitular;
        case TipoCampo::Lista:  // a drop button beside the code
            return kAnchoCodigo + (c.ancho - 1) * 6;
        case TipoCampo::Marca:
            return kAnchoMarca;
        case TipoCampo::Importe:
            return AnchoImporte(c.ancho, c.decimales);
        case TipoCampo::Fecha:
            return 48;
        default:
            return 8 + c.ancho * 6;
    }
}

DefinicionDialogo DeclaraFilas(const TablaTitular& t)
{
    DefinicionDialogo d;
    // An explicit size wins. Otherwise the block ends with the last row: offset 0 and 6 rows of
    // 100 bytes give 600.
    d.tamano = t.tamano ? t.tamano : t.desplazamiento + t.filas * t.tamanoFila;
    d.filas.desplazamiento = t.desplazamiento;
    d.filas.tamanoFila = t.tamanoFila;
    d.filas.filas = t.filas;
    d.filas.columnas = t.columnas;
    d.pista = t.pista;
    d.pistaSoloTitular = t.pistaSoloTitular;

    DisenoRejilla r;
    r.numero = t.numero;
    r.titulo = t.titulo;
    r.explicacion = t.explicacion;
    r.notas = t.notas;
    r.pista = t.pista;
    r.ayuda = t.ayuda;
    // Ids grouped by column, each inner list holding one id per row.
    std::vector<std::vector<int>> porColumna;
    for (const ColumnaFilas& c : t.columnas)
        porColumna.push_back(c.ids);
    // Transposed, each column's id list already is one line of the grid, so it is used as it
    // stands; otherwise PorFilas has to turn the lists round.
    if (t.traspuesta) {
        // Rows side by side: the fields one under the other.
        r.encabezados = t.etiquetasFila;
        for (std::size_t c = 0; c < porColumna.size(); ++c) {
            for (const TablaTitular::TituloFilas& titulo : t.titulosFilas)
                if (titulo.columna == c) {
                    r.etiquetas.push_back(titulo.texto);
                    // The heading line gets as many zeros as the column has ids, so labels and id
                    // lines keep matching one to one.
                    r.ids.push_back(std::vector<int>(porColumna[c].size(), 0));
                }
            // A column without a heading gets an empty label instead of reading past the end of
            // the list.
            r.etiquetas.push_back(c < t.encabezados.size() ? t.encabezados[c] : TextoDiseno{});
            r.ids.push_back(porColumna[c]);
        }
        int ancho = 0;
        for (const ColumnaFilas& c : t.columnas)
            ancho = std::max(ancho, AnchoColumna(c));
        // Each screen column holds one row's fields of every type, so all of them take the width
        // of the widest.
        r.anchos.assign(static_cast<std::size_t>(t.filas), ancho);
    } else {
        r.encabezados = t.encabezados;
        r.etiquetas = t.etiquetasFila;
        r.encabezadoEtiquetas = t.encabezadoEtiquetas;
        r.grupos = t.grupos;
        r.ids = PorFilas(porColumna);
        for (const ColumnaFilas& c : t.columnas)
            r.anchos.push_back(AnchoColumna(c));
    }
    d.plantilla = DisenaRejilla(r);
    return d;
}

double Celda(const CDialogoDeclarado& dlg, int fila, int desplazamiento)
{
    // With a table offset of 10 and rows of 50 bytes, the cell at 8 in row 2 lies at 10 + 100 + 8
    // = 118. The row number is not checked here.
    const FilasDeclaradas& f = dlg.definicion().filas;
    return dlg.Doble(f.desplazamiento + fila * f.tamanoFila + desplazamiento);
}

void PonCelda(CDialogoDeclarado& dlg, int fila, int desplazamiento, double valor)
{
    const FilasDeclaradas& f = dlg.definicion().filas;
    dlg.PonDoble(f.desplazamiento + fila * f.tamanoFila + desplazamiento, valor);
}

int TitularFila(const CDialogoDeclarado& dlg, int fila) { return dlg.DameTitularFila(fila); }

double R(double x) { return RedondeaDecimales(x, 0); }

std::vector<int> Ids(std::initializer_list<int> ids) { return std::vector<int>(ids); }

std::string TextoIrregular()
{
    return Recursos().Texto(
        "60",
        "Rendimientos con per\xC3\xADodo de generaci\xC3\xB3n superior a dos a\xC3\xB1os o calificados "
        "como obtenidos de forma notoriamente irregular en el tiempo.");
}
