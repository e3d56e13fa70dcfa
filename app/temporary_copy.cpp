#include "temporary_copy.h"

#include <windows.h>

#include "../extract/entry_writer.h"
#include "../extract/folder_helpers.h"
#include "../zip/win32/runtime_errors.h"

void WriteTemporaryCopy(ZipReader& archive, uint64_t index, const char* path)
{
    if (!archive.OpenFile(index))
        return;
    CreateParentFolders(path);
    // A read-only copy left in the temporary folder would make every later run fail to replace it.
    const ZipEntryInfo& info = archive.GetEntryInfo(index);
    DWORD attributes = info.attributes & ~FILE_ATTRIBUTE_READONLY;
    if (!attributes)
        attributes = FILE_ATTRIBUTE_NORMAL;
    EntryWriteResult result = WriteOpenEntry(archive, info, path, attributes, nullptr);
    switch (result.failure) {
    case EntryWriteResult::kNone:
        archive.CloseFile();
        return;
    case EntryWriteResult::kCreate:
    case EntryWriteResult::kWrite:
        throw ZipError(RuntimeErrorNumber(result.windowsError, kErrnoIo));
    case EntryWriteResult::kArchive:
        break;
    }
    throw ZipError(result.zipCode);
}
