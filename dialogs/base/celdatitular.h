#pragma once

#include <controls/ceditex.h>

/// Holder cell of a row: one byte 0-5 shown as "O" common, "D" declarant, "C" spouse, "1" child 1,
/// "2" child 2, or blank. Those keys choose the holder, Delete erases it ("<BORRAR>"); a choice is
/// stored at once and reported (0x403).
class CeldaTitular : public CEditEx {
public:
    explicit CeldaTitular(QWidget* padre = nullptr);

    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    int GuardaDato() override;
    void MuestraDato(int modo) override;
    int TeclaPortapapeles(int tecla) override { return TeclaPortapapelesSoloCopia(tecla); }

    /// Chooses holder `codigo` (0 erases) as the keys do.
    void Elige(int codigo);

    static char Letra(int codigo);
};
