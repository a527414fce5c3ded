#pragma once

#include <core/cdeclaracionexistente.h>

#include <platform/ui/cdialog.h>

/// Dialog 174: a declaration to import has the name of a stored one. Overwrite it, overwrite
/// all, rename it (the new name is checked before the dialog ends) or leave it out; Cancel calls
/// the whole import off.
class CDlgDeclaracionExistente : public CDialog {
public:
    CDlgDeclaracionExistente(CDeclaracionExistente& pregunta, QWidget* padre = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id) override;
    static PlantillaDialogo Plantilla();

    int eleccion() const { return m_eleccion; }

private:
    CDeclaracionExistente& m_pregunta;
    int m_eleccion = ELECCION_NINGUNA;
};

/// Runs dialog 174 for the import list.
class CPreguntaDeclaracionExistente : public IDlgDeclaracionExistente {
public:
    explicit CPreguntaDeclaracionExistente(QWidget* padre = nullptr) : m_padre(padre) {}
    int Ejecuta(CDeclaracionExistente& pregunta) override;

private:
    QWidget* m_padre;
};
