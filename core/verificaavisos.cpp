/*
 * Reads the findings recorded for a declaration so that a dialog can list them, and looks up where
 * one of them leads. LeeAvisos walks the declaration's rows in index order, fetches each message
 * text and has PartirTextoAviso break it into lines. BuscaDestinoAviso seeks a single row by
 * declaration and error key. Both catch database errors: the first returns the rows read so far
 * with the failure, the second logs it and returns false.
 */
#include <core/verificaavisos.h>

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <core/listadeclaraciones.h>

#include <platform/base/campos.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kAnchoLinea = 90;
const std::string kMarca = "\\n";

// The padding puts the error key at a fixed place behind the declaration key, as the seek of 50 +
// 7 = 57 characters in BuscaDestinoAviso needs.
std::string claveTabla(const std::string& claveDeclaracion) { return campos::ajusta(claveDeclaracion, 50); }

}  // namespace

std::string PartirTextoAviso(const std::string& entrada, int* marcas)
{
    std::string texto = entrada + ' ';
    // After an erase the rest of the text has moved to position i, so the search goes on from the
    // same place.
    for (std::size_t i = texto.find(kMarca); i != std::string::npos; i = texto.find(kMarca, i))
        texto.erase(i, kMarca.size());
    int k = 0;
    if (texto.size() > kAnchoLinea) {
        // The limit is taken before any mark goes in. With a length of 201 and the first blank at
        // 94, the next search starts at 94 + 90 + 3 = 187; a blank found at 190 takes the second
        // mark, and the next start, 190 + 180 + 3 = 373, ends the loop.
        const std::size_t limite = texto.size();
        std::size_t desde = kAnchoLinea;
        while (desde < limite) {
            const std::size_t q = texto.find(' ', desde);
            if (q == std::string::npos || q >= limite)
                break;
            texto.insert(q, kMarca);
            ++k;
            desde = q + kAnchoLinea * static_cast<std::size_t>(k) + 3;
        }
    }
    if (marcas)
        *marcas = k;
    return texto;
}

AvisosLeidos LeeAvisos(CContexto& contexto, const std::string& claveDeclaracion)
{
    AvisosLeidos leidos;
    std::vector<AvisoListado>& avisos = leidos.avisos;
    const std::string clave = claveTabla(claveDeclaracion);
    const auto incompleta = [&](const std::string& texto) {
        leidos.fallo = Fallo{MENSAJE_LISTA_INCOMPLETA, "Corregix: " + texto};
        contexto.Anota("leer los hallazgos", leidos.fallo->texto);
    };
    try {
        CTabla t(&contexto.baseDatosRed(), "");
        if (!t.Abre(0, "CLAVE", "Corregix")) {
            incompleta("la tabla no se abre");
            return leidos;
        }
        // A miss without a failure text means that the declaration has no findings, so an empty
        // list without a failure is a valid answer.
        if (!t.Busca(clave, 1, "CLAVE")) {
            if (!t.ultimoFallo().empty())
                incompleta(t.ultimoFallo());
            return leidos;
        }
        for (; t.NoTermine(""); t.Siguiente("")) {
            char leida[51] = {}, codigo[9] = {};
            t.LeeCampo("clave", leida, FORMATO_TEXTO, sizeof leida);
            // The index keeps the rows of one declaration together, so the first row with another
            // key ends the list. Padding the value read makes the comparison independent of
            // trailing blanks.
            if (campos::ajusta(leida, 50) != clave)
                break;
            std::int32_t severidad = 0;
            t.LeeCampo("coderror", codigo, FORMATO_TEXTO, sizeof codigo);
            t.LeeCampo("severidad", &severidad, FORMATO_ENTERO, sizeof severidad);
            AvisoListado a;
            a.clave = campos::recorta(codigo);
            a.severidad = severidad;
            RegistroMensaje mensaje;
            if (contexto.mensajes().LeeRegistro(a.clave, mensaje))
                a.texto = PartirTextoAviso(mensaje.texto, &a.marcas).substr(0, 255);
            avisos.push_back(std::move(a));
        }
        // Tells a list that came to its end from one that a failed read cut short.
        if (!t.ultimoFallo().empty())
            incompleta(t.ultimoFallo());
    } catch (const db::Error& e) {
        incompleta(e.what());
    }
    return leidos;
}

// The caller's destination is written only after the three fields have been read, so it keeps its
// value when the result is false.
bool BuscaDestinoAviso(CContexto& contexto, const std::string& claveDeclaracion, const std::string& coderror,
                       DestinoAviso* destino)
{
    if (coderror.empty())
        return false;
    try {
        CTabla t(&contexto.baseDatosRed(), "");
        if (!t.Abre(0, "CLAVE", "Corregix"))
            return false;
        if (!t.Busca(campos::ajusta(claveTabla(claveDeclaracion) + coderror, 57), 0, "CLAVE"))
            return false;
        std::int32_t vista = 0, numcontr = 0, sujeto = 0;
        t.LeeCampo("Vista", &vista, FORMATO_ENTERO, sizeof vista);
        t.LeeCampo("Numcontr", &numcontr, FORMATO_ENTERO, sizeof numcontr);
        t.LeeCampo("SujetoDecl", &sujeto, FORMATO_ENTERO, sizeof sujeto);
        *destino = {vista, numcontr, sujeto};
        return true;
    } catch (const db::Error& e) {
        contexto.Anota("buscar el hallazgo " + coderror, e.what());
        return false;
    }
}
