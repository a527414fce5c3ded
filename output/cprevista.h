#pragma once

#include <platform/ui/cdc.h>
#include <platform/ui/cview.h>
#include <views/cmetafile.h>

#include <QPointer>

#include <array>
#include <memory>

class CDocument;
class CKodalDoc;
class CMDIChildWnd;
class CMDIFrameWnd;
class CMyPreviewView;
class PageControlList;
class QPainter;
class QPrinter;

/// The draft of the open declaration: its official pages drawn straight from the document's data,
/// stamped "BORRADOR" down the page, with "NO PRESENTE ESTE BORRADOR" in the reference and copy
/// boxes and no receipt number, shown at once in the print preview of its own child frame. Close
/// in the preview returns to the page shown before and ends the frame.
class CPrevista : public CView {
public:
    static constexpr int kPaginasRenta = 15;
    static constexpr int kPaginasPatrimonio = 11;
    /// Continuation sheets of each page of form 100 (entry i for page i + 1).
    using Hojas = std::array<int, kPaginasRenta>;

    /// Page, sheet and page code of a draft page; pagina 0 when there is none.
    struct PaginaBorrador {
        int pagina = 0;
        int hoja = 0;
        int codigo = 0;
    };

    explicit CPrevista(CKodalDoc& declaracion, QWidget* padre = nullptr);
    ~CPrevista() override;

    /// Opens the draft of `declaracion` in a new child frame of `principal` (the main window), its
    /// view one of `ventanas`' views, and starts the preview. Null, after message "WIN020", when it
    /// cannot.
    static CPrevista* Abre(CDocument& ventanas, CKodalDoc& declaracion, CMDIFrameWnd* principal);

    /// The continuation sheets of form 100's pages for person view `vista` (1 family unit, 2-5 one
    /// person), from the data block; returns their sum.
    static int CalculaHojasExtra(const unsigned char* bloque, int vista, Hojas& hojas);
    /// Draft page `c` (from 1) of form 100 (`renta`) with `hojas`, or of form 714.
    static PaginaBorrador PaginaDe(const Hojas& hojas, bool renta, int c);

    /// Whether the declaration is drawn on form 100's pages (kinds 1 and 2) or form 714's (3).
    bool Renta() const;
    /// The number of draft pages, the continuation sheets computed anew.
    int NumeroPaginas();
    PaginaBorrador DamePagina(int c) const { return PaginaDe(HojasExtra, Renta(), c); }

    /// Starts the print preview (command 57609).
    void OnVistaPrevia();
    /// Draws draft page `c` on a painter whose device is the printable area.
    void OnPrint(QPainter& pintor, int c);
    /// Draws draft pages `desde` to `hasta` (0: the last) on `impresora`; false when it cannot.
    bool ImprimePaginas(QPrinter& impresora, int desde = 1, int hasta = 0);
    /// Prints the draft on the printer the user chooses, which the dialog opens on the program's
    /// printer, the pages of the range chosen there (command 57607 and the preview's button).
    void OnFilePrint();
    /// The preview's Close: back to the page shown before; the draft's frame ends.
    void CierraVistaPrevia();

    CMyPreviewView* vistaPrevia() const { return m_vistaPrevia; }
    CKodalDoc& declaracion() const { return m_declaracion; }

    double EscalaX = 1.0;
    double EscalaY = 1.0;
    CMetaFile Imagen;
    Hojas HojasExtra{};
    int TotalHojasExtra = 0;

private:
    void OnPrepareDC(CDC* dc, QSize area);
    void OnBeginPrinting();
    void OnEndPrinting();
    /// Makes `Lista` for page `p` of the form: 1 made, 0 no such page.
    int CreaListaPagina(int p);
    void PintaControlesBorrador(CDC* dc, QSize area);
    void PintaBorrador(CDC* dc, QSize area);

    CKodalDoc& m_declaracion;
    /// The field font, from the start of a print run to its end.
    std::unique_ptr<LOGFONT> Fuente;
    std::unique_ptr<PageControlList> Lista;
    std::unique_ptr<QPrinter> m_impresoraPrevia;
    CMyPreviewView* m_vistaPrevia = nullptr;
    /// The frame shown before the draft opened, to which Close returns.
    QPointer<CMDIChildWnd> m_marcoAnterior;
    /// The main window the draft's frame opened in.
    QPointer<CMDIFrameWnd> m_principal;
    /// The draft texts as the page's cells show them (Windows-1252).
    std::string m_textoBorrador;
};
