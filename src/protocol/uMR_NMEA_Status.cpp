#include "uMR_NMEA_Status.h"
