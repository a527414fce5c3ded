#pragma once

#include <dialogs/base/cdialogodeclarado.h>

/// Dialog 315: surnames and first name of a 47-byte name record (bytes 30 and 46 travel unchanged).
class CDlgNombreApellidos : public CDialogoDeclarado {
public:
    explicit CDlgNombreApellidos(QWidget* padre = nullptr);
    static DefinicionDialogo Definicion();
};
