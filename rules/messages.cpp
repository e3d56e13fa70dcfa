#include "messages.h"

#include <string.h>

namespace {

// The English texts, each ended by its NUL, in the rows' order: one block rather than a table of
// pointers, which would cost the stub a relocation each.
constexpr char kEnglish[] =
#define SFX_MESSAGE_TEXT(name, english) english "\0"
    SFX_MESSAGES(SFX_MESSAGE_TEXT)
#undef SFX_MESSAGE_TEXT
    ;

const char* const* chosen;

}  // namespace

const char* Text(Message message)
{
    unsigned index = static_cast<unsigned>(message);
    return chosen && chosen[index] ? chosen[index] : EnglishText(message);
}

const char* EnglishText(Message message)
{
    unsigned index = static_cast<unsigned>(message);
    const char* text = kEnglish;
    while (index--)
        text += strlen(text) + 1;
    return text;
}

void UseMessages(const char* const* texts)
{
    chosen = texts;
}
