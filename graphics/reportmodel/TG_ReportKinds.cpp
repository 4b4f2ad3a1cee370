/*
 * Decides for the calculated report kinds which parameters, data types and measurement program
 * they use, and brings stored settings into a valid state. The list comparison and the statistic
 * each hold a manual and an automatic parameter list; their Params methods pick one by the
 * parameter source, and code that needs the list in use should go through them. The collectors of
 * data types and field names append to the caller's list without clearing it, so several report
 * kinds can fill one list without duplicates.
 */
#include "graphics/reportmodel/TG_ReportKinds.h"

#include <algorithm>

#include "base/Clock.h"
#include "base/Quarlo.TextMacros.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportCells.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Walks up to an owner that offers the graphic-element interface and lets it translate the name;
// without such an owner the raw name comes back, so the caller always has something to show.
QString ElementParamName(const TG_Quarlo& AParam, const QString& AName) {
  IQuarloGraphicElementar* element = nullptr;
  if (AParam.ParentSupports(element)) return element->GetGraphicParamUIName(AName);
  return AName;
}

// A parameter's caption: its name as the element shows it, "not defined" without one.
QString ParamCaption(const TG_Quarlo& AParam, const QString& AName) {
  return AName.isEmpty() ? ResStr(6157) : ElementParamName(AParam, AName);
}

// Whether AItem lies in a report whose source is a base-and-query statistic.
bool InQueryStatisticReport(const TG_Quarlo& AItem) {
  // An item outside a report gives a null cast and so false, as does a report without a data
  // source.
  const auto* report = dynamic_cast<const TGClass_Report*>(AItem.GetParentClass(TGClass_Report::StaticClass()));
  return report && report->ReportDataSource() && report->ReportDataSource()->IsReportBaseAndQueryStatistic();
}

// AValue at the end of AList unless the list holds it.
void AppendOnce(QStringList& AList, const QString& AValue) {
  // The comparison is case-sensitive: "ab" and "AB" would both enter the list.
  if (!AList.contains(AValue)) AList.append(AValue);
}

// Only the year of the current time is used. During 2024 an offset of 0 gives 1 January 2024 and
// an offset of 1 gives 1 January 2025.
TDateTime FirstOfJanuary(int YearOffset) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  DecodeDateTime(Now(), year, month, day, hour, minute, second, msec);
  TDateTime value = 0;
  TryEncodeDate(year + YearOffset, 1, 1, value);
  return value;
}

}  // namespace

// All three tests must fail to find the item: the property, the child object and the loader's
// stored data. Ask this before the declared properties are initialised, because afterwards the
// item exists and the answer is false. The loader is asked with a byte, so Ident must not exceed
// 255.
bool IsNewReportItem(const TG_Quarlo& Owner, int Ident) {
  return !Owner.FindProperty(Ident) && !Owner.GetChildObject(Ident) && !Owner.LoaderHasClass(quint8(Ident));
}

// The position in this table identifies a field, since the sorted order is handed out as indexes
// into it; moving a row changes what an index means. The length 11 is repeated in the declaration
// and in ListComparisonCalcFieldsByCaption, so a new row has to change all three.
const TLVCalcField ListComparisonCalcFields[11] = {
    {"%MESPARAMLONG", 'C', 80, 0, 3712, ""},  {"%MESPARAMSHORT", 'C', 80, 0, 3713, ""},
    {"%LISTPARAMUNIT", 'C', 80, 0, 3601, ""}, {"%LISTVALUE", 'N', 20, 4, 3707, "D"},
    {"%MESVALUE", 'N', 20, 4, 3708, "D"},     {"%MESPERCENT", 'N', 20, 2, 6159, "8.2"},
    {"%MESFACTOR", 'N', 20, 2, 6142, "6.2"},  {"%LISTVALUESENS", 'N', 20, 2, 3711, ""},
    {"%SENSITIVITY", 'N', 20, 2, 3710, ""},   {"%MESPARAMVALUE", 'N', 20, 2, 4834, "D"},
    {"%MESPARAMUNIT", 'C', 80, 0, 4835, ""},
};

// Sorts indexes and leaves the table itself in place. Captions "b", "A", "c" give the order 1, 0,
// 2. The stable sort keeps fields with equal captions in table order.
QList<int> CalcFieldsByCaption(const TLVCalcField* AFields, int ACount) {
  QList<int> order;
  for (int i = 0; i < ACount; ++i) order.append(i);
  // by caption without regard to case, the same on every machine
  std::stable_sort(order.begin(), order.end(), [AFields](int a, int b) {
    return QString::compare(ResStr(AFields[a].LongnameRes), ResStr(AFields[b].LongnameRes), Qt::CaseInsensitive) < 0;
  });
  return order;
}

QList<int> ListComparisonCalcFieldsByCaption() { return CalcFieldsByCaption(ListComparisonCalcFields, 11); }

// --- list comparison ---------------------------------------------------------------------------

void TGClass_ListComparisonBase::InitProperties() {
  TG_Quarlo::InitProperties();
  // Both questions come before InitDeclaredProperties, which would make the items exist. If items
  // 1 and 4 are both new, the base is being created and becomes automatic; if only item 4 is new,
  // older data is being read and the source becomes manual; if item 4 was stored, its value stays.
  const bool newBase = IsNewReportItem(*this, 1);
  const bool newSource = IsNewReportItem(*this, 4);
  InitDeclaredProperties();
  // a base stored before the parameter source existed keeps its manual parameters
  if (newSource) SetParameterSourceType(newBase ? pms_Auto : pms_Manuell);
}

// Both outputs are filled even when the answer is false, so a caller has to check the result
// before using them.
bool TGClass_ListComparisonBase::GetMesProgram(QString& DatType, QString& MesProgName) const {
  DatType = DataType();
  MesProgName = ParameterSource();
  return ParameterSourceType() == pms_Auto;
}

// Restores the same start values as the member initialisers, so no result of an earlier
// calculation remains.
void TGClass_ListComparisonParam::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ListValue = -1.0;
  ListValueUnit.clear();
  ListDecimals = 0;
}

void TGClass_ListComparisonParam::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(903);
}

QString TGClass_ListComparisonParam::GetUserClassName() { return ParamCaption(*this, ParameterName()); }

QString TGClass_ListComparisonParam::GetUIMesParamName() const { return ElementParamName(*this, ParameterName()); }

void TGClass_ListComparisonManualParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  ReportListCollectionInfo(CollectionOptions);
}

void TGClass_ListComparisonAutoParams::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(2692);
}

// Stores the option under property 3, the number the getter reads, and then overwrites the option
// of each generated parameter. Without a generated list only the stored value changes.
void TGClass_ListComparisonAutoParams::SetViewOptListParam(TLCmP_ViewOptListParam Value) {
  SetPVByte(3, Value);
  if (Params())
    for (TGClass_ListComparisonParam* p : Params()->Params()) p->SetViewOptListParam(Value);
}

// Works as SetViewOptListParam does, with property 4.
void TGClass_ListComparisonAutoParams::SetViewOptNILParam(TLCmp_ViewOptNILParam Value) {
  SetPVByte(4, Value);
  if (Params())
    for (TGClass_ListComparisonParam* p : Params()->Params()) p->SetViewOptNILParam(Value);
}

// Without a base the automatic list is chosen. Both sources use the same collection class, so
// callers need not know which one they got, but they must expect nullptr when the chosen child is
// missing.
TGClass_ListComparisonManualParams* TGClass_ListComparison::Params() const {
  if (Base() && Base()->ParameterSourceType() == pms_Manuell) return ManualParams();
  return AutoParams() ? AutoParams()->Params() : nullptr;
}

void TGClass_ListComparison::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* child : TreeChildren()) TreeViewUI_AddChildClass(child);
}

// Makes the same choice as Params and has to stay in step with it, or the tree would show
// parameters that are not in use. For an automatic source the node is the AutoParams object, not
// the list inside it.
QList<TG_Quarlo*> TGClass_ListComparison::TreeChildren() const {
  QList<TG_Quarlo*> children;
  if (Base() && Base()->ParameterSourceType() == pms_Manuell) {
    if (ManualParams()) children.append(ManualParams());
  } else if (AutoParams()) {
    children.append(AutoParams());
  }
  return children;
}

// --- statistic ---------------------------------------------------------------------------------

void TGClass_ReportStatParam::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(886);
}

QString TGClass_ReportStatParam::GetUserClassName() { return ParamCaption(*this, ParameterName()); }

void TGClass_ReportStatParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  ReportListCollectionInfo(CollectionOptions);
}

void TGClass_ReportStatBlankDataOption::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(5071);
}

TG_QuarloClass TGClass_ReportStat::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (InQueryStatisticReport(*this)) return TGFrame_ReportStatLocData::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

void TGClass_ReportStat::InitProperties() {
  TG_Quarlo::InitProperties();
  // The same rule as in TGClass_ListComparisonBase, here with items 1 and 5: both new gives
  // automatic, only item 5 new gives manual, and a stored item 5 is kept.
  const bool newMerge = IsNewReportItem(*this, 1);
  const bool newSource = IsNewReportItem(*this, 5);
  InitDeclaredProperties();
  // a statistic stored before the parameter source existed keeps its manual list
  if (newSource) SetParameterSourceType(newMerge ? pms_Auto : pms_Manuell);
}

// The report's data source outranks the stored setting: over a base-and-query statistic the manual
// list is used even when the source type says automatic.
bool TGClass_ReportStat::UseManualParams() const {
  return InQueryStatisticReport(*this) || ParameterSourceType() == pms_Manuell;
}

void TGClass_ReportStat::AddUsedDataTypes(QStringList& AList) const {
  const TGClass_ReportStatParams* params = Params();
  if (!params) return;
  for (const TGClass_ReportStatParam* p : params->Params()) {
    const QString name = p->ParameterName();
    // "AB:CD" yields the type "AB". A name without a colon, or with one at the start, yields an
    // empty type and is skipped.
    const qsizetype colon = name.indexOf(u':');
    const QString type = colon < 0 ? QString() : name.left(colon);
    if (!type.isEmpty()) AppendOnce(AList, type);
  }
}

void TGClass_ReportStat::AddQueryFieldNames(QStringList& List) const {
  const TGClass_ReportStatParams* params = Params();
  if (!params) return;
  for (const TGClass_ReportStatParam* p : params->Params()) {
    // Turns "AB:CD" into "AB.CD". The replacement works on a copy, so the parameter keeps its
    // name.
    AppendOnce(List, QString(p->ParameterName()).replace(u':', u'.'));
  }
}

bool TGClass_ReportStat::GetMesProgram(QString& ADatType, QString& AMesProgName) const {
  ADatType = DatType();
  AMesProgName = ParameterSource();
  return ParameterSourceType() == pms_Auto;
}

// Stores type and program only; the parameter source type and the generated list stay as they are.
bool TGClass_ReportStat::SetMesProgram(const QString& ADatType, const QString& AMesProgName) {
  SetDatType(ADatType);
  SetParameterSource(AMesProgName);
  return true;
}

TGClass_ReportStatParams* TGClass_ReportStat::Params() const {
  if (UseManualParams()) return ManuellParams();
  return AutoParams() ? AutoParams()->Params() : nullptr;
}

// Without an owning graphic element the cast gives null and the answer is false.
bool TGClass_ReportStat::InMultiObjectFrame() const {
  const auto* element = QuarloDynCast<TGClass_GraphicElementar>(GetParentGraphicElementar());
  return element && element->INFO_IsPartOfMFrame();
}

// --- annual statistics -------------------------------------------------------------------------

TDateTime ReportYearStatRangeStart() { return FirstOfJanuary(0); }
TDateTime ReportYearStatRangeEnd() { return FirstOfJanuary(1); }

void TGClass_ReportYearStat::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Repairs a stored value quietly, so 0 or 13 becomes 1, while ClassIsValid refuses the same
  // values with a message.
  if (StartMonth() < 1 || StartMonth() > 12) SetStartMonth(1);
}

bool TGClass_ReportYearStat::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  constexpr quint16 QX_StartMonthOutOfRange = 20322;  // "The first month of the year must lie between 1 and 12."
  const auto* stat = QuarloDynCast<TGClass_ReportYearStat>(AClass);
  // Tests the object passed in, not this one. Objects of another class and valid months go on to
  // the inherited check.
  if (!stat || (stat->StartMonth() >= 1 && stat->StartMonth() <= 12)) return TG_Quarlo::ClassIsValid(AClass, ValidInfo);
  ValidInfo.IsValid = false;
  ValidInfo.ErrorNumber = QX_StartMonthOutOfRange;
  ValidInfo.ErrorMessage = ResStr(QX_StartMonthOutOfRange);
  return false;
}

void TGClass_ReportYearStat::TreeViewUI_CreateChildNodes() {
  if (Config()) TreeViewUI_AddChildClass(Config());
}

void TGClass_ReportYearStat::GetUsedDatTypes(QStringList& List) const {
  QStringList codes;
  ListDollarMacroTableCodes(Formula(), codes);
  for (const QString& code : codes) AppendOnce(List, code);
}

TQuarloPtr<TGClass_PreSelection> TGClass_ReportYearStat::CreatePreSelection() const {
  TQuarloPtr<TGClass_PreSelection> selection = TGClass_PreSelection::CreateRoot();
  // The selection is created before this test, so the caller gets an object, not null, without a
  // user range too.
  if (!UserRange()) return selection;
  if (TGClass_Selectors* selectors = selection->Selectors())
    selectors->AddSelector(QString(), QStringLiteral("($SMPDATE$>=") + DateToSqlDateText(UserRangeStart(), true) +
                                          QStringLiteral(") AND ($SMPDATE$<=") +
                                          DateToSqlDateText(UserRangeEnd(), true) + u')');
  return selection;
}

// --- lab report --------------------------------------------------------------------------------

namespace {

// Takes the first line that has both the program type and its child object; a program line without
// the child is passed over and the search goes on. GetMesProgram and SetMesProgram share this
// search and therefore address the same line.
TGClass_ReportLaborLineMesProg* FirstMesProgLine(const TGClass_ReportLabor& ALabor) {
  if (!ALabor.LaborLines()) return nullptr;
  for (TGClass_ReportLaborLine* line : ALabor.LaborLines()->Lines())
    if (line->LineType() == rplb_MesProg && line->LineMesProg()) return line->LineMesProg();
  return nullptr;
}

}  // namespace

void TGClass_ReportLabor::GetUsedDatTypes(QStringList& AList) const {
  if (!LaborLines()) return;
  // Drops empty types and those already in the list, for all three kinds of line below.
  auto add = [&AList](const QString& type) {
    if (!type.isEmpty()) AppendOnce(AList, type);
  };
  for (const TGClass_ReportLaborLine* line : LaborLines()->Lines()) {
    switch (line->LineType()) {
      case rplb_MesParam:
        if (line->LineParam()) add(line->LineParam()->GetDatType());
        break;
      case rplb_MesProg:
        if (line->LineMesProg()) add(line->LineMesProg()->DatType());
        break;
      case rplb_Text:
        if (line->LineText() && line->LineText()->TextParams()) {
          // One text can name several data types in its macros, so the codes are collected first
          // and then added one by one.
          QStringList codes;
          ListDollarMacroTableCodes(line->LineText()->TextParams()->Text(), codes);
          for (const QString& code : codes) add(code);
        }
        break;
      default:
        break;
    }
  }
}

bool TGClass_ReportLabor::GetMesProgram(QString& DatType, QString& MesProgName) const {
  const TGClass_ReportLaborLineMesProg* line = FirstMesProgLine(*this);
  if (!line) return false;
  DatType = line->DatType();
  MesProgName = line->MesProgName();
  return true;
}

// Changes the first program line only; further ones keep their program. False means that nothing
// was stored.
bool TGClass_ReportLabor::SetMesProgram(const QString& DatType, const QString& MesProgName) {
  TGClass_ReportLaborLineMesProg* line = FirstMesProgLine(*this);
  if (!line) return false;
  line->SetDatType(DatType);
  line->SetMesProgName(MesProgName);
  return true;
}
