#pragma once

#include <platform/ui/cdialog.h>

#include <memory>
#include <string>

class CBaseDatos;
class CContexto;
class CTabla;
class CGridCtrl;
class QLineEdit;

/// Dialog 91: the declarations stored in DatosDec in a grid, filtered by kind; chooses one to
/// open, adds a new one (key and kind only), deletes one or finds one by name. A list that cannot
/// be read whole is reported ("LIS0001") and logged, never shown as complete.
class CDlgIndiceDeclaraciones : public CDialog {
public:
    /// On the context's databases, messages, log and declaration limit.
    explicit CDlgIndiceDeclaraciones(CContexto& contexto, QWidget* padre = nullptr);

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    int notify(int id, int codigo) override;
    intptr_t WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam) override;
    /// Seleccionar: opens the current row's declaration (or the one just added).
    void OnOK() override;
    int TemaAyuda() const override;

    void OnAlta();
    void OnBaja();
    void OnBuscar();
    void OnNavega(int id);
    void OnFiltro();
    /// A grid notification naming row `fila`.
    void OnNotificacionGrid(int fila);
    /// The name box changed.
    void OnCambioNombre();
    /// Message 1036 from the grid: double click on row `fila`.
    void OnDobleClic(int fila);

    // The context's databases unless the caller gives others.
    CBaseDatos* m_red;
    CBaseDatos* m_local;
    /// In: 1 starts on the name box. Out: 1 when a declaration was added.
    int m_nueva = 0;

    // Results (Windows-1252).
    /// The chosen declaration's name without trailing blanks, or a new one's padded to 50.
    std::string m_clave;
    /// Second result text: always empty.
    std::string m_texto;
    /// 0 income tax, 1 wealth tax.
    int m_tipoEleccion = 0;

    // State.
    int m_fila = 0;
    int m_verRenta = 1;
    int m_verPatrimonio = 1;
    int m_hayHueco = 1;
    int m_paso = 10;
    int m_columnas = 3;
    int m_maximo;
    long m_cuenta = 0;

    CGridCtrl* grid() const { return m_grid; }
    QLineEdit* cajaNombre() const;
    static PlantillaDialogo Plantilla();

private:
    bool compruebaTabla();
    /// DatosDec on the network database, or null (the failure logged).
    std::unique_ptr<CTabla> abreDatosDec();
    /// Whether the network database may be written (it was not opened read-only).
    bool escribible() const;
    /// The list could not be read whole: the user is told, the cause goes to the log.
    void listaIncompleta(const std::string& causa);
    void leeLista();
    void llenaYSelecciona();
    void habilitaBotones(int seleccion);
    void haceActual(int fila, int columna);
    void ponNombre(const std::string& textoUtf8);
    void ponDefecto(int id);
    void ponTipoEleccion(int tipo);
    /// The header texts of the grid in the current language.
    void ponCabeceras();
    void centra();

    CContexto& m_contexto;
    CGridCtrl* m_grid = nullptr;
};
