#pragma once

#include <controls/ceditex.h>

/// Date edit of a 'D' cell: DD/MM/YYYY on screen over the stored DDMMYYYY (a six-character
/// variant shows DD/MM/YY). Digits go into the mask and the caret jumps over the slashes; each part
/// is completed and checked as it is finished or left; the stored value follows every change.
class CFechaEdit : public CEditEx {
public:
    explicit CFechaEdit(ControlDescriptor* descriptor, QWidget* padre = nullptr);
    /// An edit for dialogs with a descriptor of its own: validation "D<ancho>".
    explicit CFechaEdit(int ancho, QWidget* padre = nullptr);

    int AsignaDato(void* valor) override;
    /// Nothing comes in through the clipboard: the Edit menu's paste changes nothing.
    void Pega() override {}
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    int ValidaTexto(const char* texto) override;
    int GuardaDato() override;
    void MuestraDato(int modo) override;
    /// Only copying: the paste, cut and undo keys beep.
    int TeclaPortapapeles(int tecla) override { return TeclaPortapapelesSoloCopia(tecla); }

    /// Completes and checks the part that holds the caret and moves between parts: 1 when the caret
    /// may leave the field, 0 when it stays.
    int CompruebaFecha(int adelante);
    /// A double click selects the whole date: its blanks are digits still to type, not word breaks.
    void PalabraEn(int posicion, int* inicio, int* fin) const override;

protected:
    /// A click past the last digit (anywhere on an empty date) puts the caret on the first blank digit.
    void mousePressEvent(QMouseEvent* e) override;

private:
    enum Parte { Dia, Mes, Anio };
    /// Characters of the stored date (8 or 6) and of the mask (10 or 8).
    int ancho() const;
    int largo() const { return ancho() + 2; }
    /// Typing digit `c` at the caret: 2 handled, 1 refused.
    int tecleaDigito(int c);
    /// Backspace (or Escape) when `atras`, else Delete: 2 handled, 1 refused.
    int borra(bool atras);
    /// The mask's text without its slashes into the stored value.
    void escribeValor(const std::string& mascara);
    /// Sets the mask on screen and writes it back.
    void ponMascara(const std::string& mascara);
    void completa(Parte parte);
    bool parteValida(Parte parte) const;
    /// The part's message with the error icon; the focus comes back unless a message was showing.
    void avisa(Parte parte);
};
