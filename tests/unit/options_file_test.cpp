// The options reader: what it finds in an sfx.ini, and, under Wine, that GetPrivateProfileStringW
// finds the same in the same file.
#include <gtest/gtest.h>

#include <string>

#include "options_file.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// One table of small ini texts serves two tests: the first looks each key up with FindProfileValue
// and compares it with the expected column, the second, on Windows, writes the same text to a file
// and compares the lookup with GetPrivateProfileStringW. A row added here is therefore held to
// both. A separate test checks how raw file bytes become the text that such a lookup reads.
struct Case {
    const char* label;
    std::string ini;  // UTF-8
    const char* section;
    const char* key;
    // An empty string is a different result: the key is there and its value has no characters.
    const char* expected;  // nullptr: missing
};

std::string Find(const std::string& text, const char* section, const char* key, bool* found)
{
    // Both stay unset when the lookup fails, so they may be read only once *found is true.
    const char* value;
    size_t length;
    *found = FindProfileValue(text.data(), text.size(), section, key, &value, &length);
    return *found ? std::string(value, length) : std::string();
}

const char* const kLong = "399 n";  // stands for the long value

// The first match decides, even when it yields nothing: only the first section of a name is
// searched, and a bare "Title" line hides the "Title=x" after it.
const Case kCases[] = {
    {"a plain value", "[Options]\nTitle=Setup\n", "Options", "Title", "Setup"},
    {"CR LF lines", "[Options]\r\nTitle=Setup\r\nRun=a.exe\r\n", "Options", "Run", "a.exe"},
    {"section and key in any case", "[options]\nTITLE=x\n", "Options", "Title", "x"},
    {"blanks around names and value", "  [ Options ]  \n\t Title \t=  a b  \n", "Options", "Title", "a b"},
    {"double quotes", "[Options]\nTitle=\"  padded  \"\n", "Options", "Title", "  padded  "},
    {"single quotes", "[Options]\nTitle='single'\n", "Options", "Title", "single"},
    {"quotes that do not match", "[Options]\nTitle=\"mismatched'\n", "Options", "Title", "\"mismatched'"},
    {"one quote", "[Options]\nTitle=\"\n", "Options", "Title", "\""},
    {"quotes inside", "[Options]\nTitle=a \"b\" c\n", "Options", "Title", "a \"b\" c"},
    {"an empty value", "[Options]\nCaption=\n", "Options", "Caption", ""},
    {"an equals sign in the value", "[Options]\nNote=a=b\n", "Options", "Note", "a=b"},
    {"the first of two keys", "[Options]\nTitle=first\nTitle=second\n", "Options", "Title", "first"},
    {"a second section of the name", "[Options]\nTitle=one\n[Options]\nCaption=later\n", "Options", "Caption",
     nullptr},
    {"another section", "[Other]\nCaption=elsewhere\n", "Options", "Caption", nullptr},
    {"a key before any section", "Title=nowhere\n[Options]\n", "Options", "Title", nullptr},
    {"a comment line", "[Options]\n;Title=commented\n", "Options", "Title", nullptr},
    {"a comment after the value", "[Options]\nTitle=x ; not a comment\n", "Options", "Title",
     "x ; not a comment"},
    {"a line without an equals sign", "[Options]\nNote\nTitle=x\n", "Options", "Title", "x"},
    {"the key alone, then with a value", "[Options]\nTitle\nTitle=x\n", "Options", "Title", nullptr},
    {"no line break at the end", "[Options]\nTitle=last", "Options", "Title", "last"},
    {"UTF-8 text", "[Options]\nTitle=Ελλάδα 中文 😀\n", "Options", "Title", "Ελλάδα 中文 😀"},
    {"a long value", "[Options]\nNote=" + std::string(399, 'n') + "\n", "Options", "Note", kLong},
};

TEST(OptionsFile, FindsValuesAsTheProfileReaderDoes)
{
    for (const Case& c : kCases) {
        bool found;
        std::string value = Find(c.ini, c.section, c.key, &found);
        EXPECT_EQ(found, c.expected != nullptr) << c.label;
        // Compares addresses, not text: only the row that names kLong itself expects the 399
        // letters. The outer test keeps a null pointer from being made into a string.
        if (c.expected)
            EXPECT_EQ(value, c.expected == kLong ? std::string(399, 'n') : c.expected) << c.label;
    }
}

TEST(OptionsFile, DecodesEachEncoding)
{
    struct Decoded {
        const char* label;
        // The UTF-16 rows give their length, 14 and 8 bytes, because a plain literal would end at
        // its first zero byte.
        std::string bytes;
        OptionsEncoding encoding;
        // UTF-8 for the first two encodings: the units D83D DE00 join into U+1F600, F0 9F 98 80,
        // and a lone D800 becomes U+FFFD. For kAnsi the bytes come through unconverted.
        std::string text;
    } cases[] = {
        {"UTF-8 without a mark", "[Options]\nTitle=Ελλάδα\n", OptionsEncoding::kUtf8,
         "[Options]\nTitle=Ελλάδα\n"},
        {"UTF-8 after its mark", "\xEF\xBB\xBF[Options]\n", OptionsEncoding::kUtf8, "[Options]\n"},
        {"UTF-16 after its mark", std::string("\xFF\xFE[\0O\0\xB1\x03=\0=\xD8\x00\xDE", 14),
         OptionsEncoding::kUtf16, "[O\xCE\xB1=\xF0\x9F\x98\x80"},
        {"UTF-16, a lone surrogate", std::string("\xFF\xFEx\0\x00\xD8y\0", 8), OptionsEncoding::kUtf16,
         "x\xEF\xBF\xBDy"},
        {"not UTF-8: the ANSI code page", "Title=Caf\xE9", OptionsEncoding::kAnsi, "Title=Caf\xE9"},
        {"an overlong form is not UTF-8", "Title=\xC0\xAF", OptionsEncoding::kAnsi, "Title=\xC0\xAF"},
        {"a surrogate in UTF-8 is not UTF-8", "Title=\xED\xA0\x80", OptionsEncoding::kAnsi,
         "Title=\xED\xA0\x80"},
    };
    for (const Decoded& c : cases) {
        OptionsText decoded = DecodeOptionsFile(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding) << c.label;
        EXPECT_EQ(decoded.text, c.text) << c.label;
    }
}

#ifdef _WIN32
std::wstring Utf16(const std::string& text)
{
    // UTF-16 never needs more units than UTF-8 has bytes (an emoji takes 4 bytes, 2 units), so
    // this is large enough. The extra unit keeps the size above zero, which would only ask for the
    // length needed.
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], static_cast<int>(wide.size()))));
    return wide;
}

// The same table through the system's profile reader, given each file as UTF-16 with its mark.
TEST(OptionsFile, AgreesWithTheSystemsProfileReader)
{
    wchar_t path[MAX_PATH];
    GetTempPathW(MAX_PATH, path);
    wcscat(path, L"sfx_options_file_test.ini");
    for (const Case& c : kCases) {
        std::wstring text = L"\xFEFF" + Utf16(c.ini);
        // CREATE_ALWAYS empties the file left by the previous row, so one path serves them all.
        HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
        // The handle shares nothing, so the profile reader could not open the file before this.
        CloseHandle(file);
        wchar_t value[1024];
        // The default tells a missing key from an empty value, which would otherwise both come
        // back as an empty string.
        GetPrivateProfileStringW(Utf16(c.section).c_str(), Utf16(c.key).c_str(), L"<missing>", value, 1024,
                                 path);
        bool found;
        std::string ours = Find(c.ini, c.section, c.key, &found);
        EXPECT_EQ(std::wstring(value), found ? Utf16(ours) : L"<missing>") << c.label;
    }
    DeleteFileW(path);
}
#endif

}  // namespace
