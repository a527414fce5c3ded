#pragma once

#include <controls/cdlgdescripcionproducto.h>
#include <controls/cdoubleedit.h>
#include <controls/idialogosmodulos.h>

#include <QPointer>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

/// Net-yield index of each position, set into the fixed rows of a product dialog.
inline constexpr std::array<double, 10> IndicesRendimiento = {0.13, 0.23, 0.26, 0.36, 0.32,
                                                              0.37, 0.42, 0.47, 0.52, 0.56};

/// Edit of a farm product class of a farming activity row (classes 1 to 13): it takes no typed
/// digit; a typed character, a filtered key, a double click or its "..." button opens the yield
/// dialog of the class over a copy of the class's product block, stored back on OK, after which
/// the page hears 0x402. While the edit lives, a pop-up under it describes the class.
class CModulosEdit : public CDoubleEdit {
public:
    explicit CModulosEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    ~CModulosEdit() override;

    /// The program's dialogs (none: nothing opens).
    void PonDialogos(std::shared_ptr<IDialogosModulos> dialogos) { m_dialogos = std::move(dialogos); }

    void AlCrear() override;
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    int PermitidoEnVistaPersona() override { return 1; }
    int TeclaPortapapeles(int tecla) override { return TeclaPortapapelesSoloCopia(tecla); }
    /// No text comes in through the clipboard: the paste command beeps, as Ctrl+V does.
    void Pega() override { Pita(); }
    int GuardaDato() override { return 1; }

    /// Opens the dialog of the field's class: 2 when it stored, 1 otherwise.
    int AbreDetalle();

    /// Position in IndicesRendimiento of class `clase` for an activity of type code `tipo`.
    static int DamePosicionIndice(int clase, std::int32_t tipo);
    /// The dialog of class `clase` (1 to 13) for an activity whose type character is `tipo`.
    static DialogoProducto DialogoDeClase(int clase, char tipo);
    /// Bytes of the block each dialog edits, and the cells of its fixed indices.
    static std::size_t TamanoBloque(DialogoProducto dialogo);
    static std::span<const std::size_t> CeldasIndiceFijo(DialogoProducto dialogo);
    /// The description of class `clase` (empty outside 1 to 13).
    static std::string DescripcionClase(int clase);

    QToolButton* boton() const { return m_boton; }
    CDlgDescripcionProducto* descripcion() const { return m_descripcion; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool vistaSoloLectura() const;
    void colocaDescripcion();

    std::shared_ptr<IDialogosModulos> m_dialogos;
    QPointer<QToolButton> m_boton;
    QPointer<CDlgDescripcionProducto> m_descripcion;
};
