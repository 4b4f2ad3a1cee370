// Query parameters: whether values are needed, the values from defaults, last entries and
// callers, the date macro, IN lists, the typed value macros of user SQL, sample values and
// the readable condition text.
#include <QDate>
#include <QDateTime>
#include <cmath>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "base/SysErrors.h"
#include "database/QXO_BASE.h"
#include "database/QXO_ColumnComparison.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_FieldDefs.h"

namespace {
// The text before this mark in a condition is its operator; a final condition that still holds the
// mark has no value yet.
constexpr const char* kParamMark = ":?";

struct TTypedPrefix {
  const char* Prefix;
  TQuarloFieldType Type;
};
// Prefix and parameter name form one macro, so "%DATE" with "PARAM1" does not hit
// "%DATETIMEPARAM1". The first prefix found in a text settles the type of that name and ends the
// search.
constexpr TTypedPrefix kTypedPrefixes[] = {
    {"%NUMERIC", quardft_Double}, {"%STRING", quardft_Text}, {"%DATE", quardft_Date}, {"%DATETIME", quardft_TimeStamp}};

// Null when the single query does not hang under a query object; ParamsNeeded then has nothing to
// ask for.
TGClass_GQQuery* OwnerQuery(TGClass_GQSingleQuery* ASingleQuery) {
  return QuarloDynCast<TGClass_GQQuery>(QueryOwnerWithClassID(ASingleQuery, TGClass_GQQuery::ClassID));
}

// Open means no final condition yet, or one with the mark left in it. The assigning methods and
// the parameter list share this test, so a parameter already given its value is passed over.
bool IsOpenParam(const TGClass_GQAnd* A) {
  return A->IsParam() && (A->FinalCondition.isEmpty() || A->FinalCondition.contains(QLatin1String(kParamMark)));
}

// Day 0 is 30.12.1899 and the fraction is the time of day, dropped here: 2.75 gives 1 January
// 1900.
QDate DateOf(TDateTime V) { return QDate(1899, 12, 30).addDays(qint64(std::floor(V))); }
QDateTime DateTimeOf(TDateTime V) {
  const double day = std::floor(V);
  // The fraction counts in milliseconds of a day and is rounded, because a time such as 0.1 has no
  // exact binary form; 2.75 gives 1 January 1900, 18:00.
  const qint64 ms = qint64(std::llround((V - day) * 86400000.0));
  return QDateTime(DateOf(V), QTime(0, 0)).addMSecs(ms);
}

// A day as the date-only text bound for a bound of its range, and as a day number.
QString DayText(const QDate& ADay) { return ADay.toString(QStringLiteral("yyyy-MM-dd")); }
// The reverse of DateOf for whole days; needed to write the following day as stored text for the
// upper end of a day range.
TDateTime DayNumber(const QDate& ADay) { return TDateTime(QDate(1899, 12, 30).daysTo(ADay)); }

// The value a literal of that type shows, as it is bound.
QVariant BoundValueOf(const QString& AValue, TQuarloFieldType AType) {
  switch (AType) {
    case quardft_Int:
    // A decimal comma is accepted, so "1,5" binds 1.5; integer fields take the same path as
    // floating ones.
    case quardft_Double: return StrToFloatStrict(QString(AValue).trimmed().replace(u',', u'.'));
    case quardft_Date: {
      const double v = TextToFloatOrDate(AValue);
      // A result of 0 counts as unreadable text, which means 30.12.1899 itself cannot be entered
      // as a value.
      if (v == 0) throw EConvertError(u'\'' + AValue + QStringLiteral("' is not a valid date"));
      return DateOf(v);
    }
    case quardft_TimeStamp: {
      const double v = TextToFloatOrDate(AValue);
      if (v == 0) throw EConvertError(u'\'' + AValue + QStringLiteral("' is not a valid date"));
      return DateTimeOf(v);
    }
    // Text and types not listed above are bound exactly as entered, without trimming or doubled
    // apostrophes.
    default: return AValue;
  }
}

// An IN value: "(" literal {"," literal} ")" with numbers or texts in apostrophes (inner
// apostrophes doubled); the literals' values in order. Anything else is refused.
QVariantList ParseInList(const QString& AValue, TQuarloFieldType AType) {
  // Example: ('A','it''s') gives the two values A and it's; (1, 2.5) gives 1 and 2.5 for a numeric
  // field. A refusal raises, so no partial list ever reaches the caller.
  const QString v = AValue.trimmed();
  if (v.size() < 2 || v.front() != u'(' || v.back() != u')') throw EConvertError(ResStr(QX_QueryInListRefused));
  QVariantList values;
  qsizetype i = 1;
  // Index of the closing parenthesis. The loops below stop in front of it, so it never becomes
  // part of an item.
  const qsizetype end = v.size() - 1;
  const bool numeric = AType == quardft_Int || AType == quardft_Double;
  while (true) {
    while (i < end && v[i].isSpace()) ++i;
    // Reached by an empty list "()" and by a comma with nothing after it, as in "(1,)".
    if (i >= end) throw EConvertError(ResStr(QX_QueryInListRefused));
    if (v[i] == u'\'') {
      if (numeric) throw EConvertError(ResStr(QX_QueryInListRefused));
      QString text;
      ++i;
      bool closed = false;
      while (i < end) {
        if (v[i] == u'\'') {
          // Two apostrophes in a row stand for one and the text goes on; a single one ends the
          // item. The look ahead stays in front of the closing parenthesis.
          if (i + 1 < end && v[i + 1] == u'\'') {
            text += u'\'';
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        text += v[i++];
      }
      if (!closed) throw EConvertError(ResStr(QX_QueryInListRefused));
      // Items of a date field are converted too, so a quoted text that is no date raises here.
      // With an unknown field type a quoted item stays text.
      values << BoundValueOf(text, AType == quardft_Unknown ? quardft_Text : AType);
    } else {
      qsizetype j = i;
      while (j < end && v[j] != u',' && !v[j].isSpace()) ++j;
      // The comma separates items and is no decimal sign here: "(1,5)" is 1 and 5. For "(,1)" the
      // piece is empty, fails the conversion and is refused.
      const QString number = v.mid(i, j - i);
      bool ok = false;
      const double d = number.toDouble(&ok);
      // Bare numbers are accepted for numeric and unknown field types; text and date fields need
      // the apostrophes.
      if (!ok || (!numeric && AType != quardft_Unknown)) throw EConvertError(ResStr(QX_QueryInListRefused));
      values << d;
      i = j;
    }
    while (i < end && v[i].isSpace()) ++i;
    if (i >= end) break;
    // After an item only a comma or the end may follow, so "(1 2)" is refused.
    if (v[i] != u',') throw EConvertError(ResStr(QX_QueryInListRefused));
    ++i;
  }
  return values;
}
}  // namespace

// True means the run may go on: nothing is open, or the input handler accepted. User SQL has no
// condition objects to check and passes at once.
bool TGClass_GQQueryHelper::ParamsNeeded(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                         TGQ_ParamsSourceOptions Options) {
  TGClass_GQQuery* owner = OwnerQuery(AGQSingleQuery);
  if (AGQSingleQuery->QueryType() == gqsqt_UserSQL || !owner) return true;
  if (Options & tsqps_LastValue) AssignSourceParams(ADataBase, AGQSingleQuery, Options);
  bool open = AGQSingleQuery->Where()->CheckFinalConditions();
  // This only drops the check for open parameters; a set GetNewParams still leads to the input
  // handler.
  if (Options & tsqps_DisableDialog) open = false;
  if (open || owner->GetNewParams) {
    const auto& ask = QuarloUIBridge().UIOnInputQueryParams();
    // Without a registered handler the answer is false, so the caller does not run with open
    // parameters.
    return ask ? ask(ADataBase, AGQSingleQuery) : false;
  }
  return true;
}

bool TGClass_GQQueryHelper::CheckSequenceParams(TGClass_Database* ADataBase, TGClass_GQQuery* AGQQuery,
                                                TGQ_ParamsSourceOptions Options) {
  TGClass_GQSingleQueries* sequence = AGQQuery->Queries()->SequenceQueries();
  // Fills the queries from their last values while looking, and stops at the first one that stays
  // open; user SQL queries are skipped.
  auto sequenceOpen = [&] {
    for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(sequence)) {
      if (q->QueryType() == gqsqt_UserSQL) continue;
      if (Options & tsqps_LastValue) AssignSourceParams(ADataBase, q, Options);
      if (q->Where()->CheckFinalConditions()) return true;
    }
    return false;
  };
  bool ask;
  if (AGQQuery->GetNewParams) {
    ask = true;
    // The request is used up here, so the next call decides by the state of the parameters again.
    AGQQuery->GetNewParams = false;
  } else if (Options & tsqps_DisableDialog) {
    // Called for its side effect of filling in last values; whether something is still open does
    // not matter without a dialog.
    sequenceOpen();
    ask = false;
  } else {
    // An empty sequence goes to the handler as well.
    ask = sequence->Count() == 0 || sequenceOpen();
  }
  if (!ask) return true;
  const auto& handler = QuarloUIBridge().UIOnQuerySequence();
  return handler ? handler(ADataBase, AGQQuery) : false;
}

void TGClass_GQQueryHelper::AssignSourceParams(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                               TGQ_ParamsSourceOptions Options) {
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(AGQSingleQuery->Where()))
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands())) {
      if (!a->IsParam()) continue;
      QString value;
      // The default value wins when both sources are set in the options; the last operator is then
      // not taken over.
      if (Options & tsqps_DefaultValue) {
        value = a->DefaultValue();
      } else {
        value = a->LastParamValue();
        // Copied before the value is assigned, because the operator decides whether the value is
        // read as an IN list.
        a->FinalOperator = a->LastOperator();
      }
      // Parameters that already have a final condition keep it, and the field type is looked up
      // only where it is needed.
      if (!value.isEmpty() && IsOpenParam(a))
        AssignDefaultParamValue(ADataBase, a, GetFieldType(ADataBase, AGQSingleQuery, a->FieldName()), value);
    }
}

// Values go by position, not by name: the n-th open parameter, counted through the OR groups and
// their conditions, takes the n-th line. Reordering the conditions therefore changes which value
// each one gets.
void TGClass_GQQueryHelper::AssignExternalParams(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                                 const TStrings& AQueryParams) {
  int n = 0;
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(AGQSingleQuery->Where()))
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands())) {
      if (!IsOpenParam(a)) continue;
      // With fewer lines than open parameters the rest stay open; surplus lines are ignored.
      if (n >= AQueryParams.Count()) return;
      const QString line = AQueryParams[n++];
      // Only the first "=" separates, so a value may contain more of them. A line without one
      // counts as an empty value.
      const qsizetype eq = line.indexOf(u'=');
      AssignDefaultParamValue(ADataBase, a, GetFieldType(ADataBase, AGQSingleQuery, a->FieldName()),
                              eq < 0 ? QString() : line.mid(eq + 1));
    }
}

// Turns a text into the literal for the shown statement and the value for the bound one.
// Conversions run before the final condition is set, so a refused value raises and leaves the
// condition as it was, while RuntimeParam already holds the entered text.
void TGClass_GQQueryHelper::AssignDefaultParamValue(TGClass_Database* ADataBase, TGClass_GQAnd* AGQAnd,
                                                    TQuarloFieldType AFieldType, const QString& UsedDefault) {
  QString text = UsedDefault;
  if (text.contains(QLatin1String("$%SYSDATE$"), Qt::CaseInsensitive)) {
    const TDateTime now = Now();
    QString expression = text;
    // The macro becomes a whole day number so the text can be calculated: on day 45000
    // "$%SYSDATE$-7" becomes "45000-7", thus 44993, written back as a stored date. If the formula
    // cannot be calculated, the current moment is used.
    expression.replace(QStringLiteral("$%SYSDATE$"), QString::number(qint64(std::floor(now))), Qt::CaseInsensitive);
    double value = 0;
    if (!CalculateFormelValue(expression, value)) value = now;
    text = DateToStoredText(value);
  }
  // A value already present, such as one entered by the user, wins over the one passed in. If both
  // are empty the parameter stays open.
  if (AGQAnd->RuntimeParam.isEmpty()) AGQAnd->RuntimeParam = text;
  if (AGQAnd->RuntimeParam.isEmpty()) return;
  const QString operatorText = UpperCase(!AGQAnd->FinalOperator.isEmpty() ? AGQAnd->FinalOperator : AGQAnd->LastOperator())
                                   .trimmed();
  if (UpperCase(AGQAnd->LastOperator()).trimmed() == QLatin1String("IN") || operatorText == QLatin1String("IN")) {
    const QVariantList values = ParseInList(AGQAnd->RuntimeParam, AFieldType);
    // The entire list is bound as one value holding a list, while the shown text keeps the list as
    // entered.
    AGQAnd->SetFinalConditionParam(AGQAnd->RuntimeParam.trimmed(), QVariant(values));
    return;
  }
  TQXOBASDatabase* link = ADataBase ? ADataBase->QXODatabase() : nullptr;
  QString literal;
  if (link) {
    literal = link->QXO_FormatSQLParameter(AGQAnd->RuntimeParam, AFieldType);
  } else if (AFieldType == quardft_Int || AFieldType == quardft_Double) {
    literal = QString(AGQAnd->RuntimeParam).trimmed().replace(u',', u'.');
    // The result is not used; the call checks that the text is a number before it stands unquoted
    // in the statement.
    StrToFloatStrict(literal);
  } else {
    literal = SQLStringLiteral(AGQAnd->RuntimeParam);
  }
  const QVariant value = BoundValueOf(AGQAnd->RuntimeParam, AFieldType);
  AGQAnd->SetFinalConditionParam(literal, value);
  if (link && AFieldType == quardft_Date && link->QXO_ComparesDateAsDayRange()) {
    const QDate day = value.toDate();
    // The range needs the day and the day after: for 03.01.1964 the bound texts are 1964-01-03 and
    // 1964-01-04.
    AGQAnd->SetFinalDayRange(literal, link->QXO_FormatSQLParameter(DateToStoredText(DayNumber(day.addDays(1))), quardft_Date),
                             DayText(day), DayText(day.addDays(1)));
  }
}

void TGClass_GQQueryHelper::BuildParamsInfo(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                            TGClass_QueryParameterInfos* AParamInfos) {
  AParamInfos->FreeAll();
  TQuarloPtr<TGClass_FieldDef> field = TGClass_FieldDef::CreateRoot();
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(AGQSingleQuery->Where()))
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands())) {
      // A parameter whose field cannot be resolved is left out of the list.
      if (!IsOpenParam(a) || !FieldDefNeeded(ADataBase, AGQSingleQuery, a->FieldName(), *field)) continue;
      auto* info = AddItemOf<TGClass_QueryParameterInfo>(AParamInfos);
      info->SetDataType(field->Field_Type());
      info->SetName(a->FieldName());
      info->SetDisplayName(field->Field_Long());
      info->SetDefaultValue(a->DefaultValue());
      // For ">= :?" this gives ">= ". Without the mark, indexOf is -1 and left returns the whole
      // condition.
      info->SetFilterOperator(a->Condition().left(a->Condition().indexOf(QLatin1String(kParamMark))));
    }
}

// Positions all refer to the untouched AUserSQL, and the texts are put together only at the end. A
// value that itself looks like a macro is therefore not replaced again.
QString TGClass_GQQueryHelper::AssignUserSQLQueryParams(TGClass_Database* ADataBase, const TStrings& AQueryParams,
                                                        const QString& AUserSQL, TQueryStatement* ABound) {
  TQXOBASDatabase* link = ADataBase ? ADataBase->QXODatabase() : nullptr;
  // The replacements by position, applied to the shown and to the bound text alike.
  struct TReplacement {
    qsizetype At, Length;
    QString Literal, BoundText;
    QVariantList Values;
  };
  // Where dates compare as a range over the day, a date macro that is compared with a
  // column becomes that range.
  const bool dayRanges = link && link->QXO_ComparesDateAsDayRange();
  QList<TReplacement> replacements;
  for (int n = 0; n < AQueryParams.Count(); ++n) {
    const QString line = AQueryParams[n];
    const qsizetype eq = line.indexOf(u'=');
    const QString name = eq < 0 ? line : line.left(eq);
    const QString value = eq < 0 ? QString() : line.mid(eq + 1);
    for (const TTypedPrefix& p : kTypedPrefixes) {
      const QString macro = QLatin1String(p.Prefix) + name;
      const QList<qsizetype> at = MacroPositions(AUserSQL, macro);
      // Values are converted only for macros that occur, so an unused parameter is never checked
      // against this type.
      if (at.isEmpty()) continue;
      QString literal;
      if (link) link->QXO_FormatPortalParameter(value, p.Type, literal);
      else literal = p.Type == quardft_Double ? QString(value).replace(u',', u'.') : SQLStringLiteral(value);
      const QVariant bound = BoundValueOf(value, p.Type);
      for (qsizetype a : at) {
        TReplacement add{a, macro.size(), literal, QStringLiteral("?"), {bound}};
        qsizetype start = 0;
        QString operand, op;
        if (dayRanges && p.Type == quardft_Date &&
            SQLColumnComparisonBefore(AUserSQL, a, macro.size(), start, operand, op)) {
          const QDate day = bound.toDate();
          const QString next = link->QXO_FormatSQLParameter(DateToStoredText(DayNumber(day.addDays(1))), quardft_Date);
          QList<int> used;
          // The replaced piece now starts at the compared column and ends with the macro, since
          // the range condition repeats the operand itself.
          add.At = start;
          add.Length = a + macro.size() - start;
          add.Literal = TQXODatabase::QXO_DayRangeCondition(operand, op, literal, next);
          // The marks the condition holds depend on the operator; used lists which of the two days
          // each mark stands for, so values and marks agree in number and order.
          add.BoundText = TQXODatabase::QXO_DayRangeCondition(operand, op, QStringLiteral("?"), QStringLiteral("?"), &used);
          const QVariant bounds[2] = {DayText(day), DayText(day.addDays(1))};
          add.Values.clear();
          for (int i : used) add.Values << bounds[i];
        }
        bool taken = false;
        for (const TReplacement& r : replacements)
          if (add.At < r.At + r.Length && r.At < add.At + add.Length) taken = true;
        if (!taken) replacements.append(add);
      }
      break;
    }
  }
  // Pieces were collected parameter by parameter. Text order is needed for the copying below, and
  // it also puts the bound values in the order of their "?" marks.
  std::sort(replacements.begin(), replacements.end(),
            [](const TReplacement& x, const TReplacement& y) { return x.At < y.At; });
  QString shown;
  TQueryStatement bound;
  qsizetype from = 0;
  for (const TReplacement& r : replacements) {
    shown += AUserSQL.mid(from, r.At - from) + r.Literal;
    bound.Text += AUserSQL.mid(from, r.At - from) + r.BoundText;
    bound.Values << r.Values;
    from = r.At + r.Length;
  }
  shown += AUserSQL.mid(from);
  bound.Text += AUserSQL.mid(from);
  if (ABound) *ABound = bound;
  return shown;
}

QString TGClass_GQQueryHelper::AssignPreviewParamValues(TGClass_Database* ADataBase, const QString& ASQL) {
  TQXOBASDatabase* link = ADataBase ? ADataBase->QXODatabase() : nullptr;
  QString sql = ASQL;
  // Only the names PARAM1 to PARAM9 receive samples; other macros stay in the text.
  for (int n = 1; n <= 9; ++n) {
    for (const TTypedPrefix& p : kTypedPrefixes) {
      const QString macro = QLatin1String(p.Prefix) + QStringLiteral("PARAM") + QString::number(n);
      const QList<qsizetype> at = MacroPositions(sql, macro);
      if (at.isEmpty()) continue;
      const QString sample = QLatin1String(p.Type == quardft_Text ? "JD" : p.Type == quardft_Double ? "0" : "03.01.1964");
      QString literal;
      if (link) link->QXO_FormatPortalParameter(sample, p.Type, literal);
      else literal = p.Type == quardft_Double ? sample : SQLStringLiteral(sample);
      // Where dates compare as a range over the day, a sample date compared with a column
      // becomes that range, as the run's value does.
      const bool dayRange = link && p.Type == quardft_Date && link->QXO_ComparesDateAsDayRange();
      const QString next =
          dayRange ? link->QXO_FormatSQLParameter(QStringLiteral("04.01.1964"), quardft_Date) : QString();
      // From the last occurrence back, because a literal of another length would shift the
      // positions behind it.
      for (qsizetype k = at.size() - 1; k >= 0; --k) {
        qsizetype start = 0;
        QString operand, op;
        if (dayRange && SQLColumnComparisonBefore(sql, at[k], macro.size(), start, operand, op))
          sql.replace(start, at[k] + macro.size() - start, TQXODatabase::QXO_DayRangeCondition(operand, op, literal, next));
        else
          sql.replace(at[k], macro.size(), literal);
      }
      break;
    }
  }
  return sql;
}

QString TGClass_GQQueryHelper::GetConditionDescription(TGClass_Database* ADataBase,
                                                       TGClass_GQSingleQuery* AGQSingleQuery) {
  QStringList lines;
  TGClass_GQWhere* where = AGQSingleQuery->Where();
  if (where->Count() == 0) return QStringLiteral("----");
  const bool andTree = AGQSingleQuery->AndTree();
  TQuarloPtr<TGClass_FieldDef> field = TGClass_FieldDef::CreateRoot();
  int g = 0;
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(where)) {
    if (g > 0) lines << QString();
    // An AND tree swaps the connectors: the text used between groups in one form is used between
    // the conditions of a group in the other.
    lines << ResStr(g == 0 ? 2400 : (andTree ? 2402 : 2401)) << QString();
    int c = 0;
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands())) {
      if (c++ > 0) lines << QStringLiteral("    ") + ResStr(andTree ? 2401 : 2402);
      QString fieldText;
      TQuarloFieldType type = quardft_Text;
      if (FieldDefNeeded(ADataBase, AGQSingleQuery, a->FieldName(), *field)) {
        fieldText = field->Field_Long();
        type = field->GetFieldTypeType();
      } else if (a->FieldName().contains(QLatin1String(".PRJ_ID"), Qt::CaseInsensitive)) {
        fieldText = ResStr(2126);
      } else {
        fieldText = a->FieldName();
      }
      if (a->IsParam()) {
        try {
          // This changes the query and does not just read it: a default value fills RuntimeParam
          // and the final condition, so the parameter no longer counts as open afterwards.
          AssignDefaultParamValue(ADataBase, a, type, a->DefaultValue());
        } catch (const std::exception&) {
          // The text shows what was entered; the run refuses it.
        }
        const QString op = !a->FinalOperator.isEmpty()
                               ? a->FinalOperator
                               : a->Condition().left(a->Condition().indexOf(QLatin1String(kParamMark)));
        lines << QStringLiteral("    ") + fieldText + QStringLiteral("   ") + op + QStringLiteral("   ") +
                     (a->RuntimeParam.isEmpty() ? QStringLiteral("---") : a->RuntimeParam);
      } else {
        lines << QStringLiteral("    ") + fieldText + QStringLiteral("  ") + a->Condition();
      }
    }
    ++g;
  }
  return lines.join(QStringLiteral("\r\n"));
}
