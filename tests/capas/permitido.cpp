// A file of the core layer: the headers of its own layer and those below are found.
#include <calc/liquidor.h>
#include <core/ctabla.h>
#include <platform/base/registro.h>
