#pragma once

#include <controls/cselstredit.h>

/// The activity-heading field of an 'E' cell with a link: it opens nothing itself; a blank or
/// Delete clears its text.
class CSelEpigraf : public CSelStrEdit {
public:
    using CSelStrEdit::CSelStrEdit;
    int Selecciona(int) override { return 2; }
    /// The stored text becomes blanks: 2.
    int BorraDato() override;
};
