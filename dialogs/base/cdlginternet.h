#pragma once

#include <dialogs/base/ctemplatedlg.h>

#include <string>

/// Dialog 274 "Generación del fichero para presentación vía Internet": the user confirms (or
/// types) the name of the submission file and asks for a paper copy. The caller gives the bare
/// proposed name and its folder; a name typed without a folder goes in that folder. OK is taken
/// only with a name that can be written: a file name in an existing folder. The name box is the
/// program's text edit: Tab stays in it, and Enter moves on to "Imprimir copia en papel".
class CDlgInternet : public CTemplateDlg {
public:
    explicit CDlgInternet(QWidget* padre = nullptr);

    static PlantillaDialogo Plantilla();

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void OnOK() override;

    /// The file to write: the folder and the name as the user confirmed them.
    std::string DameFichero() const { return NombreFichero; }

    /// Check box 2171 "Imprimir copia en papel".
    int Papel = 0;
    /// In: the bare proposed name; after OK: the whole path chosen.
    std::string NombreFichero;
    /// The folder the name is proposed in (ends in '/').
    std::string Carpeta;
    /// Whether a paper copy can be printed by this program (else the box is greyed).
    bool PapelDisponible = true;

    static constexpr int kNombre = 1524;
    static constexpr int kPapel = 2171;
};
