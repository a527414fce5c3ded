#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

/// Page 303: business and professional assets (record C in two parts) and the exempt ones (record D). A value cell re-totals its record.
class PAT003 : public CPaginaPatrimonio {
public:
    PAT003();
    std::span<const SeccionPatrimonio> Secciones() const override;
};
