#pragma once

#include <portfolio/cmensajepradel.h>

#include <platform/ui/cdialog.h>

#include <string>

class CRegistro;

namespace pradel {

// Dialog 139: one of pradel's own messages by its seven-character key, from the message table of
// the message language in the reference database. Sizes itself to the text and shows only the
// buttons the message asks for, centred over the window it belongs to.
class CDlgMensaje : public CDialog {
public:
    // `rutaReferencia`: the reference database read by each Muestra; `idioma`: the message language.
    CDlgMensaje(std::string rutaReferencia, char idioma, QWidget* padre = nullptr);
    // Where a message table that cannot be read is noted (none: not noted).
    void PonRegistro(const CRegistro* registro) { m_registro = registro; }
    ~CDlgMensaje() override;

    // 1 Aceptar, 2 Cancelar (also Escape and the close box), 3 Continuar, 5 Corregir, 6 Confirmar,
    // 7 Borrar. `extra` is Windows-1252.
    int Muestra(const std::string& clave, int icono, const std::string& extra);

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    static PlantillaDialogo Plantilla();

    // The text box narrowed to the text; returns how much the dialog lost in height.
    int AjustaTexto();
    // The chosen buttons in one centred row, moved up by `reduccion`.
    void ColocaBotones(int reduccion);

    const std::string& clave() const { return m_clave; }
    const CMensajePradel& mensaje() const { return m_mensaje; }
    int icono() const { return m_icono; }
    // The controls of the buttons shown, from left to right.
    std::vector<int> botonesVisibles() const;

private:
    std::string m_rutaReferencia;
    char m_idioma;
    const CRegistro* m_registro = nullptr;
    std::string m_clave;
    CMensajePradel m_mensaje;
    int m_icono = 0;
    int m_resultado = -1;
};

}  // namespace pradel
