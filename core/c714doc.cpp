/*
 * Keeps one wealth-tax declaration in a fixed data block and carries it through reading,
 * calculation, checking, saving and page display. IniciaDeclaracion empties the block, reads the
 * stored row and then builds the page list, which shows the first page. GrabaDeclaracion works
 * only on a loaded declaration and settles the results and the reference before it writes the row.
 * The printed mark lives in page 1's record, so clearing the block clears it too.
 */
#include <core/c714doc.h>

#include <core/calcula714.h>
#include <core/ccontexto.h>
#include <core/verifica714.h>

#include <platform/base/campos.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Page order of the declaration; CreaListaPaginas sets the last index by hand, so a change in
// length must be made there too.
const char* const kPaginasPatrimonio[] = {"PAT001", "PAT002", "PAT003", "PAT004", "PAT005", "PAT006",
                                          "PAT007", "PAT008", "PAT009", "PAT010", "PAT011"};

namespace P1 = DatosPaginaUnoPatrimonio;

// Counts up to the first zero byte or n, then drops blanks from the end: "ANA  " in a field of 15
// gives 3, an all-blank field 0.
std::size_t sinBlancosFinales(const unsigned char* texto, std::size_t n)
{
    std::size_t largo = strnlen(reinterpret_cast<const char*>(texto), n);
    while (largo > 0 && texto[largo - 1] == ' ')
        --largo;
    return largo;
}

}  // namespace

void C714Doc::ComponeNombre(const unsigned char* paginaUno, char (&nombre)[48])
{
    std::string texto(reinterpret_cast<const char*>(paginaUno + P1::Apellidos),
                      sinBlancosFinales(paginaUno + P1::Apellidos, P1::AnchoApellidos));
    if (!texto.empty())
        texto += ", ";
    texto.append(reinterpret_cast<const char*>(paginaUno + P1::Nombre),
                 sinBlancosFinales(paginaUno + P1::Nombre, P1::AnchoNombre));
    // Zeroing all 48 bytes first leaves a terminator after the at most 47 copied.
    std::memset(nombre, 0, sizeof nombre);
    std::memcpy(nombre, texto.data(), std::min(texto.size(), sizeof nombre - 1));
}

C714Doc::C714Doc(CContexto& contexto, IEntornoDocumento* entorno) : CKodalDoc(contexto, entorno)
{
    m_vistaPersona = 2;
    m_tipo = 3;
    m_validador.PonTipoDeclaracion(3);
    m_validador.PonBloque(m_bloque.datos.data());
}

C714Doc::~C714Doc() = default;

int C714Doc::Calcula(int completo)
{
    // The one call point of the whole wealth-tax run.
    return Calcula714(m_bloque, completo, m_contexto.mensajes(), [this] { entorno().ActualizaVistas(HINT_VALORES); });
}

int C714Doc::ValidaDeclaracion(int)
{
    EntornoVerificacionDoc e(*this);
    return Verifica714(Bloque(), m_validador, e);
}

int C714Doc::EstaImpresa() { return m_bloque.registro(P1::Posicion)[P1::Impreso]; }

void C714Doc::MarcaImpresa(unsigned char valor) { m_bloque.registro(P1::Posicion)[P1::Impreso] = valor; }

void C714Doc::BorraDatos()
{
    m_bloque.datos.fill(0);
    CKodalDoc::BorraDatos();
}

int C714Doc::IniciaDeclaracion(const std::string& clave, int texto, int modo)
{
    const int inicio = CKodalDoc::IniciaDeclaracion(clave, texto, modo);
    m_modoCreacion = modo;
    PonClave(clave);
    // Clearing has to come before LeeDeclaracion, or it would wipe the row just read.
    BorraDatos();
    m_tipo = 3;
    if (!LeeDeclaracion()) {
        // Someone else's row, or none: closing must not delete it.
        m_nuevaDeclaracion = 0;
        return 0;
    }
    // m_modoCreacion was set to 1 above, so this save skips Calcula.
    if (modo == 1) {
        GrabaDeclaracion();
        m_modificado = false;
    }
    CreaListaPaginas(0);
    if (m_vistaActual)
        m_vistaActual->MuestraValores();
    return inicio;
}

int C714Doc::GrabaDeclaracion()
{
    if (!m_cargada)
        return 0;
    const bool modificado = m_modificado;
    entorno().CursorEspera(true);
    if (m_modoCreacion == 0)
        Calcula(1);

    unsigned char* p1 = m_bloque.registro(P1::Posicion);
    // One blank text is enough to have both made again.
    if (campos::esBlanco(reinterpret_cast<const char*>(p1 + P1::Referencia)) ||
        campos::esBlanco(reinterpret_cast<const char*>(p1 + P1::Justificante)))
        m_identificacionCambiada = 1;
    if (m_identificacionCambiada) {
        ReconstruyeReferencia(p1 + P1::Nif, 0, 3, 0, p1 + P1::Referencia, p1 + P1::Justificante);
        m_identificacionCambiada = 0;
        // Sheets printed under the old reference no longer match, so the mark is cleared before
        // the row is written.
        if (p1[P1::Impreso] == 1) {
            AvisaSustituyaHojas();
            p1[P1::Impreso] = 0;
        }
    }

    const int r = EscribeFila(3);
    if (r) {
        m_modificado = false;
        // A new declaration keeps the modified state it had on entry, even after a successful
        // write.
        if (m_nuevaDeclaracion)
            m_modificado = modificado;
    }
    entorno().CursorEspera(false);
    return r;
}

void C714Doc::CreaListaPaginas(int)
{
    m_paginas.assign(std::begin(kPaginasPatrimonio), std::end(kPaginasPatrimonio));
    m_paginaActual = 0;
    m_ultimaPagina = 10;
    MuestraPagina(m_paginas.front(), 0);
}

int C714Doc::MuestraPagina(const std::string& clasePagina, int campo, int noUsado)
{
    const int r = CKodalDoc::MuestraPagina(clasePagina, campo, noUsado);
    if (r) {
        entorno().ActualizaVistas(HINT_VALORES);
        entorno().ActualizaVistas(HINT_REPINTA);
    }
    return r;
}
