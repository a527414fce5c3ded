/*
 * Finds a code list's row in "Tablas" and copies its columns into a DefinicionLista. Names are
 * compared only up to the first dot, and the first matching row wins. The column texts are trimmed
 * before they are stored.
 */
#include <controls/definicionlista.h>

#include <core/ctabla.h>
#include <platform/base/campos.h>

#include <cstdint>

std::string AntesDelPunto(const std::string& t)
{
    const auto p = t.find('.');
    return p == std::string::npos ? t : t.substr(0, p);
}

std::string LeeTextoLista(CTabla& t, const std::string& campo, int tamano)
{
    std::string buffer(static_cast<std::size_t>(tamano), '\0');
    if (campo.empty() || !t.LeeCampo(campo, buffer.data(), FORMATO_TEXTO, tamano))
        return {};
    // Cuts at the first zero byte; a value that fills the whole buffer ends at the string's own
    // terminator.
    return std::string(buffer.c_str());
}

bool LeeDefinicionLista(CBaseDatos* bd, const char* fichero, DefinicionLista& d)
{
    // A null name is searched as an empty one; "LISTA.DAT" is searched as "LISTA". Case matters in
    // the comparison.
    const std::string buscado = AntesDelPunto(fichero ? fichero : "");
    CTabla t(bd);
    if (!t.Abre(2, "", "Tablas"))
        return false;
    for (int hay = t.Primero(""); hay; hay = t.Siguiente("")) {
        if (AntesDelPunto(LeeTextoLista(t, "NomTabla", 12)) != buscado)
            continue;
        d.nomOrden = campos::recorta(LeeTextoLista(t, "NomOrden", 25));
        d.camClave = campos::recorta(LeeTextoLista(t, "CamClave", 35));
        d.camDescr = campos::recorta(LeeTextoLista(t, "CamDescr", 25));
        d.camDescr2 = campos::recorta(LeeTextoLista(t, "CamDescr2", 25));
        d.camDevol = campos::recorta(LeeTextoLista(t, "CamDevol", 25));
        d.camFiltro = campos::recorta(LeeTextoLista(t, "CamFiltro", 25));
        std::int32_t ordenada = 0, cortar = 0;
        t.LeeCampo("ordenada", &ordenada, FORMATO_ENTERO, sizeof ordenada);
        t.LeeCampo("Cortar", &cortar, FORMATO_ENTERO, sizeof cortar);
        // A true value stored as -1 is turned into 1; other numbers pass unchanged.
        d.ordenada = ordenada == -1 ? 1 : ordenada;
        d.cortar = cortar;
        d.nomTabla = buscado;
        // The language letter, in capitals (list names are ASCII).
        if (d.nomTabla.size() > 7 && d.nomTabla[7] >= 'a' && d.nomTabla[7] <= 'z')
            d.nomTabla[7] = static_cast<char>(d.nomTabla[7] - 'a' + 'A');
        return true;
    }
    return false;
}
