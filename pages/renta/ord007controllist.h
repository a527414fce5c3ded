#pragma once

#include <pages/listarenta.h>
#include <views/sectionrowcursor.h>

#include <array>
#include <memory>

/// Companion list of page 207, section F: four lists that never scroll (F1 167, F2 168, F3 169,
/// F4 170), their rows bound cell by cell, the rules that open a row only after the one above it,
/// and the print marks of the two pairs of exclusive marks.
class ORD007ControlList : public ListaRenta {
public:
    static constexpr int kF1 = 167;
    static constexpr int kF2 = 168;
    static constexpr int kF3 = 169;
    static constexpr int kF4 = 170;

    /// First field of each row: F1 rows of 15 fields, F2 of 7, F3 one of 4, F4 of 5.
    static constexpr int PrimerCampo(int seccion, int fila)
    {
        switch (seccion) {
            case kF1:
                return 4 + 15 * fila;
            case kF2:
                return 52 + 7 * fila;
            case kF3:
                return 74;
            default:
                return 78 + 5 * fila;
        }
    }
    static constexpr int CeldasFila(int seccion)
    {
        return seccion == kF1 ? 15 : seccion == kF2 ? 7 : seccion == kF3 ? 4 : 5;
    }
    static constexpr int Filas(int seccion) { return seccion == kF3 ? 1 : 3; }

    ORD007ControlList();
    ~ORD007ControlList() override;

    std::span<const EnlaceCampos> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
    void FreeRowLists() override;
    void ResetRows() override;
    /// Store (19, 7, 3, 5), delete an empty row (20, 8, 4, 6), -1 scroll, 190 reload a row from the
    /// section, 502 the section's reload.
    int RowCommand(int seccion, int fila, int orden) override;
    void SetPrintMarks(int hoja) override;

    /// Binds the cells of row `fila` of `seccion`.
    virtual void EnlazaFila(int seccion, int fila);
    /// The read-only rules of every row of `seccion`.
    void AplicaReglasSeccion(int seccion);

    SectionRowCursor* Cursor(int seccion) const;
    /// The listed row `fila` of `seccion`, or null.
    unsigned char* FilaListada(int seccion, int fila) const;
    /// The section and row of field `campo`; false outside the rows.
    static bool FilaDe(int campo, int* seccion, int* fila);

    /// 1 while the page changes a type byte: the row is not removed meanwhile.
    int conservaFila = 0;

private:
    struct EnlaceTres {
        void* direcciones[3] = {};
    };

    std::array<std::unique_ptr<SectionRowCursor>, 4> m_cursores;
    std::array<EnlaceTres, 6> m_enlacesF1{};
    std::array<char, 6> m_marcas{};
};
