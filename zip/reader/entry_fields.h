// Conversions of stored entry fields into what ZipEntryInfo reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The name as the program sees it: decoded through the hooks, every '/' turned into '\'; rule
// receives the ZipNameRule that named it.
std::string ZipEntryName(const uint8_t* name, size_t nameLen, uint16_t flags, uint8_t host,
                         const uint8_t* extra, size_t extraLen, uint8_t* rule);

// Windows attributes from the external attributes of the host that made the entry; 0 when the
// host is unknown or stored none.
uint32_t ZipWindowsAttributes(uint8_t host, uint32_t externalAttributes);

// Seconds since 1970 for a DOS date and time read as local time; kZipNoTime for a date of 0 or
// one whose month or day is 0.
// last: the stamp read before and its time, for the next call of the same directory read (mktime
// consults the time zone rules, a stat of /etc/localtime or the registry, at every call; the
// entries of an archive mostly share their times).
struct ZipDosTimes {
    uint32_t stamp = 0;
    int64_t time = 0;
};
int64_t ZipDosTimeToUnix(uint16_t dosDate, uint16_t dosTime, ZipDosTimes& last);

struct ZipEntryInfo;
// Sets info's times from its DOS fields and the NTFS or extended timestamp extra field.
void ZipEntryTimes(const uint8_t* extra, size_t extraLen, ZipEntryInfo* info, ZipDosTimes& last);
