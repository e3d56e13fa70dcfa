// The stub's variants (sfx.exe and sfx-*.exe, app/CMakeLists.txt) and the compression methods
// each reads, from its STUB_METHODS resource: 16-bit method numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct StubVariant {
    std::string path;
    uint64_t size = 0;
    std::vector<uint16_t> methods;
};

// The methods the Windows program at the start of `bytes` reads: its STUB_METHODS resource; a
// stub without one (made before the variants) reads stored, Deflate and bzip2. Empty when
// `bytes` does not start with a Windows program.
std::vector<uint16_t> StubMethods(const Bytes& bytes);
// The variants in `folder` (with a trailing slash), smallest first; a file there that is no
// Windows program counts as a stub from before the variants.
std::vector<StubVariant> FindStubVariants(const std::string& folder);
// The methods of `used` that `methods` leaves out.
std::vector<uint16_t> MissingMethods(const std::vector<uint16_t>& methods, const std::vector<uint16_t>& used);
// "store, deflate": the methods by the names mksfx list shows.
std::string MethodList(const std::vector<uint16_t>& methods);

// The bytes in front of the archive in `path`, whose first entry begins at byte `archiveStart`:
// its stub, for StubMethods.
Bytes StubBytes(const std::string& path, uint64_t archiveStart);
// "stub: sfx-deflate.exe (store, deflate)", naming the variant next to mksfx that reads the same
// methods, else "stub: reads store, deflate"; "stub: none, ..." for no methods.
std::string StubText(const std::vector<uint16_t>& methods);
// Why the stub of `methods` skips an entry of compression method `method`, or "" when it reads it
// (or no stub is known).
std::string UnreadMethodText(const std::vector<uint16_t>& methods, uint16_t method);
