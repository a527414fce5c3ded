#pragma once

#include <calc/bloquedatos100.h>
#include <dialogs/base/ctemplatedlg.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CContexto;

/// Dialog 221, the general form, and the base of dialogs 224, 226 and 229: edits the information
/// record of a module activity (how it is carried on: shared ownership, season, new start, staff,
/// premises, vehicles, municipality, employees). The record is copied in before the run and read
/// back by the caller after IDOK. Cancel closes without storing when the record was complete at
/// the opening (or the dialog is read-only); otherwise it shows what is missing and stays open.
/// A form-cell dialog: the yes/no questions are yes/no edits bound to their bytes of the record.
class CDlgInfoActividad221 : public CTemplateDlg {
public:
    using Registro88 = std::array<unsigned char, InfoActividad::Tamano>;

    CDlgInfoActividad221(CContexto& contexto, QWidget* padre = nullptr);

    static PlantillaDialogo Plantilla();

    /// The record to edit and, after IDOK, the one edited.
    void PonRegistro(const Registro88& registro) { m_registro = registro; }
    const Registro88& registro() const { return m_registro; }
    /// Holder code of the activity's row (2 declarant, 3 spouse).
    void PonTitular(int titular) { m_titular = titular; }
    /// The person view (1 family unit) and whether the return has a spouse or a first child: with
    /// another view and members present the dialog is read-only.
    void PonVista(int vistaPersona, bool miembros)
    {
        m_situacion.vistaPersona = vistaPersona;
        m_situacion.otrosTitulares = miembros ? 1 : 0;
    }
    /// Dates of death (DDMMYYYY, blank when none) of the declarant and of the spouse.
    void PonFechasFallecimiento(const std::string& declarante, const std::string& conyuge)
    {
        m_muerteDeclarante = declarante;
        m_muerteConyuge = conyuge;
    }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id) override;
    /// The edits' keyed messages: the context's.
    CMensajeDlg* MensajesEdicion() const override;

    /// A field was left: its rules (messages, resets, focus back).
    int OnSalidaCampo(int id) override;
    /// A field's text changed: it is stored, then its rules.
    int OnCambioTexto(int id) override;
    /// The required data: the entity's NIF with a percentage, then the dialog's own check. On
    /// failure shows its message and, with `enfoca`, puts the focus on the field.
    virtual bool ValidaDatos(bool enfoca = true);
    void OnAyudaInfoActividad();
    /// The topic of the activity information dialogs.
    int TemaAyuda() const override;

    /// Asks about new activities (dialog 1808); answers IDOK or IDCANCEL ("&Corregir").
    virtual int PreguntaNuevaActividad();

    /// The text of field `id` as shown.
    std::string TextoCampo(int id) const;
    /// Types `texto` into field `id` as the user would (text change rules included).
    void Escribe(int id, const std::string& texto);

    double doble(std::size_t campo) const;
    void ponDoble(std::size_t campo, double valor);
    /// The field the focus was last sent back to (0 none).
    int campoReenfocado() const { return m_reenfocado; }

protected:
    /// What tells the four dialogs apart.
    struct Diferencias {
        int dialogo = 221;
        std::vector<int> campos;              ///< controls shown
        std::vector<std::string> municipios;  ///< texts of the municipality classes (none: not asked)
        const char* avisoMunicipio = "100R020";
        int digitosEmpleados = 3;
    };
    CDlgInfoActividad221(CContexto& contexto, QWidget* padre, const Diferencias& diferencias);
    static PlantillaDialogo PlantillaDe(const Diferencias& d);
    static Diferencias Diferencias221();

    /// The dialog's own required-data check: true when complete, else the message key and field.
    virtual bool CompruebaPropios(const Registro88& r, const char** clave, int* campo) const;
    bool muestra(int id) const;
    bool hayCarga() const;

    CContexto& m_contexto;
    Diferencias m_dif;

private:
    void muestraCampo(int id);
    void guardaCampo(int id);
    void reenfoca(int id);
    void ponCarga(bool activa);
    std::size_t campoDe(int id) const;
    bool compruebaNif(const Registro88& r) const;
    /// The required-data check of `r`, its message shown on failure.
    bool valida(const Registro88& r, bool enfoca);

    Registro88 m_registro{};
    Registro88 m_apertura{};
    int m_titular = 2;
    std::string m_muerteDeclarante;
    std::string m_muerteConyuge;
    bool m_ocupado = false;
    /// A value being shown: its edit's change notice is not the user's.
    bool m_mostrando = false;
    int m_reenfocado = 0;
};

namespace infoactividad {

constexpr int PORCENTAJE = 1758;
constexpr int NIF = 1848;
constexpr int DIAS = 1763;
constexpr int ANIO = 1766;
constexpr int AUMENTO_PERSONAL = 1768;
constexpr int AUMENTO_PLANTILLA = 1769;
constexpr int LOCAL_UNICO = 1775;
constexpr int VEHICULOS = 1776;
constexpr int CARGA = 1781;
constexpr int MUNICIPIO = 1784;
constexpr int EMPLEADOS = 1760;
constexpr int AYUDA = 372;

}  // namespace infoactividad
