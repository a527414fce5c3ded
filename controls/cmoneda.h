#pragma once

#include <controls/cdoubleedit.h>

/// Amount edit of an 'R' cell: its format follows the declaration's currency (adapted once per
/// descriptor, at construction).
class CMoneda : public CDoubleEdit {
public:
    explicit CMoneda(ControlDescriptor* descriptor, QWidget* padre = nullptr);

    /// Adapts the 'R' format of `descriptor` to the declaration's currency and reads its digits and
    /// decimals again.
    static void AdaptaMoneda(ControlDescriptor* descriptor);
};
