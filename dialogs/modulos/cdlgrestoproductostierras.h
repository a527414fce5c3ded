#pragma once

#include <dialogs/modulos/cdlgproducto.h>

/// Dialog 105 ("resto productos"): own land and leased land, three rows each (the first with the
/// class's fixed index), their totals and the grand total (classes 3, 6, 8 and 10).
class CDlgRestoProductosTierras : public CDlgProducto {
public:
    explicit CDlgRestoProductosTierras(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();
    static std::vector<FilaProducto> Filas();

protected:
    void PonNota() override;
};
