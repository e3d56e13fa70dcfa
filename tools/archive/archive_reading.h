// Reading a self-extracting archive through the ZIP kit, as the stub does.
#pragma once

#include <string>
#include <vector>

#include "stub_options.h"
#include "zip_reader.h"

// The option values the stub works with: from the archive's first entry that IsOptionsFile,
// the built-in ones when there is none. `path` names the archive in errors.
std::vector<StubOption> ArchiveOptions(ZipReader& reader, const std::string& path, bool* hasOptionsFile);

// What an error of the kit means, in words; its code in brackets where it helps a bug report
// (a decoder's, an unexpected system error's).
std::string ReadErrorText(const ZipError& error);

// Why the stub passes over entry `index` under these options, or nullptr.
const char* SkipReason(const ZipEntryInfo& info, const std::vector<StubOption>& options);

// The path the stub writes an entry of this name to, below the destination: its parts
// (NextNamePart: "." ones dropped) between separators, and one after them when the name ends in
// a separator; empty for the destination itself ("./").
std::string WrittenName(const std::string& name, char separator);

std::string MethodName(uint16_t method);
std::string EncryptionName(uint8_t encryption);
// "YYYY-MM-DD HH:MM:SS" in local time: the entry's modificationTime, which is the exact UTC time
// of its NTFS or extended timestamp field where it has one, as the stub stamps it; "-" for
// kZipNoTime, which the stub stamps on nothing.
std::string LocalTimeText(int64_t time);
// How the entry's name was read: "UTF-8 flag", "Unicode field", "UTF-8 bytes", "OEM code page" or
// "as stored".
const char* NameRuleText(uint8_t rule);

// "signature: ..." with the size and place of the file's Authenticode certificate table, or
// "signature: none".
std::string SignatureText(const std::string& path);

// Where the archive's first entry begins: the stub's size.
uint64_t ArchiveStart(const ZipReader& reader);

// Opens the archive at `path`; throws ToolError naming it when it cannot be read or has no
// entries, which the stub reports as corrupted.
void OpenArchive(ZipReader& reader, const std::string& path);
