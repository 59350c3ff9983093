// svox_decode: decodes NMEA and AIS lines from files or standard input to JSON Lines.
#include "RecordJson.h"

int main() {
    return 0;
}
