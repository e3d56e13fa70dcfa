// Polish (Polski)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "Samorozpakowujące się archiwum ZIP"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "Samorozpakowujące się archiwum ZIP"},
    {Message::kDefaultCaption, "Wybierz folder docelowy"},
    {Message::kOkButton, "OK"},
    {Message::kCancelButton, "Anuluj"},
    {Message::kDialogOk, "&OK"},
    {Message::kDialogCancel, "&Anuluj"},
    {Message::kYesButton, "&Tak"},
    {Message::kYesToAllButton, "Tak na &wszystkie"},
    {Message::kNoButton, "&Nie"},
    {Message::kNoToAllButton, "N&ie na wszystkie"},
    {Message::kAcceptButton, "&Akceptuję"},
    {Message::kChooseFolder, "Wybierz folder"},
    {Message::kOverwriteFile, "Zastąpić plik %s?"},
    {Message::kPasswordForFile, "Wprowadź hasło do pliku %s"},
    {Message::kStopExtraction, "Zatrzymać wyodrębnianie?"},
    {Message::kFilesExtracted, "Liczba wyodrębnionych plików: %u"},
    {Message::kEntrySkipped, "%u pozycja pominięta:%s"},
    {Message::kEntriesSkipped, "Pominięte pozycje (%u):%s"},
    {Message::kAndMore, "\ni jeszcze %u"},
    {Message::kEncryptionUnsupported, "jej szyfrowanie nie jest obsługiwane"},
    {Message::kMethodUnsupported, "metoda kompresji %u nie jest obsługiwana"},
    {Message::kPathTooLongForWindows, "ścieżka jest za długa dla systemu Windows"},
    {Message::kCannotCreate, "system Windows nie może jej utworzyć: %s"},
    {Message::kLeadsOut, "prowadzi poza folder docelowy"},
    {Message::kFinalDotOrBlank, "system Windows usunąłby końcową kropkę lub spację"},
    {Message::kDeviceName, "nazwa urządzenia w systemie Windows"},
    {Message::kNotRunEntry, "nie jest pozycją Run (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "plik opcji"},
    {Message::kCannotWrite, "Nie można zapisać pliku wyjściowego %s!\n%s"},
    {Message::kCannotStart, "Nie można uruchomić %s!\n%s"},
    {Message::kNoSuchProgram, "Nie można uruchomić %s: brak wyodrębnionego pliku lub programu o tej nazwie."},
    {Message::kCannotRemove, "Nie można usunąć:"},
    {Message::kOptionsTooLarge, "Błąd: plik sfx.ini jest większy niż 64 KB."},
    {Message::kBannerTooLarge, "Błąd: baner %s jest większy niż %u x %u pikseli lub 16 MB."},
    {Message::kLicenseMissing, "Błąd: licencji %s nie ma w archiwum lub jest większa niż 1 MB."},
    {Message::kLogNotOpened, "Błąd: nie można otworzyć pliku dziennika %s."},
    {Message::kCorruptedFile, "Uszkodzony plik! Zamykanie...\n"},
    {Message::kNoDestination, "Błąd: nie można odnaleźć folderu docelowego."},
    {Message::kDestinationTooLong, "Błąd: ścieżka docelowa jest za długa."},
    {Message::kVariableNotSet, "Błąd: zmienna %.*s nie jest ustawiona."},
    {Message::kDestinationNotEntered, "Błąd: nie wprowadzono ścieżki docelowej."},
    {Message::kCommandLineHelp,
     "Przełączniki, na początku wiersza polecenia, wielkość liter nie ma znaczenia:\n"
     "/S  tryb nienadzorowany: bez okna i bez pytań, istniejące pliki są zastępowane; błąd kończy działanie "
     "z jego kodem wyjścia\n"
     "/D=folder  miejsce docelowe, reszta wiersza (%NAME% jest rozwijane)\n"
     "/P=hasło  hasło, w \"cudzysłowie\", gdy zawiera spację\n"
     "/LOG=plik  przebieg działania, dopisywany na końcu pliku (UTF-8), w \"cudzysłowie\", gdy "
     "zawiera spację (%NAME% jest rozwijane)\n"
     "/? lub /help  ta lista\n"
     "\n"
     "Kody wyjścia:\n"
     "0  gotowe (z Wait lub Cleanup: kod wyjścia Run)\n"
     "1  anulowano\n"
     "2  uszkodzone archiwum\n"
     "3  nie można było zapisać pliku\n"
     "4  pominięto pozycje, nic nie uruchomiono\n"
     "5  nie można utworzyć miejsca docelowego ani do niego przejść\n"
     "6  jedno ze słów wśród przełączników nie jest przełącznikiem\n"
     "7  sfx.ini, baner lub licencja jest za duża lub jej brakuje\n"
     "8  nieprawidłowe lub brakujące hasło\n"
     "9  nie można otworzyć dziennika\n"
     "255  archiwum nie zawiera pozycji\n"
     "9009  nie można było uruchomić RunBefore lub Run"},
};
const KitErrorText kKitErrors[] = {
    {1, "Brak uprawnień superużytkownika."},
    {2, "Nie ma takiego pliku ani katalogu."},
    {4, "Przerwane wywołanie systemowe."},
    {5, "Błąd we/wy."},
    {6, "Nie ma takiego urządzenia ani adresu."},
    {9, "Nieprawidłowy numer pliku."},
    {12, "Za mało miejsca."},
    {13, "Odmowa dostępu."},
    {14, "Nieprawidłowy adres."},
    {17, "Plik istnieje."},
    {18, "Łącze między urządzeniami."},
    {19, "Nie ma takiego urządzenia."},
    {20, "To nie jest katalog."},
    {21, "To jest katalog."},
    {22, "Nieprawidłowy argument."},
    {23, "Przepełnienie tabeli plików."},
    {24, "Zbyt wiele otwartych plików."},
    {27, "Plik jest za duży."},
    {28, "Brak miejsca na urządzeniu."},
    {29, "Nieprawidłowe przesunięcie."},
    {30, "System plików tylko do odczytu."},
    {101, "Plik uszkodzony lub niebędący plikiem ZIP."},
    {102, "Niezgodna suma CRC."},
    {103, "Nie ustawiono obiektu wywołania zwrotnego dla archiwów wieloczęściowych."},
    {113, "Nieprawidłowe hasło do odszyfrowywanego pliku."},
    {120, "Nie znaleziono katalogu centralnego w archiwum (lub próbowano otworzyć część archiwum "
          "segmentowanego, która nie jest ostatnia)."},
    {121, "Nie znaleziono sygnatury katalogu centralnego Zip64 w oczekiwanym miejscu archiwum."},
    {123, "Niezgodny kod uwierzytelniania w danych odszyfrowanych WinZip AES."},
    {503, "Błąd biblioteki Zlib (błąd strumienia)."},
    {504, "Błąd biblioteki Zlib (błąd danych)."},
    {505, "Za mało pamięci."},
    {506, "Błąd biblioteki Zlib (błąd bufora)."},
    {507, "Błąd biblioteki Zlib (błąd wersji)."},
    {600, "Błąd sekwencji biblioteki Bzlib."},
    {601, "Błąd parametrów biblioteki Bzlib."},
    {602, "Błąd pamięci biblioteki Bzlib."},
    {603, "Błąd danych biblioteki Bzlib."},
    {604, "Błąd biblioteki Bzlib (nieprawidłowa wartość magiczna)."},
    {605, "Błąd we/wy biblioteki Bzlib."},
    {606, "Błąd biblioteki Bzlib (nieoczekiwany koniec pliku)."},
    {607, "Błąd biblioteki Bzlib (bufor pełny)."},
    {608, "Błąd konfiguracji biblioteki Bzlib."},
    {609, "Błąd wewnętrzny biblioteki Bzlib."},
    {703, "Błąd biblioteki Lzma (nieobsługiwana kontrola integralności)."},
    {705, "Błąd pamięci biblioteki Lzma."},
    {706, "Błąd biblioteki Lzma (osiągnięto limit użycia pamięci)."},
    {707, "Błąd biblioteki Lzma (nierozpoznany format pliku)."},
    {708, "Błąd biblioteki Lzma (nieprawidłowe lub nieobsługiwane opcje)."},
    {709, "Błąd danych biblioteki Lzma."},
    {710, "Błąd biblioteki Lzma (nieoczekiwany koniec danych wejściowych)."},
    {711, "Błąd programistyczny biblioteki Lzma."},
    {800, "Błąd biblioteki Zstd (nieznany format ramki)."},
    {801, "Błąd biblioteki Zstd (za duże okno)."},
    {802, "Błąd danych biblioteki Zstd."},
    {803, "Błąd biblioteki Zstd (niezgodna suma kontrolna)."},
    {804, "Błąd pamięci biblioteki Zstd."},
    {805, "Błąd biblioteki Zstd (wymagany słownik)."},
    {900, "Błąd danych Deflate64."},
};
}  // namespace

extern const Translation kTranslationPl = {
    "pl", "Polski", kMessages, std::size(kMessages), kKitErrors, std::size(kKitErrors)};
