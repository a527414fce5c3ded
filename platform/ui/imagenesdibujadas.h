#pragma once

#include <QImage>
#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <list>

/// Pictures already drawn on the screen, kept as images so the next paint copies them: the most
/// recently used first, at most `kGuardadas` (a page image takes about 8 MB at zoom 1.0).
class CImagenesDibujadas {
public:
    /// What makes two drawings the same image: the picture's fingerprint, where it goes in logical
    /// units, the scale, the sub-pixel part of the offset and the render hints.
    struct Clave {
        std::uint64_t huella = 0;
        int izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
        double m11 = 1, m22 = 1, fx = 0, fy = 0;
        int hints = 0;
        bool operator==(const Clave&) const = default;
    };
    struct Imagen {
        Clave clave;
        QPoint origen;  ///< device offset of the kept image
        QImage imagen;
    };
    static constexpr std::size_t kGuardadas = 4;

    /// The image kept for `clave`, now the most recent; null when none is kept.
    const Imagen* Busca(const Clave& clave);
    /// Keeps `imagen` as the most recent, forgetting the least recent beyond `kGuardadas`.
    const Imagen& Guarda(const Clave& clave, QPoint origen, QImage imagen);
    std::size_t cantidad() const { return m_imagenes.size(); }

private:
    std::list<Imagen> m_imagenes;
};
