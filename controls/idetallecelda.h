#pragma once

class CEditEx;

/// The dialog side of a cell with a detail dialog behind a "..." button: the button, and the
/// dialog that edits a copy of the cell's data. The dialog framework gives it to the detail edits.
class IDetalleCelda {
public:
    virtual ~IDetalleCelda() = default;
    /// The edit's window exists: the side creates its button.
    virtual void AlCrear(CEditEx& edit) = 0;
    /// A character typed in the edit: 0 the edit goes on with it, 1 refused, 2 handled (the
    /// dialog was opened).
    virtual int FiltraCaracter(CEditEx& edit, int caracter) = 0;
    /// Opens the dialog (the button, command 123); 1 when the dialog stored new data, after
    /// which the edit tells its owner (0x402).
    virtual int Abre(CEditEx& edit) = 0;
};
