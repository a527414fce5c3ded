/*
 * Builds the text of a print job's data code, compresses it in blocks and draws it as up to four
 * PDF417 symbols. `ConstruyeDatosCodigo` has to run first: it leaves `TextoCodigo`, which
 * `PintaCodigoDatos` passes to `ComprimeDatos` to fill `Flujo` before encoding. `LongitudFlujo` is
 * shared and changes meaning on the way, from the length of the text to that of the compressed
 * stream. The text and the number of symbols drawn are handed back through `m_trabajo`.
 */
#include <output/ccodigodatos.h>

#include <output/ctrabajoimpresion.h>
#include <output/lectordiseno.h>

#include <core/ccontexto.h>
#include <platform/codes/comprimir.h>
#include <platform/codes/pdf417encoder.h>
#include <platform/ui/cdc.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

// Indexed by the symbol's number, in page units that `PintaCodigoDatos` scales to the device.
const QPoint CCodigoDatos::POSICIONES[4] = {{80, 235}, {460, 235}, {80, 670}, {460, 670}};

namespace {

constexpr std::size_t LONGITUD_CABECERA = 27;
// The header carries the block count in two digits, so it cannot go higher.
constexpr int MAXIMO_BLOQUES = 99;

// The number is matched without leading zeros: "ENT1" is found and "ENT01" is not.
bool esUno(std::string_view nombre, std::string_view prefijo, int desde, int hasta)
{
    for (int i = desde; i <= hasta; ++i)
        if (nombre == std::string(prefijo) + std::to_string(i))
            return true;
    return false;
}

// A negative width gives an empty string; without the `max` it would convert to a huge size.
std::string ceros(int w) { return std::string(std::size_t(std::max(0, w)), '0'); }

std::string blancos(int w) { return std::string(std::size_t(std::max(0, w)), ' '); }

}  // namespace

// Looks the item up by name, and a name it does not know falls through to zeros or blanks by type.
// The job's own texts come back at whatever length they have, and `TextoCampo` fits them to the
// item.
std::string CCodigoDatos::ValorCabecera(const CCampoPdf& campo) const
{
    const int w = campo.Fin - campo.Inicio;
    const std::string& n = campo.Identifica;
    const CTrabajoImpresion& t = m_trabajo;
    if (n == "TIPO_REG")
        return "1";
    if (n == "MODELO")
        return t.Modelo == 100 ? "100" : "714";
    if (n == "EJERCICIO")
        return "2000";
    if (n == "ANAGRAMA")
        return t.Anagrama;
    if (n == "CONJUNTA")
        return t.Conjunta;
    if (n == "ORIGEN_PDF")
        return t.OrigenPdf;
    if (n == "CUENTA")
        return t.Cuenta;
    if (n == "REFERENCIA")
        return t.ReferenciaCodigo;
    if (n == "JUSTIFICAN")
        return t.JustificanteCodigo;
    // The names count from 1 and the array from 0: "AUTONOM3" reads element 2.
    for (int i = 1; i <= 8; ++i)
        if (n == "AUTONOM" + std::to_string(i))
            return t.Autonomica[std::size_t(i - 1)];
    if (n == "NUM_DOC" || n == "HORA_GRAB" || n == "FECHA_GRAB" || esUno(n, "ENT", 1, 4) || esUno(n, "SUC", 1, 4) ||
        esUno(n, "CC", 1, 4) || esUno(n, "DC", 1, 4))
        return ceros(w);
    if (n == "ORIGEN")
        return "F";
    if (n == "IDIOMA")
        return std::string(1, t.LetraIdioma);
    const char tipo = campo.tipo();
    if (tipo == 'I' || tipo == 'N' || tipo == 'P')
        return ceros(w);
    return blancos(w);
}

std::string CCodigoDatos::TextoCampo(const CCampoPdf& campo) const
{
    const int w = campo.Fin - campo.Inicio;
    std::string texto;
    if (campo.Pagina == 9200 || campo.Pagina == 9300) {
        // The job's texts fill their items exactly, so that every later item keeps its place.
        texto = ValorCabecera(campo);
        texto.resize(std::size_t(std::max(0, w)), ' ');
    } else if (w == campo.ancho() + campo.decimales())
        texto = campo.Valor;
    else
        texto = campo.ReformateaPdf();

    // A mark is 1 or 0; one that holds the digit of the box chosen (civil status, kind of
    // declaration) keeps it.
    if (campo.tipo() == 'B')
        texto = campo.Valor == "X"                                                                    ? "1"
                : campo.Valor.size() == 1 && std::isdigit(static_cast<unsigned char>(campo.Valor[0])) ? campo.Valor
                                                                                                      : "0";

    // These exceptions come last so that they override what the type or the mark rule gave. They
    // test the raw `Valor`, not `texto`, and each replacement is as long as the value it matches,
    // so a blank "CONVAS1" gives "1" and eight blanks in "ZFALLECI" give eight zeros.
    const std::string& n = campo.Identifica;
    const std::string& v = campo.Valor;
    if (v == " " && (n == "Z1" || esUno(n, "VINCU", 1, 12) || esUno(n, "OTRSU", 1, 12) || esUno(n, "VINAS", 1, 4)))
        texto = "0";
    else if (n == "ZFALLECI" && v == "        ")
        texto = "00000000";
    else if (v == " " && esUno(n, "CONVAS", 1, 4))
        texto = "1";
    else if (v == "0" && (n == "E5ADE0" || n == "E5ADE1"))
        texto = " ";
    return texto;
}

// Returns 0 on success and 1 on failure, the reverse of `ComprimeDatos`. The old text is cleared
// before the design is read, so after a failure `PintaCodigoDatos` finds it empty and draws
// nothing.
int CCodigoDatos::ConstruyeDatosCodigo(std::string_view registros)
{
    CListaCamposPdf campos;
    LectorDiseno lector(m_contexto);
    std::string error;
    TextoCodigo.clear();
    if (!lector.LeeDisenoImpresion(m_trabajo.Modelo, campos, &error)) {
        m_contexto.mensajes().Muestra("PDF002", ICONO_ERROR, error.c_str());
        return 1;
    }
    LectorDiseno::LlenaValoresPdf(campos, registros);
    // The text has no separators: a field's place depends on the order of the design and on the
    // widths of the fields before it.
    for (const CCampoPdf& campo : campos)
        TextoCodigo += TextoCampo(campo);
    LongitudFlujo = int(TextoCodigo.size());
    m_trabajo.DatosCodigo = TextoCodigo;
    return 0;
}

// Returns 1 with the stream in `Flujo`, or 0 after logging the cause, emptying the stream and
// showing a message.
int CCodigoDatos::ComprimeDatos(std::string_view texto)
{
    Flujo.clear();
    LongitudFlujo = 0;
    // Rounds up, so one character over a full piece makes another block, and an empty text gives 0
    // and is refused below.
    const std::size_t piezas = (texto.size() + TAMANO_PIEZA - 1) / TAMANO_PIEZA;
    auto falla = [&](const char* causa) {
        m_contexto.Anota("ComprimeDatos", causa);
        Flujo.clear();
        m_contexto.mensajes().Muestra("PDF002", ICONO_ERROR);
        return 0;
    };
    if (piezas == 0 || piezas > MAXIMO_BLOQUES)
        return falla("el texto del código está vacío o pasa de 99 bloques");

    // The header takes 27 bytes: 10 of form, year and mark, 6 for the total length, 9 of tax
    // number and 2 for the block count. The two counts are zeros for now and are written over at
    // offsets 10 and 25, so changing a width here means changing those offsets too.
    std::string cabecera = m_trabajo.Modelo == 100 ? "1002000  1" : "7142000  1";
    cabecera += "000000";
    std::string nif = m_trabajo.NifDeclarante.substr(0, 9);
    nif.resize(9, ' ');
    cabecera += nif + "00";
    Flujo.assign(cabecera.begin(), cabecera.end());

    std::vector<unsigned char> salida;
    for (std::size_t i = 0; i < piezas; ++i) {
        const std::string_view pieza = texto.substr(i * TAMANO_PIEZA, TAMANO_PIEZA);
        salida.assign(pieza.size(), ' ');
        int n = Comprimir(pieza, salida);
        // A result larger than the buffer is taken as the size needed, and the piece is compressed
        // again into a buffer of that size.
        if (n > int(salida.size())) {
            salida.assign(std::size_t(n), ' ');
            n = Comprimir(pieza, salida);
        }
        if (n < 1 || n > int(salida.size()))
            return falla("la compresión de un bloque ha fallado");
        char largo[8];
        // Each block is preceded by its compressed length in six digits: 532 bytes give "000532".
        std::snprintf(largo, sizeof largo, "%06d", n);
        Flujo.insert(Flujo.end(), largo, largo + 6);
        Flujo.insert(Flujo.end(), salida.begin(), salida.begin() + n);
    }
    // The total is known only after the last block and counts the header and the length marks: one
    // block of 500 bytes gives 27 + 6 + 500 = 533, written "000533", with "01" as block count. The
    // copies leave out the terminating null, which would overwrite the next byte.
    char total[8], bloques[4];
    std::snprintf(total, sizeof total, "%06d", int(Flujo.size()));
    std::snprintf(bloques, sizeof bloques, "%02d", int(piezas));
    std::memcpy(Flujo.data() + 10, total, 6);
    std::memcpy(Flujo.data() + 25, bloques, 2);
    LongitudFlujo = int(Flujo.size());
    return 1;
}

// Heights between or above the bands fall back to 300, as 3600 or 9000 do; below 3150 the result
// is 0 and no code is drawn.
int CCodigoDatos::ClaseResolucion(int alto)
{
    if (alto >= 3150 && alto <= 3504)
        return 300;
    if (alto >= 3780 && alto <= 4205)
        return 360;
    if (alto >= 6300 && alto <= 7008)
        return 600;
    if (alto >= 7560 && alto <= 8410)
        return 720;
    return alto >= 3150 ? 300 : 0;
}

const char* CCodigoDatos::Aspecto(int clase) { return clase == 360 || clase == 720 ? "2.0:1" : "2.4:1"; }

int CCodigoDatos::NivelCorreccion(int clase) { return clase == 360 || clase == 720 ? 4 : 6; }

std::uint32_t CCodigoDatos::PalabraResolucion(int clase)
{
    const int familia = clase == 360 || clase == 720 ? 360 : 300;
    // The class goes in the high 16 bits and its multiple of the family's base in the low ones:
    // 600 gives 600 * 65536 + 2.
    return std::uint32_t(clase) * 65536u + std::uint32_t(clase / familia);
}

// In the table `filas` holds a length threshold, not rows: the symbol gets 51 rows once the stream
// reaches it, and 0 otherwise. A stream of 1600 gives 51 for symbols 0 and 1 and 0 for 2 and 3.
// `i` is not checked and must be 0 to 3.
TamanoPdf CCodigoDatos::TamanoSimbolo(int i, int longitud)
{
    static constexpr std::array<TamanoPdf, 4> tamanos{{{918, 18}, {1530, 12}, {2448, 18}, {2448, 13}}};
    const TamanoPdf& t = tamanos[std::size_t(i)];
    return {longitud >= t.filas ? 51 : 0, t.columnas};
}

int CCodigoDatos::PintaCodigoDatos(CDC& dc)
{
    if (TextoCodigo.empty())
        return 0;
    if (!ComprimeDatos(TextoCodigo))
        return 1;
    // The page prints whatever happens here: a symbol that cannot be made leaves the code (or its
    // symbols from that one on) off the page with no message; the log says why.
    auto falla = [&](const char* causa) {
        m_contexto.Anota("PintaCodigoDatos", causa);
        return 1;
    };

    // Read once before the loop, because the viewport is changed for each symbol and the scaling
    // must start from the page's own extent.
    const QSize extension = dc.GetViewportExt();
    const int clase = ClaseResolucion(extension.height());
    if (clase == 0) {
        m_contexto.Anota("PintaCodigoDatos", "la impresora no llega a la resolución del código");
        return 0;
    }
    const double s = clase == 360 || clase == 720 ? 11.11 * 0.1 : 10.0 * 0.1;

    Pdf417Encoder codificador;
    codificador.IniciaCodigo();
    codificador.PonModo(0);
    codificador.PonAspecto(Aspecto(clase));
    codificador.PonNivelCorreccion(NivelCorreccion(clase));
    codificador.Prepara();
    codificador.PonResolucion(PalabraResolucion(clase), 1024);
    codificador.IniciaFlujo(Flujo);
    TamanoPdf tamano = TamanoSimbolo(0, LongitudFlujo);
    codificador.PonTamano(tamano.filas, tamano.columnas);
    int simbolos = 0;
    // `Siguiente` gives 1 while there is a symbol to write and 0 at the end; any other value stops
    // the drawing. A fifth symbol is refused with the first four already on the page.
    for (std::int16_t r = codificador.Siguiente(LongitudFlujo); r != 0; r = codificador.Siguiente(LongitudFlujo)) {
        if (r != 1)
            return falla("el codificador no ha podido hacer un símbolo");
        if (simbolos == 4)
            return falla("el código no cabe en cuatro símbolos: se imprimen los cuatro primeros");
        codigos::ModulosSimbolo simbolo;
        TamanoSimboloPdf417 t;
        if (!codificador.EscribeSimbolo(simbolo) || !codificador.TamanoSimbolo(t) || codificador.CierraSimbolo() < 0)
            return falla("un símbolo del código no se puede usar");
        const QPoint p = POSICIONES[simbolos];
        dc.SaveDC();
        dc.SetViewportExt(int(t.ancho * double(extension.width()) / ANCHO_PAGINA * s),
                          int(t.alto * double(extension.height()) / ALTO_PAGINA * s));
        dc.SetViewportOrg(int(p.x() * double(extension.width()) / ANCHO_PAGINA * s),
                          int(p.y() * double(extension.height()) / ALTO_PAGINA * s));
        const bool pintado = dc.FillRects(simbolo.barras, simbolo.marco);
        // Restored before the result is tested, so a failed drawing does not leave the symbol's
        // viewport on the page.
        dc.RestoreDC(-1);
        if (!pintado)
            return falla("un símbolo del código no se ha podido dibujar");
        ++simbolos;
        // The size of the next symbol has to be set before `Siguiente` is called again. After the
        // fourth there is no table entry left, so a fixed size lets that call show whether data
        // remains.
        tamano = simbolos < 4 ? TamanoSimbolo(simbolos, LongitudFlujo) : TamanoPdf{0, 13};
        codificador.PonTamano(tamano.filas, tamano.columnas);
    }
    codificador.TerminaCodigo();
    // Reached only when the whole stream has been drawn; the failure returns above leave the job's
    // count untouched.
    m_trabajo.SimbolosCodigo = simbolos;
    return 0;
}
