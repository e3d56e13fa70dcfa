// Italian (Italiano)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "Archivio ZIP autoestraente"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "Archivio ZIP autoestraente"},
    {Message::kDefaultCaption, "Scegliere la cartella di destinazione"},
    {Message::kOkButton, "OK"},
    {Message::kCancelButton, "Annulla"},
    {Message::kDialogOk, "&OK"},
    {Message::kDialogCancel, "&Annulla"},
    {Message::kYesButton, "&Sì"},
    {Message::kYesToAllButton, "Sì a &tutti"},
    {Message::kNoButton, "&No"},
    {Message::kNoToAllButton, "N&o a tutti"},
    {Message::kAcceptButton, "&Accetto"},
    {Message::kChooseFolder, "Scegliere una cartella"},
    {Message::kOverwriteFile, "Sovrascrivere il file %s?"},
    {Message::kPasswordForFile, "Immettere la password per il file %s"},
    {Message::kStopExtraction, "Interrompere l'estrazione?"},
    {Message::kFilesExtracted, "File estratti: %u"},
    {Message::kEntrySkipped, "%u voce ignorata:%s"},
    {Message::kEntriesSkipped, "%u voci ignorate:%s"},
    {Message::kAndMore, "\ne %u in più"},
    {Message::kEncryptionUnsupported, "la sua crittografia non è supportata"},
    {Message::kMethodUnsupported, "il metodo di compressione %u non è supportato"},
    {Message::kPathTooLongForWindows, "il percorso è troppo lungo per Windows"},
    {Message::kCannotCreate, "Windows non può crearlo: %s"},
    {Message::kLeadsOut, "porta fuori dalla cartella di destinazione"},
    {Message::kFinalDotOrBlank, "Windows ne eliminerebbe il punto o lo spazio finale"},
    {Message::kDeviceName, "un nome di dispositivo in Windows"},
    {Message::kNotRunEntry, "non è la voce Run (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "il file delle opzioni"},
    {Message::kCannotWrite, "Impossibile scrivere il file di output %s!\n%s"},
    {Message::kCannotStart, "Impossibile avviare %s!\n%s"},
    {Message::kNoSuchProgram, "Impossibile avviare %s: nessun file estratto o programma con questo nome."},
    {Message::kCannotRemove, "Impossibile rimuovere:"},
    {Message::kOptionsTooLarge, "Errore: sfx.ini supera i 64 KB."},
    {Message::kBannerTooLarge, "Errore: il banner %s supera %u x %u pixel o 16 MB."},
    {Message::kLicenseMissing, "Errore: la licenza %s non è nell'archivio o supera 1 MB."},
    {Message::kLogNotOpened, "Errore: impossibile aprire il file di log %s."},
    {Message::kCorruptedFile, "File danneggiato! Uscita in corso...\n"},
    {Message::kNoDestination, "Errore: impossibile trovare la cartella di destinazione."},
    {Message::kDestinationTooLong, "Errore: il percorso di destinazione è troppo lungo."},
    {Message::kVariableNotSet, "Errore: %.*s non è impostata."},
    {Message::kDestinationNotEntered, "Errore: percorso di destinazione non immesso."},
    {Message::kCommandLineHelp,
     "Opzioni, all'inizio della riga di comando, in maiuscolo o minuscolo:\n"
     "/S  automatico: nessuna finestra, nessuna domanda, i file esistenti vengono "
     "sostituiti; un errore termina l'esecuzione con il suo codice di uscita\n"
     "/D=cartella  la destinazione, il resto della riga (%NAME% viene espanso)\n"
     "/P=password  la password, tra \"virgolette\" se contiene uno spazio\n"
     "/LOG=file  ciò che fa l'esecuzione, aggiunto in fondo a file (UTF-8), tra \"virgolette\" se "
     "contiene uno spazio (%NAME% viene espanso)\n"
     "/? o /help  questo elenco\n"
     "\n"
     "Codici di uscita:\n"
     "0  completato (con Wait o Cleanup: il codice di uscita di Run)\n"
     "1  annullato\n"
     "2  un archivio danneggiato\n"
     "3  impossibile scrivere un file\n"
     "4  voci ignorate, nulla avviato\n"
     "5  impossibile creare o aprire la destinazione\n"
     "6  una parola tra le opzioni non è un'opzione valida\n"
     "7  sfx.ini, il banner o la licenza è troppo grande o mancante\n"
     "8  una password errata o mancante\n"
     "9  impossibile aprire il log\n"
     "255  l'archivio non contiene voci\n"
     "9009  impossibile avviare RunBefore o Run"},
};
const KitErrorText kKitErrors[] = {
    {1, "Non superutente."},
    {2, "File o directory non esistente."},
    {4, "Chiamata di sistema interrotta."},
    {5, "Errore di I/O."},
    {6, "Dispositivo o indirizzo non esistente."},
    {9, "Numero di file non valido."},
    {12, "Spazio insufficiente."},
    {13, "Autorizzazione negata."},
    {14, "Indirizzo non valido."},
    {17, "Il file esiste."},
    {18, "Collegamento tra dispositivi diversi."},
    {19, "Dispositivo non esistente."},
    {20, "Non è una directory."},
    {21, "È una directory."},
    {22, "Argomento non valido."},
    {23, "Overflow della tabella dei file."},
    {24, "Troppi file aperti."},
    {27, "File troppo grande."},
    {28, "Spazio esaurito sul dispositivo."},
    {29, "Posizionamento non valido."},
    {30, "File system di sola lettura."},
    {101, "File danneggiato o non ZIP."},
    {102, "CRC non corrispondente."},
    {103, "Nessun oggetto di callback impostato per gli archivi divisi."},
    {113, "Password errata per il file da decrittografare."},
    {120, "Directory centrale non trovata nell'archivio (oppure si è tentato di aprire un volume che non è "
          "l'ultimo di un archivio segmentato)."},
    {121, "Firma della directory centrale Zip64 non trovata nella posizione prevista nell'archivio."},
    {123, "Codice di autenticazione non corrispondente nei dati decrittografati WinZip AES."},
    {503, "Errore della libreria Zlib (errore di flusso)."},
    {504, "Errore della libreria Zlib (errore dei dati)."},
    {505, "Memoria insufficiente."},
    {506, "Errore della libreria Zlib (errore del buffer)."},
    {507, "Errore della libreria Zlib (errore di versione)."},
    {600, "Errore di sequenza della libreria Bzlib."},
    {601, "Errore dei parametri della libreria Bzlib."},
    {602, "Errore di memoria della libreria Bzlib."},
    {603, "Errore dei dati della libreria Bzlib."},
    {604, "Errore della libreria Bzlib (valore magico non valido)."},
    {605, "Errore di I/O della libreria Bzlib."},
    {606, "Errore della libreria Bzlib (fine del file imprevista)."},
    {607, "Errore della libreria Bzlib (buffer pieno)."},
    {608, "Errore di configurazione della libreria Bzlib."},
    {609, "Errore interno della libreria Bzlib."},
    {703, "Errore della libreria Lzma (controllo di integrità non supportato)."},
    {705, "Errore di memoria della libreria Lzma."},
    {706, "Errore della libreria Lzma (raggiunto il limite di utilizzo della memoria)."},
    {707, "Errore della libreria Lzma (formato di file non riconosciuto)."},
    {708, "Errore della libreria Lzma (opzioni non valide o non supportate)."},
    {709, "Errore dei dati della libreria Lzma."},
    {710, "Errore della libreria Lzma (fine imprevista dell'input)."},
    {711, "Errore di programmazione della libreria Lzma."},
    {800, "Errore della libreria Zstd (formato di frame sconosciuto)."},
    {801, "Errore della libreria Zstd (finestra troppo grande)."},
    {802, "Errore dei dati della libreria Zstd."},
    {803, "Errore della libreria Zstd (checksum non corrispondente)."},
    {804, "Errore di memoria della libreria Zstd."},
    {805, "Errore della libreria Zstd (dizionario necessario)."},
    {900, "Errore dei dati Deflate64."},
};
}  // namespace

extern const Translation kTranslationIt = {"it",       "Italiano",           kMessages, std::size(kMessages),
                                           kKitErrors, std::size(kKitErrors)};
