// libFuzzer target: the input as an archive in memory, opened, listed and every entry read,
// without and with a password. Only ZipError may come out; no crash, hang or bad access.
#include <cstddef>
#include <cstdint>

#include "memory_file.h"
#include "posix_hooks.h"
#include "zip_reader.h"

namespace {

void ReadEntry(ZipReader& reader, uint64_t index)
{
    try {
        if (!reader.OpenFile(index))
            return;
        uint8_t chunk[2048];
        while (reader.ReadFile(chunk, sizeof chunk) > 0) {
        }
    } catch (const ZipError& e) {
        e.Description();
    }
    try {
        reader.CloseFile();
    } catch (const ZipError& e) {
        e.Description();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallPosixZipHooks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZipReader reader;
    try {
        reader.Open(std::unique_ptr<ZipFile>(new ZipMemoryFile(data, size)));
    } catch (const ZipError& e) {
        e.Description();
        return 0;
    }
    for (uint64_t i = 0; i < reader.GetCount(); i++) {
        const ZipEntryInfo& info = reader.GetEntryInfo(i);
        reader.FindFile(info.name.c_str());
        reader.SetPassword("");
        ReadEntry(reader, i);
        if (info.encryption != kEncNone) {
            reader.SetPassword("pass");
            ReadEntry(reader, i);
        }
    }
    reader.Close();
    return 0;
}
