// The languages a setup.exe can speak besides English: the tags that name them (mksfx's
// --languages, sfx.ini's Language=, the listing), the Windows language each string table is
// written under, and for mksfx the translations themselves (languages/, one file each).
#pragma once

#include <stddef.h>

#include "messages.h"

struct LanguageTag {
    char tag[6];        // "de", "pt-BR": as --languages and Language= name it, in any letter case
    unsigned short id;  // the Windows language id its table is written under
};

// The stub looks for the person's UI language, then its primary language with the default
// sublanguage, so a table is written under that default: German of Austria finds "de" (0x0407),
// Portugal's Portuguese finds Brazil's, Hong Kong's Chinese the traditional one.
inline constexpr LanguageTag kLanguageTags[] = {
    {"en", 0x0409}, {"de", 0x0407}, {"fr", 0x040C},    {"es", 0x040A},    {"it", 0x0410}, {"pt-BR", 0x0416},
    {"nl", 0x0413}, {"pl", 0x0415}, {"cs", 0x0405},    {"ru", 0x0419},    {"uk", 0x0422}, {"tr", 0x041F},
    {"ja", 0x0411}, {"ko", 0x0412}, {"zh-CN", 0x0804}, {"zh-TW", 0x0404},
};

// The Windows language id of `tag` in any letter case, or 0 when no language has it.
unsigned short LanguageId(const char* tag);

struct MessageText {
    Message message;
    const char* text;  // UTF-8
};

struct KitErrorText {
    short code;        // the kit's error code (zip/base/zip_error.h)
    const char* text;  // UTF-8
};

struct Translation {
    const char* tag;   // one of kLanguageTags
    const char* name;  // the language's name in itself, for the listing
    const MessageText* messages;
    size_t messageCount;
    const KitErrorText* kitErrors;
    size_t kitErrorCount;
};

// Every translation mksfx carries, in kLanguageTags' order (English, the stub's own, has none).
extern const Translation* const kTranslations[];
extern const size_t kTranslationCount;
