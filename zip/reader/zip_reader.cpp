// ZipReader: the archive object the program works with.
#include "zip_reader.h"

#include "directory.h"
#include "entry_stream.h"

// Holds one open archive: its file, its indexed entries, a password and a single stream for the
// entry being read. Entry lookups go through Entries(), which picks the reader's own directory or
// the one borrowed by OpenShared. Opening closes whatever was open before, and OpenFile, ReadFile
// and CloseFile hand the work to the stream. ReadWholeFile runs those three in order.
struct ZipReader::State {
    std::unique_ptr<ZipFile> file;
    ZipDirectory directory;
    const ZipDirectory* shared = nullptr;  // another reader's entries, in place of directory
    std::string path;                      // when opened by name
    std::string password;
    // Declared last and so destroyed first, before the file and directory it was opened on.
    ZipEntryStream stream;
};

ZipReader::ZipReader() : state_(new State) {}

// Defined here because unique_ptr needs the complete State to delete it.
ZipReader::~ZipReader() = default;

void ZipReader::Open(const char* path)
{
    const ZipHooks& hooks = GetZipHooks();
    if (!hooks.openFile)
        throw ZipError(kErrnoInvalid);
    Open(hooks.openFile(path));
    // Set only now, because the Open above calls Close, which clears the path.
    state_->path = path;
}

void ZipReader::OpenShared(const ZipReader& other)
{
    Close();
    const ZipHooks& hooks = GetZipHooks();
    // A reader opened from a ZipFile or through OpenShared has no path, so it cannot serve as
    // `other`.
    if (!hooks.openFile || other.state_->path.empty())
        throw ZipError(kErrnoInvalid);
    state_->file = hooks.openFile(other.state_->path.c_str());
    state_->shared = &other.Entries();
}

const ZipDirectory& ZipReader::Entries() const
{
    return state_->shared ? *state_->shared : state_->directory;
}

void ZipReader::Open(std::unique_ptr<ZipFile> file)
{
    // The first open comes before any other thread's (the contract): a plain flag does.
    static bool tablesMade;
    if (!tablesMade) {
        ZipMakeSharedTables();
        tablesMade = true;
    }
    // Closed before the directory is read: if that throws, the reader is left closed, not on the
    // old archive, and the new file is released with the parameter.
    Close();
    ZipDirectory directory = ReadZipDirectory(*file);
    state_->directory = std::move(directory);
    state_->file = std::move(file);
}

bool ZipReader::IsOpen() const
{
    return state_->file != nullptr;
}

// The stream goes first, while the file and entries it was opened on still exist.
void ZipReader::Close()
{
    // A new stream drops an open entry without its checks.
    state_->stream = ZipEntryStream();
    state_->directory = ZipDirectory();
    state_->shared = nullptr;
    state_->path.clear();
    state_->password.clear();
    state_->file.reset();
}

uint64_t ZipReader::GetCount() const
{
    return Entries().entries.size();
}

const ZipEntryInfo& ZipReader::GetEntryInfo(uint64_t index) const
{
    if (index >= GetCount())
        throw ZipError(kErrnoInvalid);
    return Entries().entries[size_t(index)].info;
}

namespace {

bool EqualIgnoringAsciiCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size(); i++) {
        unsigned char x = a[i], y = b[i];
        // Stops at the end of b, so nothing past its terminator is read.
        if (y == 0)
            return false;
        if (x >= 'A' && x <= 'Z')
            x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z')
            y = y - 'A' + 'a';
        if (x != y)
            return false;
    }
    return b[i] == 0;
}

}  // namespace

// Scans in directory order; among equal names the first wins.
uint64_t ZipReader::FindFile(const char* name) const
{
    const std::vector<ZipEntry>& entries = Entries().entries;
    for (size_t i = 0; i < entries.size(); i++)
        if (EqualIgnoringAsciiCase(entries[i].info.name, name))
            return i;
    return kZipNoEntry;
}

void ZipReader::SetPassword(const char* password)
{
    state_->password = password ? password : "";
}

bool ZipReader::OpenFile(uint64_t index)
{
    if (!state_->file || index >= GetCount())
        return false;
    return state_->stream.Open(*state_->file, Entries().entries[size_t(index)], state_->password);
}

size_t ZipReader::ReadFile(void* buffer, size_t n)
{
    return state_->stream.Read(buffer, n);
}

void ZipReader::CloseFile()
{
    state_->stream.Close();
}

bool ZipReader::ReadWholeFile(uint64_t index, std::string& bytes)
{
    if (!OpenFile(index))
        return false;
    bytes.resize(static_cast<size_t>(GetEntryInfo(index).uncompressedSize));
    size_t have = 0;
    // Ends when the buffer is full or the stream gives 0. An empty entry never calls ReadFile.
    while (size_t n = have < bytes.size() ? ReadFile(&bytes[have], bytes.size() - have) : 0)
        have += n;
    // Cuts off the part the stream did not fill.
    bytes.resize(have);
    CloseFile();
    return true;
}

uint64_t ZipReader::PrefixSize() const
{
    return Entries().prefixSize;
}
