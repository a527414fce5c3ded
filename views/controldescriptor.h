#pragma once

// The control descriptor lives with the edits that bind it.
#include <controls/controldescriptor.h>
