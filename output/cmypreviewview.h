#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

class CMappedBitmapButton;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

/// The print preview window: Qt's preview of `impresora`'s pages under the toolbar 310 of bitmap
/// buttons (print, previous, next, one or two pages, zoom in, zoom out) and "&Cerrar". Who opens it
/// draws the pages (`m_pinta`), prints them (`m_imprime`) and ends the preview (`m_cierra`).
class CMyPreviewView : public QWidget {
public:
    static constexpr int kCerrar = 58112;
    static constexpr int kPaginas = 58113;
    static constexpr int kSiguiente = 58114;
    static constexpr int kAnterior = 58115;
    static constexpr int kImprimir = 58116;
    static constexpr int kAmpliar = 58117;
    static constexpr int kReducir = 58118;

    /// Bitmaps of the buttons: four images side by side (normal, pushed, focused, disabled).
    static constexpr int kBitmapAmpliar = 321;
    static constexpr int kBitmapAnterior = 323;
    static constexpr int kBitmapSiguiente = 324;
    static constexpr int kBitmapUnaPagina = 326;
    static constexpr int kBitmapImprimir = 327;
    static constexpr int kBitmapDosPaginas = 328;
    static constexpr int kBitmapReducir = 329;
    static constexpr int kBitmaps[] = {kBitmapAmpliar,  kBitmapAnterior,   kBitmapSiguiente, kBitmapUnaPagina,
                                       kBitmapImprimir, kBitmapDosPaginas, kBitmapReducir};
    /// The picture of button bitmap `id` (null for any other id); the program registers them at start.
    static QIcon Bitmap(int id);

    CMyPreviewView(QPrinter& impresora, QWidget* padre = nullptr);
    ~CMyPreviewView() override;

    /// Builds the toolbar and attaches its buttons to their bitmaps; -1 when a bitmap is missing.
    int OnCreate();
    /// The preview's pages are drawn again (their number may have changed).
    void Actualiza();

    /// State of the one/two pages button and of the paging and zoom buttons.
    void OnUpdatePaginas();
    void OnUpdateImprimir();
    void OnPreviewClose();

    /// The toolbar's button `id` (58113-58118), or null.
    CMappedBitmapButton* boton(int id) const;
    QPushButton* botonCerrar() const { return m_cerrar; }
    QWidget* barra() const { return m_barra; }
    QPrintPreviewWidget* vista() const { return m_vista; }
    /// The page shown (from 1).
    int paginaActual() const;

    /// 1 while the page-count button shows the one-page picture.
    int DosPaginas = 0;
    std::function<void(QPrinter*)> m_pinta;
    std::function<void()> m_imprime;
    std::function<void()> m_cierra;

private:
    void ampliacion(int paso);

    QWidget* m_barra = nullptr;
    QPrintPreviewWidget* m_vista = nullptr;
    CMappedBitmapButton* m_botones[6] = {};
    QPushButton* m_cerrar = nullptr;
    /// 0 the whole page, 1 the page's width, 2 twice the width.
    int m_ampliacion = 0;
};
