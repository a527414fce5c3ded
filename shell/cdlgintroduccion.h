#pragma once

#include <platform/ui/cdialog.h>

class CRichText;

/// Dialog 1854: the introduction shown at start-up, with the text of the interface language.
class CDlgIntroduccion : public CDialog {
public:
    /// `idioma`: the interface language letter.
    explicit CDlgIntroduccion(char idioma, QWidget* padre = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    int TemaAyuda() const override;

    /// The introduction file for language `idioma`: `DirBase` of the profile + "Intro__x.rtf".
    static std::string ArchivoIntroduccion(char idioma);
    static PlantillaDialogo Plantilla();

    int m_noVolverAMostrar = 0;
    CRichText* textoRico() const { return m_texto; }

private:
    char m_idioma;
    CRichText* m_texto = nullptr;
};
