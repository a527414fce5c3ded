#pragma once

#include <platform/ui/cdialog.h>

#include <string>

class QComboBox;
class QLabel;
class QPainter;
class QPushButton;

namespace pradel {

class CDocumentoCartera;
class CVSFlexGrid;
struct RegistroResultado;

// Dialog 170 "Resultados": the gains and losses that the last gains run left for the current
// holder, one period at a time (up to one year, over one year), with printing under a page
// header, a tab-separated copy to the clipboard and an export to a spreadsheet file that is then
// opened.
class CDlgResultados : public CDialog {
public:
    explicit CDlgResultados(CDocumentoCartera& documento, QWidget* padre = nullptr);

    static PlantillaDialogo Plantilla();
    bool OnInitDialog() override;
    bool OnCommand(int id) override;

    void OnSelchangePeriodo();
    void OnImprimir();
    void OnPortapapeles();
    void OnAyuda();
    void ExportToExcel();
    // Fills the grid from the result file of the chosen period.
    void LoadResultFile();
    void AddResultRow(const RegistroResultado& registro);
    // The header of each printed page, from the top of `area` of the page; the bottom it reached.
    int DrawPageHeader(QPainter& p, const QRect& area, int pagina);

    // The text the clipboard gets (UTF-8).
    std::string TextoPortapapeles() const;
    // Writes the spreadsheet; false when the file cannot be written.
    bool EscribeLibro(const std::string& ruta) const;
    // A sheet name the spreadsheet format accepts: at most 31 characters, none of []:*?/\ and
    // no apostrophe at either end (UTF-8).
    static std::string NombreHojaValido(const std::string& nombre);

    CVSFlexGrid* grid() const { return m_grid; }
    QComboBox* periodo() const { return m_periodo; }
    // The period and the explanation as shown (UTF-8).
    std::string textoPeriodo() const { return m_textoPeriodo; }
    std::string explicacion() const { return m_explicacion; }

private:
    // The two heading lines of the chosen period (UTF-8).
    std::pair<std::string, std::string> LineasPeriodo() const;
    std::string Titular() const;

    CDocumentoCartera& m_documento;
    CVSFlexGrid* m_grid = nullptr;
    QComboBox* m_periodo = nullptr;
    QPushButton* m_excel = nullptr;
    std::string m_textoPeriodo;
    std::string m_explicacion;
    std::string m_hastaUnAnio;
    std::string m_superiorAUnAnio;
    int m_altoLinea = 0;
};

}  // namespace pradel
