#pragma once

#include <dialogs/modulos/cdlgproducto.h>

/// Dialog 98 ("PRODUCTO 1"): extensive and intensive pig farming and poultry, two rows each, the
/// first with the class's fixed index.
class CDlgPorcinoAvicultura : public CDlgProducto {
public:
    explicit CDlgPorcinoAvicultura(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();
    static std::vector<FilaProducto> Filas();

protected:
    void PonNota() override;
};
