/*
 * Loads the field definitions of one record type from the table chosen by the language letter.
 * CargaDefiniciones filters and orders the recordset, walks it row by row and has CopyDefinition
 * turn the current row into a plain struct. The resulting map is keyed by NUMCAMPO and outlives
 * the recordset.
 */
#include <portfolio/crs_campos.h>

namespace pradel {

namespace {

// A value that is not a string, such as null, reads as empty text instead of failing.
std::string Texto(CRecordset& rs, const char* c)
{
    CVariante v = rs.LeeCampo(std::string(c));
    return v.Tipo() == TipoVariante::Cadena ? v.ComoCadena() : std::string();
}

// CVariante::Entero gives 0 for null and also for text, so 0 can mean a missing value.
int Entero(CRecordset& rs, const char* c) { return static_cast<int>(rs.LeeCampo(std::string(c)).Entero()); }

bool Logico(CRecordset& rs, const char* c) { return rs.LeeCampo(std::string(c)).ComoBooleano(); }

}  // namespace

CRS_CAMPOS::CRS_CAMPOS(db::Conexion& referencia, char letra) : CRecordset(referencia, CEsquema::NombreCampos(letra)) {}

CDefinicionCampo CRS_CAMPOS::CopyDefinition()
{
    // indiceColumna keeps its default of -1 here; CargaDefiniciones assigns it.
    CDefinicionCampo d;
    d.TIPOREG = Texto(*this, "TIPOREG");
    d.NUMCAMPO = Entero(*this, "NUMCAMPO");
    d.NUMCAMPGRID = Entero(*this, "NUMCAMPGRID");
    d.DESCCORTA = Texto(*this, "DESCCORTA");
    d.DESCLARGA = Texto(*this, "DESCLARGA");
    d.OBLIGATORI = Entero(*this, "OBLIGATORI");
    d.SOLOSALIDA = Entero(*this, "SOLOSALIDA");
    d.INDICEAYUD = Entero(*this, "INDICEAYUD");
    d.POSINICIO = Entero(*this, "POSINICIO");
    d.POSFINAL = Entero(*this, "POSFINAL");
    d.TAMANO = Entero(*this, "TAMANO");
    d.FICHEROTAB = Texto(*this, "FICHEROTAB");
    d.CLAVETAB = Entero(*this, "CLAVETAB");
    d.TIPODATO = Texto(*this, "TIPODATO");
    d.PENTERA = Entero(*this, "PENTERA");
    d.PDECIMAL = Entero(*this, "PDECIMAL");
    d.C_TRUE = Texto(*this, "C_TRUE");
    d.C_FALSE = Texto(*this, "C_FALSE");
    d.GRID = Logico(*this, "GRID");
    d.IMPORTAR = Logico(*this, "IMPORTAR");
    d.IMPDEF = Texto(*this, "IMPDEF");
    d.CONSTANTE = Texto(*this, "CONSTANTE");
    d.FORMATO_BOE = Logico(*this, "FORMATO_BOE");
    d.AUX_IMPRESION = Logico(*this, "AUX_IMPRESION");
    d.POSINIAUX = Entero(*this, "POSINIAUX");
    d.R_MIN = Texto(*this, "R_MIN");
    d.R_MAX = Texto(*this, "R_MAX");
    d.TIPO_VAL = Texto(*this, "TIPO_VAL");
    d.LIGADOA = Entero(*this, "LIGADOA");
    return d;
}

std::map<int, CDefinicionCampo> CRS_CAMPOS::CargaDefiniciones(db::Conexion& referencia, char letra,
                                                              const std::string& tipoReg)
{
    std::map<int, CDefinicionCampo> mapa;
    CRS_CAMPOS rs(referencia, letra);
    rs.PonFiltro({{"TIPOREG", Operador::Igual, CVariante::Cadena(tipoReg)}});
    // The column indexes below are counted in this order, so changing it would shift them.
    rs.PonOrden({"NUMCAMPO"});
    rs.Abre();
    int columna = 0;
    for (rs.MuevePrimero(); !rs.EsEOF(); rs.MueveSiguiente()) {
        CDefinicionCampo d = rs.CopyDefinition();
        // Type "C" fields take no column and stay at -1: types N, C, N in sequence get 0, -1, 1.
        if (d.TIPODATO != "C")
            d.indiceColumna = columna++;
        // A repeated NUMCAMPO replaces the earlier definition, though the earlier row has already
        // used up its column index.
        mapa[d.NUMCAMPO] = d;
    }
    rs.Cierra();
    return mapa;
}

}  // namespace pradel
