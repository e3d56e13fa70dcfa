// DOS date and time, read as local time.
#include <ctime>

#include "entry_fields.h"

// Per thread (mksfx decodes on several); the stub makes it a plain static (runtime/).
#ifndef ZIP_PER_THREAD
#define ZIP_PER_THREAD thread_local
#endif

int64_t ZipDosTimeToUnix(uint16_t dosDate, uint16_t dosTime)
{
    // mktime consults the time zone rules (a stat of /etc/localtime, or the registry) at every
    // call; the entries of an archive mostly share their times.
    ZIP_PER_THREAD uint32_t lastStamp = 0;
    ZIP_PER_THREAD int64_t lastTime = 0;
    uint32_t stamp = uint32_t(dosDate) << 16 | dosTime;
    if (stamp == lastStamp && stamp != 0)
        return lastTime;
    std::tm tm = {};
    tm.tm_year = 80 + (dosDate >> 9);
    tm.tm_mon = ((dosDate >> 5) & 15) - 1;
    tm.tm_mday = dosDate & 31;
    tm.tm_hour = dosTime >> 11;
    tm.tm_min = (dosTime >> 5) & 63;
    tm.tm_sec = (dosTime & 31) * 2;
    tm.tm_isdst = -1;
    lastStamp = stamp;
    lastTime = int64_t(std::mktime(&tm));
    return lastTime;
}
