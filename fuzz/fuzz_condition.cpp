// Arbitrary text as a condition: the value-list readers, the quoted-part splitter, the
// INTREE expansion, function-call recognition and the SQL literal writers. None may raise
// anything but EQuarloError, read outside the text, or let a value out of its literal.
// Then the selection engine: the text as a selection (before the first line feed) over a
// record whose values are the rest, and the rest as a record value under fixed selections,
// whose results it must not change. The first line as the field name of a query condition:
// taken only as a name of letters, digits, "_" and marks (at most three parts joined by "."),
// which stands in the condition's SQL as written; the text as the administrator's condition of
// the project list: taken only when no statement end or comment mark stands outside its
// closed string literals and quoted names.
#include <QRegularExpression>
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/Quarlo.SQLText.h"
#include "database/QXO_TypesAndConsts.h"
#include "database/TG_GQWhere.h"
#include "project/TG_Database.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_Selection.h"
#include "tables/TG_Table.h"

namespace {

// A quoted literal must start and end with an apostrophe and hold no lone one inside.
void CheckLiteral(const QString& literal) {
  if (literal.size() < 2 || literal.front() != u'\'' || literal.back() != u'\'') std::abort();
  const QString inner = literal.mid(1, literal.size() - 2);
  for (qsizetype i = 0; i < inner.size(); ++i) {
    if (inner[i] != u'\'') continue;
    if (i + 1 >= inner.size() || inner[i + 1] != u'\'') std::abort();
    ++i;
  }
}

TGClass_Table* SelectionTable() {
  static TQuarloPtr<TGClass_Table> table = [] {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    auto t = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* f = t->TableStructure()->FieldDefs();
    f->AddTextFieldDef(QStringLiteral("NAME"), 40);
    f->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    f->AddTextFieldDef(QStringLiteral("OTHER"), 40);
    f->AddDateFieldDef(QStringLiteral("DAY"));
    t->AppendRecord();
    return t;
  }();
  return table.get();
}

// The selection engine may raise EQuarloError only.
bool Evaluate(const QString& selection, const TGClass_Record* record, const QString& cell) {
  TGClass_Table* table = SelectionTable();
  try {
    TSelectionOperands ops;
    const QString prepared =
        PrepareSelection(record ? table->TableStructure()->FieldDefs() : nullptr, quardft_Double, selection, ops);
    QString reduced;
    bool incomplete = false;
    return EvaluatePreparedSelection(prepared, ops, record, cell, reduced, false, false, incomplete, u'%', u'_');
  } catch (const EQuarloError&) {
    return false;
  }
}

// The built trees and the condition texts decide alike: 0 false, 1 true, 2 raised.
void CheckTreesAgree(const QString& selection, const TGClass_Record* record) {
  const TGClass_FieldDefs* defs = SelectionTable()->TableStructure()->FieldDefs();
  TSelectionOperands ops;
  QString prepared;
  try {
    prepared = PrepareSelection(defs, quardft_Text, selection, ops);
  } catch (const EQuarloError&) {
    return;
  }
  const auto run = [&](bool trees) {
    SetSelectionTemplatesEnabled(trees);
    try {
      QString reduced;
      bool incomplete = false;
      return EvaluatePreparedSelection(prepared, ops, record, QString(), reduced, false, false, incomplete, u'%', u'_')
                 ? 1
                 : 0;
    } catch (const EQuarloError&) {
      return 2;
    }
  };
  const int text = run(false);
  run(true);
  const int tree = run(true);
  SetSelectionTemplatesEnabled(true);
  if (text != tree) std::abort();
}

void CheckSelections(const QString& text) {
  TGClass_Table* table = SelectionTable();
  TGClass_Record* record = table->GetRecord(0);
  const qsizetype cut = text.indexOf(u'\n');
  const QString selection = cut < 0 ? text : text.left(cut);
  const QString value = cut < 0 ? QString() : text.mid(cut + 1);
  for (int i = 0; i < 4; ++i) record->SetValue(i, value);
  (void)Evaluate(selection, record, QString());
  (void)Evaluate(selection, nullptr, value);
  (void)RecordMatchesSelection(selection, record, table->TableStructure()->FieldDefs());
  (void)ValueMatchesSelection(value, selection, quardft_Text, false, u'*', u'?');
  CheckTreesAgree(selection, record);

  // The rest as a value: it enters as one literal and changes no result.
  if (value.isEmpty()) return;
  const TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
  const bool isX = value == QLatin1String("x");
  if (RecordMatchesSelection(QStringLiteral("$NAME$ = 'x'"), record, defs) != isX) std::abort();
  if (RecordMatchesSelection(QStringLiteral("$NAME$ <> 'x'"), record, defs) == isX) std::abort();
  if (!RecordMatchesSelection(QStringLiteral("$NAME$ = $OTHER$"), record, defs)) std::abort();
  if (!RecordMatchesSelection(QStringLiteral("($NAME$ <>NULL) and (1=1)"), record, defs)) std::abort();
  record->SetValue(2, QStringLiteral("other"));
  const bool likeO = value.startsWith(u'o');
  if (RecordMatchesSelection(QStringLiteral("$NAME$ LIKE 'o%'"), record, defs) != likeO) std::abort();
}

// A condition's field name: refused with an EQuarloError, or a name that cannot end the
// identifier, standing as it is before the condition.
void CheckQueryFieldName(const QString& AText) {
  static const bool registered = [] {
    RegisterWhereTreeClasses();
    return true;
  }();
  (void)registered;
  const QString line = AText.left(AText.indexOf(u'\n'));
  TQuarloPtr<TGClass_GQAnd> condition = TGClass_GQAnd::CreateRoot();
  condition->SetFieldName(line);
  condition->FinalCondition = QStringLiteral("= 1");
  QString sql;
  try {
    QVariantList values;
    sql = condition->ConditionText(0, false, true, &values);
  } catch (const EQuarloError&) {
    if (IsValidConditionFieldName(line.trimmed())) std::abort();
    return;
  }
  const QString name = line.trimmed();
  if (name.isEmpty() || sql != u'(' + name + QStringLiteral(" = 1)")) std::abort();
  for (const QString& part : name.split(u'.')) {
    if (part.isEmpty()) std::abort();
    for (QChar c : part)
      if (!c.isLetterOrNumber() && c != u'_' && c.category() != QChar::Mark_NonSpacing) std::abort();
  }
}

// The project list's condition: what is taken holds no mark outside its closed quoted parts.
void CheckProjectListCondition(const QString& AText) {
  try {
    CheckProjectListWhere(AText);
  } catch (const EQuarloError&) {
    return;
  }
  static const QRegularExpression quoted(QStringLiteral("'[^']*'|\"[^\"]*\"|`[^`]*`"));
  QString outside = AText;
  outside.replace(quoted, QStringLiteral(" "));
  if (outside.contains(u'\'') || outside.contains(u'"') || outside.contains(u'`')) std::abort();
  for (const char* mark : {";", "--", "/*", "*/", "#"})
    if (outside.contains(QLatin1String(mark))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const int n = int(text.size());

  TStringList list;
  ExpandInTreeMacro(text, list);
  QString quoted, rest, name, args, value;
  SplitQuotedParts(text, quoted, rest);
  if (rest.size() > text.size()) std::abort();
  SplitQuotedValues(text, list);
  ParseFunctionCall(text, name, args);
  if (MakeFieldName30(text).size() > 30) std::abort();
  for (int pos : {0, n / 2, n, n + 3}) {
    int end = 0;
    if (ReadQuotedAt(text, pos, 1, value, end) && (end < 0 || end >= n)) std::abort();
    if (ParseValueListAt(text, pos, 0, list, end) && (end < 0 || end >= n)) std::abort();
    (void)IndexOfCharAfterBlanks(text, pos, u'(');
  }

  for (TQuarloFieldType t : {quardft_Text, quardft_Int, quardft_Double, quardft_Date,
                             quardft_TimeStamp, quardft_Memo}) {
    const QString lit = FieldValueToSqlLiteral(text, t, true);
    if (lit.isEmpty() || IsSqlNumberText(lit)) continue;
    CheckLiteral(lit);
  }
  try {
    const QString sql = ReplaceSelectorParam(QStringLiteral("V>%NUMERICPARAM"), sptNumeric, text);
    if (!IsSqlNumberText(sql.mid(2))) std::abort();
  } catch (const EQuarloError&) {
  }
  CheckLiteral(ReplaceSelectorParam(QStringLiteral("%STRINGPARAM"), sptString, text));
  if (text.size() <= 4096) CheckSelections(text);
  CheckQueryFieldName(text);
  CheckProjectListCondition(text);
  return 0;
}
