#pragma once

#include <dialogs/base/ctemplaterowsdlg.h>
#include <dialogs/base/definiciondialogo.h>

#include <cstddef>
#include <vector>

class CEditEx;
class CKodalDoc;
class CMensajeDlg;

/// The engine of the declared dialogs: builds the edits of a DefinicionDialogo over a display copy
/// of the data, runs the row rules when the definition has rows, recomputes the computed fields,
/// runs the checks on OK and, only on an editable OK, puts the display copy into the working copy.
/// Cancel leaves the working copy as the opener gave it.
class CDialogoDeclarado : public CTemplateRowsDlg {
public:
    explicit CDialogoDeclarado(DefinicionDialogo definicion, QWidget* padre = nullptr);
    /// Unbinds the edits first: one that still has the focus stores nothing when the window goes.
    ~CDialogoDeclarado() override;

    /// The working copy: filled by the opener before the run, read back after IDOK.
    std::vector<unsigned char>& datos() { return m_trabajo; }
    const std::vector<unsigned char>& datos() const { return m_trabajo; }
    void PonDatos(const void* origen, std::size_t n);
    /// The display copy the controls edit while the dialog runs.
    const std::vector<unsigned char>& visible() const { return m_visible; }

    unsigned char Byte(int desplazamiento) const;
    void PonByte(int desplazamiento, unsigned char valor);
    double Doble(int desplazamiento) const;
    void PonDoble(int desplazamiento, double valor);
    /// The display copy's bytes from `desplazamiento` (null when out of range).
    unsigned char* Visible(int desplazamiento);
    /// Whether mark `id` shows "x" or "X".
    bool Marcado(int id) const;
    /// The edit of control `id`, when it is one.
    CEditEx* Edicion(int id) const;
    /// Shows every value again (after a hook changed the display copy).
    void MuestraValores();

    /// Where keyed messages go (the document's, else those given).
    void PonMensajes(CMensajeDlg* mensajes) { m_mensajes = mensajes; }
    CMensajeDlg* mensajes() const { return m_mensajes; }
    /// The edits' keyed messages: those given, else the declaration's.
    CMensajeDlg* MensajesEdicion() const override
    {
        return m_mensajes ? m_mensajes : CTemplateRowsDlg::MensajesEdicion();
    }
    /// The control the last refused check put the focus on (0 none).
    int campoRefusado() const { return m_refusado; }
    const DefinicionDialogo& definicion() const { return m_def; }

    /// Capital-gains dialogs: the row's index in its section (0-14), -1 for the others.
    int FilaSeccion = -1;
    /// Dialogs that read the family data: the open declaration's block (null without one).
    const unsigned char* BloqueDeclaracion = nullptr;

    bool OnInitDialog() override;
    void OnOK() override;
    int OnSeleccionCampo(int id) override;
    int OnValorCambiado(int id) override;
    int OnSalidaCampo(int id) override;
    int OnEntradaCampo(int id) override;
    int OnCambioTexto(int id) override;

    void BorraValoresFila(int fila) override;
    /// Moves row `origen` whole (every byte of it) to `destino` and leaves `origen` empty.
    void CopiaFila(int destino, int origen) override;
    void BorraTitularFila(int fila) override;
    int DameTitularFila(int fila) const override;
    void ReparteFilaComun(int fila) override;
    void AsignaDeclaranteFila(int fila) override;
    int DameColumnaFoco(int fila) const override;

private:
    CEditEx* creaEdicion(TipoCampo tipo, int id, int ancho, int decimales, unsigned negativos, bool soloLectura,
                         const std::string& tabla);
    int inicioFila(int fila) const;
    void borraCampo(const ColumnaFilas& c, int fila);
    void recalcula();
    void deshabilitaCalculados();
    bool hayCalculados() const;
    /// Runs check `c` (on `fila`, or once when -1): false when it keeps the dialog open.
    bool pasa(const Comprobacion& c, int fila);
    void ponCompaneros();

    DefinicionDialogo m_def;
    std::vector<unsigned char> m_trabajo;
    std::vector<unsigned char> m_visible;
    CMensajeDlg* m_mensajes = nullptr;
    int m_refusado = 0;
};
