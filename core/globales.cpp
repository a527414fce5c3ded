/*
 * Defines the settings and pointers the whole program shares, and hands out one connection object
 * per database.
 */
#include <core/globales.h>

#include <core/cbasedatos.h>

std::string IdiomaV = "e";
std::string IdiomaI = "e";
std::string Zoom = "1.0";
std::string Etiqueta;
std::string DirBase;
std::string DirBDRed;
std::string DirBDLocal;
std::string IdioDisp = "1000";
int MaxDeclaraciones = 50;
int* g_pVistaPersona = nullptr;
std::int32_t* g_pSujetosDeclaracion = nullptr;

CBaseDatos* DameBaseDatosRed()
{
    // Built at the first call, so it does not depend on the start-up order of other globals.
    static CBaseDatos red;
    return &red;
}

CBaseDatos* DameBaseDatosLocal()
{
    static CBaseDatos local;
    return &local;
}

bool EsLetraIdioma(char letra) { return letra == 'e' || letra == 'c' || letra == 'g' || letra == 'v'; }

char LetraIdioma()
{
    const char letra = IdiomaV.empty() ? 'e' : IdiomaV[0];
    return EsLetraIdioma(letra) ? letra : 'e';
}
