/*
 * Keeps one declaration open as a row of DatosDec plus a data block that the derived document
 * supplies through Bloque(). LeeDeclaracion finds the row, puts it in edit and fills the block;
 * EscribeFila writes it back and takes the row in edit again, so the lock lasts until SueltaFila.
 * Three flags steer saving and closing: m_cargada permits writing, m_modificado asks for the save
 * question, and m_nuevaDeclaracion marks a row to delete if it is closed without a save. Printed
 * references, document numbers and page descriptions are also built here.
 */
#include <core/ckodaldoc.h>

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <core/fechas.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>

#include <platform/base/campos.h>
#include <platform/base/cp1252.h>
#include <platform/base/reloj.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* const kTextoSustituyaHojas =
    "En el caso de haberse impreso, sustituya TODAS las hojas correspondientes a la anterior "
    "declaración. Compruebe que todas las \nhojas incorporan el Nº de Referencia que les corresponda.";

// One shared do-nothing environment stands in for a null pointer, so entorno() can return a
// reference without a test at each call.
IEntornoDocumento& entornoNulo()
{
    static IEntornoDocumento nulo;
    return nulo;
}

bool esLetra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Fixed-width copy: the text up to its terminator (at most `ancho`), the rest zero bytes.
void copiaConCeros(unsigned char* destino, std::size_t ancho, const char* texto)
{
    std::size_t n = 0;
    while (n < ancho && texto[n] != '\0')
        ++n;
    std::memcpy(destino, texto, n);
    std::memset(destino + n, 0, ancho - n);
}

}  // namespace

// Takes the remainder digit by digit, so texts of any length fit. For "100" r goes 1, 3, 2 and the
// result is '5'. A blank counts as -16, and the added 7 brings the negative remainder back into 0
// to 6.
char DigitoControl(const std::string& texto)
{
    long long r = 0;
    for (char c : texto) {
        if (c == '.')
            continue;
        const int d = static_cast<unsigned char>(c) - '0';
        r = ((r * 10 + d) % 7 + 7) % 7;
    }
    return static_cast<char>('0' + (r == 0 ? 0 : 7 - r));
}

// Day and month fill places 0 to 3 and the last two digits of the year places 6 and 7; places 4
// and 5 hold the fixed "20". The 5th of March 2024 gives "05032024". The caller's buffer needs
// nine bytes.
void FechaHoy(char* texto)
{
    const FechaHora ahora = reloj::ahora();
    const int partes[3] = {ahora.dia, ahora.mes, ahora.anio};
    for (int i = 0; i < 3; ++i) {
        const int v = ((partes[i] % 100) + 100) % 100;
        texto[i * 2 + (i == 2 ? 2 : 0)] = static_cast<char>('0' + v / 10);
        texto[i * 2 + (i == 2 ? 2 : 0) + 1] = static_cast<char>('0' + v % 10);
    }
    texto[4] = '2';
    texto[5] = '0';
    texto[8] = '\0';
}

CKodalDoc::CKodalDoc(CContexto& contexto, IEntornoDocumento* entorno)
    : m_contexto(contexto), m_validador(contexto), m_entorno(entorno ? entorno : &entornoNulo())
{
    m_tabla = std::make_unique<CTabla>(&m_contexto.baseDatosRed());
    std::memset(m_clave, 0, sizeof m_clave);
    m_tipo = 2;
    m_modoCreacion = 0;
    m_moneda = 0;
    // A zoom setting other than 1.25 or 1.5, including text that is not a number, becomes 1.0.
    m_zoom = std::atof(m_contexto.Zoom.c_str());
    if (m_zoom != 1.25 && m_zoom != 1.5)
        m_zoom = 1.0;
    std::memset(m_etiqueta, 0, sizeof m_etiqueta);
    std::memcpy(m_etiqueta, m_contexto.Etiqueta.data(), std::min(m_contexto.Etiqueta.size(), sizeof m_etiqueta));
    // The checker starts without a block: Bloque() is pure virtual here and cannot be called until
    // the derived document has been built.
    m_validador.PonBloque(nullptr);
}

// Drops an edit still pending before closing the table, so destroying the document commits
// nothing.
CKodalDoc::~CKodalDoc()
{
    if (m_tabla) {
        m_tabla->CancelaEdicion();
        m_tabla->Cierra();
    }
}

int CKodalDoc::GrabaFilaNueva(CTabla& tabla, const std::string& clave, int eleccion, char idioma)
{
    const bool patrimonio = eleccion == 1;
    const std::size_t tamano = patrimonio ? BloqueDatos714::kTamanio : BloqueDatos100::kTamanio;
    const std::vector<unsigned char> bloque(tamano, 0);
    char texto[51] = {};
    campos::pon(texto, 50, clave);
    const std::int16_t tipo = patrimonio ? 3 : 0;
    const char letra[2] = {idioma, '\0'};
    if (!tabla.Nuevo())
        return 0;
    // The writes are chained: after the first failure the rest are skipped and the pending row is
    // cancelled, so a row reaches the table complete or not at all.
    int ok = tabla.GrabaCampo("clave", texto, FORMATO_TEXTO, sizeof texto);
    ok = ok && tabla.GrabaCampo("tipodec", &tipo, FORMATO_ENTERO, sizeof tipo);
    ok = ok && tabla.GrabaCampo("idioma", letra, FORMATO_TEXTO, 1);
    ok = ok && tabla.GrabaCampo("datos", bloque.data(), FORMATO_BINARIO, static_cast<double>(tamano));
    if (!ok || !tabla.Actualiza()) {
        tabla.CancelaEdicion();
        return 0;
    }
    return 1;
}

void CKodalDoc::PonEntorno(IEntornoDocumento* entorno) { m_entorno = entorno ? entorno : &entornoNulo(); }

int CKodalDoc::Calcula(int flag)
{
    (void)flag;
    return 0;
}

// Callers read the result as 0 for errors to show, 1 for ready to print and 2 for no list to show.
// This default of 1 sends ValidaEImprime straight to Imprime.
int CKodalDoc::ValidaDeclaracion(int modo)
{
    (void)modo;
    return 1;
}

int CKodalDoc::OnNewDocument()
{
    m_modificado = false;
    return 1;
}

int CKodalDoc::IniciaDeclaracion(const std::string& clave, int texto, int modo)
{
    (void)clave;
    (void)texto;
    // A value other than 0 marks the row as new; OnCloseDocument deletes such a row unless
    // OnFileSave has cleared the mark.
    m_nuevaDeclaracion = modo;
    return OnNewDocument();
}

void CKodalDoc::PonClave(const std::string& clave)
{
    m_titulo = clave;
    // The whole array is zeroed first, so the two bytes after the 50 padded characters stay zero
    // and m_clave can be read as a C string.
    std::memset(m_clave, 0, sizeof m_clave);
    campos::pon(m_clave, 50, clave);
    m_validador.PonClave(std::string(m_clave, 50));
}

// Stops at one character, so a key made of blanks gives a single blank and not an empty text.
std::string CKodalDoc::claveSinBlancos() const
{
    std::string s(m_clave, strnlen(m_clave, 50));
    std::size_t n = s.size();
    while (n > 1 && s[n - 1] == ' ')
        --n;
    return s.substr(0, n);
}

// Five bytes, so the terminator is copied too; GeneraJustificante later reads this text as a
// number.
void CKodalDoc::BorraDatos() { std::memcpy(m_anio, "2000", 5); }

// The offset is tested before the subtraction, which therefore cannot wrap round. In a block of
// 21,960 bytes, offset 21,950 with n = 20 is refused because only 10 bytes remain; nothing is
// written in part.
void CKodalDoc::EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n, CambioBloque cambio)
{
    // Nothing to write: an empty source may be a null pointer, which memcmp must not see.
    if (n == 0 || desplazamiento > TamanioBloque() || n > TamanioBloque() - desplazamiento)
        return;
    unsigned char* destino = Bloque() + desplazamiento;
    if (std::memcmp(destino, origen, n) != 0) {
        // memmove, not memcpy, allows a source that lies inside the block and overlaps the
        // destination.
        std::memmove(destino, origen, n);
        if (cambio == CambioBloque::Dato)
            m_modificado = true;
    }
}

void CKodalDoc::RellenaBloque(std::size_t desplazamiento, unsigned char valor, std::size_t n, CambioBloque cambio)
{
    // Tested here as well as in EscribeBloque, so that an oversized n is refused before a vector
    // of that size is allocated.
    if (desplazamiento > TamanioBloque() || n > TamanioBloque() - desplazamiento)
        return;
    const std::vector<unsigned char> bytes(n, valor);
    EscribeBloque(desplazamiento, bytes.data(), n, cambio);
}

// A negative answer from ConfirmaEditor leaves the document as it was. An answer of 0 or more
// marks it modified, even where the caller ignores the result.
int CKodalDoc::ActualizaCampoActivo()
{
    IVistaPagina* vista = entorno().VistaActiva();
    if (!vista)
        return 0;
    const int respuesta = vista->ConfirmaEditor();
    if (respuesta < 0)
        return 0;
    m_modificado = true;
    return respuesta;
}

int CKodalDoc::MuestraPagina(const std::string& clasePagina, int campo, int)
{
    if (clasePagina.empty())
        return 0;
    // The field being typed is committed before the pending-field test below, so that the test
    // sees the outcome of that commit.
    if (ActualizaCampoActivo() == 1 && !m_modificado)
        m_modificado = true;
    if (IVistaPagina* activa = entorno().VistaActiva()) {
        const int pendiente = activa->CampoPendiente();
        if (pendiente > 0) {
            // CampoPendiente counts from 1, with 0 for none, while IrACampo counts from 0. The
            // page does not change while a field is pending.
            activa->IrACampo(pendiente - 1);
            return 0;
        }
    }
    IVistaPagina* vista = entorno().MuestraVistaPagina(clasePagina);
    if (!vista) {
        m_contexto.mensajes().Muestra("WIN020", ICONO_AVISO);
        return 0;
    }
    m_vistaActual = vista;
    vista->MuestraValores();
    // campo also counts from 1 here; 0 opens the page without choosing a field.
    if (campo > 0)
        vista->ActivaCampo(campo - 1);
    return 1;
}

// Moves m_paginaActual, an index from 0, and shows that page. Code 1 is both NAVEGA_PRIMERA and
// page number 1, and both lead to index 0. At either end, next and previous keep the index and
// show the same page again.
void CKodalDoc::NavegaPagina(int codigo)
{
    if (IVistaPagina* activa = entorno().VistaActiva()) {
        const int pendiente = activa->CampoPendiente();
        if (pendiente > 0) {
            activa->IrACampo(pendiente - 1);
            return;
        }
    }
    switch (codigo) {
        case NAVEGA_PRIMERA:
            m_paginaActual = 0;
            break;
        case NAVEGA_SIGUIENTE:
            if (m_paginaActual < m_ultimaPagina)
                ++m_paginaActual;
            break;
        case NAVEGA_ANTERIOR:
            if (m_paginaActual > 0)
                --m_paginaActual;
            break;
        case NAVEGA_ULTIMA:
            m_paginaActual = m_ultimaPagina;
            break;
        default:
            // A plain page number: code 5 selects index 4. A number beyond the last page leaves
            // the index unchanged.
            if (codigo - 1 >= 0 && codigo - 1 <= m_ultimaPagina)
                m_paginaActual = codigo - 1;
            break;
    }
    // The index is checked against the list itself, because PonPaginaActual can set it without a
    // range test. Nothing is shown while m_ultimaPagina is 0.
    if (m_ultimaPagina > 0 && m_paginaActual >= 0 && m_paginaActual < static_cast<int>(m_paginas.size()))
        MuestraPagina(m_paginas[static_cast<std::size_t>(m_paginaActual)], 0);
}

// Besides giving the command state, it brings m_paginaActual into line with the active view, which
// later navigation starts from.
bool CKodalDoc::OnUpdateSiguiente()
{
    if (IVistaPagina* vista = entorno().VistaActiva()) {
        const int n = vista->DameNumeroPagina();
        const int base = m_tipo == 3 ? 300 : m_tipo == 2 ? 200 : 100;
        const int q = n / base;
        // Turns the page number into an index from 0. With m_tipo 2 the base is 200: page 205
        // gives 205 - 200 - 1 = 4, and a number below the base, such as 5, gives 4 as well.
        m_paginaActual = q == 0 ? n - 1 : n - q * base - 1;
        // Page 117 of kind 1 works out as index 16 and is placed at index 7 of the list.
        if (m_tipo == 1 && m_paginaActual == 16)
            m_paginaActual = 7;
    } else {
        entorno().CierraMarcoSinPagina();
    }
    return m_paginaActual >= 0 && m_paginaActual != m_ultimaPagina;
}

bool CKodalDoc::filaBloqueada() const
{
    return m_tabla && m_tabla->EstaAbierta() && m_tabla->EnEdicion("", 0, "") == 1;
}

// False means either that the table was open already or that it could not be opened, so callers
// test EstaAbierta() afterwards instead of this result.
bool CKodalDoc::AseguraTabla()
{
    if (m_tabla->EstaAbierta())
        return false;
    try {
        m_tabla->Abre(0, "CLAVE", "DatosDec");
    } catch (const db::Error& e) {
        m_contexto.Anota("abrir DatosDec", e.what());
        return false;
    }
    return m_tabla->EstaAbierta();
}

void CKodalDoc::SueltaFila()
{
    m_tabla->CancelaEdicion();
    m_tabla->Cierra();
}

int CKodalDoc::LeeDeclaracion()
{
    // Cleared first, so that a load failing at any later step leaves EscribeFila refusing to
    // write.
    m_cargada = false;
    AseguraTabla();
    if (!m_tabla->EstaAbierta())
        return 0;
    if (!m_tabla->Busca(std::string(m_clave, 50), 0, "CLAVE")) {
        m_contexto.mensajes().Muestra("WIN023", ICONO_AVISO);
        SueltaFila();
        return 0;
    }
    if (!m_tabla->Edita()) {
        SueltaFila();
        return 0;
    }
    m_moneda = 'P';
    // For an existing declaration the row decides the kind and the exact key. In creation mode the
    // values already set in the document stand.
    if (m_modoCreacion == 0) {
        std::int32_t tipo = 0;
        m_tabla->LeeCampo("tipodec", &tipo, FORMATO_ENTERO, sizeof tipo);
        m_tipo = static_cast<unsigned char>(tipo);
        char clave[52];
        if (m_tabla->LeeCampo("clave", clave, FORMATO_TEXTO, sizeof clave)) {
            std::memset(m_clave, 0, sizeof m_clave);
            campos::pon(m_clave, 50, std::string_view(clave, strnlen(clave, 50)));
        }
    }
    // Set before the block is read, because LeeBloque clears it again when the stored size does
    // not match.
    m_cargada = true;
    // A row just created has no block yet.
    if (m_modoCreacion == 1)
        return 1;
    return LeeBloque();
}

int CKodalDoc::LeeBloque()
{
    // The length is checked before reading: just 0 or exactly TamanioBloque() is accepted.
    const int largo = m_tabla->DameLongitudCampo("datos");
    if (largo == 0) {
        // A row whose creation stopped before the first save (older files stored the block only
        // then): a declaration with nothing entered yet.
        std::memset(Bloque(), 0, TamanioBloque());
        return 1;
    }
    if (largo != static_cast<int>(TamanioBloque()) ||
        !m_tabla->LeeCampo("datos", Bloque(), FORMATO_BINARIO, static_cast<double>(TamanioBloque()))) {
        // Never open a zero or partial block over a stored declaration.
        std::memset(Bloque(), 0, TamanioBloque());
        m_cargada = false;
        SueltaFila();
        m_contexto.mensajes().Muestra("DEC001", ICONO_ERROR, claveSinBlancos().c_str());
        return 0;
    }
    return 1;
}

int CKodalDoc::GrabaDeclaracion()
{
    entorno().CursorEspera(true);
    m_identificacionCambiada = 0;
    const int r = EscribeFila(m_tipo);
    entorno().CursorEspera(false);
    return r;
}

int CKodalDoc::EscribeFila(unsigned char tipoGrabado)
{
    if (!m_cargada)
        return 0;
    AseguraTabla();
    if (!m_tabla->EstaAbierta())
        return 0;
    // The row is normally still in edit since the load or the last save. If the edit was lost, the
    // row is found by key and taken again before anything is written.
    if (m_tabla->EnEdicion("", 0, "") != 1) {
        if (!m_tabla->Busca(std::string(m_clave, 50), 0, "CLAVE") || !m_tabla->Edita())
            return 0;
    }
    const std::int16_t tipo = tipoGrabado;
    char clave[51];
    std::memcpy(clave, m_clave, 50);
    clave[50] = '\0';
    const char idioma[2] = {m_contexto.LetraIdioma(), '\0'};
    int ok = m_tabla->GrabaCampo("tipodec", &tipo, FORMATO_ENTERO, sizeof tipo);
    ok = ok && m_tabla->GrabaCampo("clave", clave, FORMATO_TEXTO, 50);
    ok = ok && m_tabla->GrabaCampo("idioma", idioma, FORMATO_TEXTO, 1);
    ok = ok && m_tabla->GrabaCampo("datos", Bloque(), FORMATO_BINARIO, static_cast<double>(TamanioBloque()));
    if (!ok) {
        // Nothing half-written: drop the pending values and take the row again.
        m_tabla->CancelaEdicion();
        if (m_tabla->Busca(std::string(m_clave, 50), 0, "CLAVE"))
            m_tabla->Edita();
        return 0;
    }
    // The commit ends the edit, so the row is put in edit again at once to keep it held while the
    // document stays open.
    const int confirmado = m_tabla->Actualiza();
    if (confirmado)
        m_tabla->Edita();
    return confirmado;
}

// The new-declaration mark goes away with a successful save and comes back if the save fails, so
// that closing can still delete the unsaved row. m_modificado is cleared just on success, which
// SaveModified uses as its test.
void CKodalDoc::OnFileSave()
{
    const int nueva = m_nuevaDeclaracion;
    m_nuevaDeclaracion = 0;
    ActualizaCampoActivo();
    if (GrabaDeclaracion())
        m_modificado = false;
    else
        m_nuevaDeclaracion = nueva;
}

// True lets the caller go on. After a Yes this depends on the save: if it fails, the document is
// still modified and the result is false. Any answer other than Yes or No also stops the close.
bool CKodalDoc::SaveModified()
{
    // Nothing of a declaration that could not be loaded may reach its row.
    if (!m_cargada) {
        m_modificado = false;
        return true;
    }
    if (ActualizaCampoActivo() == 1 && !m_modificado)
        m_modificado = true;
    const std::string clave = claveSinBlancos();
    if (!m_modificado)
        return true;
    switch (entorno().PreguntaGuardar(clave)) {
        case RESPUESTA_SI:
            OnFileSave();
            return !m_modificado;
        case RESPUESTA_NO:
            m_modificado = false;
            return true;
        default:
            return false;
    }
}

void CKodalDoc::BorraFila()
{
    // The document's own pending edit holds the row: delete through it.
    AseguraTabla();
    int ok = 0;
    if (m_tabla->EstaAbierta())
        ok = m_tabla->Borra(std::string(m_clave, 50), 0, "CLAVE");
    if (!ok)
        entorno().AvisoCadena(201);
}

void CKodalDoc::AbandonaDeclaracionNueva()
{
    // Cleared before the deletion, so that OnCloseDocument does not try to delete the same row
    // again.
    m_nuevaDeclaracion = 0;
    BorraFila();
    entorno().OlvidaClaveReabrir();
}

// A false result leaves the document open with its row still held. On the way out the row is
// deleted, if need be, before SueltaFila closes the table that the deletion goes through.
bool CKodalDoc::OnCloseDocument()
{
    // The value still being typed is a change like any other: it is kept or asked about.
    if (m_cargada)
        ActualizaCampoActivo();
    if (m_modificado) {
        if (!SaveModified())
            return false;
        // After a Yes the save has cleared the mark and the row stays. After a No the mark is
        // still set, so a new declaration loses its row.
        if (m_nuevaDeclaracion)
            BorraFila();
    } else if (m_nuevaDeclaracion) {
        BorraFila();
        entorno().OlvidaClaveReabrir();
    }
    entorno().OcultaBarraApartados();
    SueltaFila();
    entorno().CierraVentanas();
    entorno().VaciaTextoEstado();
    return true;
}

// Saves first and gives up if that fails, so what is printed matches the stored row. A pending
// field then takes the focus instead of printing, and results of ValidaDeclaracion other than 0
// and 1 do nothing.
void CKodalDoc::ValidaEImprime()
{
    ActualizaCampoActivo();
    if (GrabaDeclaracion() != 1)
        return;
    if (IVistaPagina* activa = entorno().VistaActiva()) {
        const int pendiente = activa->CampoPendiente();
        if (pendiente > 0) {
            activa->IrACampo(pendiente - 1);
            return;
        }
    }
    const int r = ValidaDeclaracion(0);
    if (r == 0)
        entorno().MuestraAvisosErrores();
    else if (r == 1)
        Imprime();
}

void CKodalDoc::OnEstadoDeclaracion()
{
    ActualizaCampoActivo();
    // Raised just while the check runs, so that the code it calls can tell a status request
    // through indicadorEstado().
    m_indicadorEstado = 1;
    const int r = ValidaDeclaracion(3);
    m_indicadorEstado = 0;
    if (r == 2)
        return;
    entorno().MuestraAvisosErrores();
}

int CKodalDoc::LeeDescripcionPagina(int pagina, PageDescriptor* descriptor)
{
    if (!descriptor)
        return 0;
    char clave[16];
    // The key is right-aligned in four places: page 5 is looked up as three blanks and "5".
    std::snprintf(clave, sizeof clave, "%4d", pagina);
    CBaseDatos* local = &m_contexto.baseDatosLocal();
    try {
        CTabla paginas(local);
        if (!paginas.Abre(1, "CLAVE", "Paginasx") || !paginas.Busca(clave, 0, "CLAVE")) {
            // The message is for a page missing from an open table; a table that did not open
            // returns 0 without it.
            if (paginas.EstaAbierta())
                m_contexto.mensajes().Muestra("WIN013", ICONO_AVISO);
            return 0;
        }
        std::string tablaIdioma = "Paginasx";
        // Place 7 is the final x, replaced by the language letter: with C the texts come from
        // PaginasC.
        tablaIdioma[7] = m_contexto.LetraIdioma();
        CTabla textos(local);
        if (!textos.Abre(1, "CLAVE", tablaIdioma))
            return 0;
        if (!textos.Busca(clave, 0, "CLAVE")) {
            m_contexto.mensajes().Muestra("MUES008", ICONO_AVISO);
            return 0;
        }
        std::int32_t tipo = 0, cuadros = 0;
        paginas.LeeCampo("TipoDec", &tipo, FORMATO_ENTERO, sizeof tipo);
        paginas.LeeCampo("NumCuadros", &cuadros, FORMATO_ENTERO, sizeof cuadros);
        char fichero[62] = {};
        paginas.LeeCampo("FicheroWMF", fichero, FORMATO_TEXTO, 61);
        // The fifth character of the image name is replaced for this page and kind, and the eighth
        // by the language letter below. The length tests keep both writes inside the text.
        if (pagina == 222 && m_tipo == 1 && std::strlen(fichero) > 4)
            fichero[4] = '1';
        if (std::strlen(fichero) > 7)
            fichero[7] = m_contexto.LetraIdioma();
        // The descriptor is filled after both rows are found, so a page or text that is missing
        // leaves the caller's values untouched.
        descriptor->numeroPagina = pagina;
        descriptor->TipoDec = tipo;
        descriptor->NumCuadros = cuadros;
        descriptor->metafichero = fichero;
        std::memset(descriptor->TituloPagi, 0, sizeof descriptor->TituloPagi);
        textos.LeeCampo("TituloPagi", descriptor->TituloPagi, FORMATO_TEXTO, 51);
    } catch (const db::Error& e) {
        // The page does not open; the view shows that it could not be created.
        m_contexto.Anota("leer la descripción de la página " + std::to_string(pagina), e.what());
        return 0;
    }
    return 1;
}

// Builds "Ref.: 9999.", eight places from the NIF, two day digits, five time digits and a check
// digit, separated by points, 30 characters in all. Without a NIF, or with a leading blank, the
// reference becomes 60 blanks and the result is 0.
int CKodalDoc::GeneraReferencia(const char* nif, int persona)
{
    std::string n = nif ? std::string(nif, strnlen(nif, 9)) : std::string();
    if (n.empty() || n[0] == ' ') {
        std::memset(m_referencia, ' ', 60);
        m_referencia[60] = '\0';
        return 0;
    }
    std::string parte;
    // The NIF is brought to eight places: X1234567L gives 91234567, 12345678Z gives 12345678,
    // A12345678 gives its last eight, and 1234567 gets a blank in front.
    if (n.size() == 9 && esLetra(n[0]) && esLetra(n[8]))
        parte = "9" + n.substr(1, 7);
    else if (n.size() == 9 && esLetra(n[8]))
        parte = n.substr(0, 8);
    else if (n.size() >= 8)
        parte = n.substr(n.size() - 8);
    else
        parte = std::string(8 - n.size(), ' ') + n;

    char hoy[9];
    FechaHoy(hoy);
    const std::string inicio = "15041996";
    const std::string fin(hoy, 8);
    // The earlier date goes first, so the count does not turn negative when the clock stands
    // before the fixed start.
    int dias =
        ComparaFechasTexto(inicio, fin) <= 0 ? DiasEntreFechasTexto(inicio, fin) : DiasEntreFechasTexto(fin, inicio);
    if (dias < 0)
        dias = 0;
    char textoDias[16];
    std::snprintf(textoDias, sizeof textoDias, "%02d", dias);
    // Keeps the last two digits of the count: 7 days give "07" and 10234 days give "34".
    const std::string parteDias = std::string(textoDias).substr(std::strlen(textoDias) - 2);

    const FechaHora ahora = reloj::ahora();
    // Adding 1 to each factor keeps a zero hour, minute or second from making the product 0. At
    // 10:20:30 with persona 1 it is 31 * 11 * 21 + 1 = 7162, written as 07162.
    const long hora = static_cast<long>(ahora.segundo + 1) * (ahora.hora + 1) * (ahora.minuto + 1) + persona;
    char textoHora[24];
    std::snprintf(textoHora, sizeof textoHora, "%05ld", hora);

    const std::string b = "9999." + parte + "." + parteDias + "." + textoHora + ".";
    const std::string texto = "Ref.: " + b + DigitoControl(b);
    std::memset(m_referencia, 0, sizeof m_referencia);
    std::memcpy(m_referencia, texto.data(), std::min<std::size_t>(texto.size(), 60));
    return 1;
}

// Joins the form code, one year digit, eight digits and, after a blank, the check digit. For
// modelo 0, year 2000, NIF 12345678Z, persona 1 at 01:00:00 the result is "100693216399 1".
std::string CKodalDoc::GeneraJustificante(int modelo, const char* nif, int persona)
{
    std::string r;
    switch (modelo) {
        case 0:
        case 1:
        case 2:
            r = "100";
            break;
        case 3:
            r = "714";
            break;
        case 5:
            r = "393";
            break;
        case 6:
            r = "390";
            break;
        case 7:
            r = "311";
            break;
        case 8:
            r = "104";
            break;
        case 9:
            r = "105";
            break;
        default:
            r = "999";
            break;
    }
    const int anio = std::atoi(m_anio);
    // The last digit of the year minus 4: 2000 gives 6. Adding 10 keeps the digit positive for
    // years below 4.
    r += static_cast<char>('0' + ((anio - 4) % 10 + 10) % 10);

    const std::string n = nif ? std::string(nif, strnlen(nif, 9)) : std::string();
    // Takes the sixth to eighth characters of the NIF and puts the seconds since midnight after
    // them: 678 and 3600 make 6783600, and 100000000 - 1 - 6783600 = 93216399.
    std::string c = n.empty() ? "000" : (n.size() > 5 ? n.substr(5, 3) : std::string());
    const FechaHora ahora = reloj::ahora();
    c += std::to_string(ahora.hora * 3600L + ahora.minuto * 60L + ahora.segundo);
    const long long valor = std::atoll(c.c_str());
    char numero[32];
    std::snprintf(numero, sizeof numero, "%08lld", 100000000LL - persona - valor);
    r += std::string(numero).substr(0, 8);
    // The check digit is taken before the blank goes in, since DigitoControl would count a blank
    // as a digit.
    r += DigitoControl(r);
    r.insert(r.size() - 1, " ");
    return r;
}

void CKodalDoc::AvisaSustituyaHojas()
{
    // The text is converted from UTF-8 to code page 1252 and kept in a local string, so the
    // pointer passed on stays valid during the call.
    const std::string extra = cp1252::desdeUtf8(entorno().Cadena(2187, kTextoSustituyaHojas));
    m_contexto.mensajes().Muestra("WIN060", ICONO_AVISO, extra.c_str());
}

// nif must give 9 readable bytes, with no terminator needed; referencia takes exactly 60 bytes and
// justificante 20. They are written directly, not through EscribeBloque, so m_modificado does not
// change here. With a blank NIF the reference is written as blanks, while the document number is
// still generated.
void CKodalDoc::ReconstruyeReferencia(const unsigned char* nif, int persona, int modelo, int numeroPersona,
                                      unsigned char* referencia, unsigned char* justificante)
{
    char n[10] = {};
    std::memcpy(n, nif, 9);
    GeneraReferencia(n, persona);
    copiaConCeros(referencia, 60, m_referencia);
    const std::string numero = GeneraJustificante(modelo, n, numeroPersona);
    copiaConCeros(justificante, 20, numero.c_str());
}
