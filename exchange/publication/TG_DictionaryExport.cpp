/*
 * Turns a dictionary into two database tables, the second holding drawing attributes as numbers in
 * text form. Each table is built completely in memory, then WriteRows brings the database table
 * into shape, empties it and inserts the rows in one transaction. The sign table repeats a block
 * of nine columns per code standard, the default standard first, so a column's index follows from
 * the standard's place in that list. The field template, the packing functions and the offsets
 * used when filling rows have to change together. The registration list at the end is independent
 * of the export.
 */
#include "exchange/publication/TG_DictionaryExport.h"

#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 QSM_LocalDictionaryOptions = 10547;

struct TTemplateField {
  const char* Name;
  const char* Type;
  int Len;
};
// Entry 0 is the key column; entries 1 to 9 are repeated for every standard. Their order is the
// order of the offsets base + 0 to base + 8 in BuildSignTable, which also relies on there being
// exactly nine.
const TTemplateField SignTemplate[] = {{"SIGNCODE", "C", 80}, {"L1_OPT1", "N", 10}, {"L1_OPT2", "N", 10},
                                       {"L1_OPT3", "N", 10},  {"L1_REPL", "C", 80}, {"L1_SNO", "N", 10},
                                       {"L1_FCOL", "N", 10},  {"L1_BCOL", "N", 10}, {"L1_PROZ", "N", 3},
                                       {"L1_FORMEL", "C", 80}};

// "L", the standard, and the template name from its first "_" (at most ten characters).
QString GroupFieldName(int AStandard, int ATemplate) {
  const QString name = QLatin1String(SignTemplate[ATemplate].Name);
  // The template's own digit is dropped: standard 3 with "L1_OPT2" keeps "_OPT2" and gives
  // "L3_OPT2". Callers pass entries 1 to 9, as "SIGNCODE" has no underscore to cut at.
  return QStringLiteral("L") + QString::number(AStandard) + name.mid(name.indexOf(u'_'), 10);
}

// A value placed in three bits counts only below 8.
quint32 Bits3(quint32 AValue) { return AValue < 8 ? AValue : 0; }

// The table in the database: made when missing, else adapted to the fields; emptied.
void PrepareTable(TQXOBASDatabase& ADB, const QString& AName, const TGClass_FieldDefs& AFields) {
  TQuarloPtr<TGClass_FieldDefs> defs = TGClass_FieldDefs::CreateRoot();
  defs->AssignClass(const_cast<TGClass_FieldDefs*>(&AFields));
  if (!ADB.QXO_TableExists(AName)) {
    TableDB_CreateTableInDB(ADB, *defs, AName);
    return;
  }
  try {
    // Only an EQuarloError leads to the table being dropped and made anew; other exceptions pass
    // through to the caller.
    TableDB_CheckTableInDB(ADB, AName, tddl_CheckOrCreate, *defs, 0, QString());
  } catch (const EQuarloError&) {
    // Another structure: the table is made anew for the fields.
    ADB.ExecuteSQL(ADB.SQL_DropTable(AName));
    // A second copy is taken from AFields, so nothing the failed check may have done to defs
    // reaches the new table.
    TQuarloPtr<TGClass_FieldDefs> fresh = TGClass_FieldDefs::CreateRoot();
    fresh->AssignClass(const_cast<TGClass_FieldDefs*>(&AFields));
    TableDB_CreateTableInDB(ADB, *fresh, AName);
  }
  ADB.DeleteTableData(AName, QString());
}

void WriteRows(TQXOBASDatabase& ADB, const QString& AName, TGClass_Table& ATable) {
  // Runs before the transaction begins, so the rollback below covers the inserted rows, not the
  // making or emptying of the table.
  PrepareTable(ADB, AName, *ATable.TableStructure()->FieldDefs());
  ADB.QXO_BeginTransaction();
  try {
    if (ATable.RecordCount() > 0) TableDB_InsertTableData(ADB, AName, ATable, true);
    ADB.QXO_CommitTransaction();
  } catch (...) {
    ADB.QXO_RollbackTransaction();
    throw;
  }
}
}  // namespace

// Packs four bytes in one of two layouts. Intensity 3, grammar 18 (type 2 plus 16 for use) and
// flags 1 give 3 + (1 << 8) + (18 << 16) = 1179907 without a log group. With log group 1 on the
// default standard they give 16 + (18 << 8) + (1 << 16) + (3 << 24) = 50401808. Log groups 1 to
// 240 put 16 to 255 into the low byte, which the other layout, holding an intensity below 16
// there, does not produce.
qint32 TGClass_DictionaryExport::PackOpt1(const TGClass_DictionaryCode& ACode, const TGClass_DictionaryCodeDef& ADef,
                                           bool ADefaultStandard) {
  const quint32 intensity = ADef.Sign()->Intensity() < 16 ? ADef.Sign()->Intensity() : 0;
  const quint32 grammar = Bits3(quint32(ADef.Grammar()->GrammarType())) + (ADef.Grammar()->UseGrammar() ? 16 : 0);
  quint32 flags = 0;
  // The four options belong to the code, not to a definition, so they are written into the default
  // standard's group alone; elsewhere the flags byte is 0.
  if (ADefaultStandard) {
    if (ACode.SyntaxOptionMeasurementPoint()) flags += 1;
    if (ACode.SyntaxOptionWellDesignPoint()) flags += 2;
    if (ACode.TranslateOptionUseCommaSeparator()) flags += 4;
    if (ACode.TranslateOptionTopDepthOnly()) flags += 8;
  }
  quint32 packed;
  if (ADefaultStandard && ACode.SymbolLogGroup() != 0)
    packed = ((ACode.SymbolLogGroup() + 15u) & 0xFF) | (grammar << 8) | (flags << 16) | (intensity << 24);
  else
    packed = intensity | (flags << 8) | (grammar << 16);
  return qint32(packed);
}

qint32 TGClass_DictionaryExport::PackOpt2(const TGClass_DictionaryCodeDef& ADef) {
  const TGClass_DictionaryCodeGraphic* g = ADef.Graphic();
  // Draw order takes bits 0 to 2 and alignment bits 3 to 5: order 1 with alignment 2 gives 17. A
  // value of 8 or more becomes 0 instead of being cut to its low bits, so it cannot spill into its
  // neighbour.
  const quint32 b1 = Bits3(g->DrawOrder()) | (Bits3(g->TextAlign()) << 3);
  return qint32((g->GraphicType() & 0xFFu) | (b1 << 8) | (quint32(g->LineStyle()) << 16) | ((g->SymbolNumber() & 0xFFu) << 24));
}

TQuarloPtr<TGClass_Table> TGClass_DictionaryExport::BuildSignTable(TGClass_Dictionary& ADictionary) {
  const int standard = ADictionary.Description()->DefaultStandard();
  TGClass_DictionaryCodes* codes = ADictionary.Codes();
  codes->PrepareLanguageList();
  // The default standard takes group 0 even when no code uses it; the check below keeps it from
  // getting a second group and doubled field names.
  QList<int> standards{standard};
  for (qint32 s : codes->Languages())
    if (!standards.contains(s)) standards << s;
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  fields->AddField(QLatin1String(SignTemplate[0].Name), QLatin1String(SignTemplate[0].Type), SignTemplate[0].Len, 0);
  for (int s : standards)
    for (int t = 1; t < 10; ++t)
      fields->AddField(GroupFieldName(s, t), QLatin1String(SignTemplate[t].Type), SignTemplate[t].Len, 0);

  for (int i = 0; i < codes->CodeCount(); ++i) {
    TGClass_DictionaryCode* code = codes->CodeAt(i);
    TGClass_Record* r = table->AppendRecord();
    r->SetValue(0, code->Code());
    for (int g = 0; g < standards.size(); ++g) {
      const TGClass_DictionaryCodeDef* def = code->CodeDefs()->FindCodeDef(standards[g]);
      // A code without a definition for this standard keeps its row, with the nine columns of the
      // group left unset.
      if (!def) continue;
      // Column 0 is the key, so group 0 starts at column 1 and group 1 at column 10.
      const int base = 1 + 9 * g;
      const bool isDefault = standards[g] == standard;
      r->SetValue(base + 0, QString::number(PackOpt1(*code, *def, isDefault)));
      r->SetValue(base + 1, QString::number(PackOpt2(*def)));
      r->SetValue(base + 2, QString::number(isDefault ? qint64(code->CodeGroupOptions()) : 0));
      r->SetValue(base + 3, def->Norm());
      // Sign2 fills the upper 16 bits and Sign1 is added with its sign: 2 and 5 give 131077, while
      // 2 and -1 give 131071, so a negative Sign1 lowers the upper half by one.
      const qint32 sno = qint32(quint32(quint16(qint16(def->Sign()->Sign2()))) << 16) + qint32(qint16(def->Sign()->Sign1()));
      r->SetValue(base + 4, QString::number(sno));
      r->SetValue(base + 5, QString::number(def->Sign()->SignColor()));
      r->SetValue(base + 6, QString::number(def->Sign()->BackColor()));
      r->SetValue(base + 7, QString::number(def->Sign()->BarWide()));
      r->SetValue(base + 8, def->Sign()->PercentFormula());
    }
  }
  TGClass_DictionaryParams* params = ADictionary.Params();
  for (int i = 0; params && i < params->ParamCount(); ++i) {
    TGClass_DictionaryParam* p = params->Param(i);
    TGClass_Record* r = table->AppendRecord();
    r->SetValue(0, p->ParamName());
    for (int g = 0; g < standards.size(); ++g) {
      QString norm = p->ParamDefs()->ParamNorm(standards[g]);
      // A closing apostrophe keeps a trailing blank from being the last character: "m " is stored
      // as "m '".
      if (norm.endsWith(u' ')) norm += u'\'';
      // Offset 3 is the column that takes the norm in code rows; the group's other columns stay
      // unset for a parameter.
      r->SetValue(1 + 9 * g + 3, norm);
    }
  }
  return table;
}

void TGClass_DictionaryExport::ExportDictionaryToDatabase(TGClass_Dictionary& ADictionary, TQXOBASDatabase& ADatabase) {
  const QString name = ADictionary.Description()->Descriptor();
  TQuarloPtr<TGClass_Table> main = TGClass_Table::CreateRoot();
  main->Dictionary_BuildTable(&ADictionary, false);
  WriteRows(ADatabase, name, *main);
  TQuarloPtr<TGClass_Table> signs = BuildSignTable(ADictionary);
  TProgressScope::Step(ADictionary.Description()->DisplayName());
  // Checked only after the dictionary table is committed: a cancel keeps that table and leaves an
  // existing sign table as it was.
  if (ActionCancelRequested) return;
  WriteRows(ADatabase, name + QStringLiteral("_SIGN"), *signs);
}

QString TGClass_DictionaryRegistrationItemLocals::GetUserClassName() { return ResStr(QSM_LocalDictionaryOptions); }

// The list is not emptied first, so a second call appends the same options again. Items without
// local options are skipped, and without a registration nothing happens.
void TGClass_DictionaryRegistrationItemLocals::SetFromGlobalDicReg() {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return;
  for (TGClass_DictionaryRegistrationItem* item :
       ItemsOf<TGClass_DictionaryRegistrationItem>(registration->GetRegistrationItems()))
    if (TGClass_DictionaryRegistrationItemLocal* local = item->DictionaryRegistrationItemLocal())
      AddItemOf<TGClass_DictionaryRegistrationItemLocal>(this)->AssignClass(local);
}
