#include "utf8.h"

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// The length of the sequence that a byte of this value starts; 0 when it starts none.
size_t SequenceLength(unsigned lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xC2)
        return 0;
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
}

// The bytes of the longest valid start of a sequence at s, n bytes before the text's end, at
// least one; *whole tells whether they are a whole sequence.
size_t SequenceAt(const unsigned char* s, size_t n, bool* whole)
{
    size_t length = SequenceLength(s[0]);
    // The second byte's range leaves out overlong forms, surrogates and values past U+10FFFF.
    unsigned low = s[0] == 0xE0 ? 0xA0 : s[0] == 0xF0 ? 0x90 : 0x80;
    unsigned high = s[0] == 0xED ? 0x9F : s[0] == 0xF4 ? 0x8F : 0xBF;
    size_t k = 1;
    while (k < length && k < n && (k == 1 ? s[1] >= low && s[1] <= high : (s[k] & 0xC0) == 0x80))
        k++;
    *whole = k == length;
    return k;
}

}  // namespace

// Replaces in the copy it returns: invalid sequences are rare, a rebuilt string would cost code.
std::string ReplaceInvalidUtf8(const std::string& original)
{
    std::string text = original;
    for (size_t i = 0; i < text.size();) {
        bool whole;
        size_t k =
            SequenceAt(reinterpret_cast<const unsigned char*>(text.data()) + i, text.size() - i, &whole);
        if (whole) {
            i += k;
        } else {
            // One U+FFFD for the longest start of a sequence.
            text.replace(i, k, kReplacement, 3);
            i += 3;
        }
    }
    return text;
}

namespace {

enum class Form { kIllFormed, kAscii, kBeyondAscii };

Form FormOf(const std::string& text)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    bool beyond = false;
    for (size_t i = 0; i < text.size();) {
        bool whole;
        size_t k = SequenceAt(s + i, text.size() - i, &whole);
        if (!whole)
            return Form::kIllFormed;
        beyond |= k > 1;
        i += k;
    }
    return beyond ? Form::kBeyondAscii : Form::kAscii;
}

}  // namespace

bool IsWellFormedUtf8(const std::string& text)
{
    return FormOf(text) != Form::kIllFormed;
}

bool IsUtf8BeyondAscii(const std::string& text)
{
    return FormOf(text) == Form::kBeyondAscii;
}

bool Utf8FromUtf16(const std::string& bytes, bool bigEndian, bool strict, std::string* text)
{
    if (strict && bytes.size() % 2)
        return false;
    auto unit = [&](size_t at) {
        unsigned a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? a << 8 | b : b << 8 | a;
    };
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        unsigned c = unit(at);
        unsigned low = c >= 0xD800 && c < 0xDC00 && at + 3 < bytes.size() ? unit(at + 2) : 0;
        if (low >= 0xDC00 && low < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            if (strict)
                return false;
            c = 0xFFFD;
        }
        if (c < 0x80) {
            *text += static_cast<char>(c);
        } else if (c < 0x800) {
            *text += static_cast<char>(0xC0 | c >> 6);
            *text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *text += static_cast<char>(0xE0 | c >> 12);
            *text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            *text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *text += static_cast<char>(0xF0 | c >> 18);
            *text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            *text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            *text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return true;
}
