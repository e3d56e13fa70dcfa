// The byte forms of a password that archivers derive their keys from: a password typed as text
// opens an archive whichever of them its maker used.
#pragma once

#include "../rules/stub_settings.h"
#include "../zip/reader/zip_reader.h"

class PasswordForms {
public:
    // utf8: the password as typed; empty for none.
    explicit PasswordForms(const char* utf8);
    unsigned Count() const { return count_; }
    // Form i < Count(), most likely first; the first is the UTF-8 text itself.
    const char* Form(unsigned i) const { return forms_[i]; }

private:
    char forms_[3][3 * kPasswordUnits + 1];
    unsigned count_ = 0;
};

// Opens entry index of archive with password (empty for none), trying each of its byte forms;
// as ZipReader::OpenFile, which throws 113 once no form opens it.
bool OpenWithPassword(ZipReader& archive, uint64_t index, const char* password);
