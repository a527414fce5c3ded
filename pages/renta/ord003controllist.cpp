/*
 * Gives the shared activity list the page 203 design.
 */
#include <pages/renta/ord003controllist.h>

#include <pages/renta/disenoactividades.h>

ORD003ControlList::ORD003ControlList() : ListaActividades(DisenoORD003()) {}
