#include "signing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "files.h"
#include "tool_error.h"

extern char** environ;

namespace {

// Makes a library's free function part of the deleter's type, so the pointers need no deleter
// passed at construction.
template <typename T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using BioPtr = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using CertificatePtr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;

BioPtr OpenBio(const std::string& path)
{
    BioPtr bio(BIO_new_file(path.c_str(), "rb"));
    if (!bio)
        ThrowSystemError(path);
    return bio;
}

// OpenSSL's password callback: the password file's line, never a prompt.
int GivePassword(char* buffer, int size, int, void* password)
{
    const std::string& text = *static_cast<const std::string*>(password);
    // Returning -1 makes the read fail. That covers an empty password and one longer than the
    // buffer, which would otherwise be cut short. No terminator is needed, as the length is
    // returned.
    if (text.empty() || text.size() > size_t(size))
        return -1;
    text.copy(buffer, text.size());
    return int(text.size());
}

CertificatePtr ReadCertificate(const std::string& path)
{
    BioPtr bio = OpenBio(path);
    CertificatePtr certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    // The failed PEM attempt has consumed input, so the file is rewound before DER is tried. For a
    // file BIO, BIO_reset reports success as 0.
    if (!certificate && BIO_reset(bio.get()) == 0)
        certificate.reset(d2i_X509_bio(bio.get(), nullptr));
    if (!certificate)
        throw ToolError(path + ": not a certificate (PEM or DER)");
    return certificate;
}

// The password is taken by value because the callback receives a plain non-const pointer to it.
KeyPtr ReadKey(const std::string& path, std::string password)
{
    BioPtr bio = OpenBio(path);
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, GivePassword, &password));
    // Three encodings are tried in turn: PEM, encrypted PKCS#8 in DER, then a plain DER key, which
    // takes no password.
    if (!key && BIO_reset(bio.get()) == 0)
        key.reset(d2i_PKCS8PrivateKey_bio(bio.get(), nullptr, GivePassword, &password));
    if (!key && BIO_reset(bio.get()) == 0)
        key.reset(d2i_PrivateKey_bio(bio.get(), nullptr));
    if (!key)
        throw ToolError(path + (password.empty() ? ": not a private key, or one that needs --sign-pass-file"
                                                 : ": not a private key, or the password is wrong"));
    return key;
}

std::string Password(const SigningRequest& request)
{
    return request.passwordFile.empty() ? "" : ReadPasswordFile(request.passwordFile);
}

// Runs a program with no input; returns its exit status (-1 when it could not be started) and
// puts what it printed into *output.
int Run(const std::vector<std::string>& args, std::string* output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        ThrowSystemError("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output->append(buffer, size_t(n));
    close(pipeEnds[0]);
    if (failed)
        return -1;
    int status;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 256;
    return WEXITSTATUS(status);
}

// The password without its line ending, in a private file for osslsigncode's -readpass.
class PasswordFile {
public:
    explicit PasswordFile(const std::string& password)
    {
        char pattern[] = "/tmp/mksfx-pass.XXXXXX";
        int fd = mkstemp(pattern);
        if (fd < 0)
            ThrowSystemError("/tmp");
        path_ = pattern;
        bool written = write(fd, password.data(), password.size()) == ssize_t(password.size());
        if (close(fd) != 0 || !written)
            ThrowSystemError(path_);
    }
    ~PasswordFile() { unlink(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

// Loads both files afresh and keeps nothing, so an unreadable file, a wrong password or a
// mismatched pair is reported without running a signer.
void CheckSigningKey(const SigningRequest& request)
{
    CertificatePtr certificate = ReadCertificate(request.certificate);
    KeyPtr key = ReadKey(request.key, Password(request));
    if (X509_check_private_key(certificate.get(), key.get()) != 1)
        throw ToolError(request.certificate + ": the certificate does not match the key " + request.key);
}

void SignProgram(const SigningRequest& request, const std::string& input, const std::string& output)
{
    std::vector<std::string> args = {"osslsigncode", "sign",      "-certs", request.certificate,
                                     "-key",         request.key, "-h",     "sha256"};
    std::string password = Password(request);
    std::unique_ptr<PasswordFile> passwordFile;
    if (!password.empty()) {
        passwordFile.reset(new PasswordFile(password));
        args.insert(args.end(), {"-readpass", passwordFile->Path()});
    }
    if (!request.description.empty())
        args.insert(args.end(), {"-n", request.description});
    if (!request.timestampUrl.empty())
        args.insert(args.end(), {"-ts", request.timestampUrl});
    args.insert(args.end(), {"-in", input, "-out", output});
    std::string printed;
    int status = Run(args, &printed);
    if (status == -1)
        throw ToolError("signing needs osslsigncode (Debian package osslsigncode), which is not "
                        "installed");
    if (status != 0) {
        // Its own lines, without OpenSSL's error stack ("4060EFC6217F0000:error:...").
        std::string reasons;
        for (size_t at = 0, end; at < printed.size(); at = end + 1) {
            end = std::min(printed.find('\n', at), printed.size());
            std::string line = printed.substr(at, end - at);
            if (!line.empty() && line.find(":error:") == std::string::npos)
                reasons += "\n  " + line;
        }
        throw ToolError("osslsigncode could not sign the program:" + reasons);
    }
}
