#pragma once

#include <string>
#include <vector>

class CContexto;

/// System icons that give a keyed message its severity.
constexpr int ICONO_ERROR = 32513;
constexpr int ICONO_PREGUNTA = 32514;
constexpr int ICONO_AVISO = 32515;
constexpr int ICONO_INFORMACION = 32516;

/// Button results of the keyed message dialog.
constexpr int BOTON_ACEPTAR = 1;
constexpr int BOTON_CANCELAR = 2;
constexpr int BOTON_CONTINUAR = 3;
constexpr int BOTON_CORREGIR = 8;
constexpr int BOTON_CONFIRMAR = 10;

/// A message resolved from the message table, ready to be shown (texts in UTF-8).
/// Callers pass keys and extra texts in Windows-1252.
struct MensajeResuelto {
    std::string clave;  ///< key as asked (cut to 7 characters)
    int icono = ICONO_INFORMACION;
    std::string extra;  ///< extra text passed by the caller
    std::string titulo;
    std::string texto;                 ///< final text: "%s" filled or extra appended, backslash pairs resolved
    std::vector<std::string> botones;  ///< button captions, in order
    std::vector<int> resultados;       ///< result of each button
};

/// One row of the message table of the interface language, texts as stored (Windows-1252).
struct RegistroMensaje {
    std::string titulo;  ///< TituError, at most 24 characters
    std::string texto;   ///< TextError, at most 255 characters
    int numBotones = 0;
    std::string botones;  ///< TextBotone, at most 253 characters
};

/// Shows a resolved message and returns the pressed button's result.
/// The application installs the window; tests install a scripted one.
class IPresentadorMensajes {
public:
    virtual ~IPresentadorMensajes() = default;
    virtual int presenta(const MensajeResuelto& mensaje) = 0;
};

/// Keyed message dialog: every user-visible message goes through Muestra. One per program, in its
/// context: the texts come from the message table of the context's reference database in its
/// interface language.
class CMensajeDlg {
public:
    explicit CMensajeDlg(CContexto& contexto) : m_contexto(contexto) {}
    CMensajeDlg(const CMensajeDlg&) = delete;
    CMensajeDlg& operator=(const CMensajeDlg&) = delete;

    /// Shows message `clave` (at most 7 characters are used) with `icono` and an optional extra text.
    /// Returns the pressed button, or -1 at once while another message is showing. Without a
    /// presenter nothing is shown and the first button's result comes back.
    int Muestra(const char* clave, int icono = ICONO_INFORMACION, const char* extra = nullptr);
    /// As Muestra, with the extra text in UTF-8: it may name characters Windows-1252 lacks.
    int MuestraTexto(const char* clave, int icono, const std::string& extraUtf8);

    /// Resolves title, text and buttons of `clave` in the current language's table without showing it.
    MensajeResuelto Resuelve(const char* clave, int icono, const char* extra);

    /// Exact lookup of `clave` in the message table of the interface language on the reference
    /// database; false when the database, the table (logged) or the key is missing.
    bool LeeRegistro(const std::string& clave, RegistroMensaje& registro);

    /// True while a message is on screen (a new Muestra then answers -1).
    bool MostrandoMensaje() const { return m_mostrando; }

    void setPresentador(IPresentadorMensajes* presentador) { m_presentador = presentador; }
    IPresentadorMensajes* presentador() const { return m_presentador; }

private:
    int presenta(const MensajeResuelto& mensaje);

    CContexto& m_contexto;
    IPresentadorMensajes* m_presentador = nullptr;
    bool m_mostrando = false;
};
