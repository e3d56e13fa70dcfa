// Entry times: the DOS date and time read as local time, the exact ones of the extra fields.
#include <ctime>

#include "entry_fields.h"
#include "entry_info.h"
#include "format.h"

// Fills in an entry's times, preferring exact UTC ones over the DOS stamp. ZipEntryTimes asks
// NtfsTimes first, then ExtendedTime, and only when both answer false has ZipDosTimeToUnix read
// the DOS date as local time through mktime. The caller's `last` carries one stamp and its result
// from call to call, so a run of entries with the same stamp costs a single mktime.
int64_t ZipDosTimeToUnix(uint16_t dosDate, uint16_t dosTime, ZipDosTimes& last)
{
    uint32_t stamp = uint32_t(dosDate) << 16 | dosTime;
    // Stamp 0 must get past the cache to the month and day check, which answers kZipNoTime.
    if (stamp == last.stamp && stamp != 0)
        return last.time;
    // Date 0x5A21 gives year field 45 (2025), month 1, day 1.
    int month = (dosDate >> 5) & 15, day = dosDate & 31;
    // Go's zip.Create writes 0 for a file given no time; mktime would make it 1979-11-30.
    if (month == 0 || day == 0)
        return kZipNoTime;
    std::tm tm = {};
    tm.tm_year = 80 + (dosDate >> 9);
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = dosTime >> 11;
    tm.tm_min = (dosTime >> 5) & 63;
    tm.tm_sec = (dosTime & 31) * 2;
    // Negative lets mktime work out whether daylight saving applied on that date.
    tm.tm_isdst = -1;
    last.stamp = stamp;
    last.time = int64_t(std::mktime(&tm));
    return last.time;
}

namespace {

constexpr int64_t kFileTimeUnits = 10000000;        // 100 ns units a second
constexpr int64_t kUnixEpochSeconds = 11644473600;  // from 1601-01-01 to 1970-01-01

bool NtfsTimes(const uint8_t* extra, size_t extraLen, ZipEntryInfo* info)
{
    const uint8_t* data;
    size_t size;
    if (!zipfmt::FindExtra(extra, extraLen, zipfmt::kExtraNtfs, &data, &size) ||
        size < zipfmt::kNtfsAttributes)
        return false;
    // The tagged attributes have the layout of extra fields.
    const uint8_t* times;
    size_t timesSize;
    // A zero modified time counts as absent, so ExtendedTime still gets its turn.
    if (!zipfmt::FindExtra(data + zipfmt::kNtfsAttributes, size - zipfmt::kNtfsAttributes,
                           zipfmt::kNtfsTimesTag, &times, &timesSize) ||
        timesSize < zipfmt::kNtfsTimesSize || zipfmt::Le64(times + zipfmt::kNtfsModified) == 0)
        return false;
    info->modifiedUtc = zipfmt::Le64(times + zipfmt::kNtfsModified);
    info->accessedUtc = zipfmt::Le64(times + zipfmt::kNtfsAccessed);
    info->createdUtc = zipfmt::Le64(times + zipfmt::kNtfsCreated);
    return true;
}

bool ExtendedTime(const uint8_t* extra, size_t extraLen, ZipEntryInfo* info)
{
    const uint8_t* data;
    size_t size;
    if (!zipfmt::FindExtra(extra, extraLen, zipfmt::kExtraExtendedTime, &data, &size) ||
        size < zipfmt::kExtendedTimeModified + 4 ||
        !(data[zipfmt::kExtendedTimeFlags] & zipfmt::kExtendedTimeHasModified))
        return false;
    // Signed, so times before 1970 survive: 0xFFFFFFFF is -1, one second before the epoch.
    int64_t seconds = int32_t(zipfmt::Le32(data + zipfmt::kExtendedTimeModified));
    info->modifiedUtc = uint64_t((seconds + kUnixEpochSeconds) * kFileTimeUnits);
    return true;
}

}  // namespace

void ZipEntryTimes(const uint8_t* extra, size_t extraLen, ZipEntryInfo* info, ZipDosTimes& last)
{
    info->timesExact = NtfsTimes(extra, extraLen, info) || ExtendedTime(extra, extraLen, info);
    // The epoch is subtracted after the cast to signed, so a time before 1970 comes out negative
    // instead of wrapping.
    info->modificationTime = info->timesExact
                                 ? int64_t(info->modifiedUtc / kFileTimeUnits) - kUnixEpochSeconds
                                 : ZipDosTimeToUnix(info->dosDate, info->dosTime, last);
}
