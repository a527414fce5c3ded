/*
 * Puts the document's messages, failures and wait cursor on the screen. Keyed messages go through
 * a CDlgMensaje built for each call, the rest through message boxes. The reference path, the
 * language and the parent window are asked for at each keyed message, so a change made meanwhile
 * counts at once. The log is held by reference and must outlive this object.
 */
#include <portfolio/ui/cserviciosventanas.h>

#include <portfolio/ui/cdlgmensaje.h>

#include <platform/base/cp1252.h>
#include <platform/base/registro.h>
#include <platform/db/basedatos.h>
#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/servicios.h>

#include <QApplication>
#include <QCursor>

namespace pradel {

CServiciosVentanas::CServiciosVentanas(std::function<std::string()> rutaReferencia, std::function<char()> idioma,
                                       const CRegistro& registro, std::function<QWidget*()> principal)
    : m_rutaReferencia(std::move(rutaReferencia)),
      m_idioma(std::move(idioma)),
      m_registro(registro),
      m_principal(std::move(principal))
{}

int CServiciosVentanas::Muestra(const std::string& clave, int icono, const std::string& extra)
{
    if (m_mostrando)
        return -1;
    // Calling an empty std::function would throw, and `principal` is empty by default, hence the
    // test; the other two callbacks must be set.
    CDlgMensaje dialogo(m_rutaReferencia(), m_idioma(), m_principal ? m_principal() : nullptr);
    dialogo.PonRegistro(&m_registro);
    m_mostrando = true;
    const int r = dialogo.Muestra(clave, icono, extra);
    m_mostrando = false;
    return r;
}

void CServiciosVentanas::InformaErrorDao(const std::exception& error)
{
    // The texts of database failures are UTF-8.
    std::string texto = error.what();
    // What the engine or the system words is told in the interface language, naming the file; its own
    // words go to the log.
    const auto* bd = dynamic_cast<const db::Error*>(&error);
    if (bd && !bd->ruta().empty()) {
        m_registro.Anota("usar " + bd->ruta(), texto);
        if (dynamic_cast<const db::ErrorEnUso*>(bd))
            texto = Recursos().Texto("texto:bd-en-uso",
                                     "La base de datos %1 est\xC3\xA1 en uso por otro programa en este momento: la "
                                     "operaci\xC3\xB3n no se ha hecho. Int\xC3\xA9ntelo de nuevo en unos momentos.",
                                     {bd->ruta()});
        else if (dynamic_cast<const db::ErrorEscritura*>(bd))
            texto = Recursos().Texto("texto:bd-sin-escritura", {}, {bd->ruta()});
        else
            texto = Recursos().Texto("texto:bd-error", {}, {bd->ruta(), m_registro.ruta()});
    }
    servicios::MessageBox(texto, {}, MB_OK | MB_ICONEXCLAMATION);
}

void CServiciosVentanas::MensajeSimple(const std::string& texto, int icono)
{
    // This text arrives in cp1252 and is converted here, unlike that of InformaErrorDao, which is
    // UTF-8 already.
    servicios::MessageBox(cp1252::aUtf8(texto), {}, MB_OK | (icono == kIconoError ? MB_ICONSTOP : MB_ICONINFORMATION));
}

void CServiciosVentanas::CursorEspera(bool activo)
{
    // Qt stacks override cursors, so m_esperas counts those pushed here: two activations need two
    // releases, and a release too many leaves alone a cursor that other code has set.
    if (activo) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ++m_esperas;
    } else if (m_esperas > 0) {
        QApplication::restoreOverrideCursor();
        --m_esperas;
    }
}

}  // namespace pradel
