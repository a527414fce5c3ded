#pragma once

#include <output/cinetobj.h>

#include <dialogs/base/iprogresointernet.h>
#include <platform/base/resultado.h>

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CKodalDoc;
class PageControlList;
class TemporalJunto;

/// One page of a form's data file: the control-list kind (the record's page number), the page
/// whose companion list and reference rows give the fields, the page whose description is read,
/// and whether the page is written even without data.
struct PaginaInternet {
    int tipo;
    int pagina;
    int descripcion;
    bool siempre;
};

/// Base of the data-file writers: turns a declaration into page records, one text line per sheet of
/// each page that is written: the model (3 digits), the page (2 digits), the sheet flag (a blank for
/// the first sheet, "C" for each continuation sheet), then the page's transmitted fields in their
/// order, each at its fixed width, and CR LF. The same records are the submission file and the
/// input of printing.
///
/// The file is written to a private temporary in the target's folder (TemporalJunto) and renamed when
/// complete: a failure or Cancel leaves nothing at the name, for both forms, and removes what the
/// name held before.
class CFicheroInternet {
public:
    explicit CFicheroInternet(CKodalDoc& documento);
    virtual ~CFicheroInternet();
    CFicheroInternet(const CFicheroInternet&) = delete;
    CFicheroInternet& operator=(const CFicheroInternet&) = delete;

    virtual void PonCancelado(int cancelado) { Cancelado = cancelado; }
    /// Writes the records to `nombre`: 1 written; 0 failed or cancelled, with `Error()` saying why.
    /// `imprimiendo` only changes what the progress window shows; without one nothing is shown.
    int GrabaFichero(const std::string& nombre, int imprimiendo, IProgresoInternet* progreso = nullptr);
    /// The same records into `registros`, for the print: they never reach a disk. 1 written; 0 failed
    /// or cancelled, with `Error()` saying why.
    int GrabaRegistros(std::string& registros, IProgresoInternet* progreso = nullptr);
    /// The page loop: 1 every page done; 0 at the first failed page or at Cancel.
    int GrabaPaginas(IProgresoInternet* progreso);
    /// Page `indice` (from 0) of the form's page set: 1 written or skipped; 0 failed or cancelled.
    int GrabaPagina(int indice, IProgresoInternet* progreso);
    /// Creates the companion list of page kind `tipo`, loaded with its telematic columns and bound
    /// to the document: 1 when the page is to be written; 0 when it is not (no such page, not
    /// loaded, or without data and not always written).
    virtual int CreaListaPagina(int tipo);
    /// Builds the record of the current sheet and writes its prefix: 1, or 0 when a field fails.
    virtual int GrabaPrefijo(int tipo, int flag);
    virtual int ConstruyeReferencia() { return 1; }

    /// Fills `ListaCampos` for the current sheet of `ListaPagina`: 1 built; 0 when the page's
    /// field orders are unsound or a field cannot be formatted.
    int ConstruyeRegistro(int tipo, int flag);
    /// Writes the text of every field of `ListaCampos`, in order, with nothing between them.
    void GrabaTextos();
    /// Adds 1 to the width of every "R" telematic format of the page list (the first sheet of a
    /// euro declaration).
    void AmpliaFormatosR();

    /// Check digit of a reference text (points skipped): 7 - (number mod 7), 0 when it divides.
    static int DigitoControl(const std::string& texto);
    /// The transmitted fields of a page list must carry the orders 1 to n once each (n fields
    /// whose order is not 999): n, or the failure naming the page, the field and its order.
    static Resultado<int> CompruebaOrdenes(const PageControlList& lista);

    /// The form's pages, in writing order.
    virtual std::span<const PaginaInternet> Paginas() const = 0;
    /// The record's model (100, 200 or 714).
    virtual int Modelo() const = 0;
    /// The kind of data test of `PageControlList::PageHasData`.
    virtual int TipoDatos() const = 0;
    /// The document line and the declaration-type line of the progress window.
    virtual std::string LineaDocumento() const = 0;
    virtual std::string LineaTipo() const = 0;
    /// Whether the pages of the declaration's currency are written at all.
    virtual bool MonedaEscrita() const { return true; }
    /// A new companion list of page `pagina` without view; null when the program lacks the page.
    virtual std::unique_ptr<PageControlList> NuevaLista(int pagina) const;
    /// Reads the description row of page `pagina`: 1 read; 0 (the document told the user) skips the page.
    virtual int LeeDescripcion(int pagina);

    /// Why the last GrabaFichero failed (empty when it did not).
    const std::string& Error() const { return m_error; }
    /// Whether the last GrabaFichero stopped at the user's Cancel.
    bool Cancelada() const { return m_cancelado; }

    std::unique_ptr<PageControlList> ListaPagina;
    std::vector<CInetObj> ListaCampos;
    int Cancelado = 0;
    std::string NombreFichero;
    std::string Referencia;
    CKodalDoc* Documento;

protected:
    /// Writes `texto` to the open file.
    void escribe(const std::string& texto);
    void fallo(std::string texto);
    /// Adds to the failure the text that the file written before is still there (none: nothing).
    void anadeAnterior(const std::string& texto);

private:
    void cierraFichero();

    std::FILE* m_fichero = nullptr;
    std::unique_ptr<TemporalJunto> m_temporal;
    std::string m_error;
    bool m_falloEscritura = false;
    bool m_cancelado = false;
    bool m_imprimiendo = false;
};
