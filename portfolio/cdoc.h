#pragma once

#include <portfolio/ccartera.h>
#include <portfolio/ccarterars.h>
#include <portfolio/cconfiguracion.h>
#include <portfolio/cobservadordoc.h>
#include <portfolio/coperacion.h>
#include <portfolio/coperacionrs.h>
#include <portfolio/registroresultado.h>
#include <portfolio/usotitulares.h>

#include <platform/base/resultado.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pradel {

class CServiciosCartera;

// The one document of pradel: the holders and operations database, the holder list in
// memory, the current holder, the holder locks, the grid's editing protocol and the gains run.
class CDoc {
public:
    CDoc(CConfiguracion configuracion, CServiciosCartera& servicios);
    ~CDoc();
    CDoc(const CDoc&) = delete;
    CDoc& operator=(const CDoc&) = delete;

    void AnadeObservador(CObservadorDoc* o);
    void QuitaObservador(CObservadorDoc* o);

    // Life cycle.
    bool OnNewDocument();
    void OnCloseDocument();
    bool OpenPortfolioDatabase();
    bool CierraBasesDatos();
    void AplicaIdioma(char letra, const std::string& textoSinTitular);
    // The name of a new holder, with "%d" for its number (Windows-1252).
    void PonFormatoNuevoTitular(const std::string& formato) { m_formatoNuevo = formato; }
    // What a compaction that ends well says, in the interface language (Windows-1252).
    void PonTextoReorganizado(const std::string& texto) { m_textoReorganizado = texto; }
    /// The text that tells of a compaction of database `ruta` that failed with a system error, in
    /// the interface language (UTF-8); without it, the failure's own text.
    void PonTextoErrorSistema(std::function<std::string(const std::string& ruta, const Fallo&)> texto)
    {
        m_textoErrorSistema = std::move(texto);
    }
    // What keeps the holders database from opening, seen before any connection to it: its folder
    // or the file is not there, the file is not there and its folder may not be written (so it
    // cannot be put there either), the file is empty (0 bytes), or the user may not read it or
    // enter its folder.
    enum class FaltaCarteras { Ninguna, Carpeta, Fichero, CarpetaSinEscritura, Vacio, Ilegible };
    static FaltaCarteras CompruebaCarteras(const std::string& ruta);
    // What the user is told in each case, in the interface language (Windows-1252): %1 the
    // file, %2 its folder.
    void PonTextoFaltaCarteras(FaltaCarteras falta, const std::string& texto) { m_textosFalta[falta] = texto; }
    // What keeps the open holders database from being written (the file, its folder or a file
    // beside it), as the user saw it when it was opened; empty when it may be written. Such a
    // database is open for reading only: its holders are shown and selected, locking none.
    const std::string& SinEscritura() const { return m_sinEscritura; }
    // The holders database the settings name.
    std::string RutaCarteras() const;
    const std::string& Titulo() const { return m_titulo; }
    const CConfiguracion& Configuracion() const { return m_configuracion; }

    // Holders.
    void CargaTitulares(bool sinAvisos);
    void ActualizaTitulares();
    std::string NuevoTitular();
    bool GuardaTitular(CCartera& cartera, bool esNuevo);  // database errors pass to the caller
    // `fallo`, when given, says whether the table could not be read (the user was told once).
    bool ExisteTitular(const std::string& nombre, bool* fallo = nullptr);
    bool CambiaNombreTitular(const std::string& viejo, const std::string& nuevo);
    void SeleccionaTitular(const std::string& nombre, bool refiltra);
    // `fallo`, when given, says whether the database failed (the user was told once).
    int BloqueaTitular(const std::string& nombre, bool* fallo = nullptr);
    int DesbloqueaTitular(const std::string& nombre, bool* fallo = nullptr);
    int BloqueadoPorOtro(const std::string& nombre);
    // Deletes the holder and its operations in one transaction; false when another
    // computer holds its lock or the database fails (then `fallo`, when given, says so).
    bool BorraTitular(const std::string& nombre, bool* fallo = nullptr);
    const std::string& DameTitularActual() const { return m_titularActual; }
    int32_t DameIdTitularActual() const { return m_idTitularActual; }
    const std::map<std::string, CCartera>& Titulares() const { return m_titulares; }

    // Operations (the grid's record interface; kind 2). Database errors pass to the caller
    // unless said otherwise.
    bool OrdenaOperaciones(int tipo, const std::string& orden);
    long NumeroRegistros(int tipo) const;
    long CuentaOperaciones() const;
    bool SiguienteRegistro(int tipo);
    std::optional<int64_t> DameMarca(int tipo) const;
    bool VeAMarca(int tipo, std::optional<int64_t> marca, bool mover);
    void LeeOperacion(std::optional<int64_t> marca, COperacion& op);
    bool DameTextoCampo(int tipo, int numCampo, std::string& texto);
    bool RecorreCamposGrid(int tipo, const std::function<void(const CDefinicionCampo&)>& llamada);
    bool ValidaCampo(int tipo, int numCampo, const std::string& texto);
    // The field's message for a text it cannot take (its characters or its length).
    void AvisaCampoNoValido(int tipo, int numCampo);
    // Mode 0 set a field, 1 commit, 2 cancel.
    bool EditaOperacion(int tipo, int numCampo, const std::string& texto, int modo);
    bool EstaEditando(int tipo) const;
    void BorraOperacion();

    // Commands without their windows.
    bool AvisaResultados();  // shows "PL00003" when the last run was inconsistent; true then
    bool IrATitular(const std::string& nombre);
    void IrAOperacion(const CBusquedaOperacion& busqueda);
    bool CompactDatabases();

    // Gains run over the current holder; true when consistent and no database error.
    bool CalculaGanancias();
    bool Inconsistente() const { return m_inconsistente; }

    // While it lives, the reads of the holders database share one read transaction, so that the
    // file's locks are taken once for a whole grid, and the operations' values are read all at
    // once; nothing when a transaction is open already.
    class LecturaAgrupada {
    public:
        explicit LecturaAgrupada(CDoc& doc);
        ~LecturaAgrupada();
        LecturaAgrupada(const LecturaAgrupada&) = delete;
        LecturaAgrupada& operator=(const LecturaAgrupada&) = delete;

    private:
        db::Conexion* m_bd = nullptr;
        COperacionRS* m_operaciones = nullptr;
    };

    // The open connections; null while closed.
    db::Conexion* BaseCarteras() { return m_bdCarteras.get(); }
    db::Conexion* BaseReferencia() { return m_bdReferencia.get(); }
    COperacionRS* Operaciones() { return m_operaciones.get(); }

private:
    void Avisa(int hint, const CObjetoAviso& objeto = {});
    void InformaErrorDao(const std::exception& e);
    void MuestraErrorCampo(int tipo, int numCampo, const std::string& error);
    std::string RutaReferencia() const;
    bool VeATitular(const CCartera& c);
    bool CompactaUna(const std::string& ruta, const std::string& temporal);

    CConfiguracion m_configuracion;
    CServiciosCartera& m_servicios;
    std::vector<CObservadorDoc*> m_observadores;

    std::unique_ptr<db::Conexion> m_bdCarteras;
    std::unique_ptr<db::Conexion> m_bdReferencia;
    std::unique_ptr<CCarteraRS> m_rsTitulares;
    std::unique_ptr<COperacionRS> m_operaciones;

    std::string m_sinTitular = "Sin titular";
    std::string m_formatoNuevo = "Nuevo titular %d";
    std::string m_textoReorganizado = "Reorganizaci\xF3n de datos finalizada correctamente.";
    std::function<std::string(const std::string&, const Fallo&)> m_textoErrorSistema;
    std::map<FaltaCarteras, std::string> m_textosFalta = {
        {FaltaCarteras::Carpeta, "No se encuentra la carpeta %2 de la base de datos de titulares %1."},
        {FaltaCarteras::Fichero, "No se encuentra la base de datos de titulares %1."},
        {FaltaCarteras::CarpetaSinEscritura,
         "No se encuentra la base de datos de titulares %1, y su carpeta %2 no admite escritura."},
        {FaltaCarteras::Vacio,
         "La base de datos de titulares %1 est\xE1 vac\xED"
         "a (0 bytes)."},
        {FaltaCarteras::Ilegible,
         "No se puede leer la base de datos de titulares %1: el usuario que ejecuta el programa no tiene "
         "permiso para leer el fichero o para entrar en su carpeta %2."}};
    std::string m_sinEscritura;
    // The holders this copy has locked, as the other copies on this computer see them.
    CUsoTitulares m_uso;
    std::string m_titulo;
    std::map<std::string, CCartera> m_titulares;
    std::string m_titularActual;
    int32_t m_idTitularActual = 0;
    std::optional<int64_t> m_marcaEdicion;

    // State of the gains run.
    std::string m_valorActual;
    bool m_inconsistente = false;
};

}  // namespace pradel
