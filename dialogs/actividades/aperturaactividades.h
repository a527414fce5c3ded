#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CContexto;
class CDatosMod;
class CDlgInfoActividad221;
class CKodalDoc;
class QWidget;

/// Mode words of the two selection edits: an activity of the income-tax modules by its epigraph,
/// and a farming activity by its key.
constexpr std::int32_t MODO_SELECCION_IAE = 0x0301;
constexpr std::int32_t MODO_SELECCION_CLAVE = 0x0501;

/// Runs the activity selection dialog over the catalogue of the context's interface language with
/// mode word `palabraModo`, highlighting activity `idInicial` (above 0) or else the best match of
/// `claveInicial` (the current epigraph, or one key character). Answers IDOK or IDCANCEL; after
/// IDOK `resultado` holds the chosen activity (no activity record: nothing was chosen).
int SeleccionaActividad(CContexto& contexto, QWidget* padre, std::int32_t palabraModo, std::int32_t idInicial,
                        const std::string& claveInicial, CDatosMod& resultado);

/// The information dialog of activity `idActividad`: 224 for 173, 175 and 178, 226 for 174, 229
/// for 143, 221 for any other.
std::unique_ptr<CDlgInfoActividad221> CreaDlgInfoActividad(std::int32_t idActividad, CContexto& contexto,
                                                           QWidget* padre);

/// Runs the information dialog of module activity row `fila` (0-3) of income-tax declaration
/// `documento`: the record of the row goes in, and after IDOK from an editable dialog comes back
/// through the document. Answers the dialog's end (IDCANCEL when it was read-only); `cambiado`
/// tells whether the record changed.
int AbreInfoActividad(CKodalDoc& documento, int fila, QWidget* padre, bool* cambiado = nullptr);
