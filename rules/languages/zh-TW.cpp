// Traditional Chinese (繁體中文)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "ZIP 自解壓縮程式"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "ZIP 自解壓縮程式"},
    {Message::kDefaultCaption, "選擇目的地資料夾"},
    {Message::kOkButton, "確定"},
    {Message::kCancelButton, "取消"},
    {Message::kDialogOk, "確定(&O)"},
    {Message::kDialogCancel, "取消(&C)"},
    {Message::kYesButton, "是(&Y)"},
    {Message::kYesToAllButton, "全部皆是(&A)"},
    {Message::kNoButton, "否(&N)"},
    {Message::kNoToAllButton, "全部皆否(&O)"},
    {Message::kAcceptButton, "我接受(&A)"},
    {Message::kChooseFolder, "選擇資料夾"},
    {Message::kOverwriteFile, "是否覆寫檔案 %s？"},
    {Message::kPasswordForFile, "請輸入檔案 %s 的密碼"},
    {Message::kStopExtraction, "是否停止解壓縮？"},
    {Message::kFilesExtracted, "已解壓縮 %u 個檔案！"},
    {Message::kEntrySkipped, "已略過 %u 個項目：%s"},
    {Message::kEntriesSkipped, "已略過 %u 個項目：%s"},
    {Message::kAndMore, "\n以及其他 %u 個"},
    {Message::kEncryptionUnsupported, "不支援其加密方式"},
    {Message::kMethodUnsupported, "不支援壓縮方法 %u"},
    {Message::kPathTooLongForWindows, "路徑對 Windows 而言太長"},
    {Message::kCannotCreate, "Windows 無法建立它：%s"},
    {Message::kLeadsOut, "指向目的地資料夾之外"},
    {Message::kFinalDotOrBlank, "Windows 會移除其結尾的句點或空格"},
    {Message::kDeviceName, "Windows 中的裝置名稱"},
    {Message::kNotRunEntry, "不是 Run 項目 (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "選項檔案"},
    {Message::kCannotWrite, "無法寫入輸出檔案 %s！\n%s"},
    {Message::kCannotStart, "無法啟動 %s！\n%s"},
    {Message::kNoSuchProgram, "無法啟動 %s：沒有該名稱的已解壓縮檔案或程式。"},
    {Message::kCannotRemove, "無法移除："},
    {Message::kOptionsTooLarge, "錯誤：sfx.ini 大於 64 KB。"},
    {Message::kBannerTooLarge, "錯誤：橫幅 %s 大於 %u x %u 像素或 16 MB。"},
    {Message::kLicenseMissing, "錯誤：授權合約 %s 不在壓縮檔中或大於 1 MB。"},
    {Message::kLogNotOpened, "錯誤：無法開啟記錄檔 %s。"},
    {Message::kCorruptedFile, "檔案已損毀！正在結束...\n"},
    {Message::kNoDestination, "錯誤：找不到目的地資料夾。"},
    {Message::kDestinationTooLong, "錯誤：目的地路徑太長。"},
    {Message::kVariableNotSet, "錯誤：未設定 %.*s。"},
    {Message::kDestinationNotEntered, "錯誤：未輸入目的地路徑。"},
    {Message::kCommandLineHelp,
     "參數（位於命令列開頭，不區分大小寫）：\n"
     "/S  自動模式：不顯示視窗，不提問，取代現有檔案；發生錯誤時以其結束代碼結束執行\n"
     "/D=資料夾  目的地，即該行的其餘部分（%NAME% 會展開）\n"
     "/P=密碼  密碼，含有空格時以 \"引號\" 括住\n"
     "/LOG=檔案  執行記錄，附加到該檔案結尾（UTF-8），含有空格時以 \"引號\" 括住（%NAME% 會展開）\n"
     "/? 或 /help  此清單\n"
     "\n"
     "結束代碼：\n"
     "0  完成（使用 Wait 或 Cleanup 時為 Run 的結束代碼）\n"
     "1  已取消\n"
     "2  壓縮檔已損毀\n"
     "3  無法寫入某個檔案\n"
     "4  已略過項目，未啟動任何程式\n"
     "5  無法建立或進入目的地\n"
     "6  參數中有一個字不是任何參數\n"
     "7  sfx.ini、橫幅或授權合約太大或遺失\n"
     "8  密碼錯誤或未提供\n"
     "9  無法開啟記錄檔\n"
     "255  壓縮檔中沒有項目\n"
     "9009  無法啟動 RunBefore 或 Run"},
};
const KitErrorText kKitErrors[] = {
    {1, "不是超級使用者。"},
    {2, "沒有此檔案或目錄。"},
    {4, "系統呼叫已中斷。"},
    {5, "I/O 錯誤。"},
    {6, "沒有此裝置或位址。"},
    {9, "錯誤的檔案編號。"},
    {12, "空間不足。"},
    {13, "權限遭拒。"},
    {14, "錯誤的位址。"},
    {17, "檔案已存在。"},
    {18, "跨裝置連結。"},
    {19, "沒有此裝置。"},
    {20, "不是目錄。"},
    {21, "是目錄。"},
    {22, "無效的引數。"},
    {23, "檔案表溢位。"},
    {24, "開啟的檔案過多。"},
    {27, "檔案太大。"},
    {28, "裝置上沒有剩餘空間。"},
    {29, "無效的定位。"},
    {30, "唯讀檔案系統。"},
    {101, "檔案已損毀或不是 ZIP 檔案。"},
    {102, "CRC 不符。"},
    {103, "未設定分割壓縮檔的回呼物件。"},
    {113, "為要解密的檔案設定的密碼不正確。"},
    {120, "在壓縮檔中找不到中央目錄（或嘗試開啟的不是分段壓縮檔的最後一個磁碟區）。"},
    {121, "在壓縮檔的預期位置找不到 Zip64 中央目錄簽章。"},
    {123, "WinZip AES 解密資料中的驗證碼不符。"},
    {503, "Zlib 程式庫錯誤（資料流錯誤）。"},
    {504, "Zlib 程式庫錯誤（資料錯誤）。"},
    {505, "記憶體不足。"},
    {506, "Zlib 程式庫錯誤（緩衝區錯誤）。"},
    {507, "Zlib 程式庫錯誤（版本錯誤）。"},
    {600, "Bzlib 程式庫順序錯誤。"},
    {601, "Bzlib 程式庫參數錯誤。"},
    {602, "Bzlib 程式庫記憶體錯誤。"},
    {603, "Bzlib 程式庫資料錯誤。"},
    {604, "Bzlib 程式庫錯誤（無效的魔術值）。"},
    {605, "Bzlib 程式庫 I/O 錯誤。"},
    {606, "Bzlib 程式庫錯誤（非預期的檔案結尾）。"},
    {607, "Bzlib 程式庫錯誤（緩衝區已滿）。"},
    {608, "Bzlib 程式庫設定錯誤。"},
    {609, "Bzlib 程式庫內部錯誤。"},
    {703, "Lzma 程式庫錯誤（不支援的完整性檢查）。"},
    {705, "Lzma 程式庫記憶體錯誤。"},
    {706, "Lzma 程式庫錯誤（已達記憶體使用限制）。"},
    {707, "Lzma 程式庫錯誤（無法辨識檔案格式）。"},
    {708, "Lzma 程式庫錯誤（選項無效或不受支援）。"},
    {709, "Lzma 程式庫資料錯誤。"},
    {710, "Lzma 程式庫錯誤（輸入非預期結束）。"},
    {711, "Lzma 程式庫程式設計錯誤。"},
    {800, "Zstd 程式庫錯誤（未知的框架格式）。"},
    {801, "Zstd 程式庫錯誤（視窗過大）。"},
    {802, "Zstd 程式庫資料錯誤。"},
    {803, "Zstd 程式庫錯誤（總和檢查碼不符）。"},
    {804, "Zstd 程式庫記憶體錯誤。"},
    {805, "Zstd 程式庫錯誤（需要字典）。"},
    {900, "Deflate64 資料錯誤。"},
};
}  // namespace

extern const Translation kTranslationZhTW = {
    "zh-TW", "繁體中文", kMessages, std::size(kMessages), kKitErrors, std::size(kKitErrors)};
