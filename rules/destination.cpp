/*
 * Works out the destination folder from the configured text or from a typed one, in the caller's
 * buffer, returning null or the message that refuses it. A configured text has its variables
 * expanded first, then TEMP or PARAM replaced, then the current folder put in front if it holds no
 * separator. Both routes end with the limit in UTF-16 units, while the buffer itself is limited in
 * bytes.
 */
#include "destination.h"

#include <stdio.h>
#include <string.h>

#include "entry_names.h"
#include "messages.h"
#include "option_keys.h"

namespace {

const char* TooLong()
{
    return Text(Message::kDestinationTooLong);
}

// Appends `length` bytes of text to folder, which holds `used`; false when they do not fit.
bool Append(char* folder, size_t& used, const char* text, size_t length)
{
    // Equality is refused too, because the terminator needs the last byte.
    if (used + length >= kDestinationSize)
        return false;
    memcpy(folder + used, text, length);
    used += length;
    folder[used] = '\0';
    return true;
}

const char* Fits(const char* folder)
{
    return Utf16Length(folder) <= kDestinationUnits ? nullptr : TooLong();
}

// defaultDir with each %NAME% expanded, in folder; null, or the message that refuses it. A lone %
// and %% stay as they are.
const char* ExpandVariables(const char* defaultDir, const DestinationSystem& system, char* folder,
                            char* message)
{
    size_t used = 0;
    folder[0] = '\0';
    for (const char* at = defaultDir;;) {
        const char* start = strchr(at, '%');
        const char* end = start ? strchr(start + 1, '%') : nullptr;
        if (!end)
            return Append(folder, used, at, strlen(at)) ? nullptr : TooLong();
        size_t length = static_cast<size_t>(end - start - 1);
        // An empty name means %%, copied along with the text before it: "a%%b" appends 1 + 2 bytes
        // here, then "b".
        if (!Append(folder, used, at, static_cast<size_t>(start - at) + (length ? 0 : 2)))
            return TooLong();
        at = end + 1;
        if (!length)
            continue;
        char name[kDestinationSize], value[kDestinationSize];
        DestinationSystem::Lookup found = DestinationSystem::kUnset;
        // A name too long for the buffer is never looked up and counts as unset.
        if (length < sizeof name) {
            memcpy(name, start + 1, length);
            name[length] = '\0';
            found = system.Variable(name, value, sizeof value);
        }
        if (found == DestinationSystem::kUnset) {
            // The length + 2 bytes from start take in both percent signs.
            snprintf(message, kDestinationMessageSize, Text(Message::kVariableNotSet),
                     static_cast<int>(length + 2), start);
            return message;
        }
        if (found == DestinationSystem::kTooLong || !Append(folder, used, value, strlen(value)))
            return TooLong();
    }
}

}  // namespace

const char* ProposeDestination(const char* defaultDir, const char* param, const DestinationSystem& system,
                               char* folder, char* message)
{
    if (const char* refusal = ExpandVariables(defaultDir, system, folder, message))
        return refusal;
    // Compared after expansion, so a variable whose value is TEMP or PARAM selects these too.
    if (EqualIgnoringCase(folder, "TEMP")) {
        if (!system.TempFolder(folder, kDestinationSize))
            return TooLong();
    } else if (EqualIgnoringCase(folder, "PARAM")) {
        if (strlen(param) >= kDestinationSize)
            return TooLong();
        strcpy(folder, param);
    }
    if (!strpbrk(folder, "/\\")) {
        char name[kDestinationSize];
        strcpy(name, folder);
        if (!system.CurrentFolder(folder, kDestinationSize))
            return TooLong();
        size_t used = strlen(folder);
        // A drive's root already ends in a backslash, and an empty name leaves the current folder
        // as it is.
        if (name[0] && used && folder[used - 1] != '\\' && !Append(folder, used, "\\", 1))
            return TooLong();
        if (!Append(folder, used, name, strlen(name)))
            return TooLong();
    }
    return Fits(folder);
}

const char* TypedDestination(char* folder)
{
    char* start = folder;
    // The lower bound stops at the terminator and, where char is signed, spares UTF-8 bytes, which
    // are negative.
    while (*start >= 1 && *start <= ' ')
        ++start;
    size_t length = strlen(start);
    while (length && start[length - 1] >= 1 && start[length - 1] <= ' ')
        --length;
    memmove(folder, start, length);
    folder[length] = '\0';
    if (!length)
        return Text(Message::kDestinationNotEntered);
    // CreateAndEnterFolder splits at '/' only; no multi-byte UTF-8 character contains a backslash
    // byte.
    for (char* c = folder; *c; ++c)
        if (*c == '\\')
            *c = '/';
    return Fits(folder);
}
