#pragma once

#include <platform/ui/cdialog.h>

/// Dialog 1808: the conditions under which a new activity may apply its corrective index; the
/// user accepts them (IDOK) or goes back to correct the choice ("&Corregir", IDCANCEL).
class CDlgNuevasActividades : public CDialog {
public:
    explicit CDlgNuevasActividades(QWidget* padre = nullptr);
    static PlantillaDialogo Plantilla();
};
