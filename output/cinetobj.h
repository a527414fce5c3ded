#pragma once

#include <string>

/// One transmitted field of the page record being built.
struct CInetObj {
    /// The control's field number (from 1): the control is the field-number-th entry of the page list.
    int NumeroCampo = 0;
    /// Order of the field in the record (from 1).
    int Orden = 0;
    /// The formatted field text.
    std::string Texto;
};
