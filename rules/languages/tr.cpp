// Turkish (Türkçe)
#include "../languages.h"

#include <iterator>

namespace {
const MessageText kMessages[] = {
    {Message::kMessageCaption, "Kendiliğinden açılan ZIP arşivi"},
    {Message::kArchiveErrorCaption, "sfx"},
    {Message::kDefaultTitle, "Kendiliğinden açılan ZIP arşivi"},
    {Message::kDefaultCaption, "Hedef klasörü seçin"},
    {Message::kOkButton, "Tamam"},
    {Message::kCancelButton, "İptal"},
    {Message::kDialogOk, "&Tamam"},
    {Message::kDialogCancel, "İ&ptal"},
    {Message::kYesButton, "&Evet"},
    {Message::kYesToAllButton, "&Tümüne Evet"},
    {Message::kNoButton, "&Hayır"},
    {Message::kNoToAllButton, "Tümüne H&ayır"},
    {Message::kAcceptButton, "&Kabul ediyorum"},
    {Message::kChooseFolder, "Klasör seçin"},
    {Message::kOverwriteFile, "%s dosyasının üzerine yazılsın mı?"},
    {Message::kPasswordForFile, "%s dosyası için parolayı girin"},
    {Message::kStopExtraction, "Ayıklama durdurulsun mu?"},
    {Message::kFilesExtracted, "Ayıklanan dosya sayısı: %u"},
    {Message::kEntrySkipped, "%u girdi atlandı:%s"},
    {Message::kEntriesSkipped, "%u girdi atlandı:%s"},
    {Message::kAndMore, "\nve %u tane daha"},
    {Message::kEncryptionUnsupported, "şifrelemesi desteklenmiyor"},
    {Message::kMethodUnsupported, "sıkıştırma yöntemi %u desteklenmiyor"},
    {Message::kPathTooLongForWindows, "yol Windows için çok uzun"},
    {Message::kCannotCreate, "Windows bunu oluşturamıyor: %s"},
    {Message::kLeadsOut, "hedef klasörün dışına çıkıyor"},
    {Message::kFinalDotOrBlank, "Windows sondaki noktayı veya boşluğu atar"},
    {Message::kDeviceName, "Windows'ta bir aygıt adı"},
    {Message::kNotRunEntry, "Run girdisi değil (ExtractAll=0)"},
    {Message::kOptionsFileEntry, "seçenekler dosyası"},
    {Message::kCannotWrite, "%s çıkış dosyası yazılamadı!\n%s"},
    {Message::kCannotStart, "%s başlatılamadı!\n%s"},
    {Message::kNoSuchProgram, "%s başlatılamadı: bu adda ayıklanmış bir dosya veya program yok."},
    {Message::kCannotRemove, "Kaldırılamadı:"},
    {Message::kOptionsTooLarge, "Hata: sfx.ini 64 KB'tan büyük."},
    {Message::kBannerTooLarge, "Hata: %s başlık resmi %u x %u pikselden veya 16 MB'tan büyük."},
    {Message::kLicenseMissing, "Hata: %s lisansı arşivde yok veya 1 MB'tan büyük."},
    {Message::kLogNotOpened, "Hata: %s günlük dosyası açılamıyor."},
    {Message::kCorruptedFile, "Bozuk dosya! Çıkılıyor...\n"},
    {Message::kNoDestination, "Hata: hedef klasör bulunamıyor."},
    {Message::kDestinationTooLong, "Hata: hedef yolu çok uzun."},
    {Message::kVariableNotSet, "Hata: %.*s ayarlanmamış."},
    {Message::kDestinationNotEntered, "Hata: hedef yolu girilmedi."},
    {Message::kCommandLineHelp,
     "Anahtarlar, komut satırının başında, büyük veya küçük harfle:\n"
     "/S  gözetimsiz: pencere yok, soru yok, var olan dosyalar değiştirilir; bir "
     "hata, çalışmayı kendi çıkış koduyla sonlandırır\n"
     "/D=klasör  hedef, satırın geri kalanı (%NAME% genişletilir)\n"
     "/P=parola  parola, boşluk içeriyorsa \"tırnak\" içinde\n"
     "/LOG=dosya  çalışmanın yaptıkları, dosyanın sonuna eklenir (UTF-8), boşluk içeriyorsa "
     "\"tırnak\" içinde (%NAME% genişletilir)\n"
     "/? veya /help  bu liste\n"
     "\n"
     "Çıkış kodları:\n"
     "0  tamamlandı (Wait veya Cleanup ile: Run'ın kendi çıkış kodu)\n"
     "1  iptal edildi\n"
     "2  hasarlı bir arşiv\n"
     "3  bir dosya yazılamadı\n"
     "4  girdiler atlandı, hiçbir şey başlatılmadı\n"
     "5  hedef oluşturulamıyor veya açılamıyor\n"
     "6  anahtarlar arasındaki bir sözcük bunlardan hiçbiri değil\n"
     "7  sfx.ini, başlık resmi veya lisans çok büyük ya da eksik\n"
     "8  yanlış veya eksik parola\n"
     "9  günlük açılamıyor\n"
     "255  arşivde hiç girdi yok\n"
     "9009  RunBefore veya Run başlatılamadı"},
};
const KitErrorText kKitErrors[] = {
    {1, "Süper kullanıcı değil."},
    {2, "Böyle bir dosya veya dizin yok."},
    {4, "Sistem çağrısı kesildi."},
    {5, "G/Ç hatası."},
    {6, "Böyle bir aygıt veya adres yok."},
    {9, "Hatalı dosya numarası."},
    {12, "Yeterli alan yok."},
    {13, "İzin reddedildi."},
    {14, "Hatalı adres."},
    {17, "Dosya var."},
    {18, "Aygıtlar arası bağlantı."},
    {19, "Böyle bir aygıt yok."},
    {20, "Bir dizin değil."},
    {21, "Bir dizin."},
    {22, "Geçersiz bağımsız değişken."},
    {23, "Dosya tablosu taşması."},
    {24, "Çok fazla açık dosya."},
    {27, "Dosya çok büyük."},
    {28, "Aygıtta boş alan kalmadı."},
    {29, "Geçersiz konumlandırma."},
    {30, "Salt okunur dosya sistemi."},
    {101, "Hasarlı veya ZIP dosyası değil."},
    {102, "CRC eşleşmiyor."},
    {103, "Bölünmüş arşiv için geri çağırma nesnesi ayarlanmamış."},
    {113, "Şifresi çözülen dosya için yanlış parola ayarlandı."},
    {120, "Merkezi dizin arşivde bulunamadı (veya bölümlere ayrılmış bir arşivin son olmayan bir birimi "
          "açılmaya çalışıldı)."},
    {121, "Zip64 merkezi dizin imzası arşivde beklenen yerde bulunamadı."},
    {123, "WinZip AES ile şifresi çözülen verilerde kimlik doğrulama kodu eşleşmiyor."},
    {503, "Zlib kitaplığı hatası (akış hatası)."},
    {504, "Zlib kitaplığı hatası (veri hatası)."},
    {505, "Yetersiz bellek."},
    {506, "Zlib kitaplığı hatası (arabellek hatası)."},
    {507, "Zlib kitaplığı hatası (sürüm hatası)."},
    {600, "Bzlib kitaplığı sıra hatası."},
    {601, "Bzlib kitaplığı parametre hatası."},
    {602, "Bzlib kitaplığı bellek hatası."},
    {603, "Bzlib kitaplığı veri hatası."},
    {604, "Bzlib kitaplığı hatası (geçersiz sihirli değer)."},
    {605, "Bzlib kitaplığı G/Ç hatası."},
    {606, "Bzlib kitaplığı hatası (beklenmeyen dosya sonu)."},
    {607, "Bzlib kitaplığı hatası (arabellek dolu)."},
    {608, "Bzlib kitaplığı yapılandırma hatası."},
    {609, "Bzlib kitaplığı iç hatası."},
    {703, "Lzma kitaplığı hatası (desteklenmeyen bütünlük denetimi)."},
    {705, "Lzma kitaplığı bellek hatası."},
    {706, "Lzma kitaplığı hatası (bellek kullanım sınırına ulaşıldı)."},
    {707, "Lzma kitaplığı hatası (dosya biçimi tanınmadı)."},
    {708, "Lzma kitaplığı hatası (geçersiz veya desteklenmeyen seçenekler)."},
    {709, "Lzma kitaplığı veri hatası."},
    {710, "Lzma kitaplığı hatası (beklenmeyen giriş sonu)."},
    {711, "Lzma kitaplığı programlama hatası."},
    {800, "Zstd kitaplığı hatası (bilinmeyen çerçeve biçimi)."},
    {801, "Zstd kitaplığı hatası (pencere çok büyük)."},
    {802, "Zstd kitaplığı veri hatası."},
    {803, "Zstd kitaplığı hatası (sağlama toplamı eşleşmiyor)."},
    {804, "Zstd kitaplığı bellek hatası."},
    {805, "Zstd kitaplığı hatası (sözlük gerekli)."},
    {900, "Deflate64 veri hatası."},
};
}  // namespace

extern const Translation kTranslationTr = {
    "tr", "Türkçe", kMessages, std::size(kMessages), kKitErrors, std::size(kKitErrors)};
