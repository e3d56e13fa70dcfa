// Japanese (日本語)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "ZIP 自己解凍プログラム"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "ZIP 自己解凍プログラム"},
    {Message::kDefaultCaption, "展開先のフォルダーを選択してください"},
    {Message::kOkButton, "OK"},
    {Message::kCancelButton, "キャンセル"},
    {Message::kDialogOk, "OK(&O)"},
    {Message::kDialogCancel, "キャンセル(&C)"},
    {Message::kYesButton, "はい(&Y)"},
    {Message::kYesToAllButton, "すべてはい(&A)"},
    {Message::kNoButton, "いいえ(&N)"},
    {Message::kNoToAllButton, "すべていいえ(&O)"},
    {Message::kAcceptButton, "同意する(&A)"},
    {Message::kChooseFolder, "フォルダーの選択"},
    {Message::kOverwriteFile, "ファイル %s を上書きしますか?"},
    {Message::kPasswordForFile, "ファイル %s のパスワードを入力してください"},
    {Message::kStopExtraction, "展開を中止しますか?"},
    {Message::kFilesExtracted, "%u 個のファイルを展開しました。"},
    {Message::kEntrySkipped, "%u 個の項目をスキップしました:%s"},
    {Message::kEntriesSkipped, "%u 個の項目をスキップしました:%s"},
    {Message::kAndMore, "\nほか %u 個"},
    {Message::kEncryptionUnsupported, "この暗号化はサポートされていません"},
    {Message::kMethodUnsupported, "圧縮方式 %u はサポートされていません"},
    {Message::kPathTooLongForWindows, "パスが Windows には長すぎます"},
    {Message::kCannotCreate, "Windows で作成できません: %s"},
    {Message::kLeadsOut, "展開先フォルダーの外を指しています"},
    {Message::kFinalDotOrBlank, "末尾のピリオドまたは空白が Windows で削除されます"},
    {Message::kDeviceName, "Windows のデバイス名です"},
    {Message::kNotRunEntry, "Run の項目ではありません (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "オプション ファイルです"},
    {Message::kCannotWrite, "出力ファイル %s に書き込めませんでした。\n%s"},
    {Message::kCannotStart, "%s を起動できませんでした。\n%s"},
    {Message::kNoSuchProgram,
     "%s を起動できませんでした: その名前の展開済みファイルまたはプログラムがありません。"},
    {Message::kCannotRemove, "削除できませんでした:"},
    {Message::kOptionsTooLarge, "エラー: sfx.ini が 64 KB を超えています。"},
    {Message::kBannerTooLarge, "エラー: バナー %s が %u x %u ピクセルまたは 16 MB を超えています。"},
    {Message::kLicenseMissing, "エラー: ライセンス %s がアーカイブにないか、1 MB を超えています。"},
    {Message::kLogNotOpened, "エラー: ログ ファイル %s を開けません。"},
    {Message::kCorruptedFile, "ファイルが壊れています。終了します...\n"},
    {Message::kNoDestination, "エラー: 展開先フォルダーが見つかりません。"},
    {Message::kDestinationTooLong, "エラー: 展開先のパスが長すぎます。"},
    {Message::kVariableNotSet, "エラー: %.*s が設定されていません。"},
    {Message::kDestinationNotEntered, "エラー: 展開先のパスが入力されていません。"},
    {Message::kCommandLineHelp,
     "スイッチ (コマンド ラインの先頭に置きます。大文字と小文字は区別しません):\n"
     "/S  無人モード: "
     "ウィンドウも質問も表示せず、既存のファイルを置き換えます。エラーが起きるとその終了コードで終了します\n"
     "/D=フォルダー  展開先 (行の残りすべて。%NAME% は展開されます)\n"
     "/P=パスワード  パスワード (空白を含む場合は \"引用符\" で囲みます)\n"
     "/LOG=ファイル  実行の記録、ファイルの末尾に追加 (UTF-8。空白を含む場合は \"引用符\" で囲みます。"
     "%NAME% は展開されます)\n"
     "/? または /help  この一覧\n"
     "\n"
     "終了コード:\n"
     "0  完了 (Wait または Cleanup の場合は Run の終了コード)\n"
     "1  キャンセルされました\n"
     "2  アーカイブが壊れています\n"
     "3  ファイルを書き込めませんでした\n"
     "4  項目をスキップしたため、何も起動しませんでした\n"
     "5  展開先を作成できないか、開けません\n"
     "6  スイッチの中にどのスイッチでもない語があります\n"
     "7  sfx.ini、バナー、またはライセンスが大きすぎるか、ありません\n"
     "8  パスワードが違うか、指定されていません\n"
     "9  ログを開けません\n"
     "255  アーカイブに項目がありません\n"
     "9009  RunBefore または Run を起動できませんでした"},
};
const KitErrorText kKitErrors[] = {
    {1, "スーパーユーザーではありません。"},
    {2, "そのようなファイルまたはディレクトリはありません。"},
    {4, "システム コールが中断されました。"},
    {5, "I/O エラーです。"},
    {6, "そのようなデバイスまたはアドレスはありません。"},
    {9, "ファイル番号が正しくありません。"},
    {12, "領域が不足しています。"},
    {13, "アクセスが拒否されました。"},
    {14, "アドレスが正しくありません。"},
    {17, "ファイルが存在します。"},
    {18, "デバイスをまたぐリンクです。"},
    {19, "そのようなデバイスはありません。"},
    {20, "ディレクトリではありません。"},
    {21, "ディレクトリです。"},
    {22, "引数が無効です。"},
    {23, "ファイル テーブルがオーバーフローしました。"},
    {24, "開いているファイルが多すぎます。"},
    {27, "ファイルが大きすぎます。"},
    {28, "デバイスに空き領域がありません。"},
    {29, "シークが無効です。"},
    {30, "読み取り専用のファイル システムです。"},
    {101, "壊れているか、ZIP ファイルではありません。"},
    {102, "CRC が一致しません。"},
    {103, "分割アーカイブのコールバック オブジェクトが設定されていません。"},
    {113, "復号するファイルのパスワードが正しくありません。"},
    {120, "アーカイブにセントラル ディレクトリが見つかりません "
          "(または分割アーカイブの最後ではないボリュームを開こうとしました)。"},
    {121, "Zip64 セントラル ディレクトリの署名がアーカイブの予期した位置に見つかりません。"},
    {123, "WinZip AES で復号したデータの認証コードが一致しません。"},
    {503, "Zlib ライブラリ エラー (ストリーム エラー)。"},
    {504, "Zlib ライブラリ エラー (データ エラー)。"},
    {505, "メモリが不足しています。"},
    {506, "Zlib ライブラリ エラー (バッファー エラー)。"},
    {507, "Zlib ライブラリ エラー (バージョン エラー)。"},
    {600, "Bzlib ライブラリのシーケンス エラーです。"},
    {601, "Bzlib ライブラリのパラメーター エラーです。"},
    {602, "Bzlib ライブラリのメモリ エラーです。"},
    {603, "Bzlib ライブラリのデータ エラーです。"},
    {604, "Bzlib ライブラリ エラー (マジック値が無効です)。"},
    {605, "Bzlib ライブラリの I/O エラーです。"},
    {606, "Bzlib ライブラリ エラー (予期しない EOF です)。"},
    {607, "Bzlib ライブラリ エラー (バッファーがいっぱいです)。"},
    {608, "Bzlib ライブラリの構成エラーです。"},
    {609, "Bzlib ライブラリの内部エラーです。"},
    {703, "Lzma ライブラリ エラー (サポートされていない整合性チェックです)。"},
    {705, "Lzma ライブラリのメモリ エラーです。"},
    {706, "Lzma ライブラリ エラー (メモリ使用量の上限に達しました)。"},
    {707, "Lzma ライブラリ エラー (ファイル形式を認識できません)。"},
    {708, "Lzma ライブラリ エラー (オプションが無効であるか、サポートされていません)。"},
    {709, "Lzma ライブラリのデータ エラーです。"},
    {710, "Lzma ライブラリ エラー (入力が予期せず終了しました)。"},
    {711, "Lzma ライブラリのプログラミング エラーです。"},
    {800, "Zstd ライブラリ エラー (不明なフレーム形式です)。"},
    {801, "Zstd ライブラリ エラー (ウィンドウが大きすぎます)。"},
    {802, "Zstd ライブラリのデータ エラーです。"},
    {803, "Zstd ライブラリ エラー (チェックサムが一致しません)。"},
    {804, "Zstd ライブラリのメモリ エラーです。"},
    {805, "Zstd ライブラリ エラー (辞書が必要です)。"},
    {900, "Deflate64 のデータ エラーです。"},
};
}  // namespace

extern const Translation kTranslationJa = {
    "ja", "日本語", kMessages, std::size(kMessages), kKitErrors, std::size(kKitErrors)};
