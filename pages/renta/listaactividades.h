#pragma once

#include <pages/listarenta.h>
#include <views/sectionrowcursor.h>

#include <array>
#include <cstddef>
#include <memory>
#include <span>

/// A cell of a two-row section: the cursor column it is bound to and the row byte it shows
/// (kEleccion1, kEleccion2 for the two choice flags of sections B and E).
struct CeldaSeccion {
    int columna;
    int byte;
};
inline constexpr int kEleccion1 = -1;
inline constexpr int kEleccion2 = -2;

/// One of the six sections of pages 203 and 204.
struct SeccionActividades {
    int id;  ///< 995 ... 1000
    int primero;
    int botonSiguiente;
    int botonAnterior;
    std::span<const CeldaSeccion> celdas;  ///< in field order; the first is the anchor (holder)
    std::span<const int> soloLectura;      ///< bytes always read-only
    bool vaciaTodas;                       ///< every cell but the anchor read-only while the row is empty
    int vaciaExcepto;                      ///< with vaciaTodas, a byte that stays editable; -1 none
    int enlaceByte;                        ///< byte of the cell with a link object, -1 none
    int enlaceSegundaColumna;              ///< column of the link's second place; -1 the list's integer
    const DefinicionCursor* cursor;        ///< the section's rows (views/cursoressecciones.h)

    int ultimo() const { return primero + static_cast<int>(celdas.size()) - 1; }
    bool contiene(int campo) const { return campo >= primero && campo <= ultimo(); }
    /// The byte of field `campo` of the section (kEleccion1/2 for a choice flag).
    int byteDe(int campo) const { return celdas[static_cast<std::size_t>(campo - primero)].byte; }
    /// The field that shows byte `b`, 0 none.
    int campoDe(int b) const;
};

/// What tells pages 203 and 204 apart.
struct DisenoActividades {
    int pagina;              ///< 203, 204
    int indice;              ///< 3, 4: the page's place in the document's page list
    const char* nombre;      ///< "ORD003", "ORD004"
    unsigned mensajeVuelta;  ///< private message that sends the user back to an incomplete pair
    std::size_t registro;    ///< block offset of the record shown (DatosApartadoE1 or E2)
    std::array<SeccionActividades, 6> secciones;
    int campoTotal;    ///< the record's total
    int primerE3;      ///< first DatosApartadoE3 cell, 0 none
    int campoTotalE3;  ///< DatosApartadoE3 total, 0 none
    int campoReferencia;
    int campoHoja;  ///< continuation label
    int campoEjemplar;
    bool ayudasBotones;       ///< the row buttons show "Anterior" and "Siguiente"
    bool recalculaAlAceptar;  ///< an accepted cell runs the full calculation once more
};

/// The companion list of pages 203 and 204, twins told apart by their design: six two-row
/// sections, one row shown at a time through a row cursor each, the record's total, the heading,
/// reference and copy cells, and the continuation sheet that shows the second rows.
class ListaActividades : public ListaRenta {
public:
    explicit ListaActividades(const DisenoActividades& diseno);
    ~ListaActividades() override;

    std::span<const EnlaceCampos> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
    void FreeRowLists() override;
    void ResetRows() override;
    int RowCommand(int seccion, int fila, int orden) override;
    int PrepareSheet(int hoja, int modo) override;
    void SetPrintMarks(int primeraHoja) override;

    const DisenoActividades& diseno() const { return m_diseno; }
    /// The section (0 to 5) that holds field `campo`, -1 none.
    int SeccionDe(int campo) const;
    /// The row cursor of section `s` (0 to 5), or null before the binding.
    SectionRowCursor* Cursor(int s) const { return m_cursores[static_cast<std::size_t>(s)].get(); }
    /// The double at row byte `byte` of the visible row of section `s` (0 when unbound).
    double ImporteVisible(int s, int byte) const;
    /// Whether the person shown has rows beyond the first sheet.
    bool HayMasFilas() const { return m_hayMas; }

private:
    void enlazaSeccion(int s);
    void aplicaSoloLectura(int s);
    void calculaHayMas();
    const SeccionActividades* seccionPorId(int id, int* indice) const;

    const DisenoActividades& m_diseno;
    std::array<std::unique_ptr<SectionRowCursor>, 6> m_cursores;
    std::array<EnlaceCampos, 10> m_tabla{};
    std::size_t m_filasTabla = 0;
    bool m_hayMas = false;
    std::int32_t m_entero = 0;
    char m_hoja[41] = {};
    bool m_hojaPreparada = false;
    char m_marcas[3] = {};
};
