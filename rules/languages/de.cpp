// German (Deutsch)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "Selbstentpackendes ZIP-Archiv"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "Selbstentpackendes ZIP-Archiv"},
    {Message::kDefaultCaption, "Zielordner auswählen"},
    {Message::kOkButton, "OK"},
    {Message::kCancelButton, "Abbrechen"},
    {Message::kDialogOk, "&OK"},
    {Message::kDialogCancel, "&Abbrechen"},
    {Message::kYesButton, "&Ja"},
    {Message::kYesToAllButton, "Ja, &alle"},
    {Message::kNoButton, "&Nein"},
    {Message::kNoToAllButton, "N&ein, alle"},
    {Message::kAcceptButton, "Ich &stimme zu"},
    {Message::kChooseFolder, "Ordner auswählen"},
    {Message::kOverwriteFile, "Datei überschreiben: %s?"},
    {Message::kPasswordForFile, "Kennwort für die Datei %s eingeben"},
    {Message::kStopExtraction, "Extrahieren abbrechen?"},
    {Message::kFilesExtracted, "Extrahierte Dateien: %u"},
    {Message::kEntrySkipped, "%u Eintrag übersprungen:%s"},
    {Message::kEntriesSkipped, "%u Einträge übersprungen:%s"},
    {Message::kAndMore, "\nund %u weitere"},
    {Message::kEncryptionUnsupported, "die Verschlüsselung wird nicht unterstützt"},
    {Message::kMethodUnsupported, "die Komprimierungsmethode %u wird nicht unterstützt"},
    {Message::kPathTooLongForWindows, "der Pfad ist für Windows zu lang"},
    {Message::kCannotCreate, "Windows kann es nicht erstellen: %s"},
    {Message::kLeadsOut, "führt aus dem Zielordner hinaus"},
    {Message::kFinalDotOrBlank, "Windows würde den Punkt oder das Leerzeichen am Ende entfernen"},
    {Message::kDeviceName, "ein Gerätename unter Windows"},
    {Message::kNotRunEntry, "nicht der Run-Eintrag (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "die Optionsdatei"},
    {Message::kCannotWrite, "Die Ausgabedatei %s konnte nicht geschrieben werden!\n%s"},
    {Message::kCannotStart, "%s konnte nicht gestartet werden!\n%s"},
    {Message::kNoSuchProgram,
     "%s konnte nicht gestartet werden: Es gibt keine extrahierte Datei und kein Programm dieses Namens."},
    {Message::kCannotRemove, "Folgendes konnte nicht entfernt werden:"},
    {Message::kOptionsTooLarge, "Fehler: sfx.ini ist größer als 64 KB."},
    {Message::kBannerTooLarge, "Fehler: Das Banner %s ist größer als %u x %u Pixel oder 16 MB."},
    {Message::kLicenseMissing, "Fehler: Die Lizenz %s fehlt im Archiv oder ist größer als 1 MB."},
    {Message::kLogNotOpened, "Fehler: Die Protokolldatei %s kann nicht geöffnet werden."},
    {Message::kCorruptedFile, "Beschädigte Datei! Das Programm wird beendet...\n"},
    {Message::kNoDestination, "Fehler: Der Zielordner wurde nicht gefunden."},
    {Message::kDestinationTooLong, "Fehler: Der Zielpfad ist zu lang."},
    {Message::kVariableNotSet, "Fehler: %.*s ist nicht festgelegt."},
    {Message::kDestinationNotEntered, "Fehler: Es wurde kein Zielpfad eingegeben."},
    {Message::kCommandLineHelp,
     "Schalter, am Anfang der Befehlszeile, in beliebiger Groß-/Kleinschreibung:\n"
     "/S  unbeaufsichtigt: kein Fenster, keine Frage, vorhandene Dateien werden ersetzt; ein Fehler beendet "
     "den Lauf mit seinem Exitcode\n"
     "/D=Ordner  das Ziel, der Rest der Zeile (%NAME% wird erweitert)\n"
     "/P=Kennwort  das Kennwort, in \"Anführungszeichen\", wenn es ein Leerzeichen enthält\n"
     "/LOG=Datei  was der Lauf tut, angehängt an Datei (UTF-8), in \"Anführungszeichen\", wenn sie ein "
     "Leerzeichen enthält (%NAME% wird erweitert)\n"
     "/? oder /help  diese Liste\n"
     "\n"
     "Exitcodes:\n"
     "0  fertig (mit Wait oder Cleanup: der Exitcode von Run)\n"
     "1  abgebrochen\n"
     "2  ein beschädigtes Archiv\n"
     "3  eine Datei konnte nicht geschrieben werden\n"
     "4  Einträge übersprungen, nichts gestartet\n"
     "5  das Ziel kann nicht erstellt oder nicht geöffnet werden\n"
     "6  ein Wort bei den Schaltern ist kein gültiger Schalter\n"
     "7  sfx.ini, das Banner oder die Lizenz ist zu groß oder fehlt\n"
     "8  ein falsches oder fehlendes Kennwort\n"
     "9  das Protokoll kann nicht geöffnet werden\n"
     "255  das Archiv enthält keine Einträge\n"
     "9009  RunBefore oder Run konnte nicht gestartet werden"},
};
const KitErrorText kKitErrors[] = {
    {1, "Keine Superuser-Rechte."},
    {2, "Datei oder Verzeichnis nicht gefunden."},
    {4, "Systemaufruf unterbrochen."},
    {5, "E/A-Fehler."},
    {6, "Gerät oder Adresse nicht vorhanden."},
    {9, "Ungültige Dateinummer."},
    {12, "Nicht genügend Speicher."},
    {13, "Zugriff verweigert."},
    {14, "Ungültige Adresse."},
    {17, "Die Datei ist bereits vorhanden."},
    {18, "Verknüpfung zwischen Geräten nicht möglich."},
    {19, "Gerät nicht vorhanden."},
    {20, "Kein Verzeichnis."},
    {21, "Ist ein Verzeichnis."},
    {22, "Ungültiges Argument."},
    {23, "Überlauf der Dateitabelle."},
    {24, "Zu viele geöffnete Dateien."},
    {27, "Datei zu groß."},
    {28, "Kein Speicherplatz mehr auf dem Gerät."},
    {29, "Unzulässige Positionierung."},
    {30, "Schreibgeschütztes Dateisystem."},
    {101, "Beschädigt oder keine ZIP-Datei."},
    {102, "CRC stimmt nicht überein."},
    {103, "Es ist kein Callback-Objekt für mehrteilige Archive festgelegt."},
    {113, "Für die zu entschlüsselnde Datei wurde ein falsches Kennwort angegeben."},
    {120, "Das Zentralverzeichnis wurde im Archiv nicht gefunden (oder es wurde versucht, nicht den letzten "
          "Teil eines segmentierten Archivs zu öffnen)."},
    {121,
     "Die Signatur des Zip64-Zentralverzeichnisses wurde im Archiv nicht an der erwarteten Stelle gefunden."},
    {123, "Der Authentifizierungscode der mit WinZip AES entschlüsselten Daten stimmt nicht überein."},
    {503, "Fehler der Zlib-Bibliothek (Datenstromfehler)."},
    {504, "Fehler der Zlib-Bibliothek (Datenfehler)."},
    {505, "Nicht genügend Arbeitsspeicher."},
    {506, "Fehler der Zlib-Bibliothek (Pufferfehler)."},
    {507, "Fehler der Zlib-Bibliothek (Versionsfehler)."},
    {600, "Reihenfolgefehler der Bzlib-Bibliothek."},
    {601, "Parameterfehler der Bzlib-Bibliothek."},
    {602, "Speicherfehler der Bzlib-Bibliothek."},
    {603, "Datenfehler der Bzlib-Bibliothek."},
    {604, "Fehler der Bzlib-Bibliothek (ungültige Signatur)."},
    {605, "E/A-Fehler der Bzlib-Bibliothek."},
    {606, "Fehler der Bzlib-Bibliothek (unerwartetes Dateiende)."},
    {607, "Fehler der Bzlib-Bibliothek (Puffer voll)."},
    {608, "Konfigurationsfehler der Bzlib-Bibliothek."},
    {609, "Interner Fehler der Bzlib-Bibliothek."},
    {703, "Fehler der Lzma-Bibliothek (nicht unterstützte Integritätsprüfung)."},
    {705, "Speicherfehler der Lzma-Bibliothek."},
    {706, "Fehler der Lzma-Bibliothek (Grenze der Speichernutzung erreicht)."},
    {707, "Fehler der Lzma-Bibliothek (Dateiformat nicht erkannt)."},
    {708, "Fehler der Lzma-Bibliothek (ungültige oder nicht unterstützte Optionen)."},
    {709, "Datenfehler der Lzma-Bibliothek."},
    {710, "Fehler der Lzma-Bibliothek (unerwartetes Ende der Eingabe)."},
    {711, "Programmierfehler der Lzma-Bibliothek."},
    {800, "Fehler der Zstd-Bibliothek (unbekanntes Frame-Format)."},
    {801, "Fehler der Zstd-Bibliothek (Fenster zu groß)."},
    {802, "Datenfehler der Zstd-Bibliothek."},
    {803, "Fehler der Zstd-Bibliothek (Prüfsumme stimmt nicht überein)."},
    {804, "Speicherfehler der Zstd-Bibliothek."},
    {805, "Fehler der Zstd-Bibliothek (Wörterbuch erforderlich)."},
    {900, "Deflate64-Datenfehler."},
};
}  // namespace

extern const Translation kTranslationDe = {
    "de", "Deutsch", kMessages, std::size(kMessages), kKitErrors, std::size(kKitErrors)};
