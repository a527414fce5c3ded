// A file of the core layer that reaches up to the windows: the views header is not found.
#include <core/ctabla.h>
#include <views/cmainframe.h>
