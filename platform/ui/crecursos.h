#pragma once

#include <QIcon>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

/// The program's resources: texts by key from the program's own table and from one loaded
/// language pack (per-language data: "key<TAB>text" lines, never code), and images by number.
/// String-table texts have their number as key ("136"); menus "menu:<command>", pop-ups
/// "menu:<menu>/<n>", command prompts "prompt:<command>", dialogs "dlg:<dialog>" and
/// "dlg:<dialog>/<control>". Texts are UTF-8; "\n", "\t" and "\\" are unescaped on loading.
/// The windows context of the program owns them (CContextoVentanas).
class CRecursos {
public:
    /// Loads the program's own table (the Castellano texts); false when it cannot be read.
    bool CargaPropios(const std::string& ruta);
    /// Loads a language pack over the own table; false (and no pack) when the file is missing or empty.
    bool CargaPaquete(const std::string& ruta);
    void LiberaPaquete();
    bool HayPaquete() const { return m_hayPaquete; }
    /// True once the program's own table is loaded.
    bool HayPropios() const { return !m_propios.empty(); }

    /// The pack's text, else the own text, else `defecto`.
    std::string Texto(const std::string& clave, const std::string& defecto = {}) const;
    /// The text of `clave` (else `defecto`) with "%1" ... "%9" replaced by `valores` in order.
    std::string Texto(const std::string& clave, const std::string& defecto,
                      std::initializer_list<std::string> valores) const;
    /// `texto` with "%1" ... "%9" replaced by `valores` in order, in one pass (a value that holds
    /// "%2" stays as it is); a mark without its value stays too.
    static std::string Rellena(const std::string& texto, std::initializer_list<std::string> valores);
    std::string LoadString(int id) const;
    bool Existe(const std::string& clave) const;
    /// Hears every text asked for by key, with the text the caller brings (null: nobody hears).
    using Observador = std::function<void(const std::string& clave, const std::string& defecto)>;
    void PonObservador(Observador observador) { m_observador = std::move(observador); }

    /// Images by resource number; the drawing runs on first use. The program registers all of its
    /// images at start, in one place.
    void RegistraIcono(int id, std::function<QIcon()> dibujo);
    QIcon Icono(int id);
    /// The numbers of the registered images, in order.
    std::vector<int> IdsIconos() const;

private:
    static bool lee(const std::string& ruta, std::map<std::string, std::string>& destino);

    std::map<std::string, std::string> m_propios;
    std::map<std::string, std::string> m_paquete;
    bool m_hayPaquete = false;
    std::map<int, std::function<QIcon()>> m_dibujos;
    std::map<int, QIcon> m_iconos;
    Observador m_observador;
};

/// The resources of the newest windows context alive (CContextoVentanas::Actual()).
CRecursos& Recursos();
