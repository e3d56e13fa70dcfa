// Dutch (Nederlands)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "Zelfuitpakkend ZIP-archief"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "Zelfuitpakkend ZIP-archief"},
    {Message::kDefaultCaption, "Doelmap kiezen"},
    {Message::kOkButton, "OK"},
    {Message::kCancelButton, "Annuleren"},
    {Message::kDialogOk, "&OK"},
    {Message::kDialogCancel, "&Annuleren"},
    {Message::kYesButton, "&Ja"},
    {Message::kYesToAllButton, "Ja op &alles"},
    {Message::kNoButton, "&Nee"},
    {Message::kNoToAllButton, "N&ee op alles"},
    {Message::kAcceptButton, "Ik &ga akkoord"},
    {Message::kChooseFolder, "Map kiezen"},
    {Message::kOverwriteFile, "Bestand overschrijven: %s?"},
    {Message::kPasswordForFile, "Voer het wachtwoord in voor het bestand %s"},
    {Message::kStopExtraction, "Het uitpakken stoppen?"},
    {Message::kFilesExtracted, "Uitgepakte bestanden: %u"},
    {Message::kEntrySkipped, "%u item overgeslagen:%s"},
    {Message::kEntriesSkipped, "%u items overgeslagen:%s"},
    {Message::kAndMore, "\nen nog %u"},
    {Message::kEncryptionUnsupported, "de versleuteling wordt niet ondersteund"},
    {Message::kMethodUnsupported, "compressiemethode %u wordt niet ondersteund"},
    {Message::kPathTooLongForWindows, "het pad is te lang voor Windows"},
    {Message::kCannotCreate, "Windows kan het niet maken: %s"},
    {Message::kLeadsOut, "leidt buiten de doelmap"},
    {Message::kFinalDotOrBlank, "Windows zou de punt of spatie aan het eind weglaten"},
    {Message::kDeviceName, "een apparaatnaam in Windows"},
    {Message::kNotRunEntry, "niet het Run-item (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "het optiebestand"},
    {Message::kCannotWrite, "Kan uitvoerbestand %s niet schrijven!\n%s"},
    {Message::kCannotStart, "Kan %s niet starten!\n%s"},
    {Message::kNoSuchProgram, "Kan %s niet starten: er is geen uitgepakt bestand of programma met die naam."},
    {Message::kCannotRemove, "Kan niet verwijderen:"},
    {Message::kOptionsTooLarge, "Fout: sfx.ini is groter dan 64 KB."},
    {Message::kBannerTooLarge, "Fout: de banner %s is groter dan %u x %u pixels of 16 MB."},
    {Message::kLicenseMissing, "Fout: de licentie %s staat niet in het archief of is groter dan 1 MB."},
    {Message::kLogNotOpened, "Fout: kan het logbestand %s niet openen."},
    {Message::kCorruptedFile, "Beschadigd bestand! Het programma wordt afgesloten...\n"},
    {Message::kNoDestination, "Fout: kan de doelmap niet vinden."},
    {Message::kDestinationTooLong, "Fout: het doelpad is te lang."},
    {Message::kVariableNotSet, "Fout: %.*s is niet ingesteld."},
    {Message::kDestinationNotEntered, "Fout: er is geen doelpad ingevoerd."},
    {Message::kCommandLineHelp,
     "Schakelopties, aan het begin van de opdrachtregel, in hoofd- of kleine letters:\n"
     "/S  zonder toezicht: geen venster, geen vragen, bestaande bestanden worden vervangen; bij een fout "
     "stopt het programma met de bijbehorende afsluitcode\n"
     "/D=map  het doel, de rest van de regel (%NAME% wordt uitgevouwen)\n"
     "/P=wachtwoord  het wachtwoord, tussen \"aanhalingstekens\" als het een spatie bevat\n"
     "/LOG=bestand  wat het programma doet, achteraan toegevoegd aan bestand (UTF-8), tussen "
     "\"aanhalingstekens\" als het een spatie bevat (%NAME% wordt uitgevouwen)\n"
     "/? of /help  deze lijst\n"
     "\n"
     "Afsluitcodes:\n"
     "0  voltooid (met Wait of Cleanup: de afsluitcode van Run)\n"
     "1  geannuleerd\n"
     "2  een beschadigd archief\n"
     "3  een bestand kon niet worden geschreven\n"
     "4  items overgeslagen, niets gestart\n"
     "5  het doel kan niet worden gemaakt of geopend\n"
     "6  een woord tussen de schakelopties is geen geldige optie\n"
     "7  sfx.ini, de banner of de licentie is te groot of ontbreekt\n"
     "8  een onjuist of ontbrekend wachtwoord\n"
     "9  het logbestand kan niet worden geopend\n"
     "255  het archief bevat geen items\n"
     "9009  RunBefore of Run kon niet worden gestart"},
};
const KitErrorText kKitErrors[] = {
    {1, "Geen supergebruiker."},
    {2, "Bestand of map bestaat niet."},
    {4, "Systeemaanroep onderbroken."},
    {5, "I/O-fout."},
    {6, "Apparaat of adres bestaat niet."},
    {9, "Ongeldig bestandsnummer."},
    {12, "Onvoldoende ruimte."},
    {13, "Toegang geweigerd."},
    {14, "Ongeldig adres."},
    {17, "Bestand bestaat al."},
    {18, "Koppeling tussen apparaten."},
    {19, "Apparaat bestaat niet."},
    {20, "Geen map."},
    {21, "Is een map."},
    {22, "Ongeldig argument."},
    {23, "Overloop van de bestandstabel."},
    {24, "Te veel geopende bestanden."},
    {27, "Bestand te groot."},
    {28, "Geen ruimte meer op het apparaat."},
    {29, "Ongeldige positionering."},
    {30, "Alleen-lezen bestandssysteem."},
    {101, "Beschadigd of geen ZIP-bestand."},
    {102, "CRC komt niet overeen."},
    {103, "Er is geen callback-object ingesteld voor gesplitste archieven."},
    {113, "Onjuist wachtwoord voor het bestand dat wordt ontsleuteld."},
    {120, "De centrale map is niet gevonden in het archief (of er is geprobeerd een ander dan het laatste "
          "deel van een gesegmenteerd archief te openen)."},
    {121,
     "De handtekening van de centrale Zip64-map is niet op de verwachte plaats in het archief gevonden."},
    {123, "Authenticatiecode komt niet overeen in met WinZip AES ontsleutelde gegevens."},
    {503, "Fout in de Zlib-bibliotheek (streamfout)."},
    {504, "Fout in de Zlib-bibliotheek (gegevensfout)."},
    {505, "Onvoldoende geheugen."},
    {506, "Fout in de Zlib-bibliotheek (bufferfout)."},
    {507, "Fout in de Zlib-bibliotheek (versiefout)."},
    {600, "Volgordefout in de Bzlib-bibliotheek."},
    {601, "Parameterfout in de Bzlib-bibliotheek."},
    {602, "Geheugenfout in de Bzlib-bibliotheek."},
    {603, "Gegevensfout in de Bzlib-bibliotheek."},
    {604, "Fout in de Bzlib-bibliotheek (ongeldige magische waarde)."},
    {605, "I/O-fout in de Bzlib-bibliotheek."},
    {606, "Fout in de Bzlib-bibliotheek (onverwacht einde van bestand)."},
    {607, "Fout in de Bzlib-bibliotheek (buffer vol)."},
    {608, "Configuratiefout in de Bzlib-bibliotheek."},
    {609, "Interne fout in de Bzlib-bibliotheek."},
    {703, "Fout in de Lzma-bibliotheek (integriteitscontrole niet ondersteund)."},
    {705, "Geheugenfout in de Lzma-bibliotheek."},
    {706, "Fout in de Lzma-bibliotheek (limiet voor geheugengebruik bereikt)."},
    {707, "Fout in de Lzma-bibliotheek (bestandsindeling niet herkend)."},
    {708, "Fout in de Lzma-bibliotheek (ongeldige of niet-ondersteunde opties)."},
    {709, "Gegevensfout in de Lzma-bibliotheek."},
    {710, "Fout in de Lzma-bibliotheek (onverwacht einde van de invoer)."},
    {711, "Programmeerfout in de Lzma-bibliotheek."},
    {800, "Fout in de Zstd-bibliotheek (onbekende frame-indeling)."},
    {801, "Fout in de Zstd-bibliotheek (venster te groot)."},
    {802, "Gegevensfout in de Zstd-bibliotheek."},
    {803, "Fout in de Zstd-bibliotheek (controlesom komt niet overeen)."},
    {804, "Geheugenfout in de Zstd-bibliotheek."},
    {805, "Fout in de Zstd-bibliotheek (woordenboek vereist)."},
    {900, "Gegevensfout in Deflate64."},
};
}  // namespace

extern const Translation kTranslationNl = {"nl",       "Nederlands",         kMessages, std::size(kMessages),
                                           kKitErrors, std::size(kKitErrors)};
