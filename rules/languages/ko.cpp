// Korean (한국어)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "ZIP 자동 압축 풀기 프로그램"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "ZIP 자동 압축 풀기 프로그램"},
    {Message::kDefaultCaption, "대상 폴더 선택"},
    {Message::kOkButton, "확인"},
    {Message::kCancelButton, "취소"},
    {Message::kDialogOk, "확인(&O)"},
    {Message::kDialogCancel, "취소(&C)"},
    {Message::kYesButton, "예(&Y)"},
    {Message::kYesToAllButton, "모두 예(&A)"},
    {Message::kNoButton, "아니요(&N)"},
    {Message::kNoToAllButton, "모두 아니요(&O)"},
    {Message::kAcceptButton, "동의함(&A)"},
    {Message::kChooseFolder, "폴더 선택"},
    {Message::kOverwriteFile, "%s 파일을 덮어쓰시겠습니까?"},
    {Message::kPasswordForFile, "%s 파일의 암호를 입력하세요"},
    {Message::kStopExtraction, "압축 풀기를 중지하시겠습니까?"},
    {Message::kFilesExtracted, "파일 %u개의 압축을 풀었습니다."},
    {Message::kEntrySkipped, "항목 %u개를 건너뛰었습니다:%s"},
    {Message::kEntriesSkipped, "항목 %u개를 건너뛰었습니다:%s"},
    {Message::kAndMore, "\n외 %u개"},
    {Message::kEncryptionUnsupported, "암호화 방식이 지원되지 않음"},
    {Message::kMethodUnsupported, "압축 방식 %u은(는) 지원되지 않음"},
    {Message::kPathTooLongForWindows, "Windows에서 사용하기에 경로가 너무 김"},
    {Message::kCannotCreate, "Windows에서 만들 수 없음: %s"},
    {Message::kLeadsOut, "대상 폴더 밖을 가리킴"},
    {Message::kFinalDotOrBlank, "Windows가 끝의 마침표나 공백을 없앰"},
    {Message::kDeviceName, "Windows의 장치 이름"},
    {Message::kNotRunEntry, "Run 항목이 아님(ExtractAll=0)"},
    {Message::kOptionsFileEntry, "옵션 파일"},
    {Message::kCannotWrite, "출력 파일 %s을(를) 쓸 수 없습니다!\n%s"},
    {Message::kCannotStart, "%s을(를) 시작할 수 없습니다!\n%s"},
    {Message::kNoSuchProgram,
     "%s을(를) 시작할 수 없습니다. 그런 이름의 압축을 푼 파일이나 프로그램이 없습니다."},
    {Message::kCannotRemove, "제거할 수 없음:"},
    {Message::kOptionsTooLarge, "오류: sfx.ini가 64KB보다 큽니다."},
    {Message::kBannerTooLarge, "오류: 배너 %s이(가) %u x %u 픽셀 또는 16MB보다 큽니다."},
    {Message::kLicenseMissing, "오류: 라이선스 %s이(가) 아카이브에 없거나 1MB보다 큽니다."},
    {Message::kLogNotOpened, "오류: 로그 파일 %s을(를) 열 수 없습니다."},
    {Message::kCorruptedFile, "손상된 파일입니다! 종료하는 중...\n"},
    {Message::kNoDestination, "오류: 대상 폴더를 찾을 수 없습니다."},
    {Message::kDestinationTooLong, "오류: 대상 경로가 너무 깁니다."},
    {Message::kVariableNotSet, "오류: %.*s이(가) 설정되지 않았습니다."},
    {Message::kDestinationNotEntered, "오류: 대상 경로를 입력하지 않았습니다."},
    {Message::kCommandLineHelp,
     "스위치(명령줄 맨 앞에 두며 대/소문자를 구분하지 않음):\n"
     "/S  무인 모드: 창도 질문도 없이 기존 파일을 바꿉니다. 오류가 나면 해당 종료 코드로 실행을 끝냅니다\n"
     "/D=폴더  대상, 줄의 나머지 전체(%NAME%은(는) 확장됨)\n"
     "/P=암호  암호, 공백이 있으면 \"따옴표\"로 묶음\n"
     "/LOG=파일  실행 기록, 파일 끝에 추가(UTF-8), 공백이 있으면 \"따옴표\"로 묶음"
     "(%NAME%은(는) 확장됨)\n"
     "/? 또는 /help  이 목록\n"
     "\n"
     "종료 코드:\n"
     "0  완료(Wait 또는 Cleanup 사용 시: Run의 종료 코드)\n"
     "1  취소됨\n"
     "2  손상된 아카이브\n"
     "3  파일을 쓸 수 없음\n"
     "4  항목을 건너뛰어 아무것도 시작하지 않음\n"
     "5  대상을 만들거나 열 수 없음\n"
     "6  스위치 중에 어떤 스위치도 아닌 단어가 있음\n"
     "7  sfx.ini, 배너 또는 라이선스가 너무 크거나 없음\n"
     "8  잘못된 암호 또는 암호 없음\n"
     "9  로그를 열 수 없음\n"
     "255  아카이브에 항목이 없음\n"
     "9009  RunBefore 또는 Run을 시작할 수 없음"},
};
const KitErrorText kKitErrors[] = {
    {1, "수퍼유저가 아닙니다."},
    {2, "해당 파일 또는 디렉터리가 없습니다."},
    {4, "시스템 호출이 중단되었습니다."},
    {5, "I/O 오류입니다."},
    {6, "해당 장치 또는 주소가 없습니다."},
    {9, "잘못된 파일 번호입니다."},
    {12, "공간이 부족합니다."},
    {13, "권한이 거부되었습니다."},
    {14, "잘못된 주소입니다."},
    {17, "파일이 있습니다."},
    {18, "장치 간 링크입니다."},
    {19, "해당 장치가 없습니다."},
    {20, "디렉터리가 아닙니다."},
    {21, "디렉터리입니다."},
    {22, "잘못된 인수입니다."},
    {23, "파일 테이블 오버플로입니다."},
    {24, "열린 파일이 너무 많습니다."},
    {27, "파일이 너무 큽니다."},
    {28, "장치에 남은 공간이 없습니다."},
    {29, "잘못된 위치 이동입니다."},
    {30, "읽기 전용 파일 시스템입니다."},
    {101, "손상되었거나 ZIP 파일이 아닙니다."},
    {102, "CRC가 일치하지 않습니다."},
    {103, "분할 아카이브의 콜백 개체가 설정되지 않았습니다."},
    {113, "암호를 해독할 파일의 암호가 잘못되었습니다."},
    {120, "아카이브에서 중앙 디렉터리를 찾을 수 없습니다(또는 분할된 아카이브의 마지막이 아닌 볼륨을 열려고 "
          "했습니다)."},
    {121, "아카이브의 예상 위치에서 Zip64 중앙 디렉터리 서명을 찾을 수 없습니다."},
    {123, "WinZip AES로 해독한 데이터의 인증 코드가 일치하지 않습니다."},
    {503, "Zlib 라이브러리 오류(스트림 오류)."},
    {504, "Zlib 라이브러리 오류(데이터 오류)."},
    {505, "메모리가 부족합니다."},
    {506, "Zlib 라이브러리 오류(버퍼 오류)."},
    {507, "Zlib 라이브러리 오류(버전 오류)."},
    {600, "Bzlib 라이브러리 순서 오류."},
    {601, "Bzlib 라이브러리 매개 변수 오류."},
    {602, "Bzlib 라이브러리 메모리 오류."},
    {603, "Bzlib 라이브러리 데이터 오류."},
    {604, "Bzlib 라이브러리 오류(잘못된 매직 값)."},
    {605, "Bzlib 라이브러리 I/O 오류."},
    {606, "Bzlib 라이브러리 오류(예기치 않은 EOF)."},
    {607, "Bzlib 라이브러리 오류(버퍼가 가득 참)."},
    {608, "Bzlib 라이브러리 구성 오류."},
    {609, "Bzlib 라이브러리 내부 오류."},
    {703, "Lzma 라이브러리 오류(지원되지 않는 무결성 검사)."},
    {705, "Lzma 라이브러리 메모리 오류."},
    {706, "Lzma 라이브러리 오류(메모리 사용 한도에 도달함)."},
    {707, "Lzma 라이브러리 오류(파일 형식을 인식할 수 없음)."},
    {708, "Lzma 라이브러리 오류(잘못되었거나 지원되지 않는 옵션)."},
    {709, "Lzma 라이브러리 데이터 오류."},
    {710, "Lzma 라이브러리 오류(예기치 않은 입력 끝)."},
    {711, "Lzma 라이브러리 프로그래밍 오류."},
    {800, "Zstd 라이브러리 오류(알 수 없는 프레임 형식)."},
    {801, "Zstd 라이브러리 오류(창이 너무 큼)."},
    {802, "Zstd 라이브러리 데이터 오류."},
    {803, "Zstd 라이브러리 오류(체크섬 불일치)."},
    {804, "Zstd 라이브러리 메모리 오류."},
    {805, "Zstd 라이브러리 오류(사전이 필요함)."},
    {900, "Deflate64 데이터 오류."},
};
}  // namespace

extern const Translation kTranslationKo = {
    "ko", "한국어", kMessages, std::size(kMessages), kKitErrors, std::size(kKitErrors)};
