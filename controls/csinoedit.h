#pragma once

#include <controls/ceditex.h>

/// Yes/no answer of the dialogs and wizard pages: "SI", "NO" or a blank over a stored byte 1, 0
/// or 255, set with one key ('S', 'N', space) and reported at once (0x403).
class CSiNoEdit : public CEditEx {
public:
    explicit CSiNoEdit(QWidget* padre = nullptr);

    int AsignaDato(void* valor) override;
    void Pega() override {}
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    int ValidaTexto(const char*) override { return 0; }
    int GuardaDato() override;
    void MuestraDato(int modo) override;

protected:
    void OnChar(int caracter, int repeticiones, unsigned banderas) override;
};
