/*
 * Loads the legacy dictionary and registry objects and answers look-ups by code, number and
 * parameter name. The outer Load passes a version record shared by all objects of its kind to the
 * header reader, and the nested Load methods test STM_LVLo in that record to know which fields are
 * stored, so they depend on the outer object having been started first. The string mode works in a
 * similar way: it is set around nested objects and governs how their texts are read. Reads must
 * keep their order, because a field is known by its position alone. The sorted collections supply
 * a key and a comparison to the search of their base class.
 */
#include "legacy/Quarlo.LegacyDictionaries.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.Text.h"

namespace {

constexpr int kCyrillicCodePage = 1251;

quint8 ModeOfCharSet(int ACharSet) { return ACharSet == LegacyCyrillicCharSet ? 1 : 0; }

QString ReadTextInSetMode(TSReader& S, int ACharSet) {
  // The switch has to be a named local; an unnamed temporary would end with this statement, before
  // the string is read.
  TStreamStringModeSwitch mode(ModeOfCharSet(ACharSet));
  return S.ReadString();
}

TSTMIdf& DicStmIdf() { return LegacyStmIdf(u"Quarlo20-DICSTM"); }
TSTMIdf& DicRegIdf() { return LegacyStmIdf(u"Quarlo20-DICREG"); }

QString DecodeName(const QByteArray& ARaw, int ACharSet) {
  return AnsiCodePageToUnicode(ARaw, ACharSet == LegacyCyrillicCharSet ? kCyrillicCodePage : SystemCodePage());
}

int CompareOrdinal(const QString& A, const QString& B) { return QString::compare(A, B, Qt::CaseSensitive); }

template <class T>
int CompareNumbers(T A, T B) {
  // Comparing avoids the wrap of a subtraction: for the quint32 values 3 and 5 the difference
  // would be 4294967294, not a negative number.
  return A < B ? -1 : (A > B ? 1 : 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------
void TWBO_CItem::Load(TSReader& S) {
  Code_Inp = S.ReadString();
  Code_Db = S.ReadString();
  Code_Opt = S.ReadInt32();
  LongIdx = S.ReadInt16();
}

void TWBO_LItem::Load(TSReader& S) {
  Code_Txt = S.ReadString();
  KurzIdx = S.ReadInt16();
}

int TWBO_CodeC::Compare(const QString& Key1, const QString& Key2) const { return CompareOrdinal(Key1, Key2); }
QString TWBO_CodeC::KeyOf(const TSObject* Item) const {
  const auto* item = dynamic_cast<const TWBO_CItem*>(Item);
  // A null item or one of another class gets the empty key, which comes first in ordinal order.
  return item ? item->Code_Inp : QString();
}

int TWBO_LongC::Compare(const QString& Key1, const QString& Key2) const { return CompareOrdinal(Key1, Key2); }
QString TWBO_LongC::KeyOf(const TSObject* Item) const {
  const auto* item = dynamic_cast<const TWBO_LItem*>(Item);
  return item ? item->Code_Txt : QString();
}

// Keys of the number-keyed collections point at the number itself.
int TWBO_LongIdx::Compare(const void* Key1, const void* Key2) const {
  return CompareNumbers(*static_cast<const qint16*>(Key1), *static_cast<const qint16*>(Key2));
}
const void* TWBO_LongIdx::KeyOf(const TSObject* Item) const {
  // Static because its address is returned and must outlive the call. Items of another class thus
  // count as number 0.
  static const qint16 kNone = 0;
  const auto* item = dynamic_cast<const TWBO_LItem*>(Item);
  // The key points into the item, so changing KurzIdx while the item is in the collection breaks
  // the order the search relies on.
  return item ? &item->KurzIdx : &kNone;
}
TWBO_LItem* TWBO_LongIdx::FindByCodeIndex(qint16 ACodeIndex) const {
  int index = 0;
  // The key must be the address of a qint16, since Compare casts the untyped pointer to that type.
  // A search for 0 can also hit an item of another class, for which AtAs gives nullptr.
  return Search(&ACodeIndex, index) ? AtAs<TWBO_LItem>(index) : nullptr;
}

// ---------------------------------------------------------------------------------------
TWBO_SignDef::TWBO_SignDef(quint8 ATrcDrv, qint32 AOpt1, qint32 AOpt2, qint32 AOpt3, const QString& ADinKurz,
                           quint16 ASignNr1, quint16 ASignNr2, quint32 ASignC, quint32 ABackC, quint8 ARelWide,
                           qint32 ARelStart) {
  // LineC, RelFormel and Quanti have no parameter here and keep the defaults of the structure.
  TheSignDef.TrcDrv = ATrcDrv;
  TheSignDef.Opt1 = AOpt1;
  TheSignDef.Opt2 = AOpt2;
  TheSignDef.Opt3 = AOpt3;
  TheSignDef.DinKurz = ADinKurz;
  TheSignDef.SignNr1 = ASignNr1;
  TheSignDef.SignNr2 = ASignNr2;
  TheSignDef.SignC = ASignC;
  TheSignDef.BackC = ABackC;
  TheSignDef.RelWide = ARelWide;
  TheSignDef.RelStart = ARelStart;
}

void TWBO_SignDef::Load(TSReader& S) {
  TWBO_SignDefR& d = TheSignDef;
  d = TWBO_SignDefR();
  d.TrcDrv = S.ReadByte();
  d.Opt1 = S.ReadInt32();
  d.Opt2 = S.ReadInt32();
  d.Opt3 = S.ReadInt32();
  // TrcDrv has to be read before this text because it selects the string mode. RelFormel below is
  // read in the mode set by the caller instead.
  d.DinKurz = ReadTextInSetMode(S, d.TrcDrv);
  d.SignNr1 = S.ReadWord16();
  d.SignNr2 = S.ReadWord16();
  d.SignC = S.ReadWord32();
  d.BackC = S.ReadWord32();
  // Versions 0 and 1 store none of these three fields and get fixed values.
  if (DicStmIdf().STM_LVLo > 1) {
    d.LineC = S.ReadWord32();
    d.RelWide = S.ReadByte();
    d.RelFormel = S.ReadString();
  } else {
    d.LineC = 0;
    d.RelWide = 100;
    d.RelFormel.clear();
  }
  // These two are not part of the stored form in either case.
  d.Quanti = 0;
  d.RelStart = 0;
}

// TrcDrv, LineC, Quanti and RelStart are not looked at. A default-constructed definition does not
// count as empty, because its BackC is 0 and not 16777215.
bool TWBO_SignDef::IsEmpty() const {
  const TWBO_SignDefR& d = TheSignDef;
  return d.DinKurz.isEmpty() && d.SignNr1 == 0 && d.SignNr2 == 0 && d.SignC == 0 && d.BackC == 16777215 &&
         (d.RelWide == 100 || d.RelWide == 0) && d.RelFormel.isEmpty() && d.Opt1 == 0 && d.Opt2 == 0 && d.Opt3 == 0;
}

// ---------------------------------------------------------------------------------------
TWBO_CodeDIN::TWBO_CodeDIN() : TWBO_CodeDIN(QString(), nullptr) {}

TWBO_CodeDIN::TWBO_CodeDIN(const QString& ASignCode, std::unique_ptr<TColl> ASignDefs)
    : SignCode(ASignCode),
      SignDefs(ASignDefs ? std::move(ASignDefs) : std::make_unique<TColl>()),
      S3Types(std::make_unique<TStringList>()),
      S3Transitions(std::make_unique<TStringList>()),
      S3Attributes(std::make_unique<TStringList>()) {}

void TWBO_CodeDIN::Load(TSReader& S) {
  SignCode = S.ReadString();
  SignDefs = GetTypedSObject<TColl>(S);
  // The lists are created anew before the early returns below, so they are empty but not null for
  // streams without them, and a second Load does not add to old entries.
  S3Types = std::make_unique<TStringList>();
  S3Transitions = std::make_unique<TStringList>();
  S3Attributes = std::make_unique<TStringList>();
  if (DicStmIdf().STM_LVLo == 0) return;
  // The header of the enclosing collection is read by hand: its class number, where 0 means no
  // collection and 50 is SObjectID_TColl, then the count. The items are string lists that
  // ReadUSStrColl reads.
  const quint16 tag = S.ReadWord16();
  if (tag == 0) return;
  if (tag != 50) throw EQuarloError::CreateResFmt(QX_LegacyClassNotFound, {QString::number(tag)});
  const qint32 count = S.ReadInt32();
  // Every string list takes at least its tag and its count.
  if (count > 0 && qint64(count) * 6 > S.Remaining()) RaiseStreamReadError();
  TStringList* targets[] = {S3Types.get(), S3Transitions.get(), S3Attributes.get()};
  for (qint32 i = 0; i < count; ++i) {
    std::unique_ptr<TStringList> list = ReadUSStrColl(S);
    // Lists after the third are read and dropped, which keeps the stream at the right position for
    // the next object.
    if (i < 3) targets[i]->AddStrings(*list);
  }
}

TWBO_SignDef* TWBO_CodeDIN::ReturnSignDef(quint8 ATrcDrv) const {
  if (!SignDefs) return nullptr;
  for (int i = 0; i < SignDefs->Count(); ++i)
    if (auto* def = SignDefs->AtAs<TWBO_SignDef>(i); def && def->TheSignDef.TrcDrv == ATrcDrv) return def;
  return nullptr;
}

void TWBO_DicPar::Load(TSReader& S) {
  ParamName = S.ReadString();
  ParamTrc = S.ReadByte();
  ParamTxt = ReadTextInSetMode(S, ParamTrc);
  // Version 0 stores no definition, so an empty one named after the parameter takes its place.
  if (DicStmIdf().STM_LVLo != 0)
    ParamDIN = GetTypedSObject<TWBO_CodeDIN>(S);
  else
    ParamDIN = std::make_unique<TWBO_CodeDIN>(ParamName, nullptr);
}

bool TWBO_DicPar::IsTYP() const { return SameText(QStringView(ParamName).left(4), u"$TYP"); }

qint32 TWBO_DicPar::GetTypeNumber() const {
  if (!IsTYP()) return 0;
  bool ok = false;
  // "$TYP12" gives 12, while "$TYP" and "$TYP12a" fail the conversion and give 0. A result of 0
  // therefore does not tell a type entry from another one.
  const qint32 n = ParamName.mid(4).toInt(&ok);
  return ok ? n : 0;
}

int TWBO_DINTAB::Compare(const QString& Key1, const QString& Key2) const { return CompareOrdinal(Key1, Key2); }
QString TWBO_DINTAB::KeyOf(const TSObject* Item) const {
  const auto* item = dynamic_cast<const TWBO_CodeDIN*>(Item);
  return item ? item->SignCode : QString();
}

bool TWBO_DINTAB::SearchCode(const QString& ASignCode, int& AIndex, int ANumber) const {
  if (ASignCode.isEmpty()) return false;
  // For the code "A" and the number 3, "A3" is tried and then "A". When both fail, AIndex is the
  // place where "A" would be inserted; for an empty code it is left unchanged.
  if (ANumber != 0 && Search(ASignCode + QString::number(ANumber), AIndex)) return true;
  return Search(ASignCode, AIndex);
}

// ---------------------------------------------------------------------------------------
void TWBO_TreeEntry::Load(TSReader& S) {
  EntryID = S.ReadWord32();
  ParentID = S.ReadWord32();
  SortID = S.ReadWord32();
  EntryType = S.ReadByte();
  EntryIdx = S.ReadInt16();
  AbsoluteIdx = S.ReadInt32();
}

int TWBO_SortedTreeEntries::Compare(const void* Key1, const void* Key2) const {
  return CompareNumbers(*static_cast<const quint32*>(Key1), *static_cast<const quint32*>(Key2));
}
const void* TWBO_SortedTreeEntries::KeyOf(const TSObject* Item) const {
  static const quint32 kNone = 0;
  const auto* item = dynamic_cast<const TWBO_TreeEntry*>(Item);
  return item ? &item->EntryID : &kNone;
}

int TWBO_SortIDTreeEntries::Compare(const void* Key1, const void* Key2) const {
  return CompareNumbers(*static_cast<const quint32*>(Key1), *static_cast<const quint32*>(Key2));
}
const void* TWBO_SortIDTreeEntries::KeyOf(const TSObject* Item) const {
  static const quint32 kNone = 0;
  const auto* item = dynamic_cast<const TWBO_TreeEntry*>(Item);
  return item ? &item->SortID : &kNone;
}
bool TWBO_SortIDTreeEntries::AddBorrowed(TWBO_TreeEntry* Entry) { return InsertBorrowed(Entry); }

TWBO_TreeEntries::TWBO_TreeEntries() : TreeEntries(std::make_unique<TWBO_SortedTreeEntries>(false)) {}

void TWBO_TreeEntries::Load(TSReader& S) { TreeEntries = GetTypedSObject<TWBO_SortedTreeEntries>(S); }

TWBO_TreeEntry* TWBO_TreeEntries::GetByEntryID(quint32 AID) const {
  int index = 0;
  return TreeEntries && TreeEntries->Search(&AID, index) ? TreeEntries->AtAs<TWBO_TreeEntry>(index) : nullptr;
}

void TWBO_TreeEntries::GetSortedChildEntries(quint32 AParentID, TWBO_SortIDTreeEntries& AEntries) const {
  // The entries are ordered by EntryID, so all of them are scanned for the parent. AEntries is not
  // emptied first, and an entry whose SortID it already holds is left out unless it allows
  // duplicates. The added pointers still belong to TreeEntries and must not be used after it is
  // gone.
  if (TreeEntries) AddChildEntries<TWBO_TreeEntry>(*TreeEntries, AParentID, AEntries);
}

void TWBO_TreeClassEntry::Load(TSReader& S) {
  TreeClassName = S.ReadString();
  TreeClassOpt = S.ReadWord16();
  TreeClassData = S.ReadString();
}

TWBO_TreeClassEntries::TWBO_TreeClassEntries() : TreeClassEntries(std::make_unique<TColl>()) {}

void TWBO_TreeClassEntries::Load(TSReader& S) { TreeClassEntries = GetTypedSObject<TColl>(S); }

// ---------------------------------------------------------------------------------------
void TWBO_DIC::Load(TSReader& S) {
  // Switching to the mode already in force changes nothing now; the object is there to bring that
  // mode back when Load ends, also by an exception.
  TStreamStringModeSwitch restore(StreamStringMode());
  ReadLegacyVersionHeader(S, DicStmIdf());
  Descriptor = ReadDescriptor(S);
  // The name is kept as raw bytes because the character set that decides its code page,
  // Dic_DefTrc, comes two fields later.
  const QByteArray rawName = S.ReadAnsiString();
  DicOptions = S.ReadInt32();
  Dic_DefTrc = S.ReadInt16();
  DisplayName = DecodeName(rawName, Dic_DefTrc);
  Dic_Char = ReadString16(S);
  const quint8 setMode = ModeOfCharSet(Dic_DefTrc);
  {
    TStreamStringModeSwitch mode(setMode);
    CodeTab = GetTypedSObject<TWBO_CodeC>(S);
    LongTab = GetTypedSObject<TWBO_LongC>(S);
  }
  for (int i = 1; i <= 32; ++i) {
    // Here the mode follows the number of the table and not the default set, so the table for 22
    // is the only one read in mode 1.
    TStreamStringModeSwitch mode(ModeOfCharSet(i));
    LngTabs[i - 1] = GetTypedSObject<TColl>(S);
  }
  {
    TStreamStringModeSwitch mode(setMode);
    Dic_Params = GetTypedSObject<TColl>(S);
    Dic_DinTab = GetTypedSObject<TWBO_DINTAB>(S);
    Din_Params = GetTypedSObject<TColl>(S);
    ExtIntCode = ReadStrColl(S);
    if (DicStmIdf().STM_LVLo > 1) {
      Dic_Tree = GetTypedSObject<TWBO_TreeEntries>(S);
      Dic_TCE = GetTypedSObject<TWBO_TreeClassEntries>(S);
    } else {
      // Older versions get empty objects in place of the trees, so look-ups on them find nothing
      // instead of meeting a null pointer.
      Dic_Tree = std::make_unique<TWBO_TreeEntries>();
      Dic_TCE = std::make_unique<TWBO_TreeClassEntries>();
    }
  }
}

TWBO_LongIdx* TWBO_DIC::LngTab(int AStandard) const {
  return AStandard >= 1 && AStandard <= 32 ? dynamic_cast<TWBO_LongIdx*>(LngTabs[AStandard - 1].get()) : nullptr;
}

TWBO_CodeDIN* TWBO_DIC::CODE_GetSignDefs(const QString& ACode) const {
  if (ACode.isEmpty() || !Dic_DinTab) return nullptr;
  int index = 0;
  return Dic_DinTab->Search(ACode, index) ? Dic_DinTab->AtAs<TWBO_CodeDIN>(index) : nullptr;
}

TWBO_DicPar* TWBO_DIC::FindSysVar(TWBO_VarTab AVarTab, const QString& AVarName, quint8 ATrcDrv) const {
  const TColl* table = AVarTab == DicVarTab ? Dic_Params.get() : Din_Params.get();
  if (!table) return nullptr;
  // The parameter tables are plain collections without key order, hence the scan from the start;
  // of several matching entries the first stored one wins.
  auto first = [&](quint8 trc) -> TWBO_DicPar* {
    for (int i = 0; i < table->Count(); ++i)
      if (auto* p = table->AtAs<TWBO_DicPar>(i); p && p->ParamTrc == trc && SameText(p->ParamName, AVarName)) return p;
    return nullptr;
  };
  // An explicit set has no fallback. With ATrcDrv 0 and Dic_DefTrc 22, set 22 is tried and then
  // set 0. ParamTrc is a byte, so just the low byte of Dic_DefTrc is compared: 278 also means 22.
  if (ATrcDrv != 0) return first(ATrcDrv);
  if (TWBO_DicPar* p = first(quint8(Dic_DefTrc & 0xFF))) return p;
  return first(0);
}

QString TWBO_DIC::FindSysVarText(TWBO_VarTab AVarTab, const QString& AVarName, quint8 ATrcDrv) const {
  const TWBO_DicPar* p = FindSysVar(AVarTab, AVarName, ATrcDrv);
  return p ? p->ParamTxt : QString();
}

qint32 TWBO_DIC::GetNormTypeOfType(const QString& AType) const {
  if (AType.isEmpty()) return 0;
  bool ok = false;
  // For the type "5" the text of "$TYP5" is looked up, and " 12 " gives 12. When the low byte of
  // the default set is not 0, that set alone is searched, without the fallback to set 0. A missing
  // entry gives an empty text and so 0.
  const qint32 n =
      FindSysVarText(DinVarTab, QStringLiteral("$TYP") + AType, quint8(Dic_DefTrc & 0xFF)).trimmed().toInt(&ok);
  return ok ? n : 0;
}

// ---------------------------------------------------------------------------------------
void TWBO_DicType::Load(TSReader& S) {
  Descriptor = ReadDescriptor(S);
  // As in TWBO_DIC, the bytes wait for the character set, here the single byte Dic_DefLng.
  const QByteArray rawName = S.ReadAnsiString();
  DicOptions = S.ReadInt32();
  Dic_DefLng = S.ReadByte();
  DisplayName = DecodeName(rawName, Dic_DefLng);
  Dic_Char = ReadString16(S);
  // The version is that of the registry, whose header TWBO_DicReg::Load reads before its entries.
  // Version 0 has none of the Dic_Ext fields, version 1 adds the first four, and later ones also
  // have Dic_ExtTabNorm. Absent fields are cleared, so loading again leaves no old values.
  const quint8 lo = DicRegIdf().STM_LVLo;
  if (lo != 0) {
    Dic_ExtWB = S.ReadByte() != 0;
    Dic_ExtTab = S.ReadString();
    Dic_ExtTabCode = S.ReadString();
    Dic_ExtTabLong = S.ReadString();
  } else {
    Dic_ExtWB = false;
    Dic_ExtTab.clear();
    Dic_ExtTabCode.clear();
    Dic_ExtTabLong.clear();
  }
  if (lo > 1)
    Dic_ExtTabNorm = S.ReadString();
  else
    Dic_ExtTabNorm.clear();
}

void TWBO_DicReg::Load(TSReader& S) {
  ReadLegacyVersionHeader(S, DicRegIdf());
  // No string mode is set here, so the entries are read in the mode the caller has in force.
  WBO_DicTypes = GetTypedSObject<TColl>(S);
}

// ---------------------------------------------------------------------------------------
