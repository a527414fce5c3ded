#pragma once

#include <dialogs/modulos/cdlgproducto.h>

/// Dialog 1829 ("resto productos"): three rows, the first with the class's fixed index, and their
/// total (classes 2, 4, 5, 7, 9, 11, 12 and 13).
class CDlgRestoProductos : public CDlgProducto {
public:
    explicit CDlgRestoProductos(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();

protected:
    void PonNota() override;
};
