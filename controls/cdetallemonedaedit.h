#pragma once

#include <controls/cdetalleedit.h>

/// Detail edit of an 'R' cell: the detail edit (its dialog, no typing, no Delete) over the
/// currency-adapted amount of CMoneda, which it stores as CDoubleEdit does.
class CDetalleMonedaEdit : public CDetalleEdit {
public:
    explicit CDetalleMonedaEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);

    /// The amount shown goes into the cell, as in an amount edit (the plain detail edit stores
    /// nothing itself).
    int GuardaDato() override { return CDoubleEdit::GuardaDato(); }
};
