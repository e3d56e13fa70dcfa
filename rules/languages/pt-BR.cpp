// Brazilian Portuguese (Português (Brasil))
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "Arquivo ZIP autoextraível"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "Arquivo ZIP autoextraível"},
    {Message::kDefaultCaption, "Escolher a pasta de destino"},
    {Message::kOkButton, "OK"},
    {Message::kCancelButton, "Cancelar"},
    {Message::kDialogOk, "&OK"},
    {Message::kDialogCancel, "&Cancelar"},
    {Message::kYesButton, "&Sim"},
    {Message::kYesToAllButton, "Sim para &todos"},
    {Message::kNoButton, "&Não"},
    {Message::kNoToAllButton, "Não p&ara todos"},
    {Message::kAcceptButton, "Eu &aceito"},
    {Message::kChooseFolder, "Escolher uma pasta"},
    {Message::kOverwriteFile, "Substituir o arquivo %s?"},
    {Message::kPasswordForFile, "Digite a senha do arquivo %s"},
    {Message::kStopExtraction, "Parar a extração?"},
    {Message::kFilesExtracted, "Arquivos extraídos: %u"},
    {Message::kEntrySkipped, "%u entrada ignorada:%s"},
    {Message::kEntriesSkipped, "%u entradas ignoradas:%s"},
    {Message::kAndMore, "\ne mais %u"},
    {Message::kEncryptionUnsupported, "sua criptografia não é compatível"},
    {Message::kMethodUnsupported, "o método de compactação %u não é compatível"},
    {Message::kPathTooLongForWindows, "o caminho é longo demais para o Windows"},
    {Message::kCannotCreate, "o Windows não pode criá-lo: %s"},
    {Message::kLeadsOut, "leva para fora da pasta de destino"},
    {Message::kFinalDotOrBlank, "o Windows removeria o ponto ou o espaço final"},
    {Message::kDeviceName, "um nome de dispositivo no Windows"},
    {Message::kNotRunEntry, "não é a entrada Run (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "o arquivo de opções"},
    {Message::kCannotWrite, "Não foi possível gravar o arquivo de saída %s!\n%s"},
    {Message::kCannotStart, "Não foi possível iniciar %s!\n%s"},
    {Message::kNoSuchProgram,
     "Não foi possível iniciar %s: não há arquivo extraído nem programa com esse nome."},
    {Message::kCannotRemove, "Não foi possível remover:"},
    {Message::kOptionsTooLarge, "Erro: sfx.ini é maior que 64 KB."},
    {Message::kBannerTooLarge, "Erro: o banner %s é maior que %u x %u pixels ou 16 MB."},
    {Message::kLicenseMissing, "Erro: a licença %s não está no arquivo compactado ou é maior que 1 MB."},
    {Message::kLogNotOpened, "Erro: não foi possível abrir o arquivo de log %s."},
    {Message::kCorruptedFile, "Arquivo corrompido! Saindo...\n"},
    {Message::kNoDestination, "Erro: não foi possível encontrar a pasta de destino."},
    {Message::kDestinationTooLong, "Erro: o caminho de destino é longo demais."},
    {Message::kVariableNotSet, "Erro: %.*s não está definida."},
    {Message::kDestinationNotEntered, "Erro: o caminho de destino não foi informado."},
    {Message::kCommandLineHelp,
     "Opções, no início da linha de comando, em maiúsculas ou minúsculas:\n"
     "/S  silencioso: nenhuma janela, nenhuma pergunta, arquivos existentes "
     "substituídos; um erro encerra a execução com seu código de saída\n"
     "/D=pasta  o destino, o resto da linha (%NAME% é expandido)\n"
     "/P=senha  a senha, entre \"aspas\" quando contém um espaço\n"
     "/LOG=arquivo  o que a execução faz, acrescentado ao final de arquivo (UTF-8), entre \"aspas\" "
     "quando contém um espaço (%NAME% é expandido)\n"
     "/? ou /help  esta lista\n"
     "\n"
     "Códigos de saída:\n"
     "0  concluído (com Wait ou Cleanup: o código de saída de Run)\n"
     "1  cancelado\n"
     "2  um arquivo compactado danificado\n"
     "3  não foi possível gravar um arquivo\n"
     "4  entradas ignoradas, nada iniciado\n"
     "5  o destino não pode ser criado nem aberto\n"
     "6  uma palavra entre as opções não é nenhuma delas\n"
     "7  sfx.ini, o banner ou a licença é grande demais ou está ausente\n"
     "8  uma senha incorreta ou ausente\n"
     "9  o log não pode ser aberto\n"
     "255  o arquivo compactado não tem entradas\n"
     "9009  não foi possível iniciar RunBefore ou Run"},
};
const KitErrorText kKitErrors[] = {
    {1, "Não é superusuário."},
    {2, "Arquivo ou diretório inexistente."},
    {4, "Chamada de sistema interrompida."},
    {5, "Erro de E/S."},
    {6, "Dispositivo ou endereço inexistente."},
    {9, "Número de arquivo inválido."},
    {12, "Espaço insuficiente."},
    {13, "Permissão negada."},
    {14, "Endereço inválido."},
    {17, "O arquivo já existe."},
    {18, "Link entre dispositivos."},
    {19, "Dispositivo inexistente."},
    {20, "Não é um diretório."},
    {21, "É um diretório."},
    {22, "Argumento inválido."},
    {23, "Estouro da tabela de arquivos."},
    {24, "Arquivos abertos demais."},
    {27, "Arquivo grande demais."},
    {28, "Não há espaço disponível no dispositivo."},
    {29, "Posicionamento inválido."},
    {30, "Sistema de arquivos somente leitura."},
    {101, "Arquivo danificado ou que não é ZIP."},
    {102, "O CRC não confere."},
    {103, "Nenhum objeto de retorno de chamada definido para arquivos divididos."},
    {113, "Senha incorreta para o arquivo sendo descriptografado."},
    {120, "O diretório central não foi encontrado no arquivo compactado (ou houve uma tentativa de abrir um "
          "volume que não é o último de um arquivo segmentado)."},
    {121,
     "A assinatura do diretório central Zip64 não foi encontrada no local esperado do arquivo compactado."},
    {123, "O código de autenticação dos dados descriptografados com WinZip AES não confere."},
    {503, "Erro da biblioteca Zlib (erro de fluxo)."},
    {504, "Erro da biblioteca Zlib (erro de dados)."},
    {505, "Memória insuficiente."},
    {506, "Erro da biblioteca Zlib (erro de buffer)."},
    {507, "Erro da biblioteca Zlib (erro de versão)."},
    {600, "Erro de sequência da biblioteca Bzlib."},
    {601, "Erro de parâmetros da biblioteca Bzlib."},
    {602, "Erro de memória da biblioteca Bzlib."},
    {603, "Erro de dados da biblioteca Bzlib."},
    {604, "Erro da biblioteca Bzlib (valor mágico inválido)."},
    {605, "Erro de E/S da biblioteca Bzlib."},
    {606, "Erro da biblioteca Bzlib (fim de arquivo inesperado)."},
    {607, "Erro da biblioteca Bzlib (buffer cheio)."},
    {608, "Erro de configuração da biblioteca Bzlib."},
    {609, "Erro interno da biblioteca Bzlib."},
    {703, "Erro da biblioteca Lzma (verificação de integridade não suportada)."},
    {705, "Erro de memória da biblioteca Lzma."},
    {706, "Erro da biblioteca Lzma (limite de uso de memória atingido)."},
    {707, "Erro da biblioteca Lzma (formato de arquivo não reconhecido)."},
    {708, "Erro da biblioteca Lzma (opções inválidas ou não suportadas)."},
    {709, "Erro de dados da biblioteca Lzma."},
    {710, "Erro da biblioteca Lzma (fim inesperado da entrada)."},
    {711, "Erro de programação da biblioteca Lzma."},
    {800, "Erro da biblioteca Zstd (formato de quadro desconhecido)."},
    {801, "Erro da biblioteca Zstd (janela grande demais)."},
    {802, "Erro de dados da biblioteca Zstd."},
    {803, "Erro da biblioteca Zstd (a soma de verificação não confere)."},
    {804, "Erro de memória da biblioteca Zstd."},
    {805, "Erro da biblioteca Zstd (dicionário necessário)."},
    {900, "Erro de dados Deflate64."},
};
}  // namespace

extern const Translation kTranslationPtBR = {
    "pt-BR", "Português (Brasil)", kMessages, std::size(kMessages), kKitErrors, std::size(kKitErrors)};
