#pragma once

#include <platform/ui/cview.h>

#include <string>
#include <vector>

class CGridCtrl;

namespace pradel {

class CDocumentoCartera;

// The right pane of the main frame: the current holder's operations in a grid whose columns are
// the operation fields marked for the grid, titled in the interface language. For now it shows
// the titles and the blank row where a new operation goes.
class CCarteraVw : public CView {
public:
    explicit CCarteraVw(QWidget* padre = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(CView* emisor, long hint, void* datos) override;

    // The data row of the grid's current cell (from 0), -1 when there is none.
    int FilaActual() const;
    CGridCtrl* grid() const { return m_grid; }
    // Column titles as shown (UTF-8).
    std::vector<std::string> titulos() const;

private:
    CDocumentoCartera* documento() const;
    void construyeColumnas();

    CGridCtrl* m_grid;
    bool m_iniciada = false;
};

}  // namespace pradel
