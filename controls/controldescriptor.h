#pragma once

#include <controls/rectangulo.h>

#include <cstddef>
#include <cstring>
#include <string>

class CDC;
class CKodalDoc;
class QWidget;

/// One control (cell) of a form page as a ControlX row describes it, with its binding to the
/// declaration's data block and the readers that turn the stored value into the text on screen.
/// Texts are Windows-1252 bytes. The declaration's document gives the person view, the currency,
/// the overflow flag, the language of the holder names and the messages; without one the cell shows
/// the first person's value and never warns.
class ControlDescriptor {
public:
    ControlDescriptor() = default;
    ControlDescriptor(const ControlDescriptor&) = default;
    ControlDescriptor& operator=(const ControlDescriptor&) = default;

    // Format.
    void ParseFormat();
    /// Splits the format after the type letter into digits, values per person and decimals.
    /// 0 for an empty format, else 1.
    int SplitFormat(int* digitos, int* cuenta, int* decimales) const;
    /// Adapts an 'R' format to the declaration's currency, once per descriptor.
    void AdjustCurrencyFormat();

    /// The type letter (first character of the validation string), 0 when none.
    char Tipo() const { return StrValidac[0]; }
    /// The caption of the cell's dialog (TituloVent) as the screen shows it, in UTF-8.
    std::string TituloPantalla() const;

    // Readers: stored value -> display text. A display changes no stored data but the zero bytes of
    // a date, which become blanks.
    void ReadValue();
    void ReadText();
    void ReadMark();
    void ReadDate();
    void ReadAmount();
    void ReadInteger();
    void ReadLongInteger();
    void ReadHolder();
    /// Whether the cell holds data.
    int HasValue() const;
    /// Whether the value shown is too large for the cell's digits (v / 10^digits > 1; a negative
    /// value never is): it shows as "#" and stays stored.
    int Desbordado() const;

    // Drawing. Mode 0 screen, any other paper. Frame kinds: 0 no highlight, 1 plain, 2 highlight.
    void Draw(CDC* dc, int scrollX, int scrollY, int modo);
    void DrawFrame(int tipo, CDC* dc, int scrollX, int scrollY);

    // Telematic layout of the value into the second text.
    const std::string& FormatForInternet(const char* formato);
    int ToDigits(int ancho, int decimales);
    void PadBlanks(int cuenta, int lado);
    void PadZeros(int cuenta, int lado);
    void FormatCodeAndText();

    /// Text returned for a record that cannot be written.
    static const char* const kErrorInternet;

    /// The declaration the cell belongs to, and the view that shows it (a warning met while the view
    /// paints is shown once the paint is over).
    CKodalDoc* documento = nullptr;
    const QWidget* vista = nullptr;

    // Fields, as loaded from the ControlX row and its per-language companion.
    int IndiceFich = 0;  ///< page number
    int IndNumero = 0;   ///< field number (1 for the first row) and editor id
    char Identifica[11] = {};
    char StrValidac[16] = {};
    char FicheroTab[51] = {};
    Rectangulo rect;  ///< device pixels from the page's top-left corner at the zoom
    char NombreVent[26] = {};
    char TituloVent[51] = {};
    int SoloLectur = 0;
    char TextoDibuj[80] = {};
    int NumeroDeCo = 0;
    int PintarEn = 0;  ///< 0 screen and paper, 1 screen only, 2 paper only
    int AdmitNega = 0;
    double factorVertical = 1.0;
    double factorHorizontal = 1.0;
    std::string texto;   ///< display text
    std::string texto2;  ///< telematic text, or the holder code
    char FmInternet[8] = {};
    int IdInternet = 0;
    int PintaCero = 0;            ///< a zero amount shows "0"
    void* valor = nullptr;        ///< the value in the data block; null = unbound
    void* DatosEnlace = nullptr;  ///< link object of a detail or lookup cell
    int grupoMarca = 0;           ///< check-mark group of a 'B' cell
    int digitos = 0;
    int valoresPersona = 0;
    int decimales = 0;
    int vistaPersona = 0;  ///< may be typed in a one-person view
    int soloLecturaCargado = 0;
    int decimalesMinimos = 0;
    int monedaAdaptada = 0;

private:
    /// The element of a per-person number array to show, or -1 when the view is beyond the count.
    int elementoNumero() const;
    /// Element `i` of the bound number array, read unaligned.
    template <class T>
    T numeroEn(int i) const
    {
        T v;
        std::memcpy(&v, static_cast<const char*>(valor) + static_cast<std::size_t>(i) * sizeof(T), sizeof v);
        return v;
    }
    /// Offset in bytes of the text element to show.
    int elementoTexto() const;
    bool excedeDigitos(double v) const;
    /// Shows the overflow mark and the one-time warning; 1 when the value overflows.
    int compruebaDesbordamiento(double v);
    void componeNumero(const std::string& impreso);
};

/// Person view (1-5) of the income-tax declaration `documento`, 0 for none or another form.
int DameModalidadDeclaracion(const CKodalDoc* documento);
/// 1 when the declaration `documento` has a spouse or a first child, else 0.
int HayOtrosTitulares(const CKodalDoc* documento);
/// Keeps at most n characters, drops trailing blanks; writes back terminated.
char* CopiaSinBlancosFinales(char* texto, int n);
/// Copies n characters, drops leading blanks; writes back terminated.
char* CopiaSinBlancosIniciales(char* texto, int n);
