#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

/// Page 307: valuables, art, real rights and concessions (records K, L, M and N). A value cell re-totals its record.
class PAT007 : public CPaginaPatrimonio {
public:
    PAT007();
    std::span<const SeccionPatrimonio> Secciones() const override;
};
