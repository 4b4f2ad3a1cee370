/*
 * Manages named rules, each with a formula and a message, and the collection that holds them. A
 * rule carries stored properties plus a run-time result, which starts as not calculated and is
 * copied by AssignRuntime. The collection answers questions by walking its rules: which macros and
 * table codes they use, and whether rules of a certain type are present or enabled. It also writes
 * the rules to a sectioned text file and reads them back, where each name in square brackets opens
 * a rule and the next line gives its formula and message. Whether rules may be edited depends on
 * the system configuration first and then on the nearest owner that decides it.
 */
#include "tables/TG_Plausibility.h"

#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/TG_TableParts.h"

namespace {
// Numbers of message resources, passed to ResStr for captions and validation texts and to the
// error functions for import failures.
constexpr quint16 QX_Plausibility = 7895;
constexpr quint16 QX_Plausibilities = 5766;
constexpr quint16 QX_Conditions = 2147;
constexpr quint16 QX_NameEmpty = 7042;
constexpr quint16 QX_NameExists = 1644;
constexpr quint16 QX_FormulaError = 6065;
constexpr quint16 QX_NoPlausibilitiesFile = 7537;
constexpr quint16 QX_FileNotOpened = 1044;
}  // namespace

// Editing is refused only when a system configuration exists and its SystemEdit is off. Without a
// configuration, or without its system part, it is allowed.
bool SystemDataEditAllowed() {
  TGClass_QuarloConfig* config = QuarloConfig();
  return !config || !config->ConfigSystem() || config->ConfigSystem()->SystemEdit;
}

// ---------------------------------------------------------------------------------------
void TGClass_Plausibility::InitRuntime() {
  TG_Quarlo::InitRuntime();
  DestFieldIndex = -1;
  IsPlausible = true;
  // A new rule counts as plausible but not calculated, so RecordConditionTrue stays false until
  // both fields have been changed.
  PlausiState = pstate_notCalculated;
  FMacroVariables.clear();
}
void TGClass_Plausibility::FreeRuntime() {
  FMacroVariables.clear();
  TG_Quarlo::FreeRuntime();
}
void TGClass_Plausibility::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // A source of another class passes on only what the base class copies. FMacroVariables is left
  // out, because MacroVariables builds it anew on every call.
  if (auto* src = QuarloDynCast<TGClass_Plausibility>(Source)) {
    DestFieldIndex = src->DestFieldIndex;
    IsPlausible = src->IsPlausible;
    PlausiState = src->PlausiState;
  }
}
void TGClass_Plausibility::InitHelp() { SetHelpClassID(8075); }

QString TGClass_Plausibility::GetUserClassName() {
  return Name().isEmpty() ? ResStr(QX_Plausibility) : Name();
}
void TGClass_Plausibility::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("Name") << QStringLiteral("Formula") << QStringLiteral("MessageMacro")
        << QStringLiteral("PlausiType") << QStringLiteral("PlausiMode") << QStringLiteral("PlausiEnabled");
}
bool TGClass_Plausibility::CollectionCompareItemID(QString& ID) {
  ID = Name();
  return true;
}
TG_QuarloClass TGClass_Plausibility::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (IsReportPlausibility()) return TGFrame_PlausibilityReport::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// Turns the outcome of a formula into a verdict. In mode pm_Plausible a true condition means
// plausible. In any other mode the formula describes the bad case, so a true condition gives
// false.
bool TGClass_Plausibility::IsPlausibleCondition(bool ConditionTrue) const {
  return PlausiMode() == pm_Plausible ? ConditionTrue : !ConditionTrue;
}

// Returns a reference to the member list, which the next call clears and refills. A caller that
// needs the names for longer must copy them.
const QStringList& TGClass_Plausibility::MacroVariables() {
  FMacroVariables.clear();
  QStringList found;
  for (const QString& text : {Formula(), MessageMacro()}) {
    ExtractDollarMacros(text, found, nullptr, false, true, true);
    FMacroVariables << found;
  }
  // std::unique removes only neighbouring duplicates, so the list has to be sorted first: B, A, B
  // becomes A, B, B and then A, B.
  std::sort(FMacroVariables.begin(), FMacroVariables.end());
  FMacroVariables.erase(std::unique(FMacroVariables.begin(), FMacroVariables.end()), FMacroVariables.end());
  return FMacroVariables;
}

// Does not clear AList itself, so that the collection can gather the codes of all its rules in one
// list.
void TGClass_Plausibility::GetUsedDatTypes(QStringList& AList) const {
  ListDollarMacroTableCodes(Formula(), AList);
  ListDollarMacroTableCodes(MessageMacro(), AList);
}

bool TGClass_Plausibility::IsReportPlausibility() const { return HasAsParent(kReportClassID); }
// The search starts at the parent, so the object itself is never asked, and the first owner with
// an opinion ends it. If none is found, or AObject is null, the system setting alone decides.
bool FrameEditAllowedBelow(const TG_Quarlo* AObject) {
  if (!SystemDataEditAllowed()) return false;
  for (const TG_Quarlo* owner = AObject ? AObject->ParentQuarlo : nullptr; owner; owner = owner->ParentQuarlo)
    if (auto* decides = dynamic_cast<const IQuarloFrameEditOwner*>(owner)) return decides->INFO_FrameCanEdit();
  return true;
}
bool TGClass_Plausibility::FRAME_CanEdit() const { return FrameEditAllowedBelow(this); }
bool TGClass_Plausibility::IsDataType() const { return HasAsParent(kMeasurementDataTypeClassID); }
bool TGClass_Plausibility::RecordConditionTrue() const {
  return PlausiState == pstate_Calculated && !IsPlausible;
}

// Checks name, duplicate name and formula in this order and reports the first failure only.
// ValidInfo is written just on failure, so the caller must set its starting state.
bool TGClass_Plausibility::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  auto fail = [&](quint16 Ident) {
    ValidInfo.IsValid = false;
    ValidInfo.ErrorMessage = ResStr(Ident);
    return false;
  };
  if (Name().isEmpty()) return fail(QX_NameEmpty);
  if (auto* list = QuarloDynCast<TGClass_Plausibilities>(ParentQuarlo)) {
    // The rule is itself an item of its parent list and has to be skipped, or every name would
    // count as taken. A rule outside such a list gets no duplicate check.
    for (TGClass_Plausibility* other : ItemsOf<TGClass_Plausibility>(list))
      if (other != this && SameText(other->Name(), Name())) return fail(QX_NameExists);
  }
  if (Formula().isEmpty()) return fail(QX_FormulaError);
  (void)AClass;
  return true;
}

bool TGClass_Plausibility::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                                              QString& InfoHint) {
  // The measurement description takes precedence over the table structure. With neither above the
  // rule, the method returns true and leaves the tree as it is.
  TG_Quarlo* owner = GetParentClass(kMeasurementDescriptionClassID);
  if (!owner) owner = GetParentClass(kTableStructureClassID);
  return owner ? owner->BuildParameterTree(PropQuarlo, PropID, Tree, InfoHint) : true;
}

// ---------------------------------------------------------------------------------------
TGClass_Plausibility* TGClass_Plausibilities::Rule(int Index) const {
  // An index outside the list gives nullptr instead of an error, so callers must test the result.
  return Index >= 0 && Index < Count() ? ItemAs<TGClass_Plausibility>(this, Index) : nullptr;
}
TGClass_Plausibility* TGClass_Plausibilities::AddPlausibility() { return AddItemOf<TGClass_Plausibility>(this); }

void TGClass_Plausibilities::InitHelp() { SetHelpClassID(8075); }
QString TGClass_Plausibilities::GetUserClassName() {
  return ResStr(QX_Plausibilities) + QStringLiteral(" / ") + ResStr(QX_Conditions);
}
void TGClass_Plausibilities::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base class fills in its options first, so the assignments below have the last word.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_Plausibility::StaticClass();
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
  CollectionOptions.CollectionFrameOption =
      SystemDataEditAllowed() ? TCollectionFrameOptions(tcfb_hideworkbutton) : TCollectionFrameOptions(tcfb_hidebuttons);
}

void TGClass_Plausibilities::CalcAllMacroVariables(QStringList& AMacroVarList) {
  AMacroVarList.clear();
  // Duplicates are removed within each rule only. A macro used by two rules appears twice in the
  // result.
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(this)) AMacroVarList << rule->MacroVariables();
}
// Differs from GetUsedDatTypes in two ways: only formulas are searched, not messages, and AList is
// not cleared beforehand.
void TGClass_Plausibilities::GetUsedDataTypes(QStringList& AList) const {
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(this))
    ListDollarMacroTableCodes(rule->Formula(), AList);
}
void TGClass_Plausibilities::GetUsedDatTypes(QStringList& AList) const {
  AList.clear();
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(this)) rule->GetUsedDatTypes(AList);
}
// Counts names that begin with AName, not only equal ones. This way "Ratio" also counts "Ratio
// (2)", which ImportLines needs for its numbering.
int TGClass_Plausibilities::CountPlausibility(const QString& AName) const {
  int n = 0;
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(this))
    if (rule->Name().startsWith(AName, Qt::CaseSensitive)) ++n;
  return n;
}
// The target is emptied before the rules are read, so it must not be this collection. It receives
// copies, and an ATypes of 0 selects every type, disabled rules included.
void TGClass_Plausibilities::GetPlausibilities(TGClass_Plausibilities& APlausibilities, TPlausiTypes ATypes) const {
  APlausibilities.FreeAll();
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(this))
    if (ATypes == 0 || (ATypes & PlausiTypeBit(rule->PlausiType()))) APlausibilities.AddClassCopyToCollection(rule);
}
// Looks at the type alone, so a disabled rule counts here, unlike in HasReadOnlyConditions and
// HasValidationConditions.
bool TGClass_Plausibilities::HasPlausibilitiesTypes(TPlausiType AType) const {
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(this))
    if (rule->PlausiType() == AType) return true;
  return false;
}
bool TGClass_Plausibilities::HasActivePlausi() const {
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(this))
    if (rule->PlausiEnabled()) return true;
  return false;
}
bool TGClass_Plausibilities::HasReadOnlyConditions() const {
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(this))
    if (rule->PlausiEnabled() && rule->PlausiType() == pt_RecordReadOnly) return true;
  return false;
}
bool TGClass_Plausibilities::HasValidationConditions() const {
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(this))
    if (rule->PlausiEnabled() && rule->PlausiType() == pt_Error) return true;
  return false;
}

// Finds the opening bracket that matches the last closing one, so a name may contain brackets:
// "[Ratio [Na]]" gives "Ratio [Na]". A line without a closing bracket loses just its first
// character.
QString PlausibilitySectionName(const QString& ALine) {
  const qsizetype close = ALine.lastIndexOf(u']');
  if (close < 0) return ALine.mid(1);
  int depth = 0;
  for (qsizetype i = close; i >= 0; --i) {
    if (ALine[i] == u']') ++depth;
    else if (ALine[i] == u'[' && --depth == 0) return ALine.mid(i + 1, close - i - 1);
  }
  return ALine.left(close);
}

QStringList TGClass_Plausibilities::ExportLines() const {
  QStringList lines{QString::fromLatin1(PlausibilitiesFileHeader)};
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(this)) {
    lines << u'[' + rule->Name() + u']';
    // A rule without a formula is written as its section line alone, so its message is not
    // exported.
    if (!rule->Formula().isEmpty()) lines << rule->Formula() + u'|' + rule->MessageMacro();
  }
  return lines;
}

void TGClass_Plausibilities::ExportPlausis(const QString& AFileName) const {
  TStringList file;
  for (const QString& line : ExportLines()) file.Add(line);
  file.SaveToFile(AFileName, TTextFileEncoding::SystemCodePage);
}

void TGClass_Plausibilities::ImportLines(const QStringList& Lines) {
  if (Lines.isEmpty()) throw EQuarloError::CreateRes(QX_NoPlausibilitiesFile);
  // Lines that start with a different header are ignored without an error and no rule is added,
  // whereas an empty list raises one.
  if (Lines.first() != QLatin1String(PlausibilitiesFileHeader)) return;
  TGClass_Plausibility* current = nullptr;
  for (qsizetype i = 1; i < Lines.size(); ++i) {
    const QString& line = Lines[i];
    if (line.startsWith(u'[')) {
      current = AddPlausibility();
      QString name = PlausibilitySectionName(line);
      // Counted before SetName, so the new rule does not count under the name it is about to get.
      // Importing "A" three times into an empty collection gives "A", "A (2)" and "A (3)".
      const int n = CountPlausibility(name);
      if (n > 0) name += QStringLiteral(" (%1)").arg(n + 1);
      current->SetName(name);
    } else {
      // A line that comes before the first section has no rule to belong to, so the import stops
      // with an error.
      if (!current) throw EQuarloError::CreateRes(QX_NoPlausibilitiesFile);
      const QStringList parts = line.split(u'|');
      // value() gives an empty string for a missing part, so a line without a bar sets the formula
      // and empties the message. A second line in the same section replaces the first.
      current->SetFormula(parts.value(0));
      current->SetMessageMacro(parts.value(1));
    }
  }
}

void TGClass_Plausibilities::ImportPlausis(const QString& AFileName) {
  try {
    TStringList file;
    file.LoadFromFile(AFileName, TTextFileEncoding::SystemCodePage);
    QStringList lines;
    for (int i = 0; i < file.Count(); ++i) lines << file[i];
    ImportLines(lines);
  } catch (const std::exception& e) {
    // Errors from loading the file and from ImportLines both arrive here and are raised again with
    // the file name added.
    ReRaiseWithDetailRes(e, 2, QX_FileNotOpened, {AFileName});
  }
}
