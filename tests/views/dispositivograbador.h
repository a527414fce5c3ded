#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

/// A paint device that records what is drawn, in device coordinates: texts with their
/// baseline point, rectangles with their fill, lines and polygons.
class DispositivoGrabador : public QPaintDevice {
public:
    struct Texto {
        QString texto;
        QPointF punto;
        double altoLetra;
        /// Where the text's letters stand: from its baseline up by the font's ascent, down by its
        /// descent, across by its advance.
        QRectF caja = {};
        /// Where its ink stands: the tight box of the drawn letters.
        QRectF tinta = {};
    };
    struct Rect {
        QRectF rect;
        QColor relleno;  ///< invalid when hollow
    };

    explicit DispositivoGrabador(QSize tamano = QSize(1000, 1500));
    ~DispositivoGrabador() override;

    QPaintEngine* paintEngine() const override;

    std::vector<Texto> textos;
    std::vector<Rect> rects;
    std::vector<QLineF> lineas;
    std::vector<QPolygonF> poligonos;

    /// The first text equal to `t`, or null.
    const Texto* busca(const QString& t) const;

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    class Motor;
    QSize m_tamano;
    std::unique_ptr<Motor> m_motor;
};
