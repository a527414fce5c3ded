#pragma once

#include <QRectF>

#include <string>
#include <vector>

/// What a printed declaration and its submission file say, read from outside: the PDF through
/// poppler's tools and an independent code reader, the files through the layouts of the reference
/// database as the forms define them.
namespace impreso {

/// Standard output of a shell command.
std::string Salida(const std::string& orden);

/// The text of every sheet of a PDF (pdftotext -layout), in order.
std::vector<std::string> TextoHojas(const std::string& pdf);

/// A word of a sheet and its box, in points from the sheet's top left corner.
struct Palabra {
    int hoja = 0;  ///< from 0
    QRectF caja;
    std::string texto;
};
std::vector<Palabra> Palabras(const std::string& pdf);

/// The data text of the two-dimensional code of each sheet (its symbols read in order, the stream
/// inflated), empty for a sheet without one; `error` names the first sheet whose code is not sound.
std::vector<std::string> CodigosImpresos(const std::string& pdf, const std::string& carpeta, std::string& error);

/// One field of a page record: its name, format (WWDT) and characters [inicio, fin).
struct CampoRegistro {
    std::string nombre, formato;
    int inicio = 0, fin = 0;
    char tipo() const { return formato.size() > 3 ? formato[3] : ' '; }
};
/// The transmitted fields of a page code in telematic order (ControlX of `datlocal`).
std::vector<CampoRegistro> DisenoRegistro(const std::string& datlocal, int pagina);
/// A field's rectangle on its page (left, top, right, bottom in layout units); empty when the page has
/// no field of that name.
QRectF RectanguloCampo(const std::string& datlocal, int pagina, const std::string& nombre);

/// One item of the data code: the page record field it carries and its characters in the code text.
struct ItemCodigo {
    int pagina = 0;  ///< 9200 and 9300: the header
    int complemento = 0;
    std::string nombre, formato;
    int inicio = 0, fin = 0;
};
/// The code items of a form (100 or 714) in code order (CONTPDF of `datlocal`).
std::vector<ItemCodigo> DisenoCodigo(const std::string& datlocal, int modelo);

/// The code text one line per record it carries ("9200", "201", "203 C1" ...), for reading.
std::string CodigoPorRegistros(const std::string& texto, const std::vector<ItemCodigo>& items);

/// The records of a submission file, without their line ends.
std::vector<std::string> Registros(const std::string& fichero);

/// A printed sheet: its page code, the index of the submission record it shows and its copy.
struct Hoja {
    int pagina = 0;
    int registro = 0;
    int copia = 0;
};
/// The sheets a print of the records makes, in order, without the additional copy.
std::vector<Hoja> HojasImpresas(const std::vector<std::string>& registros);

/// A rectangle of a page's layout (1004 units wide, `alto` high) in points of the printed A4 sheet.
QRectF EnHoja(const QRectF& rectangulo, int alto);
/// The height in layout units of a page code's design (data/pages), 1420 when it gives none.
int AltoPagina(int pagina);

}  // namespace impreso
