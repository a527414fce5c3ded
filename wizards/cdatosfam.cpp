#include <wizards/cdatosfam.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/fechas.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/constantes.h>
#include <platform/ui/cwinapp.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cdatosfam4.h>
#include <wizards/cdatosfamascendientes.h>
#include <wizards/cdatosfamhijos.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace DP = DatosPersonales;

CDatosFam::CDatosFam(const std::string& titulo, QWidget* padre, int primeraPagina, CKodalDoc* documento)
    : CAsistente(titulo, padre, primeraPagina), m_documento(documento)
{
    m_personalesPg = new CDatosFam1(*this);
    m_exentasPg = new CDatosFam4(*this);
    AddPage(m_personalesPg);
    AddPage(m_exentasPg);
    creaPaginasFilas();
}

CDatosFam::~CDatosFam() { BorraPaginas(); }

void CDatosFam::creaPaginasFilas()
{
    m_hijosPg = new CDatosFamHijos(this, m_documento);
    m_ascendientesPg = new CDatosFamAscendientes(this, m_documento);
    AddPage(m_hijosPg);
    AddPage(m_ascendientesPg);
}

CContexto& CDatosFam::contexto() const { return m_documento->contexto(); }

CValidador& CDatosFam::validador() const { return m_documento->validador(); }

std::vector<unsigned char>& CDatosFam::PagadoresTrabajo()
{
    namespace A = DatosApartadoA;
    if (m_pagadores.empty() && m_documento) {
        const unsigned char* b = m_documento->Bloque() + A::Posicion.en(A::Pagadores);
        m_pagadores.assign(b, b + A::NumPagadores * A::TamanoPagador);
    }
    return m_pagadores;
}

int CDatosFam::vistaPersona() const
{
    const int v = m_documento ? m_documento->modalidad() : 1;
    return v > 0 ? v : 1;
}

int CDatosFam::OnActivaPagina(int pagina)
{
    SetActivePage(pagina);
    // The user corrects there: the focus goes into the page, off the button that was pressed.
    if (CTemplatePropPg* p = GetActivePage(); p && GetActiveIndex() == pagina && isVisible())
        p->EnfocaCaja(true);
    return 1;
}

void CDatosFam::OnBoton(int id)
{
    switch (id) {
        case ID_ASISTENTE_AYUDA:
            CContextoVentanas::Actual().AyudaAplicacion(31, HELP_CONTEXT);
            return;
        case ID_ASISTENTE_ACEPTAR:
            if (m_comprueba && !m_comprueba(*this))
                return;
            CorrigeAniosNacimiento();
            CAsistente::OnBoton(id);
            return;
        case ID_ASISTENTE_CANCELAR:
            if (m_nuevaDeclaracion)
                BorraDeclaracion();
            CAsistente::OnBoton(id);
            return;
        default:
            CAsistente::OnBoton(id);
    }
}

void CDatosFam::RecreaPaginas()
{
    const int activa = GetActiveIndex();
    for (CTemplatePropPg* p :
         {static_cast<CTemplatePropPg*>(m_hijosPg), static_cast<CTemplatePropPg*>(m_ascendientesPg)}) {
        RemovePage(p);
        delete p;
    }
    creaPaginasFilas();
    if (activa >= 0 && activa < GetPageCount() && activa != GetActiveIndex())
        SetActivePage(activa);
}

void CDatosFam::LimpiaDatosNoAplicables()
{
    unsigned char* p = m_personales.data();
    const bool conyuge =
        p[DP::CodigoConyuge] == 1 || (p[DP::SinFallecido] == 0 && !EsBlancoDato(p + DP::FechaFallecimientoConyuge));
    const bool hijos = p[DP::Hijos] == 1;
    const auto ceroDobles = [p](std::initializer_list<int> celdas) {
        for (int c : celdas)
            std::memset(p + c, 0, sizeof(double));
    };
    if (!conyuge) {
        std::memset(p + DP::AnioNacimientoConyuge, 0, 4);
        std::memset(p + DP::minusvalia(2), 0, sizeof(double));
        std::memset(p + DP::comunidad(2), 0, 21);
        ceroDobles({248, 256, 264, 272, 280, 288, 352, 360, 368, 376, 384, 392, 400, 456, 464, 488, 496});
        std::memset(p + DP::otrasRentas(2), 0, sizeof(double));
    }
    if (!hijos) {
        std::memset(p + DP::minusvalia(3), 0, sizeof(double));
        std::memset(p + DP::minusvalia(4), 0, sizeof(double));
        std::memset(p + DP::comunidad(3), 0, 21);
        std::memset(p + DP::comunidad(4), 0, 21);
        std::memset(p + DP::otrasRentas(3), 0, sizeof(double));
        std::memset(p + DP::otrasRentas(4), 0, sizeof(double));
    }
    if (conyuge) {
        p[DP::IndicadorHogar] = 0;
        return;
    }
    if (hijos)
        return;
    std::memset(p + DP::comunidad(0), 0, 21);
    ceroDobles({408, 416, 424, 432, 440, 448, 504, 512});
    p[DP::IndicadorHogar] = 0;
}

void CDatosFam::CorrigeAniosNacimiento()
{
    unsigned char* p = m_personales.data();
    const auto corrige = [p](std::size_t nacimiento, std::size_t muerte, std::size_t anio) {
        if (EsBlancoDato(p + muerte))
            return;
        std::string cumple = "01012000", fecha = "01012000";
        std::memcpy(cumple.data(), p + nacimiento, 4);
        std::memcpy(fecha.data(), p + muerte, 4);
        if (ComparaFechasTexto(cumple, fecha) != 1)
            return;
        char texto[16];
        const int siguiente = std::atoi(std::string(reinterpret_cast<const char*>(p + anio), 4).c_str()) + 1;
        std::snprintf(texto, sizeof texto, "%04d", siguiente % 10000);
        std::memcpy(p + anio, texto, 4);
    };
    corrige(DP::FechaNacimientoConyuge, DP::FechaFallecimientoConyuge, DP::AnioNacimientoConyuge);
    corrige(DP::FechaNacimientoDeclarante, DP::FechaFallecimientoDeclarante, DP::AnioNacimientoDeclarante);
}

void CDatosFam::BorraDeclaracion()
{
    if (!m_documento)
        return;
    m_documento->AbandonaDeclaracionNueva();
    int& barra = m_documento->contexto().BarApartados;
    if (barra >= 1)
        barra = 3;
}
