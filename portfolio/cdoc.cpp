#include <portfolio/cdoc.h>

#include <portfolio/ccalculoganancias.h>
#include <portfolio/cerrorbd.h>
#include <portfolio/cservicioscartera.h>
#include <portfolio/ficherosresultado.h>

#include <platform/base/cp1252.h>
#include <platform/base/pliegue.h>

#include <algorithm>
#include <cstdio>

namespace pradel {

namespace {

const char kCarteras[] = "CARTERAS.MDB";
const char kReferencia[] = "VPRADEL.MDB";
const char kTemporalCarteras[] = "TEMP_DATOS.Mdb";
const char kTemporalReferencia[] = "TEMP_VER.Mdb";

std::string Recorta(const std::string& t)
{
    size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    size_t b = t.find_last_not_of(' ');
    return t.substr(a, b - a + 1);
}

}  // namespace

CDoc::CDoc(CConfiguracion configuracion, CServiciosCartera& servicios)
    : m_configuracion(std::move(configuracion)), m_servicios(servicios)
{
    m_titulo = m_sinTitular;
}

CDoc::~CDoc() { CierraBasesDatos(); }

void CDoc::AnadeObservador(CObservadorDoc* o)
{
    if (o && std::find(m_observadores.begin(), m_observadores.end(), o) == m_observadores.end())
        m_observadores.push_back(o);
}

void CDoc::QuitaObservador(CObservadorDoc* o)
{
    m_observadores.erase(std::remove(m_observadores.begin(), m_observadores.end(), o), m_observadores.end());
}

void CDoc::Avisa(int hint, const CObjetoAviso& objeto)
{
    auto copia = m_observadores;
    for (CObservadorDoc* o : copia)
        o->OnUpdate(hint, objeto);
}

void CDoc::InformaErrorDao(const std::exception& e) { m_servicios.InformaErrorDao(e.what()); }

std::string CDoc::RutaCarteras() const { return m_configuracion.dirBDRed + kCarteras; }

std::string CDoc::RutaReferencia() const { return m_configuracion.dirBase + kReferencia; }

bool CDoc::OnNewDocument()
{
    m_titulo = m_sinTitular;
    return OpenPortfolioDatabase();
}

void CDoc::OnCloseDocument()
{
    DesbloqueaTitular(m_titularActual);
    CierraBasesDatos();
}

bool CDoc::OpenPortfolioDatabase()
{
    bool resultado = true;
    try {
        if (!m_bdCarteras) {
            auto carteras = CEsquema::Abre(RutaCarteras(), true);
            carteras->ejecuta(CEsquema::Busca("Titulares")->crear);
            carteras->ejecuta(CEsquema::Busca("Operaciones")->crear);
            m_bdCarteras = std::move(carteras);
            m_uso.PonBase(RutaCarteras());
        }
        if (!m_bdReferencia)
            m_bdReferencia = CEsquema::Abre(RutaReferencia(), false);
    } catch (const std::exception& e) {
        m_servicios.MensajeSimple(cp1252::desdeUtf8(e.what()), kIconoError);
        resultado = false;
    }
    if (m_bdCarteras && m_bdReferencia) {
        try {
            m_rsTitulares = std::make_unique<CCarteraRS>(*m_bdCarteras);
            m_operaciones = std::make_unique<COperacionRS>(*m_bdCarteras, *m_bdReferencia, m_configuracion.dirBase);
        } catch (const std::exception& e) {
            InformaErrorDao(e);
            m_rsTitulares.reset();
            m_operaciones.reset();
            return false;
        }
    }
    return resultado;
}

bool CDoc::CierraBasesDatos()
{
    m_rsTitulares.reset();
    m_operaciones.reset();
    m_bdCarteras.reset();
    m_bdReferencia.reset();
    return true;
}

void CDoc::AplicaIdioma(char letra, const std::string& textoSinTitular)
{
    m_sinTitular = textoSinTitular;
    SeleccionaTitular(m_titularActual, false);
    SetFieldTableLanguage(letra);
    if (m_operaciones) {
        try {
            m_operaciones->LoadFieldDefinitions();
        } catch (const std::exception& e) {
            InformaErrorDao(e);
        }
    }
    Avisa(-11);
}

// Holders

void CDoc::CargaTitulares(bool sinAvisos)
{
    m_titulares.clear();
    if (!m_rsTitulares)
        return;
    try {
        m_rsTitulares->PonFiltro({});
        m_rsTitulares->Requery();
        for (m_rsTitulares->MuevePrimero(); !m_rsTitulares->EsEOF(); m_rsTitulares->MueveSiguiente()) {
            CCartera c;
            c.Nombre = m_rsTitulares->LeeCampo(std::string("Nombre")).ComoCadena();
            c.IdTitular = static_cast<int32_t>(m_rsTitulares->LeeCampo(std::string("IdTitular")).Entero());
            c.marca = m_rsTitulares->Marca();
            m_titulares[c.Nombre] = c;
            if (!sinAvisos)
                Avisa(-2, {&m_titulares[c.Nombre]});
        }
        SeleccionaTitular(m_titularActual, false);
    } catch (const std::exception& e) {
        InformaErrorDao(e);
    }
}

void CDoc::ActualizaTitulares()
{
    CargaTitulares(true);
    CObjetoAviso o;
    o.titulares = &m_titulares;
    Avisa(-7, o);
}

std::string CDoc::NuevoTitular()
{
    if (!m_rsTitulares)
        return {};
    try {
        const size_t d = m_formatoNuevo.find("%d");
        for (int n = 1; n < 1000000; ++n) {
            std::string nombre = m_formatoNuevo;
            if (d != std::string::npos)
                nombre.replace(d, 2, std::to_string(n));
            else
                nombre += " " + std::to_string(n);
            if (m_titulares.count(nombre))
                continue;
            CCarteraRS rs(*m_bdCarteras);
            rs.PonFiltro({{"Nombre", Operador::Igual, CVariante::Cadena(nombre)}});
            rs.Abre();
            if (!rs.EsVacio())
                continue;
            CCartera c;
            c.Nombre = nombre;
            GuardaTitular(c, true);
            m_titulares[nombre] = c;
            Avisa(-1, {&m_titulares[nombre]});
            return nombre;
        }
    } catch (const std::exception& e) {
        InformaErrorDao(e);
    }
    return {};
}

bool CDoc::GuardaTitular(CCartera& c, bool esNuevo)
{
    if (!m_rsTitulares)
        throw CErrorBD("La base de datos de titulares no está abierta.");
    if (!m_rsTitulares->EstaAbierto())
        m_rsTitulares->Abre();
    if (esNuevo) {
        m_rsTitulares->Nuevo();
        m_rsTitulares->PonCampo("Nombre", CVariante::Cadena(c.Nombre));
        m_rsTitulares->PonCampo("Bloqueado", CVariante::Booleano(false));
        m_rsTitulares->PonCampo("Por", CVariante::Cadena(""));
        m_rsTitulares->Actualiza();
        m_rsTitulares->VeAMarca(*m_rsTitulares->UltimaModificada());
        c.IdTitular = static_cast<int32_t>(m_rsTitulares->LeeCampo(std::string("IdTitular")).Entero());
        c.marca = m_rsTitulares->Marca();
    } else {
        if (!VeATitular(c))
            throw CErrorBD("El titular " + c.Nombre + " ya no existe.");
        m_rsTitulares->Edita();
        m_rsTitulares->PonCampo("Nombre", CVariante::Cadena(c.Nombre));
        m_rsTitulares->Actualiza();
    }
    return true;
}

bool CDoc::VeATitular(const CCartera& c)
{
    if (!m_rsTitulares)
        return false;
    if (!m_rsTitulares->EstaAbierto())
        m_rsTitulares->Abre();
    if (c.marca && m_rsTitulares->VeAMarca(*c.marca))
        return true;
    // Rows added elsewhere since the last load: requery once.
    m_rsTitulares->Requery();
    return c.marca && m_rsTitulares->VeAMarca(*c.marca);
}

bool CDoc::ExisteTitular(const std::string& nombre)
{
    if (m_titulares.count(nombre))
        return true;
    if (!m_bdCarteras)
        return false;
    try {
        CCarteraRS rs(*m_bdCarteras);
        rs.PonFiltro({{"Nombre", Operador::Igual, CVariante::Cadena(nombre)}});
        rs.Abre();
        if (rs.EsVacio())
            return false;
    } catch (const std::exception& e) {
        InformaErrorDao(e);
        return false;
    }
    ActualizaTitulares();
    return true;
}

bool CDoc::CambiaNombreTitular(const std::string& viejo, const std::string& nuevo)
{
    auto it = m_titulares.find(viejo);
    if (it == m_titulares.end())
        return false;
    CCartera c = it->second;
    c.Nombre = nuevo;
    try {
        GuardaTitular(c, false);
    } catch (const std::exception& e) {
        if (m_rsTitulares)
            m_rsTitulares->Cancela();
        InformaErrorDao(e);
        return false;
    }
    m_titulares.erase(viejo);
    m_titulares[nuevo] = c;
    SeleccionaTitular(nuevo, true);
    return true;
}

void CDoc::SeleccionaTitular(const std::string& nombre, bool refiltra)
{
    auto it = m_titulares.find(nombre);
    if (it == m_titulares.end()) {
        if (nombre.empty())
            Avisa(-4);
        m_titularActual.clear();
        m_idTitularActual = 0;
        m_titulo = m_sinTitular;
        return;
    }
    m_titularActual = nombre;
    m_titulo = nombre;
    m_idTitularActual = it->second.IdTitular;
    try {
        VeATitular(it->second);
    } catch (const std::exception& e) {
        InformaErrorDao(e);
        return;
    }
    if (refiltra) {
        if (m_operaciones)
            m_operaciones->PonFiltro({{"IdTitular", Operador::Igual, CVariante::I4(m_idTitularActual)}});
        Avisa(-3);
    }
}

int CDoc::BloqueaTitular(const std::string& nombre)
{
    auto it = m_titulares.find(nombre);
    if (it == m_titulares.end() || !m_bdCarteras)
        return 0;
    // The row lock is the lock; the row's flag only records who holds it, and a flag that no
    // running copy backs is stale.
    const int32_t id = it->second.IdTitular;
    const bool teniaUso = m_uso.Tiene(id);
    try {
        if (!m_uso.Toma(id))
            return 0;
        db::Transaccion t(*m_bdCarteras);
        db::Sentencia s(*m_bdCarteras,
                        "UPDATE \"Titulares\" SET \"Bloqueado\" = 1, \"Por\" = ? WHERE \"IdTitular\" = ?");
        CRecordset::LigaTexto(s, 1, m_configuracion.nombreEquipo);
        s.liga(2, std::int64_t{id});
        s.ejecuta();
        if (m_bdCarteras->cambios() != 1) {
            if (!teniaUso)
                m_uso.Suelta(id);
            return 0;
        }
        t.confirma();
        return 1;
    } catch (const std::exception& e) {
        if (!teniaUso)
            m_uso.Suelta(id);
        InformaErrorDao(e);
        return 0;
    }
}

int CDoc::DesbloqueaTitular(const std::string& nombre)
{
    if (nombre.empty() || nombre == m_sinTitular)
        return 1;
    auto it = m_titulares.find(nombre);
    if (it == m_titulares.end() || !m_bdCarteras)
        return 0;
    const int32_t id = it->second.IdTitular;
    // Not ours: whoever holds it keeps it, and its flag.
    if (!m_uso.Tiene(id))
        return 1;
    try {
        db::Transaccion t(*m_bdCarteras);
        db::Sentencia s(*m_bdCarteras,
                        "UPDATE \"Titulares\" SET \"Bloqueado\" = 0, \"Por\" = '' WHERE \"IdTitular\" = ?");
        s.liga(1, std::int64_t{id});
        s.ejecuta();
        t.confirma();
        m_uso.Suelta(id);
        return 1;
    } catch (const std::exception& e) {
        InformaErrorDao(e);
        return 0;
    }
}

int CDoc::BloqueadoPorOtro(const std::string& nombre)
{
    auto it = m_titulares.find(nombre);
    if (it == m_titulares.end() || !m_bdCarteras)
        return 0;
    const int32_t id = it->second.IdTitular;
    return !m_uso.Tiene(id) && CUsoTitulares::EnUso(RutaCarteras(), id) ? 1 : 0;
}

bool CDoc::BorraTitular(const std::string& nombre)
{
    if (!m_bdCarteras)
        return false;
    CCartera borrado;
    auto it = m_titulares.find(nombre);
    if (it != m_titulares.end())
        borrado = it->second;
    try {
        db::Transaccion t(*m_bdCarteras);
        int64_t id = borrado.IdTitular;
        if (it == m_titulares.end()) {
            db::Sentencia s(*m_bdCarteras, "SELECT \"IdTitular\" FROM \"Titulares\" WHERE \"Nombre\" = ?");
            CRecordset::LigaTexto(s, 1, nombre);
            if (!s.paso())
                return false;
            id = s.entero(0);
        }
        // Only when no other running copy holds the holder; held meanwhile, so that none takes it.
        const bool teniaUso = m_uso.Tiene(static_cast<int32_t>(id));
        if (!m_uso.Toma(static_cast<int32_t>(id)))
            return false;
        struct Suelta {
            CUsoTitulares& uso;
            int32_t id;
            bool tenia;
            ~Suelta()
            {
                if (!tenia)
                    uso.Suelta(id);
            }
        } suelta{m_uso, static_cast<int32_t>(id), teniaUso};
        db::Sentencia titular(*m_bdCarteras, "DELETE FROM \"Titulares\" WHERE \"IdTitular\" = ?");
        titular.liga(1, id);
        titular.ejecuta();
        if (m_bdCarteras->cambios() != 1)
            return false;
        db::Sentencia operaciones(*m_bdCarteras, "DELETE FROM \"Operaciones\" WHERE \"IdTitular\" = ?");
        operaciones.liga(1, id);
        operaciones.ejecuta();
        t.confirma();
        m_uso.Suelta(static_cast<int32_t>(id));
        if (m_rsTitulares && m_rsTitulares->EstaAbierto())
            m_rsTitulares->Requery();
    } catch (const std::exception& e) {
        InformaErrorDao(e);
        return false;
    }
    m_titulares.erase(nombre);
    Avisa(-5, {&borrado});
    return true;
}

// Operations

bool CDoc::OrdenaOperaciones(int, const std::string& orden)
{
    if (!m_operaciones)
        return false;
    std::vector<std::string> columnas;
    size_t desde = 0;
    while (desde <= orden.size()) {
        size_t coma = orden.find(',', desde);
        std::string c = Recorta(orden.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde));
        if (!c.empty()) {
            // Column names match the table's whatever their case.
            for (const CColumna& col : m_operaciones->Tabla().columnas)
                if (pliegue::compara(col.nombre, c, false) == 0)
                    c = col.nombre;
            columnas.push_back(c);
        }
        if (coma == std::string::npos)
            break;
        desde = coma + 1;
    }
    if (m_operaciones->Filtro().empty())
        m_operaciones->PonFiltro({{"IdTitular", Operador::Igual, CVariante::I4(m_idTitularActual)}});
    m_operaciones->PonOrden(columnas);
    m_operaciones->Requery();
    if (!m_operaciones->EsVacio()) {
        m_operaciones->MueveUltimo();
        m_operaciones->MuevePrimero();
    }
    return true;
}

long CDoc::NumeroRegistros(int) const
{
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return -1;
    return m_operaciones->Cuenta();
}

long CDoc::CuentaOperaciones() const
{
    return m_operaciones && m_operaciones->EstaAbierto() ? m_operaciones->Cuenta() : 0;
}

bool CDoc::SiguienteRegistro(int)
{
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return false;
    if (!m_operaciones->EsEOF())
        m_operaciones->MueveSiguiente();
    return m_operaciones->HayFila();
}

std::optional<int64_t> CDoc::DameMarca(int) const
{
    if (!m_operaciones)
        return std::nullopt;
    return m_operaciones->Marca();
}

bool CDoc::VeAMarca(int, std::optional<int64_t> marca, bool mover)
{
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return false;
    if (!marca) {
        m_operaciones->MueveFinal();
        return false;
    }
    if (mover)
        m_operaciones->VeAMarca(*marca);
    return m_operaciones->HayFila();
}

void CDoc::LeeOperacion(std::optional<int64_t> marca, COperacion& op)
{
    if (!marca || !m_operaciones || !m_operaciones->EstaAbierto())
        return;
    if (m_operaciones->VeAMarca(*marca))
        op.CopiaDeRegistro(*m_operaciones);
}

bool CDoc::DameTextoCampo(int, int numCampo, std::string& texto)
{
    texto.clear();
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return false;
    if (!m_operaciones->HayFila() && !m_operaciones->EstaAnadiendo())
        return false;
    return m_operaciones->FieldToDisplayText(numCampo, texto);
}

bool CDoc::RecorreCamposGrid(int, const std::function<void(const CDefinicionCampo&)>& llamada)
{
    if (!m_operaciones || m_operaciones->Definiciones().empty())
        return false;
    for (const auto& [numero, def] : m_operaciones->Definiciones())
        if (def.GRID)
            llamada(def);
    return true;
}

bool CDoc::ValidaCampo(int tipo, int numCampo, const std::string& texto)
{
    if (!m_operaciones)
        return false;
    std::string error;
    if (!m_operaciones->CheckField(numCampo, texto, error, true))
        return false;
    if (error == "   ")
        return true;
    char clave[32];
    std::snprintf(clave, sizeof clave, "%d%02d%3.3s", tipo, numCampo, error.c_str());
    m_servicios.Muestra(clave, kIconoInformacion, "");
    return false;
}

bool CDoc::EditaOperacion(int tipo, int numCampo, const std::string& texto, int modo)
{
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return false;
    COperacionRS& rs = *m_operaciones;
    switch (modo) {
        case 0: {
            // The row's changes stay in memory until the commit writes them in one short transaction.
            if (!rs.EstaEditando() && !rs.EstaAnadiendo()) {
                if (!rs.HayFila()) {
                    rs.Nuevo();
                    m_marcaEdicion.reset();
                    if (tipo == 2)
                        rs.DisplayTextToField(1, std::to_string(m_idTitularActual));
                } else {
                    rs.Edita();
                    m_marcaEdicion = rs.Marca();
                }
            }
            bool resultado = rs.DisplayTextToField(numCampo, texto);
            if (rs.EstaAnadiendo()) {
                auto copia = m_observadores;
                for (CObservadorDoc* o : copia)
                    o->AnadiendoFila();
            }
            return resultado;
        }
        case 1:
            if (rs.EstaEditando() || rs.EstaAnadiendo()) {
                bool anadiendo = rs.EstaAnadiendo();
                rs.Actualiza();
                if (anadiendo && rs.UltimaModificada())
                    rs.VeAMarca(*rs.UltimaModificada());
            }
            return true;
        case 2:
            if (rs.EstaEditando() || rs.EstaAnadiendo()) {
                rs.Cancela();
                if (m_marcaEdicion)
                    rs.VeAMarca(*m_marcaEdicion);
            }
            return true;
        default:
            return false;
    }
}

bool CDoc::EstaEditando(int) const
{
    return m_operaciones && m_operaciones->EstaAbierto() &&
           (m_operaciones->EstaEditando() || m_operaciones->EstaAnadiendo());
}

void CDoc::BorraOperacion()
{
    if (!m_operaciones || !m_operaciones->EstaAbierto())
        return;
    try {
        m_operaciones->Borra();
    } catch (const std::exception& e) {
        InformaErrorDao(e);
        return;
    }
    Avisa(-6);
    CalculaGanancias();
    Avisa(-8);
}

// Commands

bool CDoc::AvisaResultados()
{
    if (m_inconsistente)
        m_servicios.Muestra("PL00003", kIconoInformacion, "");
    return m_inconsistente;
}

bool CDoc::IrATitular(const std::string& nombre)
{
    auto it = m_titulares.find(nombre);
    if (it == m_titulares.end()) {
        m_servicios.Muestra("PL00002", kIconoInformacion, "");
        return false;
    }
    Avisa(-9, {&it->second});
    return true;
}

void CDoc::IrAOperacion(const CBusquedaOperacion& busqueda)
{
    CObjetoAviso o;
    o.busqueda = &busqueda;
    Avisa(-10, o);
}

bool CDoc::CompactaUna(const std::string& ruta, const std::string& temporal)
{
    // The holders this copy has keep their locks: the compaction leaves them alone, and another
    // copy's connection or lock refuses it.
    const Resultado<void> hecho = db::Conexion::compacta(
        ruta, temporal, ruta == RutaCarteras() ? m_uso.Propios() : std::vector<const db::BloqueoFila*>{});
    if (!hecho) {
        m_servicios.MensajeSimple(cp1252::desdeUtf8(hecho.fallo().texto), kIconoError);
        return false;
    }
    return true;
}

bool CDoc::CompactDatabases()
{
    m_servicios.CursorEspera(true);
    CierraBasesDatos();
    bool bien = CompactaUna(RutaReferencia(), m_configuracion.dirBase + kTemporalReferencia) &&
                CompactaUna(RutaCarteras(), m_configuracion.dirBDRed + kTemporalCarteras);
    // The originals stay whole after a failure, so the document opens them again either way.
    bool abierta = OpenPortfolioDatabase();
    m_servicios.CursorEspera(false);
    if (bien && abierta) {
        m_servicios.MensajeSimple(cp1252::desdeUtf8("Reorganización de datos finalizada correctamente."),
                                  kIconoInformacion);
        ActualizaTitulares();
    }
    return bien && abierta;
}

// Gains run

namespace {

struct CValorCalculado {
    std::vector<COperacion> operaciones;
    std::vector<RegistroResultado> listaCorta;
    std::vector<RegistroResultado> listaLarga;
};

std::vector<COperacion> CargaOperaciones(db::Conexion& bd, const std::string& descripcion, int32_t idTitular)
{
    db::Sentencia s(bd,
                    "SELECT \"IdTitular\", \"Descripcion\", \"Operacion\", \"Fecha\", \"ntitulos1\", "
                    "\"importe\", \"ntitulos2\", \"valor\", \"correcta\", \"LOCALIZADOR\" "
                    "FROM \"Operaciones\" WHERE \"Descripcion\" = ? AND \"IdTitular\" = ? "
                    "ORDER BY \"Fecha\", \"LOCALIZADOR\"");
    CRecordset::LigaTexto(s, 1, descripcion);
    s.liga(2, std::int64_t{idTitular});
    std::vector<COperacion> ops;
    while (s.paso()) {
        COperacion op;
        op.IdTitular = static_cast<int32_t>(s.entero(0));
        op.Descripcion = CRecordset::Lee(s, 1, TipoColumna::Texto).ComoCadena();
        op.Operacion = CRecordset::Lee(s, 2, TipoColumna::Texto).ComoCadena();
        CVariante f = CRecordset::Lee(s, 3, TipoColumna::Fecha);
        if (f.Tipo() == TipoVariante::Fecha) {
            char b[32];
            std::snprintf(b, sizeof b, "%02d/%02d/%04d", f.ComoFecha().dia, f.ComoFecha().mes, f.ComoFecha().anio);
            op.Fecha = b;
        }
        op.ntitulos1 = CRecordset::Lee(s, 4, TipoColumna::Largo).Real();
        op.importe = CRecordset::Lee(s, 5, TipoColumna::Real).Real();
        op.ntitulos2 = CRecordset::Lee(s, 6, TipoColumna::Largo).Real();
        op.valor = CRecordset::Lee(s, 7, TipoColumna::Real).Real();
        op.correcta = CRecordset::Lee(s, 8, TipoColumna::Booleano).ComoBooleano();
        op.LOCALIZADOR = static_cast<int32_t>(s.entero(9));
        // Every parcel starts whole and correct.
        if (op.Operacion == "AD") {
            op.ntitulos2 = op.ntitulos1;
            op.valor = op.importe;
            op.correcta = true;
        }
        ops.push_back(op);
    }
    return ops;
}

}  // namespace

bool CDoc::CalculaGanancias()
{
    m_servicios.CursorEspera(true);
    m_inconsistente = false;
    BorraResultados(m_configuracion.dirBDLocal);
    bool bien = m_bdCarteras != nullptr;
    std::vector<CValorCalculado> calculados;
    if (bien) {
        try {
            std::vector<std::string> valores;
            {
                db::Sentencia s(*m_bdCarteras,
                                "SELECT DISTINCT \"Descripcion\" FROM \"Operaciones\" "
                                "WHERE \"IdTitular\" = ? ORDER BY \"Descripcion\"");
                s.liga(1, std::int64_t{m_idTitularActual});
                while (s.paso())
                    valores.push_back(CRecordset::Lee(s, 0, TipoColumna::Texto).ComoCadena());
            }
            // Messages may show while computing, so no write is held open meanwhile.
            for (const std::string& v : valores) {
                m_valorActual = v;
                CValorCalculado c;
                c.operaciones = CargaOperaciones(*m_bdCarteras, v, m_idTitularActual);
                if (c.operaciones.empty())
                    continue;
                CCalculoGanancias calculo(v, &m_servicios, m_inconsistente);
                calculo.Calcula(c.operaciones);
                c.listaCorta = std::move(calculo.listaCorta);
                c.listaLarga = std::move(calculo.listaLarga);
                calculados.push_back(std::move(c));
            }
            // Only what the run computes goes back: ntitulos2, valor and correcta, in one transaction.
            db::Transaccion t(*m_bdCarteras);
            db::Sentencia s(*m_bdCarteras,
                            "UPDATE \"Operaciones\" SET \"ntitulos2\" = ?, \"valor\" = ?, \"correcta\" = ? "
                            "WHERE \"LOCALIZADOR\" = ? AND \"IdTitular\" = ?");
            for (const CValorCalculado& c : calculados) {
                for (const COperacion& op : c.operaciones) {
                    s.reinicia();
                    s.liga(1, static_cast<int64_t>(op.ntitulos2));
                    s.liga(2, op.valor);
                    s.liga(3, std::int64_t{op.correcta ? 1 : 0});
                    s.liga(4, std::int64_t{op.LOCALIZADOR});
                    s.liga(5, std::int64_t{m_idTitularActual});
                    s.ejecuta();
                }
            }
            t.confirma();
        } catch (const std::exception& e) {
            InformaErrorDao(e);
            bien = false;
        }
    }
    if (bien) {
        for (const CValorCalculado& c : calculados) {
            if (!c.listaCorta.empty())
                WriteResultFile(m_configuracion.dirBDLocal, 0, c.listaCorta, &m_servicios);
            if (!c.listaLarga.empty())
                WriteResultFile(m_configuracion.dirBDLocal, 1, c.listaLarga, &m_servicios);
        }
    }
    m_servicios.CursorEspera(false);
    return bien && !m_inconsistente;
}

}  // namespace pradel
