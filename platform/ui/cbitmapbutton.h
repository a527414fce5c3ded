#pragma once

#include <QPixmap>
#include <QPushButton>

/// An owner-drawn push button showing one of its images by state: up, down (pressed), focus and
/// disabled, each an image of the program's resources by number. A missing focus image draws the
/// up one; the button has a thin border.
class CBitmapButton : public QPushButton {
public:
    explicit CBitmapButton(QWidget* padre = nullptr);

    /// Loads the images (0: none); false when the up image or another one asked for is missing.
    bool LoadBitmaps(int arriba, int abajo = 0, int foco = 0, int desactivado = 0);
    /// The image drawn in the current state: 0 up, 1 down, 2 focus, 3 disabled.
    int imagenActual() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_imagenes[4];
};
