#pragma once

#include <portfolio/crecordset.h>
#include <portfolio/crs_campos.h>
#include <portfolio/cvariante.h>

#include <map>
#include <string>

namespace pradel {

// A recordset whose fields are described by the rows of CAMPOS_x of its record type, with
// the conversions between stored value, record text and display text, and the field checks.
class CRS_BASE : public CRecordset {
public:
    // referencia: the connection to VPRADEL.MDB; carpetaTablas: folder of the .TAB code lists;
    // idiomaCampos: the language of the field definitions (e, c, g or v).
    CRS_BASE(const std::string& tipoRegistro, db::Conexion& bd, const std::string& tabla, db::Conexion& referencia,
             std::string carpetaTablas, char idiomaCampos);

    // The language LoadFieldDefinitions reads; only a letter of "ecgvECGV" is taken.
    void PonIdiomaCampos(char letra);
    char IdiomaCampos() const { return m_idiomaCampos; }
    void LoadFieldDefinitions();
    const std::map<int, CDefinicionCampo>& Definiciones() const { return m_definiciones; }
    const CDefinicionCampo* Definicion(int numCampo) const;
    const std::string& TipoRegistro() const { return m_tipoRegistro; }

    bool FieldToDisplayText(int numCampo, std::string& texto);
    bool DisplayTextToField(int numCampo, const std::string& texto);
    bool ReadFieldValue(const CDefinicionCampo& def);
    bool WriteFieldValue(const CDefinicionCampo& def);

    // Field check: false when the field has no definition; else the code ("   " valid).
    bool CheckField(int numCampo, const std::string& texto, std::string& error, bool esTextoPantalla);
    bool CheckFieldText(const CDefinicionCampo& def);

    const std::string& WorkingText() const { return m_texto; }
    const std::string& ErrorCode() const { return m_error; }

    // The conversions of the type table, free of any row.
    static bool FormatRecordText(const CDefinicionCampo& def, const CVariante& valor, std::string& texto);
    static bool FormatDisplayText(const CDefinicionCampo& def, const CVariante& valor, std::string& texto);
    static bool BlankRecordText(const CDefinicionCampo& def, std::string& texto);
    static bool ParseDisplayText(const CDefinicionCampo& def, const std::string& texto, TipoColumna columna,
                                 CVariante& valor);
    static bool DisplayToRecordText(const CDefinicionCampo& def, std::string& texto, TipoColumna columna);

    // The check chain on a record text; carpetaTablas is where FICHEROTAB.TAB is read.
    static std::string CheckFieldTextDe(const CDefinicionCampo& def, const std::string& texto,
                                        const std::string& carpetaTablas);
    static int CheckPresence(const CDefinicionCampo& def, const std::string& texto);
    static bool CheckCharacters(const CDefinicionCampo& def, const std::string& texto);
    static bool CheckCodeListAndRange(const CDefinicionCampo& def, const std::string& texto,
                                      const std::string& carpetaTablas);
    static bool CheckValidationType(const CDefinicionCampo& def, const std::string& texto);

private:
    TipoColumna TipoDeColumna(const CDefinicionCampo& def) const;

    std::string m_tipoRegistro;
    db::Conexion& m_referencia;
    std::string m_carpetaTablas;
    char m_idiomaCampos = 'e';
    std::map<int, CDefinicionCampo> m_definiciones;
    CVariante m_valor;
    std::string m_texto;
    std::string m_error = "   ";
};

/// `t` cut to `ancho` characters, right-aligned with blanks.
std::string DerechaCortado(const std::string& t, int ancho);

}  // namespace pradel
