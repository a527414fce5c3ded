#pragma once

#include <dialogs/base/cdialogodeclarado.h>

/// Dialog 1844: the professional-company marks of a 4-byte group (bytes 0 and 2 travel
/// unchanged); the imputation mark (byte 3) is open only while the activity mark (byte 1) is set.
class CDlgSociedadProfesional : public CDialogoDeclarado {
public:
    explicit CDlgSociedadProfesional(QWidget* padre = nullptr);
    static DefinicionDialogo Definicion();
};
