// A ZipFile over bytes held in memory, for tests and fuzzing.
#pragma once

#include <cstring>
#include <vector>

#include "hooks.h"

class ZipMemoryFile : public ZipFile {
public:
    explicit ZipMemoryFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    ZipMemoryFile(const uint8_t* data, size_t size) : bytes_(data, data + size) {}

    uint64_t Size() const override { return bytes_.size(); }
    bool ReadAt(uint64_t offset, void* buffer, size_t n) override
    {
        // Subtracting avoids the overflow that offset + n could have. With 10 bytes, offset 8 and
        // n 3 fail because 3 > 2, while offset 10 and n 0 succeed.
        if (offset > bytes_.size() || n > bytes_.size() - offset)
            return false;
        // An empty vector's data() may be null, which memcpy must not get even for 0 bytes.
        if (n)
            std::memcpy(buffer, bytes_.data() + offset, n);
        return true;
    }

private:
    std::vector<uint8_t> bytes_;
};
