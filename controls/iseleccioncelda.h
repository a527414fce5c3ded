#pragma once

#include <cstdint>
#include <string>

class CDatosMod;
class CEditEx;

/// What the dialog-selection edits ask of the program's dialogs: the dialog a cell names, and the
/// activity selection. The program gives it to the edits it creates.
class ISeleccionCelda {
public:
    virtual ~ISeleccionCelda() = default;
    /// Runs the dialog named `nombre` (variant and caption as the cell gives them) over the data
    /// at `enlace`, copied in before the run and back only after IDOK: the dialog's end, or 2 when
    /// no dialog goes by that name.
    virtual int AbreDialogo(CEditEx& edit, const std::string& nombre, int variante, const std::string& titulo,
                            void* enlace) = 0;
    /// The activity selection with mode word `modo`, preset with activity `id` or else key
    /// `clave`: IDOK or IDCANCEL; after IDOK `resultado` holds the chosen activity.
    virtual int SeleccionaActividad(CEditEx& edit, std::int32_t modo, std::int32_t id, const std::string& clave,
                                    CDatosMod& resultado) = 0;
};
