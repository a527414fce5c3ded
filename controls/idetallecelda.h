#pragma once

class CEditEx;

/// The dialog side of a cell with a detail dialog behind a "..." button: the button, and the
/// dialog that edits a copy of the cell's data. The dialog framework gives it to the detail edits.
class IDetalleCelda {
public:
    virtual ~IDetalleCelda() = default;
    /// The edit's window exists: the side creates its button.
    virtual void AlCrear(CEditEx& edit) = 0;
    /// Whether typing `caracter` opens the dialog; the edit itself takes no typed character.
    virtual bool AbreConCaracter(int caracter) = 0;
    /// Runs the dialog on a copy of the cell's data: 1 when it stored new data, after which the
    /// edit is modified and tells its owner (0x402).
    virtual int Abre(CEditEx& edit) = 0;
};
