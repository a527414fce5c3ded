#pragma once

#include <core/interfacesdocumento.h>
#include <wizards/cdatosfam.h>

class CTemplateDlg;

/// The family-data wizard as the income-tax document runs it: the sheet over the document's copies,
/// with the whole-data check and the death-information dialog the program gives it.
class CAsistenteFamiliar : public IAsistenteFamiliar {
public:
    /// `principal` gives the window the sheet opens over (none: it stands alone).
    explicit CAsistenteFamiliar(CDatosFam::Comprobacion comprueba = {},
                                CDatosFam::AperturaFallecimiento fallecimiento = {},
                                std::function<QWidget*()> principal = {});

    int Ejecuta(const std::string& titulo, DatosAsistenteFamiliar& datos) override;

    /// Runs `hoja` modally (tests may drive it otherwise).
    std::function<int(CDatosFam& hoja)> m_ejecuta;

private:
    CDatosFam::Comprobacion m_comprueba;
    CDatosFam::AperturaFallecimiento m_fallecimiento;
    std::function<QWidget*()> m_principal;
};

/// The descendants page (dialog name "IDD_DESCENDIENTES") or the ascendants page ("IDD_ASCENDIENTES")
/// on its own, with Aceptar and Cancelar, over the 960 or 320 bytes at `bloque`; on Aceptar the rows
/// go back through the declaration. `ejecuta` runs the dialog (none: modally). The end (IDOK,
/// IDCANCEL), or 0 for another name.
int AbreFilasFamiliares(const std::string& nombre, CKodalDoc& documento, unsigned char* bloque,
                        QWidget* padre = nullptr, std::function<int(CTemplateDlg&)> ejecuta = {});
