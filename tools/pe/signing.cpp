#include "signing.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include "files.h"
#include "system.h"
#include "tool_error.h"

namespace {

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
    if (text.empty() || text.size() > size_t(size))
        return -1;
    text.copy(buffer, text.size());
    return int(text.size());
}

CertificatePtr ReadCertificate(const std::string& path)
{
    BioPtr bio = OpenBio(path);
    CertificatePtr certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!certificate && BIO_reset(bio.get()) == 0)
        certificate.reset(d2i_X509_bio(bio.get(), nullptr));
    if (!certificate)
        throw ToolError(path + ": not a certificate (PEM or DER)");
    return certificate;
}

KeyPtr ReadKey(const std::string& path, std::string password)
{
    BioPtr bio = OpenBio(path);
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, GivePassword, &password));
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

// A private file in the temporary folder holding `bytes`, removed with the object: the key's
// password for osslsigncode's -readpass, or the bundle handed to signtool.
class PrivateFile {
public:
    PrivateFile(const std::string& name, const std::string& bytes)
    {
        FILE* stream = CreateUniqueFile(TemporaryFolder() + name, &path_);
        if (!stream)
            ThrowSystemError(TemporaryFolder());
        bool written = fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
        if (fclose(stream) != 0 || !written)
            ThrowSystemError(path_);
    }
    ~PrivateFile() { RemoveFile(path_); }
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The certificate and its key as a PKCS#12 bundle under a one-time password, for signtool,
// which takes no PEM key.
std::string Pkcs12Bundle(const SigningRequest& request, const std::string& password)
{
    CertificatePtr certificate = ReadCertificate(request.certificate);
    KeyPtr key = ReadKey(request.key, Password(request));
    std::unique_ptr<PKCS12, Freer<PKCS12, PKCS12_free>> bundle(
        PKCS12_create(password.c_str(), nullptr, key.get(), certificate.get(), nullptr, 0, 0, 0, 0, 0));
    BioPtr memory(BIO_new(BIO_s_mem()));
    if (!bundle || !memory || i2d_PKCS12_bio(memory.get(), bundle.get()) != 1)
        throw ToolError(request.certificate + ": the certificate and key could not be bundled for signtool");
    char* data = nullptr;
    long size = BIO_get_mem_data(memory.get(), &data);
    return std::string(data, size_t(size));
}

std::string OneTimePassword()
{
    unsigned char random[16];
    if (RAND_bytes(random, sizeof random) != 1)
        throw ToolError("no random numbers for signtool's one-time password");
    std::string text;
    for (unsigned char byte : random)
        text += "0123456789abcdef"[byte >> 4], text += "0123456789abcdef"[byte & 15];
    return text;
}

// signtool signs in place: a copy of the input is signed as the output.
std::vector<std::string> SigntoolArguments(const SigningRequest& request, const std::string& bundle,
                                           const std::string& password, const std::string& output)
{
    std::vector<std::string> args = {"signtool.exe", "sign", "/fd", "sha256", "/f", bundle, "/p", password};
    if (!request.description.empty())
        args.insert(args.end(), {"/d", request.description});
    if (!request.timestampUrl.empty())
        args.insert(args.end(), {"/tr", request.timestampUrl, "/td", "sha256"});
    args.push_back(output);
    return args;
}

std::vector<std::string> OsslsigncodeArguments(const SigningRequest& request, const std::string& passwordFile,
                                               const std::string& input, const std::string& output)
{
    std::vector<std::string> args = {"osslsigncode", "sign",      "-certs", request.certificate,
                                     "-key",         request.key, "-h",     "sha256"};
    if (!passwordFile.empty())
        args.insert(args.end(), {"-readpass", passwordFile});
    if (!request.description.empty())
        args.insert(args.end(), {"-n", request.description});
    if (!request.timestampUrl.empty())
        args.insert(args.end(), {"-ts", request.timestampUrl});
    args.insert(args.end(), {"-in", input, "-out", output});
    return args;
}

// The signer's own lines, without OpenSSL's error stack ("4060EFC6217F0000:error:...").
std::string SignerReasons(const std::string& printed)
{
    std::string reasons;
    for (size_t at = 0, end; at < printed.size(); at = end + 1) {
        end = std::min(printed.find('\n', at), printed.size());
        std::string line = printed.substr(at, end - at);
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.find(":error:") == std::string::npos)
            reasons += "\n  " + line;
    }
    return reasons;
}

// The signer that SignProgram runs.
std::string FindSigner()
{
    if (OnPath("signtool.exe"))
        return "signtool";
    if (OnPath("osslsigncode"))
        return "osslsigncode";
    throw ToolError("signing needs signtool.exe (Windows SDK) or osslsigncode (Debian package "
                    "osslsigncode), and neither is on PATH");
}

}  // namespace

void CheckSigningKey(const SigningRequest& request)
{
    FindSigner();
    CertificatePtr certificate = ReadCertificate(request.certificate);
    KeyPtr key = ReadKey(request.key, Password(request));
    if (X509_check_private_key(certificate.get(), key.get()) != 1)
        throw ToolError(request.certificate + ": the certificate does not match the key " + request.key);
}

void SignProgram(const SigningRequest& request, const std::string& input, const std::string& output)
{
    std::string printed, signer = FindSigner();
    int status;
    if (signer == "signtool") {
        std::string password = OneTimePassword();
        PrivateFile bundle("mksfx-sign.", Pkcs12Bundle(request, password));
        std::string bytes = ReadWholeFile(input);
        FILE* copy = OpenStream(output, "wb");
        if (!copy)
            ThrowSystemError(output);
        bool written = fwrite(bytes.data(), 1, bytes.size(), copy) == bytes.size();
        if (fclose(copy) != 0 || !written)
            ThrowSystemError(output);
        status = RunProgram(SigntoolArguments(request, bundle.Path(), password, output), &printed);
    } else {
        std::string password = Password(request);
        std::unique_ptr<PrivateFile> passwordFile;
        if (!password.empty())
            passwordFile.reset(new PrivateFile("mksfx-pass.", password));
        status = RunProgram(
            OsslsigncodeArguments(request, passwordFile ? passwordFile->Path() : "", input, output),
            &printed);
    }
    if (status != 0)
        throw ToolError(signer + " could not sign the program:" + SignerReasons(printed));
}
