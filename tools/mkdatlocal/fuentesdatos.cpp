/*
 * Turns folders of tab-separated text into a database file. leeTablas pairs each schema with the
 * paths of its row files, anadeFilas appends further paths to those tables, and construye creates
 * the tables and loads the rows into a temporary file that takes the final name at the end. Row
 * files are opened only in construye, so a bad cell shows up there and not while the folders are
 * read. A language mark in a folder name is expanded to four table names in the same way by both
 * readers.
 */
#include "fuentesdatos.h"

#include <platform/db/bloqueofila.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace fuentes {
namespace {

// Keeps empty fields, the last one included: "a\t" gives "a" and "". Even an empty line gives one
// field, so c[0] exists for every caller, and cargaFilas can compare the number of cells with the
// header.
std::vector<std::string> parte(const std::string& linea, char sep)
{
    std::vector<std::string> r;
    std::string actual;
    for (char c : linea) {
        if (c == sep) {
            r.push_back(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    r.push_back(actual);
    return r;
}

db::Tipo tipoDe(const std::string& nombre, const std::string& donde)
{
    static const std::map<std::string, db::Tipo> kTipos = {
        {"boolean", db::Tipo::Booleano},
        {"byte", db::Tipo::Byte},
        {"integer", db::Tipo::Entero},
        {"long", db::Tipo::Largo},
        {"currency", db::Tipo::Moneda},
        {"single", db::Tipo::Simple},
        {"double", db::Tipo::Doble},
        {"date", db::Tipo::Fecha},
        {"binary", db::Tipo::Binario},
        {"text", db::Tipo::Texto},
        {"longbinary", db::Tipo::BinarioLargo},
        {"memo", db::Tipo::Memo},
    };
    // The match is exact, so a type must be written in lower case.
    auto it = kTipos.find(nombre);
    if (it == kTipos.end())
        throw db::Error(donde + ": tipo desconocido '" + nombre + "'");
    return it->second;
}

std::vector<std::string> lineas(const std::string& fichero)
{
    std::ifstream in(fichero, std::ios::binary);
    if (!in)
        throw db::Error("no se puede leer " + fichero);
    std::vector<std::string> r;
    std::string l;
    while (std::getline(in, l)) {
        // With CR LF endings the CR would otherwise stay on the last field, and the last column
        // name of a header would match no column.
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        r.push_back(l);
    }
    return r;
}

db::DefTabla leeEsquema(const std::string& fichero, const std::string& nombre)
{
    db::DefTabla def;
    def.nombre = nombre;
    const auto ls = lineas(fichero);
    for (std::size_t n = 0; n < ls.size(); ++n) {
        const std::string donde = fichero + ":" + std::to_string(n + 1);
        if (ls[n].empty() || ls[n][0] == '#')
            continue;
        const auto c = parte(ls[n], '\t');
        if (c[0] == "@index") {
            if (c.size() < 3)
                throw db::Error(donde + ": índice incompleto");
            // Only the exact word "unique" in the fourth field makes a unique index; any other
            // word there is read as not unique.
            def.indices.push_back(db::Indice{c[1], parte(c[2], ','), c.size() > 3 && c[3] == "unique"});
            continue;
        }
        if (c.size() < 2)
            throw db::Error(donde + ": columna incompleta");
        // Size and order mark are optional: "A\ttext\t30\tNVES" gives size 30 with the mark set,
        // and "B\tdate" gives size 0 without it.
        def.columnas.push_back(db::Columna{c[0], tipoDe(c[1], donde),
                                           c.size() > 2 && !c[2].empty() ? std::stoi(c[2]) : 0,
                                           c.size() > 3 && c[3] == "NVES"});
    }
    return def;
}

std::vector<std::string> ficherosTsv(const fs::path& carpeta)
{
    std::vector<std::string> r;
    // A missing folder counts as one without rows, so a marked table need not have all four
    // language subfolders.
    if (!fs::is_directory(carpeta))
        return r;
    // schema.tsv has the same extension as the row files and would otherwise be loaded as rows.
    for (const auto& e : fs::directory_iterator(carpeta))
        if (e.is_regular_file() && e.path().extension() == ".tsv" && e.path().filename() != "schema.tsv")
            r.push_back(e.path().string());
    std::sort(r.begin(), r.end());
    return r;
}

db::Valor valorDe(const std::string& celda, const db::Columna& col, const std::string& donde)
{
    // These types take the cell as it stands, so an empty cell stays an empty string; for the
    // other types it becomes the monostate value.
    if (col.tipo == db::Tipo::Texto || col.tipo == db::Tipo::Memo || col.tipo == db::Tipo::Fecha)
        return celda;
    if (celda.empty())
        return std::monostate{};
    const auto noValido = [&] { return db::Error(donde + ": valor no válido '" + celda + "' para " + col.nombre); };
    try {
        std::size_t usado = 0;
        // Binary columns enter neither branch, so a cell with content in one of them ends in the
        // error below.
        if (col.tipo == db::Tipo::Doble || col.tipo == db::Tipo::Simple || col.tipo == db::Tipo::Moneda) {
            const double d = std::stod(celda, &usado);
            // stod stops at the first character it cannot use: "12x" uses 2 of 3 and is refused
            // instead of being read as 12.
            if (usado == celda.size())
                return d;
        } else if (col.tipo != db::Tipo::Binario && col.tipo != db::Tipo::BinarioLargo) {
            const long long i = std::stoll(celda, &usado);
            if (usado == celda.size())
                return static_cast<std::int64_t>(i);
        }
    } catch (const std::exception&) {
        throw noValido();
    }
    throw noValido();
}

void cargaFilas(db::Conexion& c, const Tabla& t)
{
    for (const auto& fichero : t.ficherosFilas) {
        const auto ls = lineas(fichero);
        if (ls.empty())
            continue;
        const auto cabecera = parte(ls[0], '\t');
        std::vector<const db::Columna*> cols;
        // The header may name the columns in any order and leave some out; each cell takes its
        // type from the column named at the same position.
        for (const auto& nombre : cabecera) {
            const db::Columna* col = t.definicion.columna(nombre);
            if (!col)
                throw db::Error(fichero + ":1: columna desconocida '" + nombre + "'");
            cols.push_back(col);
        }
        std::string sql = "INSERT INTO \"" + t.definicion.nombre + "\"(";
        // Columns A and B of table T give INSERT INTO "T"("A", "B") VALUES(?, ?), with the last
        // parenthesis added when the statement is prepared.
        for (std::size_t i = 0; i < cols.size(); ++i)
            sql += (i ? ", \"" : "\"") + cols[i]->nombre + "\"";
        sql += ") VALUES(";
        for (std::size_t i = 0; i < cols.size(); ++i)
            sql += i ? ", ?" : "?";
        // One transaction per file, confirmed after its last row. An error skips confirma, and
        // construye then removes the whole temporary file.
        db::Transaccion tr(c);
        db::Sentencia ins(c, sql + ")");
        for (std::size_t n = 1; n < ls.size(); ++n) {
            if (ls[n].empty())
                continue;
            const std::string donde = fichero + ":" + std::to_string(n + 1);
            const auto celdas = parte(ls[n], '\t');
            if (celdas.size() != cols.size())
                throw db::Error(donde + ": " + std::to_string(celdas.size()) + " celdas, se esperaban " +
                                std::to_string(cols.size()));
            // The statement is prepared once per file and reused, so it is reset before the next
            // row is bound.
            ins.reinicia();
            for (std::size_t i = 0; i < cols.size(); ++i)
                ins.liga(static_cast<int>(i + 1), valorDe(celdas[i], *cols[i], donde));
            // Wraps the database's own message with the file and line of the row, which the
            // database does not know.
            try {
                ins.paso();
            } catch (const db::Error& e) {
                throw db::Error(donde + ": " + e.what());
            }
        }
        tr.confirma();
    }
}

}  // namespace

std::vector<Tabla> leeTablas(const std::string& raiz)
{
    std::vector<Tabla> r;
    std::vector<fs::path> carpetas;
    for (const auto& e : fs::directory_iterator(raiz))
        if (e.is_directory())
            carpetas.push_back(e.path());
    // Directory order is not fixed; sorting gives the same order of tables on each run.
    std::sort(carpetas.begin(), carpetas.end());
    for (const auto& carpeta : carpetas) {
        const std::string nombre = carpeta.filename().string();
        const fs::path esquema = carpeta / "schema.tsv";
        if (!fs::exists(esquema))
            throw db::Error(carpeta.string() + ": falta schema.tsv");
        const auto marca = nombre.find_first_of("@%");
        if (marca == std::string::npos) {
            r.push_back(Tabla{leeEsquema(esquema.string(), nombre), ficherosTsv(carpeta)});
            continue;
        }
        // Rows in the folder itself hold for every language (names that no language changes).
        const auto comunes = ficherosTsv(carpeta);
        for (char letra : std::string("ecgv")) {
            std::string real = nombre;
            // Subtracting 32 makes an ASCII small letter a capital: 'e' (101) becomes 'E' (69). So
            // "T@" gives TE, TC, TG and TV, and "T%" gives Te, Tc, Tg and Tv. Only the first mark
            // in the name is replaced.
            real[marca] = nombre[marca] == '@' ? static_cast<char>(letra - 32) : letra;
            auto filas = ficherosTsv(carpeta / std::string(1, letra));
            // Shared rows go first, so they are loaded before those of the language.
            filas.insert(filas.begin(), comunes.begin(), comunes.end());
            r.push_back(Tabla{leeEsquema(esquema.string(), real), std::move(filas)});
        }
    }
    return r;
}

void anadeFilas(std::vector<Tabla>& tablas, const std::string& raizFilas)
{
    std::vector<fs::path> carpetas;
    for (const auto& e : fs::directory_iterator(raizFilas))
        if (e.is_directory())
            carpetas.push_back(e.path());
    std::sort(carpetas.begin(), carpetas.end());
    auto anade = [&](const std::string& nombre, const fs::path& carpeta) {
        const auto ficheros = ficherosTsv(carpeta);
        // Leaves before the table is looked up, so a folder without row files needs no schema.
        if (ficheros.empty())
            return;
        for (auto& t : tablas)
            if (t.definicion.nombre == nombre) {
                // Appended at the end, so these rows load after the ones already listed for the
                // table.
                t.ficherosFilas.insert(t.ficherosFilas.end(), ficheros.begin(), ficheros.end());
                return;
            }
        throw db::Error(carpeta.string() + ": la tabla " + nombre + " no tiene esquema");
    };
    for (const auto& carpeta : carpetas) {
        const std::string nombre = carpeta.filename().string();
        const auto marca = nombre.find_first_of("@%");
        if (marca == std::string::npos) {
            anade(nombre, carpeta);
            continue;
        }
        for (char letra : std::string("ecgv")) {
            std::string real = nombre;
            real[marca] = nombre[marca] == '@' ? static_cast<char>(letra - 32) : letra;
            anade(real, carpeta / std::string(1, letra));
        }
    }
}

void construye(const std::vector<Tabla>& tablas, const std::string& destino)
{
    const std::string temporal = destino + ".nuevo";
    // Clears what an interrupted run may have left under this name.
    std::remove(temporal.c_str());
    try {
        auto c = db::Conexion::crea(temporal);
        // In this mode SQLite removes its journal after each transaction, so the data ends up in a
        // single file that one rename can move.
        c->ejecuta("PRAGMA journal_mode=DELETE");
        for (const auto& t : tablas)
            c->creaTabla(t.definicion);
        for (const auto& t : tablas)
            cargaFilas(*c, t);
        // SQLite refuses VACUUM inside a transaction, so it has to wait until all rows are
        // confirmed.
        c->ejecuta("VACUUM");
    } catch (...) {
        std::remove(temporal.c_str());
        std::remove(db::BloqueoFila::rutaBloqueos(temporal).c_str());
        throw;
    }
    // Nobody else ever knew the temporary name, nor its side file for locks.
    std::remove(db::BloqueoFila::rutaBloqueos(temporal).c_str());
    // Reference data, the same for every user of the installation: readable by all.
    ::chmod(temporal.c_str(), 0644);
    // Both names are in the same folder, so the rename replaces the old database in one step, and
    // a failure leaves the old one in place.
    if (std::rename(temporal.c_str(), destino.c_str()) != 0) {
        std::remove(temporal.c_str());
        throw db::Error("no se puede escribir " + destino);
    }
}

}  // namespace fuentes
