#pragma once

#include <views/ctemplateproppg.h>

class CDatosFam;
class CDoubleEdit;

/// Page 1821 "Percepción de Rentas Exentas": the exempt incomes of declarant, spouse and children.
class CDatosFam4 : public CTemplatePropPg {
public:
    explicit CDatosFam4(CDatosFam& hoja, QWidget* padre = nullptr);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnSalidaCampo(int) override { return 1; }

    CDoubleEdit* Importe(int id) const;

private:
    CDatosFam& m_hoja;
    CDoubleEdit* m_importes[4] = {};
};
