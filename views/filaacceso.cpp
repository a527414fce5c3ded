/*
 * Loads one form's quick-access rows by seeking its first key in the structure table and walking
 * on in key order until the form index changes. Each row's own key then finds its text in the
 * table of the context's language. Both tables hang on a local connection, so they are closed
 * before it.
 */
#include <views/filaacceso.h>

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/ctabla.h>
#include <platform/base/cp1252.h>

#include <cstdio>

namespace {
std::string recorta(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// The buffer has one zeroed byte beyond the field width, and the string ends at the first zero.
// Blanks are kept, because the keys depend on them.
std::string texto(CTabla& t, const char* campo, int tamano)
{
    std::vector<char> b(size_t(tamano) + 1, 0);
    t.LeeCampo(campo, b.data(), FORMATO_TEXTO, tamano + 1);
    return std::string(b.data());
}

int entero(CTabla& t, const char* campo)
{
    int v = 0;
    t.LeeCampo(campo, &v, FORMATO_ENTERO, sizeof v);
    return v;
}
}  // namespace

int LeeFilasAcceso(const CContexto& contexto, int base, std::vector<FilaAcceso>& filas, std::string& ruta)
{
    // Clearing first means a failed call leaves no old rows. The directory must bring its own
    // final separator, since none is added.
    filas.clear();
    ruta = recorta(contexto.DirBDLocal) + "DatLocal.mdb";
    CBaseDatos bd;
    bd.PonAvisos(nullptr, &contexto.registro());
    if (!bd.Abre(ruta, 0, 1, "", contexto.ConexionLocal))
        return 129;
    CTabla estructura(&bd);
    CTabla textos(&bd);
    std::string nombreTextos = "AcceDirx";
    // Index 7 is the final x: letter C would give AcceDirC.
    nombreTextos[7] = contexto.LetraIdioma();
    try {
        // A false return is thrown too, so both kinds of failure share one cleanup.
        if (!estructura.Abre(1, "clave", "AcceDirx") || !textos.Abre(1, "clave", nombreTextos))
            throw db::Error("tabla");
    } catch (const db::Error& e) {
        bd.Anota("abrir " + nombreTextos, e.what());
        estructura.Cierra();
        textos.Cierra();
        bd.Cierra();
        return 128;
    }
    // Index and number take four characters each: base 200 gives " 200   1", and the index alone
    // is " 200".
    char clave[16];
    std::snprintf(clave, sizeof clave, " %3d   1", base % 1000);
    char indice[8];
    std::snprintf(indice, sizeof indice, " %3d", base % 1000);
    if (estructura.Busca(clave, 0, "clave")) {
        do {
            FilaAcceso f;
            f.indiceFich = texto(estructura, "IndiceFich", 4);
            if (f.indiceFich != indice)
                break;
            f.indNumero = texto(estructura, "IndNumero", 4);
            f.nivel = entero(estructura, "Nivel");
            f.solapa = entero(estructura, "Solapa");
            f.pagina = entero(estructura, "Pagina");
            f.numero = entero(estructura, "Numero");
            f.imagenCer = entero(estructura, "ImagenCer");
            f.imagenAbi = entero(estructura, "ImagenAbi");
            // A row without a text entry is still returned, with an empty text.
            if (textos.Busca(f.indiceFich + f.indNumero, 0, "clave"))
                f.texto = cp1252::aUtf8(recorta(texto(textos, "Texto", 160)));
            filas.push_back(std::move(f));
        } while (estructura.Siguiente("clave"));
    }
    estructura.Cierra();
    textos.Cierra();
    bd.Cierra();
    return 0;
}
