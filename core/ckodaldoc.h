#pragma once

#include <core/cvalidador.h>
#include <core/gruposmarcas.h>
#include <core/interfacesdocumento.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CContexto;
class CTabla;

/// Codes of NavegaPagina besides a page number (from 1).
enum CodigoNavegacion : int {
    NAVEGA_PRIMERA = 1,
    NAVEGA_SIGUIENTE = 80,
    NAVEGA_ANTERIOR = 90,
    NAVEGA_ULTIMA = 99,
};

/// Check digit of a reference text: every character but '.' counts as a decimal digit (its code
/// minus '0'); r is the number's remainder by 7; the digit is 7 - r, or 0 when r is 0.
char DigitoControl(const std::string& texto);

/// Today's date as DDMMYYYY (eight characters and a terminator) from the program's clock.
void FechaHoy(char* texto);

/// Description of one form page from table Paginasx.
struct PageDescriptor {
    int numeroPagina = 0;
    int TipoDec = 0;
    /// The page image's file name (language letter in place); the folder DirBase is joined to it
    /// when the file is opened, so a folder of any length serves.
    std::string metafichero;
    char TituloPagi[51] = {};
    int NumCuadros = 0;
};

/// Base of the two declaration documents: key and kind, the DatosDec row (loaded, locked from
/// load to close, saved), the page list and navigation, save and close with the save question,
/// printed reference and document number. Headless: windows are reached through IEntornoDocumento;
/// settings, databases and messages come from the program's context.
class CKodalDoc {
public:
    explicit CKodalDoc(CContexto& contexto, IEntornoDocumento* entorno = nullptr);
    virtual ~CKodalDoc();
    CKodalDoc(const CKodalDoc&) = delete;
    CKodalDoc& operator=(const CKodalDoc&) = delete;

    /// Adds the row of a new declaration to `tabla` (DatosDec, open table-type) in one commit,
    /// complete, so that a crash before the document's first save leaves a declaration that opens:
    /// the key (blank-padded to 50), the kind (0, income tax not yet saved, for `eleccion` 0;
    /// 3, wealth tax, for 1), the language letter and an empty block of the form's size.
    /// 1 when stored; 0 with nothing stored.
    static int GrabaFilaNueva(CTabla& tabla, const std::string& clave, int eleccion, char idioma);

    // Document interface.
    virtual int GeneraReferencia(const char* nif, int persona);
    /// Finds and holds the DatosDec row, reads its kind and key, then its block (a row just
    /// created has none); 0 with the row released when any step fails.
    virtual int LeeDeclaracion();
    virtual int GrabaDeclaracion();
    virtual int Calcula(int flag);
    virtual int EstaImpresa() { return 0; }
    virtual void MarcaImpresa(unsigned char valor) { (void)valor; }
    virtual void Imprime() {}
    /// The texts the print takes from the declaration as it stands.
    virtual DatosImpresion DatosParaImprimir() { return {}; }
    /// Whether the form's printing exists in this program; the print commands stay greyed until then.
    virtual bool ImpresionDisponible() const { return false; }
    virtual int IniciaDeclaracion(const std::string& clave, int texto, int modo);
    virtual int MuestraPagina(const std::string& clasePagina, int campo, int noUsado = 0);
    virtual int OperacionReservada() { return 1; }
    virtual void NavegaPagina(int codigo);
    virtual void CreaListaPaginas(int flag) { (void)flag; }
    virtual void BorraDatos();
    virtual int ValidaDeclaracion(int modo);
    virtual void RevisaDatos() {}
    /// The bare name of the telematic submission file; empty when the declaration lacks the NIF
    /// (or, for form 100, the person shown has no letter). The NIF keeps only its letters and digits.
    virtual std::string NombreFicheroInternet() const { return {}; }
    /// Command 57612: save, check, dialog 274, the submission file, the printed mark.
    virtual void OnPresentacionTelematica() {}
    virtual int OnNewDocument();

    /// The data block and its size (67,280 or 21,960 bytes).
    virtual unsigned char* Bloque() = 0;
    virtual const unsigned char* Bloque() const = 0;
    virtual std::size_t TamanioBloque() const = 0;

    /// What a change of the block means for the modified flag: entered data marks the document
    /// modified when a byte changes; bytes derived from other data never do.
    enum class CambioBloque { Dato, Derivado };
    /// The document's one change path for its block: refuses bytes outside the block, writes
    /// `n` bytes at `desplazamiento` and marks the document modified when they differ from what
    /// was there (for entered data). Views are told once by the operation that makes the change.
    void EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n,
                       CambioBloque cambio = CambioBloque::Dato);
    /// The same for `n` bytes of value `valor`.
    void RellenaBloque(std::size_t desplazamiento, unsigned char valor, std::size_t n,
                       CambioBloque cambio = CambioBloque::Dato);

    /// A new declaration given up before it was ever shown: its DatosDec row goes now (string 201
    /// when it cannot), and closing the document deletes nothing more.
    void AbandonaDeclaracionNueva();
    /// Commits the field being edited on the active page view; its acceptance, or 0 when nothing
    /// was pending.
    int ActualizaCampoActivo();
    int LeeDescripcionPagina(int pagina, PageDescriptor* descriptor);
    void ValidaEImprime();
    /// The 14-character document number for form code `modelo`.
    std::string GeneraJustificante(int modelo, const char* nif, int persona);

    // Commands.
    void OnFileSave();
    bool SaveModified();
    /// Closes the declaration; false when the user cancelled the save question.
    bool OnCloseDocument();
    void OnPaginaAnterior() { NavegaPagina(NAVEGA_ANTERIOR); }
    void OnPrimeraPagina() { NavegaPagina(NAVEGA_PRIMERA); }
    void OnPaginaSiguiente() { NavegaPagina(NAVEGA_SIGUIENTE); }
    void OnUltimaPagina() { NavegaPagina(NAVEGA_ULTIMA); }
    /// The page number chosen in the go-to-page dialog.
    void OnPaginaElegida(int numero) { NavegaPagina(numero); }
    void OnEstadoDeclaracion();

    // Command states.
    bool OnUpdateGuardar() const { return m_modificado; }
    bool OnUpdateAtras() const { return m_paginaActual > 0; }
    bool OnUpdateSiguiente();
    bool OnUpdateUltima() const { return m_paginaActual >= 0 && m_paginaActual != m_ultimaPagina; }

    bool IsModified() const { return m_modificado; }
    void SetModifiedFlag(bool modificado = true) { m_modificado = modificado; }

    /// The key, blank-padded to 50 characters, then two zero bytes.
    const char* clave() const { return m_clave; }
    std::string claveSinBlancos() const;
    const std::string& titulo() const { return m_titulo; }
    unsigned char tipo() const { return m_tipo; }
    void PonTipo(unsigned char tipo) { m_tipo = tipo; }
    int modoCreacion() const { return m_modoCreacion; }
    int nuevaDeclaracion() const { return m_nuevaDeclaracion; }
    /// Currency letter of the declaration ('P' pesetas, 'E' euros; 0 before it is read), which the
    /// amount cells of its pages follow.
    char moneda() const { return m_moneda; }
    void PonMoneda(char moneda) { m_moneda = moneda; }
    int vistaPersona() const { return m_vistaPersona; }
    /// The person view that the pages and checks follow (1 family unit, 2 declarant, 3 spouse,
    /// 4 child 1, 5 child 2); 0 for a form without person views.
    virtual int modalidad() const { return 0; }
    /// The five participation flags `SujetosDeclaracion` (family unit, declarant, spouse, child 1,
    /// child 2), or null for a form without them.
    virtual const std::int32_t* sujetosDeclaracion() const { return nullptr; }
    /// The printed reference: a 30-character text and its terminator, or 60 blanks.
    const char* referencia() const { return m_referencia; }
    const char* anio() const { return m_anio; }
    /// Zoom of the declaration's page views (1.0, 1.25 or 1.5).
    double zoom() const { return m_zoom; }
    void PonZoom(double zoom) { m_zoom = zoom; }
    /// Set when data that enter the printed reference or the identification change (pages, family
    /// data); the save rebuilds the references and clears it.
    int identificacionCambiada() const { return m_identificacionCambiada; }
    void PonIdentificacionCambiada(int cambiada) { m_identificacionCambiada = cambiada; }
    /// The one-time overflow message of the amount cells: 1 armed, 0 already shown since the editor
    /// last moved to another field.
    int SinDesbordamiento() const { return m_sinDesbordamiento; }
    void PonSinDesbordamiento(int armado) { m_sinDesbordamiento = armado; }
    const char* etiqueta() const { return m_etiqueta; }
    int paginaActual() const { return m_paginaActual; }
    /// Makes `indice` (from 0) the current page: message 1035 after it showed that page.
    void PonPaginaActual(int indice) { m_paginaActual = indice; }
    int ultimaPagina() const { return m_ultimaPagina; }
    const std::vector<std::string>& listaPaginas() const { return m_paginas; }
    IVistaPagina* vistaActual() const { return m_vistaActual; }
    /// A page view is going: it stops being the current one.
    void OlvidaVista(IVistaPagina* vista)
    {
        if (m_vistaActual == vista)
            m_vistaActual = nullptr;
    }
    int indicadorEstado() const { return m_indicadorEstado; }
    int indicadorCalculo() const { return m_indicadorCalculo; }
    /// True while the document holds its DatosDec row in edit (the row lock).
    bool filaBloqueada() const;
    /// True once the declaration was loaded (found, locked and read).
    bool cargada() const { return m_cargada; }

    CValidador& validador() { return m_validador; }
    CContexto& contexto() const { return m_contexto; }
    IEntornoDocumento& entorno() const { return *m_entorno; }
    void PonEntorno(IEntornoDocumento* entorno);
    /// The check-mark groups of the declaration's open views; a view keeps its share while it
    /// lives, as it may outlive the document.
    const std::shared_ptr<GruposMarcas>& gruposMarcas() const { return m_gruposMarcas; }

    // Identification area, filled by the documents for printing and submission.
    char m_nifPrimero[10] = {};
    char m_nombrePrimero[48] = {};
    char m_nifSegundo[10] = {};
    char m_nombreSegundo[48] = {};
    /// The copy label that printing writes before it draws each copy ("Ejemplar para la
    /// Administración" ...): 60 characters and a terminator, outside the data block.
    char m_ejemplar[61] = {};

protected:
    /// Stores the key: title, blank padding to 50 characters, the checker's key.
    void PonClave(const std::string& clave);
    /// Saving steps shared by both forms: make sure the row is open and held, write kind, key,
    /// language and the whole block, commit, hold the row again. The result is the commit's.
    int EscribeFila(unsigned char tipoGrabado);
    /// Reads `datos` into the block; a value of another size fails with a message and the row
    /// released, the stored value untouched.
    int LeeBloque();
    /// Opens the DatosDec table if needed; true when it was opened here.
    bool AseguraTabla();
    /// Releases the row lock and closes the DatosDec table.
    void SueltaFila();
    void BorraFila();
    /// The reference changed on a printed declaration: every printed sheet must be replaced.
    void AvisaSustituyaHojas();
    void ReconstruyeReferencia(const unsigned char* nif, int persona, int modelo, int numeroPersona,
                               unsigned char* referencia, unsigned char* justificante);

    CContexto& m_contexto;
    CValidador m_validador;
    char m_anio[5] = {};
    char m_referencia[61] = {};
    char m_clave[52] = {};
    std::string m_titulo;
    unsigned char m_tipo = 2;
    int m_modoCreacion = 0;
    char m_moneda = 0;
    int m_vistaPersona = 0;
    char m_etiqueta[20] = {};
    int m_paginaActual = -1;
    int m_ultimaPagina = 0;
    IVistaPagina* m_vistaActual = nullptr;
    int m_indicadorCalculo = 1;
    int m_nuevaDeclaracion = 0;
    double m_zoom = 1.0;
    int m_identificacionCambiada = 0;
    int m_sinDesbordamiento = 1;
    std::vector<std::string> m_paginas;
    int m_indicadorEstado = 0;
    std::unique_ptr<CTabla> m_tabla;
    bool m_modificado = false;
    /// Set by a successful load: a document whose load failed never writes its row.
    bool m_cargada = false;

private:
    IEntornoDocumento* m_entorno;
    std::shared_ptr<GruposMarcas> m_gruposMarcas = std::make_shared<GruposMarcas>();
};
