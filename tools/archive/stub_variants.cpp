#include "stub_variants.h"

#include <algorithm>
#include <memory>

#include "../../zip/base/format.h"
#include "archive_reading.h"
#include "files.h"
#include "hooks.h"
#include "pe_image.h"
#include "pe_resources.h"
#include "system.h"
#include "tool_error.h"

namespace {
// What a stub made before the variants reads.
const std::vector<uint16_t> kFirstStubMethods = {zipfmt::kMethodStored, zipfmt::kMethodDeflate,
                                                 zipfmt::kMethodBzip2};
}  // namespace

std::vector<uint16_t> StubMethods(const Bytes& bytes)
{
    if (!PeImage::LooksLikePe(bytes))
        return {};
    std::vector<Resource> resources;
    try {
        PeImage image(bytes);
        resources = ReadResources(image.Resources(), image.ResourcesAddress());
    } catch (const ToolError&) {
        return {};
    }
    constexpr uint16_t kResourceData = 10;
    for (const Resource& resource : resources)
        if (resource.type.number == kResourceData && resource.name.text == u"STUB_METHODS") {
            std::vector<uint16_t> methods;
            for (size_t at = 0; at + 2 <= resource.data.size(); at += 2)
                methods.push_back(zipfmt::Le16(&resource.data[at]));
            return methods;
        }
    return kFirstStubMethods;
}

std::vector<StubVariant> FindStubVariants(const std::string& folder)
{
    std::vector<StubVariant> variants;
    std::vector<std::string> names;
    ListFolder(folder, &names);
    for (const std::string& name : names) {
        bool variant = name == "sfx.exe" || (name.rfind("sfx-", 0) == 0 && name.size() > 8 &&
                                             name.compare(name.size() - 4, 4, ".exe") == 0);
        if (!variant)
            continue;
        StubVariant stub;
        stub.path = folder + name;
        std::string text = ReadWholeFile(stub.path);
        stub.size = text.size();
        stub.methods = StubMethods(Bytes(text.begin(), text.end()));
        if (stub.methods.empty())
            stub.methods = kFirstStubMethods;
        variants.push_back(stub);
    }
    std::sort(variants.begin(), variants.end(), [](const StubVariant& a, const StubVariant& b) {
        return a.size != b.size ? a.size < b.size : a.path < b.path;
    });
    return variants;
}

std::vector<uint16_t> MissingMethods(const std::vector<uint16_t>& methods, const std::vector<uint16_t>& used)
{
    std::vector<uint16_t> missing;
    for (uint16_t method : used)
        if (std::find(methods.begin(), methods.end(), method) == methods.end() &&
            std::find(missing.begin(), missing.end(), method) == missing.end())
            missing.push_back(method);
    return missing;
}

std::string MethodList(const std::vector<uint16_t>& methods)
{
    std::string text;
    for (uint16_t method : methods)
        text += (text.empty() ? "" : ", ") + MethodName(method);
    return text;
}

Bytes StubBytes(const std::string& path, uint64_t archiveStart)
{
    std::unique_ptr<ZipFile> file = GetZipHooks().openFile(path.c_str());
    Bytes stub(size_t(std::min<uint64_t>(archiveStart, file->Size())));
    if (!file->ReadAt(0, stub.data(), stub.size()))
        ThrowSystemError(path);
    return stub;
}

std::string StubText(const std::vector<uint16_t>& methods)
{
    if (methods.empty())
        return "stub: none (no Windows program in front of the archive)";
    for (const StubVariant& variant : FindStubVariants(ProgramFolder()))
        if (variant.methods == methods)
            return "stub: " + BaseName(variant.path) + " (" + MethodList(methods) + ")";
    return "stub: reads " + MethodList(methods);
}

std::string UnreadMethodText(const std::vector<uint16_t>& methods, uint16_t method)
{
    if (methods.empty() || MissingMethods(methods, {method}).empty())
        return "";
    return "compression method " + std::to_string(method) + " (" + MethodName(method) +
           ") is not supported by the stub";
}
