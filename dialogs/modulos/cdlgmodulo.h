#pragma once

#include <dialogs/base/ctemplatedlg.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class CDoubleEdit;
class CMensajeDlg;

/// An input of a module dialog: its edit and the double of the module record it edits.
struct CampoModulo {
    int id;
    std::size_t desplazamiento;
    int digitos;
    int decimales;
    bool soloLectura = false;
};

/// Base of the module quantity dialogs: the dialog edits a copy of the module's 176-byte record
/// (inputs in its breakdown, the quantity at its byte 40) with the values the opener hands over
/// from the activity row; it computes on every field exit and its OK only stores. The caption is the
/// module's name.
class CDlgModulo : public CTemplateDlg {
public:
    CDlgModulo(PlantillaDialogo plantilla, std::vector<CampoModulo> campos, QWidget* padre = nullptr);
    ~CDlgModulo() override;

    bool OnInitDialog() override;
    int OnSalidaCampo(int id) override;
    void PonMensajes(CMensajeDlg* mensajes) { m_mensajes = mensajes; }
    CDoubleEdit* Edicion(int id) const;
    double Dato(std::size_t desplazamiento) const;
    void PonDato(std::size_t desplazamiento, double valor);
    double Cantidad() const;
    /// The days a module counts at most: from 31/12/1999 to the holder's date of death, else 366.
    /// An unreadable date counts 366 and is told once.
    double DiasPorDefecto();
    /// Keys of the messages shown, in order.
    const std::vector<std::string>& MensajesMostrados() const { return m_mostrados; }

    // Handed over by the opener.
    std::array<unsigned char, 176> Registro{};
    int Titular = 0;
    double Porcentaje = 0;
    double Empleados = 0;
    std::string MuerteDeclarante, MuerteConyuge;
    std::vector<std::string> Columnas;

protected:
    /// The dialog's own opening step, after the edits are bound and before the values are shown.
    virtual void AlIniciar() {}
    /// The computation when the user leaves control `id`.
    virtual void Calcula(int id) = 0;
    /// A keyed message; while it is up every field exit returns at once.
    int Muestra(const char* clave, int icono);
    /// Shows control `id`'s value again.
    void Refresca(int id);
    /// Gives the focus back to control `id` once the current focus change ends.
    void VuelveA(int id);
    bool mensajeEnCurso() const { return m_mensajeEnCurso; }

private:
    std::vector<CampoModulo> m_campos;
    CMensajeDlg* m_mensajes = nullptr;
    std::vector<std::string> m_mostrados;
    bool m_mensajeEnCurso = false;
    bool m_avisoFecha = false;
};

namespace plantillamodulo {
/// The OK and Cancel buttons at height `y` of a dialog `ancho` units wide; the dialog's height.
int AnadeBotones(PlantillaDialogo& p, int y);
/// A label and its edit on one line at height `y`.
void AnadeLinea(PlantillaDialogo& p, int y, const std::string& texto, int id, int anchoTexto = 220);
}  // namespace plantillamodulo
