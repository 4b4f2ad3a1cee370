/*
 * Turns selectors, each an expression macro with an optional parameter value, into expression
 * text, and lets a pre-selection collect, change and expand them. The kind of parameter is not
 * stored but read from the macro on each call, and it decides how the stored text is inserted,
 * converted and shown. Numbers and dates are kept as locale-independent text, while the frame text
 * is a separate form for display. Help, frame class and captions depend on the owners found by
 * walking up the parent chain, so the same selector can behave differently in another place.
 */
#include "objecttypes/TG_Selectors.h"

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.SQLText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {
constexpr quint16 QX_Untitled = 1042;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_PreSelection = 3320;
constexpr quint16 QX_Selector = 3321;
constexpr quint16 QX_Selectors = 3322;

constexpr quint16 HelpChartDrawSeries = 654;
constexpr quint16 HelpTimeLineDrawSeries = 529;
constexpr quint16 HelpReportDataSource = 916;
constexpr quint16 HelpDataSeqParam = 4283;

const QString& MarkOf(TSelectorParamType AType) {
  // The order must follow the values of TSelectorParamType, which serve as the index; a value past
  // tspt_date falls back to the empty mark.
  static const QString marks[] = {QString(), QStringLiteral("%STRINGPARAM"), QStringLiteral("%NUMERICPARAM"),
                                  QStringLiteral("%DATEPARAM")};
  return marks[AType <= tspt_date ? AType : 0];
}
}  // namespace

TG_Quarlo* SelectorOwnerWithClassID(const TG_Quarlo* AObject, quint16 AClassID) {
  if (!AObject) return nullptr;
  // The walk starts at the parent, so an object never counts as its own owner, and the nearest
  // match wins.
  for (TG_Quarlo* owner = AObject->ParentQuarlo; owner; owner = owner->ParentQuarlo)
    if (owner->QuarloClassRegGUID() == AClassID) return owner;
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Selector

TSelectorParamType TGClass_Selector::ParamType() const {
  // Derived from the macro each time, so a changed macro changes the type at once while the stored
  // value stays as it is.
  switch (SelectorParamTypeOfText(ExpressionMacro())) {
    case sptString: return tspt_string;
    case sptNumeric: return tspt_numeric;
    case sptDate: return tspt_date;
    default: return tspt_without;
  }
}

QString TGClass_Selector::Expression() const {
  const TSelectorParamType type = ParamType();
  // A numeric value that is no plain number reads as 0, as ParamAsNumber reads it: no text
  // takes the place of the number in the expression, and reading it never raises.
  if (type == tspt_numeric && !IsSqlNumberText(SelectorDefaultParam()))
    return ReplaceSelectorParam(ExpressionMacro(), sptNumeric, QStringLiteral("0"));
  // The type is passed on as a plain int, so the tspt_ and spt values have to number the kinds
  // alike.
  return ReplaceSelectorParam(ExpressionMacro(), int(type), SelectorDefaultParam());
}

QString TGClass_Selector::ExpressionText() const {
  const TSelectorParamType type = ParamType();
  if (type == tspt_numeric && !IsSqlNumberText(SelectorDefaultParam()))
    // The text tests look at the value as it stands.
    return ReplaceAllIgnoreCase(ExpressionMacro(), MarkOf(type), SelectorDefaultParam());
  return Expression();
}

double TGClass_Selector::ParamAsNumber() const {
  bool ok = false;
  // QString::toDouble reads "." as the decimal separator whatever the user's locale.
  const double value = SelectorDefaultParam().trimmed().toDouble(&ok);
  return ok ? value : 0.0;
}

// Written with a dot, the separator that ParamAsNumber expects when it reads the value back.
void TGClass_Selector::SetParamAsNumber(double Value) { SetSelectorDefaultParam(FloatToStrDot(Value)); }

TDateTime TGClass_Selector::ParamAsDate() const { return SqlDateTextToDate(SelectorDefaultParam()); }

void TGClass_Selector::SetParamAsDate(TDateTime Value) { SetSelectorDefaultParam(DateToSqlDateText(Value, false)); }

QString TGClass_Selector::GetParamFrameText() const {
  switch (ParamType()) {
    // For display only: a stored 2.5 appears as 2,5 where the comma is the decimal separator, and
    // in that form ParamAsNumber would read it as 0.
    case tspt_numeric: return DotToDecimalSeparator(SelectorDefaultParam());
    case tspt_date: return DateToLocaleOrderText(ParamAsDate());
    default: return SelectorDefaultParam();
  }
}

bool TGClass_Selector::UndefinedObject() const { return SelectionObject().trimmed().isEmpty(); }

bool TGClass_Selector::IsDataTypeSelection() const {
  // The test goes by length alone: a blank selection object or any three characters after trimming
  // count as a data type.
  return UndefinedObject() || SelectionObject().trimmed().size() == 3;
}

bool TGClass_Selector::ContainsHasAny() const {
  // The value is part of the searched text, so a word in the parameter counts as much as one in
  // the macro. The two parts may stand anywhere and in either order.
  const QString upper = UpperCase(ExpressionText());
  return upper.contains(QLatin1String("HAS")) && upper.contains(QLatin1String("%ANY"));
}

bool TGClass_Selector::ContainsHasLoop() const {
  return UpperCase(ExpressionText()).contains(QLatin1String("HASLOOP"));
}

bool TGClass_Selector::HasDictionary() const {
  const QString descriptor = SelectorDictionary();
  // A blank descriptor is answered before the registration is consulted.
  if (descriptor.trimmed().isEmpty()) return false;
  const TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  return registration && registration->GetDictionaryByDescriptor(descriptor) != nullptr;
}

QString TGClass_Selector::GetUserClassName() {
  const QString name = SelectorName();
  return name.isEmpty() ? ResStr(QX_Selector) : name;
}

qint32 TGClass_Selector::GetHelpClassID(TG_Quarlo* ReferenzType) {
  static constexpr struct {
    quint16 OwnerClassID;
    quint16 Help;
  } byOwner[] = {{ChartDrawSeriesClassID, HelpChartDrawSeries},
                 {TimeLineDrawSeriesClassID, HelpTimeLineDrawSeries},
                 {ReportDataSourceClassID, HelpReportDataSource},
                 {DataSeqParamClassID, HelpDataSeqParam}};
  // Each row searches the whole owner chain before the next row is tried, so the order of the
  // table decides, not which owner is nearer.
  for (const auto& row : byOwner)
    if (SelectorOwnerWithClassID(this, row.OwnerClassID)) return row.Help;
  return TG_Quarlo::GetHelpClassID(ReferenzType);
}

bool TGClass_Selector::CollectionCompareItemID(QString& ID) {
  ID = SelectorName();
  return true;
}

TG_Quarlo* TGClass_Selector::GetFrameInfoHandler() {
  // The graphic element takes precedence; the owning node is looked for only when there is none.
  if (TG_Quarlo* element = GetParentGraphicElementar()) return element;
  return SelectorOwnerWithClassID(this, TGClass_PreSelection::ObjectManagerNodeClassID);
}

TG_QuarloClass TGClass_Selector::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (GetParentGraphicElementar()) return TGFrame_GraphicSelector::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// ---------------------------------------------------------------------------------------
// Selectors

TGClass_Selector* TGClass_Selectors::Selector(int Index) const { return ItemAs<TGClass_Selector>(this, Index); }

TGClass_Selector* TGClass_Selectors::AddSelector(const QString& AName, const QString& AExpressionMacro,
                                                 const QString& ASelectionObject, const QString& AParam) {
  // The new item already belongs to this collection, so the returned pointer is for further
  // settings and not for the caller to delete.
  auto* s = AddItemOf<TGClass_Selector>(this);
  s->SetSelectorName(AName);
  s->SetExpressionMacro(AExpressionMacro);
  s->SetSelectionObject(ASelectionObject);
  s->SetSelectorDefaultParam(AParam);
  return s;
}

QString TGClass_Selectors::GetUserClassName() { return ResStr(QX_Selectors); }

void TGClass_Selectors::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The inherited settings come first so that the assignments below have the last word.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.CollectionClass = TGClass_Selector::StaticClass();
  CollectionOptions.PropsMsg = SelectorChangeCode;
  CollectionOptions.HintRes = QX_DoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
}

// ---------------------------------------------------------------------------------------
// Pre-selection

bool TGClass_PreSelection::HasQVSelectors(TStringList* AList) const {
  bool found = false;
  for (TGClass_Selector* s : ItemsOf<TGClass_Selector>(Selectors())) {
    if (!s->AllowQuickConfig()) continue;
    found = true;
    // Without a list only the yes or no matters, so the first hit ends the search.
    if (!AList) break;
    // The list entry points to the selector itself, not to a copy, so it must not be used after
    // the selector is gone.
    AList->AddObject(s->SelectorName(), s);
  }
  return found;
}

bool TGClass_PreSelection::HasChangedQVSelectors(const QString& ASelectorName, const QString& ASelectorParam) {
  bool changed = false;
  for (TGClass_Selector* s : ItemsOf<TGClass_Selector>(Selectors())) {
    // The name need not be unique: every quick-configurable selector with this name gets the
    // value.
    if (!s->AllowQuickConfig() || !SameText(s->SelectorName(), ASelectorName)) continue;
    // A selector with a parameter keeps its macro and gets a new value; for one without, the text
    // replaces the whole macro.
    if (s->HasParam()) s->SetSelectorDefaultParam(ASelectorParam);
    else s->SetExpressionMacro(ASelectorParam);
    // Set for each match, even when the new text equals the old one.
    changed = true;
  }
  return changed;
}

void TGClass_PreSelection::AddSelectorsToList(TStringList& AList) const {
  for (TGClass_Selector* s : ItemsOf<TGClass_Selector>(Selectors())) {
    const QString expression = s->Expression();
    // Empty expressions are left out, so the positions in AList need not match those of the
    // selectors.
    if (!expression.isEmpty()) AList.Add(expression);
  }
}

TGClass_Selector* TGClass_PreSelection::GetLOOPSelection(TGClass_StringList& ALoopList) const {
  // Only the first selector is examined; a HASLOOP in a later one has no effect here.
  TGClass_Selector* first = Selectors() ? Selectors()->Selector(0) : nullptr;
  if (!first) return nullptr;
  const QString expression = first->ExpressionText();
  static const QString keyword = QStringLiteral("HASLOOP");
  const qsizetype at = UpperCase(expression).indexOf(keyword);
  if (at < 0) return nullptr;
  TStringList values;
  int end = -1;
  // A value list that cannot be parsed ends the method before ALoopList is touched.
  if (!ParseValueListAt(expression, int(at), int(keyword.size()), values, end)) return nullptr;
  // Drops the one character before the keyword as well. In "TYPE HASLOOP..." the keyword is at 5,
  // so the prefix is "TYPE"; if the parse yields A and B, the lines are "TYPE HAS %STRINGPARAM", a
  // tab and A, then the same with B.
  const QString prefix = expression.left(at > 0 ? at - 1 : 0);
  const QString line = prefix + QStringLiteral(" HAS %STRINGPARAM\t");
  for (int i = 0; i < values.Count(); ++i) ALoopList.AddString(line + values[i]);
  return first;
}

void TGClass_PreSelection::SetLOOPSelection(const QString& S) {
  TGClass_Selector* first = Selectors() ? Selectors()->Selector(0) : nullptr;
  if (!first) return;
  // Takes apart a line built by GetLOOPSelection: the part before the first tab becomes the macro,
  // the rest the value. Since only the first tab splits, a value may contain tabs itself. Text
  // without a tab empties both.
  const qsizetype tab = S.indexOf(u'\t');
  first->SetExpressionMacro(tab < 0 ? QString() : S.left(tab));
  first->SetSelectorDefaultParam(tab < 0 ? QString() : S.mid(tab + 1));
}

bool TGClass_PreSelection::HasRelatedSelection(const QString& ARelation) const {
  for (TGClass_Selector* s : ItemsOf<TGClass_Selector>(Selectors()))
    if (s->UndefinedObject() || SameText(s->SelectionObject(), ARelation)) return true;
  return false;
}

QString TGClass_PreSelection::GetUserClassName() {
  // The selection's own name is shown only somewhere below a query; elsewhere the general caption
  // appears even when a name is set.
  if (!SelectorOwnerWithClassID(this, QueryClassID)) return ResStr(QX_PreSelection);
  const QString name = SelectionName();
  return name.isEmpty() ? u'<' + ResStr(QX_Untitled) + u'>' : name;
}

bool TGClass_PreSelection::CollectionCompareItemID(QString& ID) {
  ID = SelectionName();
  return true;
}

TG_QuarloClass TGClass_PreSelection::GetFrameClass(TG_Quarlo* ReferenzType) {
  // Any owner up the chain will do, not just the direct parent.
  if (SelectorOwnerWithClassID(this, ObjectManagerNodeClassID)) return TGFrame_NamedPreSelection::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}
