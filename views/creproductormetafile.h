#pragma once

#include <controls/rectangulo.h>

#include <QSize>

#include <cstdint>
#include <vector>

class CDC;

/// Plays a Windows metafile into a rectangle of a device context: window origin and extent,
/// pens, brushes, fonts, rectangles, lines, polylines, polygons and text. Any other record is
/// skipped; a damaged record ends the play without harm.
class CReproductorMetafile {
public:
    /// `bits` starts at the metafile header; `extension` is the window extent until the metafile
    /// sets its own. `destino` is in the logical coordinates of `dc`.
    static void Reproduce(CDC* dc, const std::vector<std::uint8_t>& bits, const Rectangulo& destino, QSize extension);
};
