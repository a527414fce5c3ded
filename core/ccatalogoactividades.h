#pragma once

#include <core/cdatosmod.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CBaseDatos;

/// The nine tables of the activity catalogue, by the names the callers give them.
struct TablasActividades {
    std::string actividades = "IAEMOD";
    std::string descripciones = "EPIMOD";
    std::string epigrafes = "LISTAMOD";
    std::string limites = "MAXMOD";
    std::string porcentaje = "PORMOD";
    std::string modulosIva = "IVAMOD";
    std::string modulosIrpf = "IRPFMOD";
    std::string textosModulos = "MOD";
    std::string cuotaMinima = "CUOTAMIN";

    /// The tables of interface language `letra`: 'c', 'g' and 'v' give "_C", "_G" and "_V" to the
    /// three tables that exist per language, any other letter "_E".
    static TablasActividades DeIdioma(char letra);
};

/// The six flags of an activity row that decide which modes offer it.
struct MarcasActividad {
    bool mod_agr = false;
    bool irpf = false;
    bool mod_iva = false;
    bool iva = false;
    bool iva_agr = false;
    bool irpf_agr = false;
};

/// One offered activity as the selection lists show it (texts Windows-1252).
struct FilaActividad {
    std::int32_t id = 0;
    std::string codSector;
    std::string descripcion;
};

/// Reads the business-activity catalogue of the reference database for a mode word: which
/// activities are offered, their lists, epigraphs and long descriptions, and the modules of the
/// one chosen. The mode is the word's second-lowest byte:
///   0 every activity, no lists; 1 `iva`, VAT; 2 `irpf` or `mod_iva`, both lists; 3 `irpf`,
///   income tax; 4 `iva_agr`, VAT; 5 `irpf_agr`, income tax; 6 `mod_agr`, VAT; 7 and above none.
/// Ids are sought as the text "%04d". A missing table or row leaves the part it would fill absent
/// (a missing table is logged); nothing is shown.
class CCatalogoActividades {
public:
    explicit CCatalogoActividades(CBaseDatos* bd) : m_bd(bd) {}

    void PonTablas(const TablasActividades& tablas) { m_tablas = tablas; }
    const TablasActividades& tablas() const { return m_tablas; }
    /// Stores the mode word and answers the previous one.
    std::int32_t PonModo(std::int32_t palabra);
    std::int32_t palabraModo() const { return m_palabra; }
    int modo() const { return (m_palabra >> 8) & 0xFF; }

    /// True when the mode offers an activity with these flags.
    static bool PasaFiltro(int modo, const MarcasActividad& marcas);
    /// The module lists a mode loads.
    static bool CargaIrpf(int modo) { return modo == 2 || modo == 3 || modo == 5; }
    static bool CargaIva(int modo) { return modo == 1 || modo == 2 || modo == 4 || modo == 6; }

    /// Empties `datos` and fills it for activity `id` chosen with `epigrafe` (its first five
    /// characters are kept): the record when the mode offers the activity, and the mode's module
    /// lists and limits even when it does not. Answers 1.
    int CargaModulos(std::int32_t id, const std::string& epigrafe, CDatosMod& datos) const;

    /// The activities the mode offers, in the order of index `indice` ("cod_sector" or
    /// "descripcio"; Spanish order).
    std::vector<FilaActividad> LeeActividades(const std::string& indice) const;
    /// The activity row of `id` whether offered or not.
    std::optional<FilaActividad> BuscaActividad(std::int32_t id) const;
    /// The epigraphs of activity `id` in their stored order (up to 5 characters each).
    std::vector<std::string> LeeEpigrafes(std::int32_t id) const;
    /// The long description of `id`; none when the row is missing or its text empty.
    std::optional<std::string> LeeDescripcionLarga(std::int32_t id) const;

    /// The id of the activity whose code best matches `clave` by levels (first character; also the
    /// second; also the third; also the fifth, the fourth being a separator): the first activity to
    /// reach levels 1 to 3, the last to reach level 4, the deepest level winning; 0 when none.
    static std::int32_t BuscaPorClave(const std::vector<FilaActividad>& filas, const std::string& clave);
    /// Index of the epigraph to preselect for `clave`: the last one equal to it in characters 1,
    /// 2, 3 and 5 when that is not the first, else 0; -1 for an empty list.
    static int EpigrafePreseleccionado(const std::vector<std::string>& epigrafes, const std::string& clave);
    /// Index of the first text that begins with `prefijo` as the Spanish order compares letters
    /// (case and accents aside, ñ apart); -1 when none.
    static int BuscaPrefijo(const std::vector<std::string>& textos, const std::string& prefijo);

    static std::string Clave(std::int32_t id);

private:
    /// Reads the module rows of `id` from `tabla` with their texts; null when the id has no row.
    std::unique_ptr<ListaModulos> leeModulos(const std::string& tabla, std::int32_t id) const;

    CBaseDatos* m_bd;
    TablasActividades m_tablas;
    std::int32_t m_palabra = 0;
};
