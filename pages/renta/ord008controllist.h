#pragma once

#include <pages/listarenta.h>
#include <pages/renta/filastransmision.h>
#include <pages/renta/marcadehoja.h>

#include <memory>

/// Companion list of page 208: the rows of section G1 (16, eight visible, section 997) and the
/// short-term transfer rows (15, three visible, section 998), each through a row cursor, the
/// totals of both, and the sheets that output needs for rows past the visible ones. Row commands:
/// -2 can scroll, -1 scroll, 5 store, 6 delete a row without holder, 7 reload and 8 the read-only
/// rules of a transfer row.
class ORD008ControlList : public ListaRenta {
public:
    ORD008ControlList();
    ~ORD008ControlList() override;

    static constexpr int kSeccionG1 = 997;
    static constexpr int kSeccionG2 = 998;

    std::span<const EnlaceCampos> TablaEnlaces() const override;
    void EnlazaPagina(int reinicia) override;
    void FreeRowLists() override;
    void ResetRows() override;
    int RowCommand(int seccion, int fila, int orden) override;
    void SetPrintMarks(int primeraHoja) override;
    int PrepareSheet(int hoja, int modo) override;

    void BindRowG1(int fila);
    void LockRowG1(int fila);
    void CountSheets();

    SectionRowCursor* CursorG1() const { return m_g1.get(); }
    FilasTransmision& Transmisiones() { return m_g2; }
    int hojasNecesarias() const { return m_hojas; }
    int hojasG1() const { return m_extraG1; }
    int hojasG2() const { return m_extraG2; }
    char marcaG1() const { return m_marcaG1.Valor(); }
    char marcaG2() const { return m_marcaG2.Valor(); }

private:
    void enlazaG1();
    void marcas();

    std::unique_ptr<SectionRowCursor> m_g1;
    FilasTransmision m_g2{kTransmisiones208};
    int m_hojas = 0;
    int m_extraG1 = 0;
    int m_extraG2 = 0;
    MarcaDeHoja m_marcaG1;
    MarcaDeHoja m_marcaG2;
    std::unique_ptr<char[]> m_etiqueta;
};
