#pragma once

#include <dialogs/base/aperturadetalle.h>

#include <controls/idetallecelda.h>

#include <QPointer>
#include <QToolButton>

/// The dialog side of the detail edits: a "..." button just right of the edit (none for a
/// read-only edit) and the registry's opener on the edit's cell.
class LadoDetalleRegistro : public IDetalleCelda {
public:
    explicit LadoDetalleRegistro(AperturaDetalle apertura = {});

    void AlCrear(CEditEx& edit) override;
    bool AbreConCaracter(int) override { return true; }
    int Abre(CEditEx& edit) override;

    QToolButton* boton() const { return m_boton; }

private:
    AperturaDetalle m_apertura;
    QPointer<QToolButton> m_boton;
};
