#include "entry_names.h"
#include "languages.h"

unsigned short LanguageId(const char* tag)
{
    for (const LanguageTag& language : kLanguageTags)
        if (EqualIgnoringCase(tag, language.tag))
            return language.id;
    return 0;
}
