#pragma once

#include <platform/ui/cdialog.h>

#include <QFont>

#include <map>
#include <string>

class CLinkLabel;

namespace pradel {

// Reads the version texts of a language pack ("version:<name>" keys): name -> text. Empty when
// the file cannot be read or has none.
std::map<std::string, std::string> LeeBloqueVersion(const std::string& ruta);

// Dialog 100, the about box: the version texts of the current language pack, the help desk's
// mail and web links, and the product name painted embossed under the logo.
class CDlgAcercaCartera : public CDialog {
public:
    // `rutaLibreria`: the language pack whose version texts are shown.
    explicit CDlgAcercaCartera(std::string rutaLibreria, QWidget* padre = nullptr);

    bool OnInitDialog() override;
    static PlantillaDialogo Plantilla();
    void CreaFuente(const std::string& cara, int alto, int peso, bool cursiva, bool subrayada);

    CLinkLabel* enlaceCorreo() const { return m_correo; }
    CLinkLabel* enlaceWeb() const { return m_web; }
    // The font the product name is painted with; the dialog's own when no version texts were found.
    const QFont& fuenteNombre() const { return m_fuente; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::string m_rutaLibreria;
    CLinkLabel* m_correo = nullptr;
    CLinkLabel* m_web = nullptr;
    QFont m_fuente;
};

}  // namespace pradel
