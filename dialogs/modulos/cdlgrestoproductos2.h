#pragma once

#include <dialogs/modulos/cdlgproducto.h>

/// Dialog 1829 in its second form, over the own and leased land block of classes 3, 6, 8 and 10
/// for an activity of type "9": only the second group's three rows and the grand total.
class CDlgRestoProductos2 : public CDlgProducto {
public:
    explicit CDlgRestoProductos2(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();
};
