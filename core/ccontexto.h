#pragma once

#include <core/cbasedatos.h>
#include <core/cmensajedlg.h>

#include <platform/base/registro.h>

#include <string>
#include <string_view>

/// Settings file of the main program.
constexpr const char* ARCHIVO_PERFIL = "NELVARW.INI";

/// What the parts of the program share for the whole run: the settings read from the profile, the
/// two database connections, the keyed messages and the log. The application owns one and hands it
/// to what needs it; a tool or a test builds its own, so nothing is left behind from one to the next.
/// Per-declaration state (person view, currency, zoom ...) lives on the declaration's document.
class CContexto {
public:
    CContexto();
    ~CContexto();
    CContexto(const CContexto&) = delete;
    CContexto& operator=(const CContexto&) = delete;

    // Settings texts, named after their profile keys. Folders end in '/'; file names are appended.
    std::string IdiomaV = "e";      ///< interface language letter: e, c, g or v
    std::string IdiomaI = "e";      ///< its first letter chooses the language of the holder names
    std::string IdioDisp = "1000";  ///< character i is '1' when language i may be chosen
    std::string Zoom = "1.0";       ///< zoom of the page views, "%1.2f" once the user changed it
    std::string Etiqueta;
    std::string DirBase;
    std::string DirBDRed;
    std::string DirBDLocal;
    /// State of the sections bar (0 hidden, 1 docked, 2 floating, 3 hidden at the next opening only).
    int BarApartados = 2;
    int Asistente = 0;
    /// Largest number of stored declarations (the index and the transfer files size themselves by it).
    int MaxDeclaraciones = 50;
    /// Connect strings of the two databases (";PWD=..."); the passwords are settings.
    std::string ConexionRed;
    std::string ConexionLocal;
    /// The program's version text written at the head of transfer files; empty when unknown.
    std::string VersionPrograma;
    /// Set once an amount too large for a module list has been reported: the warning shows once a run.
    bool AvisoImporteMostrado = false;

    /// The interface language letter, always one of e, c, g, v ('e' for anything else).
    char LetraIdioma() const;

    /// The shared, writable declarations database and the read-only reference database.
    CBaseDatos& baseDatosRed() { return m_red; }
    CBaseDatos& baseDatosLocal() { return m_local; }
    /// The keyed messages, read from the reference database in the interface language.
    CMensajeDlg& mensajes() { return m_mensajes; }

    /// The log of the failures the user is not shown (standard error until a file is given).
    const CRegistro& registro() const { return m_registro; }
    void PonRegistro(CRegistro registro) { m_registro = std::move(registro); }
    /// Adds one entry to the log.
    void Anota(std::string_view origen, std::string_view texto) const { m_registro.Anota(origen, texto); }

private:
    CRegistro m_registro;
    CBaseDatos m_red;
    CBaseDatos m_local;
    CMensajeDlg m_mensajes;
};

/// True for the four language letters.
bool EsLetraIdioma(char letra);
