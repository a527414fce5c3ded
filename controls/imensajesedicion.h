#pragma once

class CMensajeDlg;

/// A window above the edits that shows the keyed messages of the edits it holds when they belong to
/// no declaration (the edits of a cell's dialog work on a copy of the data).
class IMensajesEdicion {
public:
    virtual ~IMensajesEdicion() = default;
    /// Where the edits' keyed messages go; null for none.
    virtual CMensajeDlg* MensajesEdicion() const = 0;
};
