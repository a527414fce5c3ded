#pragma once

#include <dialogs/base/cdialogodeclarado.h>

/// The income-tax figures of the joint limit of the wealth tax: how the declarant is taxed in the
/// income tax, the declarant's base, quota and unproductive assets and, for joint taxation, the
/// spouse's. The working copy: the 56 bytes of the cell and the net wealth (read only).
class CDlgLimiteCuotaIntegra : public CDialogoDeclarado {
public:
    explicit CDlgLimiteCuotaIntegra(int conjuntoTitulares, QWidget* padre = nullptr);

    static DefinicionDialogo Definicion(int conjuntoTitulares);

    bool Conjunta() const { return m_conjunta; }
    /// The taxation chosen: 1857 individual, 1861 joint.
    void EligeTributacion(int id);

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void OnOK() override;

private:
    bool m_conjunta = false;
};
