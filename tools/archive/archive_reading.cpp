/*
 * Turns what the kit's reader reports into the text and values that mksfx shows. OpenArchive has
 * to fill the reader first; ArchiveOptions and ArchiveStart then walk its entries, and the vector
 * from ArchiveOptions is what SkipReason judges an entry by. Errors of opening the archive and of
 * unpacking its options file arrive as ZipError and leave as ToolError, worded by ReadErrorText.
 */
#include "archive_reading.h"

#include <time.h>

#include <algorithm>

#include "../../zip/reader/certificate_table.h"
#include "entry_names.h"
#include "option_keys.h"
#include "options_file.h"
#include "stub_settings.h"
#include "system.h"
#include "tool_error.h"

std::vector<StubOption> ArchiveOptions(ZipReader& reader, const std::string& path, bool* hasOptionsFile)
{
    uint64_t index = 0;
    // The first match ends the search, so later entries of that kind are ignored; an index equal
    // to the count means none was found.
    while (index < reader.GetCount() && !IsOptionsFile(reader.GetEntryInfo(index).name.c_str()))
        ++index;
    *hasOptionsFile = index < reader.GetCount();
    // nullopt stands for no file at all, unlike an empty file, whose bytes arrive as an empty
    // string.
    if (!*hasOptionsFile)
        return StubOptionValues(std::nullopt);
    std::string where = path + ": " + kOptionsFileName + ": ";
    reader.SetPassword("");
    std::string bytes;
    try {
        // The stated size is checked before unpacking, so a larger entry is not read into memory
        // first.
        if (reader.GetEntryInfo(index).uncompressedSize > kOptionsFileLimit)
            throw ToolError(where + "larger than the stub reads (64 KB)");
        if (!reader.ReadWholeFile(index, bytes))
            throw ToolError(where + "compressed with " + MethodName(reader.GetEntryInfo(index).method) +
                            ", which mksfx cannot read");
    } catch (const ZipError& error) {
        throw ToolError(where + ReadErrorText(error));
    }
    return StubOptionValues(bytes);
}

const char* SkipReason(const ZipEntryInfo& info, const std::vector<StubOption>& options)
{
    // The constants index the vector, so `options` must be the full list in StubOptionValues'
    // order.
    return EntrySkipReason(info.name.c_str(), !IsOff(options[kExtractAll].value.c_str()),
                           options[kRun].value.c_str());
}

std::string WrittenName(const std::string& name, char separator)
{
    // With '\' as separator, "./docs/" becomes "docs\": the "." is dropped and the closing
    // separator is put back.
    std::string written;
    size_t length;
    for (const char* part = NextNamePart(name.c_str(), &length); part;
         part = NextNamePart(part + length, &length)) {
        if (!written.empty())
            written += separator;
        written.append(part, length);
    }
    // "./" yields no part, so `written` stays empty and gets no lone separator; a part found also
    // means that `name` has a last character.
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
    if (time == kZipNoTime)
        return "-";
    time_t t = time_t(time);
    struct tm local;
    char text[32];
    // A year that localtime_r cannot represent gives "?", kept apart from the "-" of an entry
    // without a time.
    if (!localtime_r(&t, &local) || !strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local))
        return "?";
    return text;
}

const char* NameRuleText(uint8_t rule)
{
    switch (rule) {
    case kNameUtf8Flag:
        return "UTF-8 flag";
    case kNameUnicodePath:
        return "Unicode field";
    case kNameUtf8Bytes:
        return "UTF-8 bytes";
    case kNameOem:
        return "OEM code page";
    default:
        return "as stored";
    }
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
    // The directory's order need not be the order in the file, so the lowest offset counts: 5000,
    // 4096, 9000 give 4096. Without entries the result would stay UINT64_MAX; OpenArchive refuses
    // such archives.
    uint64_t start = UINT64_MAX;
    for (uint64_t i = 0; i < reader.GetCount(); ++i)
        start = std::min(start, reader.GetEntryInfo(i).localHeaderOffset);
    return start;
}

std::string ReadErrorText(const ZipError& error)
{
    switch (error.Code()) {
    case kErrnoNoEntry:
        return "no such file";
    // The bare numbers are errno values, EACCES and EISDIR on Linux, which share one range of
    // codes with the kit's own errors.
    case 13:
        return "permission denied";
    case 21:
        return "a folder, not an archive";
    case kZipBadFile:
        return "damaged, or not a ZIP archive";
    case kZipBadCrc:
        return "damaged: the data does not match its CRC-32";
    case kZipNoCallback:
        return "a part of a split archive, which mksfx and the stub do not read";
    case kZipBadPassword:
        return "the password is wrong";
    case kZipNoCentralDir:
        return "not a self-extracting or ZIP archive: no ZIP directory at its end (or a file cut short)";
    case kZipNoZip64Dir:
        return "damaged: its Zip64 end record is not where its locator says";
    case kZipBadAesCode:
        return "damaged: the data does not match its AES authentication code";
    case kZipNoMemory:
        return "not enough memory";
    }
    // The closing full stop goes because the code follows: "Some text." becomes "Some text (code
    // N)".
    std::string text = error.Description();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    // This relies on the numeric order of the kit's codes: whatever lies above kZipNoMemory and
    // was not answered by the switch is worded as a decoder's error, so a new code of another kind
    // up there needs its own case.
    bool decoder =
        error.Code() > kZipNoMemory || error.Code() == kZipZlibStream || error.Code() == kZipZlibData;
    return (decoder ? "damaged: the compressed data cannot be decoded (" : "") + text +
           (decoder ? ", " : " (") + "code " + std::to_string(error.Code()) + ")";
}

void OpenArchive(ZipReader& reader, const std::string& path)
{
    try {
        reader.Open(LibraryPath(path).c_str());
    } catch (const ZipError& error) {
        throw ToolError(path + ": " + ReadErrorText(error));
    }
    // Opening succeeds for an archive with an empty directory, so that case needs a test of its
    // own.
    if (reader.GetCount() == 0)
        throw ToolError(path + ": the archive has no entries (the stub reports it as corrupted)");
}
