/*
 * Turns a Windows error code into a C runtime error number through one switch, folding several
 * related codes into one number.
 */
#include "runtime_errors.h"

#include <windows.h>

#include "zip_error.h"

int RuntimeErrorNumber(unsigned long error, int fallback)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
        // A name that cannot be valid counts as a missing file, as OpenWin32File also treats a
        // path it cannot widen.
        return kErrnoNoEntry;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return 13;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return 17;
    case ERROR_TOO_MANY_OPEN_FILES:
        return 24;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return 12;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return 28;
    case ERROR_WRITE_PROTECT:
        return 30;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return kErrnoIo;
    default:
        // The caller decides what an unlisted code becomes; OpenWin32File passes kErrnoInvalid.
        return fallback;
    }
}
