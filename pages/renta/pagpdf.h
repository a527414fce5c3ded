#pragma once

#include <pages/paginarenta.h>

/// Page 222: the identification of the declaration again, with the place and date of signing and
/// the reference. It does not recalculate the declaration.
class PAGPDF : public CPaginaRenta {
public:
    PAGPDF();

    int OnCellChanged(int) override { return 1; }
    int OnHelpHitTest(QPoint) override { return 0; }
};
