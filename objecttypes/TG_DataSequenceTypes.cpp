/*
 * Organizes the known data sequences as a catalogue: names belong to types, types to lists, and a
 * holder keeps three lists, for CPT, DP and QX. Holder queries by full sequence name let
 * PrepareSNDName cut the prefix to choose the list and then search it with the remaining name.
 * LoadByObjecttypeDesc fills the holder from the class XML file of an object type and records its
 * descriptor, on which IsQ1 and with it the tree and the list titles depend. FDSTypesComplete is a
 * merged copy of the three lists, rebuilt on demand, so edits belong in the lists themselves.
 */
#include "objecttypes/TG_DataSequenceTypes.h"

#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"

namespace {
constexpr quint16 QX_DataSequenceName = 8119;
constexpr quint16 QX_DataSequenceNames = 8701;
constexpr quint16 QX_DataSequenceType = 8697;
constexpr quint16 QX_DataSequenceTypes = 8696;
constexpr quint16 QX_DataSequences = 8695;
constexpr quint16 QX_CPT = 9321;
constexpr quint16 QX_DesignProfiles = 3349;
constexpr quint16 QX_GeneralData = 3350;
constexpr quint16 QX_Unit = 1262;
constexpr quint32 kDataSequenceFieldOptions = 0x80000;

bool SystemEditOn() {
  TGClass_QuarloConfig* config = QuarloConfig();
  return config && config->ConfigSystem() && config->ConfigSystem()->SystemEdit;
}

// Callers run the base class first, because this overrides part of what it filled in. Add and
// Delete are offered only while system editing is on; the minimum of 0 lets a list be emptied.
void SetNameTypeCollectionInfo(TCollectionOptions& o, TG_QuarloClass itemClass, quint16 hint) {
  o.CollectionClass = itemClass;
  if (SystemEditOn()) {
    o.CollectionFrameOption = tcfb_SpecialButtonSet;
    o.CollectionFrameButton = tcfbtn_Add | tcfbtn_Delete;
  } else {
    o.CollectionFrameOption = tcfb_hidebuttons;
  }
  o.MinItemCount = 0;
  o.HintRes = hint;
}

// The name list, a type and the type lists offer no clipboard operation.
void NoClipboardOperations(TTG_ClipboardInfo& AInfo) {
  AInfo.ClipboardInfo = TClipInsertOptions();
  AInfo.ClassChangeMsg = 0;
  AInfo.ItemsChangeMsg = 0;
}

// The three prefixes have six characters each, and both PrepareSNDName functions cut with mid(6)
// on the strength of that; a prefix of another length would need its own cut. The match is
// case-sensitive.
bool StartsWithDPPrefix(const QString& s) {
  return s.startsWith(QLatin1String("_DPLE:")) || s.startsWith(QLatin1String("_DPBE:")) ||
         s.startsWith(QLatin1String("_DPHE:"));
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Names

QString TGClass_DataSequenceNameObj::GetUserClassName() {
  // FindSNDName compares against this text, so it is a search key as well as a caption: an entry
  // without SNDName is found under the text of message 8119.
  const QString n = SNDName();
  return n.isEmpty() ? ResStr(QX_DataSequenceName) : n;
}

TGClass_DataSequenceNameObj* TGClass_DataSequenceNameObjs::AddName(const QString& ASNDName, const QString& ADisplayName,
                                                                   const QString& AParDesc, const QString& ARQZZ_ID) {
  auto* n = AddItemOf<TGClass_DataSequenceNameObj>(this);
  n->SetSNDName(ASNDName);
  n->SetDisplayName(ADisplayName);
  n->SetParDesc(AParDesc);
  n->SetRQZZ_ID(ARQZZ_ID);
  return n;
}

// Adds to AList without clearing it, in lower case. An entry with an empty name is added as an
// empty string, unlike in List_AddRQZZ_IDS, which skips empty ids.
void TGClass_DataSequenceNameObjs::List_AddSNDNAMES(TStringList& AList) const {
  for (TGClass_DataSequenceNameObj* n : ItemsOf<TGClass_DataSequenceNameObj>(this)) AList.Add(AnsiLowerCase(n->SNDName()));
}
void TGClass_DataSequenceNameObjs::List_AddRQZZ_IDS(TStringList& AList) const {
  for (TGClass_DataSequenceNameObj* n : ItemsOf<TGClass_DataSequenceNameObj>(this))
    if (!n->RQZZ_ID().isEmpty()) AList.Add(AnsiLowerCase(n->RQZZ_ID()));
}
void TGClass_DataSequenceNameObjs::List_AddDisplayNames(TStringList& AList) const {
  for (TGClass_DataSequenceNameObj* n : ItemsOf<TGClass_DataSequenceNameObj>(this)) AList.AddObject(n->DisplayName(), n);
}
QString TGClass_DataSequenceNameObjs::GetDisplayName(const QString& ASimpleSNDName) const {
  const QString key = AnsiLowerCase(ASimpleSNDName);
  // The first entry with the name ends the search even if its display name is empty, so an empty
  // result can mean either an unknown name or one without a display name.
  for (TGClass_DataSequenceNameObj* n : ItemsOf<TGClass_DataSequenceNameObj>(this))
    if (AnsiLowerCase(n->SNDName()) == key) return n->DisplayName();
  return {};
}
QString TGClass_DataSequenceNameObjs::GetParDesc(const QString& ASimpleSNDName) const {
  const QString key = AnsiLowerCase(ASimpleSNDName);
  for (TGClass_DataSequenceNameObj* n : ItemsOf<TGClass_DataSequenceNameObj>(this))
    if (AnsiLowerCase(n->SNDName()) == key) return n->ParDesc();
  return {};
}
QString TGClass_DataSequenceNameObjs::GetUserClassName() { return ResStr(QX_DataSequenceNames); }
void TGClass_DataSequenceNameObjs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetNameTypeCollectionInfo(CollectionOptions, TGClass_DataSequenceNameObj::StaticClass(), QX_DataSequences);
}
void TGClass_DataSequenceNameObjs::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardOperations(ClipboardInfo);
}

// ---------------------------------------------------------------------------------------
// Types

void TGClass_DataSequenceType::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_FieldDef* def = FieldDef();
  // A type without a field definition stays as it is; GetUnitSymbol and GetUnitFmt of the holder
  // then return an empty string for it.
  if (!def) return;
  def->SetFieldTypeType(quardft_Double);
  if (TGClass_LocalizeStrings* names = def->Field_LongLocalizeStrings()) names->SetupFromResource(QX_Unit);
  def->SetField_Opt(kDataSequenceFieldOptions);
}
QString TGClass_DataSequenceType::GetDisplayName(const QString& ASimpleSNDName) const {
  TGClass_DataSequenceNameObjs* names = DataSequenceNameObjs();
  return names ? names->GetDisplayName(ASimpleSNDName) : QString();
}
void TGClass_DataSequenceType::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardOperations(ClipboardInfo);
}
QString TGClass_DataSequenceType::GetUserClassName() {
  const QString n = Name();
  return n.isEmpty() ? ResStr(QX_DataSequenceType) : n;
}

TGClass_DataSequenceType* TGClass_DataSequenceTypes::Type(int Index) const {
  return ItemAs<TGClass_DataSequenceType>(this, Index);
}
TGClass_DataSequenceType* TGClass_DataSequenceTypes::AddType(const QString& AName, const QString& ATypeGUID) {
  auto* t = AddItemOf<TGClass_DataSequenceType>(this);
  t->SetName(AName);
  t->SetDSTypeGUID(ATypeGUID);
  return t;
}

// Cuts a DP prefix and then a "_GDS:" prefix, so "_DPLE:_GDS:qc" ends as "qc".
QString TGClass_DataSequenceTypes::PrepareSNDName(const QString& AFullSNDName) {
  QString s = AFullSNDName;
  if (StartsWithDPPrefix(s)) s = s.mid(6);
  if (s.startsWith(QLatin1String("_GDS:"))) s = s.mid(5);
  return s;
}
// Cuts one prefix at most and reports the list it stands for: "_DPBE:qc" gives "qc" with
// sndtype_DP, "_GDS:qc" gives "qc" with sndtype_QX, and a name without a prefix passes unchanged
// as sndtype_CPT. ASndType is written on every path, so its value on entry does not matter.
QString TGClass_DataSequenceTypes::PrepareSNDName(const QString& AFullSNDName, qint32& ASndType) {
  if (StartsWithDPPrefix(AFullSNDName)) {
    ASndType = sndtype_DP;
    return AFullSNDName.mid(6);
  }
  if (AFullSNDName.startsWith(QLatin1String("_GDS:"))) {
    ASndType = sndtype_QX;
    return AFullSNDName.mid(5);
  }
  ASndType = sndtype_CPT;
  return AFullSNDName;
}

// Expects a bare name, as no prefix is cut here, and ignores case. Types are searched in list
// order, and the first one holding the name is returned.
TGClass_DataSequenceType* TGClass_DataSequenceTypes::FindSNDName(const QString& ASNDName) const {
  for (TGClass_DataSequenceType* t : ItemsOf<TGClass_DataSequenceType>(this))
    for (TGClass_DataSequenceNameObj* n : ItemsOf<TGClass_DataSequenceNameObj>(t->DataSequenceNameObjs()))
      if (AnsiSameText(n->GetUserClassName(), ASNDName)) return t;
  return nullptr;
}
// GUID texts are compared exactly, case included; FindDataSequenceTypeFieldDef in the holder
// ignores case.
TGClass_DataSequenceType* TGClass_DataSequenceTypes::FindTypeGUID(const QString& ATypeGUID) const {
  for (TGClass_DataSequenceType* t : ItemsOf<TGClass_DataSequenceType>(this))
    if (t->DSTypeGUID() == ATypeGUID) return t;
  return nullptr;
}
QString TGClass_DataSequenceTypes::FindDisplayName(const QString& ASNDName) const {
  const QString name = PrepareSNDName(ASNDName);
  for (TGClass_DataSequenceType* t : ItemsOf<TGClass_DataSequenceType>(this)) {
    const QString d = t->GetDisplayName(name);
    // A type that knows the name but has no display name for it does not stop the search; the next
    // type is asked.
    if (!d.isEmpty()) return d;
  }
  return {};
}
QString TGClass_DataSequenceTypes::FindDSTypeGUIDBySNDName(const QString& ASNDName) const {
  TGClass_DataSequenceType* t = FindSNDName(ASNDName);
  return t ? t->DSTypeGUID() : QString();
}
QString TGClass_DataSequenceTypes::FindParDescBySNDName(const QString& ASNDName) const {
  // Cut first, because both the search for the type and GetParDesc need the bare name. A name that
  // the holder has already made bare passes through unchanged.
  const QString name = PrepareSNDName(ASNDName);
  TGClass_DataSequenceType* t = FindSNDName(name);
  return t && t->DataSequenceNameObjs() ? t->DataSequenceNameObjs()->GetParDesc(name) : QString();
}
void TGClass_DataSequenceTypes::BuildClassStringPropertyList(qint32 PropertyIdent, QStringList& AList) {
  for (TGClass_DataSequenceType* t : ItemsOf<TGClass_DataSequenceType>(this)) {
    TGClass_DataSequenceNameObjs* names = t->DataSequenceNameObjs();
    // PropertyIdent picks the column: 1 lists the SNDName values and 4 the RQZZ_ID values, both in
    // lower case; another number adds nothing. AList is extended type by type and not cleared.
    if (!names || (PropertyIdent != 1 && PropertyIdent != 4)) continue;
    TStringList values;
    if (PropertyIdent == 1) names->List_AddSNDNAMES(values);
    else names->List_AddRQZZ_IDS(values);
    for (int i = 0; i < values.Count(); ++i) AList << values[i];
  }
}

QString TGClass_DataSequenceTypes::GetUserClassName() {
  // The title depends on the parent: without a holder above it the list gets the general text. For
  // a holder that is not Q1 one title is enough, since its tree shows the CPT list alone.
  auto* holder = QuarloDynCast<TGClass_DataSequenceTypesHolder>(ParentQuarlo);
  if (!holder) return ResStr(QX_DataSequenceTypes);
  if (!holder->IsQ1()) return ResStr(QX_GeneralData);
  switch (SortID) {
    case 1: return ResStr(QX_CPT);
    case 2: return ResStr(QX_DesignProfiles);
    case 3: return ResStr(QX_GeneralData);
    default: return ResStr(QX_DataSequenceTypes);
  }
}
void TGClass_DataSequenceTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetNameTypeCollectionInfo(CollectionOptions, TGClass_DataSequenceType::StaticClass(), QX_DataSequenceTypes);
}
void TGClass_DataSequenceTypes::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardOperations(ClipboardInfo);
}

// ---------------------------------------------------------------------------------------
// Holder

QString TGClass_DataSequenceTypesHolder::CatalogueFileName(const QString& ASyslibFolder, const QString& AObjecttypeDesc) {
  return ObjectTypeFileInFolder(ASyslibFolder, AObjecttypeDesc, QStringLiteral("_SNDTYPES.SYS"));
}

void TGClass_DataSequenceTypesHolder::LoadByObjecttypeDesc(const QString& AObjecttypeDesc, const QString& ASyslibFolder) {
  // Set before the early return, so that IsQ1 answers for this descriptor even when no catalogue
  // is found.
  FObjectTypeDesc = AObjecttypeDesc;
  // No library folder, or a descriptor that names no file in it, is a missing catalogue: the
  // holder stays empty, as for a missing file.
  const QString folder = ASyslibFolder.isEmpty() ? SystemLibraryFolder() : ASyslibFolder;
  if (folder.isEmpty() || !IsPlainFileStem(AObjecttypeDesc)) return;
  const QString file = CatalogueFileName(folder, AObjecttypeDesc);
  if (QFileInfo(file).isFile()) LoadFromClassXMLFile(*this, file);
  // Set once more so that the requested descriptor holds, whatever the load did to it.
  FObjectTypeDesc = AObjecttypeDesc;
}

void TGClass_DataSequenceTypesHolder::SaveByObjecttypeDesc(const QString& AObjecttypeDesc, const QString& ASyslibFolder) {
  // Falls back to the system library folder just as LoadByObjecttypeDesc does, so the same
  // arguments name the same file in both. FObjectTypeDesc is not changed.
  const QString file = CatalogueFileName(ASyslibFolder.isEmpty() ? SystemLibraryFolder() : ASyslibFolder, AObjecttypeDesc);
  SaveToClassXMLFile(*this, file);
}

TGClass_DataSequenceTypes* TGClass_DataSequenceTypesHolder::ListBySNDType(qint32 ASNDType) const {
  // Type 0 counts as CPT. An unknown type gives nullptr, which the callers have to test for. The
  // list remains part of the holder and is not a copy.
  switch (ASNDType) {
    case 0:
    case sndtype_CPT: return DataSequenceTypesCPT();
    case sndtype_DP: return DataSequenceTypesDP();
    case sndtype_QX: return DataSequenceTypesQX();
    default: return nullptr;
  }
}
void TGClass_DataSequenceTypesHolder::GetListBySNDType(qint32 ASNDType, TGClass_DataSequenceTypes* ADSTypes) const {
  // Copies the list into ADSTypes; for an unknown type ADSTypes keeps its old content instead of
  // being emptied.
  if (TGClass_DataSequenceTypes* list = ListBySNDType(ASNDType); list && ADSTypes) ADSTypes->AssignClass(list);
}
TGClass_FieldDef* TGClass_DataSequenceTypesHolder::FindDataSequenceTypeFieldDef(const QString& ATypeGUID) const {
  for (TGClass_DataSequenceTypes* list : {DataSequenceTypesCPT(), DataSequenceTypesDP(), DataSequenceTypesQX()})
    for (TGClass_DataSequenceType* t : ItemsOf<TGClass_DataSequenceType>(list))
      if (SameText(t->DSTypeGUID(), ATypeGUID)) return t->FieldDef();
  return nullptr;
}
void TGClass_DataSequenceTypesHolder::RebuildCompleteTypes() {
  // Starts from a new root and adds copies, so the types stay in their own lists; an edit of a
  // list shows here only after the next call. Pointers into the previous merged list must not be
  // kept across it.
  FDSTypesComplete = TGClass_DataSequenceTypes::CreateRoot();
  for (TGClass_DataSequenceTypes* list : {DataSequenceTypesCPT(), DataSequenceTypesDP(), DataSequenceTypesQX()})
    for (TGClass_DataSequenceType* t : ItemsOf<TGClass_DataSequenceType>(list)) FDSTypesComplete->AddClassCopyToCollection(t);
}
void TGClass_DataSequenceTypesHolder::PrepareDataSeqInfo(const QString& AUnitSystem, const QString& ATypeGUID,
                                                         const QString& ASimpleSND, QString& ADName,
                                                         QString& AUnitSymbol) {
  // Rebuilt on each call so that edits of the lists are seen. For an unknown GUID, ADName and
  // AUnitSymbol keep what the caller put in; a type without a field definition leaves AUnitSymbol
  // untouched, while ADName is still set, possibly to an empty text.
  RebuildCompleteTypes();
  TGClass_DataSequenceType* t = FDSTypesComplete->FindTypeGUID(ATypeGUID);
  if (!t) return;
  if (TGClass_FieldDef* def = t->FieldDef())
    AUnitSymbol = def->GetFieldUnitSymbol(FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString, gstr_automatic);
  ADName = t->GetDisplayName(ASimpleSND);
}
bool TGClass_DataSequenceTypesHolder::HasSNDName(const QString& ASNDName, qint32 ASNDType) const {
  TGClass_DataSequenceTypes* list = ListBySNDType(ASNDType);
  return list && list->HasSNDName(ASNDName);
}
QString TGClass_DataSequenceTypesHolder::FindDisplayName(const QString& ASNDName, qint32 ASNDType) const {
  TGClass_DataSequenceTypes* list = ListBySNDType(ASNDType);
  return list ? list->FindDisplayName(ASNDName) : QString();
}
TGClass_DataSequenceType* TGClass_DataSequenceTypesHolder::FindTypeByFullSNDName(const QString& AFullSNDName) const {
  // With "_GDS:qc" the QX list is searched for "qc"; a name that exists only in the CPT list is
  // not found that way. The GUID and unit queries by full name go through here.
  qint32 type = sndtype_CPT;
  const QString name = TGClass_DataSequenceTypes::PrepareSNDName(AFullSNDName, type);
  TGClass_DataSequenceTypes* list = ListBySNDType(type);
  return list ? list->FindSNDName(name) : nullptr;
}
QString TGClass_DataSequenceTypesHolder::FindDSTypeGUIDBySNDName(const QString& AFullSNDName) const {
  TGClass_DataSequenceType* t = FindTypeByFullSNDName(AFullSNDName);
  return t ? t->DSTypeGUID() : QString();
}
QString TGClass_DataSequenceTypesHolder::FindParDescBySNDName(const QString& AFullSNDName) const {
  // Repeats the split of FindTypeByFullSNDName because the description sits in the name entry, and
  // finding that takes the cut name; the type alone would not be enough.
  qint32 type = sndtype_CPT;
  const QString name = TGClass_DataSequenceTypes::PrepareSNDName(AFullSNDName, type);
  TGClass_DataSequenceTypes* list = ListBySNDType(type);
  return list ? list->FindParDescBySNDName(name) : QString();
}
QString TGClass_DataSequenceTypesHolder::PrepareSNDName(const QString& AFullSNDName, qint32& ASndType) {
  // Besides splitting the name, this replaces FDSTypesComplete, which is why the method cannot be
  // const.
  RebuildCompleteTypes();
  return TGClass_DataSequenceTypes::PrepareSNDName(AFullSNDName, ASndType);
}
QString TGClass_DataSequenceTypesHolder::GetUnitSymbol(const QString& AFullSNDName, const QString& AUnitSystem) const {
  TGClass_DataSequenceType* t = FindTypeByFullSNDName(AFullSNDName);
  if (!t || !t->FieldDef()) return {};
  return t->FieldDef()->GetFieldUnitSymbol(FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString, gstr_automatic);
}
QString TGClass_DataSequenceTypesHolder::GetUnitFmt(const QString& AFullSNDName, const QString& AUnitSystem) const {
  TGClass_DataSequenceType* t = FindTypeByFullSNDName(AFullSNDName);
  return t && t->FieldDef() ? t->FieldDef()->GetUnitFmt(AUnitSystem) : QString();
}
bool TGClass_DataSequenceTypesHolder::IsQ1() const {
  // Descriptors are compared with case. The answer decides whether the DP and QX lists appear in
  // the tree and how the lists are titled.
  for (const char* d : {"Q1BORLOG", "Q1GRPANL", "Q1GRGRM", "Q1GRACTN", "Q1GRANLY"})
    if (FObjectTypeDesc == QLatin1String(d)) return true;
  return false;
}
int TGClass_DataSequenceTypesHolder::CountTypes() const {
  int n = 0;
  for (TGClass_DataSequenceTypes* list : {DataSequenceTypesCPT(), DataSequenceTypesDP(), DataSequenceTypesQX()})
    if (list) n += list->Count();
  return n;
}
TSTMIdf TGClass_DataSequenceTypesHolder::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-DSTypesHolder");
}
void TGClass_DataSequenceTypesHolder::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* s = QuarloDynCast<TGClass_DataSequenceTypesHolder>(Source)) {
    // These members are copied by hand; without FObjectTypeDesc a fresh copy of a Q1 holder would
    // answer IsQ1 with false and show no DP and QX nodes. FDSTypesComplete is left out, as
    // RebuildCompleteTypes makes it from the lists.
    FSearchCondition = s->FSearchCondition;
    FObjectTypeDesc = s->FObjectTypeDesc;
  }
}
void TGClass_DataSequenceTypesHolder::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(DataSequenceTypesCPT());
  // For other object types the DP and QX lists get no node, although lookups by prefix still
  // search them.
  if (!IsQ1()) return;
  TreeViewUI_AddChildClass(DataSequenceTypesDP());
  TreeViewUI_AddChildClass(DataSequenceTypesQX());
}
QString TGClass_DataSequenceTypesHolder::GetUserClassName() { return ResStr(QX_DataSequenceTypes); }
