// French (Français)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "Archive ZIP auto-extractible"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "Archive ZIP auto-extractible"},
    {Message::kDefaultCaption, "Choisir le dossier de destination"},
    {Message::kOkButton, "OK"},
    {Message::kCancelButton, "Annuler"},
    {Message::kDialogOk, "&OK"},
    {Message::kDialogCancel, "&Annuler"},
    {Message::kYesButton, "&Oui"},
    {Message::kYesToAllButton, "Oui pour &tout"},
    {Message::kNoButton, "&Non"},
    {Message::kNoToAllButton, "Non &pour tout"},
    {Message::kAcceptButton, "J'&accepte"},
    {Message::kChooseFolder, "Choisir un dossier"},
    {Message::kOverwriteFile, "Remplacer le fichier : %s ?"},
    {Message::kPasswordForFile, "Entrez le mot de passe du fichier %s"},
    {Message::kStopExtraction, "Arrêter l'extraction ?"},
    {Message::kFilesExtracted, "Fichiers extraits : %u"},
    {Message::kEntrySkipped, "%u entrée ignorée :%s"},
    {Message::kEntriesSkipped, "%u entrées ignorées :%s"},
    {Message::kAndMore, "\net %u de plus"},
    {Message::kEncryptionUnsupported, "son chiffrement n'est pas pris en charge"},
    {Message::kMethodUnsupported, "la méthode de compression %u n'est pas prise en charge"},
    {Message::kPathTooLongForWindows, "le chemin est trop long pour Windows"},
    {Message::kCannotCreate, "Windows ne peut pas le créer : %s"},
    {Message::kLeadsOut, "mène hors du dossier de destination"},
    {Message::kFinalDotOrBlank, "Windows supprimerait le point ou l'espace final"},
    {Message::kDeviceName, "un nom de périphérique sous Windows"},
    {Message::kNotRunEntry, "pas l'entrée Run (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "le fichier d'options"},
    {Message::kCannotWrite, "Impossible d'écrire le fichier de sortie %s !\n%s"},
    {Message::kCannotStart, "Impossible de démarrer %s !\n%s"},
    {Message::kNoSuchProgram, "Impossible de démarrer %s : aucun fichier extrait ni programme de ce nom."},
    {Message::kCannotRemove, "Impossible de supprimer :"},
    {Message::kOptionsTooLarge, "Erreur : sfx.ini dépasse 64 Ko."},
    {Message::kBannerTooLarge, "Erreur : la bannière %s dépasse %u x %u pixels ou 16 Mo."},
    {Message::kLicenseMissing, "Erreur : la licence %s est absente de l'archive ou dépasse 1 Mo."},
    {Message::kLogNotOpened, "Erreur : impossible d'ouvrir le fichier journal %s."},
    {Message::kCorruptedFile, "Fichier endommagé ! Fermeture...\n"},
    {Message::kNoDestination, "Erreur : dossier de destination introuvable."},
    {Message::kDestinationTooLong, "Erreur : le chemin de destination est trop long."},
    {Message::kVariableNotSet, "Erreur : %.*s n'est pas défini."},
    {Message::kDestinationNotEntered, "Erreur : aucun chemin de destination n'a été entré."},
    {Message::kCommandLineHelp,
     "Commutateurs, au début de la ligne de commande, en majuscules ou en minuscules :\n"
     "/S  sans surveillance : aucune fenêtre, aucune question, les fichiers existants sont remplacés ; une "
     "erreur met fin à l'exécution avec son code de sortie\n"
     "/D=dossier  la destination, le reste de la ligne (%NAME% est développé)\n"
     "/P=motdepasse  le mot de passe, entre \"guillemets\" s'il contient un espace\n"
     "/LOG=fichier  ce que fait l'exécution, ajouté à la fin de fichier (UTF-8), entre \"guillemets\" s'il "
     "contient un espace (%NAME% est développé)\n"
     "/? ou /help  cette liste\n"
     "\n"
     "Codes de sortie :\n"
     "0  terminé (avec Wait ou Cleanup : le code de sortie de Run)\n"
     "1  annulé\n"
     "2  une archive endommagée\n"
     "3  un fichier n'a pas pu être écrit\n"
     "4  des entrées ignorées, rien n'a été démarré\n"
     "5  la destination ne peut être ni créée ni ouverte\n"
     "6  un mot parmi les commutateurs n'en est pas un\n"
     "7  sfx.ini, la bannière ou la licence est trop volumineuse ou absente\n"
     "8  un mot de passe incorrect ou manquant\n"
     "9  le journal ne peut pas être ouvert\n"
     "255  l'archive ne contient aucune entrée\n"
     "9009  RunBefore ou Run n'a pas pu être démarré"},
};
const KitErrorText kKitErrors[] = {
    {1, "Pas super-utilisateur."},
    {2, "Fichier ou répertoire introuvable."},
    {4, "Appel système interrompu."},
    {5, "Erreur d'E/S."},
    {6, "Périphérique ou adresse introuvable."},
    {9, "Numéro de fichier incorrect."},
    {12, "Espace insuffisant."},
    {13, "Autorisation refusée."},
    {14, "Adresse incorrecte."},
    {17, "Le fichier existe."},
    {18, "Lien entre périphériques."},
    {19, "Périphérique introuvable."},
    {20, "N'est pas un répertoire."},
    {21, "Est un répertoire."},
    {22, "Argument non valide."},
    {23, "Dépassement de la table des fichiers."},
    {24, "Trop de fichiers ouverts."},
    {27, "Fichier trop volumineux."},
    {28, "Espace insuffisant sur le périphérique."},
    {29, "Positionnement non autorisé."},
    {30, "Système de fichiers en lecture seule."},
    {101, "Fichier endommagé ou qui n'est pas un fichier ZIP."},
    {102, "Le CRC ne correspond pas."},
    {103, "Aucun objet de rappel n'est défini pour les archives fractionnées."},
    {113, "Mot de passe incorrect pour le fichier en cours de déchiffrement."},
    {120, "Le répertoire central est introuvable dans l'archive (ou le volume ouvert n'est pas le dernier "
          "d'une archive segmentée)."},
    {121, "La signature du répertoire central Zip64 est introuvable à l'endroit attendu dans l'archive."},
    {123, "Code d'authentification incorrect dans les données déchiffrées WinZip AES."},
    {503, "Erreur de la bibliothèque Zlib (erreur de flux)."},
    {504, "Erreur de la bibliothèque Zlib (erreur de données)."},
    {505, "Mémoire insuffisante."},
    {506, "Erreur de la bibliothèque Zlib (erreur de tampon)."},
    {507, "Erreur de la bibliothèque Zlib (erreur de version)."},
    {600, "Erreur de séquence de la bibliothèque Bzlib."},
    {601, "Erreur de paramètres de la bibliothèque Bzlib."},
    {602, "Erreur de mémoire de la bibliothèque Bzlib."},
    {603, "Erreur de données de la bibliothèque Bzlib."},
    {604, "Erreur de la bibliothèque Bzlib (valeur magique non valide)."},
    {605, "Erreur d'E/S de la bibliothèque Bzlib."},
    {606, "Erreur de la bibliothèque Bzlib (fin de fichier inattendue)."},
    {607, "Erreur de la bibliothèque Bzlib (tampon plein)."},
    {608, "Erreur de configuration de la bibliothèque Bzlib."},
    {609, "Erreur interne de la bibliothèque Bzlib."},
    {703, "Erreur de la bibliothèque Lzma (contrôle d'intégrité non pris en charge)."},
    {705, "Erreur de mémoire de la bibliothèque Lzma."},
    {706, "Erreur de la bibliothèque Lzma (limite d'utilisation de la mémoire atteinte)."},
    {707, "Erreur de la bibliothèque Lzma (format de fichier non reconnu)."},
    {708, "Erreur de la bibliothèque Lzma (options non valides ou non prises en charge)."},
    {709, "Erreur de données de la bibliothèque Lzma."},
    {710, "Erreur de la bibliothèque Lzma (fin inattendue des données d'entrée)."},
    {711, "Erreur de programmation de la bibliothèque Lzma."},
    {800, "Erreur de la bibliothèque Zstd (format de trame inconnu)."},
    {801, "Erreur de la bibliothèque Zstd (fenêtre trop grande)."},
    {802, "Erreur de données de la bibliothèque Zstd."},
    {803, "Erreur de la bibliothèque Zstd (somme de contrôle incorrecte)."},
    {804, "Erreur de mémoire de la bibliothèque Zstd."},
    {805, "Erreur de la bibliothèque Zstd (dictionnaire nécessaire)."},
    {900, "Erreur de données Deflate64."},
};
}  // namespace

extern const Translation kTranslationFr = {"fr",       "Français",           kMessages, std::size(kMessages),
                                           kKitErrors, std::size(kKitErrors)};
