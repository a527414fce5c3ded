#pragma once

#include <QPoint>
#include <QString>

class CHoverButton;
class CKodalView;
class ControlDescriptor;

/// A square icon button of a page that stands at the right edge of a cell: icon `icono` (32 x 32),
/// tooltip `ayuda`, no focus; a click sends command `id` to `pagina`.
CHoverButton* CreaBotonCelda(CKodalView& pagina, int id, int icono, const QString& ayuda);
/// Puts `boton` at the right edge of cell `d`, as high and as wide as the cell is high, less the
/// page's scroll position `scroll`. Nothing without a button or a cell.
void ColocaBotonCelda(CHoverButton* boton, const ControlDescriptor* d, QPoint scroll);
