#pragma once

#include <platform/ui/cdialog.h>

#include <string>

/// Version information of the program, as the build gives it.
struct InformacionVersion {
    std::string productVersion, fileDescription, legalCopyright, productName, privateBuild, specialBuild;
};
InformacionVersion VersionPrograma();

/// Dialog 320, the about box: version information, the agency's two links, the product name
/// drawn embossed at the top.
class CDlgAcercaDe : public CDialog {
public:
    explicit CDlgAcercaDe(QWidget* padre = nullptr);

    bool OnInitDialog() override;
    static PlantillaDialogo Plantilla();

    static constexpr const char* CORREO = "mailto:ayuda@orva.example";
    static constexpr const char* WEB = "https://www.orva.example/";

protected:
    void paintEvent(QPaintEvent* e) override;
};
