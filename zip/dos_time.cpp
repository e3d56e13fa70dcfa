// DOS date and time, read as local time.
#include <ctime>

#include "entry_fields.h"

int64_t ZipDosTimeToUnix(uint16_t dosDate, uint16_t dosTime) {
    std::tm tm = {};
    tm.tm_year = 80 + (dosDate >> 9);
    tm.tm_mon = ((dosDate >> 5) & 15) - 1;
    tm.tm_mday = dosDate & 31;
    tm.tm_hour = dosTime >> 11;
    tm.tm_min = (dosTime >> 5) & 63;
    tm.tm_sec = (dosTime & 31) * 2;
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm));
}
