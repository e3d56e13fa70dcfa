// Where a signed Windows program keeps its Authenticode certificate table: behind everything
// else, as the PE's security directory says. An archive appended to a program that is signed
// afterwards ends where the table begins.
#pragma once

#include <cstdint>

#include "hooks.h"

struct ZipCertificateTable {
    uint64_t start = 0;  // file offset
    uint64_t size = 0;   // 0: no table
};

// The table of `file` when it is a PE image whose security directory names a table that ends
// the file; otherwise one of size 0. Reads a few bounded headers and never throws.
ZipCertificateTable FindCertificateTable(ZipFile& file);
