#pragma once

#include <platform/ui/plantilladialogo.h>

#include <QRect>

#include <string>

class QWidget;

/// Dialog units of `ventana`'s font to pixels, as the dialogs map them.
QRect RectanguloDialogo(const QWidget* ventana, int x, int y, int cx, int cy);

/// Creates on `pagina` the fixed controls of `plantilla` (texts, frames, buttons and icons; edits are
/// made by the page itself), each with its id and its text from the language resources; sizes the
/// page to the template.
void CreaControlesFijos(QWidget* pagina, const PlantillaDialogo& plantilla);

/// The text of control `id` of dialog `dialogo` in the interface language.
std::string TextoControl(int dialogo, int id, const std::string& defecto);
