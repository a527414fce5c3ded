#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

/// Page 304: deposits (record E) and securities that yield interest (records F1 and F2). A value cell re-totals its record.
class PAT004 : public CPaginaPatrimonio {
public:
    PAT004();
    std::span<const SeccionPatrimonio> Secciones() const override;
};
