#pragma once

#include <core/ccatalogoactividades.h>
#include <core/cdatosmod.h>
#include <platform/ui/cdialog.h>

#include <cstdint>
#include <string>

class CContexto;
class QListWidget;
class QScrollBar;

/// Scroll-bar requests.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

/// Dialog 63: chooses a business activity of the catalogue. The codes and the descriptions of the
/// activities the mode offers stand side by side, row for row; below, the epigraphs and the long
/// description of the highlighted one. The list the user enters sorts both lists by its column.
/// On OK the chosen activity is loaded into `datos()`; an absent activity record means nothing
/// was chosen. "C&onsultar" shows the module data of the highlighted activity (modes 1 to 3).
class CDlgSelActividad : public CDialog {
public:
    /// On the reference database of `contexto`, with the default table names and mode word 0.
    CDlgSelActividad(CContexto& contexto, QWidget* padre = nullptr);

    static PlantillaDialogo Plantilla();

    /// The nine tables: activities, long descriptions, epigraphs, income-tax limits, VAT
    /// percentage, VAT modules, income-tax modules, module texts, minimum quota.
    void PonTablas(const std::string& actividades, const std::string& descripciones, const std::string& epigrafes,
                   const std::string& limites, const std::string& porcentaje, const std::string& modulosIva,
                   const std::string& modulosIrpf, const std::string& textosModulos, const std::string& cuotaMinima);
    void PonTablas(const TablasActividades& tablas) { m_catalogo.PonTablas(tablas); }
    /// Stores the mode word and answers the previous one.
    std::int32_t PonModo(std::int32_t palabra) { return m_catalogo.PonModo(palabra); }
    /// The activity to highlight on opening (above 0), else the key (five characters or fewer)
    /// whose best match is highlighted.
    void PonInicial(std::int32_t id, const std::string& clave)
    {
        m_idInicial = id;
        m_claveInicial = clave.substr(0, 5);
    }
    /// Loads activity `id` with `epigrafe` into `datos()`; answers 1.
    int CargaModulos(std::int32_t id, const std::string& epigrafe);

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id) override;

    void OnSelChangeCodigo();
    void OnSetFocusCodigo();
    void OnSetFocusActividad();
    void OnConsultar();
    void OnAyuda();
    /// Help topic 244 for business activities under modules (mode 3), 281 for farming (mode 5),
    /// 2 otherwise.
    int TemaAyuda() const override;
    /// A scroll bar's request (SB_* code); moves both lists.
    void OnVScroll(int codigo, int posicion);

    const CDatosMod& datos() const { return m_datos; }
    CDatosMod& datos() { return m_datos; }
    CContexto* contexto() const { return &m_contexto; }
    const CCatalogoActividades& catalogo() const { return m_catalogo; }
    QListWidget* listaCodigos() const { return m_codigos; }
    QListWidget* listaActividades() const { return m_actividades; }
    QListWidget* listaEpigrafes() const { return m_epigrafes; }
    /// The list whose label is emphasised (337 or 341).
    int listaResaltada() const { return m_resaltada; }
    /// The range of the two scroll bars.
    int rangoDesplazamiento() const;

    /// Runs the module data dialog of the mode; the default runs it modally. Tests replace it.
    virtual void EjecutaDatosActividad(CDialog& dialogo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void llenaListas(const std::string& indice);
    void seleccionaPorDescripcion(std::int32_t id);
    void seleccionaFila(QListWidget* lista, int fila);
    void muestraDescripcion(std::int32_t id);
    void llenaEpigrafes(std::int32_t id);
    void cambioSeleccion(QListWidget* lista);
    void ponResaltada(int lista);
    void sincronizaBarras(int posicion);
    std::int32_t idFila(QListWidget* lista, int fila) const;
    /// The list's chosen row: its current row when highlighted, else -1 (a current row the list
    /// only took with the focus, no row highlighted, chooses nothing).
    int filaElegida(const QListWidget* lista) const;
    /// Loads the modules of the activity chosen in the codes' list, with the heading highlighted;
    /// false when no activity is chosen.
    bool cargaElegida();

    CContexto& m_contexto;
    CCatalogoActividades m_catalogo;
    CDatosMod m_datos;
    std::int32_t m_idInicial = 0;
    std::string m_claveInicial;
    int m_pendiente = 0;
    int m_resaltada = 0;
    bool m_ocupado = false;
    /// The list under a mouse button still held, and whether its re-sort waits for the release.
    QListWidget* m_pulsada = nullptr;
    bool m_ordenPendiente = false;
    QListWidget* m_codigos = nullptr;
    QListWidget* m_actividades = nullptr;
    QListWidget* m_epigrafes = nullptr;
    QScrollBar* m_barraMedio = nullptr;
    QScrollBar* m_barraDerecha = nullptr;
};
