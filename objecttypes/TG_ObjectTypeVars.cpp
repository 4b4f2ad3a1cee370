/*
 * Keeps the variables of an object type and the values and parameter tables that go with them. A
 * variable holds kind and language apart while in memory and packs them into one number around a
 * store. The collection finds its items by descriptor, by display name or by kind and value, and
 * rebuilds its run-time variables by deleting on kind and value before adding on descriptor.
 * Calculated location-type values are filled for one interval at a time and read back by number.
 * The parameter tables at the end are constant rows handed out as pointer and count.
 */
#include "objecttypes/TG_ObjectTypeVars.h"

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/SignRecords.h"
#include "dictionaries/Quarlo.RecordInterface.h"
#include "dictionaries/TG_ParameterViews.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

// Expects the bare kind. A packed number must be masked with 255 first, as SplitLanguage does;
// with a language in the second byte it matches no case.
bool IsLanguageBoundObjectTypeVarKind(qint32 AKind) {
  switch (AKind) {
    case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 14:
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------
// One variable

void TGClass_ObjectTypeVar::InitProperties() {
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
  // Comes last because it reads VarType and writes VarLanguage, both of which are declared
  // properties.
  SplitLanguage();
}

// Undoes the packing of BeforeTGStore: the low byte is the kind, the next byte the language. A
// VarType of 2311 (9 * 256 + 7) becomes kind 7 and language 9. Run it only on a packed number: on
// a kind that is already split the second byte is 0, so VarLanguage would be set to 0.
void TGClass_ObjectTypeVar::SplitLanguage() {
  const qint32 v = VarType();
  // The test is on the low byte alone, since the whole number also carries the language. Other
  // kinds keep their VarType and VarLanguage untouched.
  if (IsLanguageBoundObjectTypeVarKind(v & 255)) {
    // The language has to be taken out before SetVarType drops the upper byte; v holds the packed
    // number for both steps.
    SetVarLanguage(qint16((v >> 8) & 255));
    SetVarType(v & 255);
  }
}

void TGClass_ObjectTypeVar::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const QString plain = DisplayNamePlain();
  // Takes the plain name over as the automatic entry only while there are no localized strings, so
  // existing names are never overwritten. From then on GetDisplayNameCLDefault answers from the
  // strings instead of the plain name.
  if (names && names->Count() == 0 && !plain.isEmpty()) names->SetString(gstr_automatic, plain);
}

// Packs the language into VarType for the store. Until AfterTGStore splits it again, VarType is
// not the bare kind, so lookups that compare it, such as FindDefaultMacro, miss a variable whose
// language is not 0.
void TGClass_ObjectTypeVar::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  const qint32 kind = VarType();
  // The whole VarType is tested here, not its low byte, so a number already packed with a language
  // other than 0 is not packed twice. Kind 7 with language 9 gives 9 * 256 + 7 = 2311. The cast to
  // 16 bits leaves room for one byte of language: only values from 0 to 255 come back unchanged
  // from SplitLanguage.
  if (IsLanguageBoundObjectTypeVarKind(kind))
    SetVarType(qint32(quint16(quint32(VarLanguage()) * 256u + quint32(kind & 255))));
}

void TGClass_ObjectTypeVar::AfterTGStore() {
  TG_Quarlo::AfterTGStore();
  SplitLanguage();
}

// The localized strings win as soon as they hold any entry; the plain name serves only when there
// are none. The UI and IP variants below use this result as their default text, and
// FindFLDMACROVar compares against it.
QString TGClass_ObjectTypeVar::GetDisplayNameCLDefault() const {
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return DisplayNamePlain();
}

QString TGClass_ObjectTypeVar::GetDisplayNameUILocalized() const {
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const QString def = GetDisplayNameCLDefault();
  return names ? names->BuildUIString(gstr_automatic, def) : def;
}

QString TGClass_ObjectTypeVar::GetDisplayNameIPLocalized() const {
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const QString def = GetDisplayNameCLDefault();
  return names ? names->BuildIPString(gstr_automatic, def) : def;
}

// Gives the localized name followed by the descriptor as a macro, for example "Depth [%LBEGA]" for
// a variable named Depth with the descriptor LBEGA.
QString TGClass_ObjectTypeVar::ParameterListName() const {
  return GetDisplayNameUILocalized() + QStringLiteral(" [%") + Descriptor() + QStringLiteral("]");
}

// Decided by the variable's value, not by its kind. Any value that is not one of the five markers,
// an empty one included, counts as an ordinary macro.
TLocVarCalcMacroType TGClass_ObjectTypeVar::GetCalcMacroType() const {
  const QString v = ObjectTypeVarValue();
  if (SameText(v, u"$%AUTOCHARID$")) return cmt_autocharid;
  if (SameText(v, u"$%CLEAR$")) return cmt_clear;
  if (SameText(v, u"$%DBUSERNAME$")) return cmt_dbusername;
  if (SameText(v, u"$%NOW$")) return cmt_now;
  if (SameText(v, u"$%WSUSERNAME$")) return cmt_WUserName;
  return cmt_macro;
}

// The three tests below sort the same kinds by different traits, and the sets overlap: 28 is in
// all three, 15 in this one and TranslateMacro, 29 and 30 in this one and ObjectChangeCalculation.
// A new kind has to be weighed against each of them.
bool TGClass_ObjectTypeVar::OverwriteValue() const {
  const qint32 k = VarType();
  return k == 15 || k == 18 || k == 28 || k == 29 || k == 30;
}
bool TGClass_ObjectTypeVar::TranslateMacro() const {
  const qint32 k = VarType();
  return k == 15 || k == 24 || k == 26 || k == 28;
}
// Each kind listed here is in OverwriteValue too, so a variable that passes this test also passes
// that one.
bool TGClass_ObjectTypeVar::ObjectChangeCalculation() const {
  const qint32 k = VarType();
  return k == 28 || k == 29 || k == 30;
}

void TGClass_ObjectTypeVar::GetJSONExportPropertyNames(QStringList& AList) {
  // DisplayNameCLDefault is a computed name, not a declared property; it stands in for
  // DisplayNamePlain, which is not listed. The names are appended, so whatever the list already
  // holds stays.
  AList << QStringLiteral("Descriptor") << QStringLiteral("DisplayNameCLDefault") << QStringLiteral("VarType")
        << QStringLiteral("ObjectTypeVarValue") << QStringLiteral("DisplayName_LocalizeStrings")
        << QStringLiteral("VarLanguage");
}

void TGClass_ObjectTypeVar::CollectionItemFromRecord(TG_Quarlo* SourceRecord) {
  // The cast goes sideways from the object to the record interface. A null pointer or an object
  // that is no record gives null, and the variable then stays as it is.
  auto* record = dynamic_cast<IQuarloRecord*>(SourceRecord);
  if (!record) return;
  if (TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings())
    names->SetString(UserLanguage, record->GetValue(1));
}

// Makes the descriptor the identity of an item in comparisons, so variables are matched by name
// even where their kind or value differs.
bool TGClass_ObjectTypeVar::CollectionCompareItemID(QString& ID) {
  ID = Descriptor();
  return true;
}

void TGClass_ObjectTypeVar::TreeViewUI_CreateChildNodes() {
  if (!HasAsParent(QuarloClassID_Compare_ObjectType)) return;
  TreeViewUI_AddChildClass(DisplayName_LocalizeStrings());
}

// ---------------------------------------------------------------------------------------
// The collection

namespace {

// A new variable of AVars with its descriptor, kind and value; its display name is the
// caller's.
TGClass_ObjectTypeVar* NewVar(TGClass_ObjectTypeVars* AVars, const QString& ADescriptor, qint32 AVarType,
                              const QString& AValue) {
  auto* v = AddItemOf<TGClass_ObjectTypeVar>(AVars);
  v->SetDescriptor(ADescriptor);
  v->SetVarType(AVarType);
  v->SetObjectTypeVarValue(AValue);
  return v;
}

// A run-time variable: none when a variable of the descriptor is there already.
TGClass_ObjectTypeVar* NewRuntimeVar(TGClass_ObjectTypeVars* AVars, qint32 AVarType, qint32 AVarValue,
                                     const QString& ADescriptor) {
  // The 1 is the number of the Descriptor property in the declaration of TGClass_ObjectTypeVar.
  // Kind and value play no part in this check: a variable of another kind with the same descriptor
  // also keeps the run-time one out.
  if (AVars->CollectionClassItemIndexByValue(1, TVariant(ADescriptor)) >= 0) return nullptr;
  // The number is kept as decimal text, which DeleteObjectTypeVar turns back into an integer to
  // find the variable again.
  return NewVar(AVars, ADescriptor, AVarType, QString::number(AVarValue));
}

}  // namespace

TGClass_ObjectTypeVar* TGClass_ObjectTypeVars::Var(int Index) const {
  return ItemAs<TGClass_ObjectTypeVar>(this, Index);
}

TGClass_ObjectTypeVar* TGClass_ObjectTypeVars::AddVar(const QString& ADescriptor, qint32 AVarType,
                                                      const QString& AValue, const QString& ADisplayName) {
  TGClass_ObjectTypeVar* v = NewVar(this, ADescriptor, AVarType, AValue);
  // Without a display name the localized strings are left alone.
  if (!ADisplayName.isEmpty()) v->DisplayName_LocalizeStrings()->SetupNew(ADisplayName);
  return v;
}

// With duplicate descriptors, which AddVar permits, the first in list order is returned; null when
// there is none.
TGClass_ObjectTypeVar* TGClass_ObjectTypeVars::FindVar(const QString& ADescriptor) const {
  for (TGClass_ObjectTypeVar* v : ItemsOf<TGClass_ObjectTypeVar>(this))
    if (SameText(v->Descriptor(), ADescriptor)) return v;
  return nullptr;
}

void TGClass_ObjectTypeVars::DeleteObjectTypeVar(qint32 VarType, qint32 VarValue) {
  // Runs from the end because AtFree takes the item out of the list: the items that move up have
  // already been looked at, and the indexes still to come stay valid.
  for (int i = Count() - 1; i >= 0; --i) {
    TGClass_ObjectTypeVar* v = Var(i);
    if (v && v->VarType() == VarType && StrToIntOrZero(v->ObjectTypeVarValue()) == VarValue) AtFree(i);
  }
}

// Returns null when the descriptor is taken, and the variable already there keeps its own text.
// This one is for names that are literals or are put together from several messages.
TGClass_ObjectTypeVar* TGClass_ObjectTypeVars::AddRuntimeVar(qint32 VarType, qint32 VarValue,
                                                             const QString& ADescriptor, const QString& AText) {
  TGClass_ObjectTypeVar* v = NewRuntimeVar(this, VarType, VarValue, ADescriptor);
  if (v) v->DisplayName_LocalizeStrings()->SetupNew(AText);
  return v;
}

// Used where a single message is the whole name: the strings are set up from its number instead of
// from a finished text.
TGClass_ObjectTypeVar* TGClass_ObjectTypeVars::AddRuntimeVarFromResource(qint32 VarType, qint32 VarValue,
                                                                         const QString& ADescriptor,
                                                                         quint16 AResourceID) {
  TGClass_ObjectTypeVar* v = NewRuntimeVar(this, VarType, VarValue, ADescriptor);
  if (v) v->DisplayName_LocalizeStrings()->SetupFromResource(AResourceID);
  return v;
}

// The owner is asked through the interface, so it can be any parent that answers an object-type
// code; without one the answer is no.
bool TGClass_ObjectTypeVars::HasOwnerOfLayerDescriptionType() const {
  IQuarloObjectType* objectType = nullptr;
  return ParentSupports(objectType) && objectType &&
         IsLayerDescriptionStandardCode(objectType->GetObjectTypeCode());
}

void TGClass_ObjectTypeVars::AddRuntimeObjectTypeVars() {
  // Has to run first. Otherwise the descriptors of an earlier run would still be there, the adds
  // below would be skipped, and the variables would keep their old texts.
  DeleteRuntimeObjectTypeVars();
  const auto msg = [](quint16 id) { return ResStr(id); };
  // Joins the messages with " - ", so three ids give "A - B - C".
  const auto dash = [&](std::initializer_list<quint16> ids) {
    QStringList parts;
    for (quint16 id : ids) parts << msg(id);
    return parts.join(QStringLiteral(" - "));
  };

  AddRuntimeVarFromResource(3, 40, QStringLiteral("CLISTGRP"), 6955);
  AddRuntimeVarFromResource(3, 41, QStringLiteral("CLIST"), 6954);
  // From and to, absolute and relative, of layers (kind 1), samples (4) and well filters (12).
  static const quint16 kDepthNames[4] = {5822, 5824, 5825, 5826};
  const QString suffix = QStringLiteral(" (") + msg(5819) + QStringLiteral(")");
  struct TDepthRow { const char* Prefix; qint32 Kind; qint32 FirstValue; };
  static const TDepthRow kDepthRows[3] = {{"L", 1, 46}, {"I", 4, 42}, {"W", 12, 50}};
  // Index i ties three things together: the tail, the name in kDepthNames and the offset from
  // FirstValue. Row L with i = 2 gives LBEGAABS, kind 1, value 46 + 2 = 48. The values 42 to 53
  // are also the IDs that TLTO_CalculatedLocTypeVars gives its VAngle, BAngle, VAngleNN and
  // BAngleNN items, in that same order.
  static const char* const kDepthTails[4] = {"BEGA", "ENDA", "BEGAABS", "ENDAABS"};
  for (const TDepthRow& row : kDepthRows)
    for (int i = 0; i < 4; ++i)
      AddRuntimeVar(row.Kind, row.FirstValue + i, QLatin1String(row.Prefix) + QLatin1String(kDepthTails[i]),
                    msg(kDepthNames[i]) + suffix);
  // Only the adding depends on the owner. DeleteRuntimeObjectTypeVars removes 36 to 38 in any
  // case, so these three vanish on the next run once the owner no longer has such a type.
  if (HasOwnerOfLayerDescriptionType()) {
    AddRuntimeVarFromResource(1, 36, QStringLiteral("QLQ_LID"), 4560);
    AddRuntimeVarFromResource(1, 37, QStringLiteral("QLQ_LNAM"), 4561);
    AddRuntimeVarFromResource(1, 38, QStringLiteral("QLQ_CRES"), 4562);
  }
  AddRuntimeVarFromResource(3, 54, QStringLiteral("INVID"), 5899);
  AddRuntimeVar(3, 62, QStringLiteral("PRJ_ID"), QStringLiteral("PRJ_ID"));
  AddRuntimeVar(3, 63, QStringLiteral("LOCID"), QStringLiteral("LOCID"));
  AddRuntimeVarFromResource(3, 64, QStringLiteral("SelectedQOMObject"), 1786);
  AddRuntimeVarFromResource(3, 69, QStringLiteral("OBJECTCOUNT"), 4133);
  AddRuntimeVarFromResource(3, 70, QStringLiteral("GenerateGUID"), 8435);
  AddRuntimeVar(3, 71, QStringLiteral("SiteplanScale"), dash({2397, 1120}));
  AddRuntimeVar(3, 72, QStringLiteral("SectionHorizontalScale"), dash({2382, 3239}));
  AddRuntimeVar(3, 73, QStringLiteral("SectionVerticalScale"), dash({2382, 3573}));
  AddRuntimeVar(3, 74, QStringLiteral("Distance"), dash({2382, 8838}));
  AddRuntimeVar(3, 78, QStringLiteral("ObjectDistance"), dash({2382, 3202}));
  AddRuntimeVar(3, 80, QStringLiteral("ProjectionDistance"), dash({2382, 6130}));
  AddRuntimeVarFromResource(3, 75, QStringLiteral("ObjectType"), 2516);
  AddRuntimeVarFromResource(3, 76, QStringLiteral("BoreholeVersion"), 1422);
  AddRuntimeVarFromResource(3, 77, QStringLiteral("WellVersion"), 1437);
  // The two base texts are built once; the week, month and year variants below append one more
  // message to them.
  const QString start = dash({5940, 3397, 3393});
  const QString end = dash({5940, 3397, 3396});
  AddRuntimeVar(3, 55, QStringLiteral("QS_TIMELINE_START"), start);
  AddRuntimeVar(3, 56, QStringLiteral("QS_TIMELINE_END"), end);
  AddRuntimeVar(3, 65, QStringLiteral("QS_TIMELINE_STARTWEEK"), start + QStringLiteral(" - ") + msg(2229));
  AddRuntimeVar(3, 66, QStringLiteral("QS_TIMELINE_ENDWEEK"), end + QStringLiteral(" - ") + msg(2229));
  AddRuntimeVar(3, 57, QStringLiteral("QS_TIMELINE_STARTMONTH"), start + QStringLiteral(" - ") + msg(6585));
  AddRuntimeVar(3, 58, QStringLiteral("QS_TIMELINE_ENDMONTH"), end + QStringLiteral(" - ") + msg(6585));
  AddRuntimeVar(3, 59, QStringLiteral("QS_TIMELINE_STARTYEAR"), start + QStringLiteral(" - ") + msg(3496));
  AddRuntimeVar(3, 60, QStringLiteral("QS_TIMELINE_ENDYEAR"), end + QStringLiteral(" - ") + msg(3496));
  for (qint32 v : {54, 55, 56}) DeleteObjectTypeVar(26, v);
  AddRuntimeVar(26, 61, QStringLiteral("PORTAL_TIMEAXIS_TICKDATETIME"), dash({5947, 1034}));
  // Page numbers and date and time stay in stored definitions: replaced on every run.
  for (qint32 v : {7, 8, 33}) DeleteObjectTypeVar(3, v);
  // Two descriptors share each value from here on. Both are added, since NewRuntimeVar checks the
  // descriptor and not the value, and one delete by value clears both. The deletes must therefore
  // come before the first add of a pair.
  AddRuntimeVarFromResource(3, 7, QStringLiteral("AKTBLATT"), 2036);
  AddRuntimeVarFromResource(3, 7, QStringLiteral("CURRENTPAGE"), 2036);
  AddRuntimeVarFromResource(3, 8, QStringLiteral("MAXBLATT"), 2055);
  AddRuntimeVarFromResource(3, 8, QStringLiteral("MAXIMUMPAGE"), 2055);
  AddRuntimeVarFromResource(3, 33, QStringLiteral("PRNBLATT"), 10428);
  AddRuntimeVarFromResource(3, 33, QStringLiteral("PRNPAGE"), 10428);
  for (qint32 v : {11, 12}) DeleteObjectTypeVar(3, v);
  AddRuntimeVarFromResource(3, 11, QStringLiteral("DATUM"), 5936);
  AddRuntimeVarFromResource(3, 11, QStringLiteral("SYSDATE"), 5936);
  AddRuntimeVarFromResource(3, 12, QStringLiteral("UHRZEIT"), 5937);
  AddRuntimeVarFromResource(3, 12, QStringLiteral("SYSTIME"), 5937);
}

// Has to cover what AddRuntimeObjectTypeVars adds, apart from the page, date and time variables,
// which stay. Give a new run-time value an entry here as well, or it is left in the list when
// BeginCompare clears it. Matching is by kind and value, so a variable with another descriptor but
// the same pair goes too.
void TGClass_ObjectTypeVars::DeleteRuntimeObjectTypeVars() {
  for (qint32 v : {40, 41}) DeleteObjectTypeVar(3, v);
  // The value ranges belong to their kinds: 46 to 49 layers, 42 to 45 samples, 50 to 53 well
  // filters, four for each row of kDepthRows.
  for (qint32 v = 46; v <= 49; ++v) DeleteObjectTypeVar(1, v);
  for (qint32 v = 42; v <= 45; ++v) DeleteObjectTypeVar(4, v);
  for (qint32 v = 50; v <= 53; ++v) DeleteObjectTypeVar(12, v);
  for (qint32 v = 36; v <= 38; ++v) DeleteObjectTypeVar(1, v);
  for (qint32 v : {54, 62, 63, 64, 69, 70, 71, 72, 73, 74, 78, 80, 75, 76, 77, 55, 56, 65, 66, 57, 58, 59, 60})
    DeleteObjectTypeVar(3, v);
  for (qint32 v : {54, 55, 56, 61}) DeleteObjectTypeVar(26, v);
  for (qint32 v : {67, 68}) DeleteObjectTypeVar(3, v);
}

// The destination field is matched with the default display name, not with the descriptor. Of
// several matches the first in the list counts.
TGClass_ObjectTypeVar* TGClass_ObjectTypeVars::FindFLDMACROVar(const QString& ADestinationField) const {
  for (TGClass_ObjectTypeVar* v : ItemsOf<TGClass_ObjectTypeVar>(this))
    if ((v->VarType() == 15 || v->VarType() == 24) && SameText(v->GetDisplayNameCLDefault(), ADestinationField))
      return v;
  return nullptr;
}

// For the main table any variable of the kind and language will do, but one with the table's own
// descriptor is preferred; another table accepts only its own. With A = x, B = y and C = z, main
// table B gets y, main table D gets z as the last candidate, and D as another table gets nothing.
// Use the return value to tell a miss from a macro that is empty.
bool TGClass_ObjectTypeVars::FindDefaultMacro(const QString& ATableDescriptor, bool AIsMainTab, qint32 AVarType,
                                              qint32 AVarLanguage, QString& AResultValue) const {
  AResultValue.clear();
  bool found = false;
  for (TGClass_ObjectTypeVar* v : ItemsOf<TGClass_ObjectTypeVar>(this)) {
    if (v->VarType() != AVarType || v->VarLanguage() != AVarLanguage) continue;
    const bool own = SameText(v->Descriptor(), ATableDescriptor);
    if (AIsMainTab) {
      AResultValue = v->ObjectTypeVarValue();
      found = true;
      // Stops here so that a later variable cannot replace the table's own value.
      if (own) break;
    } else if (own) {
      AResultValue = v->ObjectTypeVarValue();
      return true;
    }
  }
  return found;
}

QString TGClass_ObjectTypeVars::GetUserClassName() { return ResStr(QX_ObjectTypeParameter); }

void TGClass_ObjectTypeVars::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // Set after the base call, so this item class is the one that stands.
  CollectionOptions.CollectionClass = TGClass_ObjectTypeVar::StaticClass();
}

void TGClass_ObjectTypeVars::TreeViewUI_CreateChildNodes() {
  // Asks for the direct parent, whereas a single variable looks further up, because the collection
  // stands between it and the comparison.
  if (!HasAsDirectParent(QuarloClassID_Compare_ObjectType)) return;
  for (TGClass_ObjectTypeVar* v : ItemsOf<TGClass_ObjectTypeVar>(this)) TreeViewUI_AddChildClass(v);
}

TG_QuarloClass TGClass_ObjectTypeVars::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (HasAsDirectParent(QuarloClassID_Compare_ObjectType)) return TGFrame_ObjectTypeVarsCompare::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// ---------------------------------------------------------------------------------------
// Calculated location-type values

namespace {

// The values every interval (a layer, a sample, a well filter) from depth HG to LG below a
// point at height NN gets, along a line of factor Angle: the heights of its ends, its ends
// along the line and their heights.
struct TIntervalVars {
  // Callers fill this by position with six pointers of one type, so a changed order would still
  // compile and put the values into the wrong items.
  TLTO_CalculatedLocTypeVar *VonNN, *BisNN, *VAngle, *BAngle, *VAngleNN, *BAngleNN;
};

void SetIntervalValues(const TIntervalVars& AVars, double HG, double LG, double NN, double Angle, quint8 Decimals) {
  const auto f = [Decimals](double v) { return FloatToStrFixedDot(v, Decimals); };
  AVars.VonNN->Value = f(NN - HG);
  AVars.BisNN->Value = f(NN - LG);
  AVars.VAngle->Value = f(HG * Angle);
  AVars.BAngle->Value = f(LG * Angle);
  AVars.VAngleNN->Value = f(NN - HG * Angle);
  AVars.BAngleNN->Value = f(NN - LG * Angle);
}

}  // namespace

// The item is put into the list and also returned, so the named member and the list refer to the
// same object: a value set through the member is what GetValue finds.
TLTO_CalculatedLocTypeVar* TLTO_CalculatedLocTypeVars::NewItem(qint32 AID) {
  auto* item = new TLTO_CalculatedLocTypeVar(AID, QString());
  Insert(item);
  return item;
}

// The numbers are the keys for GetValue and differ from one another; a repeated one would hide the
// later item, since the search stops at the first hit. All values start empty, so HasValue is
// false until one of the Set methods has run.
TLTO_CalculatedLocTypeVars::TLTO_CalculatedLocTypeVars() {
  LTLayerMaecht = NewItem(2);
  LTLayerVon = NewItem(15);
  LTLayerBis = NewItem(16);
  LTLayerVonNN = NewItem(17);
  LTLayerBisNN = NewItem(18);
  LTLayerVAngle = NewItem(46);
  LTLayerBAngle = NewItem(47);
  LTLayerVAngleNN = NewItem(48);
  LTLayerBAngleNN = NewItem(49);
  LTSysInvVNN = NewItem(19);
  LTSysInvBNN = NewItem(20);
  LTSysInvVAngle = NewItem(42);
  LTSysInvBAngle = NewItem(43);
  LTSysInvVAngleNN = NewItem(44);
  LTSysInvBAngleNN = NewItem(45);
  LTSysAsbVNN = NewItem(21);
  LTSysAsbBNN = NewItem(22);
  LTSysAsbLen = NewItem(23);
  LTSysAsbVAngle = NewItem(50);
  LTSysAsbBAngle = NewItem(51);
  LTSysAsbVAngleNN = NewItem(52);
  LTSysAsbBAngleNN = NewItem(53);
}

// Besides the six common values a layer gets its thickness and its two depths: HG 2 and LG 5 give
// 3, 2 and 5. Nothing is cleared in between, so the values of one layer stay until the next call
// overwrites them.
void TLTO_CalculatedLocTypeVars::SetLAYERInfo(double HG, double LG, double NN, double Angle, quint8 Decimals) {
  const auto f = [Decimals](double v) { return FloatToStrFixedDot(v, Decimals); };
  LTLayerMaecht->Value = f(LG - HG);
  LTLayerVon->Value = f(HG);
  LTLayerBis->Value = f(LG);
  SetIntervalValues({LTLayerVonNN, LTLayerBisNN, LTLayerVAngle, LTLayerBAngle, LTLayerVAngleNN, LTLayerBAngleNN}, HG, LG,
                    NN, Angle, Decimals);
}

// Writes only the sample items. Layer, sample and filter use separate items, so one object can
// hold one of each at the same time.
void TLTO_CalculatedLocTypeVars::SetPRBInfo(double HG, double LG, double NN, double Angle, quint8 Decimals) {
  SetIntervalValues({LTSysInvVNN, LTSysInvBNN, LTSysInvVAngle, LTSysInvBAngle, LTSysInvVAngleNN, LTSysInvBAngleNN}, HG, LG,
                    NN, Angle, Decimals);
}

void TLTO_CalculatedLocTypeVars::SetFILInfo(double HG, double LG, double NN, double Angle, quint8 Decimals) {
  SetIntervalValues({LTSysAsbVNN, LTSysAsbBNN, LTSysAsbVAngle, LTSysAsbBAngle, LTSysAsbVAngleNN, LTSysAsbBAngleNN}, HG, LG,
                    NN, Angle, Decimals);
  // The length is the plain difference of the depths; Angle does not enter into it.
  LTSysAsbLen->Value = FloatToStrFixedDot(LG - HG, Decimals);
}

// An unknown ID and an item not yet filled both give an empty string, and HasValue cannot tell
// them apart either.
QString TLTO_CalculatedLocTypeVars::GetValue(qint32 ID) const {
  for (TLTO_CalculatedLocTypeVar* item : List())
    if (item->ID == ID) return item->Value;
  return {};
}

// ---------------------------------------------------------------------------------------
// Run-time calculated parameters

namespace {

// Each row holds macro name, field type, length, decimals and the message number of the long name.
// Counts have 0 decimals and the other numbers 4, so %MESPARAMMID is a number of length 20 with 4
// decimals. Year and month are text fields.
const TLTO_RuntimeCalculatedParam kMesParams[] = {
    {"%MESPARAMLONG", 'C', 80, 0, 3712},          {"%MESPARAMSHORT", 'C', 80, 0, 3713},
    {"%MESPARAMUNIT", 'C', 80, 0, 7090},          {"%MESPARAMCOUNT", 'N', 20, 0, 4843},
    {"%MESPARAMMID", 'N', 20, 4, 6149},           {"%MESPARAMMAX", 'N', 20, 4, 6148},
    {"%MESPARAMMIN", 'N', 20, 4, 6152},           {"%MESPARAMYEAR", 'C', 20, 0, 3724},
    {"%MESPARAMMONTH", 'C', 20, 0, 6585},         {"%MESPARAMCOUNTNN", 'N', 20, 0, 3725},
    {"%MESPARAMCOUNTNB", 'N', 20, 0, 3726},       {"%MESPARAMCOUNTUN", 'N', 20, 0, 3727},
    {"%MESPARAMMEDIAN", 'N', 20, 4, 6150},        {"%MESPARAMSTDDEV", 'N', 20, 4, 3728},
    {"%MESPARAMVARIANCE", 'N', 20, 4, 6164},      {"%MESPARAMSUM", 'N', 20, 4, 6695},
    {"%MESPARAMFIRST", 'N', 20, 4, 7415},         {"%MESPARAMFIRSTDATE", 'D', 10, 0, 3529},
    {"%MESPARAMLAST", 'N', 20, 4, 7416},          {"%MESPARAMLASTDATE", 'D', 10, 0, 3530},
    {"%MESPARAMMINIMUMDATE", 'D', 10, 0, 3531},   {"%MESPARAMMAXIMUMDATE", 'D', 10, 0, 3532},
    {"%MESPARAMCOUNTALL", 'N', 20, 0, 4844},      {"%MESPARAMWEIGHTEDAVERAGE", 'N', 20, 4, 4849},
};

// Every grain parameter, here and in the tables below, is a text field of length 50, even where
// its name suggests a number.
const TLTO_RuntimeCalculatedParam kSieveParams[] = {
    {"%GRAINWetMassF", 'C', 50, 0, 5313},    {"%GRAINWaterPercent", 'C', 50, 0, 5314},
    {"%GRAINSampleMassF", 'C', 50, 0, 4801}, {"%GRAINDryMassF", 'C', 50, 0, 5798},
    {"%GRAINRemainderF", 'C', 50, 0, 4803},  {"%GRAINLossF", 'C', 50, 0, 4804},
    {"%GRAINLargestGrainFPre", 'C', 50, 0, 4805},
};

const TLTO_RuntimeCalculatedParam kHydrometerParams[] = {
    {"%GRAINAreometerName", 'C', 50, 0, 5780},         {"%GRAINAreometerVolume", 'C', 50, 0, 5787},
    {"%GRAINAreometerSquare", 'C', 50, 0, 5789},       {"%GRAINAreometerLengthBody", 'C', 50, 0, 5790},
    {"%GRAINAreometerLengthScale", 'C', 50, 0, 5786},  {"%GRAINAreometerDiffBodyScale", 'C', 50, 0, 5307},
    {"%GRAINAreometerConst", 'C', 50, 0, 5783},        {"%GRAINDispersion", 'C', 50, 0, 5797},
    {"%GRAINDryMassA", 'C', 50, 0, 4813},              {"%GRAINMuA", 'C', 50, 0, 5470},
    {"%GRAINDensity", 'C', 50, 0, 4817},
};

const TLTO_RuntimeCalculatedParam kGrainCalculatedParams[] = {
    {"%GRAININDICATORS", 'C', 50, 0, 5404},       {"%GRAINKeyName", 'C', 50, 0, 5412},
    {"%GRAIN_U", 'C', 50, 0, 5405},               {"%GRAIN_C", 'C', 50, 0, 5411},
    {"%GRAINKf_Beyer", 'C', 50, 0, 5406},         {"%GRAINKf_BeyerLagerung", 'C', 50, 0, 8378},
    {"%GRAINKf_Hazen", 'C', 50, 0, 5407},         {"%GRAINKf_Seelheim", 'C', 50, 0, 5409},
    {"%GRAINKf_USBR", 'C', 50, 0, 5408},          {"%GRAINExNr", 'C', 50, 0, 5319},
    {"%GRAINExType", 'C', 50, 0, 5321},           {"%GRAINExPerson", 'C', 50, 0, 5322},
    {"%GRAINAccDate", 'C', 50, 0, 5323},          {"%GRAINExDate", 'C', 50, 0, 5324},
    {"%GRAINComment", 'C', 50, 0, 1825},          {"%GRAINSoilType", 'C', 50, 0, 1822},
    {"%GRAINd10", 'C', 50, 0, 5391},              {"%GRAINd30", 'C', 50, 0, 5392},
    {"%GRAINd50", 'C', 50, 0, 5602},              {"%GRAINd60", 'C', 50, 0, 5393},
    {"%GRAINd90", 'C', 50, 0, 5603},
};

const TLTO_RuntimeCalculatedParam kGrainAdditionalParams[] = {
    {"%GRAINDg", 'C', 50, 0, 5678},      {"%GRAINFg", 'C', 50, 0, 5679},
    {"%GRAINDs", 'C', 50, 0, 5680},      {"%GRAINKorngrp", 'C', 50, 0, 5681},
    {"%GRAINDIN18196", 'C', 50, 0, 9245},
};

// Takes the row count from the array type, so a row added to a table is counted without further
// change. It accepts only real arrays, not pointers.
template <size_t N>
TLTO_RuntimeCalculatedParamTable TableOf(const TLTO_RuntimeCalculatedParam (&rows)[N]) {
  return {rows, int(N)};
}

}  // namespace

// The tables returned here and below point into constant arrays that live as long as the program,
// so callers may keep them and must not free them.
TLTO_RuntimeCalculatedParamTable LTO_MesParamCalculatedParams() { return TableOf(kMesParams); }
TLTO_RuntimeCalculatedParamTable LTO_GrainSieveParams() { return TableOf(kSieveParams); }
TLTO_RuntimeCalculatedParamTable LTO_GrainPresieveParams() { return TableOf(kSieveParams); }
TLTO_RuntimeCalculatedParamTable LTO_GrainHydrometerParams() { return TableOf(kHydrometerParams); }
TLTO_RuntimeCalculatedParamTable LTO_GrainCalculatedParams() { return TableOf(kGrainCalculatedParams); }
TLTO_RuntimeCalculatedParamTable LTO_GrainAdditionalParams() { return TableOf(kGrainAdditionalParams); }
