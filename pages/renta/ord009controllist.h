#pragma once

#include <pages/listarenta.h>
#include <pages/renta/filastransmision.h>
#include <pages/renta/marcadehoja.h>

#include <array>
#include <memory>

/// Companion list of page 209: six lists of 15 rows, three visible each, every one through a row
/// cursor: A (999), B (1000), E (1003) and F (1004) of a holder and two amounts, C (1001) with two
/// marks more, and D (1002), the transfers held for more than one year. Row commands: -2 can
/// scroll, -1 scroll, 11 store (C, E and F then check the row: "100R174"), 12 delete a row without
/// holder, 13 reload (C and D) and 14 the read-only rules of a transfer row. The row-leave
/// trackers of the page are kept here, one set per view, and start again at every binding.
class ORD009ControlList : public ListaRenta {
public:
    ORD009ControlList();
    ~ORD009ControlList() override;

    static constexpr int kSeccionA = 999;
    static constexpr int kSeccionD = 1002;
    static constexpr int kSeccionF = 1004;

    std::span<const EnlaceCampos> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
    void FreeRowLists() override;
    void ResetRows() override;
    int RowCommand(int seccion, int fila, int orden) override;
    void SetPrintMarks(int primeraHoja) override;
    int PrepareSheet(int hoja, int modo) override;

    /// Section 999 to 1004 (not D): binds and locks visible row `fila`.
    void BindRow(int seccion, int fila);
    void LockRow(int seccion, int fila);
    void CountSheets();

    /// The cursor of a list (D included), or null.
    SectionRowCursor* Cursor(int seccion) const;
    FilasTransmision& Transmisiones() { return m_d; }
    /// The first field of visible row `fila` of a list (its holder), 0 for D or outside.
    static int PrimerCampo(int seccion, int fila);
    /// The list and visible row of a field of the short lists; false elsewhere.
    static bool FilaDe(int campo, int* seccion, int* fila);
    int hojas() const { return m_hojas; }
    char marcaHoja() const { return m_marcaHoja.Valor(); }
    char marcaC(int fila) const { return m_marcasC[static_cast<std::size_t>(fila)]; }

    /// The row-leave trackers (0: lists A and B, 1: C, 2: E and F); -1 none recorded.
    int& rastro(int k) { return m_rastros[static_cast<std::size_t>(k)]; }

private:
    void enlazaLista(int seccion);
    void marcas();

    std::array<std::unique_ptr<SectionRowCursor>, 6> m_cursores;
    FilasTransmision m_d{kTransmisiones209};
    int m_hojas = 0;
    MarcaDeHoja m_marcaHoja;
    std::array<char, 3> m_marcasC{' ', ' ', ' '};
    std::array<int, 3> m_rastros{-1, -1, -1};
    std::unique_ptr<char[]> m_etiqueta;
};
