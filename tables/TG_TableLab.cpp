// Laboratory file transforms: one row per measured parameter ("long") into one row per
// sample with one column per parameter ("wide"), for the import of a laboratory data export
// described by import options and for line-tagged laboratory text files.
#include <QMap>

#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_GUIDCopy.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Table.h"

namespace {
enum : quint16 { QX_MeasurementPoint = 6211 };

// Sorting fixes the order of the parameter columns, so it does not depend on the order of the rows
// in the source.
QStringList SortedDistinct(QStringList AList) {
  AList.removeAll(QString());
  AList.sort(Qt::CaseSensitive);
  AList.removeDuplicates();
  return AList;
}

// Gives everything after the first ">", so "EST>Well 4" gives "Well 4". Without the sign the
// result is empty.
QString AfterTag(const QString& AText) {
  const qsizetype p = AText.indexOf(u'>');
  return p < 0 ? QString() : AText.mid(p + 1);
}
}  // namespace

// Builds the wide table in two passes: the first collects the parameter names and creates the
// columns, the second fills one record per combination of group values. The previous fields and
// records are dropped before the arguments are checked, so they are gone after a false result too.
bool TGClass_Table::TransformLDMTable(const TGClass_Table* ASourceTable,
                                      const TGClass_GMesImportDataSourceLDM* AOptions) {
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  fields->Clear();
  ClearRecords();
  if (!ASourceTable || !AOptions || !AOptions->GroupFields() || AOptions->GroupFields()->Count() == 0) return false;
  const TGClass_FieldDefs* source = ASourceTable->GetTableStructure()->FieldDefs();
  const int parameter = source->FindFieldIndex(AOptions->ParameterField());
  const int value = source->FindFieldIndex(AOptions->ValueField());
  if (parameter < 0 || value < 0) return false;
  QList<int> groups;
  for (qsizetype g = 0; g < AOptions->GroupFields()->Count(); ++g) {
    const int index = source->FindFieldIndex(AOptions->GroupFields()->GetString(g));
    if (index < 0) return false;
    // The group fields come first and in the order of groups, so target column g belongs to source
    // column groups[g]. The filling pass relies on this.
    fields->AppendFields(*source, index, index, 0);
    groups << index;
  }
  QStringList names;
  // Names are trimmed here and again in the second pass; both have to treat them alike, or the
  // look-up in column would fail.
  for (int r = 0; r < ASourceTable->RecordCount(); ++r) names << ASourceTable->GetRecord(r)->GetValue(parameter).trimmed();
  names = SortedDistinct(names);
  QMap<QString, int> column;
  for (const QString& name : names) {
    column.insert(name, fields->Count());
    fields->AddTextFieldDef(name, 255);
  }
  // The other fields of the source go with the class data and into each value's comment.
  auto others = TGClass_FieldDefs::CreateRoot();
  QList<int> otherIndexes;
  for (int f = 0; f < source->Count(); ++f) {
    if (f == parameter || f == value || groups.contains(f)) continue;
    others->AppendFields(*source, f, f, 0);
    otherIndexes << f;
  }
  QMap<QString, TGClass_Record*> byKey;
  for (int r = 0; r < ASourceTable->RecordCount(); ++r) {
    const TGClass_Record* s = ASourceTable->GetRecord(r);
    const QString name = s->GetValue(parameter).trimmed();
    const QString v = s->GetValue(value).trimmed();
    // Rows without a parameter name or value are skipped before a record is made, so a group that
    // has only such rows does not appear in the result.
    if (!column.contains(name) || v.isEmpty()) continue;
    QString key;
    for (int g : groups) key += s->GetValue(g);
    TGClass_Record* target = byKey.value(key);
    if (!target) {
      target = AppendRecord();
      for (int g = 0; g < groups.size(); ++g) target->SetValue(g, s->GetValue(groups[g]));
      byKey.insert(key, target);
    }
    const int c = column.value(name);
    // When a group has the same parameter twice, the later row replaces the value and its comment.
    target->SetValue(c, v);
    if (!otherIndexes.isEmpty()) {
      QStringList lines;
      // Each line is the field name, a colon and the value. others and otherIndexes were filled
      // together, so k means the same field in both.
      for (int k = 0; k < otherIndexes.size(); ++k)
        lines << others->Field(k)->Field_Name() + u':' + s->GetValue(otherIndexes[k]);
      target->GetValueExtWrite(c)->SetMesComment(lines.join(u'\n'));
    }
  }
  // release() gives up ownership of the field definitions to the class data, so others must not be
  // used afterwards.
  SetTableClassData(others.release());
  return RecordCount() > 0;
}

// Reads the lines as cells separated by backslashes and acts on the tag in the first cell. OCT>
// starts a sample, and the EST> and PPA> lines after it belong to that sample until the next OCT>.
bool TGClass_Table::TransformOctowareLines(const TStringList& ALines) {
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  fields->Clear();
  ClearRecords();
  auto temporary = TGClass_Table::CreateRoot();
  temporary->ReadFromASCII(ALines, u'\\', false);
  // Columns are counted from 1 in this method, while GetValue counts from 0.
  const auto cell = [&](const TGClass_Record* r, int column1) { return r->GetValue(column1 - 1); };
  QStringList names;
  for (int i = 0; i < temporary->RecordCount(); ++i) {
    const QString first = cell(temporary->GetRecord(i), 1);
    if (first.startsWith(QStringLiteral("PPA>"))) names << AfterTag(first).trimmed();
  }
  names = SortedDistinct(names);
  // These five fields must stay first and in this order, because the samples are filled by the
  // fixed indexes 0 to 4.
  fields->AddField(QStringLiteral("ID"), QStringLiteral("C"), 0, 0);
  fields->AddField(ResStr(QX_MeasurementPoint), QStringLiteral("C"), 100, 0);
  fields->AddField(QStringLiteral("SMPNAME"), QStringLiteral("C"), 50, 0);
  fields->AddField(QStringLiteral("SMPDATE"), QStringLiteral("D"), 10, 0);
  fields->AddField(QStringLiteral("SMPTIME"), QStringLiteral("C"), 5, 0);
  QMap<QString, int> column;
  for (const QString& name : names) {
    column.insert(name, fields->Count());
    fields->AddTextFieldDef(name, 255);
  }
  TGClass_Record* sample = nullptr;
  for (int i = 0; i < temporary->RecordCount(); ++i) {
    const TGClass_Record* line = temporary->GetRecord(i);
    const QString first = cell(line, 1);
    if (first.startsWith(QStringLiteral("OCT>"))) {
      sample = AppendRecord();
      sample->SetValue(0, AfterTag(first));
      const QString stamp = cell(line, 2);
      const qsizetype blank = stamp.indexOf(u' ');
      // The stamp is split at its first blank: "01.02.2020 10:30" gives the date 01.02.2020 and
      // the time 10:30. Without a blank all of it is the date.
      sample->SetValue(3, blank < 0 ? stamp : stamp.left(blank));
      sample->SetValue(4, blank < 0 ? QString() : stamp.mid(blank + 1));
      sample->SetValue(2, cell(line, 7));
    } else if (first.startsWith(QStringLiteral("EST>")) && sample) {
      sample->SetValue(1, AfterTag(first));
    } else if (first.startsWith(QStringLiteral("PPA>")) && sample) {
      const QString name = AfterTag(first).trimmed();
      // Cells 3 and 4 are joined without a gap: "<" and "0.5" give "<0.5".
      if (column.contains(name)) sample->SetValue(column.value(name), cell(line, 3).trimmed() + cell(line, 4).trimmed());
    }
  }
  return RecordCount() > 0;
}

bool TGClass_Table::TransformOctowareTable(const QString& AFileName) {
  TStringList lines;
  // The bytes are read in the system code page, so the result for characters beyond ASCII depends
  // on the machine's setting.
  lines.SetText(OutsideTextToUnicode(ReadTextFileBytes(AFileName), SystemCodePage()));
  return TransformOctowareLines(lines);
}
