#pragma once

#include <controls/ceditex.h>

/// Check-mark edit of a 'B' cell: "X" or a blank over a stored byte 1 or 0 (one per person when
/// the cell has several). Space toggles, 'S' and 'X' tick, 'N' clears, a click toggles; every
/// change is stored at once and reported (0x403; Delete 0x401).
class CMarcaEdit : public CEditEx {
public:
    /// The group number comes from the validation string ("B<grupo>"); the descriptor takes it as
    /// its check-mark group and its digits become 1.
    explicit CMarcaEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    /// An edit for dialogs with a descriptor of its own ("B1"); it starts modified.
    explicit CMarcaEdit(int ancho, QWidget* padre = nullptr);

    int grupo() const { return m_grupo; }

    int AsignaDato(void* valor) override;
    void AlCrear() override;
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    int ValidaTexto(const char*) override { return 0; }
    int GuardaDato() override;
    void MuestraDato(int modo) override;
    int TeclaPortapapeles(int tecla) override { return TeclaPortapapelesSoloCopia(tecla); }
    /// No text comes in through the clipboard: the paste command beeps, as Ctrl+V does.
    void Pega() override { Pita(); }

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    /// Shows `texto` as the mark, stores it and reports the choice.
    void marca(const std::string& texto);

    int m_grupo = 0;
};
