#pragma once

#include <QPixmap>
#include <QPushButton>

#include <array>

/// A push button drawn from four images of one bitmap: normal, pushed, focused, disabled.
class CMappedBitmapButton : public QPushButton {
public:
    explicit CMappedBitmapButton(QWidget* padre = nullptr);

    /// Loads bitmap `id` (four images side by side) and sizes the button to one image.
    bool CreaBoton(int id);
    bool CargaBitmap(int id);
    int bitmap() const { return m_id; }
    /// Index of the image drawn in the current state.
    int imagenActual() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    std::array<QPixmap, 4> m_imagenes;
    int m_id = -1;
};
