// mksfx build: the stub, then a ZIP archive whose offsets count from the start of the output.
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "../../zip/reader/certificate_table.h"
#include "../../zip/base/format.h"
#include "archive_reading.h"
#include "build_inputs.h"
#include "branding.h"
#include "commands.h"
#include "entry_names.h"
#include "files.h"
#include "hooks.h"
#include "option_checks.h"
#include "options_file.h"
#include "passwords.h"
#include "pe_image.h"
#include "pe_resources.h"
#include "progress.h"
#include "signing.h"
#include "stub_options.h"
#include "stub_settings.h"
#include "string_tables.h"
#include "stub_variants.h"
#include "system.h"
#include "tool_error.h"
#include "zip_error.h"
#include "zip_reader.h"
#include "zip_relocation.h"
#include "zip_writing.h"

namespace {

struct BuildRequest {
    std::string output, stub, optionsFile, banner, license;
    std::vector<std::string> inputs;
    std::vector<const Translation*> languages{kTranslations, kTranslations + kTranslationCount};
    bool languagesGiven = false;
    PasswordRequest password;
    std::vector<OptionSetting> settings;
    std::optional<uint16_t> method, encryption;
    uint32_t level = 0;
    std::string icon;
    std::vector<VersionSetting> versions;
    bool admin = false;
    SigningRequest signing;

    bool Brands() const { return !icon.empty() || !versions.empty() || admin; }
    bool Signs() const { return !signing.certificate.empty(); }
};

// The methods by mksfx list's names; libzip says which of them it writes (cmake/libzip.cmake
// builds it with all of them).
uint16_t ParseMethod(const std::string& name)
{
    std::string writable;
    for (const ZipMethodRow& method : kZipMethods) {
        bool writes = zip_compression_method_supported(method.number, 1);
        if (method.name == name) {
            if (!writes)
                throw ToolError(
                    "--method " + name + ": the libzip mksfx is built with (" + zip_libzip_version() +
                    ") cannot write it; make the archive with another tool (7zz a -tzip -mm=" + name +
                    ") and give that to mksfx build");
            return method.number;
        }
        if (writes)
            writable += (writable.empty() ? "" : ", ") + std::string(method.name);
    }
    size_t last = writable.rfind(", ");
    throw ToolError("--method " + name + ": expected " + writable.replace(last, 2, " or "));
}

// 1 (fastest) to 9 (smallest), whatever the method: for bzip2 the block size in units of 100 KB, for
// lzma and xz xz's presets, for zstd libzstd's level 2N+1 (tools/libzip/zip_algorithm_zstd.c).
uint32_t ParseLevel(const std::string& text)
{
    if (text.size() != 1 || text[0] < '1' || text[0] > '9')
        throw ToolError("--level " + text + ": expected 1 (fastest) to 9 (smallest)");
    return uint32_t(text[0] - '0');
}

// Without --level, the smallest, but xz's default preset for lzma and xz: an 8 MiB dictionary,
// where 9's is 64 MiB, which setup.exe would hold for each XZ entry.
uint32_t DefaultLevel(uint16_t method)
{
    return method == zipfmt::kMethodLzma || method == zipfmt::kMethodXz ? 6 : 9;
}

uint16_t ParseEncryption(const std::string& name)
{
    if (name == "aes256")
        return ZIP_EM_AES_256;
    if (name == "aes128")
        return ZIP_EM_AES_128;
    if (name == "zipcrypto")
        return ZIP_EM_TRAD_PKWARE;
    throw ToolError("--encrypt " + name + ": expected aes256, aes128 or zipcrypto");
}

// A key given twice on the command line means its last value, in the place of its first.
template <typename Setting, typename Key>
void AddOnce(std::vector<Setting>& settings, const Setting& setting, Key key)
{
    for (Setting& earlier : settings)
        if (earlier.*key == setting.*key) {
            earlier = setting;
            return;
        }
    settings.push_back(setting);
}

// The stub's reader takes the first of two equal keys.
void AddSetting(std::vector<OptionSetting>& settings, const OptionSetting& setting)
{
    std::string warning = CutWarning(setting);
    if (!warning.empty())
        Warn(warning);
    AddOnce(settings, setting, &OptionSetting::index);
}

BuildRequest ParseBuild(const Arguments& args)
{
    BuildRequest request;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto is = [&](const char* name) { return arg == name || arg.rfind(std::string(name) + "=", 0) == 0; };
        if (is("-o") || is("--output"))
            request.output = OptionValue(args, i);
        else if (is("--stub"))
            request.stub = OptionValue(args, i);
        else if (is("--options"))
            request.optionsFile = OptionValue(args, i);
        else if (is("--banner"))
            request.banner = OptionValue(args, i);
        else if (is("--license"))
            request.license = OptionValue(args, i);
        else if (is("--languages")) {
            request.languages = ParseLanguages(OptionValue(args, i));
            request.languagesGiven = true;
        } else if (ParsePasswordOption(args, i, &request.password))
            continue;
        else if (is("--method"))
            request.method = ParseMethod(OptionValue(args, i));
        else if (is("--level"))
            request.level = ParseLevel(OptionValue(args, i));
        else if (is("--encrypt"))
            request.encryption = ParseEncryption(OptionValue(args, i));
        else if (is("--icon"))
            request.icon = OptionValue(args, i);
        else if (is("--version"))
            AddOnce(request.versions, ParseVersionSetting(OptionValue(args, i)), &VersionSetting::key);
        else if (arg == "--admin")
            request.admin = true;
        else if (is("--sign-cert"))
            request.signing.certificate = OptionValue(args, i);
        else if (is("--sign-key"))
            request.signing.key = OptionValue(args, i);
        else if (is("--sign-pass-file"))
            request.signing.passwordFile = OptionValue(args, i);
        else if (is("--timestamp"))
            request.signing.timestampUrl = OptionValue(args, i);
        else if (is("--set"))
            AddSetting(request.settings, ParseOptionSetting(OptionValue(args, i)));
        else if (arg.size() > 1 && arg[0] == '-')
            throw ToolError("build: unknown option " + arg + " (mksfx build --help lists them)");
        else
            request.inputs.push_back(arg);
    }
    if (request.output.empty())
        throw ToolError("build: no output given (-o setup.exe)");
    if (request.inputs.empty())
        throw ToolError("build: no input given: folders and files, or one archive.zip");
    if (!request.optionsFile.empty() && !request.settings.empty())
        throw ToolError("build: give either --options or --set, not both");
    if (!request.optionsFile.empty() && !request.banner.empty())
        throw ToolError(
            "build: with --options, name the banner in the options file and put it in the folder");
    if (!request.optionsFile.empty() && !request.license.empty())
        throw ToolError("build: with --options, name the licence in the options file (License=) and put it "
                        "in the folder");
    if (request.level && request.method == zipfmt::kMethodStored)
        throw ToolError("build: --level does not apply to store");
    bool password = request.password.prompt || !request.password.file.empty();
    if (request.encryption && !password)
        throw ToolError("build: --encrypt needs --password or --password-file");
    if (password && !request.encryption)
        request.encryption = ZIP_EM_AES_256;
    const SigningRequest& signing = request.signing;
    if (signing.certificate.empty() != signing.key.empty())
        throw ToolError("build: --sign-cert and --sign-key go together");
    if (!request.Signs() && (!signing.passwordFile.empty() || !signing.timestampUrl.empty()))
        throw ToolError("build: --sign-pass-file and --timestamp need --sign-cert and --sign-key");
    for (const char* key : {"ProductName", "FileDescription"})
        for (const VersionSetting& version : request.versions)
            if (version.key == key && request.signing.description.empty())
                request.signing.description = version.value;
    return request;
}

// The entries that go in front of everything else: the options file, the banner picture and the
// licence.
std::vector<EntrySource> OptionEntries(BuildRequest& request)
{
    std::vector<EntrySource> entries;
    PathInfo banner, license;
    if (!request.license.empty()) {
        CheckLicenseText(request.license, ReadWholeFile(request.license));
        license = GetPathInfo(request.license);
        AddSetting(request.settings, ParseOptionSetting("License=" + BaseName(request.license)));
    }
    if (!request.banner.empty()) {
        if (FILE* stream = OpenStream(request.banner, "rb"))
            fclose(stream);
        else
            ThrowSystemError(request.banner);
        banner = GetPathInfo(request.banner);
        AddSetting(request.settings, ParseOptionSetting("Banner=" + BaseName(request.banner)));
    }
    if (!request.optionsFile.empty()) {
        std::string text = ReadWholeFile(request.optionsFile);
        if (text.size() > kOptionsFileLimit)
            throw ToolError(request.optionsFile + ": larger than the 64 KB of options that the stub reads");
        std::vector<std::string> unknown = UnknownOptionKeys(text);
        if (!unknown.empty()) {
            std::string keys = unknown[0];
            for (size_t i = 1; i < unknown.size(); ++i)
                keys += "\", \"" + unknown[i];
            throw ToolError(request.optionsFile + ": unknown option key \"" + keys +
                            "\" (mksfx build --help lists the keys)");
        }
        for (const StubOption& option : StubOptionValues(text))
            if (option.note.rfind("cut", 0) == 0)
                Warn(request.optionsFile + ": " + option.key + " " + option.note + " by the stub");
        entries.push_back(EntrySource{kOptionsFileName, "", text, {}, true});
    } else if (!request.settings.empty()) {
        entries.push_back(EntrySource{kOptionsFileName, "", WriteOptionsFile(request.settings), {}, true});
    }
    if (!request.banner.empty())
        entries.push_back(EntrySource{BaseName(request.banner), request.banner, "", banner, true});
    if (!request.license.empty())
        entries.push_back(EntrySource{BaseName(request.license), request.license, "", license, true, true});
    return entries;
}

// The compression methods of the archive's entries, each once, in the order first met.
std::vector<uint16_t> ArchiveMethods(const std::string& path)
{
    ZipReader reader;
    try {
        reader.Open(LibraryPath(path).c_str());
    } catch (const ZipError&) {
        return {};  // the copy reports what is wrong with the input
    }
    std::vector<uint16_t> methods;
    for (uint64_t i = 0; i < reader.GetCount(); ++i) {
        uint16_t method = reader.GetEntryInfo(i).method;
        if (std::find(methods.begin(), methods.end(), method) == methods.end())
            methods.push_back(method);
    }
    return methods;
}

// The entry names of an input archive and, when `options` is given, the options of its sfx.ini;
// false when it cannot be read (the copy then says what is wrong with it).
bool ReadArchiveNames(const std::string& path, std::vector<std::string>* names,
                      std::vector<StubOption>* options)
{
    ZipReader reader;
    try {
        reader.Open(LibraryPath(path).c_str());
        for (uint64_t i = 0; i < reader.GetCount(); ++i)
            names->push_back(reader.GetEntryInfo(i).name);
        bool hasOptionsFile;
        if (options)
            *options = ArchiveOptions(reader, path, &hasOptionsFile);
    } catch (const ZipError&) {
        return false;
    }
    return true;
}

// Without --stub, the smallest variant next to mksfx that reads every method the archive uses;
// with it, a warning for the methods that stub cannot read.
void ChooseStub(BuildRequest& request, const std::vector<uint16_t>& used)
{
    if (!request.stub.empty()) {
        std::string text = ReadWholeFile(request.stub);
        std::vector<uint16_t> methods = StubMethods(Bytes(text.begin(), text.end()));
        std::vector<uint16_t> missing = MissingMethods(methods, used);
        if (!methods.empty() && !missing.empty())
            Warn(request.stub + " cannot read " + MethodList(missing) +
                 ": the self-extractor will skip those entries");
        return;
    }
    std::vector<StubVariant> variants = FindStubVariants(ProgramFolder());
    if (variants.empty())
        throw ToolError("build: no stub (sfx.exe) next to mksfx in " + ProgramFolder() + "; give --stub");
    for (const StubVariant& variant : variants)
        if (MissingMethods(variant.methods, used).empty()) {
            request.stub = variant.path;
            printf("stub: %s (%s)\n", BaseName(variant.path).c_str(), MethodList(variant.methods).c_str());
            return;
        }
    throw ToolError("build: no stub next to mksfx reads " +
                    MethodList(MissingMethods(variants.back().methods, used)) + "; give --stub");
}

// Opens an input archive with the kit's file hook, whose errors are C runtime error numbers.
std::unique_ptr<ZipFile> OpenInput(const std::string& path)
{
    try {
        return GetZipHooks().openFile(path.c_str());
    } catch (const ZipError& error) {
        throw ToolError(path + ": " + strerror(error.Code()));
    }
}

// Appends the archive in `zipPath` to `out`, which already holds `newStart` bytes.
void AppendRelocated(const std::string& zipPath, uint64_t newStart, PendingFile& out)
{
    std::unique_ptr<ZipFile> input = OpenInput(zipPath);
    ZipRelocation relocation;
    std::vector<uint8_t> tail;
    try {
        relocation.Load(*input);
        tail = relocation.Relocated(newStart);
    } catch (const ToolError& error) {
        throw ToolError(zipPath + ": " + error.what());
    }
    if (FindCertificateTable(*input).size)
        Warn(zipPath + ": its signature is dropped: it would not match the new file (sign that "
                       "with --sign-cert)");

    ProgressBar bar("copying");
    std::vector<char> buffer(1 << 20);
    uint64_t begin = relocation.ArchiveStart(), end = relocation.DirectoryStart();
    for (uint64_t at = begin; at < end;) {
        size_t n = size_t(std::min<uint64_t>(buffer.size(), end - at));
        if (!input->ReadAt(at, buffer.data(), n))
            ThrowSystemError(zipPath);
        out.Write(buffer.data(), n);
        at += n;
        bar.Show(double(at - begin) / double(end - begin));
    }
    out.Write(tail.data(), tail.size());
}

Bytes ReadBytes(const std::string& path)
{
    std::string text = ReadWholeFile(path);
    return Bytes(text.begin(), text.end());
}

// The stub as it goes into the output: without a signature of its own, with the publisher's
// resources. Empty `image` when the stub is no Windows program (then it is copied as it is).
Bytes PrepareStub(const BuildRequest& request, std::optional<PeImage>* image)
{
    Bytes stub = ReadBytes(request.stub);
    if (stub.empty())
        throw ToolError(request.stub + ": the stub is empty");
    Bytes icon;
    if (!request.icon.empty()) {
        icon = ReadBytes(request.icon);
        try {
            CheckIconFile(icon);
        } catch (const ToolError& error) {
            throw ToolError(request.icon + ": " + error.what());
        }
    }
    if (!PeImage::LooksLikePe(stub)) {
        if (request.Brands() || request.languagesGiven)
            throw ToolError(request.stub + ": not a Windows program, so --icon, --version, --admin and "
                                           "--languages cannot apply");
        Warn(request.stub + ": the stub does not look like a Windows program");
        return stub;
    }
    try {
        image->emplace(stub);
    } catch (const ToolError& error) {
        if (request.Brands() || request.languagesGiven)
            throw ToolError(request.stub + ": " + error.what());
        Warn(request.stub + ": " + error.what() + "; copied as it is");
        return stub;
    }
    try {
        if ((*image)->CertificateTableSize()) {
            Warn(request.stub + ": the stub's own signature is dropped: it would not match");
            (*image)->DropCertificateTable();
        }
        uint32_t rva = (*image)->ResourcesAddress();
        std::vector<Resource> resources = ReadResources((*image)->Resources(), rva);
        if (!request.Brands() && request.languages.empty() && StringTableLanguages(resources).empty())
            return (*image)->Data();  // nothing to change: the stub as it is
        ReplaceStringTables(resources, request.languages);
        if (!icon.empty())
            ReplaceIconGroup(resources, kIconGroup, icon);
        if (!request.versions.empty())
            ReplaceVersion(resources, VersionResource(request.versions));
        if (request.admin)
            RequireAdministrator(resources);
        (*image)->ReplaceResources(WriteResources(std::move(resources), rva));
    } catch (const ToolError& error) {
        throw ToolError(request.stub + ": " + error.what());
    }
    return (*image)->Data();
}

}  // namespace

int BuildCommand(const Arguments& args)
{
    BuildRequest request = ParseBuild(args);
    if (request.Signs())
        CheckSigningKey(request.signing);
    WriteSettings settings;
    settings.method = request.method.value_or(ZIP_CM_DEFLATE);
    settings.level = request.level ? request.level : DefaultLevel(settings.method);
    if (request.encryption) {
        settings.encryption = *request.encryption;
        settings.password = GetPassword(request.password, true);
        if (Utf16Length(settings.password.c_str()) > kPasswordUnits)
            Warn("the stub's password prompt and command line take at most " +
                 std::to_string(kPasswordUnits) + " characters");
    }

    // One archive.zip is copied; anything else is packed, an archive of another name as a file.
    const std::string& input = request.inputs[0];
    std::string lowered = AsciiLowered(input);
    bool fromArchive = request.inputs.size() == 1 && GetPathInfo(input).kind == PathInfo::kFile &&
                       lowered.size() > 4 && lowered.compare(lowered.size() - 4, 4, ".zip") == 0;
    if (fromArchive && (request.method || request.level || request.encryption))
        throw ToolError(
            "build: --method, --level and --encrypt apply only when building from folders and files");
    if (fromArchive && SameFile(input, request.output))
        throw ToolError(input + ": it is the output, which cannot be an input too");
    std::vector<EntrySource> first = OptionEntries(request);
    std::vector<EntrySource> entries;
    std::vector<std::string> names;
    std::optional<std::string> optionsText;
    for (const EntrySource& entry : first)
        if (entry.name == kOptionsFileName)
            optionsText = entry.contents;
    std::vector<StubOption> options = StubOptionValues(optionsText);
    if (!fromArchive) {
        entries = InputEntries(request.inputs, first, request.output);
        for (const EntrySource& entry : entries)
            names.push_back(entry.name);
    }
    if (!fromArchive || ReadArchiveNames(input, &names, optionsText ? nullptr : &options)) {
        if (fromArchive)
            for (const EntrySource& entry : first) {
                for (const std::string& name : names)
                    if (entry.sole && EqualIgnoringCase(name.c_str(), entry.name.c_str()))
                        throw ToolError(input + " already holds an entry " + name + ", which the licence " +
                                        entry.path + " would replace");
                names.push_back(entry.name);
            }
        CheckOptions(options, names, request.admin, request.languages);
    }
    // A licence that --set names among the files is checked as --license checks its file.
    for (const EntrySource& entry : entries)
        if (!entry.sole && entry.file.kind == PathInfo::kFile &&
            EqualIgnoringCase(entry.name.c_str(), options[kLicense].value.c_str()))
            CheckLicenseText(entry.path, ReadWholeFile(entry.path));

    PendingFile out(request.output);
    std::optional<PendingFile> staged;
    std::string archive = input;
    if (!fromArchive || !first.empty()) {
        staged.emplace(request.output);
        if (!fromArchive) {
            staged->CloseStream();
            WriteArchive(entries, settings, staged->Path());
        } else {
            AppendRelocated(input, 0, *staged);
            staged->CloseStream();
            AddToArchive(staged->Path(), first);
        }
        archive = staged->Path();
    }
    ChooseStub(request, ArchiveMethods(archive));
    std::optional<PeImage> image;
    Bytes stub = PrepareStub(request, &image);
    out.Write(stub.data(), stub.size());
    AppendRelocated(archive, stub.size(), out);
    out.CloseStream();
    if (image) {
        uint8_t checksum[4];
        zipfmt::PutLe32(checksum, PeFileChecksum(out.Path(), image->ChecksumOffset()));
        OverwriteAt(out.Path(), image->ChecksumOffset(), checksum, sizeof checksum);
    }
    if (!request.Signs()) {
        out.Commit();
        return 0;
    }
    // osslsigncode writes a file of its own: the pending name is only reserved.
    PendingFile signedOut(request.output);
    signedOut.CloseStream();
    RemoveFile(signedOut.Path());
    SignProgram(request.signing, out.Path(), signedOut.Path());
    signedOut.Commit();
    return 0;
}
