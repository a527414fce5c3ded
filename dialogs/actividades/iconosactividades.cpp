/*
 * Ties four icon numbers to shared common icons through a register-if-missing call, so repeating
 * it changes nothing.
 */
#include <dialogs/actividades/iconosactividades.h>

#include <platform/ui/iconosdibujados.h>

void RegistraIconosActividades()
{
    RegistraIconoSiFalta(124, IconosComunes::Aceptar);
    RegistraIconoSiFalta(128, IconosComunes::Cancelar);
    RegistraIconoSiFalta(148, IconosComunes::Consultar);
    RegistraIconoSiFalta(161, IconosComunes::Ayuda);
}
