#include <core/cmensajedlg.h>

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/ctabla.h>

#include <platform/base/cp1252.h>
#include <platform/base/pliegue.h>
#include <platform/db/basedatos.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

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
        case 'c':
            return 1;
        case 'g':
            return 2;
        case 'v':
            return 3;
        default:
            return 0;
    }
}

// Upper case of a Windows-1252 text, accented letters included.
std::string mayusculas1252(const std::string& s)
{
    return pliegue::pliega1252(s, {pliegue::Caja::Mayusculas, pliegue::Marcas::Ninguna});
}

// Copies up to the first blank that is followed by another blank.
std::string cortaEnBlancos(const std::string& s)
{
    const auto p = s.find("  ");
    return p == std::string::npos ? s : s.substr(0, p);
}

std::string sinBlancosFinalesMensaje(std::string s)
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

struct MensajeMostrado {
    std::string titulo, texto;
    int mascara = 0;
};

// The message of `clave` as the dialog shows it (the text as a 254-byte buffer holds it), with the
// buttons of language `idioma`.
bool buscaMensaje(CMensajeDlg& mensajes, int idioma, const std::string& clave, MensajeMostrado& r)
{
    RegistroMensaje leido;
    if (!mensajes.LeeRegistro(clave, leido))
        return false;
    r.titulo = cortaEnBlancos(leido.titulo);
    r.texto = sinBlancosFinalesMensaje(leido.texto.substr(0, 253));
    const std::string nombres = cortaEnBlancos(leido.botones);
    if (leido.numBotones == 2) {
        const auto arroba = nombres.find('@');
        anadeBoton(nombres.substr(0, arroba), idioma, r.mascara);
        if (arroba != std::string::npos)
            anadeBoton(nombres.substr(arroba + 1), idioma, r.mascara);
    } else if (!nombres.empty()) {
        anadeBoton(nombres.substr(0, nombres.size() - 1), idioma, r.mascara);
    }
    return true;
}

// The message table of one language as the lookup reads it, kept on the reference database:
// every message would otherwise seek the table again.
class TablaMensajes {
public:
    /// The row of `clave` as a seek on the CLAVE index finds it: the key cut to the column's
    /// defined size, compared as the column compares (case, accents, trailing blanks); or null.
    const RegistroMensaje* busca(const std::string& clave) const
    {
        const std::string buscada = cp1252::aUtf8(m_ancho > 0 ? clave.substr(0, m_ancho) : clave);
        const auto it = std::lower_bound(m_filas.begin(), m_filas.end(), buscada,
                                         [&](const Fila& f, const std::string& k) { return compara(f.clave, k) < 0; });
        return it != m_filas.end() && compara(it->clave, buscada) == 0 ? &it->registro : nullptr;
    }

    struct Fila {
        std::string clave;  // as stored (UTF-8)
        RegistroMensaje registro;
    };
    std::size_t m_ancho = 0;
    bool m_enieAparte = false;
    std::vector<Fila> m_filas;  // in the key's order

    int compara(const std::string& a, const std::string& b) const { return pliegue::compara(a, b, m_enieAparte); }
};

// Every row of message table `nombre`, read as a seek would read it. A table without its key
// index finds nothing; a missing table is logged once and finds nothing. Null when the read failed.
std::shared_ptr<const TablaMensajes> leeTablaMensajes(CBaseDatos& bd, const std::string& nombre)
{
    auto tabla = std::make_shared<TablaMensajes>();
    try {
        const db::DefTabla& def = bd.conexion()->definicion(nombre);
        const db::Indice* indice = def.indice("CLAVE");
        const db::Columna* columnaClave =
            indice && !indice->columnas.empty() ? def.columna(indice->columnas[0]) : nullptr;
        if (!columnaClave)
            return tabla;
        tabla->m_ancho = columnaClave->tamano > 0 ? static_cast<std::size_t>(columnaClave->tamano) : 0;
        tabla->m_enieAparte = columnaClave->enieAparte;
        CTabla t(&bd, nombre);
        for (int hay = t.Primero("CLAVE"); hay && t.NoTermine(""); hay = t.Siguiente("")) {
            char codigo[256] = {}, titulo[25] = {}, texto[256] = {}, botones[254] = {};
            std::int32_t numBotones = 0;
            t.LeeCampo(columnaClave->nombre, codigo, FORMATO_TEXTO, sizeof codigo);
            t.LeeCampo("TituError", titulo, FORMATO_TEXTO, sizeof titulo);
            t.LeeCampo("TextError", texto, FORMATO_TEXTO, sizeof texto);
            t.LeeCampo("numbotones", &numBotones, FORMATO_ENTERO, sizeof numBotones);
            t.LeeCampo("TextBotone", botones, FORMATO_TEXTO, sizeof botones);
            TablaMensajes::Fila f;
            f.clave = cp1252::aUtf8(std::string(codigo, strnlen(codigo, sizeof codigo - 1)));
            f.registro.titulo.assign(titulo, strnlen(titulo, sizeof titulo - 1));
            f.registro.texto.assign(texto, strnlen(texto, sizeof texto - 1));
            f.registro.numBotones = numBotones;
            f.registro.botones.assign(botones, strnlen(botones, sizeof botones - 1));
            tabla->m_filas.push_back(std::move(f));
        }
        if (!t.ultimoFallo().empty())
            return nullptr;
    } catch (const db::Error& e) {
        // No table for this language: the key itself is shown.
        bd.Anota("mensajes " + nombre, e.what());
        if (!bd.conexion() || !bd.conexion()->existeTabla(nombre))
            return tabla;
        return nullptr;
    }
    std::stable_sort(tabla->m_filas.begin(), tabla->m_filas.end(),
                     [&](const TablaMensajes::Fila& a, const TablaMensajes::Fila& b) {
                         return tabla->compara(a.clave, b.clave) < 0;
                     });
    return tabla;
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

bool CMensajeDlg::LeeRegistro(const std::string& clave, RegistroMensaje& registro)
{
    if (clave.empty())
        return false;
    CBaseDatos* bd = &m_contexto.baseDatosLocal();
    if (!bd->EstaAbierta())
        return false;
    std::string tabla = "ERRORESX";
    tabla[7] = static_cast<char>(m_contexto.LetraIdioma() - 32);
    const std::shared_ptr<const TablaMensajes> mensajes =
        bd->Guardado<TablaMensajes>(tabla, [&] { return leeTablaMensajes(*bd, tabla); });
    if (!mensajes)
        return false;
    const RegistroMensaje* encontrado = mensajes->busca(clave);
    if (!encontrado)
        return false;
    registro = *encontrado;
    return true;
}

MensajeResuelto CMensajeDlg::Resuelve(const char* clave, int icono, const char* extra)
{
    const char letra = m_contexto.LetraIdioma();
    MensajeResuelto m;
    m.clave = std::string(clave ? clave : "").substr(0, 7);
    m.icono = icono;
    const std::string e = extra ? extra : "";  // Windows-1252
    m.extra = cp1252::aUtf8(e);
    MensajeMostrado r;
    std::string texto;
    if (!m.clave.empty()) {
        if (buscaMensaje(*this, indiceIdioma(letra), m.clave, r)) {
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
    return presenta(Resuelve(clave, icono, extra));
}

int CMensajeDlg::MuestraTexto(const char* clave, int icono, const std::string& extraUtf8)
{
    if (m_mostrando)
        return -1;
    // Resolved with "%s" where the extra text goes, which then takes the UTF-8 text.
    MensajeResuelto m = Resuelve(clave, icono, "%s");
    if (const auto p = m.texto.find("%s"); p != std::string::npos)
        m.texto.replace(p, 2, extraUtf8);
    m.extra = extraUtf8;
    return presenta(m);
}

int CMensajeDlg::presenta(const MensajeResuelto& m)
{
    if (!m_presentador)
        return m.resultados.empty() ? BOTON_CANCELAR : m.resultados.front();
    m_mostrando = true;
    const int r = m_presentador->presenta(m);
    m_mostrando = false;
    return r;
}
