/*
 * Builds page 204 from its design and its own list.
 */
#include <pages/renta/ord004.h>

#include <pages/renta/disenoactividades.h>
#include <pages/renta/ord004controllist.h>

ORD004::ORD004() : PaginaActividades(DisenoORD004(), std::make_unique<ORD004ControlList>()) {}
