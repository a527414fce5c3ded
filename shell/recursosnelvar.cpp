#include <shell/recursosnelvar.h>

#include <platform/ui/crecursos.h>

static void iniciaRecursosQt()
{
    Q_INIT_RESOURCE(nelvar);
    Q_INIT_RESOURCE(ayuda);
}

void InstalaRecursosNelvar()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    iniciaRecursosQt();
    CRecursos::CargaPropios(":/nelvar/idiomas/zq00w__e.lng");
    RegistraIconosNelvar();
}
