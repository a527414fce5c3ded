#pragma once

#include <dialogs/base/ctemplatedlg.h>

#include <string>

class CContexto;
class CGridCtrl;

/// Dialog 312 "TIPO DE ELEMENTO PATRIMONIAL": the type of a transferred wealth element, chosen from
/// the rows of table `elempate` in the interface language (one row a type, numbered from 1). The
/// caller puts the row's type and value in before the run and reads both back after IDOK. OK and
/// Cancel want a marked row (Cancel leaves the caller's type and value as they were); Cancel closes
/// without one only when the list has no type to choose.
class CDlgElementoPatrimonial : public CTemplateDlg {
public:
    explicit CDlgElementoPatrimonial(CContexto& contexto, QWidget* padre = nullptr);

    static PlantillaDialogo Plantilla();
    /// "elempate" with its eighth letter replaced by the interface language letter `idioma`.
    static std::string NombreTabla(char idioma);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    intptr_t WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam) override;

    /// A click on row `fila` (from 0): a row with a description becomes the marked one.
    void OnClic(int fila);
    /// A double click on row `fila`: a row with a description is marked and the dialog ends as OK.
    void OnDobleClic(int fila);
    CGridCtrl* rejilla() const { return m_rejilla; }

    /// The chosen type (row counted from 1; 0 none), set before the run and read after it.
    int TipoElegido = 0;
    /// The value of the chosen type.
    double ValorElegido = 0;

private:
    bool llena();
    bool marcada() const;
    void marca(int fila);
    bool tieneDescripcion(int fila) const;
    /// Whether some row can be marked.
    bool hayElegibles() const;

    CContexto& m_contexto;
    CGridCtrl* m_rejilla = nullptr;
    std::string m_tabla;
    int m_filas = 0;
};
