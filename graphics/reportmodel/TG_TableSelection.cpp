/*
 * Stores a row condition with its name, its parameter text and a quick-view permission, and keeps
 * a runtime selector that mirrors these properties for quick views. The properties are what
 * counts: Expression builds the condition from them, and MirrorSelector copies them into the
 * selector after loading, before it is handed out and after a quick view's change. A value from a
 * quick view replaces the parameter when the condition has a placeholder, otherwise the whole
 * condition, and then only after SelectionSyntaxAccepted has probed it.
 */
#include "graphics/reportmodel/TG_TableSelection.h"

#include <QRegularExpression>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.SQLText.h"
#include "base/Quarlo.TextMacros.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "graphics/reportmodel/Quarlo.DataTypeCodes.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Selection.h"

namespace {
constexpr int kSampleSourceOptionsID = 260;
}  // namespace

void TGClass_TableSelection::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FSelector = TGClass_Selector::CreateRoot();
}

void TGClass_TableSelection::FreeRuntime() {
  FSelector.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_TableSelection::MirrorSelector() {
  if (!FSelector) FSelector = TGClass_Selector::CreateRoot();
  FSelector->SetSelectorName(SelectionName());
  FSelector->SetExpressionMacro(ExpressionMacro());
  FSelector->SetSelectorDefaultParam(SelectorDefaultParam());
  FSelector->SetAllowQuickConfig(AllowQuickConfig());
}

void TGClass_TableSelection::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  MirrorSelector();
}

// The source's selector is copied as a whole; a source of another class or without a selector
// leaves this one as it is.
void TGClass_TableSelection::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* other = QuarloDynCast<TGClass_TableSelection>(Source); other && other->FSelector) {
    if (!FSelector) FSelector = TGClass_Selector::CreateRoot();
    FSelector->AssignClass(other->FSelector.get());
  }
}

QString TGClass_TableSelection::GetUserClassName() {
  return ResStr(HasAsParent(kSampleSourceOptionsID) ? 7550 : 3323);
}

void TGClass_TableSelection::SetExpressionMacro(const QString& Value) {
  SetPVString(1, Value);
  if (FSelector) FSelector->SetExpressionMacro(Value);
}

TSelectorParamType TGClass_TableSelection::ParamType() const {
  return TSelectorParamType(SelectorParamTypeOfText(ExpressionMacro()));
}

QString TGClass_TableSelection::Expression() const {
  // The type is found once and used for both the value and the replacement, so the way the value
  // is quoted fits the placeholder that was found.
  const TSelectorParamType type = ParamType();
  // A number goes in as the number it reads as, so the stored text can add nothing else.
  const QString value = type == tspt_numeric ? FloatToStrDot(ParamAsNumber()) : SelectorDefaultParam();
  return ReplaceSelectorParam(ExpressionMacro(), int(type), value);
}

TDateTime TGClass_TableSelection::ParamAsDate() const { return SqlDateTextToDate(SelectorDefaultParam()); }

void TGClass_TableSelection::SetParamAsDate(TDateTime Value) {
  if (FSelector) FSelector->SetParamAsDate(Value);
  SetSelectorDefaultParam(DateToSqlDateText(Value, false));
}

double TGClass_TableSelection::ParamAsNumber() const {
  double value = 0;
  const QString text = SelectorDefaultParam().trimmed();
  // The text is tried as it stands, then with the locale's decimal separator turned into a dot, so
  // under a comma locale "12,5" still reads as 12.5. Text that fails both ways gives 0.
  if (TryTextToFloat(text, value) || TryTextToFloat(DecimalSeparatorToDot(text), value)) return value;
  return 0.0;
}

void TGClass_TableSelection::SetParamAsNumber(double Value) {
  if (FSelector) FSelector->SetParamAsNumber(Value);
  SetSelectorDefaultParam(FloatToStrDot(Value));
}

QString TGClass_TableSelection::GetParamFrameText() const {
  switch (ParamType()) {
    case tspt_numeric: return DotToDecimalSeparator(SelectorDefaultParam());
    case tspt_date: return DateToLocaleOrderText(ParamAsDate());
    default: return SelectorDefaultParam();
  }
}

void TGClass_TableSelection::GetUsedDatTypes(QStringList& List) const { AddDataTypeCodes(ExpressionMacro(), List); }

void TGClass_TableSelection::AddQueryFieldNames(QStringList& List) const { ListDollarMacroTables(ExpressionMacro(), List); }

bool TGClass_TableSelection::HasQVSelector(TStringList* List) {
  if (!AllowQuickConfig()) return false;
  MirrorSelector();
  if (List) List->AddObject(SelectionName(), FSelector.get());
  return true;
}

// With a placeholder the new value is taken without a syntax probe, because Expression puts it in
// as a single value. Without one it becomes the condition itself, so a rejected text returns false
// and leaves the stored condition unchanged.
bool TGClass_TableSelection::HasChangedQVSelector(const QString& SelectorName, const QString& SelectorParam) {
  if (!AllowQuickConfig() || SelectorName.compare(SelectionName(), Qt::CaseInsensitive) != 0) return false;
  if (HasParam()) {
    SetSelectorDefaultParam(SelectorParam);
  } else {
    if (!SelectionSyntaxAccepted(SelectorParam)) return false;
    SetExpressionMacro(SelectorParam);
  }
  MirrorSelector();
  return true;
}

bool SelectionSyntaxAccepted(const QString& Condition) {
  if (Condition.trimmed().isEmpty()) return true;
  static const QRegularExpression macro(QStringLiteral("\\$[^$]*\\$"));
  QString probe = Condition;
  // Field macros have no value here, so "$DEPTH$ > 5" is probed as "0 > 5". The outcome of the
  // evaluation is dropped; what counts is whether an EQuarloError is raised.
  probe.replace(macro, QStringLiteral("0"));
  try {
    TSelectionOperands operands;
    const QString prepared = PrepareSelection(nullptr, quardft_Double, probe, operands);
    QString reduced;
    bool incomplete = false;
    EvaluatePreparedSelection(prepared, operands, nullptr, QStringLiteral("0"), reduced, false, false, incomplete,
                              u'%', u'_');
    return true;
  } catch (const EQuarloError&) {
    return false;
  }
}
