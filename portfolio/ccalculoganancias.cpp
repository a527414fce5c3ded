#include <portfolio/ccalculoganancias.h>

#include <portfolio/cajustar.h>
#include <portfolio/cservicioscartera.h>
#include <portfolio/rutinasfecha.h>

#include <algorithm>

namespace pradel {

namespace {

const std::string kFinDe1999 = "31121999";
const std::string kLey1989 = "23031989";
const std::string kFinDe2000 = "31122000";

bool EsEvento(const std::string& c) { return c == "TR" || c == "VD" || c == "DA" || c == "AL"; }

// The event takes part after this parcel: later date, or same date and lower LOCALIZADOR.
bool ParticipaParcela(const COperacion& parcela, const std::string& fechaEvento, int32_t localizadorEvento)
{
    int c = ComparaFechasTexto(fechaEvento, parcela.FechaDDMMAAAA());
    return c == 1 || (c == 0 && parcela.LOCALIZADOR < localizadorEvento);
}

}  // namespace

CCalculoGanancias::CCalculoGanancias(std::string descripcion, CServiciosCartera* servicios, bool& inconsistente)
    : m_descripcion(std::move(descripcion)), m_servicios(servicios), m_inconsistente(inconsistente)
{}

int CCalculoGanancias::HoldingYears(const std::string& fechaParcela, const std::string& fechaEvento)
{
    return CAjustar().AnosEntreFechas(fechaParcela, fechaEvento, true);
}

void CCalculoGanancias::AvisaInconsistencia()
{
    if (m_servicios)
        m_servicios->Muestra("PL00003", kIconoInformacion, "");
}

void CCalculoGanancias::AddResultRecord(const RegistroResultado& r)
{
    (r.periodo <= 1 ? listaCorta : listaLarga).push_back(r);
}

RegistroResultado CCalculoGanancias::Registro(double titulos, double transmision, double adquisicion, char signo,
                                              int periodo, const std::string& fechaAdquisicion) const
{
    RegistroResultado r;
    r.descripcion = m_descripcion.substr(0, 15);
    r.titulos = titulos;
    r.valorTransmision = transmision;
    r.valorAdquisicion = adquisicion;
    r.signo = signo;
    r.periodo = periodo;
    r.fechaTransmision = m_cursor.fecha;
    r.fechaAdquisicion = fechaAdquisicion;
    return r;
}

void CCalculoGanancias::Calcula(std::vector<COperacion>& ops)
{
    m_cursor = Cursor();
    m_A = 0;
    listaCorta.clear();
    listaLarga.clear();
    while (FindNextEvent(ops)) {
        COperacion& evento = ops[m_indiceEvento];
        if (m_N - m_T > 0 && evento.Operacion != "AL") {
            if (!m_inconsistente)
                AvisaInconsistencia();
            m_inconsistente = true;
            listaCorta.clear();
            listaLarga.clear();
            evento.correcta = false;
            break;
        }
        evento.correcta = true;
        const std::string codigo = evento.Operacion;
        if (codigo == "VD")
            m_P = m_N > 0 ? m_A / m_N : 0;
        int ultimaConTitulos = -1;
        if (codigo == "AL") {
            m_F = m_N;
            // The last parcel with titles that takes part receives the rounding remainder.
            for (size_t i = 0; i < ops.size(); ++i) {
                if (ops[i].Operacion != "AD")
                    continue;
                if (!ParticipaParcela(ops[i], m_cursor.fecha, m_cursor.localizador))
                    break;
                if (ops[i].ntitulos2 > 0)
                    ultimaConTitulos = static_cast<int>(i);
            }
        }
        for (size_t i = 0; i < ops.size(); ++i) {
            COperacion& parcela = ops[i];
            if (parcela.Operacion != "AD")
                continue;
            if (!ParticipaParcela(parcela, m_cursor.fecha, m_cursor.localizador))
                break;
            if (codigo == "TR") {
                MatchSaleToParcels(parcela);
                if (m_N == 0)
                    break;
            } else if (codigo == "VD") {
                MatchRightsSale(parcela);
            } else if (codigo == "AL") {
                DistributeFreeShares(parcela, static_cast<int>(i) == ultimaConTitulos);
            } else {
                ApplyHoldingAmount(parcela);
            }
        }
    }
}

bool CCalculoGanancias::FindNextEvent(std::vector<COperacion>& ops)
{
    m_T = 0;
    m_indiceEvento = -1;
    int compras = 0;
    for (size_t i = 0; i < ops.size(); ++i) {
        const COperacion& op = ops[i];
        if (op.Operacion == "AD") {
            m_T += op.ntitulos2;
            ++compras;
            continue;
        }
        if (!EsEvento(op.Operacion))
            continue;
        std::string fecha = op.FechaDDMMAAAA();
        int c = ComparaFechasTexto(fecha, m_cursor.fecha);
        bool siguiente = m_cursor.localizador == 0 || c == 1 || (c == 0 && op.LOCALIZADOR > m_cursor.localizador);
        if (!siguiente)
            continue;
        m_cursor.fecha = fecha;
        m_cursor.codigo = op.Operacion;
        m_cursor.localizador = op.LOCALIZADOR;
        m_A = op.importe;
        m_N = op.Operacion == "DA" ? 0 : op.ntitulos1;
        m_indiceEvento = static_cast<int>(i);
        break;
    }
    if (m_indiceEvento < 0)
        return false;
    if (compras > 0)
        return true;
    COperacion& evento = ops[m_indiceEvento];
    if (evento.Operacion == "TR" || evento.Operacion == "VD") {
        if (m_servicios)
            m_servicios->Muestra("PL00001", kIconoInformacion, "");
    } else {
        AvisaInconsistencia();
    }
    m_inconsistente = true;
    evento.correcta = false;
    return false;
}

void CCalculoGanancias::MatchSaleToParcels(COperacion& parcela)
{
    double R = parcela.ntitulos2, V = parcela.valor;
    const std::string fechaParcela = parcela.FechaDDMMAAAA();
    const bool enElEjercicio = ComparaFechasTexto(m_cursor.fecha, kFinDe1999) == 1;
    if (R == 0)
        return;
    if (R < m_N) {
        double parte = R * m_A / m_N;
        double t = Redondea(parte), v = Redondea(V);
        int periodo = m_cursor.fecha == fechaParcela ? 1 : HoldingYears(fechaParcela, m_cursor.fecha);
        if (enElEjercicio)
            AddResultRecord(Registro(R, t, v, t < v ? 'D' : 'I', periodo, fechaParcela));
        m_N -= R;
        m_A -= parte;
        if (m_A < 0)
            m_A = 0;
        R = 0;
        V = 0;
    } else {
        double C = V * m_N / R;
        char signo = C < m_A ? 'I' : (C == m_A ? '-' : 'D');
        int periodo = HoldingYears(fechaParcela, m_cursor.fecha);
        if (periodo == 0)
            periodo = 1;
        if (enElEjercicio)
            AddResultRecord(Registro(m_N, Redondea(m_A), Redondea(C), signo, periodo, fechaParcela));
        double nuevoV = Redondea(V - C);
        double nuevoR = R - m_N;
        if (nuevoR <= 0) {
            R = 0;
            V = 0;
        } else {
            if (nuevoV < 0 && ComparaFechasTexto(fechaParcela, kLey1989) >= 0)
                nuevoV = 0;
            R = nuevoR;
            V = nuevoV;
        }
        m_N = 0;
    }
    parcela.ntitulos2 = R;
    parcela.valor = V;
}

void CCalculoGanancias::MatchRightsSale(COperacion& parcela)
{
    double R = parcela.ntitulos2, V = parcela.valor;
    const std::string fechaParcela = parcela.FechaDDMMAAAA();
    if (R == 0)
        return;
    if (V < 0 && ComparaFechasTexto(m_cursor.fecha, kLey1989) >= 0 &&
        ComparaFechasTexto(m_cursor.fecha, kFinDe2000) == -1)
        return;
    if (m_N <= 0)
        return;
    double X = std::min(R, m_N) * m_P;
    double nuevoV = V - X;
    if (nuevoV <= 0) {
        if (ComparaFechasTexto(m_cursor.fecha, kFinDe1999) == 1) {
            AddResultRecord(
                Registro(0, Redondea(-nuevoV), 0, 'I', HoldingYears(fechaParcela, m_cursor.fecha), fechaParcela));
            nuevoV = V > 0 ? 0 : V;
        } else if (nuevoV < 0 && ComparaFechasTexto(m_cursor.fecha, kLey1989) >= 0) {
            nuevoV = 0;
        }
    }
    m_N -= R;
    if (m_N < 0)
        m_N = 0;
    parcela.valor = Redondea(nuevoV);
}

void CCalculoGanancias::DistributeFreeShares(COperacion& parcela, bool ultima)
{
    if (m_F <= 0)
        return;
    double R = parcela.ntitulos2;
    double d;
    if (m_T == 0 || ultima) {
        d = m_F;
    } else {
        d = Redondea(m_N / m_T * R);
        if (m_F <= d)
            d = m_F;
    }
    m_F -= d;
    parcela.ntitulos2 = R + d;
}

void CCalculoGanancias::ApplyHoldingAmount(COperacion& parcela)
{
    double R = parcela.ntitulos2, V = parcela.valor;
    if (R == 0 || V < 0 || m_T == 0)
        return;
    double nuevoV = Redondea(V - R * m_A / m_T);
    if (nuevoV >= 0) {
        parcela.valor = nuevoV;
    } else if (ComparaFechasTexto(m_cursor.fecha, kFinDe1999) == 1) {
        AddResultRecord(Registro(0, -nuevoV, 0, 'I', HoldingYears(m_cursor.fecha, m_cursor.fecha), m_cursor.fecha));
        parcela.valor = 0;
    } else {
        parcela.valor = 0;
    }
}

}  // namespace pradel
