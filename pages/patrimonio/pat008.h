#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

/// Page 308: rights, options, other assets and the debts (records O, P, Q and DEUDAS). A value cell re-totals its record.
class PAT008 : public CPaginaPatrimonio {
public:
    PAT008();
    std::span<const SeccionPatrimonio> Secciones() const override;
};
