#include <core/cmensajedlg.h>

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/ctabla.h>

#include <platform/base/cp1252.h>

#include <cstring>

namespace {

struct Boton {
    int mascara;
    int resultado;
    const char* etiquetas[4];  // e, c, g, v (Windows-1252)
};

// The button table, in display order.
const Boton kBotones[] = {
    {1, BOTON_ACEPTAR, {"Aceptar", "Acceptar", "Aceptar", "Acceptar"}},
    {2, BOTON_CANCELAR, {"Cancelar", "Cancel\xB7lar", "Cancelar", "Cancel\xB7lar"}},
    {4, BOTON_CONTINUAR, {"Continuar", "Continuar", "Continuar", "Continuar"}},
    {8, BOTON_CORREGIR, {"Corregir", "Corregir", "Corrixir", "Corregir"}},
    {16, BOTON_CONFIRMAR, {"Confirmar", "Confirmar", "Confirmar", "Confirmar"}},
    {32, 11, {"Borrar", "Esborrar", "Borrar", "Esborrar"}},
};

int indiceIdioma(char letra)
{
    switch (letra) {
    case 'c': return 1;
    case 'g': return 2;
    case 'v': return 3;
    default: return 0;
    }
}

// Upper case of a Windows-1252 text, accented letters included.
std::string mayusculas1252(std::string s)
{
    for (char& ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z')
            ch = static_cast<char>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            ch = static_cast<char>(c - 32);
    }
    return s;
}

// Copies up to the first blank that is followed by another blank.
std::string cortaEnBlancos(const std::string& s)
{
    const auto p = s.find("  ");
    return p == std::string::npos ? s : s.substr(0, p);
}

std::string sinBlancosFinales(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

void anadeBoton(std::string nombre, int idioma, int& mascara)
{
    nombre = mayusculas1252(nombre);
    if (nombre == "VERIFICAR")
        nombre = "CORREGIR";
    for (const Boton& b : kBotones) {
        if (mayusculas1252(b.etiquetas[idioma]) == nombre) {
            mascara |= b.mascara;
            return;
        }
    }
}

struct Registro {
    std::string titulo, texto;
    int mascara = 0;
};

// Exact lookup of `clave` in the message table of language `letra` of the reference database.
bool buscaMensaje(CBaseDatos& bd, char letra, const std::string& clave, Registro& r)
{
    if (clave.empty())
        return false;
    if (!bd.EstaAbierta())
        return false;
    std::string tabla = "ERRORESX";
    tabla[7] = static_cast<char>(letra - 32);
    try {
        CTabla t(&bd, tabla);
        if (!t.Busca(clave, 0, "CLAVE"))
            return false;
        char codigo[7], titulo[25], texto[254], botones[254];
        std::int32_t numBotones = 0;
        t.LeeCampo("Coderror", codigo, FORMATO_TEXTO, sizeof codigo);
        t.LeeCampo("TituError", titulo, FORMATO_TEXTO, sizeof titulo);
        t.LeeCampo("TextError", texto, FORMATO_TEXTO, sizeof texto);
        t.LeeCampo("numbotones", &numBotones, FORMATO_ENTERO, sizeof numBotones);
        t.LeeCampo("TextBotone", botones, FORMATO_TEXTO, sizeof botones);
        r.titulo = cortaEnBlancos(titulo);
        r.texto = sinBlancosFinales(texto);
        const std::string nombres = cortaEnBlancos(botones);
        if (numBotones == 2) {
            const auto arroba = nombres.find('@');
            anadeBoton(nombres.substr(0, arroba), indiceIdioma(letra), r.mascara);
            if (arroba != std::string::npos)
                anadeBoton(nombres.substr(arroba + 1), indiceIdioma(letra), r.mascara);
        } else if (!nombres.empty()) {
            anadeBoton(nombres.substr(0, nombres.size() - 1), indiceIdioma(letra), r.mascara);
        }
        return true;
    } catch (const db::Error& e) {
        // No table for this language: the key itself is shown.
        bd.Anota("mensaje " + clave, e.what());
        return false;
    }
}

std::string quitaBarras(const std::string& s)
{
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        r += s[i];
    }
    return r;
}

}  // namespace

MensajeResuelto CMensajeDlg::Resuelve(const char* clave, int icono, const char* extra)
{
    const char letra = m_contexto.LetraIdioma();
    MensajeResuelto m;
    m.clave = std::string(clave ? clave : "").substr(0, 7);
    m.icono = icono;
    const std::string e = extra ? extra : "";  // Windows-1252
    m.extra = cp1252::aUtf8(e);
    Registro r;
    std::string texto;
    if (!m.clave.empty()) {
        if (buscaMensaje(m_contexto.baseDatosLocal(), letra, m.clave, r)) {
            texto = r.texto;
            if (!e.empty()) {
                const auto p = texto.find("%s");
                texto = p == std::string::npos ? texto + " " + e : texto.substr(0, p) + e + texto.substr(p + 2);
            }
        } else {
            texto = e.empty() ? m.clave : e;
            r.titulo.clear();
            r.mascara = 1;
        }
    } else if (!e.empty()) {
        texto = e;
        r.mascara = 1;
    }
    m.texto = cp1252::aUtf8(quitaBarras(texto));
    m.titulo = cp1252::aUtf8(r.titulo);
    for (const Boton& b : kBotones) {
        if (b.mascara == 32)
            break;  // "Borrar" is recognised but never shown
        if (r.mascara & b.mascara) {
            m.botones.push_back(cp1252::aUtf8(b.etiquetas[indiceIdioma(letra)]));
            m.resultados.push_back(b.resultado);
        }
    }
    return m;
}

int CMensajeDlg::Muestra(const char* clave, int icono, const char* extra)
{
    if (m_mostrando)
        return -1;
    MensajeResuelto m = Resuelve(clave, icono, extra);
    if (!m_presentador)
        return m.resultados.empty() ? BOTON_CANCELAR : m.resultados.front();
    m_mostrando = true;
    const int r = m_presentador->presenta(m);
    m_mostrando = false;
    return r;
}
