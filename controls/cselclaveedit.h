#pragma once

#include <controls/cselstredit.h>

/// The one-character sector code of a farming activity (a 2,072-byte activity record at the
/// link): a digit typed while the record has no activity is confirmed in the activity selection,
/// which can also be opened directly; on OK the chosen activity goes into the record.
class CSelClaveEdit : public CSelStrEdit {
public:
    using CSelStrEdit::CSelStrEdit;

    int Selecciona(int parametro) override;
    int BorraDato() override;
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    /// Tab or Enter: stores the text and confirms a typed code in the selection. 0.
    int ValidaTexto(const char* texto) override;

    /// "390E013": 2 confirmed, 1 refused.
    int ConfirmaBorrado();
    int Tecleado() const { return m_tecleado; }

protected:
    void focusOutEvent(QFocusEvent* e) override;
    /// The selection after Alt+Down or a confirmed code: a result of 2 removes the typed code.
    void SeleccionaYAvisa(unsigned char* codigoTecleado);
    /// The one-person rule on typing: true (after "WINR007") when the character is refused.
    bool RefusaEnVistaPersona() { return RehusaSi(VistaDeUnaPersona()); }
    unsigned char* registro() const { return static_cast<unsigned char*>(enlace()); }

    int m_tecleado = 0;
};
