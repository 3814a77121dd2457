// The privacy windows' texts in every language they know. Only the English prompt carries rich-text
// tags; the Spanish, Italian, German, Portuguese and French tables also hold the
// personalised-ads, denial and decline texts. The built-in policy body is written in English and
// Russian; every other table shows the English one.
#include "localisation/privacy_text_tables.hpp"

namespace purrlens {
namespace {

using Lang = PrivacyLocalizator::Language;

// clang-format off
constexpr TableEntry kEnglish[] = {
    {"PrivacyPolicy.Loading", "Loading..."},
    {"PrivacyPolicy.PolicyText", "I have read and accept the <i><b>privacy policy</b></i>"},
    {"PrivacyPolicy.LostIntenetConnection", "For the first start of application, you must accept the actual Terms of Use. Internet connection required"},
    {"PrivacyPolicy.PolicyButton", "Privacy Policy"},
    {"PrivacyPolicy.CheckConnection", "Check connection"},
    {"PrivacyPolicy.Apply", "Accept"},
    {"PrivacyPolicy.PersonalAds", "Allow personalised ads"},
    {"PrivacyPolicy.Denied.Window", "Warning: you will not be able to use the application if you decline! Continue?"},
    {"PrivacyPolicy.Decline", "Decline"},
    {"PrivacyPolicy.Body", "Privacy Policy of Purrlens Prank\n\nPurrlens Prank is a game. When you scan, the camera picture is shown on your screen. The game looks for a face in it, on your device only, to frame the scan and to tell whether a face is there: neither the picture nor what is found in it is stored or sent anywhere, and the breed you are told is a joke drawn at random.\n\nPictures. A picture is saved on your device only when you tap save or share, and it goes only to the app you choose for sharing.\n\nAdverts. The game shows adverts from Google Mobile Ads or Yandex Mobile Ads. These networks may use your device's advertising identifier, its approximate location and how you interact with adverts to choose what to show. You can refuse personalised adverts with the check box in the window the game shows when it first starts; you will then see adverts that are not based on your interests.\n\nUsage statistics. To learn which parts of the game are played, the game sends events such as screens opened and adverts watched, with a random identifier made on your device, to Firebase Analytics, Flurry, AppMetrica and MyTracker. No name, e-mail address or contact list is ever collected.\n\nYour game progress is kept on your device and is removed when you uninstall the game. The game has no accounts and no server of its own.\n\nYou can withdraw your consent at any time under Settings, Privacy Policy. Questions about this policy can be sent through the developer's page in the app store."},
};

// Holds the same ten keys as the English table, Body included, so BuiltInPolicy finds a Russian
// policy here and needs no fallback. The two bodies make the same statements paragraph by
// paragraph, with a blank line between paragraphs, so a change to what one says about pictures,
// adverts or statistics has to be made in both. In UTF-8 a Cyrillic letter takes two bytes:
// "Принять" is 7 letters but 14 bytes, so a byte length says little about how wide a label gets.
constexpr TableEntry kRussian[] = {
    {"PrivacyPolicy.Loading", "Идёт загрузка..."},
    {"PrivacyPolicy.PolicyText", "Я ознакомился с политикой конфиденциальности и принимаю её условия"},
    {"PrivacyPolicy.LostIntenetConnection", "При первом запуске приложения необходимо согласиться с актуальными Правилами использования. Необходимо подключение к интернету."},
    {"PrivacyPolicy.PolicyButton", "Политика конфиденциальности"},
    {"PrivacyPolicy.CheckConnection", "Проверить подключение"},
    {"PrivacyPolicy.Apply", "Принять"},
    {"PrivacyPolicy.PersonalAds", "Разрешить показ персонализированной рекламы"},
    {"PrivacyPolicy.Denied.Window", "Предупреждение: Вы не сможете использовать приложение при отказе! Продолжить?"},
    {"PrivacyPolicy.Decline", "Отказаться"},
    {"PrivacyPolicy.Body", "Политика конфиденциальности игры Purrlens Prank\n\nPurrlens Prank — это игра. Во время сканирования изображение с камеры показывается на вашем экране. Игра ищет на нём лицо — только на вашем устройстве, — чтобы навести рамку сканирования и понять, есть ли в кадре лицо: ни изображение, ни то, что на нём найдено, не сохраняется и никуда не отправляется, а порода, которую вы узнаёте, — шутка, выбранная случайно.\n\nСнимки. Снимок сохраняется на вашем устройстве, только когда вы нажимаете «Сохранить» или «Поделиться», и передаётся только в то приложение, которое вы выберете, чтобы поделиться.\n\nРеклама. Игра показывает рекламу Google Mobile Ads или Yandex Mobile Ads. Эти сети могут использовать рекламный идентификатор вашего устройства, его примерное местоположение и то, как вы взаимодействуете с рекламой, чтобы выбрать, что показать. Вы можете отказаться от персонализированной рекламы флажком в окне, которое игра показывает при первом запуске; тогда вы будете видеть рекламу, не основанную на ваших интересах.\n\nСтатистика использования. Чтобы узнать, в какие части игры играют, игра отправляет события, например открытые экраны и просмотренную рекламу, вместе со случайным идентификатором, созданным на вашем устройстве, в Firebase Analytics, Flurry, AppMetrica и MyTracker. Имя, адрес электронной почты и список контактов не собираются никогда.\n\nВаш игровой прогресс хранится на вашем устройстве и удаляется вместе с игрой. В игре нет учётных записей и собственного сервера.\n\nВы можете в любой момент отозвать согласие в разделе «Настройки» → «Политика конфиденциальности». Вопросы об этой политике можно задать через страницу разработчика в магазине приложений."},
};

// One of the 25 tables with six keys: the loading line, the consent prompt, the connection notice
// and three captions. PersonalAds, Denied.Window and Decline have no row, so asking GetTextValue
// for one of them while such a table is active gives an empty string and an error log line, not
// the English text. Only Body has a fallback, through BuiltInPolicy.
constexpr TableEntry kAzerbaidjan[] = {
    {"PrivacyPolicy.Loading", "Yüklənir..."},
    {"PrivacyPolicy.PolicyText", "Məxfilik siyasətini oxudum və qəbul edirəm"},
    {"PrivacyPolicy.LostIntenetConnection", "Tətbiqin ilk işə salınması üçün qüvvədə olan İstifadə Şərtlərini qəbul etməlisiniz. İnternet bağlantısı tələb olunur"},
    {"PrivacyPolicy.PolicyButton", "Məxfilik siyasəti"},
    {"PrivacyPolicy.CheckConnection", "Bağlantını yoxlayın"},
    {"PrivacyPolicy.Apply", "Qəbul et"},
};

// The strings are stored in reading order, first letter first, with plain unjoined letters.
// Showing them properly takes right-to-left layout and letter joining at drawing time; reversing a
// string here to suit a simpler label would break it for every other use.
constexpr TableEntry kArabic[] = {
    {"PrivacyPolicy.Loading", "جار التحميل..."},
    {"PrivacyPolicy.PolicyText", "لقد قرأت سياسة الخصوصية وأوافق عليها"},
    {"PrivacyPolicy.LostIntenetConnection", "لبدء أول تطبيق ، يجب عليك قبول شروط الاستخدام الفعلية. الاتصال بالإنترنت مطلوب"},
    {"PrivacyPolicy.PolicyButton", "سياسة الخصوصية"},
    {"PrivacyPolicy.CheckConnection", "تحقق من اتصال"},
    {"PrivacyPolicy.Apply", "تقبل"},
};

// The letter ő, as in the CheckConnection row, lies outside Latin-1, so a font that covers only
// Western European letters leaves gaps in this table even though the Spanish or Italian one shows
// in full.
constexpr TableEntry kVengerski[] = {
    {"PrivacyPolicy.Loading", "Betöltés..."},
    {"PrivacyPolicy.PolicyText", "Elolvastam és elfogadom az adatvédelmi irányelveket"},
    {"PrivacyPolicy.LostIntenetConnection", "Az alkalmazás első indításához el kell fogadnia a hatályos felhasználási feltételeket. Internetkapcsolat szükséges"},
    {"PrivacyPolicy.PolicyButton", "Adatvédelmi irányelvek"},
    {"PrivacyPolicy.CheckConnection", "Kapcsolat ellenőrzése"},
    {"PrivacyPolicy.Apply", "Elfogadás"},
};

// Many vowels carry two marks at once, as in "quyền" and "sử", so these lines need more height
// than plain Latin text as well as a font with those letters.
constexpr TableEntry kVietnam[] = {
    {"PrivacyPolicy.Loading", "Đang tải..."},
    {"PrivacyPolicy.PolicyText", "Tôi đã đọc và chấp nhận chính sách quyền riêng tư"},
    {"PrivacyPolicy.LostIntenetConnection", "Để khởi động ứng dụng lần đầu, bạn phải chấp nhận Điều khoản sử dụng hiện hành. Yêu cầu kết nối Internet"},
    {"PrivacyPolicy.PolicyButton", "Chính sách quyền riêng tư"},
    {"PrivacyPolicy.CheckConnection", "Kiểm tra kết nối"},
    {"PrivacyPolicy.Apply", "Chấp nhận"},
};

// Several Greek capitals look just like Latin ones but are different characters. Retyping the
// first letter of the Apply row as a Latin A would look the same on screen and yet no longer match
// in a search or comparison.
constexpr TableEntry kGreek[] = {
    {"PrivacyPolicy.Loading", "Φόρτωση..."},
    {"PrivacyPolicy.PolicyText", "Έχω διαβάσει και αποδέχομαι την πολιτική απορρήτου"},
    {"PrivacyPolicy.LostIntenetConnection", "Για την πρώτη εκκίνηση της εφαρμογής, πρέπει να αποδεχτείτε τους ισχύοντες Όρους χρήσης. Απαιτείται σύνδεση στο διαδίκτυο"},
    {"PrivacyPolicy.PolicyButton", "Πολιτική απορρήτου"},
    {"PrivacyPolicy.CheckConnection", "Έλεγχος σύνδεσης"},
    {"PrivacyPolicy.Apply", "Αποδοχή"},
};

// Right-to-left like the Arabic table and also stored in reading order, but these letters do not
// join, so the direction of the line is what the drawing has to get right.
constexpr TableEntry kIvrit[] = {
    {"PrivacyPolicy.Loading", "טוען..."},
    {"PrivacyPolicy.PolicyText", "קראתי ואני מקבל את מדיניות הפרטיות"},
    {"PrivacyPolicy.LostIntenetConnection", "להפעלה הראשונה של האפליקציה, עליך לאשר את תנאי השימוש העדכניים. נדרש חיבור לאינטרנט"},
    {"PrivacyPolicy.PolicyButton", "מדיניות פרטיות"},
    {"PrivacyPolicy.CheckConnection", "בדוק חיבור"},
    {"PrivacyPolicy.Apply", "קבל"},
};

// Every value here is plain ASCII, so this table shows correctly in nearly any font. That makes it
// a poor choice for checking whether a label's font covers the other languages.
constexpr TableEntry kIndonesian[] = {
    {"PrivacyPolicy.Loading", "Memuat..."},
    {"PrivacyPolicy.PolicyText", "Saya telah membaca dan menerima kebijakan privasi"},
    {"PrivacyPolicy.LostIntenetConnection", "Untuk menjalankan aplikasi pertama kali, Anda harus menerima Ketentuan Penggunaan yang berlaku. Diperlukan koneksi internet"},
    {"PrivacyPolicy.PolicyButton", "Kebijakan Privasi"},
    {"PrivacyPolicy.CheckConnection", "Periksa koneksi"},
    {"PrivacyPolicy.Apply", "Terima"},
};

constexpr TableEntry kSpanish[] = {
    {"PrivacyPolicy.Loading", "Cargando..."},
    {"PrivacyPolicy.PolicyText", "He leído y acepto la política de privacidad"},
    {"PrivacyPolicy.LostIntenetConnection", "Para el primer inicio de la aplicación, debe aceptar los Términos de uso vigentes. Se requiere conexión a Internet"},
    {"PrivacyPolicy.PolicyButton", "Política de privacidad"},
    {"PrivacyPolicy.CheckConnection", "Comprobar conexión"},
    {"PrivacyPolicy.Apply", "Aceptar"},
    {"PrivacyPolicy.PersonalAds", "Permitir anuncios personalizados"},
    {"PrivacyPolicy.Denied.Window", "Advertencia: ¡no podrá usar la aplicación si rechaza! ¿Continuar?"},
    {"PrivacyPolicy.Decline", "Rechazar"},
};

// Body is the one key missing here, as in the other nine-key tables. The apostrophes in
// "l'informativa" and "dell'applicazione" need no backslash inside a double-quoted literal; a
// double quote in a new value would.
constexpr TableEntry kItalian[] = {
    {"PrivacyPolicy.Loading", "Caricamento..."},
    {"PrivacyPolicy.PolicyText", "Ho letto e accetto l'informativa sulla privacy"},
    {"PrivacyPolicy.LostIntenetConnection", "Per il primo avvio dell'applicazione è necessario accettare i Termini di utilizzo vigenti. È richiesta una connessione a Internet"},
    {"PrivacyPolicy.PolicyButton", "Informativa sulla privacy"},
    {"PrivacyPolicy.CheckConnection", "Controlla connessione"},
    {"PrivacyPolicy.Apply", "Accetta"},
    {"PrivacyPolicy.PersonalAds", "Consenti annunci personalizzati"},
    {"PrivacyPolicy.Denied.Window", "Attenzione: se rifiuti non potrai usare l'applicazione! Continuare?"},
    {"PrivacyPolicy.Decline", "Rifiuta"},
};

// The sentences contain no spaces, so a label that wraps only at spaces would keep the whole
// LostIntenetConnection notice on one line. Each of these characters takes three bytes in UTF-8:
// the Apply caption is 2 characters but 6 bytes, and cutting a value at a byte count can split a
// character.
constexpr TableEntry kChineeseSimplified[] = {
    {"PrivacyPolicy.Loading", "加载中..."},
    {"PrivacyPolicy.PolicyText", "我已阅读并接受隐私政策"},
    {"PrivacyPolicy.LostIntenetConnection", "首次启动应用时，您必须接受现行的使用条款。需要连接互联网"},
    {"PrivacyPolicy.PolicyButton", "隐私政策"},
    {"PrivacyPolicy.CheckConnection", "检查网络连接"},
    {"PrivacyPolicy.Apply", "接受"},
};

// Kept apart from the simplified table because the wording differs as well as the characters: the
// PolicyButton caption has five characters here and four there. Converting one table into the
// other character by character would therefore not give the same text. Only the Apply caption is
// identical in both.
constexpr TableEntry kChineseTraditional[] = {
    {"PrivacyPolicy.Loading", "載入中..."},
    {"PrivacyPolicy.PolicyText", "我已閱讀並接受隱私權政策"},
    {"PrivacyPolicy.LostIntenetConnection", "首次啟動應用程式時，您必須接受現行的使用條款。需要連線至網際網路"},
    {"PrivacyPolicy.PolicyButton", "隱私權政策"},
    {"PrivacyPolicy.CheckConnection", "檢查網路連線"},
    {"PrivacyPolicy.Apply", "接受"},
};

// Unlike the two tables before it, this one has spaces between word groups, so a label can wrap at
// them. The Apply caption is the same word for agreeing that ends the PolicyText sentence, so a
// change to one calls for a look at the other.
constexpr TableEntry kKorean[] = {
    {"PrivacyPolicy.Loading", "로딩 중..."},
    {"PrivacyPolicy.PolicyText", "개인정보 처리방침을 읽었으며 이에 동의합니다"},
    {"PrivacyPolicy.LostIntenetConnection", "앱을 처음 시작하려면 현행 이용약관에 동의해야 합니다. 인터넷 연결이 필요합니다"},
    {"PrivacyPolicy.PolicyButton", "개인정보 처리방침"},
    {"PrivacyPolicy.CheckConnection", "연결 확인"},
    {"PrivacyPolicy.Apply", "동의"},
};

// Long vowels such as ā and ē and the softened ņ are separate letters, not decoration: dropping
// the marks to suit a font changes or misspells words, as it would in "Pieņemt".
constexpr TableEntry kLatvian[] = {
    {"PrivacyPolicy.Loading", "Ielādē..."},
    {"PrivacyPolicy.PolicyText", "Esmu izlasījis privātuma politiku un piekrītu tai"},
    {"PrivacyPolicy.LostIntenetConnection", "Lai lietotni palaistu pirmo reizi, jums jāpieņem spēkā esošie lietošanas noteikumi. Nepieciešams interneta savienojums"},
    {"PrivacyPolicy.PolicyButton", "Privātuma politika"},
    {"PrivacyPolicy.CheckConnection", "Pārbaudīt savienojumu"},
    {"PrivacyPolicy.Apply", "Pieņemt"},
};

constexpr TableEntry kLitva[] = {
    {"PrivacyPolicy.Loading", "Įkeliama..."},
    {"PrivacyPolicy.PolicyText", "Perskaičiau ir sutinku su privatumo politika"},
    {"PrivacyPolicy.LostIntenetConnection", "Pirmą kartą paleidžiant programėlę būtina sutikti su galiojančiomis naudojimo sąlygomis. Reikalingas interneto ryšys"},
    {"PrivacyPolicy.PolicyButton", "Privatumo politika"},
    {"PrivacyPolicy.CheckConnection", "Patikrinti ryšį"},
    {"PrivacyPolicy.Apply", "Sutinku"},
};

// Has the three consent choices but no Body, so the policy itself appears in English. The
// PolicyButton caption is a single word of 23 letters, against 14 characters in two words for
// "Privacy Policy"; it offers no space to wrap at, which makes it a good test of the button's
// width. Denied.Window warns about refusing and then asks whether to go on, so a yes there
// confirms the refusal and not the consent.
constexpr TableEntry kGermany[] = {
    {"PrivacyPolicy.Loading", "Wird geladen..."},
    {"PrivacyPolicy.PolicyText", "Ich habe die Datenschutzerklärung gelesen und akzeptiere sie"},
    {"PrivacyPolicy.LostIntenetConnection", "Für den ersten Start der Anwendung müssen Sie die aktuellen Nutzungsbedingungen akzeptieren. Internetverbindung erforderlich"},
    {"PrivacyPolicy.PolicyButton", "Datenschutzbestimmungen"},
    {"PrivacyPolicy.CheckConnection", "Verbindung prüfen"},
    {"PrivacyPolicy.Apply", "Akzeptieren"},
    {"PrivacyPolicy.PersonalAds", "Personalisierte Anzeigen zulassen"},
    {"PrivacyPolicy.Denied.Window", "Warnung: Sie können die Anwendung nicht verwenden, wenn Sie dies ablehnen. Fahren Sie fort?"},
    {"PrivacyPolicy.Decline", "Ablehnen"},
};

// All values are ASCII, as in the Indonesian table. The notice addresses the player with the
// formal "u", which a new row needs to follow to sound like the same speaker.
constexpr TableEntry kNiderland[] = {
    {"PrivacyPolicy.Loading", "Laden..."},
    {"PrivacyPolicy.PolicyText", "Ik heb het privacybeleid gelezen en ga ermee akkoord"},
    {"PrivacyPolicy.LostIntenetConnection", "Voor de eerste start van de app moet u de geldende Gebruiksvoorwaarden accepteren. Internetverbinding vereist"},
    {"PrivacyPolicy.PolicyButton", "Privacybeleid"},
    {"PrivacyPolicy.CheckConnection", "Verbinding controleren"},
    {"PrivacyPolicy.Apply", "Accepteren"},
};

// The Loading row begins with Ł, a letter of its own and not an L with an accent; code that strips
// accents by decomposing characters leaves it unchanged.
constexpr TableEntry kPolish[] = {
    {"PrivacyPolicy.Loading", "Ładowanie..."},
    {"PrivacyPolicy.PolicyText", "Przeczytałem i akceptuję politykę prywatności"},
    {"PrivacyPolicy.LostIntenetConnection", "Przy pierwszym uruchomieniu aplikacji musisz zaakceptować aktualny Regulamin. Wymagane połączenie z internetem"},
    {"PrivacyPolicy.PolicyButton", "Polityka prywatności"},
    {"PrivacyPolicy.CheckConnection", "Sprawdź połączenie"},
    {"PrivacyPolicy.Apply", "Akceptuję"},
};

// The wording is Brazilian, with "aplicativo" and "você", and there is no second Portuguese table,
// so players in Portugal who get this language read the same text. New rows need the same usage to
// fit. Like the other nine-key tables it leaves Body to the English fallback.
constexpr TableEntry kPortuguese[] = {
    {"PrivacyPolicy.Loading", "Carregando..."},
    {"PrivacyPolicy.PolicyText", "Li e aceito a política de privacidade"},
    {"PrivacyPolicy.LostIntenetConnection", "Para o primeiro início do aplicativo, você deve aceitar os Termos de Uso vigentes. É necessária uma conexão com a Internet"},
    {"PrivacyPolicy.PolicyButton", "Política de Privacidade"},
    {"PrivacyPolicy.CheckConnection", "Verificar conexão"},
    {"PrivacyPolicy.Apply", "Aceitar"},
    {"PrivacyPolicy.PersonalAds", "Permitir anúncios personalizados"},
    {"PrivacyPolicy.Denied.Window", "Aviso: você não poderá usar o aplicativo se recusar! Continuar?"},
    {"PrivacyPolicy.Decline", "Recusar"},
};

constexpr TableEntry kRomanian[] = {
    {"PrivacyPolicy.Loading", "Se încarcă..."},
    {"PrivacyPolicy.PolicyText", "Am citit și accept politica de confidențialitate"},
    {"PrivacyPolicy.LostIntenetConnection", "La prima pornire a aplicației, trebuie să acceptați Termenii de utilizare în vigoare. Este necesară conexiunea la internet"},
    {"PrivacyPolicy.PolicyButton", "Politica de confidențialitate"},
    {"PrivacyPolicy.CheckConnection", "Verificați conexiunea"},
    {"PrivacyPolicy.Apply", "Accept"},
};

// Written in Cyrillic, while the closely related Horvatski table is in Latin letters, so neither
// can stand in for the other. It also uses њ, ћ and ј, which Russian lacks: a font cut down to the
// letters of the Russian table would leave holes here.
constexpr TableEntry kSerbian[] = {
    {"PrivacyPolicy.Loading", "Учитавање..."},
    {"PrivacyPolicy.PolicyText", "Прочитао сам и прихватам политику приватности"},
    {"PrivacyPolicy.LostIntenetConnection", "За прво покретање апликације морате прихватити важеће Услове коришћења. Потребна је интернет веза"},
    {"PrivacyPolicy.PolicyButton", "Политика приватности"},
    {"PrivacyPolicy.CheckConnection", "Провери везу"},
    {"PrivacyPolicy.Apply", "Прихвати"},
};

// These six values happen to be plain ASCII, but the language also has č, š and ž. A font that
// shows the present rows may therefore fail on the next one added.
constexpr TableEntry kSlovenia[] = {
    {"PrivacyPolicy.Loading", "Nalaganje..."},
    {"PrivacyPolicy.PolicyText", "Prebral sem in sprejemam pravilnik o zasebnosti"},
    {"PrivacyPolicy.LostIntenetConnection", "Ob prvem zagonu aplikacije morate sprejeti veljavne pogoje uporabe. Potrebna je internetna povezava"},
    {"PrivacyPolicy.PolicyButton", "Pravilnik o zasebnosti"},
    {"PrivacyPolicy.CheckConnection", "Preveri povezavo"},
    {"PrivacyPolicy.Apply", "Sprejmi"},
};

// Words run together, and the few spaces separate phrases, so wrapping at spaces gives very uneven
// lines. Vowel and tone marks sit above or below the consonant as characters of their own; cutting
// a value between the two leaves a stray mark.
constexpr TableEntry kThai[] = {
    {"PrivacyPolicy.Loading", "กำลังโหลด..."},
    {"PrivacyPolicy.PolicyText", "ฉันได้อ่านและยอมรับนโยบายความเป็นส่วนตัวแล้ว"},
    {"PrivacyPolicy.LostIntenetConnection", "ในการเริ่มใช้งานแอปพลิเคชันครั้งแรก คุณต้องยอมรับข้อกำหนดการใช้งานปัจจุบัน ต้องเชื่อมต่ออินเทอร์เน็ต"},
    {"PrivacyPolicy.PolicyButton", "นโยบายความเป็นส่วนตัว"},
    {"PrivacyPolicy.CheckConnection", "ตรวจสอบการเชื่อมต่อ"},
    {"PrivacyPolicy.Apply", "ยอมรับ"},
};

constexpr TableEntry kTurkish[] = {
    {"PrivacyPolicy.Loading", "Yükleniyor..."},
    {"PrivacyPolicy.PolicyText", "Gizlilik politikasını okudum ve kabul ediyorum"},
    {"PrivacyPolicy.LostIntenetConnection", "Uygulamanın ilk başlatılması için güncel Kullanım Koşullarını kabul etmelisiniz. İnternet bağlantısı gerekli"},
    {"PrivacyPolicy.PolicyButton", "Gizlilik Politikası"},
    {"PrivacyPolicy.CheckConnection", "Bağlantıyı kontrol et"},
    {"PrivacyPolicy.Apply", "Kabul et"},
};

// The last of the nine-key tables, again without Body. French sets a space before a colon, an
// exclamation mark and a question mark, so the three such spaces in Denied.Window are correct and
// are not to be trimmed. If they are ordinary spaces, a narrow label may wrap there and leave the
// mark alone at the start of a line.
constexpr TableEntry kFrench[] = {
    {"PrivacyPolicy.Loading", "Chargement..."},
    {"PrivacyPolicy.PolicyText", "J'ai lu et j'accepte la politique de confidentialité"},
    {"PrivacyPolicy.LostIntenetConnection", "Pour le premier lancement de l'application, vous devez accepter les Conditions d'utilisation en vigueur. Connexion Internet requise"},
    {"PrivacyPolicy.PolicyButton", "Politique de confidentialité"},
    {"PrivacyPolicy.CheckConnection", "Vérifier la connexion"},
    {"PrivacyPolicy.Apply", "Accepter"},
    {"PrivacyPolicy.PersonalAds", "Autoriser les annonces personnalisées"},
    {"PrivacyPolicy.Denied.Window", "Attention : vous ne pourrez pas utiliser l'application si vous refusez ! Continuer ?"},
    {"PrivacyPolicy.Decline", "Refuser"},
};

// Vowel signs and joined consonants are stored as sequences of characters that the text drawing
// has to combine, so having the letters in the font is not enough. The first sentence of the
// notice ends in the danda (।) instead of a full stop, which matters to code that splits sentences
// at a dot.
constexpr TableEntry kHindi[] = {
    {"PrivacyPolicy.Loading", "लोड हो रहा है..."},
    {"PrivacyPolicy.PolicyText", "मैंने गोपनीयता नीति पढ़ ली है और मैं इसे स्वीकार करता हूँ"},
    {"PrivacyPolicy.LostIntenetConnection", "ऐप्लिकेशन को पहली बार शुरू करने के लिए, आपको वर्तमान उपयोग की शर्तें स्वीकार करनी होंगी। इंटरनेट कनेक्शन आवश्यक है"},
    {"PrivacyPolicy.PolicyButton", "गोपनीयता नीति"},
    {"PrivacyPolicy.CheckConnection", "कनेक्शन जांचें"},
    {"PrivacyPolicy.Apply", "स्वीकार करें"},
};

// Uses both č and ć, which are different letters, in "Učitavanje" and "prihvaćam"; swapping them
// is a spelling mistake that is easy to miss in an edit.
constexpr TableEntry kHorvatski[] = {
    {"PrivacyPolicy.Loading", "Učitavanje..."},
    {"PrivacyPolicy.PolicyText", "Pročitao sam i prihvaćam pravila o privatnosti"},
    {"PrivacyPolicy.LostIntenetConnection", "Za prvo pokretanje aplikacije morate prihvatiti važeće Uvjete korištenja. Potrebna je internetska veza"},
    {"PrivacyPolicy.PolicyButton", "Pravila o privatnosti"},
    {"PrivacyPolicy.CheckConnection", "Provjeri vezu"},
    {"PrivacyPolicy.Apply", "Prihvati"},
};

// The letters ř, ě and ů are outside Latin-1, so this table depends on the same wider Latin font
// coverage as the Polish one.
constexpr TableEntry kCzhech[] = {
    {"PrivacyPolicy.Loading", "Načítání..."},
    {"PrivacyPolicy.PolicyText", "Přečetl jsem si zásady ochrany osobních údajů a souhlasím s nimi"},
    {"PrivacyPolicy.LostIntenetConnection", "Při prvním spuštění aplikace musíte přijmout aktuální Podmínky použití. Je vyžadováno připojení k internetu"},
    {"PrivacyPolicy.PolicyButton", "Zásady ochrany osobních údajů"},
    {"PrivacyPolicy.CheckConnection", "Zkontrolovat připojení"},
    {"PrivacyPolicy.Apply", "Přijmout"},
};

// Speaks to the player with the informal "du", where the Dutch and French notices use the formal
// address. That is normal in Swedish, so the tone needs no levelling with the other tables.
constexpr TableEntry kSweden[] = {
    {"PrivacyPolicy.Loading", "Laddar..."},
    {"PrivacyPolicy.PolicyText", "Jag har läst och godkänner integritetspolicyn"},
    {"PrivacyPolicy.LostIntenetConnection", "För att starta appen första gången måste du godkänna de gällande användarvillkoren. Internetanslutning krävs"},
    {"PrivacyPolicy.PolicyButton", "Integritetspolicy"},
    {"PrivacyPolicy.CheckConnection", "Kontrollera anslutningen"},
    {"PrivacyPolicy.Apply", "Godkänn"},
};

// The special letters used here, ä, õ and ü, are all in Latin-1, so a Western European font is
// enough for the present rows. Note that õ and ö are separate letters in Estonian and cannot
// replace each other.
constexpr TableEntry kEstonian[] = {
    {"PrivacyPolicy.Loading", "Laadimine..."},
    {"PrivacyPolicy.PolicyText", "Olen lugenud privaatsuspoliitikat ja nõustun sellega"},
    {"PrivacyPolicy.LostIntenetConnection", "Rakenduse esmakordsel käivitamisel peate nõustuma kehtivate kasutustingimustega. Vajalik on internetiühendus"},
    {"PrivacyPolicy.PolicyButton", "Privaatsuspoliitika"},
    {"PrivacyPolicy.CheckConnection", "Kontrolli ühendust"},
    {"PrivacyPolicy.Apply", "Nõustu"},
};

// Mixes three scripts, kanji, hiragana and katakana, so a font made for the Chinese tables does
// not necessarily cover it. As in those tables there are no spaces to wrap at, and the connection
// notice is the longest unbroken line.
constexpr TableEntry kJapan[] = {
    {"PrivacyPolicy.Loading", "読み込み中..."},
    {"PrivacyPolicy.PolicyText", "プライバシーポリシーを読み、同意します"},
    {"PrivacyPolicy.LostIntenetConnection", "アプリを初めて起動するには、現行の利用規約に同意する必要があります。インターネット接続が必要です"},
    {"PrivacyPolicy.PolicyButton", "プライバシーポリシー"},
    {"PrivacyPolicy.CheckConnection", "接続を確認"},
    {"PrivacyPolicy.Apply", "同意する"},
};

// Ties each enumerator to its name and its rows. The position of a row is not the enumerator's
// value: ChineseTraditional is 31 but stands at index 12, which pushes the later rows on by one,
// so Korean (12) is at index 13 and Japan (30) at index 31. A search therefore has to compare the
// first field; kTables[12] would give Korean players traditional Chinese. The names repeat the
// enumerators' spelling exactly. A new language needs an enumerator, an array and a row here,
// since the arrays are private to this source and can be reached only through this list.
constexpr PrivacyTextTable kTables[] = {
    {Lang::English, "English", kEnglish},
    {Lang::Russian, "Russian", kRussian},
    {Lang::Azerbaidjan, "Azerbaidjan", kAzerbaidjan},
    {Lang::Arabic, "Arabic", kArabic},
    {Lang::Vengerski, "Vengerski", kVengerski},
    {Lang::Vietnam, "Vietnam", kVietnam},
    {Lang::Greek, "Greek", kGreek},
    {Lang::Ivrit, "Ivrit", kIvrit},
    {Lang::Indonesian, "Indonesian", kIndonesian},
    {Lang::Spanish, "Spanish", kSpanish},
    {Lang::Italian, "Italian", kItalian},
    {Lang::ChineeseSimplified, "ChineeseSimplified", kChineeseSimplified},
    {Lang::ChineseTraditional, "ChineseTraditional", kChineseTraditional},
    {Lang::Korean, "Korean", kKorean},
    {Lang::Latvian, "Latvian", kLatvian},
    {Lang::Litva, "Litva", kLitva},
    {Lang::Germany, "Germany", kGermany},
    {Lang::Niderland, "Niderland", kNiderland},
    {Lang::Polish, "Polish", kPolish},
    {Lang::Portuguese, "Portuguese", kPortuguese},
    {Lang::Romanian, "Romanian", kRomanian},
    {Lang::Serbian, "Serbian", kSerbian},
    {Lang::Slovenia, "Slovenia", kSlovenia},
    {Lang::Thai, "Thai", kThai},
    {Lang::Turkish, "Turkish", kTurkish},
    {Lang::French, "French", kFrench},
    {Lang::Hindi, "Hindi", kHindi},
    {Lang::Horvatski, "Horvatski", kHorvatski},
    {Lang::Czhech, "Czhech", kCzhech},
    {Lang::Sweden, "Sweden", kSweden},
    {Lang::Estonian, "Estonian", kEstonian},
    {Lang::Japan, "Japan", kJapan},
};
// clang-format on

}  // namespace

std::span<const PrivacyTextTable> PrivacyTextTables::All() {
    // The span borrows kTables without copying it. The array has static storage, so callers may
    // keep the span for as long as the program runs, and its length follows from the rows, so a
    // new one needs no count changed.
    return kTables;
}

}  // namespace purrlens
