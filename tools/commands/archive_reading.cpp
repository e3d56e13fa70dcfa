#include "archive_reading.h"

#include <time.h>

#include <algorithm>

#include "../../zip/reader/certificate_table.h"
#include "entry_names.h"
#include "option_keys.h"
#include "options_file.h"
#include "stub_settings.h"
#include "tool_error.h"

std::vector<StubOption> ArchiveOptions(ZipReader& reader, bool* hasOptionsFile)
{
    uint64_t index = 0;
    while (index < reader.GetCount() && !IsOptionsFile(reader.GetEntryInfo(index).name.c_str()))
        ++index;
    *hasOptionsFile = index < reader.GetCount();
    if (!*hasOptionsFile)
        return StubOptionValues(std::nullopt);
    reader.SetPassword("");
    std::string bytes;
    if (reader.GetEntryInfo(index).uncompressedSize > kOptionsFileLimit)
        throw ToolError(std::string(kOptionsFileName) + ": larger than the stub reads (64 KB)");
    if (!reader.ReadWholeFile(index, bytes))
        throw ToolError(std::string(kOptionsFileName) + ": compression method not supported");
    return StubOptionValues(bytes);
}

const char* SkipReason(const ZipEntryInfo& info, const std::vector<StubOption>& options)
{
    return EntrySkipReason(info.name.c_str(), !IsOff(options[kExtractAll].value.c_str()),
                           options[kRun].value.c_str());
}

std::string WrittenName(const std::string& name, char separator)
{
    std::string written;
    size_t length;
    for (const char* part = NextNamePart(name.c_str(), &length); part;
         part = NextNamePart(part + length, &length)) {
        if (!written.empty())
            written += separator;
        written.append(part, length);
    }
    if (!written.empty() && (name.back() == '\\' || name.back() == '/'))
        written += separator;
    return written;
}

std::string MethodName(uint16_t method)
{
    const char* name = ZipMethodName(method);
    return name ? name : "method " + std::to_string(method);
}

std::string EncryptionName(uint8_t encryption)
{
    switch (encryption) {
    case kEncNone:
        return "none";
    case kEncPkware:
        return "zipcrypto";
    case kEncAes128:
        return "aes128";
    case kEncAes192:
        return "aes192";
    case kEncAes256:
        return "aes256";
    default:
        return "unknown";
    }
}

std::string LocalTimeText(int64_t time)
{
    time_t t = time_t(time);
    struct tm local;
    char text[32];
    if (!localtime_r(&t, &local) || !strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local))
        return "?";
    return text;
}

std::string SignatureText(const std::string& path)
{
    ZipCertificateTable table = FindCertificateTable(*GetZipHooks().openFile(path.c_str()));
    if (table.size == 0)
        return "signature: none";
    return "signature: a certificate table of " + std::to_string(table.size) + " bytes at byte " +
           std::to_string(table.start) + ", after the archive (osslsigncode verify checks it)";
}

uint64_t ArchiveStart(const ZipReader& reader)
{
    uint64_t start = UINT64_MAX;
    for (uint64_t i = 0; i < reader.GetCount(); ++i)
        start = std::min(start, reader.GetEntryInfo(i).localHeaderOffset);
    return start;
}

void RequireEntries(const ZipReader& reader, const std::string& path)
{
    if (reader.GetCount() == 0)
        throw ToolError(path + ": the archive has no entries (the stub reports it as corrupted)");
}
