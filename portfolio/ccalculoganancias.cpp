/*
 * Applies a security's events, in date order, to the purchase parcels that precede them, oldest
 * parcel first. FindNextEvent loads the event's amount into m_A, its titles into m_N and the
 * titles held before it into m_T; Calcula then passes the parcels one by one to the handler for
 * the event's code. The handlers change ntitulos2 and valor in place, so each event sees what the
 * earlier ones left, and gains go to the short or long list. An event that does not fit the
 * holdings ends the run and sets the caller's flag.
 */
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

// "AD" marks a purchase parcel; any code outside these five is passed over.
bool EsEvento(const std::string& c) { return c == "TR" || c == "VD" || c == "DA" || c == "AL"; }

// The event takes part after this parcel: later date, or same date and lower LOCALIZADOR.
bool ParticipaParcela(const COperacion& parcela, const std::string& fechaParcela, const std::string& fechaEvento,
                      int32_t localizadorEvento)
{
    int c = ComparaFechasTexto(fechaEvento, fechaParcela);
    return c == 1 || (c == 0 && parcela.LOCALIZADOR < localizadorEvento);
}

}  // namespace

// The flag is held by reference: the caller's variable must outlive this object, and a value
// already true on entry suppresses the warning in Calcula.
CCalculoGanancias::CCalculoGanancias(std::string descripcion, CServiciosCartera* servicios, bool& inconsistente)
    : m_descripcion(std::move(descripcion)), m_servicios(servicios), m_inconsistente(inconsistente)
{}

int CCalculoGanancias::HoldingYears(const std::string& fechaParcela, const std::string& fechaEvento)
{
    // A started year counts in full, so a period of 1 means at most one year and a day more gives
    // 2.
    return CAjustar().AnosEntreFechas(fechaParcela, fechaEvento, true);
}

void CCalculoGanancias::AvisaInconsistencia()
{
    if (m_servicios)
        m_servicios->Muestra("PL00003", kIconoInformacion, "");
}

// Period 0, which a same-day pair yields, belongs to the short list too.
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
    // The disposal date comes from the cursor, so records must be built while their event is still
    // the current one.
    r.fechaTransmision = m_cursor.fecha;
    r.fechaAdquisicion = fechaAdquisicion;
    return r;
}

void CCalculoGanancias::Calcula(std::span<COperacion> ops)
{
    m_cursor = Cursor();
    m_A = 0;
    listaCorta.clear();
    listaLarga.clear();
    // The dates as DDMMYYYY once; the scan for events goes on from the last one found, with the
    // titles and purchases before it kept as it goes; purchases used up at the front are skipped.
    m_fechas.clear();
    for (const COperacion& op : ops)
        m_fechas.push_back(op.FechaDDMMAAAA());
    m_explorado = 0;
    m_sumaT = 0;
    m_compras = 0;
    size_t primeraViva = 0;
    while (FindNextEvent(ops)) {
        COperacion& evento = ops[m_indiceEvento];
        // The event covers more titles than are held. "AL" is exempt because it adds titles, and
        // "DA" cannot get here because its m_N is 0. The results of earlier events are discarded
        // as well.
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
        // Price per right, shared by all parcels of this event: 500 for 100 titles gives 5. Zero
        // titles give 0 and avoid the division.
        if (codigo == "VD")
            m_P = m_N > 0 ? m_A / m_N : 0;
        // Only free titles with nothing held go to a parcel that has no titles left, and a sale of
        // no titles ends at the first parcel that takes part, used up or not.
        const bool todas = (codigo == "AL" && m_T == 0) || (codigo == "TR" && m_N == 0);
        // A used-up parcel that takes part in this event takes part in every later one too.
        while (primeraViva < ops.size() &&
               (ops[primeraViva].Operacion != "AD" ||
                (ops[primeraViva].ntitulos2 == 0 &&
                 ParticipaParcela(ops[primeraViva], m_fechas[primeraViva], m_cursor.fecha, m_cursor.localizador))))
            ++primeraViva;
        const size_t desde = todas ? 0 : primeraViva;
        int ultimaConTitulos = -1;
        if (codigo == "AL") {
            // m_F counts the new titles still to be handed out, while m_N keeps the total for
            // working out the shares.
            m_F = m_N;
            // The last parcel with titles that takes part receives the rounding remainder.
            for (size_t i = desde; i < ops.size(); ++i) {
                if (ops[i].Operacion != "AD")
                    continue;
                if (!ParticipaParcela(ops[i], m_fechas[i], m_cursor.fecha, m_cursor.localizador))
                    break;
                if (ops[i].ntitulos2 > 0)
                    ultimaConTitulos = static_cast<int>(i);
            }
        }
        for (size_t i = desde; i < ops.size(); ++i) {
            COperacion& parcela = ops[i];
            if (parcela.Operacion != "AD")
                continue;
            // The operations are sorted, so once a parcel does not take part no later one does.
            if (!ParticipaParcela(parcela, m_fechas[i], m_cursor.fecha, m_cursor.localizador))
                break;
            const double antes = parcela.ntitulos2;
            if (codigo == "TR") {
                MatchSaleToParcels(parcela, m_fechas[i]);
            } else if (codigo == "VD") {
                MatchRightsSale(parcela, m_fechas[i]);
            } else if (codigo == "AL") {
                DistributeFreeShares(parcela, static_cast<int>(i) == ultimaConTitulos);
            } else {
                ApplyHoldingAmount(parcela);
            }
            // The parcels that take part lie before the event: their titles are in the running sum.
            m_sumaT += parcela.ntitulos2 - antes;
            // The sale is fully matched; the remaining parcels stay untouched.
            if (codigo == "TR" && m_N == 0)
                break;
        }
        // New titles may have gone to a parcel already skipped as used up, so the search for the
        // first live one starts over.
        if (todas && codigo == "AL")
            primeraViva = 0;
    }
}

bool CCalculoGanancias::FindNextEvent(std::span<COperacion> ops)
{
    m_indiceEvento = -1;
    // Operations are sorted by date and LOCALIZADOR: none before the last event found comes after it.
    for (size_t i = m_explorado; i < ops.size(); ++i) {
        const COperacion& op = ops[i];
        if (op.Operacion == "AD") {
            // Adds what the parcel holds when the scan passes it; later changes reach the sum
            // through Calcula.
            m_sumaT += op.ntitulos2;
            ++m_compras;
            continue;
        }
        if (!EsEvento(op.Operacion))
            continue;
        const std::string& fecha = m_fechas[i];
        int c = ComparaFechasTexto(fecha, m_cursor.fecha);
        // A localizador of 0 means that no event has been taken yet, so the first one is accepted
        // whatever its date.
        bool siguiente = m_cursor.localizador == 0 || c == 1 || (c == 0 && op.LOCALIZADOR > m_cursor.localizador);
        if (!siguiente)
            continue;
        m_cursor.fecha = fecha;
        m_cursor.codigo = op.Operacion;
        m_cursor.localizador = op.LOCALIZADOR;
        m_A = op.importe;
        // "DA" is spread over the whole holding and needs no title count.
        m_N = op.Operacion == "DA" ? 0 : op.ntitulos1;
        m_indiceEvento = static_cast<int>(i);
        m_explorado = i + 1;
        break;
    }
    if (m_indiceEvento < 0) {
        m_explorado = ops.size();
        m_T = m_sumaT;
        return false;
    }
    // A snapshot taken before the event acts: m_sumaT moves on while the parcels change, but the
    // shares must be computed from the holding as it was.
    m_T = m_sumaT;
    // An event with no purchase before it has nothing to act on; returning false ends the loop in
    // Calcula.
    if (m_compras > 0)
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

void CCalculoGanancias::MatchSaleToParcels(COperacion& parcela, const std::string& fechaParcela)
{
    double R = parcela.ntitulos2, V = parcela.valor;
    // Sales up to the end of 1999 use up parcels in the same way but leave no record.
    const bool enElEjercicio = ComparaFechasTexto(m_cursor.fecha, kFinDe1999) == 1;
    if (R == 0)
        return;
    // The parcel is too small for the rest of the sale: it is used up and takes its share of the
    // proceeds. With 40 titles against 100 sold for 1000 it takes 400, leaving 60 titles and 600
    // for the next parcel.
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
        // The parcel covers the rest of the sale, so only part of its cost is used. For 60 titles
        // out of 100 that cost 500, C is 300, and the parcel keeps 40 titles worth 200.
        double C = V * m_N / R;
        char signo = C < m_A ? 'I' : (C == m_A ? '-' : 'D');
        int periodo = HoldingYears(fechaParcela, m_cursor.fecha);
        if (periodo == 0)
            periodo = 1;
        if (enElEjercicio)
            AddResultRecord(Registro(m_N, Redondea(m_A), Redondea(C), signo, periodo, fechaParcela));
        double nuevoV = Redondea(V - C);
        double nuevoR = R - m_N;
        // An exactly used-up parcel is cleared outright, so no rounding remainder stays in its
        // value.
        if (nuevoR <= 0) {
            R = 0;
            V = 0;
        } else {
            // A parcel bought on or after kLey1989 cannot keep a negative value; an older one can.
            if (nuevoV < 0 && ComparaFechasTexto(fechaParcela, kLey1989) >= 0)
                nuevoV = 0;
            R = nuevoR;
            V = nuevoV;
        }
        // Zero tells the loop in Calcula that the sale is complete.
        m_N = 0;
    }
    parcela.ntitulos2 = R;
    parcela.valor = V;
}

void CCalculoGanancias::MatchRightsSale(COperacion& parcela, const std::string& fechaParcela)
{
    double R = parcela.ntitulos2, V = parcela.valor;
    if (R == 0)
        return;
    // Within this range of event dates a parcel whose value is already negative is left out, and
    // m_N is not reduced for it. The last day, kFinDe2000, lies outside the range.
    if (V < 0 && ComparaFechasTexto(m_cursor.fecha, kLey1989) >= 0 &&
        ComparaFechasTexto(m_cursor.fecha, kFinDe2000) == -1)
        return;
    if (m_N <= 0)
        return;
    // The proceeds lower the parcel's cost, and what exceeds it is gain. With 100 titles worth 300
    // and 5 per right, X is 500: after 1999 that records 200 and leaves a value of 0.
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
    // Titles covered by this parcel are done; once none are left, later parcels return early. The
    // parcel's own title count does not change.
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
    // With nothing held, the first parcel to arrive takes everything and the rest find m_F at 0.
    // The last parcel with titles takes what remains, so the shares add up to m_N despite
    // rounding.
    if (m_T == 0 || ultima) {
        d = m_F;
    } else {
        // A share in proportion to the holding: 50 new titles on 200 held give a parcel of 80
        // another 20.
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
    // The parcel bears its share of the amount: 600 over 200 titles takes 150 from a parcel of 50,
    // so a value of 1000 drops to 850.
    double nuevoV = Redondea(V - R * m_A / m_T);
    if (nuevoV >= 0) {
        parcela.valor = nuevoV;
    } else if (ComparaFechasTexto(m_cursor.fecha, kFinDe1999) == 1) {
        // The excess over the cost becomes a gain dated on the event at both ends; its period is
        // therefore 0 and it lands in the short list.
        AddResultRecord(Registro(0, -nuevoV, 0, 'I', HoldingYears(m_cursor.fecha, m_cursor.fecha), m_cursor.fecha));
        parcela.valor = 0;
    } else {
        parcela.valor = 0;
    }
}

}  // namespace pradel
