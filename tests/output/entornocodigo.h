#pragma once

#include <output/ccodigodatos.h>
#include <output/ctrabajoimpresion.h>

#include <core/ccontexto.h>
#include <core/mensajesguion.h>
#include <platform/ui/cdc.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

/// A context on the built reference database with scripted messages, a print job and a page image
/// standing for the printer: `anchoImprimible` by `altoImprimible` dots, mapped as the page drawing
/// maps it.
struct EntornoCodigo {
    EntornoCodigo();

    /// A fresh page of the given printable size and a device context on it.
    CDC& pagina(int anchoImprimible, int altoImprimible);
    /// Ends the drawing and gives the page.
    QImage termina();

    CContexto contexto;
    MensajesGuion guion{contexto.mensajes()};
    CTrabajoImpresion trabajo;
    CCodigoDatos codigo{contexto, trabajo};

private:
    QImage m_imagen;
    std::unique_ptr<QPainter> m_pintor;
    std::unique_ptr<CDC> m_dc;
};

/// A text of `n` characters that compresses to about three quarters of its length.
std::string textoPoco(std::size_t n, unsigned semilla = 1);
