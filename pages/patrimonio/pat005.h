#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

/// Page 305: shares and fund holdings (records G1 to G3). A value cell re-totals its record.
class PAT005 : public CPaginaPatrimonio {
public:
    PAT005();
    std::span<const SeccionPatrimonio> Secciones() const override;
};
