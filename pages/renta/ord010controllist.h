#pragma once

#include <pages/listarenta.h>
#include <views/sectionrowcursor.h>

#include <array>
#include <memory>

/// Companion list of page 210, the integration of the bases and their reductions: the cells bound
/// by its table, and four small sections shown through row cursors (66: the last row of the
/// capital-gains record, 67 to 69: two rows each of the reductions), whose row commands store a
/// row, run the reductions step and reload it.
class ORD010ControlList : public ListaRenta {
public:
    ORD010ControlList();
    ~ORD010ControlList() override;

    std::span<const EnlaceCampos> TablaEnlaces() const override;
    /// The row cursors, their rows bound, the rules.
    void EnlazaPagina(int reinicia) override;
    void FreeRowLists() override;
    /// The person view changed: every section filtered for it, its rows bound again, the rules.
    void ResetRows() override;
    /// Section 66 to 69, visible row, command (see the page's class comment).
    int RowCommand(int seccion, int fila, int orden) override;
    /// The editing rules of the row cells.
    void AplicaReglas(int campo) override;

    /// Binds visible row `fila` of section 67, 68 or 69.
    void EnlazaFila(int seccion, int fila);

    /// The cursor of section 66 to 69, or null.
    SectionRowCursor* Cursor(int seccion) const;
    /// The key (holder code) of visible row `fila` of section 66 to 69; 0 when the row is unbound.
    unsigned char Clave(int seccion, int fila) const;
    /// Puts `clave` in visible row `fila` of the section (the listed copy only).
    void PonClave(int seccion, int fila, unsigned char clave);
    /// The first field of visible row `fila` of section 67, 68 or 69 (its key), 0 none.
    static int PrimerCampo(int seccion, int fila);

    static constexpr int kSeccionA = 66;
    static constexpr int kSeccionB = 67;
    static constexpr int kSeccionC = 68;
    static constexpr int kSeccionD = 69;

private:
    void enlazaA();
    void pasoReducciones(int seccion);

    std::array<std::unique_ptr<SectionRowCursor>, 4> m_cursores;
};
