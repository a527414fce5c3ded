#pragma once

#include <output/ccampopdf.h>

#include <QPoint>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CContexto;
class CDC;
struct CTrabajoImpresion;

/// The two-dimensional data code of a printed declaration: the data text taken from the page records
/// in the code's field order, the compressed stream with its header, and up to four PDF417 symbols
/// drawn at fixed places of the page.
///
/// Stream: "1002000  1" (form 100) or "7142000  1" (form 714), the whole length "%06d", 9 characters of
/// the declarant's number, the block count "%02d"; then one block per 4,096 bytes of the data text:
/// its compressed length "%06d" and the compressed bytes.
/// Rows (0: as many as the rest needs) and data columns of one symbol.
struct TamanoPdf {
    int filas = 0;
    int columnas = 0;
    bool operator==(const TamanoPdf&) const = default;
};

class CCodigoDatos {
public:
    CCodigoDatos(CContexto& contexto, CTrabajoImpresion& trabajo) : m_contexto(contexto), m_trabajo(trabajo) {}

    /// Bytes of the data text per compressed block.
    static constexpr std::size_t TAMANO_PIEZA = 4096;
    /// Page units of the placement grid (the printable area).
    static constexpr int ANCHO_PAGINA = 790, ALTO_PAGINA = 1100;
    /// Where each symbol goes, in page units.
    static const QPoint POSICIONES[4];

    /// Builds the data text of the job's form from the page records (the record file's whole text)
    /// into `TextoCodigo` and the job's `DatosCodigo`. 0 built; 1 when the code's layout cannot be
    /// read (message shown).
    int ConstruyeDatosCodigo(std::string_view registros);
    /// Text of a header item of the code (page codes 9200 and 9300).
    std::string ValorCabecera(const CCampoPdf& campo) const;
    /// Text one field contributes to the data text.
    std::string TextoCampo(const CCampoPdf& campo) const;

    /// Builds `Flujo` from `texto`: 1 built; 0 failed (message shown).
    int ComprimeDatos(std::string_view texto);

    /// Compresses `TextoCodigo`, encodes it and draws every symbol into the current viewport extent
    /// (the printable area in device units); sets the job's `SimbolosCodigo` once the code is drawn
    /// whole. 0 drawn, or nothing to draw (a printer below the lowest class draws no code); 1 when
    /// the code cannot be drawn whole: no message but the compression's, the symbols drawn so far
    /// (at most four) stay, and the page still prints.
    int PintaCodigoDatos(CDC& dc);

    /// Resolution class of a printable height in device units: 300, 360, 600, 720, or 0 below 3150.
    static int ClaseResolucion(int altoImprimible);
    /// Aspect text, correction level and resolution word of a class.
    static const char* Aspecto(int clase);
    static int NivelCorreccion(int clase);
    static std::uint32_t PalabraResolucion(int clase);
    /// Rows and data columns of symbol `i` (0-3) for a stream of `longitud` bytes.
    static TamanoPdf TamanoSimbolo(int i, int longitud);

    std::string TextoCodigo;
    std::vector<unsigned char> Flujo;
    int LongitudFlujo = 0;

private:
    CContexto& m_contexto;
    CTrabajoImpresion& m_trabajo;
};
