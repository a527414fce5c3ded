#pragma once

#include <calc/bloquedatos100.h>
#include <dialogs/base/ctemplaterowsproppg.h>

#include <QPointer>

#include <array>
#include <string>
#include <vector>

class CDatosFam;
class CEditEx;
class CKodalDoc;
class CListaEdit;

/// What a column of the family rows holds.
enum class ColumnaFamiliar {
    Nif,
    Nombre,
    AnioFecha,
    Grado,
    Vinculo,
    OtraSituacion,
    MarcaRentas,
    MarcaDeclaracion,
    Convivencia
};

/// One column of a family rows page: what it holds, its place in the 80-byte row, its heading and
/// place on the page (dialog units), and the code list of a list column.
struct ColumnaFamilia {
    ColumnaFamiliar tipo;
    int x, ancho;
    const char* titulo;
    int digitos = 0, decimales = 0;
    const char* tabla = nullptr;
};

/// What sets the descendants page and the ascendants page apart.
struct DisenoFilasFamiliares {
    PlantillaDialogo plantilla;            ///< the fixed texts
    int filas;                             ///< 12 or 4
    std::vector<ColumnaFamilia> columnas;  ///< in the order of the id table
    std::vector<int> ids;                  ///< by column, then row
    int yPrimeraFila;                      ///< dialog units
    bool anio00Es2000;                     ///< descendants: "00" is 2000, not 1900
    bool conyugeSoloSinFechas;             ///< descendants: link "C" refused only outside the date mode
};

/// A page of family rows (descendants or ascendants) over a working copy of its rows: the rows
/// open one after the other, an emptied row closes the gap, each cell is checked when left and the
/// rows go back to the family-data sheet after every check. In the date mode (a death in the year)
/// the third column edits full birth dates and the year is derived from them. Without a sheet the
/// page edits the rows its opener gives it, taking the date mode and the personal data from the
/// declaration.
class CFilasFamiliares : public CTemplateRowsPropPg {
public:
    CFilasFamiliares(DisenoFilasFamiliares diseno, CDatosFam* hoja, CKodalDoc* documento, QWidget* padre = nullptr);
    ~CFilasFamiliares() override;

    /// The design of page `id` with its caption and size: the headings of the NIF and the name
    /// (`cabeceraNombre`), `altoCabecera` high, and then `textos`; the columns of the NIF, the name
    /// and the year and then `columnas`.
    static DisenoFilasFamiliares DisenoComun(int id, std::string titulo, int cx, int cy, int altoCabecera,
                                             std::string cabeceraNombre, std::vector<ControlDialogo> textos,
                                             std::vector<ColumnaFamilia> columnas);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnKillActive() override;
    int OnSalidaCampo(int id) override;
    int OnEntradaCampo(int id) override;

    void BorraFila(int fila) override { BorraValoresFila(fila); }
    void BorraValoresFila(int fila);
    void CopiaFila(int destino, int origen) override;
    int FilaConValores(int fila) const override;

    void PreparaListas();
    void PermiteEdicionCeldas();

    /// The rows the page edits (filas x 80 bytes).
    unsigned char* datos() { return m_trabajo.data(); }
    const std::vector<unsigned char>& trabajo() const { return m_trabajo; }
    void PonDatos(const unsigned char* filas);
    bool modoFecha() const { return m_modoFecha != 0; }
    /// The edit of column `columna` (0-based) of row `fila`.
    CEditEx* Celda(int columna, int fila) const;
    int ColumnaDe(int id) const;

protected:
    unsigned char* fila(int f) { return m_trabajo.data() + static_cast<std::size_t>(f) * DatosFamiliares::TamanoFila; }
    const unsigned char* fila(int f) const
    {
        return m_trabajo.data() + static_cast<std::size_t>(f) * DatosFamiliares::TamanoFila;
    }
    /// Checks of a column the two pages do not share; true when handled.
    virtual bool CompruebaColumna(ColumnaFamiliar tipo, int fila, QWidget* celda);
    void TomaDeHoja();
    void Vincula();
    void DevuelveAHoja();
    int Vista() const;

    DisenoFilasFamiliares m_diseno;
    CDatosFam* m_hoja;
    CKodalDoc* m_documento;
    std::vector<unsigned char> m_trabajo;
    unsigned char m_modoFecha = 0;
    std::array<unsigned char, DatosPersonales::Posicion.tamano> m_personales{};
    std::vector<CEditEx*> m_celdas;  ///< by column, then row, as the id table
};
