/*
 * Moves an operation between its table row and the in-memory COperacion. Reading takes the whole
 * row and normalises the operation code and the date; writing back covers just the four fields
 * that the gains run changes. The write only sets fields, so the caller must put the row in edit
 * before it and update the recordset after it.
 */
#include <portfolio/coperacionrs.h>

#include <portfolio/cajustar.h>
#include <portfolio/coperacion.h>

#include <cmath>
#include <cstdio>

namespace pradel {

COperacionRS::COperacionRS(db::Conexion& carteras, db::Conexion& referencia, const std::string& carpetaTablas,
                           char idiomaCampos)
    : CRS_BASE("2", carteras, "Operaciones", referencia, carpetaTablas, idiomaCampos)
{}

void COperacionRS::CopiaDeOperacion(const COperacion& op)
{
    // trunc cuts toward zero on both sides: 12.7 becomes 12 and -12.7 becomes -12.
    PonCampo("importe", CVariante::R8(std::trunc(op.importe)));
    PonCampo("ntitulos2", CVariante::I4(static_cast<int32_t>(std::trunc(op.ntitulos2))));
    PonCampo("valor", CVariante::R8(std::trunc(op.valor)));
    PonCampo("correcta", CVariante::Booleano(op.correcta));
}

std::string CodigoOperacion(const std::string& texto)
{
    // For " ad " the first non-blank is at 1 and the last at 2, so two characters are taken and
    // the result is "AD". A text of blanks alone gives an empty code. Tabs are not stripped.
    const size_t a = texto.find_first_not_of(' ');
    std::string codigo = a == std::string::npos ? std::string() : texto.substr(a, texto.find_last_not_of(' ') - a + 1);
    CAjustar().Mayusculas(codigo);
    return codigo;
}

void COperacion::CopiaDeRegistro(COperacionRS& rs)
{
    auto texto = [&](const char* c) {
        CVariante v = rs.LeeCampo(std::string(c));
        return v.Tipo() == TipoVariante::Cadena ? v.ComoCadena() : std::string();
    };
    IdTitular = static_cast<int32_t>(rs.LeeCampo(std::string("IdTitular")).Entero());
    Descripcion = texto("Descripcion");
    Operacion = CodigoOperacion(texto("Operacion"));
    CVariante f = rs.LeeCampo(std::string("Fecha"));
    // Cleared first so that an object used for several rows does not keep the previous date when
    // this row has none.
    Fecha.clear();
    if (f.Tipo() == TipoVariante::Fecha) {
        char b[32];
        std::snprintf(b, sizeof b, "%02d/%02d/%04d", f.ComoFecha().dia, f.ComoFecha().mes, f.ComoFecha().anio);
        Fecha = b;
    }
    ntitulos1 = rs.LeeCampo(std::string("ntitulos1")).Real();
    importe = rs.LeeCampo(std::string("importe")).Real();
    ntitulos2 = rs.LeeCampo(std::string("ntitulos2")).Real();
    valor = rs.LeeCampo(std::string("valor")).Real();
    CVariante c = rs.LeeCampo(std::string("correcta"));
    // A null flag counts as correct; it is tested first so that no boolean is asked of a null.
    correcta = c.EsNulo() || c.ComoBooleano();
    LOCALIZADOR = static_cast<int32_t>(rs.LeeCampo(std::string("LOCALIZADOR")).Entero());
}

// "05/03/2001" gives "05032001"; an empty date stays empty.
std::string COperacion::FechaDDMMAAAA() const
{
    std::string r;
    for (char c : Fecha)
        if (c != '/')
            r += c;
    return r;
}

}  // namespace pradel
