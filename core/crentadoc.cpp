/*
 * Drives one income-tax declaration as a document: it opens or creates the row, calculates, saves,
 * and switches pages and the person in view. The methods share the data block, whose address the
 * validator also receives, the person view m_vistaPersona and the kind byte m_tipo. Kind 255 marks
 * a declaration still being opened, 0 one that waits for its family data and 2 one that has its
 * pages. IniciaDeclaracion must load the row before OnModeloD100 sets the kind and builds the page
 * list. Windows, status panels and view hints are reached through entorno().
 */
#include <core/crentadoc.h>

#include <core/calcularenta.h>
#include <core/verificarenta.h>

#include <platform/base/campos.h>

#include <cstring>
#include <iterator>

namespace {

// CreaListaPaginas sets the last page index to a literal 14, so adding or removing an entry here
// means changing that number too.
const char* const kPaginasRenta[] = {"ORD001", "ORD002", "ORD003", "ORD004", "ORD005", "ORD006", "ORD007", "ORD008",
                                     "ORD009", "ORD010", "ORD011", "ORD012", "ORD013", "ORD014", "ORD015"};

}  // namespace

CRentaDoc::CRentaDoc(CContexto& contexto, IEntornoDocumento* entorno, IAsistenteFamiliar* asistente)
    : CKodalDoc(contexto, entorno), m_asistente(asistente)
{
    m_validador.PonTipoDeclaracion(2);
    m_validador.PonBloque(m_bloque.datos.data());
    m_validador.PonPersonas(&m_vistaPersona, m_sujetos);
    m_vistaPersona = 1;
    m_paginaActual = -1;
    // Both are filled with blanks, not zeros, and no terminator is written here.
    std::memset(m_nifPrimero, ' ', 9);
    std::memset(m_nombrePrimero, ' ', 47);
}

CRentaDoc::~CRentaDoc() = default;

int CRentaDoc::Calcula(int flag)
{
    // The one call point of the whole income-tax run.
    return calculaRenta(m_bloque, m_resultadoM4, flag, *m_funciones);
}

int CRentaDoc::EstaImpresa()
{
    // Views are numbered from 1 to 5 and the view number selects the printed byte, so anything
    // outside that range must not reach the block.
    if (m_vistaPersona < 1 || m_vistaPersona > 5)
        return 0;
    return m_bloque.registro(DatosFamiliares::Posicion)[DatosFamiliares::impreso(m_vistaPersona)];
}

void CRentaDoc::MarcaImpresa(unsigned char valor)
{
    if (m_vistaPersona >= 1 && m_vistaPersona <= 5)
        m_bloque.registro(DatosFamiliares::Posicion)[DatosFamiliares::impreso(m_vistaPersona)] = valor;
}

void CRentaDoc::BorraDatos()
{
    // Zeroed in place: the validator got this block's address in the constructor, and it stays
    // valid.
    m_bloque.datos.fill(0);
    CKodalDoc::BorraDatos();
}

int CRentaDoc::IniciaDeclaracion(const std::string& clave, int texto, int modo)
{
    if (!CKodalDoc::IniciaDeclaracion(clave, texto, modo))
        return 0;
    m_modoCreacion = modo;
    PonClave(clave);
    BorraDatos();
    // 255 means "being opened" until the load has supplied the stored kind.
    m_tipo = 255;
    // A load that failed (row missing, held elsewhere, unreadable) never opens the declaration.
    if (!LeeDeclaracion()) {
        m_nuevaDeclaracion = 0;
        return 0;
    }
    // A new row is first stored with kind 0, before the family data is asked for. If the user
    // gives up there, the row stays with kind 0 and the next opening asks again.
    if (modo == 1) {
        m_tipo = 0;
        GrabaDeclaracion();
        m_modificado = false;
        if (!completaCreacion())
            return 0;
    } else {
        m_tipoLeido = m_tipo;
        DeterminaSujetos();
        // Back to 255 so that OnModeloD100 does not mark a merely opened declaration as modified.
        // The stored kind survives in m_tipoLeido, which GrabaDeclaracion writes while m_tipo is
        // 255.
        m_tipo = 255;
        if (m_tipoLeido == 2) {
            OnModeloD100();
        } else if (m_tipoLeido == 0) {
            // The program ended while the declaration waited for its family data: they are asked
            // for again, as at its creation.
            m_tipo = 0;
            if (!completaCreacion())
                return 0;
        }
    }
    if (m_vistaActual)
        m_vistaActual->MuestraValores();
    return 1;
}

bool CRentaDoc::completaCreacion()
{
    // Any answer but 1 abandons the opening: the panels are emptied and IniciaDeclaracion returns
    // 0.
    if (EditaDatosFamiliares(1) != 1) {
        entorno().PonTextoPanel(1, {});
        entorno().PonTextoPanel(2, {});
        return false;
    }
    OnModeloD100();
    // Stored at once with its kind and the wizard's data: a declaration that the program leaves
    // unsaved (killed, power cut) opens with its pages, not as a row waiting for family data.
    GrabaDeclaracion();
    return true;
}

int CRentaDoc::ValidaDeclaracion(int modo)
{
    EntornoVerificacionRentaDoc e(
        *this, [this](int presentacion) { return entorno().PreguntaAsignacion(presentacion); },
        [this](int pagina, int campo) { entorno().IrAPagina(pagina, campo); });
    return VerificaRenta(Bloque(), m_validador, modo, e);
}

int CRentaDoc::GrabaDeclaracion()
{
    if (!m_cargada)
        return 0;
    const bool modificado = m_modificado;
    entorno().CursorEspera(true);
    Calcula(1);

    namespace DF = DatosFamiliares;
    unsigned char* df = m_bloque.registro(DF::Posicion);
    const int p = m_vistaPersona;
    bool reconstruye = m_identificacionCambiada != 0;
    if (p >= 1 && p <= 5 &&
        (campos::esBlanco(reinterpret_cast<const char*>(df + DF::referencia(p))) ||
         campos::esBlanco(reinterpret_cast<const char*>(df + DF::justificante(p)))))
        reconstruye = true;
    // One missing reference or receipt number in the current view, or a changed identification,
    // rebuilds those of all five views. Each printed mark is cleared as well, and the notice to
    // replace sheets appears only if the current view had been printed. With view 3 current and
    // only view 4 printed, both marks end at 0 without a notice.
    if (reconstruye) {
        bool avisado = false;
        for (int i = 1; i <= 5; ++i) {
            ReconstruyeReferencia(df + DF::nif(i), i, 2, i - 1, df + DF::referencia(i), df + DF::justificante(i));
            m_identificacionCambiada = 0;
            if (i == p && df[DF::impreso(i)] == 1 && !avisado) {
                AvisaSustituyaHojas();
                avisado = true;
            }
            df[DF::impreso(i)] = 0;
        }
    }

    // While the declaration is being opened its kind byte is 255: the stored kind stays.
    const int r = EscribeFila(m_tipo == 255 ? m_tipoLeido : m_tipo);
    if (r) {
        // A successful save clears the mark, except in a new declaration, which gets back the
        // value it had on entry. After a failed save this step is skipped.
        m_modificado = false;
        if (m_nuevaDeclaracion)
            m_modificado = modificado;
    }
    entorno().CursorEspera(false);
    return r;
}

void CRentaDoc::OnModeloD100()
{
    // Choosing the model again is a no-op, so the page list is not rebuilt and the current page
    // stays.
    if (m_tipo == 2)
        return;
    ActualizaCampoActivo();
    if (m_tipo != 255)
        m_modificado = true;
    m_tipo = 2;
    CreaListaPaginas(0);
    entorno().PonTipoDeclaracion(200);
    ActualizaBarraEstado(0);
}

void CRentaDoc::CreaListaPaginas(int)
{
    m_paginas.clear();
    m_paginaActual = 0;
    if (m_tipo == 2) {
        m_paginas.assign(std::begin(kPaginasRenta), std::end(kPaginasRenta));
        m_ultimaPagina = 14;
    }
    // The first page is shown before the other windows are closed, because m_vistaActual is passed
    // as the one to keep.
    if (!m_paginas.empty()) {
        m_validador.m_indicador = 1;
        MuestraPagina(m_paginas.front(), 0);
        entorno().CierraOtrasVentanas(m_vistaActual);
    }
}

int CRentaDoc::MuestraPagina(const std::string& clasePagina, int campo, int noUsado)
{
    const int r = CKodalDoc::MuestraPagina(clasePagina, campo, noUsado);
    if (r)
        entorno().ActualizaVistas(HINT_RECALCULA);
    return r;
}

void CRentaDoc::RevisaDatos()
{
    ValidaDeclaracion(0);
    m_validador.m_indicador = 1;
}

void CRentaDoc::cambiaVistaPersona(int vista)
{
    // The recalculation hint goes out twice: first while m_vistaPersona still names the old
    // person, then with the new one, before the values are refreshed.
    entorno().ActualizaVistas(HINT_RECALCULA);
    m_vistaPersona = vista;
    ActualizaBarraEstado(0);
    entorno().ActualizaVistas(HINT_RECALCULA);
    entorno().ActualizaVistas(HINT_VALORES);
}

bool CRentaDoc::HabilitaVistaPersona(int p) const
{
    // View p is backed by m_sujetos[p - 1]. The family view 1 needs at least one member besides
    // the declarant, whose own view 2 is always enabled. With only m_sujetos[2] equal to 1, views
    // 1, 2 and 3 are enabled and 4 and 5 are not.
    switch (p) {
        case 1:
            return m_sujetos[2] == 1 || m_sujetos[3] == 1 || m_sujetos[4] == 1;
        case 2:
            return true;
        case 3:
        case 4:
        case 5:
            return m_sujetos[p - 1] == 1;
        default:
            return false;
    }
}

bool CRentaDoc::MarcaVistaPersona(int p) const { return HabilitaVistaPersona(p) && m_vistaPersona == p; }

void CRentaDoc::ActualizaBarraEstado(int vacia)
{
    if (vacia) {
        entorno().PonTextoPanel(1, {});
        entorno().PonTextoPanel(2, {});
        return;
    }
    std::string persona;
    switch (m_vistaPersona) {
        case 1:
            persona = entorno().Cadena(147, "U.FAMILIAR");
            break;
        case 2:
            persona = entorno().Cadena(188, "DECLARANTE");
            break;
        case 3:
            persona = entorno().Cadena(190, "CÓNYUGE");
            break;
        case 4:
            persona = entorno().Cadena(195, "HIJO 1º");
            break;
        case 5:
            persona = entorno().Cadena(197, "HIJO 2º");
            break;
        default:
            break;
    }
    entorno().PonTextoPanel(1, persona);
    // Panel 2 is emptied for any kind other than 1, which removes text left from before.
    entorno().PonTextoPanel(2, m_tipo == 1 ? entorno().Cadena(206, "SIMPLIFICADA") : std::string());
}

void CRentaDoc::OnDatosFamiliares()
{
    // The field being edited is brought up to date before the family data opens; the views are
    // refreshed only when the edit returns 1.
    ActualizaCampoActivo();
    if (EditaDatosFamiliares(0) == 1) {
        entorno().ActualizaVistas(HINT_RECALCULA);
        entorno().ActualizaVistas(HINT_VALORES);
    }
}

void CRentaDoc::OnResumenResultados()
{
    ActualizaCampoActivo();
    entorno().MuestraResumenResultados();
}
