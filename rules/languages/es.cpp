// Spanish (Español)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "Archivo ZIP autoextraíble"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "Archivo ZIP autoextraíble"},
    {Message::kDefaultCaption, "Elegir la carpeta de destino"},
    {Message::kOkButton, "Aceptar"},
    {Message::kCancelButton, "Cancelar"},
    {Message::kDialogOk, "&Aceptar"},
    {Message::kDialogCancel, "&Cancelar"},
    {Message::kYesButton, "&Sí"},
    {Message::kYesToAllButton, "Sí a &todo"},
    {Message::kNoButton, "&No"},
    {Message::kNoToAllButton, "N&o a todo"},
    {Message::kAcceptButton, "&Acepto"},
    {Message::kChooseFolder, "Elegir una carpeta"},
    {Message::kOverwriteFile, "¿Sobrescribir el archivo %s?"},
    {Message::kPasswordForFile, "Escriba la contraseña del archivo %s"},
    {Message::kStopExtraction, "¿Detener la extracción?"},
    {Message::kFilesExtracted, "Archivos extraídos: %u"},
    {Message::kEntrySkipped, "%u entrada omitida:%s"},
    {Message::kEntriesSkipped, "%u entradas omitidas:%s"},
    {Message::kAndMore, "\ny %u más"},
    {Message::kEncryptionUnsupported, "su cifrado no es compatible"},
    {Message::kMethodUnsupported, "el método de compresión %u no es compatible"},
    {Message::kPathTooLongForWindows, "la ruta es demasiado larga para Windows"},
    {Message::kCannotCreate, "Windows no puede crearlo: %s"},
    {Message::kLeadsOut, "sale de la carpeta de destino"},
    {Message::kFinalDotOrBlank, "Windows quitaría su punto o espacio final"},
    {Message::kDeviceName, "un nombre de dispositivo en Windows"},
    {Message::kNotRunEntry, "no es la entrada Run (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "el archivo de opciones"},
    {Message::kCannotWrite, "¡No se pudo escribir el archivo de salida %s!\n%s"},
    {Message::kCannotStart, "¡No se pudo iniciar %s!\n%s"},
    {Message::kNoSuchProgram,
     "No se pudo iniciar %s: no hay ningún archivo extraído ni programa con ese nombre."},
    {Message::kCannotRemove, "No se pudo eliminar:"},
    {Message::kOptionsTooLarge, "Error: sfx.ini ocupa más de 64 KB."},
    {Message::kBannerTooLarge, "Error: el banner %s supera los %u x %u píxeles o los 16 MB."},
    {Message::kLicenseMissing, "Error: la licencia %s no está en el archivo comprimido o supera 1 MB."},
    {Message::kLogNotOpened, "Error: no se puede abrir el archivo de registro %s."},
    {Message::kCorruptedFile, "¡Archivo dañado! Saliendo...\n"},
    {Message::kNoDestination, "Error: no se encuentra la carpeta de destino."},
    {Message::kDestinationTooLong, "Error: la ruta de destino es demasiado larga."},
    {Message::kVariableNotSet, "Error: %.*s no está definida."},
    {Message::kDestinationNotEntered, "Error: no se ha escrito la ruta de destino."},
    {Message::kCommandLineHelp,
     "Modificadores, al principio de la línea de comandos, en mayúsculas o minúsculas:\n"
     "/S  desatendido: sin ventana ni preguntas, los archivos existentes se reemplazan; un error termina la "
     "ejecución con su código de salida\n"
     "/D=carpeta  el destino, el resto de la línea (%NAME% se expande)\n"
     "/P=contraseña  la contraseña, entre \"comillas\" si contiene un espacio\n"
     "/LOG=archivo  lo que hace la ejecución, añadido al final de archivo (UTF-8), entre \"comillas\" "
     "si contiene un espacio (%NAME% se expande)\n"
     "/? o /help  esta lista\n"
     "\n"
     "Códigos de salida:\n"
     "0  terminado (con Wait o Cleanup: el código de salida de Run)\n"
     "1  cancelado\n"
     "2  un archivo comprimido dañado\n"
     "3  no se pudo escribir un archivo\n"
     "4  entradas omitidas, no se inició nada\n"
     "5  el destino no se puede crear ni abrir\n"
     "6  una palabra entre los modificadores no es ninguno de ellos\n"
     "7  sfx.ini, el banner o la licencia es demasiado grande o falta\n"
     "8  una contraseña incorrecta o ausente\n"
     "9  el registro no se puede abrir\n"
     "255  el archivo comprimido no tiene entradas\n"
     "9009  no se pudo iniciar RunBefore o Run"},
};
const KitErrorText kKitErrors[] = {
    {1, "No es superusuario."},
    {2, "No existe el archivo o el directorio."},
    {4, "Llamada al sistema interrumpida."},
    {5, "Error de E/S."},
    {6, "No existe el dispositivo o la dirección."},
    {9, "Número de archivo incorrecto."},
    {12, "No hay suficiente espacio."},
    {13, "Permiso denegado."},
    {14, "Dirección incorrecta."},
    {17, "El archivo ya existe."},
    {18, "Vínculo entre dispositivos."},
    {19, "No existe el dispositivo."},
    {20, "No es un directorio."},
    {21, "Es un directorio."},
    {22, "Argumento no válido."},
    {23, "Desbordamiento de la tabla de archivos."},
    {24, "Demasiados archivos abiertos."},
    {27, "Archivo demasiado grande."},
    {28, "No queda espacio en el dispositivo."},
    {29, "Posicionamiento no válido."},
    {30, "Sistema de archivos de solo lectura."},
    {101, "Archivo dañado o que no es ZIP."},
    {102, "El CRC no coincide."},
    {103, "No hay ningún objeto de devolución de llamada establecido para archivos divididos."},
    {113, "Contraseña incorrecta para el archivo que se está descifrando."},
    {120, "No se encontró el directorio central en el archivo comprimido (o se intentó abrir un volumen que "
          "no es el último de un archivo segmentado)."},
    {121, "No se encontró la firma del directorio central Zip64 donde se esperaba en el archivo comprimido."},
    {123, "El código de autenticación de los datos descifrados con WinZip AES no coincide."},
    {503, "Error de la biblioteca Zlib (error de flujo)."},
    {504, "Error de la biblioteca Zlib (error de datos)."},
    {505, "Memoria insuficiente."},
    {506, "Error de la biblioteca Zlib (error de búfer)."},
    {507, "Error de la biblioteca Zlib (error de versión)."},
    {600, "Error de secuencia de la biblioteca Bzlib."},
    {601, "Error de parámetros de la biblioteca Bzlib."},
    {602, "Error de memoria de la biblioteca Bzlib."},
    {603, "Error de datos de la biblioteca Bzlib."},
    {604, "Error de la biblioteca Bzlib (valor mágico no válido)."},
    {605, "Error de E/S de la biblioteca Bzlib."},
    {606, "Error de la biblioteca Bzlib (fin de archivo inesperado)."},
    {607, "Error de la biblioteca Bzlib (búfer lleno)."},
    {608, "Error de configuración de la biblioteca Bzlib."},
    {609, "Error interno de la biblioteca Bzlib."},
    {703, "Error de la biblioteca Lzma (comprobación de integridad no compatible)."},
    {705, "Error de memoria de la biblioteca Lzma."},
    {706, "Error de la biblioteca Lzma (se alcanzó el límite de uso de memoria)."},
    {707, "Error de la biblioteca Lzma (formato de archivo no reconocido)."},
    {708, "Error de la biblioteca Lzma (opciones no válidas o no compatibles)."},
    {709, "Error de datos de la biblioteca Lzma."},
    {710, "Error de la biblioteca Lzma (fin inesperado de la entrada)."},
    {711, "Error de programación de la biblioteca Lzma."},
    {800, "Error de la biblioteca Zstd (formato de trama desconocido)."},
    {801, "Error de la biblioteca Zstd (ventana demasiado grande)."},
    {802, "Error de datos de la biblioteca Zstd."},
    {803, "Error de la biblioteca Zstd (la suma de comprobación no coincide)."},
    {804, "Error de memoria de la biblioteca Zstd."},
    {805, "Error de la biblioteca Zstd (se necesita un diccionario)."},
    {900, "Error de datos Deflate64."},
};
}  // namespace

extern const Translation kTranslationEs = {
    "es", "Español", kMessages, std::size(kMessages), kKitErrors, std::size(kKitErrors)};
