#include "objectmodel/TG_StringResources.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/ProcessState.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.Streams.h"

// The compiled message tables live in a static library; make sure they are linked in.
static void InitMessageTableResources() { Q_INIT_RESOURCE(messagetables); }

TResourceLanguage UserLanguage = gstr_german;
TResourceLanguage UserDataInputLanguage = gstr_automatic;
qint32 UserDataPreviewLanguage = 0;
TResourceLanguages AvailableResourceLanguages = DefaultAvailableResourceLanguages;
quint16 LongHelpShortCutKey = DefaultLongHelpShortCutKey;

namespace {

// The halving search over the sorted entries: it only reads the entries' sort values.
// The place it finds, or -1.
int HalvingSearchPlace(const TGClass_StringResources& table, qint32 ResourceID) {
  int index = 0;
  if (!const_cast<TGClass_StringResources&>(table).Search(TVariant(ResourceID), index, false)) return -1;
  return index;
}

TGClass_StringResourceEntry* HalvingSearch(const TGClass_StringResources& table, qint32 ResourceID) {
  const int place = HalvingSearchPlace(table, ResourceID);
  return place < 0 ? nullptr : table.Entry(place);
}

// The message index of the one message collection: number (0 to 65535) to the entry the
// halving search finds and to its texts, per language as stored (German, English) and as the
// lookup answers them with its fallback (for German: German, else English; for every other
// language: English, else German). Made at the first lookup after the tables were loaded and
// when the collection is sorted; a change of an entry's texts is written into it, any other
// change of the collection or of an entry's number leaves it to be made again at the next
// lookup. Other tables are searched.
class TMessageIndex {
 public:
  enum TText { German, English, UserGerman, UserOther, TextKinds };

  // The place of number ID in the texts, or -1; the index must be current.
  qint32 Place(quint32 ID) const { return ID < FPlaces.size() ? FPlaces[ID] : -1; }
  const QString& Text(TText Kind, qint32 Place) const { return FTexts[Kind][size_t(Place)]; }
  TGClass_StringResourceEntry* Entry(qint32 Place) const { return FEntries[size_t(Place)]; }
  bool Current() const { return FCurrent; }
  void Invalidate() { FCurrent = false; }

  void Build(const TGClass_StringResources& table) {
    Clear();
    const qsizetype count = table.ItemCount();
    bool ascending = true;  // strictly: sorted without equal numbers
    quint32 highest = 0;
    qint64 previous = -1;
    for (qsizetype i = 0; i < count; ++i) {
      const TGClass_StringResourceEntry* e = table.Entry(i);
      const qint64 id = e ? qint64(e->ResourceID()) : -1;
      if (id <= previous) ascending = false;
      previous = id;
      if (id >= 0 && id <= 0xFFFF) highest = std::max(highest, quint32(id));
    }
    FPlaces.assign(count ? highest + 1 : 0, -1);
    std::vector<bool> seen(FPlaces.size());
    for (qsizetype i = 0; i < count; ++i) {
      TGClass_StringResourceEntry* e = table.Entry(i);
      if (!e || e->ResourceID() > 0xFFFF) continue;
      const quint32 id = e->ResourceID();
      if (ascending) {
        Add(id, e);
      } else if (!seen[id]) {
        // Unsorted or equal numbers: the entry is the one the halving search finds.
        seen[id] = true;
        if (TGClass_StringResourceEntry* found = HalvingSearch(table, qint32(id))) Add(id, found);
      }
    }
    FCurrent = true;
  }

  // The entry's texts changed: its place (if it has one) takes them over.
  void TextsChanged(const TGClass_StringResourceEntry& e) {
    if (!FCurrent) return;
    const qint32 place = Place(e.ResourceID());
    if (place >= 0 && Entry(place) == &e) SetTexts(size_t(place), e);
  }

  void Clear() {
    FCurrent = false;
    FPlaces.clear();
    FEntries.clear();
    for (std::vector<QString>& texts : FTexts) texts.clear();
  }

 private:
  void Add(quint32 id, TGClass_StringResourceEntry* e) {
    FPlaces[id] = qint32(FEntries.size());
    FEntries.push_back(e);
    for (std::vector<QString>& texts : FTexts) texts.emplace_back();
    SetTexts(FEntries.size() - 1, *e);
  }

  void SetTexts(size_t place, const TGClass_StringResourceEntry& e) {
    const QString german = e.GetResourceString(gstr_german);
    const QString english = e.GetResourceString(gstr_english);
    FTexts[UserGerman][place] = german.isEmpty() ? english : german;
    FTexts[UserOther][place] = english.isEmpty() ? german : english;
    FTexts[German][place] = german;
    FTexts[English][place] = english;
  }

  bool FCurrent = false;
  std::vector<qint32> FPlaces;                     // number -> place, -1: no entry
  std::vector<TGClass_StringResourceEntry*> FEntries;  // by place
  std::vector<QString> FTexts[TextKinds];          // by place
};

TMessageIndex gMessageIndex;

TMessageIndex& MessageIndex() { return gMessageIndex; }

constexpr quint16 kMsgAutomatic = 1038;
constexpr quint16 kMsgInvalidListEntry = 1636;
constexpr quint16 kMsgLongHelpHint = 2788;
constexpr quint16 kMsgUnableToOpen = 1686;

TQuarloPtr<TGClass_StringResources>& Tables() {
  static TQuarloPtr<TGClass_StringResources> tables;
  return tables;
}

// The message index, made now when it is not current; nullptr without tables.
const TMessageIndex* CurrentMessageIndex() {
  if (!gMessageIndex.Current()) {
    const TGClass_StringResources* tables = Tables().get();
    if (!tables) return nullptr;
    gMessageIndex.Build(*tables);
  }
  return &gMessageIndex;
}

// True when e is an entry of the one message collection.
bool InMessageCollection(const TGClass_StringResourceEntry& e) {
  return e.ParentQuarlo && e.ParentQuarlo == Tables().get();
}

const bool kReset = RegisterProcessStateReset("StringResources", [] {
  MessageIndex().Clear();
  Tables().reset();
  UserLanguage = gstr_german;
  UserDataInputLanguage = gstr_automatic;
  UserDataPreviewLanguage = 0;
  AvailableResourceLanguages = DefaultAvailableResourceLanguages;
  LongHelpShortCutKey = DefaultLongHelpShortCutKey;
});

QString BaseLookup(int ident) {
  if (ident < 0 || ident > 0xFFFF) return QString();
  return ResStr(quint16(ident));
}

QString WithColon(const QString& s) { return s.endsWith(u':') ? s : s + u':'; }


}  // namespace

// ---------------------------------------------------------------------------------------
// TGClass_StringResourceEntry

quint32 TGClass_StringResourceEntry::ResourceID() const {
  const TG_Property* p = FindProperty(1);
  if (p && p->PropertyClass() == TG_PropertyWord32::StaticClass())
    return static_cast<const TG_PropertyWord32*>(p)->Value();
  return GetPVWord32(1);
}

void TGClass_StringResourceEntry::SetResourceID(quint32 Value) {
  SetPVWord32(1, Value);
  if (InMessageCollection(*this)) MessageIndex().Invalidate();
}

void TGClass_StringResourceEntry::SetResourceStringDEU(const QString& Value) {
  SetPVString(2, Value);
  if (InMessageCollection(*this)) MessageIndex().TextsChanged(*this);
}

void TGClass_StringResourceEntry::SetResourceStringENG(const QString& Value) {
  SetPVString(3, Value);
  if (InMessageCollection(*this)) MessageIndex().TextsChanged(*this);
}

TVariant TGClass_StringResourceEntry::GetSortValue() { return TVariant(qint32(ResourceID())); }

void TGClass_StringResourceEntry::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  if (InMessageCollection(*this)) MessageIndex().Invalidate();
}

void TGClass_StringResourceEntry::FreeRuntime() {
  if (InMessageCollection(*this)) MessageIndex().Invalidate();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_StringResourceEntry::GetResourceString(TResourceLanguage Language) const {
  switch (Language) {
    case gstr_german:
      return ResourceStringDEU();
    case gstr_english:
      return ResourceStringENG();
    default:
      return QString();
  }
}

QString TGClass_StringResourceEntry::GetResourceString() const {
  QString s = GetResourceString(UserLanguage);
  if (s.isEmpty()) s = ResourceStringENG();
  if (s.isEmpty()) s = ResourceStringDEU();
  return s;
}

// ---------------------------------------------------------------------------------------
// TGClass_StringResources

void TGClass_StringResources::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  SortUp();
}

TGClass_StringResourceEntry* TGClass_StringResources::Entry(qsizetype Index) const {
  if (Index < 0 || Index >= ItemCount()) return nullptr;
  TG_Quarlo* q = Items()[Index]->AsQuarlo();
  if (!q || q->ClassType() != TGClass_StringResourceEntry::StaticClass()) return nullptr;
  return static_cast<TGClass_StringResourceEntry*>(q);
}

void TGClass_StringResources::AddEntriesFrom(const TGClass_StringResources& Source) {
  // Copies only: Source is not changed.
  // Each copy is added through the collection, which tells the message index.
  AddCollectionClassItems(const_cast<TGClass_StringResources*>(&Source));
}

void TGClass_StringResources::SortUp() {
  // Ties go by SortID: number the entries by their places first, so that entries of equal
  // number keep their order.
  SetSortIDsByOrder();
  TG_Quarlo::SortUp(false);
  if (this == Tables().get()) MessageIndex().Build(*this);
}

TGClass_StringResourceEntry* TGClass_StringResources::FindResourceEntry(qint32 ResourceID) const {
  if (ResourceID < 0 || ResourceID > 0xFFFF || this != Tables().get()) return HalvingSearch(*this, ResourceID);
  const TMessageIndex* index = CurrentMessageIndex();
  const qint32 place = index->Place(quint32(ResourceID));
  return place < 0 ? nullptr : index->Entry(place);
}

QString TGClass_StringResources::GetResource(qint32 ResourceID) const {
  if (ResourceID < 0 || ResourceID > 0xFFFF || this != Tables().get()) {
    const TGClass_StringResourceEntry* e = HalvingSearch(*this, ResourceID);
    return e ? e->GetResourceString() : QString();
  }
  return ResStr(quint16(ResourceID));
}

TResourceLanguage TGClass_StringResources::GetQuarloResourceLanguage(qint32 AWinLanguageID) {
  switch (AWinLanguageID) {
    case 7: return gstr_german;
    case 9: return gstr_english;
    case 10: return gstr_spanish;
    case 12: return gstr_france;
    case 16: return gstr_italian;
    case 19: return gstr_dutch;
    case 21: return gstr_polish;
    case 22: return gstr_portugese;
    case 25: return gstr_russian;
    case 29: return gstr_swedish;
    case 31: return gstr_turkish;
    default: return gstr_automatic;
  }
}

void TGClass_StringResources::SetUserLanguage(qint32 AWinLanguageID) {
  const TResourceLanguage l = GetQuarloResourceLanguage(AWinLanguageID);
  UserLanguage = (l > 15 || !(AvailableResourceLanguages & ResourceLanguageBit(l))) ? gstr_english : l;
  SetLocalizedDateNames();
}

void TGClass_StringResources::SetUserLanguageFromRegistry() {
  const QString section = QStringLiteral("System\\");
  SetUserLanguage(RegReadInteger(QString(), section, QStringLiteral("UserLId"), UserDefaultPrimaryLanguageID()));
  const qint32 input = RegReadInteger(QString(), section, QStringLiteral("UserDataInputLId"), 0);
  UserDataInputLanguage = (input < 0 || input > gstr_last) ? gstr_automatic : TResourceLanguage(input);
  UserDataPreviewLanguage = RegReadInteger(QString(), section, QStringLiteral("UserDataPreviewLId"), 0);
}

quint16 TGClass_StringResources::GetLanguageNameResourceID(TResourceLanguage UILanguage) {
  switch (UILanguage) {
    case gstr_automatic: return 1038;
    case gstr_german: return 4315;
    case gstr_english: return 4316;
    case gstr_dutch: return 1702;
    case gstr_france: return 4317;
    case gstr_russian: return 4318;
    case gstr_italian: return 4575;
    case gstr_portugese: return 1703;
    case gstr_turkish: return 5589;
    case gstr_spanish: return 5590;
    case gstr_polish: return 1738;
    case gstr_swedish: return 2497;
    case gstr_lithuanian: return 10587;
  }
  return 0;
}

quint16 TGClass_StringResources::GetLanguageImageIndex(TResourceLanguage UILanguage) {
  switch (UILanguage) {
    case gstr_german: return 370;
    case gstr_english: return 371;
    case gstr_dutch: return 473;
    case gstr_france: return 372;
    case gstr_russian: return 373;
    case gstr_italian: return 383;
    case gstr_portugese: return 475;
    case gstr_turkish: return 465;
    case gstr_spanish: return 466;
    case gstr_polish: return 474;
    case gstr_swedish: return 501;
    case gstr_lithuanian: return 686;
    default: return 369;
  }
}

qint32 UserDefaultPrimaryLanguageID() {
  switch (QLocale::system().language()) {
    case QLocale::German: return 7;
    case QLocale::Spanish: return 10;
    case QLocale::French: return 12;
    case QLocale::Italian: return 16;
    case QLocale::Dutch: return 19;
    case QLocale::Polish: return 21;
    case QLocale::Portuguese: return 22;
    case QLocale::Russian: return 25;
    case QLocale::Swedish: return 29;
    case QLocale::Turkish: return 31;
    case QLocale::Lithuanian: return 39;
    case QLocale::English:
    case QLocale::C: return 9;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------------------
// Start-up and shut-down

TGClass_StringResources* StringResources() { return Tables().get(); }

const QStringList& StringResourceNames() {
  static const QStringList names{QStringLiteral("Q3MSG_SRES"), QStringLiteral("Q3MSG2_SRES"),
                                 QStringLiteral("Q3MSG3_SRES"), QStringLiteral("Q3MSG4_SRES"),
                                 QStringLiteral("Q3ORI_SRES")};
  return names;
}

void LoadStringResourcesFromStream(TQuarloStream& S) {
  // The message tables are read before anything else: their classes (and the value lists
  // of their entries) come from the object model's class table.
  RegisterObjectModelClasses();
  if (!Tables()) {
    MessageIndex().Clear();
    Tables() = TGClass_StringResources::CreateRoot();
  }
  // Read into a table of its own first, so that a damaged stream adds nothing.
  TQuarloPtr<TGClass_StringResources> table = TGClass_StringResources::CreateRoot();
  table->LoadQuarloClassFromStream(S);
  // The entries move over; the table lets go of them without freeing them.
  TGClass_StringResources* all = Tables().get();
  all->InsertCollectionClassItems(table.get());
  for (TG_Object* item : table->DeleteAll())
    if (TG_Quarlo* q = item->AsQuarlo()) q->ParentQuarlo = all;
  // Made again at the first lookup: a load of several tables builds it once, not per table.
  MessageIndex().Clear();
}

void LoadStringResources(const QString& ResName) {
  InitMessageTableResources();
  const QString path = QStringLiteral(":/messages/") + ResName;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw EQuarloError::CreateResFmt(kMsgUnableToOpen, {path}, EC_IOError);
  TQuarloStream s(f.readAll());
  LoadStringResourcesFromStream(s);
}

void LoadAllStringResources() {
  MessageIndex().Clear();
  Tables() = TGClass_StringResources::CreateRoot();
  SetResStrLookup(&BaseLookup);
  for (const QString& name : StringResourceNames()) LoadStringResources(name);
  Tables()->SortUp();
  TGClass_StringResources::SetUserLanguage(UserDefaultPrimaryLanguageID());
}

void FreeStringResources() {
  MessageIndex().Clear();
  Tables().reset();
  SetResStrLookup(nullptr);
}

void SetLocalizedDateNames() {
  if (!Tables()) return;
  static constexpr quint16 longMonths[12] = {6338, 6335, 6341, 6331, 6342, 6340,
                                             6339, 6332, 6348, 6346, 6345, 6334};
  static constexpr quint16 longDays[7] = {1603, 1517, 1551, 1593, 1594, 1596, 1598};
  TFormatSettings fs = FormatSettings();
  for (int m = 0; m < 12; ++m) {
    fs.LongMonthNames[m] = ResStr(longMonths[m]);
    fs.ShortMonthNames[m] = ResStr(quint16(10525 + m));
  }
  for (int d = 0; d < 7; ++d) {
    fs.LongDayNames[d] = ResStr(longDays[d]);
    fs.ShortDayNames[d] = ResStr(d == 0 ? quint16(10543) : quint16(10536 + d));
  }
  SetFormatSettings(fs);
}

QString GetUserLanguageWord() {
  switch (UserLanguage) {
    case gstr_german: return QStringLiteral("GERMAN");
    case gstr_france: return QStringLiteral("FRENCH");
    case gstr_russian: return QStringLiteral("RUSSIAN");
    default: return QStringLiteral("ENGLISH");
  }
}

// ---------------------------------------------------------------------------------------
// Lookup routines

QString ResStrLang(quint16 ID, TResourceLanguage Language) {
  if (ID == 0 || (Language != gstr_german && Language != gstr_english)) return QString();
  const TMessageIndex* index = CurrentMessageIndex();
  const qint32 place = index ? index->Place(ID) : -1;
  if (place < 0) return QString();
  return index->Text(Language == gstr_german ? TMessageIndex::German : TMessageIndex::English, place);
}

QString ResStr(quint16 ID) {
  if (ID == 0) return QString();
  const TMessageIndex* index = CurrentMessageIndex();
  const qint32 place = index ? index->Place(ID) : -1;
  if (place < 0) return QString();
  // In UserLanguage; when empty the English text; when empty too the German text.
  return index->Text(UserLanguage == gstr_german ? TMessageIndex::UserGerman : TMessageIndex::UserOther, place);
}

QString ResStrFmt(quint16 ID, const TVarRecs& Args) {
  const QString s = ResStr(ID);
  return s.isEmpty() ? s : Format(s, Args);
}

QString ResStrFmtColon(quint16 ID, const TVarRecs& Args) { return WithColon(ResStrFmt(ID, Args)); }

QString ResStrPair(quint16 ID1, quint16 ID2, const QString& Separator) {
  return ResStr(ID1) + Separator + ResStr(ID2);
}

QString AutomaticCaption() { return ResStrParenthesized(kMsgAutomatic); }
QString ResStrColon(quint16 ID) { return WithColon(ResStr(ID)); }
QString ResStrColonBlank(quint16 ID) { return ResStrColon(ID) + u' '; }

QString ResStrUpperFirst(quint16 ID) {
  QString s = ResStr(ID);
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s;
}

QString ResStrUpperFirstColon(quint16 ID) { return WithColon(ResStrUpperFirst(ID)); }
QString ResStrEllipsis(quint16 ID) { return ResStr(ID) + QStringLiteral("..."); }
QString ResStrEquals(quint16 ID) { return ResStr(ID) + u'='; }
QString ResStrParenthesized(quint16 ID) { return u'(' + ResStr(ID) + u')'; }
QString ResStrAngled(quint16 ID) { return u'<' + ResStr(ID) + u'>'; }

QString InvalidListEntryText(bool WithHelpHint) {
  const QString text = ResStr(kMsgInvalidListEntry);
  if (!WithHelpHint) return text + u'.';
  QString hint = ResStr(kMsgLongHelpHint);
  hint.replace(QStringLiteral("F1"), u'F' + QString::number(int(LongHelpShortCutKey) - 111));
  return text + u' ' + hint;
}
