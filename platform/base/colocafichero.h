#pragma once

#include <platform/base/resultado.h>

#include <functional>
#include <string>

/// The system steps of putting a complete file in place. The program uses the system's
/// (`sistema()`); a test records or fails them.
class OperacionesFichero {
public:
    virtual ~OperacionesFichero() = default;
    /// Makes what was written to the file `ruta` (or the entries of the folder `ruta`) durable.
    virtual bool sincroniza(const std::string& ruta, bool carpeta);
    /// Makes everything written to the file system that holds `ruta` durable, in one step.
    virtual bool sincronizaSistema(const std::string& ruta);
    /// Gives `desde` the name `hasta`, replacing what was there, in one step (errno on failure).
    virtual bool renombra(const std::string& desde, const std::string& hasta);
    virtual void borra(const std::string& ruta);

    static OperacionesFichero& sistema();
};

/// Puts the complete, closed file `temporal` in the place of `destino` so that a power cut at any
/// moment leaves under that name either what was there before or the whole new file: the file and
/// its folder reach the disk, `antesDeRenombrar` runs, the file takes the name, and the folder
/// reaches the disk again; only then is it done.
/// A failure before the rename removes `temporal` and leaves `destino` as it was. A failure of the
/// last step leaves the complete new file under the name and says that the disk did not confirm it.
/// The failure's text names `destino`; a failure before the rename or of the rename itself is keyed
/// with its system error ("errno:" and its number).
Resultado<void> colocaFichero(const std::string& temporal, const std::string& destino,
                              const std::function<void()>& antesDeRenombrar = {},
                              OperacionesFichero& operaciones = OperacionesFichero::sistema());
