// Simplified Chinese (简体中文)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "ZIP 自解压程序"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "ZIP 自解压程序"},
    {Message::kDefaultCaption, "选择目标文件夹"},
    {Message::kOkButton, "确定"},
    {Message::kCancelButton, "取消"},
    {Message::kDialogOk, "确定(&O)"},
    {Message::kDialogCancel, "取消(&C)"},
    {Message::kYesButton, "是(&Y)"},
    {Message::kYesToAllButton, "全是(&A)"},
    {Message::kNoButton, "否(&N)"},
    {Message::kNoToAllButton, "全否(&O)"},
    {Message::kAcceptButton, "我接受(&A)"},
    {Message::kChooseFolder, "选择文件夹"},
    {Message::kOverwriteFile, "是否覆盖文件 %s？"},
    {Message::kPasswordForFile, "请输入文件 %s 的密码"},
    {Message::kStopExtraction, "是否停止解压缩？"},
    {Message::kFilesExtracted, "已解压缩 %u 个文件！"},
    {Message::kEntrySkipped, "已跳过 %u 个项目：%s"},
    {Message::kEntriesSkipped, "已跳过 %u 个项目：%s"},
    {Message::kAndMore, "\n以及其他 %u 个"},
    {Message::kEncryptionUnsupported, "不支持其加密方式"},
    {Message::kMethodUnsupported, "不支持压缩方法 %u"},
    {Message::kPathTooLongForWindows, "路径对于 Windows 而言太长"},
    {Message::kCannotCreate, "Windows 无法创建它：%s"},
    {Message::kLeadsOut, "指向目标文件夹之外"},
    {Message::kFinalDotOrBlank, "Windows 会删除其末尾的句点或空格"},
    {Message::kDeviceName, "Windows 中的设备名称"},
    {Message::kNotRunEntry, "不是 Run 项目 (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "选项文件"},
    {Message::kCannotWrite, "无法写入输出文件 %s！\n%s"},
    {Message::kCannotStart, "无法启动 %s！\n%s"},
    {Message::kNoSuchProgram, "无法启动 %s：没有该名称的已解压文件或程序。"},
    {Message::kCannotRemove, "无法删除："},
    {Message::kOptionsTooLarge, "错误：sfx.ini 大于 64 KB。"},
    {Message::kBannerTooLarge, "错误：横幅 %s 大于 %u x %u 像素或 16 MB。"},
    {Message::kLicenseMissing, "错误：许可协议 %s 不在压缩包中或大于 1 MB。"},
    {Message::kLogNotOpened, "错误：无法打开日志文件 %s。"},
    {Message::kCorruptedFile, "文件已损坏！正在退出...\n"},
    {Message::kNoDestination, "错误：找不到目标文件夹。"},
    {Message::kDestinationTooLong, "错误：目标路径太长。"},
    {Message::kVariableNotSet, "错误：未设置 %.*s。"},
    {Message::kDestinationNotEntered, "错误：未输入目标路径。"},
    {Message::kCommandLineHelp,
     "开关（位于命令行开头，不区分大小写）：\n"
     "/S  无人参与：不显示窗口，不提问，替换现有文件；出错时以相应的退出代码结束运行\n"
     "/D=文件夹  目标，即该行的其余部分（%NAME% 会被展开）\n"
     "/P=密码  密码，包含空格时用 \"引号\" 括起来\n"
     "/LOG=文件  运行记录，追加到该文件末尾（UTF-8），包含空格时用 \"引号\" 括起来（%NAME% 会被展开）\n"
     "/? 或 /help  此列表\n"
     "\n"
     "退出代码：\n"
     "0  完成（使用 Wait 或 Cleanup 时为 Run 的退出代码）\n"
     "1  已取消\n"
     "2  压缩包已损坏\n"
     "3  无法写入某个文件\n"
     "4  已跳过项目，未启动任何程序\n"
     "5  无法创建或进入目标文件夹\n"
     "6  开关中有一个词不是任何开关\n"
     "7  sfx.ini、横幅或许可协议太大或缺失\n"
     "8  密码错误或未提供\n"
     "9  无法打开日志\n"
     "255  压缩包中没有项目\n"
     "9009  无法启动 RunBefore 或 Run"},
};
const KitErrorText kKitErrors[] = {
    {1, "不是超级用户。"},
    {2, "没有那个文件或目录。"},
    {4, "系统调用被中断。"},
    {5, "I/O 错误。"},
    {6, "没有那个设备或地址。"},
    {9, "错误的文件编号。"},
    {12, "空间不足。"},
    {13, "权限被拒绝。"},
    {14, "错误的地址。"},
    {17, "文件已存在。"},
    {18, "跨设备链接。"},
    {19, "没有那个设备。"},
    {20, "不是目录。"},
    {21, "是一个目录。"},
    {22, "无效的参数。"},
    {23, "文件表溢出。"},
    {24, "打开的文件过多。"},
    {27, "文件过大。"},
    {28, "设备上没有剩余空间。"},
    {29, "非法定位。"},
    {30, "只读文件系统。"},
    {101, "文件已损坏或不是 ZIP 文件。"},
    {102, "CRC 不匹配。"},
    {103, "未设置分卷压缩包的回调对象。"},
    {113, "为要解密的文件设置的密码不正确。"},
    {120, "在压缩包中找不到中央目录（或者试图打开的不是分段压缩包的最后一卷）。"},
    {121, "在压缩包的预期位置找不到 Zip64 中央目录签名。"},
    {123, "WinZip AES 解密数据中的身份验证代码不匹配。"},
    {503, "Zlib 库错误（流错误）。"},
    {504, "Zlib 库错误（数据错误）。"},
    {505, "内存不足。"},
    {506, "Zlib 库错误（缓冲区错误）。"},
    {507, "Zlib 库错误（版本错误）。"},
    {600, "Bzlib 库顺序错误。"},
    {601, "Bzlib 库参数错误。"},
    {602, "Bzlib 库内存错误。"},
    {603, "Bzlib 库数据错误。"},
    {604, "Bzlib 库错误（无效的幻数）。"},
    {605, "Bzlib 库 I/O 错误。"},
    {606, "Bzlib 库错误（意外的文件结尾）。"},
    {607, "Bzlib 库错误（缓冲区已满）。"},
    {608, "Bzlib 库配置错误。"},
    {609, "Bzlib 库内部错误。"},
    {703, "Lzma 库错误（不支持的完整性检查）。"},
    {705, "Lzma 库内存错误。"},
    {706, "Lzma 库错误（已达到内存使用限制）。"},
    {707, "Lzma 库错误（无法识别文件格式）。"},
    {708, "Lzma 库错误（选项无效或不受支持）。"},
    {709, "Lzma 库数据错误。"},
    {710, "Lzma 库错误（输入意外结束）。"},
    {711, "Lzma 库编程错误。"},
    {800, "Zstd 库错误（未知的帧格式）。"},
    {801, "Zstd 库错误（窗口过大）。"},
    {802, "Zstd 库数据错误。"},
    {803, "Zstd 库错误（校验和不匹配）。"},
    {804, "Zstd 库内存错误。"},
    {805, "Zstd 库错误（需要字典）。"},
    {900, "Deflate64 数据错误。"},
};
}  // namespace

extern const Translation kTranslationZhCN = {
    "zh-CN", "简体中文", kMessages, std::size(kMessages), kKitErrors, std::size(kKitErrors)};
