#include "database/TG_GQWhere.h"

#include "database/QXO_CORE.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include <QMap>

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/SysErrors.h"
#include "database/QXO_TypesAndConsts.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_Condition = 1948;
constexpr quint16 QX_SubConditions = 3471;
constexpr quint16 QX_DoubleClickHint = 3256;
constexpr quint16 QX_NotDefined = 3469;
constexpr quint16 QX_If = 2400;
constexpr quint16 QX_Or = 2401;
constexpr quint16 QX_And = 2402;

const QString ParamMark = QStringLiteral(":?");

bool OwnerAndTree(const TG_Quarlo* AObject) {
  for (const TG_Quarlo* owner = AObject ? AObject->ParentQuarlo : nullptr; owner; owner = owner->ParentQuarlo)
    if (const auto* query = dynamic_cast<const IGQWhereOwner*>(owner)) return query->WhereIsAndTree();
  return false;
}

// The text between the last two apostrophes of S (empty with fewer than two).
QString BetweenLastApostrophes(const QString& S) {
  const qsizetype last = S.lastIndexOf(u'\'');
  if (last <= 0) return QString();
  const qsizetype before = S.lastIndexOf(u'\'', last - 1);
  if (before < 0) return QString();
  return S.mid(before + 1, last - before - 1);
}

void WhereCollectionInfo(TCollectionOptions& CollectionOptions, TG_QuarloClass AItemClass) {
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.CollectionClass = AItemClass;
  CollectionOptions.PropsMsg = GQWhereChangeMsg;
  CollectionOptions.HintRes = QX_DoubleClickHint;
  CollectionOptions.MinItemCount = 0;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Condition

bool TGClass_GQAnd::IsDefined() const { return !FieldName().isEmpty() && !Condition().isEmpty(); }
bool TGClass_GQAnd::IsParam() const { return IsDefined() && Condition().contains(ParamMark); }
bool TGClass_GQAnd::UseExtendedSyntax() const {
  return IsDefined() && Condition().contains(QLatin1String("INTREE"), Qt::CaseInsensitive);
}
bool TGClass_GQAnd::UseInWhere() const {
  return IsDefined() && (!IsParam() || ParamRequired() || !RuntimeParam.isEmpty());
}
bool TGClass_GQAnd::AndTree() const { return OwnerAndTree(this); }

void TGClass_GQAnd::SetFinalConditionParam(const QString& S) { SetFinalConditionParam(S, QVariant()); }

namespace {
// The operator text before the parameter mark (or the run's own operator); false without a
// mark.
bool ParamPrefix(const TGClass_GQAnd& A, QString& APrefix) {
  if (!A.FinalOperator.isEmpty()) APrefix = A.FinalOperator;
  else if (const qsizetype at = A.Condition().indexOf(ParamMark); at >= 0) {
    APrefix = A.Condition().left(at);
    while (!APrefix.isEmpty() && APrefix.back().isSpace()) APrefix.chop(1);
  } else
    return false;
  return true;
}
}  // namespace

void TGClass_GQAnd::SetFinalConditionParam(const QString& S, const QVariant& AValue) {
  QString prefix;
  FinalDayOperator.clear();
  if (!ParamPrefix(*this, prefix)) return;
  FinalCondition = prefix + S;
  FinalValue = AValue;
  if (AValue.isNull()) {
    FinalBoundCondition.clear();
  } else if (AValue.typeId() == QMetaType::QVariantList) {
    // An IN list: one mark per value.
    QStringList marks;
    for (qsizetype i = 0; i < AValue.toList().size(); ++i) marks << QStringLiteral("?");
    FinalBoundCondition = prefix + QStringLiteral(" (") + marks.join(QStringLiteral(", ")) + u')';
  } else {
    FinalBoundCondition = prefix + QStringLiteral(" ?");
  }
}

void TGClass_GQAnd::SetFinalDayRange(const QString& AFromLiteral, const QString& ANextLiteral, const QVariant& AFrom,
                                     const QVariant& ANext) {
  QString prefix;
  FinalDayOperator.clear();
  if (!ParamPrefix(*this, prefix) || TQXODatabase::QXO_DayRangeCondition(QString(), prefix, QString(), QString()).isEmpty())
    return;
  FinalDayOperator = prefix.trimmed();
  FinalDayLiterals[0] = AFromLiteral;
  FinalDayLiterals[1] = ANextLiteral;
  FinalDayValues[0] = AFrom;
  FinalDayValues[1] = ANext;
}

void TGClass_GQAnd::SetFinalOperatorParam(const QString& S) {
  FinalOperator = S;
  SetLastOperator(S);
}

void TGClass_GQAnd::ClearParam() {
  RuntimeParam.clear();
  FinalCondition.clear();
  FinalValue = QVariant();
  FinalBoundCondition.clear();
  FinalDayOperator.clear();
}

void TGClass_GQAnd::GetCodeList(TStrings& List) const {
  const QString c = Condition();
  const qsizetype close = c.lastIndexOf(u')');
  qsizetype open = -1;
  if (close >= 0) {
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
      if (c[i] == u')') ++depth;
      else if (c[i] == u'(' && --depth == 0) {
        open = i;
        break;
      }
    }
  }
  if (open < 0) {
    const QString value = BetweenLastApostrophes(c);
    if (!value.isEmpty()) List.Add(value);
    return;
  }
  const QString inner = c.mid(open + 1, close - open - 1);
  if (inner.isEmpty()) return;
  if (inner.count(u'\'') == 2) {
    List.Add(BetweenLastApostrophes(inner));
    return;
  }
  for (const QString& item : inner.split(u',')) List.Add(BetweenLastApostrophes(item));
}

QString TGClass_GQAnd::ConditionText(TGQ_QueryBuildSQLOptions Options, bool FieldNamesInDollars, bool ABound,
                                     QVariantList* AValues) const {
  const QString name = FieldName().trimmed();
  CheckConditionFieldName(name);
  const QString f = FieldNamesInDollars ? u'$' + name + u'$' : name;
  if (AddDistanceValue() && IsParam()) {
    const QString d = FloatToStrGeneralDot(DistanceValue());
    // Only a number reaches the statement: the value is read and written again.
    const QString p = FloatToStrGeneralDot(StrToFloatStrict(QString(RuntimeParam).replace(u',', u'.').trimmed()));
    return QStringLiteral("((") + f + QStringLiteral(" >= ") + p + u'-' + d + QStringLiteral(") AND (") + f +
           QStringLiteral(" <= ") + p + u'+' + d + QStringLiteral("))");
  }
  if (!(Options & qbusqlo_Preview) && !FieldNamesInDollars && !FinalDayOperator.isEmpty()) {
    QList<int> used;
    const bool marks = ABound && !FinalValue.isNull();
    const QString range = TQXODatabase::QXO_DayRangeCondition(f, FinalDayOperator, marks ? QStringLiteral("?") : FinalDayLiterals[0],
                                                              marks ? QStringLiteral("?") : FinalDayLiterals[1], &used);
    if (marks && AValues)
      for (int i : used) AValues->append(FinalDayValues[i]);
    return range;
  }
  QString c;
  if (Options & qbusqlo_Preview) c = Condition();
  else if (ABound && !FinalValue.isNull()) {
    c = FinalBoundCondition;
    if (AValues) {
      if (FinalValue.typeId() == QMetaType::QVariantList) AValues->append(FinalValue.toList());
      else AValues->append(FinalValue);
    }
  } else
    c = FinalCondition;
  return u'(' + f + u' ' + c + u')';
}

QString TGClass_GQAnd::GetUserClassName() {
  if (!IsDefined()) return FieldName() + QStringLiteral(" (") + ResStr(QX_NotDefined) + u')';
  QString prefix;
  if (SortID >= 2) prefix = ResStr(AndTree() ? QX_Or : QX_And) + u' ';
  return prefix + FieldName() + u' ' + Condition();
}

bool TGClass_GQAnd::CollectionCompareItemID(QString& ID) {
  ID = GetUserClassName();
  return true;
}

void TGClass_GQAnd::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (const auto* s = QuarloDynCast<TGClass_GQAnd>(Source)) {
    RuntimeParam = s->RuntimeParam;
    FinalCondition = s->FinalCondition;
    FinalOperator = s->FinalOperator;
    FinalValue = s->FinalValue;
    FinalBoundCondition = s->FinalBoundCondition;
    FinalDayOperator = s->FinalDayOperator;
    for (int i = 0; i < 2; ++i) {
      FinalDayLiterals[i] = s->FinalDayLiterals[i];
      FinalDayValues[i] = s->FinalDayValues[i];
    }
  }
}

// ---------------------------------------------------------------------------------------
// Conditions of a group

TGClass_GQAnd* TGClass_GQAnds::And(int Index) const { return ItemAs<TGClass_GQAnd>(this, Index); }
QString TGClass_GQAnds::GetUserClassName() { return ResStr(QX_SubConditions); }
void TGClass_GQAnds::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  WhereCollectionInfo(CollectionOptions, TGClass_GQAnd::StaticClass());
}

// ---------------------------------------------------------------------------------------
// Group

TGClass_GQAnd* TGClass_GQOr::AddAnd() { return AddItemOf<TGClass_GQAnd>(Ands()); }
TGClass_GQAnd* TGClass_GQOr::AddAnd(const QString& AFieldName, const QString& ACondition, bool ARequired) {
  TGClass_GQAnd* a = AddAnd();
  a->SetFieldName(AFieldName);
  a->SetCondition(ACondition);
  a->SetParamRequired(ARequired);
  return a;
}
bool TGClass_GQOr::UseExtendedSyntax() const {
  for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(Ands()))
    if (a->UseExtendedSyntax()) return true;
  return false;
}
bool TGClass_GQOr::AndTree() const { return OwnerAndTree(this); }

QString TGClass_GQOr::GetUserClassName() {
  QString label = SortID == 1 ? ResStr(QX_If) : ResStr(AndTree() ? QX_And : QX_Or);
  if (TGClass_GQAnd* first = And(0)) label += QStringLiteral("  ") + first->GetUserClassName() + QStringLiteral("  ...");
  return label;
}
bool TGClass_GQOr::CollectionCompareItemID(QString& ID) {
  ID = GetUserClassName();
  return true;
}
void TGClass_GQOr::TreeViewUI_CreateChildNodes() {
  for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(Ands())) TreeViewUI_AddChildClass(a);
}

// ---------------------------------------------------------------------------------------
// Tree

TGClass_GQOr* TGClass_GQWhere::Or(int Index) const { return ItemAs<TGClass_GQOr>(this, Index); }
TGClass_GQOr* TGClass_GQWhere::AddOr() { return AddItemOf<TGClass_GQOr>(this); }
bool TGClass_GQWhere::AndTree() const { return OwnerAndTree(this); }

TQXO_SQLFragment TGClass_GQWhere::BuildClause(TGQ_QueryBuildSQLOptions Options, bool FieldNamesInDollars,
                                              bool ABound) const {
  TQXO_SQLFragment result;
  const bool andTree = AndTree();
  const QString inner = andTree ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
  const QString outer = andTree ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
  const bool execute = Options & qbusqlo_Execute;
  if (Count() >= 2 && !andTree && execute && UseExtendedSyntax()) return result;
  int usedGroups = 0;
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(this)) {
    if (andTree && execute && group->UseExtendedSyntax()) continue;
    TQXO_SQLFragment text;
    int used = 0;
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands())) {
      if ((execute && a->UseExtendedSyntax()) || !a->UseInWhere()) continue;
      if (!text.IsEmpty()) text.Append(inner);
      text.Append(a->ConditionText(Options, FieldNamesInDollars, ABound, &text.Values));
      ++used;
    }
    if (used > 1) text.Text = u'(' + text.Text + u')';
    if (text.IsEmpty()) continue;
    if (!result.IsEmpty()) result.Append(outer);
    result.Append(text);
    ++usedGroups;
  }
  if (usedGroups > 1) result.Text = u'(' + result.Text + u')';
  return result;
}

QString TGClass_GQWhere::GetWhereClausel(TGQ_QueryBuildSQLOptions QueryBuildSQLOptions, bool FieldNamesInDollars) {
  return BuildClause(QueryBuildSQLOptions, FieldNamesInDollars, false).Text;
}

TQXO_SQLFragment TGClass_GQWhere::GetWhereFragment(TGQ_QueryBuildSQLOptions QueryBuildSQLOptions,
                                                   bool FieldNamesInDollars) {
  return BuildClause(QueryBuildSQLOptions, FieldNamesInDollars, true);
}

bool TGClass_GQWhere::CheckFinalConditions() {
  bool open = false;
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(this))
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands())) {
      if (!a->IsParam()) {
        a->FinalCondition = a->Condition();
        a->FinalValue = QVariant();
        a->FinalBoundCondition.clear();
      } else if (a->FinalCondition.isEmpty())
        open = true;
    }
  return open;
}

bool TGClass_GQWhere::HasParams() const {
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(this))
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands()))
      if (a->IsParam()) return true;
  return false;
}

bool TGClass_GQWhere::HasEmptyParams() const {
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(this))
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands()))
      if (a->IsParam() && a->ParamRequired() && a->FinalCondition.isEmpty()) return true;
  return false;
}

void TGClass_GQWhere::ClearParams() {
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(this))
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands())) a->ClearParam();
}

bool TGClass_GQWhere::UseExtendedSyntax() const {
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(this))
    if (group->UseExtendedSyntax()) return true;
  return false;
}

bool TGClass_GQWhere::HasTable(const QString& ATableName) const {
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(this))
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands())) {
      if (!a->IsDefined()) continue;
      const QString name = a->FieldName();
      const qsizetype dot = name.indexOf(u'.');
      if (SameText(dot < 0 ? QString() : name.left(dot), ATableName)) return true;
    }
  return false;
}

QString TGClass_GQWhere::GetFieldList() const {
  // Keyed by the upper-cased name (A to Z only): each name once, sorted without case.
  QMap<QString, QString> names;
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(this))
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands()))
      if (a->IsDefined()) {
        const QString key = UpperCase(a->FieldName());
        if (!names.contains(key)) names.insert(key, a->FieldName());
      }
  return QStringList(names.values()).join(QStringLiteral(", "));
}

void TGClass_GQWhere::AddToSelectList(TStrings& List) const {
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(this))
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands()))
      if (a->IsDefined() && List.IndexOf(a->FieldName()) < 0) List.Add(a->FieldName());
}

QString TGClass_GQWhere::GetUserClassName() { return ResStr(QX_Condition); }

void TGClass_GQWhere::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  WhereCollectionInfo(CollectionOptions, TGClass_GQOr::StaticClass());
}

void RegisterWhereTreeClasses() {
  const TQuarloRegistrationOnce once(&RegisterWhereTreeClasses);
  if (!once.Due()) return;
  RegisterQuarloClassTable({
      {TGClass_GQAnd::StaticClass(), QuarloJSONForm},
      {TGClass_GQAnds::StaticClass(), QuarloJSONForm},
      {TGClass_GQOr::StaticClass(), QuarloJSONForm},
      {TGClass_GQWhere::StaticClass(), QuarloJSONForm},
  });
}
