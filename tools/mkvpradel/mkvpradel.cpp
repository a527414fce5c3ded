// Builds VPRADEL.MDB (field definitions and messages in four languages) from data/pradel, and
// next to it the code lists: each "<name>@.tsv" (LETRA, CODIGO, DESCRIPCION) gives one
// "<name><L>.TAB" per language, '@' being the language letter in capitals, as FICHEROTAB names it,
// and the empty holders database CARTERAS.MDB.
#include <portfolio/cesquema.h>
#include <portfolio/crecordset.h>

#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>
#include <platform/db/bloqueofila.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace pradel;

namespace {

using Fila = std::map<std::string, std::string>;

// Returns one map per data line, keyed by the names in the header line, so callers don't depend on
// column order.
std::vector<Fila> LeeTsv(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot read " + ruta);
    std::vector<Fila> filas;
    std::string linea;
    std::vector<std::string> cabecera;
    auto parte = [](const std::string& l) {
        std::vector<std::string> r;
        std::string campo;
        std::istringstream s(l);
        while (std::getline(s, campo, '\t'))
            r.push_back(campo);
        // getline yields no field after a final tab, so the empty last one is added by hand: "a",
        // tab, "b", tab gives three fields, not two.
        if (!l.empty() && l.back() == '\t')
            r.push_back("");
        return r;
    };
    while (std::getline(f, linea)) {
        // The file is opened in binary, so the CR of a CR LF ending is still there and would stick
        // to the last field.
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        if (linea.empty())
            continue;
        auto campos = parte(linea);
        // The first line that isn't empty gives the column names and produces no row.
        if (cabecera.empty()) {
            cabecera = campos;
            continue;
        }
        Fila fila;
        // A short line is filled up with empty strings and fields beyond the header are dropped.
        // Every row thus has all the header's keys, which the at() calls elsewhere rely on.
        for (size_t i = 0; i < cabecera.size(); ++i)
            fila[cabecera[i]] = i < campos.size() ? campos[i] : "";
        filas.push_back(fila);
    }
    return filas;
}

void Inserta(db::Conexion& bd, const CTablaEsquema& t, const Fila& fila)
{
    std::string sql = "INSERT INTO \"" + t.nombre + "\" (";
    std::string huecos;
    // Column names and placeholders come from the same loop over the schema, so the binding below
    // can go by position.
    for (size_t i = 0; i < t.columnas.size(); ++i) {
        sql += (i ? ", \"" : "\"") + t.columnas[i].nombre + "\"";
        huecos += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + huecos + ")";
    db::Sentencia s(bd, sql);
    for (size_t i = 0; i < t.columnas.size(); ++i) {
        // A column the row lacks counts as empty, while keys the table doesn't have, such as a
        // LETRA it doesn't define, are simply not looked up.
        auto it = fila.find(t.columnas[i].nombre);
        std::string v = it == fila.end() ? "" : it->second;
        // Parameters count from 1. Text is converted from the UTF-8 of the sources to
        // Windows-1252; in other columns atoll makes an empty value 0.
        if (t.columnas[i].tipo == TipoColumna::Texto)
            CRecordset::LigaTexto(s, static_cast<int>(i + 1), cp1252::desdeUtf8(v));
        else
            s.liga(static_cast<int>(i + 1), std::int64_t{std::atoll(v.c_str())});
    }
    s.ejecuta();
}

// '@' in a file name stands for the language letter in capitals.
std::string ConLetra(std::string nombre, char letra)
{
    // Works on the by-value copy: "x@" with 'c' gives "xC", and a name without '@' comes back as
    // it was.
    for (char& c : nombre)
        if (c == '@')
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(letra)));
    return nombre;
}

// The code lists of `datos` as .TAB files in `carpeta`: Windows-1252 lines of the code and its
// description, ended by CR LF.
void EscribeListas(const std::string& datos, const std::string& carpeta)
{
    for (const auto& e : std::filesystem::directory_iterator(datos)) {
        const std::string nombre = e.path().filename().string();
        if (nombre.size() < 5 || nombre.compare(nombre.size() - 5, 5, "@.tsv") != 0)
            continue;
        const auto filas = LeeTsv(e.path().string());
        for (char l : std::string("ecgv")) {
            std::string contenido;
            // Rows keep their order from the source. The at() calls throw if the header lacks one
            // of these columns, which ends the run through main's handler.
            for (const Fila& f : filas)
                if (f.at("LETRA") == std::string(1, l))
                    contenido += cp1252::desdeUtf8(f.at("CODIGO") + f.at("DESCRIPCION")) + "\r\n";
            // A list must cover all four languages; a missing one stops the run instead of
            // producing an empty file.
            if (contenido.empty())
                throw std::runtime_error(nombre + " has no rows for language " + std::string(1, l));
            // Dropping 4 characters removes ".tsv" but keeps the '@' for ConLetra: "LISTA@.tsv" in
            // 'g' becomes "LISTAG.TAB".
            const std::string destino = carpeta + ConLetra(nombre.substr(0, nombre.size() - 4), l) + ".TAB";
            // Written beside its destination, so the rename stays within one file system and
            // replaces the old list in one step.
            const std::string temporal = destino + ".tmp";
            {
                std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
                f << contenido;
                // Flushing here brings out write errors before the rename; the enclosing block
                // then closes the stream.
                if (!f.flush())
                    throw std::runtime_error("cannot write " + temporal);
            }
            ::chmod(temporal.c_str(), 0644);
            if (std::rename(temporal.c_str(), destino.c_str()) != 0)
                throw std::runtime_error("cannot write " + destino);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: mkvpradel <data/pradel folder> <VPRADEL.MDB>\n";
        return 2;
    }
    std::string datos = std::string(argv[1]) + "/";
    std::string destino = argv[2];
    std::string temporal = destino + ".tmp";
    try {
        auto campos = LeeTsv(datos + "campos.tsv");
        auto textos = LeeTsv(datos + "campos_textos.tsv");
        // All three sources are read before the database is begun, so an unreadable one leaves the
        // existing file as it was.
        auto errores = LeeTsv(datos + "errores.tsv");
        ::unlink(temporal.c_str());
        {
            // The block ends the transaction and then the connection, in reverse order of
            // declaration, before the file is renamed.
            auto bd = CEsquema::Abre(temporal, true);
            db::Transaccion t(*bd);
            for (char l : std::string("ecgv")) {
                const CTablaEsquema& tc = *CEsquema::Busca(CEsquema::NombreCampos(l));
                const CTablaEsquema& te = *CEsquema::Busca(CEsquema::NombreErrores(l));
                bd->ejecuta(tc.crear);
                bd->ejecuta(te.crear);
                // Copied by value because the row is changed for each language; `campos` must keep
                // its '@' for the next one.
                for (Fila fila : campos) {
                    fila["FICHEROTAB"] = ConLetra(fila["FICHEROTAB"], l);
                    // Texts match on language, record type and field number. If several rows
                    // match, the last wins; with none, the descriptions keep what campos.tsv gave,
                    // or go in empty.
                    for (const Fila& tx : textos)
                        if (tx.at("LETRA") == std::string(1, l) && tx.at("TIPOREG") == fila["TIPOREG"] &&
                            tx.at("NUMCAMPO") == fila["NUMCAMPO"]) {
                            fila["DESCCORTA"] = tx.at("DESCCORTA");
                            fila["DESCLARGA"] = tx.at("DESCLARGA");
                        }
                    Inserta(*bd, tc, fila);
                }
                for (Fila fila : errores) {
                    if (fila["LETRA"] != std::string(1, l))
                        continue;
                    std::string& clave = fila["CODERROR"];
                    // Tested before the resize, which would otherwise cut a longer key silently
                    // and could make two keys equal.
                    if (clave.size() > 7)
                        throw std::runtime_error("message key longer than 7 characters: " + clave);
                    // Keys are stored at a fixed 7 characters: "E12" gets four trailing spaces.
                    // `clave` refers into `fila`, so the padded form is what gets inserted.
                    clave.resize(7, ' ');
                    Inserta(*bd, te, fila);
                }
            }
            // One commit covers the tables of all four languages.
            t.confirma();
        }
        // Reference data, the same for every user of the installation: readable by all.
        ::chmod(temporal.c_str(), 0644);
        if (std::rename(temporal.c_str(), destino.c_str()) != 0)
            throw std::runtime_error("cannot write " + destino);
        const std::string carpeta = std::filesystem::path(destino).parent_path().string() + "/";
        // The new VPRADEL.MDB is already in place here, so a failure from now on returns 1 without
        // undoing it.
        EscribeListas(datos, carpeta);
        // The empty holders database a first start puts in place.
        const std::string carteras = carpeta + "CARTERAS.MDB";
        const std::string carterasTemporal = carteras + ".tmp";
        ::unlink(carterasTemporal.c_str());
        CEsquema::CreaCarteras(carterasTemporal);
        ::chmod(carterasTemporal.c_str(), 0644);
        // Replaces a CARTERAS.MDB already in that folder, whatever it holds.
        if (std::rename(carterasTemporal.c_str(), carteras.c_str()) != 0)
            throw std::runtime_error("cannot write " + carteras);
        // The side files of the connections to the temporaries are no part of what ships.
        for (const std::string& t : {temporal, carterasTemporal})
            ::unlink(db::BloqueoFila::rutaBloqueos(t).c_str());
    } catch (const std::exception& e) {
        ::unlink(temporal.c_str());
        ::unlink((std::filesystem::path(destino).parent_path() / "CARTERAS.MDB.tmp").c_str());
        std::cerr << "mkvpradel: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
