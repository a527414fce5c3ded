#pragma once

#include <portfolio/crecordset.h>

#include <map>
#include <string>

namespace pradel {

// One field definition of a record type (a row of CAMPOS_x). Texts are Windows-1252.
struct CDefinicionCampo {
    std::string TIPOREG;
    int NUMCAMPO = 0;
    int NUMCAMPGRID = 0;
    std::string DESCCORTA;
    std::string DESCLARGA;
    int OBLIGATORI = 0;
    int SOLOSALIDA = 0;
    int INDICEAYUD = 0;
    int POSINICIO = 0;
    int POSFINAL = 0;
    int TAMANO = 0;
    std::string FICHEROTAB;
    int CLAVETAB = 0;
    std::string TIPODATO;
    int PENTERA = 0;
    int PDECIMAL = 0;
    std::string C_TRUE;
    std::string C_FALSE;
    bool GRID = false;
    bool IMPORTAR = false;
    std::string IMPDEF;
    std::string CONSTANTE;
    bool FORMATO_BOE = false;
    bool AUX_IMPRESION = false;
    int POSINIAUX = 0;
    std::string R_MIN;
    std::string R_MAX;
    std::string TIPO_VAL;
    int LIGADOA = 0;
    int indiceColumna = -1;  // not stored: the column of the record's recordset

    char Tipo() const { return TIPODATO.empty() ? '\0' : TIPODATO[0]; }
};

// The field-definition table of one language (e, c, g or v) on the reference database.
class CRS_CAMPOS : public CRecordset {
public:
    CRS_CAMPOS(db::Conexion& referencia, char letra);

    // Copies the current row.
    CDefinicionCampo CopyDefinition();
    // Definitions of one record type in NUMCAMPO order with their column indexes.
    static std::map<int, CDefinicionCampo> CargaDefiniciones(db::Conexion& referencia, char letra,
                                                             const std::string& tipoReg);
};

}  // namespace pradel
