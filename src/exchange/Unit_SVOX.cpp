#include "Unit_SVOX.h"
