#pragma once

#include <platform/codes/modulos.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

/// Size of the symbol last written, in page units of the placement.
struct TamanoSimboloPdf417 {
    int ancho = 0;
    int alto = 0;
};

/// PDF417 encoder of a binary stream cut into consecutive symbols, each given as its dark modules.
/// One code is driven by this call sequence:
///   IniciaCodigo, PonModo(0), PonAspecto("2.4:1"), PonNivelCorreccion(6), Prepara,
///   PonResolucion(class * 65536 + class / family, 1024), IniciaFlujo(stream), PonTamano(rows, columns),
///   Siguiente(length); while that answers 1: EscribeSimbolo, TamanoSimbolo, CierraSimbolo,
///   PonTamano for the next symbol and Siguiente again; TerminaCodigo after a complete code.
/// Each symbol takes as many bytes as really fit a symbol of the asked rows (0: as many as needed, up
/// to a full symbol of FILAS_MAXIMAS rows) and data columns at the correction level; the bytes of the
/// symbols in order are the stream. Modules are a whole number of device dots wide at the resolution
/// class; rows are 3 to 5 modules high as the aspect asks, lower where needed so that no symbol, its
/// quiet zone included, is higher than ALTO_MAXIMO modules: every symbol fits the box of a full one.
class Pdf417Encoder {
public:
    /// Rows of a full symbol: the most a symbol has.
    static constexpr int FILAS_MAXIMAS = 51;
    /// Height of the highest symbol, its quiet zone included, in modules.
    static constexpr double ALTO_MAXIMO = 150;

    Pdf417Encoder() = default;

    /// Starts a code: forgets the previous stream and settings.
    void IniciaCodigo();
    /// 0: binary data (the only mode). Another value makes the code fail.
    void PonModo(int modo);
    /// Width to height of a full symbol, "W:H" ("2.4:1", "2.0:1"); sets the height of a row.
    void PonAspecto(std::string_view aspecto);
    /// Error-correction level, 0 to 8.
    void PonNivelCorreccion(int nivel);
    /// Checks the settings so far.
    void Prepara();
    /// Resolution word: class (300, 360, 600, 720) * 65536 + class / family; `escala` is not used.
    void PonResolucion(std::uint32_t palabra, int escala);
    /// The stream to encode (kept by reference until TerminaCodigo).
    void IniciaFlujo(std::span<const unsigned char> flujo);
    /// Rows (3 to FILAS_MAXIMAS, or 0 for as many as the rest needs) and data columns (1-30) of the
    /// next symbol.
    void PonTamano(int filas, int columnas);
    /// Encodes the next symbol: 1 when one is ready, 0 when the whole stream is in the symbols so far,
    /// negative on failure (bad settings, a length that is not the stream's, data that fits no symbol).
    std::int16_t Siguiente(int longitudFlujo);
    /// Gives the ready symbol's modules; drawn with its frame scaled to the size TamanoSimbolo gives.
    /// False without one.
    bool EscribeSimbolo(codigos::ModulosSimbolo& destino);
    /// The size of the symbol last written; false (and nothing set) without one.
    bool TamanoSimbolo(TamanoSimboloPdf417& tamano) const;
    /// Ends the symbol last written: negative when it cannot be used.
    std::int16_t CierraSimbolo();
    /// Ends the code.
    void TerminaCodigo();

    /// Bytes of the stream in each symbol made so far (for tests and the log).
    const std::vector<int>& bytesPorSimbolo() const { return m_bytesPorSimbolo; }

private:
    bool codifica(int desde, int cuantos, bool grabar);

    bool m_fallo = false;
    double m_aspecto = 2.4;
    int m_nivel = 6;
    int m_clase = 300;
    int m_factor = 1;
    std::span<const unsigned char> m_flujo;
    int m_posicion = 0;
    int m_filas = 0;
    int m_columnas = 0;
    bool m_listo = false;
    bool m_escrito = false;
    codigos::ModulosSimbolo m_simbolo;
    TamanoSimboloPdf417 m_tamano;
    std::vector<int> m_bytesPorSimbolo;
};
