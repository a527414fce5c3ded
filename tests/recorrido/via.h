#pragma once

class QWidget;

/// The ways a dialog's box is left for its buttons.
enum class Via { Mnemonico, Clic, Intro, Escape, Cancelar };

const char* nombreVia(Via v);

/// The visible control `id` of `ventana` (null when none).
QWidget* controlVisible(QWidget& ventana, int id);
