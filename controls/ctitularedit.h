#pragma once

#include <controls/clistaedit.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

/// The household a holder field reads: the person view (1 family unit, 2-5 one person) and the five
/// participation flags (family unit, declarant, spouse, child 1, child 2).
struct HogarTitular {
    int vista = 1;
    std::array<std::int32_t, 5> sujetos{};
};

/// The one-character holder field: to which member of the household a value belongs (0 none,
/// 1 common, 2 declarant, 3 spouse, 4 first child, 5 second child). A list edit whose entries are
/// the holders that the field admits and the declaration has; the field shows the holder's name.
class CTitularEdit : public CListaEdit {
public:
    /// A page cell: the holder set is the descriptor's values per person.
    CTitularEdit(ControlDescriptor* descriptor, CBaseDatos* bd, QWidget* padre = nullptr);
    /// A dialog column of holder set `conjunto`.
    CTitularEdit(int conjunto, CBaseDatos* bd, QWidget* padre = nullptr);

    /// Where a dialog's field reads its household (the dialog's, which may differ from the open
    /// declaration's while the dialog runs); without one, the descriptor's declaration.
    void PonHogar(std::function<HogarTitular()> hogar) { m_hogar = std::move(hogar); }

    int AsignaDato(void* valor) override;
    unsigned DameEstilo() override;
    void PonEnlace(void*) override {}
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int FiltraTecla(int tecla, int repeticiones, unsigned banderas) override;
    int ValidaTexto(const char*) override { return 0; }
    int GuardaDato() override;
    void MuestraDato(int modo) override;
    int BuscaTexto(int caracter) override;
    int TomaSeleccion() override;
    int LlenaLista() override;

    /// Key -> code, -1 when the key is not a holder's.
    static int IndiceTitular(int clave);
    /// Text -> the code whose text is exactly equal, -1 for none.
    static int IndiceTexto(const std::string& texto);
    /// The holder's text (Windows-1252) of code 0-5.
    static std::string TextoTitular(int codigo);
    int TitularAdmitido(int clave) const;
    int TitularPresente(int clave) const;
    int conjunto() const { return m_conjunto; }

protected:
    /// The person view: 1 family unit (also without a declaration), 2-5 one person.
    virtual int Vista() const;
    /// The five participation flags, or null.
    virtual const std::int32_t* Sujetos() const;
    unsigned char* byte() const;
    /// Shows `texto` and makes it the display text.
    void Presenta(const std::string& texto);
    /// Clears the holder (steps shared by Delete and "<BORRAR>"): 0 cleared, 1 refused, 2 replaced.
    int Borra();

private:
    int m_conjunto = 0;
    std::function<HogarTitular()> m_hogar;
    /// The flags last read from `m_hogar`, which Sujetos() points to.
    mutable std::array<std::int32_t, 5> m_sujetosHogar{};
};
