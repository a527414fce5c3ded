#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

/// Page 309: the page totals and the bases. It has no reaction of its own; its help is one entry.
class PAT009 : public CPaginaPatrimonio {
public:
    PAT009();
    /// Activates the field under the point; help context 437 always.
    int OnHelpHitTest(QPoint punto) override;
};
