#pragma once

#include <dialogs/base/ctemplatetitularrowsproppg.h>

#include <cstddef>
#include <vector>

class CEditEx;
class CVivienda;

/// What the two pages of the housing sheet share: the sheet, a result copy of the page's part of
/// the block and the working copy its edits are bound to, and the edits by id.
class CPaginaVivienda : public CTemplateTitularRowsPropPg {
public:
    /// The sheet's part (as many bytes as the page's copies) into both copies.
    void PonBloque(const unsigned char* parte);
    unsigned char* resultado() { return m_resultado.data(); }
    unsigned char* trabajo() { return m_trabajo.data(); }
    const unsigned char* trabajo() const { return m_trabajo.data(); }

    CEditEx* Celda(int id) const;
    /// Each page of the housing sheet has a help topic of its own.
    int TemaAyuda() const override;

protected:
    CPaginaVivienda(int idPlantilla, CVivienda& hoja, std::size_t tamano, std::size_t celdas, QWidget* padre);

    bool editable() const;
    /// First steps of OnInitDialog: the sheet's situation (person view, other holders, household)
    /// and `parte` into both copies, the holder filter.
    void IniciaPagina(const unsigned char* parte);
    /// Last steps of OnInitDialog: a read-only view, the rows that may be edited (compacted when
    /// none may), the edits showing the working copy.
    void TerminaInicio();
    /// The sheet accepts: the working copy becomes the result when the rows may be edited.
    void AceptaTrabajo();

    CVivienda& m_hoja;
    std::vector<unsigned char> m_resultado;
    std::vector<unsigned char> m_trabajo;
    std::vector<CEditEx*> m_celdas;
};
