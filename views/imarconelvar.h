#pragma once

/// Message 1035: show page wParam of the open declaration with the editor on field lParam.
constexpr unsigned WM_IRAPAGINACAMPO = 0x400 + 11;

/// What the application asks of its main frame beyond the window layer.
class IMarcoNelvar {
public:
    virtual ~IMarcoNelvar() = default;
    /// Reloads menu 118 and the tool bar images from the current resources.
    virtual void RestauraMenu() = 0;
    /// Empties status panes 1 and 2.
    virtual void VaciaPanelesEstado() = 0;
    /// Help context of the frame's hit test: 1 with a declaration open, 2 without.
    virtual int ContextoAyuda() = 0;
    /// Raises the frame (a second copy of the program was started).
    virtual void Activa() = 0;
    /// Shows the frame at start-up as its settings place it; false when the caller is to show it.
    virtual bool Muestra() { return false; }
    /// A declaration opened: the sections bar takes page base `base` (200, 300) and shows as its state says.
    virtual void MuestraBarraApartados(int base) { (void)base; }
    /// A declaration closes: the sections bar records its state and hides.
    virtual void OcultaBarraApartados() {}
    /// Whether the sections bar is shown (the check mark of command 134).
    virtual bool BarraApartadosVisible() const { return false; }
};
