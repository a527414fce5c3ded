#pragma once

#include <functional>

class QIcon;
class QPainter;

/// How an icon of 32 x 32 pixels is drawn on a transparent ground.
using DibujoIcono = std::function<void(QPainter&)>;

/// The icon that `dibujo` draws (smoothed edges unless `suave` is false).
QIcon DibujaIcono(const DibujoIcono& dibujo, bool suave = true);

/// Registers icon `id` with the program's resources as `dibujo` draws it (smoothed edges unless
/// `suave` is false), when the resources lack it; a registered icon is left alone.
void RegistraIconoSiFalta(int id, DibujoIcono dibujo, bool suave = true);

/// The drawings that the dialog buttons share.
namespace IconosComunes {
/// Accept: a green tick.
void Aceptar(QPainter& p);
/// Cancel: a red cross.
void Cancelar(QPainter& p);
/// Help: a white question mark on a blue disc.
void Ayuda(QPainter& p);
/// Consult or review (icon 148): a sheet with rows.
void Consultar(QPainter& p);
}  // namespace IconosComunes
