/*
 * Works out what a table's calculation formulas mean to the rest of the program: their option
 * bits, the text given to the parser, the file a GIS formula needs, and the image and hint for the
 * last calculation state. A formula keeps its settings in stored properties and the outcome of a
 * calculation in run-time fields, which InitRuntime resets and AssignRuntime copies. The list
 * class answers questions by walking its formulas and asking them one by one. It also saves itself
 * to a file, and imports by loading a second list and handing both to a comparison dialog.
 */
#include "tables/TG_CalcFormula.h"

#include "base/Quarlo.Text.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableParts.h"

namespace {
constexpr quint16 QX_Formula = 6948;
constexpr quint16 QX_Formulas = 5686;
constexpr quint16 QX_NameEmpty = 7042;
constexpr quint16 QX_NameExists = 1644;
constexpr quint16 QX_DoubleClickHint = 3256;
constexpr quint16 QX_ImportFormulae = 1398;
constexpr quint16 QX_ImportFormulaeCaption = 1399;
constexpr quint16 QX_ImportFormulaeCompared = 1404;
constexpr quint16 QX_ImportFormulaeHint = 1411;
constexpr quint16 QX_AvailableFormulae = 1413;
constexpr quint16 QX_ImportedFormulae = 1414;
constexpr qint32 kImportFormulaeHelp = 9029;
}  // namespace

void TGClass_CalcFormula::SetOptionBit(int Bit, bool Value) {
  // The work is done on an unsigned copy so that shift and complement do not touch a sign. Bit has
  // to be 0 to 31. With Options 8, setting bit 2 gives 12, and clearing it again gives 8; the
  // other bits stay as they are.
  quint32 o = quint32(Options());
  o = Value ? (o | (1u << Bit)) : (o & ~(1u << Bit));
  SetOptions(qint32(o));
}

TCalcFormulaDTL TGClass_CalcFormula::DTLType() const {
  // The order of the tests decides when several bits are set: Options 8320 (bits 7 and 13) reads
  // as tcfdtl_zero.
  if (OptionBit(CalcFormulaOpt::DTLZero)) return tcfdtl_zero;
  if (OptionBit(CalcFormulaOpt::DTLMin)) return tcfdtl_min;
  if (OptionBit(CalcFormulaOpt::DTLValue)) return tcfdtl_value;
  return tcfdtl_max;
}
void TGClass_CalcFormula::SetDTLType(TCalcFormulaDTL Value) {
  // All three bits go first, because DTLType stops at the first one it finds and a leftover bit 7
  // would hide a newly set bit 11. Example: Options 132 (bits 2 and 7) set to tcfdtl_min becomes
  // 4, then 2052.
  SetOptionBit(CalcFormulaOpt::DTLMin, false);
  SetOptionBit(CalcFormulaOpt::DTLZero, false);
  SetOptionBit(CalcFormulaOpt::DTLValue, false);
  switch (Value) {
    case tcfdtl_min: SetOptionBit(CalcFormulaOpt::DTLMin, true); break;
    case tcfdtl_zero: SetOptionBit(CalcFormulaOpt::DTLZero, true); break;
    case tcfdtl_value: SetOptionBit(CalcFormulaOpt::DTLValue, true); break;
    case tcfdtl_max: break;
  }
}

QString TGClass_CalcFormula::MacroForParser() const {
  return ProvideText() ? QStringLiteral("\u00A7T>") + Formula() : Formula();
}
bool TGClass_CalcFormula::IsSumFormula() const {
  const QString f = Formula();
  // A plain text test, not a parse: "A+B" passes, while "A+B-C" fails, and so does a sum in which
  // a field name or a quoted text contains one of the three other signs.
  return f.contains(u'+') && !f.contains(u'-') && !f.contains(u'*') && !f.contains(u'/');
}
QString TGClass_CalcFormula::ActionIdent() const {
  // An action of 1 with the type "X" gives "1|X"; with an empty type the bar still stands at the
  // end.
  if (GetAction() == tcfa_Nothing) return {};
  return QString::number(Action()) + u'|' + DestinationDataType();
}

QString TGClass_CalcFormula::UICalculationResult() const {
  const TGClass_FieldDef* field = DestinationField.get();
  // An empty result must leave here, or it would be shown as a converted value with a unit.
  // Results for a missing or non-double destination are returned as they were calculated. The
  // stored CalculationResult is not changed by the conversion below.
  if (CalculationResult.isEmpty() || !field || !field->IsDouble()) return CalculationResult;
  // The data-input unit system: the database units (the program offers no other yet).
  const QString value = field->UnitConvertFromBasic(CalculationResult, FieldAllowUserEditUnit, QString(), false);
  const QString symbol =
      field->GetFieldUnitSymbol(FieldAllowUserEditUnit, QString(), BuildLocalizeDataInputString, UserDataInputLanguage);
  return value + u' ' + symbol;
}

bool TGClass_CalcFormula::IsEGISFormula() const {
  // The prefix has to be the very start of the formula, in upper or lower case; a leading blank
  // already makes it an ordinary formula.
  return Formula().startsWith(QStringLiteral("$EGIS"), Qt::CaseInsensitive);
}

// Reads the text between the last ")" and the nearest "(" before it as blank-separated name=value
// pairs. In "$EGIS(Layer=a Source=b)" the second pair has its "=" at index 6 and a value after it,
// so the answer is true. "Source=" without a value does not count, nor does "Source = b", which
// the blanks split into three pieces.
bool TGClass_CalcFormula::GISSourceGiven() const {
  const QString f = Formula();
  const qsizetype close = f.lastIndexOf(u')');
  // Without a ")" the search must not run: Qt takes a start of -1 as the last character and would
  // still find a "(".
  const qsizetype open = close < 0 ? -1 : f.lastIndexOf(u'(', close);
  if (open < 0) return false;
  const QStringList pairs = f.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
  for (const QString& pair : pairs) {
    const qsizetype eq = pair.indexOf(u'=');
    if (eq > 0 && SameText(pair.left(eq), u"Source") && !pair.mid(eq + 1).isEmpty()) return true;
  }
  return false;
}
QString TGClass_CalcFormula::GetRequiredFileNameInstall() const {
  // A formula that names its own source needs no file from the library. Otherwise the name follows
  // from the destination: "Area" gives "Area.geojson".
  if (!IsEGISFormula() || GISSourceGiven()) return {};
  return Destination() + QStringLiteral(".geojson");
}
QString TGClass_CalcFormula::GetRequiredFileName() const {
  const QString name = GetRequiredFileNameInstall();
  // An empty name has to stay empty, since the folder alone would make HasRequiredFileName answer
  // true. No separator is put between the two parts, so the folder must end with one.
  return name.isEmpty() ? name : DictionarySystemFolder() + name;
}

qint32 TGClass_CalcFormula::GetCalculationStateImage() const {
  switch (CalculationState) {
    case tfcalcs_NotCalculatedOnlyComplete:
    case tfcalcs_NotCalculatedNoRecordValues: return 264;
    case tfcalcs_NotCalculatedConditionFalse:
    case tfcalcs_NotCalculatedConditionNotChanged:
    case tfcalcs_CalculatedNotLastValid: return 432;
    case tfcalcs_Calculated: return 46;
    case tfcalcs_CalculatedError: return 93;
    case tfcalcs_CalculatedNoOverwrite: return 38;
    // Takes in the unknown and the started state, with the same image that GetImageIndex gives for
    // the class.
    default: return 382;
  }
}
QString TGClass_CalcFormula::GetCalculationStateHint() const {
  switch (CalculationState) {
    case tfcalcs_NotCalculatedOnlyComplete: return ResStr(5297);
    case tfcalcs_NotCalculatedNoRecordValues: return ResStr(5298);
    case tfcalcs_NotCalculatedConditionFalse: return ResStr(5299);
    case tfcalcs_NotCalculatedConditionNotChanged: return ResStr(5300);
    // An error shows the text stored with the calculation instead of a fixed message. States that
    // need no explanation, such as a plain success, fall to the empty default.
    case tfcalcs_CalculatedError: return CalculationError;
    case tfcalcs_CalculatedNoOverwrite: return ResStr(8801);
    case tfcalcs_CalculatedNotLastValid: return ResStr(8802);
    default: return {};
  }
}

bool TGClass_CalcFormula::FRAME_CanEdit() const { return FrameEditAllowedBelow(this); }

void TGClass_CalcFormula::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ForExport = false;
  // The formula owns this definition, so filling it does not alter the field definition of the
  // table.
  DestinationField = TGClass_FieldDef::CreateRoot();
  DestinationFieldIndex = -1;
  CalculationResult.clear();
  CalculationError.clear();
  CalculationState = tfcalcs_Unknown;
  ConditionState = tfcnds_WithoutCondition;
}
void TGClass_CalcFormula::FreeRuntime() {
  DestinationField.reset();
  TG_Quarlo::FreeRuntime();
}
// Copies the outcome of a calculation from another formula; a source of another class gives only
// what the base class copies. ForExport is not taken over.
void TGClass_CalcFormula::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* src = QuarloDynCast<TGClass_CalcFormula>(Source);
  if (!src) return;
  DestinationFieldIndex = src->DestinationFieldIndex;
  if (src->DestinationField) {
    // FreeRuntime leaves the pointer null, so a target is created before the definition is copied
    // into it. The content is copied, not the pointer, and both formulas keep their own object.
    if (!DestinationField) DestinationField = TGClass_FieldDef::CreateRoot();
    DestinationField->AssignClass(src->DestinationField.get());
  }
  CalculationResult = src->CalculationResult;
  CalculationError = src->CalculationError;
  CalculationState = src->CalculationState;
  ConditionState = src->ConditionState;
}
void TGClass_CalcFormula::InitHelp() { SetHelpClassID(HasAsParent(kTableStructureClassID) ? 10863 : 8072); }
QString TGClass_CalcFormula::GetUserClassName() { return Name().isEmpty() ? ResStr(QX_Formula) : Name(); }
bool TGClass_CalcFormula::ExportQuarloClass() {
  // The mark stays set after the export call; InitRuntime puts it back to false.
  ForExport = true;
  return true;
}
void TGClass_CalcFormula::GetJSONExportPropertyNames(QStringList& AList) {
  // These are the names of the twelve declared properties, so a new property has to be added here
  // too if it is to be exported. The flags, such as Active, travel together as the single number
  // in Options.
  AList << QStringLiteral("Name") << QStringLiteral("Formula") << QStringLiteral("Condition")
        << QStringLiteral("Options") << QStringLiteral("Destination") << QStringLiteral("ProvideText")
        << QStringLiteral("ExecOnCondResChange") << QStringLiteral("DestinationDataType")
        << QStringLiteral("Action") << QStringLiteral("EventField") << QStringLiteral("DetectionLimitValue")
        << QStringLiteral("Comment");
}
bool TGClass_CalcFormula::CollectionCompareItemID(QString& ID) {
  // Formulas are matched by name when lists are compared, not by position, which fits
  // OrderImportant being false for the list.
  ID = Name();
  return true;
}
// Requires a name that no other formula of the same list has. Both formulas of an equal pair fail,
// whichever comes first. Outside a TGClass_CalcFormulas parent only the test for an empty name
// applies.
bool TGClass_CalcFormula::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  auto fail = [&](quint16 Ident) {
    ValidInfo.IsValid = false;
    ValidInfo.ErrorMessage = ResStr(Ident);
    return false;
  };
  if (Name().isEmpty()) return fail(QX_NameEmpty);
  if (auto* list = QuarloDynCast<TGClass_CalcFormulas>(ParentQuarlo)) {
    for (TGClass_CalcFormula* other : ItemsOf<TGClass_CalcFormula>(list))
      if (other != this && SameText(other->Name(), Name())) return fail(QX_NameExists);
  }
  return true;
}
bool TGClass_CalcFormula::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                                             QString& InfoHint) {
  // The formula has no parameters of its own to offer and passes the request up. A measurement
  // description is preferred to a table structure; with neither above it, the tree is left as it
  // is and the answer is true.
  TG_Quarlo* owner = GetParentClass(kMeasurementDescriptionClassID);
  if (!owner) owner = GetParentClass(kTableStructureClassID);
  return owner ? owner->BuildParameterTree(PropQuarlo, PropID, Tree, InfoHint) : true;
}

// ---------------------------------------------------------------------------------------
TGClass_CalcFormula* TGClass_CalcFormulas::CalcFormula(int Index) const {
  return Index >= 0 && Index < Count() ? ItemAs<TGClass_CalcFormula>(this, Index) : nullptr;
}
bool TGClass_CalcFormulas::HasActiveFormulas() const {
  for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(this))
    if (f->Active()) return true;
  return false;
}
// Field names are compared exactly, including case. HasFieldDestination does the same but also
// counts inactive formulas.
bool TGClass_CalcFormulas::HasDestinationActive(const QString& AFieldName) const {
  for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(this))
    if (f->Destination() == AFieldName && f->Active()) return true;
  return false;
}
bool TGClass_CalcFormulas::HasFieldDestination(const QString& AField_Name) const {
  for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(this))
    if (f->Destination() == AField_Name) return true;
  return false;
}
bool TGClass_CalcFormulas::HasEGISFormulas(bool AAlsoActive) const {
  // AAlsoActive narrows the search: true asks for a GIS formula that is active as well, false
  // accepts an inactive one.
  for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(this))
    if (f->IsEGISFormula() && (!AAlsoActive || f->Active())) return true;
  return false;
}
void TGClass_CalcFormulas::DeaktivateAll() {
  for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(this)) f->SetActive(false);
}
void TGClass_CalcFormulas::RemoveFPSFormulas() {
  // Runs from the end because freeing an item moves up those behind it. Going forwards, with items
  // 1 and 2 both to be freed, the old item 2 would slip to index 1 and be skipped.
  for (int i = Count() - 1; i >= 0; --i)
    if (TGClass_CalcFormula* f = CalcFormula(i); f && f->FPSUnits()) FreeI(f);
}
void TGClass_CalcFormulas::GetRequiredFileNames(QStringList& AList) const {
  // Names are added to what AList already holds, and two formulas with the same destination add
  // the same name twice.
  for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(this))
    if (const QString name = f->GetRequiredFileName(); !name.isEmpty()) AList << name;
}
void TGClass_CalcFormulas::GetRequiredFileNamesInstall(QStringList& AList) const {
  for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(this))
    if (f->HasRequiredFileName()) AList << f->GetRequiredFileNameInstall();
}

TSTMIdf TGClass_CalcFormulas::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-CalcFormulas");
}
void TGClass_CalcFormulas::InitHelp() { SetHelpClassID(8991); }
QString TGClass_CalcFormulas::GetUserClassName() { return ResStr(QX_Formulas); }
void TGClass_CalcFormulas::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base class fills the options first; the lines after it override single values and would be
  // lost in the other order.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_CalcFormula::StaticClass();
  CollectionOptions.OrderImportant = false;
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = QX_DoubleClickHint;
  CollectionOptions.MinItemCount = 0;
  if (SystemDataEditAllowed()) {
    CollectionOptions.CollectionFrameOption = tcfb_SpecialButtonSet;
    CollectionOptions.CollectionFrameButton = TCollectionFrameButtons::fromInt(1599);
  } else {
    CollectionOptions.CollectionFrameOption = tcfb_hidebuttons;
  }
}

void TGClass_CalcFormulas::AfterExportQuarloClass() {
  const TQuarloUIBridge& bridge = QuarloUIBridge();
  // Without a save dialog set on the bridge the export ends quietly. A cancelled dialog likewise
  // writes nothing.
  if (!bridge.UIOnGetSaveFileName()) return;
  QString fileName;
  if (bridge.UIOnGetSaveFileName()(ResStr(QX_CalcFormulaFileFilter), fileName, QString(), false))
    SaveQuarloClassToFile(fileName);
}

bool TGClass_CalcFormulas::ImportCollectionClass() {
  const TQuarloUIBridge& bridge = QuarloUIBridge();
  // Both dialogs are checked up front, so the user is not asked for a file that could not be
  // compared afterwards.
  if (!bridge.UIOnGetOpenFileName() || !bridge.UIOnCompareClasses()) return false;
  QString fileName;
  if (!bridge.UIOnGetOpenFileName()(ResStr(QX_CalcFormulaFileFilter), fileName, QString())) return false;
  // The loaded list lives only until this method returns; whatever the dialog takes from it has to
  // be taken by then.
  TQuarloPtr<TGClass_CalcFormulas> loaded = TGClass_CalcFormulas::CreateRoot();
  loaded->LoadQuarloClassFromFile(fileName, true);
  // The loaded list stands in the place of this one in the object tree.
  loaded->SetIdent(Ident());
  // With the same parent, a loaded formula that looks upwards, as BuildParameterTree does, can
  // reach the same owner as one of this list.
  loaded->ParentQuarlo = ParentQuarlo;
  const bool result = bridge.UIOnCompareClasses()(
      this, loaded.get(), ResStr(QX_ImportFormulae), ResStr(QX_ImportFormulaeCaption),
      ResStr(QX_ImportFormulaeCompared) + u' ' + ResStr(QX_ImportFormulaeHint), ResStr(QX_AvailableFormulae),
      ResStr(QX_ImportedFormulae), kImportFormulaeHelp);
  // An accepted comparison may have changed the formulas, so the child nodes are rebuilt; a
  // rejected one leaves the tree alone.
  if (result) TreeViewUI_RefreshChildNodes(false);
  return result;
}
