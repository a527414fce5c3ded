#pragma once

#include <calc/bloquedatos100.h>
#include <core/datosimpresion.h>

#include <array>
#include <string>

class CKodalDoc;

/// Answers of the save question (message box with Yes, No and Cancel).
constexpr int RESPUESTA_SI = 6;
constexpr int RESPUESTA_NO = 7;
constexpr int RESPUESTA_CANCELAR = 2;

/// What `ImprimeDeclaracion` returns when the page records could not be written.
constexpr int ImpresionSinRegistros = -2;

/// Update hints of a declaration's views.
constexpr long HINT_REPINTA = 0;
constexpr long HINT_VALORES = 1;
constexpr long HINT_ZOOM = 2;
constexpr long HINT_RECALCULA = 3;
constexpr long HINT_REFRESCA = 5;

/// A form page view as the declaration document sees it.
class IVistaPagina {
public:
    virtual ~IVistaPagina() = default;

    /// Run-time class name of the page ("ORD001", "PAT003" ...).
    virtual std::string NombreClase() const = 0;
    /// 1-based number of a field that must be corrected before the page is left; 0 when none.
    virtual int CampoPendiente() = 0;
    /// Moves the editor to field `campo` (from 0); a negative position does nothing.
    virtual void IrACampo(int campo) = 0;
    /// Makes field `campo` (from 0) the field to activate and opens its editor.
    virtual void ActivaCampo(int campo) = 0;
    /// Page number (201-215, 220, 222 income tax; 301-312 wealth tax).
    virtual int DameNumeroPagina() = 0;
    /// Data exchange towards the screen.
    virtual void MuestraValores() = 0;
    /// Commits the live editor: when it exists and its modified flag is set, stores its value into
    /// the block, asks the page to accept the change, clears the editor's flag and returns the
    /// page's answer (1 accepted, 0 refused). -1 when there was nothing to commit.
    virtual int ConfirmaEditor() = 0;
};

/// What a declaration document asks of its windows: frames, views, bars and message boxes.
/// Every operation has a harmless default so a document runs headless.
class IEntornoDocumento {
public:
    virtual ~IEntornoDocumento() = default;

    /// The page view of the active child frame, or null (no frame, or not a page view).
    virtual IVistaPagina* VistaActiva() { return nullptr; }
    /// Closes the active child frame when its view is not a page view (a draft preview left behind).
    virtual void CierraMarcoSinPagina() {}
    /// Brings the open view of page class `clase` to the top, or creates a frame with a new view of
    /// it. Null when the frame cannot be created.
    virtual IVistaPagina* MuestraVistaPagina(const std::string& clase)
    {
        (void)clase;
        return nullptr;
    }
    /// Closes the frame of every view of the document but `conservar`.
    virtual void CierraOtrasVentanas(IVistaPagina* conservar) { (void)conservar; }
    /// Updates every view of the document with `hint`.
    virtual void ActualizaVistas(long hint) { (void)hint; }
    /// Destroys the document's frames (the close of the class library).
    virtual void CierraVentanas() {}

    /// String 122 with the key for "%s", Yes/No/Cancel with the question icon: RESPUESTA_*.
    virtual int PreguntaGuardar(const std::string& clave)
    {
        (void)clave;
        return RESPUESTA_CANCELAR;
    }
    /// A message box with an OK button showing string `idCadena`.
    virtual void AvisoCadena(int idCadena) { (void)idCadena; }
    /// Text of string `id` of the current resources (UTF-8), `defecto` when there is none.
    virtual std::string Cadena(int id, const std::string& defecto) const
    {
        (void)id;
        return defecto;
    }
    /// Text `clave` of the current language's resources (UTF-8), `defecto` (the Castellano) when
    /// there is none.
    virtual std::string Texto(const std::string& clave, const std::string& defecto) const
    {
        (void)clave;
        return defecto;
    }

    /// Status bar pane `panel` (1 person view, 2 mode) of the main frame.
    virtual void PonTextoPanel(int panel, const std::string& texto)
    {
        (void)panel;
        (void)texto;
    }
    /// Empties the whole status text of the main frame.
    virtual void VaciaTextoEstado() {}
    /// Tells the sections bar the page base of the shown declaration (200 income tax, 300 wealth tax).
    virtual void PonTipoDeclaracion(int base) { (void)base; }
    virtual void OcultaBarraApartados() {}
    /// Forgets the application's key to reopen.
    virtual void OlvidaClaveReabrir() {}
    virtual void CursorEspera(bool espera) { (void)espera; }

    /// The errors and warnings dialog, modal, on the open declaration.
    virtual void MuestraAvisosErrores() {}
    /// Dialog 249: asks for the tax-assignment marks; 0 when not answered.
    virtual int PreguntaAsignacion(int presentacion)
    {
        (void)presentacion;
        return 0;
    }
    /// Message 1035: show page `pagina` (from 1; 100 the family-data wizard) with the editor on `campo`.
    virtual void IrAPagina(int pagina, int campo)
    {
        (void)pagina;
        (void)campo;
    }
    /// The results summary dialog, modal.
    virtual void MuestraResumenResultados() {}

    // Telematic submission.
    /// The errors and warnings dialog of a submission, modal: 6 when the user chose to write the file.
    virtual int ConfirmaAvisosErrores() { return 0; }
    /// Dialog 274 with the proposed bare file name `nombre`: false when cancelled; else `nombre` is the
    /// whole path chosen and `papel` 1 when a paper copy is wanted.
    virtual bool PideFicheroInternet(std::string& nombre, int& papel)
    {
        (void)nombre;
        (void)papel;
        return false;
    }
    /// Writes the declaration's submission file `nombre` with its progress window: 1 written; 0 not
    /// (the user was told why, unless he cancelled).
    virtual int GrabaFicheroInternet(const std::string& nombre)
    {
        (void)nombre;
        return 0;
    }
    /// A message box with an OK button and the exclamation icon showing `texto` (UTF-8).
    virtual void AvisoTexto(const std::string& texto) { (void)texto; }

    // Printing.
    /// The print dialog, the page records and the print with its progress window, then the print
    /// reminder: -1 when the user cancelled the dialog; `ImpresionSinRegistros` when the page records
    /// were not written; 0 printed; another value when nothing was printed (the user was told why,
    /// unless he cancelled the print).
    virtual int ImprimeDeclaracion(const DatosImpresion& datos)
    {
        (void)datos;
        return -1;
    }
};

/// Copies that the family-data wizard edits; the document carries them back only on OK.
struct DatosAsistenteFamiliar {
    std::array<unsigned char, DatosPersonales::Posicion.tamano> personales{};
    std::array<unsigned char, DatosFamiliares::NumDescendientes * DatosFamiliares::TamanoFila> descendientes{};
    std::array<unsigned char, DatosFamiliares::NumAscendientes * DatosFamiliares::TamanoFila> ascendientes{};
    int borraDatos = 0;  ///< set by the wizard after the user's answer to "100W002"
    int modo = 0;        ///< 1 new declaration, 0 edit
    /// The declaration the wizard runs for (its checker, person view, key and new row).
    CKodalDoc* documento = nullptr;
};

/// The family-data wizard, modal over the copies.
class IAsistenteFamiliar {
public:
    virtual ~IAsistenteFamiliar() = default;
    /// Runs the wizard with caption `titulo`; 1 when the user finished with OK.
    virtual int Ejecuta(const std::string& titulo, DatosAsistenteFamiliar& datos) = 0;
};
