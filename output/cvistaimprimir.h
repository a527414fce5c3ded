#pragma once

#include <output/ccampoimpreso.h>

#include <views/cmetafile.h>

#include <QRect>

#include <string>
#include <string_view>

class CContexto;
class CDC;
struct CTrabajoImpresion;

/// One page record drawn as printed copies of its official page: the page image, the fields in
/// their boxes, the identification texts of the job, the copy label and, where the page carries
/// them, the data code, the bar-code strip and the page marks. The drawing is in the page design's
/// layout units (1004 wide) over the printable area.
class CVistaImprimir {
public:
    CVistaImprimir(CContexto& contexto, CTrabajoImpresion& trabajo);

    /// Page code of a record's page number for the job's model; sets `Pagina`.
    int PonPagina(int numero, int continuacion);
    static int DamePagina(int modelo, int numero);
    /// The page whose design (fields and image) a page code prints on: itself; page 216 on page 215,
    /// without the fields of the sheet kept by the taxpayer, unless it has its own design.
    static int PaginaDiseno(int pagina, CContexto& contexto);
    /// Reads the transmitted fields of a page code's design (see PaginaDiseno): 1, or 0.
    static int LeeDiseno(CContexto& contexto, int pagina, CListaCamposImpresos& lista);
    /// The image file name of a page code for a language letter; empty when it has none.
    static std::string NombreImagen(int pagina, char letra);

    /// Loads the image and the layout and cuts the record: 0; 20 image; 21 layout; 22 record short.
    int CargaPagina(std::string_view registro);
    /// Exchanges identification texts with the job: 1; 21 when the print-only fields cannot be read.
    int TomaIdentificacion();
    /// Sets the copy label for a copy type (0-3, 4 the copy beside a telematic submission).
    void PintaEjemplar(int tipoCopia);
    /// The label text of a page code, model and copy type.
    static std::string TextoEjemplar(int pagina, int modelo, int tipoCopia);
    /// Draws copy `k` into `dc` over a printable area of `area` device units: 0; 24 when the data
    /// code cannot be drawn whole (message shown).
    int PintaPagina(CDC& dc, QSize area, int k);
    /// The loaded page's height in layout units (its width is 1004): the image's proportion.
    int AltoPagina() const { return m_altoPagina; }

    /// The rectangle a field's text is drawn in, and cut to, in layout units: its box less a margin.
    static QRect RectanguloTexto(const CCampoImpreso& campo);
    /// Whether a field of a continuation sheet prints blank (whole names of the page's list).
    static bool CampoSoloHojaPrincipal(int modelo, int pagina, const std::string& nombre);

    int Pagina = 0;
    int Complementaria = 0;
    int LlevaCodigo = 0;
    CListaCamposImpresos CamposDatos;
    CListaCamposImpresos CamposImpresion;

private:
    void PintaCampos(CDC& dc, int k);

    CContexto& m_contexto;
    CTrabajoImpresion& m_trabajo;
    CMetaFile m_imagen;
    int m_altoPagina = 1420;
};
