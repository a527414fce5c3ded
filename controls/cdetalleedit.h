#pragma once

#include <controls/cdoubleedit.h>

#include <memory>
#include <string>

class IDetalleCelda;

/// A dialog name as cells and embedding dialogs give it: "NAME", "NAME*variant" or
/// "NAME*variant*selector", optionally followed by ";caption" (embedded edits only).
struct NombreDialogoCelda {
    std::string nombre;
    std::string titulo;
    int variante = -1;
    int conjuntoTitulares = 0;
};

/// Parses `texto` over `base` (whose variant and selector stay when the text has no "*"); with
/// `conTitulo` the part after the first ";" is the caption.
NombreDialogoCelda AnalizaNombreDialogo(const std::string& texto, NombreDialogoCelda base = {}, bool conTitulo = false);

/// Amount edit of a cell with a detail dialog: it cannot be typed into; a typed character, a double
/// click or its "..." button opens the dialog, which edits a copy of the cell's block. The dialog
/// side (button, registry, opener) comes from the dialog framework.
class CDetalleEdit : public CDoubleEdit {
public:
    /// A page cell: caption from TituloVent, dialog name from NombreVent.
    explicit CDetalleEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    /// An edit inside a dialog or page: an amount of `digitos`.`decimales`, named by `texto`
    /// ("NAME*v*s;caption").
    CDetalleEdit(int digitos, int decimales, const std::string& texto, QWidget* padre = nullptr);
    ~CDetalleEdit() override;

    void PonLadoDialogo(std::unique_ptr<IDetalleCelda> lado);
    IDetalleCelda* ladoDialogo() const { return m_lado.get(); }

    void AlCrear() override;
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    /// The cell's value is the one the page and the calculation put in the declaration.
    int GuardaDato() override { return 1; }
    int ValidaTexto(const char*) override { return 0; }
    int TeclaPortapapeles(int tecla) override { return TeclaPortapapelesSoloCopia(tecla); }
    /// No text comes in through the clipboard: the paste command beeps, as Ctrl+V does.
    void Pega() override { Pita(); }
    int PermitidoEnVistaPersona() override { return 1; }

    /// Opens the dialog; when it stored data, the edit is modified and its owner hears 0x402.
    void AbreDetalle();

    std::string NombreDialogo;
    std::string TituloDialogo;
    int Variante = -1;
    int ConjuntoTitulares = 0;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    std::unique_ptr<IDetalleCelda> m_lado;
};
