/*
 * Answers queries on the activity catalogue by opening the tables a call needs, seeking the id as
 * zero-padded text and copying the columns into plain structures. The mode set through PonModo
 * decides which rows LeeActividades lists and which parts CargaModulos fills, so it has to be set
 * before either; the lookups by id alone ignore it. Each table object lives only as long as the
 * call that opened it, and no row is kept between calls. The level and prefix searches at the end
 * work on lists already read and touch no table.
 */
#include <core/ccatalogoactividades.h>

#include <core/cbasedatos.h>
#include <core/ctabla.h>
#include <platform/base/pliegue.h>
#include <platform/db/basedatos.h>

#include <cstdio>
#include <cstring>

namespace {

std::int32_t leeEntero(CTabla& t, const char* campo)
{
    // Starts at zero so that a column LeeCampo does not fill reads as 0, which leeMarcas then
    // takes as a flag that is off.
    std::int32_t v = 0;
    t.LeeCampo(campo, &v, FORMATO_ENTERO, sizeof v);
    return v;
}

double leeDoble(CTabla& t, const char* campo)
{
    double v = 0.0;
    t.LeeCampo(campo, &v, FORMATO_DOBLE, sizeof v);
    return v;
}

/// Reads a text column into `destino`, at most `caracteres` characters.
void leeTexto(CTabla& t, const char* campo, char* destino, std::size_t caracteres)
{
    // The size passed counts the terminator, so `destino` must have room for `caracteres` + 1
    // bytes: 32 for cod_sector goes with its char[33].
    t.LeeCampo(campo, destino, FORMATO_TEXTO, static_cast<double>(caracteres + 1));
}

std::string leeTexto(CTabla& t, const char* campo, std::size_t caracteres)
{
    std::string buffer(caracteres + 1, '\0');
    t.LeeCampo(campo, buffer.data(), FORMATO_TEXTO, static_cast<double>(buffer.size()));
    // Going through c_str() cuts the result at the first zero, so the unused tail of the buffer
    // does not become part of the string.
    return buffer.c_str();
}

MarcasActividad leeMarcas(CTabla& t)
{
    MarcasActividad m;
    m.mod_agr = leeEntero(t, "mod_agr") != 0;
    m.irpf = leeEntero(t, "irpf") != 0;
    m.mod_iva = leeEntero(t, "mod_iva") != 0;
    m.iva = leeEntero(t, "iva") != 0;
    m.iva_agr = leeEntero(t, "iva_agr") != 0;
    m.irpf_agr = leeEntero(t, "irpf_agr") != 0;
    return m;
}

// Both sides of a comparison must pass through this fold, or case and accents would make equal
// words differ.
std::string plegado(std::string_view texto1252)
{
    pliegue::Opciones o;
    o.enieAparte = true;
    return pliegue::pliega1252(texto1252, o);
}

}  // namespace

TablasActividades TablasActividades::DeIdioma(char letra)
{
    // Only three names take the suffix; the other six keep their defaults. For 'c' the results are
    // "IAEMOD_C", "EPIMOD_C" and "MOD____C", the last with four underscores.
    std::string sufijo = "_E";
    if (letra == 'c')
        sufijo = "_C";
    else if (letra == 'g')
        sufijo = "_G";
    else if (letra == 'v')
        sufijo = "_V";
    TablasActividades t;
    t.actividades = "IAEMOD" + sufijo;
    t.descripciones = "EPIMOD" + sufijo;
    t.textosModulos = "MOD___" + sufijo;
    return t;
}

std::int32_t CCatalogoActividades::PonModo(std::int32_t palabra)
{
    const std::int32_t anterior = m_palabra;
    m_palabra = palabra;
    return anterior;
}

bool CCatalogoActividades::PasaFiltro(int modo, const MarcasActividad& m)
{
    switch (modo) {
        case 0:
            return true;
        case 1:
            return m.iva;
        case 2:
            // Either flag is enough here, although CargaModulos then tries to load both lists, so
            // one of them may stay absent.
            return m.irpf || m.mod_iva;
        case 3:
            return m.irpf;
        case 4:
            return m.iva_agr;
        case 5:
            return m.irpf_agr;
        case 6:
            return m.mod_agr;
        default:
            return false;
    }
}

std::string CCatalogoActividades::Clave(std::int32_t id)
{
    char clave[16];
    // Four is a minimum width: 37 gives "0037" and 12345 stays "12345". The longest 32-bit value,
    // with its sign and terminator, takes 12 bytes and fits the buffer.
    std::snprintf(clave, sizeof clave, "%04d", static_cast<int>(id));
    return clave;
}

namespace {

/// Opens `nombre` on `bd`; null (the failure logged) when the table cannot be opened.
std::unique_ptr<CTabla> abre(CBaseDatos* bd, const std::string& nombre)
{
    // Only db::Error is turned into a null answer; any other exception goes on to the caller.
    try {
        auto t = std::make_unique<CTabla>(bd, nombre);
        if (t->EstaAbierta())
            return t;
    } catch (const db::Error& e) {
        if (bd)
            bd->Anota("catálogo de actividades: abrir " + nombre, e.what());
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<ListaModulos> CCatalogoActividades::leeModulos(const std::string& tabla, std::int32_t id) const
{
    auto modulos = abre(m_bd, tabla);
    if (!modulos || !modulos->Busca(Clave(id), 0, "id_iae"))
        return nullptr;
    // Opened once and sought again for each module. Without this table, or without a row for a
    // module, the module is still listed with its id and amount.
    auto textos = abre(m_bd, m_tablas.textosModulos);
    auto lista = std::make_unique<ListaModulos>();
    // Busca already stands on a row of the id, so that row is read before moving on. The walk ends
    // at the first row with another id, which relies on the "id_iae" order keeping the rows of one
    // activity together.
    do {
        auto m = std::make_unique<CModulo>();
        m->id_modulo = leeEntero(*modulos, "id_modulo");
        m->importe = leeDoble(*modulos, "importe");
        if (textos && textos->Busca(Clave(m->id_modulo), 0, "id_modulo")) {
            leeTexto(*textos, "des_larga", m->des_larga, 43);
            leeTexto(*textos, "des_corta", m->des_corta, 25);
            leeTexto(*textos, "des_a_15", m->des_a_15, 15);
            leeTexto(*textos, "uni_larga", m->uni_larga, 23);
            leeTexto(*textos, "uni_corta", m->uni_corta, 10);
        }
        lista->push_back(std::move(m));
    } while (modulos->Siguiente("") && leeEntero(*modulos, "id_iae") == id);
    return lista;
}

int CCatalogoActividades::CargaModulos(std::int32_t id, const std::string& epigrafe, CDatosMod& datos) const
{
    const int modo = this->modo();
    const std::string clave = Clave(id);
    // Emptied first, so that a missing table or row cannot leave data of the previously chosen
    // activity behind.
    datos.Vacia();
    if (auto t = abre(m_bd, m_tablas.actividades); t && t->Busca(clave, 0, "id_iae")) {
        // The filter governs the record alone; the lists and limits below depend only on the mode.
        if (PasaFiltro(modo, leeMarcas(*t))) {
            auto iae = std::make_unique<CDatosIae>();
            iae->id_iae = leeEntero(*t, "id_iae");
            leeTexto(*t, "cod_sector", iae->cod_sector, 32);
            leeTexto(*t, "descripcio", iae->descripcio, 85);
            iae->iva_op = leeEntero(*t, "iva_op");
            // strncpy writes no terminator when the source has five characters or more, hence the
            // explicit zero after it.
            std::strncpy(iae->epigrafe, epigrafe.c_str(), 5);
            iae->epigrafe[5] = '\0';
            datos.iae = std::move(iae);
        }
    }
    if (CargaIrpf(modo)) {
        if (auto lista = leeModulos(m_tablas.modulosIrpf, id)) {
            datos.irpf = std::make_unique<CDatosIrpf>();
            datos.irpf->modulos = std::move(lista);
        }
        if (auto t = abre(m_bd, m_tablas.limites); t && t->Busca(clave, 0, "id_iae")) {
            // Limits can exist without module rows. The part is then created here with a null
            // list, so TieneModulos answers 0 while DameMaxImporte still finds its value.
            if (!datos.irpf)
                datos.irpf = std::make_unique<CDatosIrpf>();
            datos.irpf->max_import = leeDoble(*t, "max_import");
            datos.irpf->max_person = leeEntero(*t, "max_person");
        }
    }
    if (CargaIva(modo)) {
        if (auto lista = leeModulos(m_tablas.modulosIva, id)) {
            datos.iva = std::make_unique<CDatosIva>();
            datos.iva->modulos = std::move(lista);
        }
        if (auto t = abre(m_bd, m_tablas.porcentaje); t && t->Busca(clave, 0, "id_iae")) {
            // The percentage and the quota each create the part if nothing before them did, so
            // either one can be present without the other or the list.
            if (!datos.iva)
                datos.iva = std::make_unique<CDatosIva>();
            datos.iva->porcentaje = leeDoble(*t, "porcentaje");
        }
        if (auto t = abre(m_bd, m_tablas.cuotaMinima); t && t->Busca(clave, 0, "id_iae")) {
            if (!datos.iva)
                datos.iva = std::make_unique<CDatosIva>();
            datos.iva->cuota = leeDoble(*t, "cuota");
        }
    }
    return 1;
}

std::vector<FilaActividad> CCatalogoActividades::LeeActividades(const std::string& indice) const
{
    std::vector<FilaActividad> filas;
    auto t = abre(m_bd, m_tablas.actividades);
    if (!t || !t->Primero(indice))
        return filas;
    const int modo = this->modo();
    do {
        // In a do-while, `continue` jumps to the condition, so Siguiente still advances past a row
        // that is not offered.
        if (!PasaFiltro(modo, leeMarcas(*t)))
            continue;
        filas.push_back({leeEntero(*t, "id_iae"), leeTexto(*t, "cod_sector", 32), leeTexto(*t, "descripcio", 85)});
    } while (t->Siguiente(""));
    return filas;
}

std::optional<FilaActividad> CCatalogoActividades::BuscaActividad(std::int32_t id) const
{
    auto t = abre(m_bd, m_tablas.actividades);
    if (!t || !t->Busca(Clave(id), 0, "id_iae"))
        return std::nullopt;
    return FilaActividad{leeEntero(*t, "id_iae"), leeTexto(*t, "cod_sector", 32), leeTexto(*t, "descripcio", 85)};
}

std::vector<std::string> CCatalogoActividades::LeeEpigrafes(std::int32_t id) const
{
    std::vector<std::string> epigrafes;
    auto t = abre(m_bd, m_tablas.epigrafes);
    if (!t || !t->Busca(Clave(id), 0, "id_iae"))
        return epigrafes;
    do
        epigrafes.push_back(leeTexto(*t, "epigrafe", 5));
    while (t->Siguiente("") && leeEntero(*t, "id_iae") == id);
    return epigrafes;
}

std::optional<std::string> CCatalogoActividades::LeeDescripcionLarga(std::int32_t id) const
{
    auto t = abre(m_bd, m_tablas.descripciones);
    if (!t || !t->Busca(Clave(id), 0, "id_iae"))
        return std::nullopt;
    const int n = t->DameLongitudCampo("descripcio");
    // Also keeps a negative length from becoming a huge size in the cast below.
    if (n <= 0)
        return std::nullopt;
    std::string texto = leeTexto(*t, "descripcio", static_cast<std::size_t>(n));
    if (texto.empty())
        return std::nullopt;
    return texto;
}

namespace {

/// Characters 1, 2, 3 and 5 of `a` and `b` compared one after another: how many levels match.
int nivel(const std::string& a, const std::string& b)
{
    // Index 3, the separator, is skipped: "653.2" and "653-2" reach level 4. Counting stops at the
    // first difference, so "653.2" and "643.2" reach only level 1.
    static constexpr std::size_t kPosiciones[] = {0, 1, 2, 4};
    int n = 0;
    for (std::size_t p : kPosiciones) {
        // A position past the end reads as zero, so two equal texts shorter than five characters
        // also reach level 4.
        const char ca = p < a.size() ? a[p] : '\0';
        const char cb = p < b.size() ? b[p] : '\0';
        if (ca != cb)
            break;
        ++n;
    }
    return n;
}

}  // namespace

std::int32_t CCatalogoActividades::BuscaPorClave(const std::vector<FilaActividad>& filas, const std::string& clave)
{
    // Indexed by level, with slot 0 unused; an id of 0 marks a level not reached yet.
    std::int32_t porNivel[5] = {};
    for (const auto& f : filas) {
        // Without this test an empty code would match an empty key at all four levels.
        if (clave.empty() || clave[0] == '\0')
            break;
        const int n = nivel(f.codSector, clave);
        // A row also counts for the levels below its own. With key "653.2", row 10 "651.1" fills
        // levels 1 and 2, row 11 "653.1" then fills level 3, and the answer is 11.
        for (int k = 1; k <= n; ++k)
            if (k == 4 || porNivel[k] == 0)
                porNivel[k] = f.id;
    }
    for (int k = 4; k >= 1; --k)
        if (porNivel[k] != 0)
            return porNivel[k];
    return 0;
}

int CCatalogoActividades::EpigrafePreseleccionado(const std::vector<std::string>& epigrafes, const std::string& clave)
{
    if (epigrafes.empty())
        return -1;
    int elegido = -1;
    if (!clave.empty() && clave[0] != '\0')
        for (std::size_t i = 0; i < epigrafes.size(); ++i)
            if (nivel(epigrafes[i], clave) == 4)
                elegido = static_cast<int>(i);
    // No match (-1) and a match in first place both answer 0.
    if (elegido > 0)
        return BuscaPrefijo(epigrafes, epigrafes[static_cast<std::size_t>(elegido)]);
    return 0;
}

int CCatalogoActividades::BuscaPrefijo(const std::vector<std::string>& textos, const std::string& prefijo)
{
    const std::string p = plegado(prefijo);
    // The prefix length is taken after folding. A text shorter than the prefix does not match, and
    // an empty prefix matches the first text.
    for (std::size_t i = 0; i < textos.size(); ++i)
        if (plegado(textos[i]).compare(0, p.size(), p) == 0)
            return static_cast<int>(i);
    return -1;
}
