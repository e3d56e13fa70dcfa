#include "password_forms.h"

#include <windows.h>

#include <string.h>

#include "../paths/text_helpers.h"
#include "../zip/platform/win32/wide_text.h"

// Every code page holds ASCII as it is: such a text has no other form.
static bool IsAscii(const char* text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    return true;
}

PasswordForms::PasswordForms(const char* utf8)
{
    CopyText(forms_[count_++], utf8, sizeof forms_[0]);
    if (IsAscii(utf8))
        return;
    wchar_t wide[kPasswordUnits + 1];
    if (!Widen(utf8, wide, kPasswordUnits + 1))
        return;
    // The text in the OEM and the ANSI code page, where each holds every character of it.
    static const UINT kCodePages[] = {CP_OEMCP, CP_ACP};
    for (UINT codePage : kCodePages) {
        char* form = forms_[count_];
        BOOL lossy = FALSE;
        int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, -1, form, sizeof forms_[0],
                                         nullptr, &lossy);
        if (length <= 0 || lossy)
            continue;
        bool known = false;
        for (unsigned i = 0; i < count_; ++i)
            known = known || strcmp(forms_[i], form) == 0;
        if (!known)
            ++count_;
    }
}

bool OpenWithPassword(ZipReader& archive, uint64_t index, const char* password)
{
    PasswordForms forms(password);
    for (unsigned i = 0;; ++i) {
        archive.SetPassword(forms.Form(i));
        try {
            return archive.OpenFile(index);
        } catch (const ZipError& error) {
            if (error.Code() != kZipBadPassword || i + 1 >= forms.Count())
                throw;
        }
    }
}
