#pragma once

#include <controls/clistaedit.h>
#include <dialogs/base/ctemplatedlg.h>

#include <string>

class CBaseDatos;
class CEditEx;
class CMensajeDlg;

/// Dialog 294 "EPIGRAFES": the activity heading of an activity, chosen from the headings list of a
/// section (artists and sportsmen, professionals, business) or found by its number. The caller
/// puts the code and the section byte in before the run and takes them back after IDOK.
class CDlgEpigrafes : public CTemplateDlg {
public:
    /// `local` holds the headings table; `idioma` is the interface language letter.
    CDlgEpigrafes(QWidget* padre, CBaseDatos* local, char idioma);

    static PlantillaDialogo Plantilla();
    /// Where keyed messages go.
    void PonMensajes(CMensajeDlg* mensajes) { m_mensajes = mensajes; }

    /// The code as stored (five characters: three digits, '.', one digit; or three characters).
    void PonCodigo(const std::string& codigo);
    std::string Codigo() const;
    void PonSeccion(unsigned char seccion) { m_seccion = seccion; }
    unsigned char Seccion() const { return m_seccion; }
    /// The section choice: 0 artists, 1 professionals, 2 business.
    int Eleccion() const { return m_eleccion; }
    std::string Descripcion() const;

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id) override;
    int OnValorCambiado(int id) override;
    int OnCambioTexto(int id) override;
    int OnSeleccionCampo(int id) override;

    void OnBuscar();
    /// Stored form to edited form: a fourth character that is neither NUL nor blank is replaced by
    /// the fifth, and the fifth becomes NUL.
    static void CodigoAPantalla(char* codigo);
    /// Edited form to stored form: a fourth character that is neither NUL nor blank moves into the
    /// fifth place and the fourth becomes '.'.
    static void CodigoADatos(char* codigo);

private:
    void eligeSeccion(int eleccion);
    void habilitaSecciones();
    void muestra();
    void coloca();

    CBaseDatos* m_local;
    CMensajeDlg* m_mensajes = nullptr;
    char m_idioma;
    char m_codigo[6] = {};
    unsigned char m_seccion = 0;
    char m_descripcion[48] = {};
    char m_filtro[2] = {'1', '\0'};
    EnlaceLista m_enlace;
    int m_eleccion = 1;
    bool m_iniciado = false;
    CEditEx* m_editCodigo = nullptr;
    CListaEpigrafe* m_lista = nullptr;
    CEditEx* m_busca = nullptr;
};
