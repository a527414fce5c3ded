/*
 * Reads the keys of DatosDec into a list, marking the rows whose edit is refused, and adds two
 * helpers, one that compares keys and one that tidies a selection of lines. Keys leave here in
 * Windows-1252, so the comparison turns them back into UTF-8 before asking the database layer. A
 * database error while reading drops the rows gathered so far and returns a failure.
 */
#include <core/listadeclaraciones.h>

#include <core/cbasedatos.h>

#include <platform/base/cp1252.h>
#include <platform/db/recordset.h>

#include <algorithm>

Resultado<std::vector<DeclaracionListada>> ListaDeclaraciones(CBaseDatos* red, const std::string& marcaEnUso)
{
    if (!red || !red->conexion())
        return Fallo{MENSAJE_LISTA_INCOMPLETA, "DatosDec: la base de datos no está abierta"};
    std::vector<DeclaracionListada> lista;
    try {
        db::Recordset rs(*red->conexion(), "DatosDec", false);
        rs.ponIndice("CLAVE");
        // Without write access no row is tried, so none is marked as in use.
        const bool escritura = red->conexion()->escritura();
        if (!rs.vacio()) {
            for (rs.primero(); !rs.alFinal(); rs.siguiente()) {
                DeclaracionListada d;
                const db::Valor clave = rs.valor("clave");
                if (auto* s = std::get_if<std::string>(&clave))
                    d.clave = cp1252::desdeUtf8(*s);
                // The lock is only tried, never kept: a row another holder has open refuses it.
                if (escritura) {
                    // Errors caught here concern one row only; if they reached the outer handler,
                    // a single locked declaration would lose the whole list.
                    try {
                        rs.edita();
                        rs.cancela();
                    } catch (const db::ErrorEscritura&) {
                        // Nothing may be written here: that is no sign of another holder.
                    } catch (const db::Error&) {
                        // Refused: the mark says so in the list.
                        d.enUso = true;
                    }
                }
                d.texto = d.enUso ? d.clave + marcaEnUso : d.clave;
                lista.push_back(std::move(d));
            }
        }
    } catch (const db::Error& e) {
        return Fallo{MENSAJE_LISTA_INCOMPLETA, std::string("DatosDec: ") + e.what()};
    }
    return lista;
}

bool MismaClave(const std::string& a, const std::string& b)
{
    return db::comparaTexto(cp1252::aUtf8(a), cp1252::aUtf8(b)) == 0;
}

std::vector<int> LineasElegidas(const std::vector<int>& seleccionadas, std::size_t total)
{
    std::vector<int> orden;
    for (int i : seleccionadas)
        if (i >= 0 && static_cast<std::size_t>(i) < total)
            orden.push_back(i);
    // unique drops only neighbouring repeats, hence the sort first: {3, 1, 3, 7} with total 4
    // gives {1, 3}.
    std::sort(orden.begin(), orden.end());
    orden.erase(std::unique(orden.begin(), orden.end()), orden.end());
    return orden;
}
