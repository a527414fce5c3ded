/*
 * Makes the program's embedded files available and hands its texts and icons to the resource
 * store, doing nothing when the store already has them.
 */
#include <shell/recursosnelvar.h>

#include <platform/ui/crecursos.h>

// Stays outside any namespace because `Q_INIT_RESOURCE` cannot be used inside one. It must run
// before any ":/" path is opened.
static void iniciaRecursosQt()
{
    Q_INIT_RESOURCE(nelvar);
    Q_INIT_RESOURCE(ayuda);
}

void InstalaRecursosNelvar(CRecursos& recursos)
{
    if (recursos.HayPropios())
        return;
    iniciaRecursosQt();
    recursos.CargaPropios(":/nelvar/idiomas/zq00w__e.lng");
    RegistraIconosNelvar(recursos);
}
