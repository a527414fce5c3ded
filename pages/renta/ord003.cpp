/*
 * Builds page 203 from its design and its own list.
 */
#include <pages/renta/ord003.h>

#include <pages/renta/disenoactividades.h>
#include <pages/renta/ord003controllist.h>

ORD003::ORD003() : PaginaActividades(DisenoORD003(), std::make_unique<ORD003ControlList>()) {}
