#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Conexion;
}

namespace pradel {

enum class TipoColumna { Largo, Entero16, Real, Texto, Booleano, Fecha };

struct CColumna {
    std::string nombre;
    TipoColumna tipo;
};

struct CTablaEsquema {
    std::string nombre;
    std::vector<CColumna> columnas;  // in binding order; the row id is not listed
    std::string crear;               // CREATE TABLE statement
};

// The fixed list of tables pradel knows. Table and column names used in SQL come only from here.
class CEsquema {
public:
    // nullptr when the name is not one of ours ("CAMPOS_x" and "ERRORESx" for x in e, c, g, v).
    static const CTablaEsquema* Busca(std::string_view tabla);
    static int IndiceColumna(const CTablaEsquema& t, std::string_view columna);
    static std::string NombreCampos(char letra);
    static std::string NombreErrores(char letra);
    static bool LetraValida(char letra);
    // `letra` in lower case when it is one of "ecgvECGV", else `actual`.
    static char LetraIdioma(char letra, char actual);

    // Opens a pradel database file with foreign keys enforced, for reading only when `escritura` is
    // false; with crear, a missing file is created (mode 0600). Throws db::Error.
    static std::unique_ptr<db::Conexion> Abre(const std::string& ruta, bool crear, bool escritura = true);
    // Writes a new holders database with its tables and no rows at `ruta`, where no file may be
    // yet. Throws db::Error.
    static void CreaCarteras(const std::string& ruta);
    // Whether the open file holds the holders table (a database of some other kind does not).
    static bool EsBaseCarteras(db::Conexion& bd);
};

}  // namespace pradel
