// Czech (Čeština)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "Samorozbalovací archiv ZIP"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "Samorozbalovací archiv ZIP"},
    {Message::kDefaultCaption, "Zvolte cílovou složku"},
    {Message::kOkButton, "OK"},
    {Message::kCancelButton, "Storno"},
    {Message::kDialogOk, "&OK"},
    {Message::kDialogCancel, "&Storno"},
    {Message::kYesButton, "&Ano"},
    {Message::kYesToAllButton, "Ano &všem"},
    {Message::kNoButton, "&Ne"},
    {Message::kNoToAllButton, "N&e všem"},
    {Message::kAcceptButton, "&Souhlasím"},
    {Message::kChooseFolder, "Zvolte složku"},
    {Message::kOverwriteFile, "Přepsat soubor %s?"},
    {Message::kPasswordForFile, "Zadejte heslo k souboru %s"},
    {Message::kStopExtraction, "Zastavit extrahování?"},
    {Message::kFilesExtracted, "Počet extrahovaných souborů: %u"},
    {Message::kEntrySkipped, "%u položka přeskočena:%s"},
    {Message::kEntriesSkipped, "Přeskočené položky (%u):%s"},
    {Message::kAndMore, "\na další: %u"},
    {Message::kEncryptionUnsupported, "její šifrování není podporováno"},
    {Message::kMethodUnsupported, "metoda komprese %u není podporována"},
    {Message::kPathTooLongForWindows, "cesta je pro systém Windows příliš dlouhá"},
    {Message::kCannotCreate, "systém Windows ji nemůže vytvořit: %s"},
    {Message::kLeadsOut, "vede mimo cílovou složku"},
    {Message::kFinalDotOrBlank, "systém Windows by odstranil koncovou tečku nebo mezeru"},
    {Message::kDeviceName, "název zařízení v systému Windows"},
    {Message::kNotRunEntry, "není položka Run (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "soubor s možnostmi"},
    {Message::kCannotWrite, "Nelze zapsat výstupní soubor %s!\n%s"},
    {Message::kCannotStart, "Nelze spustit %s!\n%s"},
    {Message::kNoSuchProgram, "Nelze spustit %s: neexistuje extrahovaný soubor ani program s tímto názvem."},
    {Message::kCannotRemove, "Nelze odebrat:"},
    {Message::kOptionsTooLarge, "Chyba: soubor sfx.ini je větší než 64 kB."},
    {Message::kBannerTooLarge, "Chyba: banner %s je větší než %u x %u pixelů nebo 16 MB."},
    {Message::kLicenseMissing, "Chyba: licence %s není v archivu nebo je větší než 1 MB."},
    {Message::kLogNotOpened, "Chyba: soubor protokolu %s nelze otevřít."},
    {Message::kCorruptedFile, "Poškozený soubor! Ukončování...\n"},
    {Message::kNoDestination, "Chyba: cílovou složku nelze najít."},
    {Message::kDestinationTooLong, "Chyba: cílová cesta je příliš dlouhá."},
    {Message::kVariableNotSet, "Chyba: proměnná %.*s není nastavena."},
    {Message::kDestinationNotEntered, "Chyba: cílová cesta není zadána."},
    {Message::kCommandLineHelp,
     "Přepínače, na začátku příkazového řádku, na velikosti písmen nezáleží:\n"
     "/S  bezobslužně: žádné okno, žádné dotazy, existující soubory se nahradí; "
     "chyba ukončí běh s jejím návratovým kódem\n"
     "/D=složka  cíl, zbytek řádku (%NAME% se rozvine)\n"
     "/P=heslo  heslo, v \"uvozovkách\", obsahuje-li mezeru\n"
     "/LOG=soubor  záznam běhu, připojený na konec souboru (UTF-8), v \"uvozovkách\", obsahuje-li "
     "mezeru (%NAME% se rozvine)\n"
     "/? nebo /help  tento seznam\n"
     "\n"
     "Návratové kódy:\n"
     "0  hotovo (s Wait nebo Cleanup: návratový kód Run)\n"
     "1  zrušeno\n"
     "2  poškozený archiv\n"
     "3  soubor nelze zapsat\n"
     "4  položky přeskočeny, nic nespuštěno\n"
     "5  cíl nelze vytvořit ani otevřít\n"
     "6  jedno ze slov mezi přepínači není přepínač\n"
     "7  sfx.ini, banner nebo licence je příliš velká nebo chybí\n"
     "8  nesprávné nebo chybějící heslo\n"
     "9  protokol nelze otevřít\n"
     "255  archiv neobsahuje žádné položky\n"
     "9009  RunBefore nebo Run nelze spustit"},
};
const KitErrorText kKitErrors[] = {
    {1, "Nejste superuživatel."},
    {2, "Soubor nebo adresář neexistuje."},
    {4, "Přerušené systémové volání."},
    {5, "Chyba V/V."},
    {6, "Zařízení nebo adresa neexistuje."},
    {9, "Chybné číslo souboru."},
    {12, "Nedostatek místa."},
    {13, "Přístup odepřen."},
    {14, "Chybná adresa."},
    {17, "Soubor existuje."},
    {18, "Odkaz mezi zařízeními."},
    {19, "Zařízení neexistuje."},
    {20, "Není adresář."},
    {21, "Je adresář."},
    {22, "Neplatný argument."},
    {23, "Přetečení tabulky souborů."},
    {24, "Příliš mnoho otevřených souborů."},
    {27, "Soubor je příliš velký."},
    {28, "Na zařízení není volné místo."},
    {29, "Neplatné nastavení pozice."},
    {30, "Systém souborů jen pro čtení."},
    {101, "Poškozený soubor nebo nejde o soubor ZIP."},
    {102, "CRC nesouhlasí."},
    {103, "Není nastaven objekt zpětného volání pro dělené archivy."},
    {113, "Nesprávné heslo pro dešifrovaný soubor."},
    {120, "Centrální adresář nebyl v archivu nalezen (nebo jste se pokusili otevřít jiný než poslední díl "
          "segmentovaného archivu)."},
    {121, "Podpis centrálního adresáře Zip64 nebyl v archivu nalezen na očekávaném místě."},
    {123, "Nesouhlasí ověřovací kód v datech dešifrovaných pomocí WinZip AES."},
    {503, "Chyba knihovny Zlib (chyba datového proudu)."},
    {504, "Chyba knihovny Zlib (chyba dat)."},
    {505, "Nedostatek paměti."},
    {506, "Chyba knihovny Zlib (chyba vyrovnávací paměti)."},
    {507, "Chyba knihovny Zlib (chyba verze)."},
    {600, "Chyba posloupnosti knihovny Bzlib."},
    {601, "Chyba parametrů knihovny Bzlib."},
    {602, "Chyba paměti knihovny Bzlib."},
    {603, "Chyba dat knihovny Bzlib."},
    {604, "Chyba knihovny Bzlib (neplatná magická hodnota)."},
    {605, "Chyba V/V knihovny Bzlib."},
    {606, "Chyba knihovny Bzlib (neočekávaný konec souboru)."},
    {607, "Chyba knihovny Bzlib (plná vyrovnávací paměť)."},
    {608, "Chyba konfigurace knihovny Bzlib."},
    {609, "Vnitřní chyba knihovny Bzlib."},
    {703, "Chyba knihovny Lzma (nepodporovaná kontrola integrity)."},
    {705, "Chyba paměti knihovny Lzma."},
    {706, "Chyba knihovny Lzma (dosažen limit využití paměti)."},
    {707, "Chyba knihovny Lzma (nerozpoznaný formát souboru)."},
    {708, "Chyba knihovny Lzma (neplatné nebo nepodporované možnosti)."},
    {709, "Chyba dat knihovny Lzma."},
    {710, "Chyba knihovny Lzma (neočekávaný konec vstupu)."},
    {711, "Programátorská chyba knihovny Lzma."},
    {800, "Chyba knihovny Zstd (neznámý formát rámce)."},
    {801, "Chyba knihovny Zstd (příliš velké okno)."},
    {802, "Chyba dat knihovny Zstd."},
    {803, "Chyba knihovny Zstd (nesouhlasí kontrolní součet)."},
    {804, "Chyba paměti knihovny Zstd."},
    {805, "Chyba knihovny Zstd (je potřeba slovník)."},
    {900, "Chyba dat Deflate64."},
};
}  // namespace

extern const Translation kTranslationCs = {
    "cs", "Čeština", kMessages, std::size(kMessages), kKitErrors, std::size(kKitErrors)};
