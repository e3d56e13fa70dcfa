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
