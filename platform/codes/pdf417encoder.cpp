/*
 * Cuts a byte stream into consecutive PDF417 symbols with zint, searching for the longest prefix
 * of the remaining bytes that fits each one. Bad settings are not reported by the setters: they
 * raise one shared failure flag, which makes every later request for a symbol answer -1 until the
 * code is started afresh. Two more flags order the steps on a symbol: it must be encoded before it
 * is handed over, and handed over before its size or its closing succeeds.
 */
#include <platform/codes/pdf417encoder.h>

#include <platform/codes/modulos.h>

#include <zint.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace {

constexpr int MARGEN_PDF417 = 2;    // quiet zone, modules
constexpr int MAXIMO_BYTES = 1850;  // more than the largest symbol holds

struct BorraSimbolo {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using Simbolo = std::unique_ptr<zint_symbol, BorraSimbolo>;

bool leeNumero(std::string_view texto, double& valor)
{
    // The whole text must be consumed, so "2.4" passes while "2.4x", an empty text, zero and
    // negatives fail.
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return r.ec == std::errc() && r.ptr == texto.data() + texto.size() && valor > 0;
}

}  // namespace

void Pdf417Encoder::IniciaCodigo() { *this = Pdf417Encoder(); }

void Pdf417Encoder::PonModo(int modo)
{
    if (modo != 0)
        m_fallo = true;
}

void Pdf417Encoder::PonAspecto(std::string_view aspecto)
{
    const auto dosPuntos = aspecto.find(':');
    double ancho = 0, alto = 0;
    if (dosPuntos == std::string_view::npos || !leeNumero(aspecto.substr(0, dosPuntos), ancho) ||
        !leeNumero(aspecto.substr(dosPuntos + 1), alto)) {
        m_fallo = true;
        return;
    }
    m_aspecto = ancho / alto;
}

void Pdf417Encoder::PonNivelCorreccion(int nivel)
{
    if (nivel < 0 || nivel > 8)
        m_fallo = true;
    else
        m_nivel = nivel;
}

void Pdf417Encoder::Prepara()
{
    m_listo = m_escrito = false;
    m_bytesPorSimbolo.clear();
}

void Pdf417Encoder::PonResolucion(std::uint32_t palabra, int)
{
    m_clase = int(palabra >> 16);
    m_factor = int(palabra & 0xFFFF);
    // The test for a factor below 1 comes first because it guards the divisions. For example,
    // class 600 with factor 2 gives family 300.
    if (m_factor < 1 || (m_clase / m_factor != 300 && m_clase / m_factor != 360))
        m_fallo = true;
}

void Pdf417Encoder::IniciaFlujo(std::span<const unsigned char> flujo)
{
    m_flujo = flujo;
    m_posicion = 0;
}

void Pdf417Encoder::PonTamano(int filas, int columnas)
{
    m_filas = filas;
    m_columnas = columnas;
}

bool Pdf417Encoder::codifica(int desde, int cuantos, bool grabar)
{
    Simbolo s(ZBarcode_Create());
    if (!s)
        return false;
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = m_nivel;
    s->option_2 = m_columnas;
    s->option_3 = m_filas;
    const int r = ZBarcode_Encode(s.get(), m_flujo.data() + desde, cuantos);
    // A row is start, two row indicators, the data columns and a stop one module wider: 10 columns
    // give 17 * 14 + 1 = 239. Another width or row count means zint did not keep the size asked
    // for, so the bytes count as not fitting.
    if (r != 0 || (m_filas > 0 && s->rows != m_filas) || s->rows > FILAS_MAXIMAS ||
        s->width != 17 * (m_columnas + 4) + 1)
        return false;
    if (!grabar)
        return true;

    // Rows as high as the aspect asks of a full symbol, within what readers take, and no higher
    // than a full symbol's box allows.
    const double altoFila = std::min(std::clamp(std::round(s->width / (m_aspecto * s->rows)), 3.0, 5.0),
                                     (ALTO_MAXIMO - 2 * MARGEN_PDF417) / s->rows);
    // Page units of one module: three device dots per resolution step, after the placement's factor
    // for the 360-dpi family.
    const int familia = m_clase / m_factor;
    const double factorFamilia = familia == 360 ? 11.11 * 0.1 : 10.0 * 0.1;
    // The factor cancels out, so the unit depends on the family alone: 1.0 for 300 or 600/2, about
    // 0.75 for 360 or 720/2.
    const double unidad = 3.0 * m_factor * 100.0 / (m_clase * factorFamilia);
    m_simbolo = codigos::modulosDe(*s, MARGEN_PDF417, altoFila);
    const QSizeF marco = m_simbolo.marco;
    m_tamano = {int(std::lround(marco.width() * unidad)), int(std::lround(marco.height() * unidad))};
    return true;
}

std::int16_t Pdf417Encoder::Siguiente(int longitudFlujo)
{
    m_listo = m_escrito = false;
    if (m_fallo || m_flujo.empty() || longitudFlujo != int(m_flujo.size()) || m_columnas < 1 || m_columnas > 30 ||
        m_filas < 0 || m_filas > FILAS_MAXIMAS || (m_filas > 0 && m_filas < 3))
        return -1;
    const int resto = longitudFlujo - m_posicion;
    if (resto <= 0)
        return 0;
    // The most bytes that fit: bytes compact to whole code words, so what fits is a prefix.
    int cabe = 0, hasta = std::min(resto, MAXIMO_BYTES);
    // Invariant: `cabe` bytes fit and more than `hasta` do not. The middle rounds up, since with 4
    // and 5 rounding down would try 4 for ever.
    while (cabe < hasta) {
        const int medio = (cabe + hasta + 1) / 2;
        if (codifica(m_posicion, medio, false))
            cabe = medio;
        else
            hasta = medio - 1;
    }
    // The last probe may have been a failed one and none stored anything, so the winning length is
    // encoded again to keep its modules.
    if (cabe == 0 || !codifica(m_posicion, cabe, true))
        return -1;
    m_posicion += cabe;
    m_bytesPorSimbolo.push_back(cabe);
    m_listo = true;
    return 1;
}

bool Pdf417Encoder::EscribeSimbolo(codigos::ModulosSimbolo& destino)
{
    if (!m_listo)
        return false;
    destino = m_simbolo;
    m_escrito = true;
    return true;
}

bool Pdf417Encoder::TamanoSimbolo(TamanoSimboloPdf417& tamano) const
{
    if (!m_escrito || m_tamano.ancho <= 0 || m_tamano.alto <= 0)
        return false;
    tamano = m_tamano;
    return true;
}

std::int16_t Pdf417Encoder::CierraSimbolo()
{
    const bool usable = m_escrito && !m_simbolo.barras.empty();
    // Clearing both flags makes a second close, or a size request after closing, fail.
    m_listo = m_escrito = false;
    return usable ? 0 : -1;
}

void Pdf417Encoder::TerminaCodigo()
{
    m_flujo = {};
    m_posicion = 0;
    m_listo = m_escrito = false;
}
