#include "uMR_NMEA_Multi.h"
