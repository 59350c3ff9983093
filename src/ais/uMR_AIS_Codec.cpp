#include "uMR_AIS_Codec.h"
