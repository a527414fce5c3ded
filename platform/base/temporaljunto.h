#pragma once

#include <platform/base/colocafichero.h>
#include <platform/base/resultado.h>

#include <functional>
#include <string>

/// A private file (mode 0600) that stands for `destino` while it is written: in the same folder,
/// hidden and named after it (".<name>.~nv" and six random characters). It stays locked while the
/// object lives, so that a cleanup of abandoned ones (another copy of the program starting) leaves
/// it alone; destroyed before it is put in place, it is removed. A `destino` that reaches a file a
/// database connection of the process holds (retenidos::BaseRetenida) is refused: nothing is made.
class TemporalJunto {
public:
    /// Creates the file. `borraAbandonados`: first removes the abandoned temporaries of `destino`
    /// that a killed write left (BorraTemporalesAbandonados).
    explicit TemporalJunto(const std::string& destino, bool borraAbandonados = true);
    ~TemporalJunto();
    TemporalJunto(const TemporalJunto&) = delete;
    TemporalJunto& operator=(const TemporalJunto&) = delete;

    bool valido() const { return m_descriptor >= 0; }
    /// The held database that `destino` reaches, when that is why nothing was made.
    const std::string& retenida() const { return m_retenida; }
    /// The temporary's path (empty when it could not be created; errno says why).
    const std::string& ruta() const { return m_ruta; }
    const std::string& destino() const { return m_destino; }
    /// The open file, read and write; it stays open, with its lock, until the object ends.
    int descriptor() const { return m_descriptor; }

    /// Gives the complete file its final `modo`, then puts it in the place of `destino`
    /// (colocaFichero), so that the mode reaches the disk with it; a failure removes it. Either way
    /// the temporary is done with.
    Resultado<void> coloca(unsigned modo = 0600, const std::function<void()>& antesDeRenombrar = {},
                           OperacionesFichero& operaciones = OperacionesFichero::sistema());
    /// Removes the temporary now.
    void descarta();
    /// Closes the file without removing it: it has taken another name.
    void suelta();

private:
    std::string m_destino;
    std::string m_ruta;
    std::string m_retenida;
    int m_descriptor = -1;
};

/// The mode of a file the user asks for (a submission file, a printed PDF): what any program's new
/// file gets, 0666 less this process's umask.
unsigned ModoFicheroUsuario();

/// Whether `nombre` is the name of a temporary that TemporalJunto makes for a file named
/// `destino` (for any file when `destino` is empty).
bool EsNombreTemporalJunto(const std::string& nombre, const std::string& destino = {});

/// Removes from `carpeta` the temporaries that a killed write left there for files named
/// `destino` (for any file when empty): regular files of this user, named exactly as TemporalJunto
/// names them, that no running process holds. Nothing else is touched. Returns how many went.
int BorraTemporalesAbandonados(const std::string& carpeta, const std::string& destino = {});
