#pragma once

#include <QIcon>

#include <functional>
#include <map>
#include <string>

/// The program's resources: texts by key from the program's own table and from one loaded
/// language pack (per-language data: "key<TAB>text" lines, never code), and images by number.
/// String-table texts have their number as key ("136"); menus "menu:<command>", pop-ups
/// "menu:<menu>/<n>", command prompts "prompt:<command>", dialogs "dlg:<dialog>" and
/// "dlg:<dialog>/<control>". Texts are UTF-8; "\n", "\t" and "\\" are unescaped on loading.
class CRecursos {
public:
    /// Loads the program's own table (the Castellano texts); false when it cannot be read.
    static bool CargaPropios(const std::string& ruta);
    /// Loads a language pack over the own table; false (and no pack) when the file is missing or empty.
    static bool CargaPaquete(const std::string& ruta);
    static void LiberaPaquete();
    static bool HayPaquete();

    /// The pack's text, else the own text, else `defecto`.
    static std::string Texto(const std::string& clave, const std::string& defecto = {});
    static std::string LoadString(int id);
    static bool Existe(const std::string& clave);
    /// Hears every text asked for by key, with the text the caller brings (null: nobody hears).
    using Observador = std::function<void(const std::string& clave, const std::string& defecto)>;
    static void PonObservador(Observador observador);

    /// Images by resource number; the drawing runs on first use.
    static void RegistraIcono(int id, std::function<QIcon()> dibujo);
    static QIcon Icono(int id);

private:
    static bool lee(const std::string& ruta, std::map<std::string, std::string>& destino);
};
