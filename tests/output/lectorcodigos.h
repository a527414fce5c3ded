#pragma once

#include <QImage>

#include <string>
#include <vector>

/// What an independent reader finds on a page image: each symbol's bytes, top to bottom and left to
/// right.
struct SimboloLeido {
    std::string formato;
    std::string bytes;
    int x = 0, y = 0;
};
std::vector<SimboloLeido> leeCodigos(const QImage& pagina);

/// The data text inside a code stream: checks the header and inflates every block; empty with
/// `error` set when the stream is not sound.
std::string textoDelFlujo(const std::string& flujo, std::string& error);
