#pragma once

// The rectangle lives with the control descriptor.
#include <controls/rectangulo.h>
