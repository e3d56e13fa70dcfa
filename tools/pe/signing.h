// Authenticode signing of a finished setup.exe with signtool.exe when it is on PATH (Windows SDK),
// else osslsigncode (Debian package osslsigncode). Errors are thrown as ToolError.
#pragma once

#include <string>

struct SigningRequest {
    std::string certificate, key, passwordFile, timestampUrl;
    std::string description;  // shown as the program's name when Windows asks for consent
};

// Reads the certificate and the key (PEM or DER; the key decrypted with the password file's first
// line) and checks that they belong together and that a signer is on PATH, before anything is
// built.
void CheckSigningKey(const SigningRequest& request);
// Signs the program `input` into `output` (SHA-256; an RFC 3161 time stamp when a URL is given).
void SignProgram(const SigningRequest& request, const std::string& input, const std::string& output);
