/*
 * Gives the shared activity list the page 204 design.
 */
#include <pages/renta/ord004controllist.h>

#include <pages/renta/disenoactividades.h>

ORD004ControlList::ORD004ControlList() : ListaActividades(DisenoORD004()) {}
