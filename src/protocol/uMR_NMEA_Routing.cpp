#include "uMR_NMEA_Routing.h"
