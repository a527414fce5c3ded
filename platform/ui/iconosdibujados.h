#pragma once

#include <QColor>
#include <QIcon>

class CRecursos;
class QPainter;

/// The colours the programs' drawn images share.
namespace paleta {
inline const QColor TINTA(40, 40, 48);
inline const QColor AZUL(38, 98, 180);
inline const QColor AZUL_CLARO(120, 170, 230);
inline const QColor VERDE(0, 128, 64);
inline const QColor ROJO(190, 40, 40);
inline const QColor AMARILLO(236, 190, 60);
inline const QColor OCRE(214, 160, 60);
inline const QColor PAPEL(252, 252, 246);
}  // namespace paleta

/// Draws a picture on a square of its own units.
using DibujoIcono = void (*)(QPainter&);

/// The picture `dibujo`, `lado` pixels square: drawn antialiased on a transparent ground, its
/// square of `unidades` units scaled to the side.
QIcon IconoDibujado(int lado, DibujoIcono dibujo, double unidades = 16);

/// Gives image number `id` the picture `dibujo`, drawn as IconoDibujado draws it when first asked for.
void RegistraDibujo(CRecursos& recursos, int id, int lado, DibujoIcono dibujo, double unidades = 16);
