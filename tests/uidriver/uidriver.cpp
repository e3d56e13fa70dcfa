// uidriver: runs a GUI program, prints what its dialogs show and answers them.
//
//   uidriver [--timeout SECONDS] [--cwd DIR] RULE... -- PROGRAM [ARGS...]
//   uidriver --stat PATH...
//
// A RULE is `--on PATTERN ACTIONS`, `--maybe PATTERN ACTIONS` or
// `--again PATTERN ACTIONS`. Rules are used one after the other, each once.
// The current rule takes the first newly shown dialog (class #32770 of the
// program's process) whose title or any control text matches PATTERN in full
// (`*` matches any run of characters, newlines included). `--maybe` rules may
// be passed over when the window matches a later rule instead. `--again`
// rules match a dialog that an earlier rule has already acted on (a dialog
// that stays open after an error box).
// ACTIONS is a `;`-separated list of:
//   settext ID TEXT   WM_SETTEXT to control ID (TEXT runs to the next `;`)
//   click ID          WM_COMMAND ID posted to the dialog
//   click-text TEXT   the same for the button whose caption, `&` removed, is TEXT
//   key enter|escape|tab   key press posted to the dialog's focused control
//   close             WM_CLOSE
//   wait MS           sleep
//   type ID TEXT      WM_CHAR for each UTF-16 unit of TEXT, posted to control ID; `\xHH`
//                     in TEXT stands for the character U+00HH (blanks at the ends, say)
//   keyto CLASS KEY   key press (up, down, left, right, home, end, enter) posted to the
//                     first child of window class CLASS (a tree, say), focused or not
//   poll MS COUNT     up to COUNT times, every MS ms while the dialog exists and its progress
//                     bar is not full: asks it
//                     WM_NULL with SendMessageTimeout (SMTO_ABORTIFHUNG, 200 ms) and prints
//                     `poll N answered 0|1 ms T hung 0|1 position P` (T the time the answer
//                     took, hung from IsHungAppWindow, P the progress bar 1008's position or -1)
//   query ID          prints `query N ID enabled 0|1 value V`: for a static V is 1 when it
//                     holds a bitmap (STM_GETIMAGE), for a progress bar its position, for an
//                     edit its text limit; otherwise 0
//   layout            prints `layout N dpi D client W H` (the dialog's DPI and client area,
//                     in pixels) and `place N ID VISIBLE LEFT TOP RIGHT BOTTOM` for each control
//                     (VISIBLE 0|1, its rectangle in the client area), read per-monitor DPI aware
// A dialog that no rule takes is printed as unexpected and dismissed with
// Cancel (or OK, or WM_CLOSE), so the run ends.
//
// Texts are read and written as UTF-16; the arguments, the patterns and the
// transcript are UTF-8.
//
// Transcript on stdout, one item a line; TEXT is quoted with C escapes
// (\\ \" \n \r \t, \xHH for the other control characters U+0000-U+001F,
// U+007F-U+009F):
//   window N appeared "TITLE"      a new dialog, numbered from 1, followed by
//     control ID CLASS "TEXT"      its children in Z order
//   window N changed "TITLE"       a text of a known dialog changed (the block
//                                  is re-read each poll and before every action)
//   window N closed
//   action N ACTION...             an action applied to dialog N
//   unexpected N                   no rule took dialog N
//   unused on|maybe|again "PATTERN"   a rule left when the program ended
//   exit CODE                      the program's exit code, signed
//   timeout | error TEXT
// Exit status: 0 all rules used and nothing unexpected; 2 usage; 3 an
// unexpected dialog; 4 timeout (the program is killed); 5 the program could
// not be started; 6 a required rule was left unused.
//
// --stat prints, for each PATH, `file "PATH"` and then `missing` or
// `attributes 0xHHHHHHHH` and `created|accessed|written YYYY-MM-DD HH:MM:SS.FFFFFFF`
// (UTC), and exits 0.

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cwctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rule {
    std::string kind;  // on, maybe, again
    std::string pattern;
    std::string actions;
};

struct Control {
    int id;
    std::string cls;
    std::string text;
    HWND hwnd;
};

struct Window {
    HWND hwnd;
    int number;
    bool actedOn;
    bool open;
    std::string title;
    std::vector<Control> controls;
};

DWORD targetPid;
std::vector<Window> windows;

std::string Utf8(const wchar_t* text, size_t length)
{
    if (length == 0)
        return "";
    int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring Utf16(const std::string& text)
{
    if (text.empty())
        return L"";
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
    return out;
}

// UTF-8 text as it is, but for the control characters; the C1 ones (U+0080-U+009F, in UTF-8
// C2 80 to C2 9F) are escaped as \xHH like the C0 ones.
std::string Quote(const std::string& s)
{
    std::string out = "\"";
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        char buf[8];
        if (c == 0xC2 && i + 1 < s.size() && (s[i + 1] & 0xE0) == 0x80) {
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(s[++i]));
            out += buf;
            continue;
        }
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 32 || c == 127) {
                std::snprintf(buf, sizeof buf, "\\x%02X", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// A hung or busy target must not stall the driver, so every read has a deadline;
// a read that fails leaves `text` as it was.
void ReadText(HWND hwnd, std::string& text)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return;
    std::vector<wchar_t> buf(length + 2, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()),
                             SMTO_ABORTIFHUNG, 2000, &copied))
        return;
    text = Utf8(buf.data(), copied < buf.size() ? copied : buf.size() - 1);
}

std::string ClassName(HWND hwnd)
{
    wchar_t cls[64] = L"";
    int n = GetClassNameW(hwnd, cls, 64);
    return Utf8(cls, n > 0 ? n : 0);
}

BOOL CALLBACK CollectChild(HWND child, LPARAM param)
{
    auto* win = reinterpret_cast<Window*>(param);
    if (GetParent(child) != win->hwnd)
        return TRUE;
    win->controls.push_back({GetDlgCtrlID(child), ClassName(child), "", child});
    return TRUE;
}

void Read(Window& win)
{
    std::vector<Control> before = win.controls;
    ReadText(win.hwnd, win.title);
    win.controls.clear();
    EnumChildWindows(win.hwnd, CollectChild, reinterpret_cast<LPARAM>(&win));
    // A window being destroyed has lost its children: keep what it showed last.
    if (win.controls.empty()) {
        win.controls = before;
        return;
    }
    for (Control& c : win.controls) {
        for (const Control& old : before)
            if (old.hwnd == c.hwnd)
                c.text = old.text;
        ReadText(c.hwnd, c.text);
    }
}

bool SameTexts(const Window& a, const Window& b)
{
    if (a.title != b.title || a.controls.size() != b.controls.size())
        return false;
    for (size_t i = 0; i < a.controls.size(); ++i)
        if (a.controls[i].text != b.controls[i].text || a.controls[i].id != b.controls[i].id)
            return false;
    return true;
}

void Print(const Window& win, const char* event)
{
    std::printf("window %d %s %s\n", win.number, event, Quote(win.title).c_str());
    for (const Control& c : win.controls)
        std::printf("  control %d %s %s\n", c.id, c.cls.c_str(), Quote(c.text).c_str());
    std::fflush(stdout);
}

// Re-reads a dialog and prints it when a text has changed.
void Refresh(Window& win)
{
    Window now = win;
    Read(now);
    if (!SameTexts(now, win)) {
        win.title = now.title;
        win.controls = now.controls;
        Print(win, "changed");
    } else {
        win.controls = now.controls;
    }
}

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM param)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == targetPid && IsWindowVisible(hwnd) && ClassName(hwnd) == "#32770")
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

bool Matches(const char* pattern, const char* text)
{
    if (*pattern == '\0')
        return *text == '\0';
    if (*pattern == '*')
        return Matches(pattern + 1, text) || (*text && Matches(pattern, text + 1));
    return *text == *pattern && Matches(pattern + 1, text + 1);
}

bool WindowMatches(const Window& win, const std::string& pattern)
{
    if (Matches(pattern.c_str(), win.title.c_str()))
        return true;
    for (const Control& c : win.controls)
        if (Matches(pattern.c_str(), c.text.c_str()))
            return true;
    return false;
}

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string WithoutAmpersands(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != '&')
            out += c;
    return out;
}

void PostKey(const Window& win, WORD vk)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    HWND target = win.hwnd;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(win.hwnd, nullptr), &info) && info.hwndFocus)
        target = info.hwndFocus;
    PostMessageW(target, WM_KEYDOWN, vk, 1);
    PostMessageW(target, WM_KEYUP, vk, 0xC0000001);
}

// The control of a dialog with this id; -1 and 65535 name the same unnumbered static.
HWND FindControl(const Window& win, int id)
{
    for (const Control& c : win.controls)
        if ((c.id & 0xFFFF) == (id & 0xFFFF))
            return c.hwnd;
    return nullptr;
}

WORD NamedKey(const std::string& name)
{
    static const struct {
        const char* name;
        WORD vk;
    } keys[] = {{"up", VK_UP},     {"down", VK_DOWN}, {"left", VK_LEFT},   {"right", VK_RIGHT},
                {"home", VK_HOME}, {"end", VK_END},   {"enter", VK_RETURN}};
    for (const auto& k : keys)
        if (name == k.name)
            return k.vk;
    return 0;
}

LRESULT Ask(HWND control, UINT message, WPARAM wParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(control, message, wParam, 0, SMTO_ABORTIFHUNG, 1000, &result);
    return static_cast<LRESULT>(result);
}

// Where the dialog's controls lie, in pixels. The thread reads them as a per-monitor aware
// program, so that Windows maps no coordinates from the dialog's DPI to 96.
void PrintLayout(const Window& win)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    using SetContext = HANDLE(WINAPI*)(HANDLE);
    using GetDpi = UINT(WINAPI*)(HWND);
    auto setContext = reinterpret_cast<SetContext>(GetProcAddress(user32, "SetThreadDpiAwarenessContext"));
    auto getDpi = reinterpret_cast<GetDpi>(GetProcAddress(user32, "GetDpiForWindow"));
    HANDLE before = setContext ? setContext(reinterpret_cast<HANDLE>(-4)) : nullptr;
    RECT client;
    GetClientRect(win.hwnd, &client);
    std::printf("layout %d dpi %u client %ld %ld\n", win.number, getDpi ? getDpi(win.hwnd) : 0u, client.right,
                client.bottom);
    for (const Control& c : win.controls) {
        RECT r;
        GetWindowRect(c.hwnd, &r);
        MapWindowPoints(nullptr, win.hwnd, reinterpret_cast<POINT*>(&r), 2);
        std::printf("place %d %d %d %ld %ld %ld %ld\n", win.number, c.id, IsWindowVisible(c.hwnd) ? 1 : 0,
                    r.left, r.top, r.right, r.bottom);
        if (c.cls == "Button") {
            // The width its caption takes in the dialogs' font (8 points of MS Shell Dlg 2) at the
            // dialog's DPI, for a check that nothing is cut: the dialog's own font handle is the
            // stub's, of no use in this process.
            wchar_t text[512];
            GetWindowTextW(c.hwnd, text, 512);
            UINT dpi = getDpi ? getDpi(win.hwnd) : 96;
            HFONT font = CreateFontW(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                     0, 0, L"MS Shell Dlg 2");
            HDC dc = GetDC(c.hwnd);
            HGDIOBJ old = SelectObject(dc, font);
            RECT measured = {0, 0, 0, 0};
            DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
            SelectObject(dc, old);
            ReleaseDC(c.hwnd, dc);
            DeleteObject(font);
            std::printf("caption %d %d %ld\n", win.number, c.id, measured.right);
        }
    }
    if (setContext)
        setContext(before);
}

// The actions on state the text transcript does not show: 1 done, 0 failed, -1 not one of them.
int ApplyControlAction(Window& win, const std::string& verb, const std::string& rest)
{
    if (verb == "type") {
        size_t gap = rest.find(' ');
        HWND control = FindControl(win, std::atoi(rest.substr(0, gap).c_str()));
        if (!control) {
            std::printf("error no control %s\n", Quote(rest.substr(0, gap)).c_str());
            return 0;
        }
        std::wstring text = Utf16(gap == std::string::npos ? "" : rest.substr(gap + 1));
        for (size_t k = 0; k < text.size(); ++k) {
            wchar_t c = text[k];
            if (c == L'\\' && k + 3 < text.size() && text[k + 1] == L'x' && std::iswxdigit(text[k + 2]) &&
                std::iswxdigit(text[k + 3])) {
                c = static_cast<wchar_t>(std::wcstol(text.substr(k + 2, 2).c_str(), nullptr, 16));
                k += 3;
            }
            PostMessageW(control, WM_CHAR, c, 1);
        }
        return 1;
    }
    if (verb == "keyto") {
        size_t gap = rest.find(' ');
        std::string cls = rest.substr(0, gap);
        WORD vk = NamedKey(gap == std::string::npos ? "" : Trim(rest.substr(gap + 1)));
        HWND control = nullptr;
        for (const Control& c : win.controls)
            if (!control && c.cls == cls)
                control = c.hwnd;
        if (!control || !vk) {
            std::printf("error no control or key %s\n", Quote(rest).c_str());
            return 0;
        }
        PostMessageW(control, WM_KEYDOWN, vk, 1);
        PostMessageW(control, WM_KEYUP, vk, 0xC0000001);
        return 1;
    }
    if (verb == "layout") {
        PrintLayout(win);
        return 1;
    }
    if (verb == "query") {
        int id = std::atoi(rest.c_str());
        HWND control = FindControl(win, id);
        if (!control) {
            std::printf("error no control %d\n", id);
            return 0;
        }
        std::string name = ClassName(control);
        long value = 0;
        if (name == "Static")
            value = Ask(control, STM_GETIMAGE, IMAGE_BITMAP) != 0;
        else if (name == "msctls_progress32")
            value = static_cast<long>(Ask(control, PBM_GETPOS, 0));
        else if (name == "Edit")
            value = static_cast<long>(Ask(control, EM_GETLIMITTEXT, 0));
        std::printf("query %d %d enabled %d value %ld\n", win.number, id, IsWindowEnabled(control) ? 1 : 0,
                    value);
        return 1;
    }
    return -1;
}

// Asks a dialog whether it answers, as Windows' own test for a hung window does.
void Poll(const Window& win, int intervalMs, int count)
{
    HWND progress = GetDlgItem(win.hwnd, 1008);
    for (int i = 0; i < count && IsWindow(win.hwnd); ++i) {
        ULONGLONG start = GetTickCount64();
        DWORD_PTR result = 0;
        bool answered = SendMessageTimeoutW(win.hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &result) != 0;
        ULONGLONG took = GetTickCount64() - start;
        bool hung = IsHungAppWindow(win.hwnd) != FALSE;
        DWORD_PTR position = static_cast<DWORD_PTR>(-1);
        if (progress && !SendMessageTimeoutW(progress, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 200, &position))
            position = static_cast<DWORD_PTR>(-1);
        std::printf("poll %d answered %d ms %llu hung %d position %ld\n", win.number, answered ? 1 : 0, took,
                    hung ? 1 : 0, static_cast<long>(position));
        std::fflush(stdout);
        if (static_cast<long>(position) == 100)
            break;
        Sleep(intervalMs);
    }
}

// Applies one action; false (with an error line) when it cannot be done.
bool Apply(Window& win, const std::string& action)
{
    std::printf("action %d %s\n", win.number, action.c_str());
    std::fflush(stdout);
    size_t space = action.find(' ');
    std::string verb = action.substr(0, space);
    std::string rest = space == std::string::npos ? "" : Trim(action.substr(space + 1));
    if (verb == "settext") {
        size_t gap = rest.find(' ');
        int id = std::atoi(rest.substr(0, gap).c_str());
        std::wstring text = Utf16(gap == std::string::npos ? "" : rest.substr(gap + 1));
        HWND control = GetDlgItem(win.hwnd, id);
        DWORD_PTR result = 0;
        if (!control || !SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                             SMTO_ABORTIFHUNG, 2000, &result)) {
            std::printf("error no control %d\n", id);
            return false;
        }
        return true;
    }
    if (verb == "click" || verb == "click-text") {
        HWND button = nullptr;
        int id = 0;
        if (verb == "click") {
            id = std::atoi(rest.c_str());
            button = GetDlgItem(win.hwnd, id);
        } else {
            for (const Control& c : win.controls)
                if (c.cls == "Button" && WithoutAmpersands(c.text) == rest) {
                    id = c.id;
                    button = c.hwnd;
                }
            if (!button) {
                std::printf("error no button %s\n", Quote(rest).c_str());
                return false;
            }
        }
        PostMessageW(win.hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return true;
    }
    if (verb == "key") {
        WORD vk = rest == "enter" ? VK_RETURN : rest == "escape" ? VK_ESCAPE : rest == "tab" ? VK_TAB : 0;
        if (!vk) {
            std::printf("error unknown key %s\n", Quote(rest).c_str());
            return false;
        }
        PostKey(win, vk);
        return true;
    }
    if (verb == "close") {
        PostMessageW(win.hwnd, WM_CLOSE, 0, 0);
        return true;
    }
    if (verb == "wait") {
        Sleep(std::atoi(rest.c_str()));
        return true;
    }
    if (verb == "poll") {
        Poll(win, std::atoi(rest.c_str()), std::atoi(rest.substr(rest.find(' ') + 1).c_str()));
        return true;
    }
    int done = ApplyControlAction(win, verb, rest);
    if (done >= 0)
        return done == 1;
    std::printf("error unknown action %s\n", Quote(action).c_str());
    return false;
}

bool ApplyAll(Window& win, const std::string& actions)
{
    win.actedOn = true;
    size_t start = 0;
    while (start <= actions.size()) {
        size_t end = actions.find(';', start);
        if (end == std::string::npos)
            end = actions.size();
        std::string action = Trim(actions.substr(start, end - start));
        if (!action.empty()) {
            Sleep(100);  // let the dialog settle, then show what is acted on
            Refresh(win);
            if (!Apply(win, action))
                return false;
        }
        start = end + 1;
    }
    return true;
}

void Dismiss(Window& win)
{
    win.actedOn = true;
    int id = GetDlgItem(win.hwnd, IDCANCEL) ? IDCANCEL : GetDlgItem(win.hwnd, IDOK) ? IDOK : 0;
    if (id)
        PostMessageW(win.hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(win.hwnd, id)));
    else
        PostMessageW(win.hwnd, WM_CLOSE, 0, 0);
}

// Index of the rule that takes the window, or -1; `--maybe` rules before it are passed over.
int FindRule(const std::vector<Rule>& rules, size_t next, const Window& win)
{
    for (size_t i = next; i < rules.size(); ++i) {
        bool eligible = (rules[i].kind == "again") == win.actedOn;
        if (eligible && WindowMatches(win, rules[i].pattern))
            return static_cast<int>(i);
        if (rules[i].kind != "maybe")
            break;
    }
    return -1;
}

void PrintFileTime(const char* label, const FILETIME& ft)
{
    SYSTEMTIME st;
    FileTimeToSystemTime(&ft, &st);
    ULARGE_INTEGER ticks;
    ticks.LowPart = ft.dwLowDateTime;
    ticks.HighPart = ft.dwHighDateTime;
    std::printf("%s %04u-%02u-%02u %02u:%02u:%02u.%07u\n", label, st.wYear, st.wMonth, st.wDay, st.wHour,
                st.wMinute, st.wSecond, static_cast<unsigned>(ticks.QuadPart % 10000000));
}

void Stat(const std::string& path)
{
    std::printf("file %s\n", Quote(path).c_str());
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Utf16(path).c_str(), GetFileExInfoStandard, &data)) {
        std::printf("missing\n");
        return;
    }
    std::printf("attributes 0x%08lX\n", static_cast<unsigned long>(data.dwFileAttributes));
    PrintFileTime("created", data.ftCreationTime);
    PrintFileTime("accessed", data.ftLastAccessTime);
    PrintFileTime("written", data.ftLastWriteTime);
}

// The program's command line exactly as given: the raw text after our "--".
std::wstring CommandLineAfterSeparator()
{
    const wchar_t* line = GetCommandLineW();
    bool quoted = false;
    for (const wchar_t* p = line; *p; ++p) {
        if (*p == L'"')
            quoted = !quoted;
        if (!quoted && p[0] == L'-' && p[1] == L'-' && (p == line || p[-1] == L' ') &&
            (p[2] == L' ' || p[2] == L'\0')) {
            const wchar_t* rest = p + 2;
            while (*rest == L' ')
                ++rest;
            return rest;
        }
    }
    return L"";
}

std::vector<std::string> Arguments()
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Utf8(words[i], wcslen(words[i])));
    LocalFree(words);
    return out;
}

int Usage()
{
    std::fprintf(stderr, "usage: uidriver [--timeout S] [--cwd DIR] [--on|--maybe|--again PATTERN "
                         "ACTIONS]... -- PROGRAM [ARGS...]\n       uidriver --stat PATH...\n");
    return 2;
}

}  // namespace

int main()
{
    std::vector<std::string> argv = Arguments();
    int argc = static_cast<int>(argv.size());
    if (argc >= 2 && argv[1] == "--stat") {
        for (int i = 2; i < argc; ++i)
            Stat(argv[i]);
        return 0;
    }

    double timeout = 30;
    std::string cwd;
    std::vector<Rule> rules;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string& arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "--timeout" && i + 1 < argc) {
            timeout = std::atof(argv[++i].c_str());
        } else if (arg == "--cwd" && i + 1 < argc) {
            cwd = argv[++i];
        } else if ((arg == "--on" || arg == "--maybe" || arg == "--again") && i + 2 < argc) {
            rules.push_back({arg.substr(2), argv[i + 1], argv[i + 2]});
            i += 2;
        } else {
            return Usage();
        }
    }
    if (i + 1 >= argc)
        return Usage();
    std::wstring commandLine = CommandLineAfterSeparator();
    std::wstring folder = Utf16(cwd);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        cwd.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        std::printf("error cannot start %s (%lu)\n",
                    Quote(Utf8(commandLine.data(), commandLine.size())).c_str(), GetLastError());
        return 5;
    }
    targetPid = process.dwProcessId;

    bool unexpected = false;
    size_t next = 0;
    DWORD started = GetTickCount();
    while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
        if (GetTickCount() - started > timeout * 1000) {
            std::printf("timeout\n");
            TerminateProcess(process.hProcess, 1);
            return 4;
        }
        std::vector<HWND> visible;
        EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&visible));
        for (Window& win : windows) {
            bool stillThere = false;
            for (HWND h : visible)
                stillThere = stillThere || h == win.hwnd;
            if (win.open && !stillThere) {
                win.open = false;
                std::printf("window %d closed\n", win.number);
            } else if (win.open) {
                Refresh(win);
            }
        }
        for (HWND h : visible) {
            bool known = false;
            for (const Window& win : windows)
                known = known || (win.open && win.hwnd == h);
            if (known)
                continue;
            Window win = {h, static_cast<int>(windows.size()) + 1, false, true, "", {}};
            Read(win);
            Print(win, "appeared");
            windows.push_back(win);
        }
        // One rule per poll, so that every action sees the windows it caused.
        for (Window& win : windows) {
            if (!win.open || (win.actedOn && (next >= rules.size() || rules[next].kind != "again")))
                continue;
            int rule = FindRule(rules, next, win);
            if (rule >= 0) {
                next = rule + 1;
                if (!ApplyAll(win, rules[rule].actions)) {
                    unexpected = true;
                    Dismiss(win);
                }
                break;
            }
            if (!win.actedOn) {
                std::printf("unexpected %d\n", win.number);
                unexpected = true;
                Dismiss(win);
                break;
            }
        }
        std::fflush(stdout);
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    bool unused = false;
    for (; next < rules.size(); ++next) {
        std::printf("unused %s %s\n", rules[next].kind.c_str(), Quote(rules[next].pattern).c_str());
        unused = unused || rules[next].kind != "maybe";
    }
    std::printf("exit %ld\n", static_cast<long>(code));
    std::fflush(stdout);
    return unexpected ? 3 : unused ? 6 : 0;
}
