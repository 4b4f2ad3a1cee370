// The dictionary export: the sign table's fields per code standard, the packed values of a code
// definition, parameter norms, and both tables in an SQLite file read back by sqlite3.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PublicationTestSupport.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParams.h"
#include "exchange/publication/TG_DictionaryExport.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// Builds a small dictionary in memory and checks how it is exported, first as a table, then as
// packed numbers, and finally as rows in an SQLite file. Every test starts with the codes S,
// defined for standards 1 and 2, and T, defined for standard 1 only, so that missing definitions
// are covered too. Sand and Clay point into the dictionary held by Dic and must not be used beyond
// its life. The norm texts are made from code and standard, such as "S-norm2", so a value in the
// wrong column is recognised at once.
class DictionaryExport : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPublicationClasses();
    Dic = TGClass_Dictionary::CreateRoot();
    Dic->Description()->SetDescriptor(QStringLiteral("SOIL"));
    Dic->Description()->SetDisplayName(QStringLiteral("Soils"));
    Dic->Description()->SetDefaultStandard(1);
    Sand = Code(QStringLiteral("S"), {1, 2});
    Clay = Code(QStringLiteral("T"), {1});
  }
  TGClass_DictionaryCode* Code(const QString& ACode, const QList<int>& AStandards) {
    TGClass_DictionaryCode* c = AddItemOf<TGClass_DictionaryCode>(Dic->Codes());
    c->SetCode(ACode);
    for (int s : AStandards) {
      TGClass_DictionaryCodeDef* d = c->CodeDefs()->LanguageCodeDefNeeded(s);
      d->SetNorm(ACode + QStringLiteral("-norm%1").arg(s));
    }
    return c;
  }
  static QStringList Names(const TGClass_Table& T) {
    QStringList out;
    const TGClass_FieldDefs* f = T.TableStructure()->FieldDefs();
    for (int i = 0; i < f->Count(); ++i) out << f->Field(i)->Field_Name();
    return out;
  }
  TQuarloPtr<TGClass_Dictionary> Dic;
  TGClass_DictionaryCode* Sand = nullptr;
  TGClass_DictionaryCode* Clay = nullptr;
};

TEST_F(DictionaryExport, SignTableGroupsPerStandard) {
  TQuarloPtr<TGClass_Table> t = TGClass_DictionaryExport::BuildSignTable(*Dic);
  const QStringList names = Names(*t);
  // One field for the code plus nine for each of the two standards: 1 + 2 * 9 = 19.
  ASSERT_EQ(names.size(), 19);
  EXPECT_EQ(names.mid(0, 4), (QStringList{"SIGNCODE", "L1_OPT1", "L1_OPT2", "L1_OPT3"}));
  EXPECT_EQ(names.mid(10), (QStringList{"L2_OPT1", "L2_OPT2", "L2_OPT3", "L2_REPL", "L2_SNO", "L2_FCOL", "L2_BCOL",
                                        "L2_PROZ", "L2_FORMEL"}));
  ASSERT_EQ(t->RecordCount(), 2);
  // Field 4 is L1_REPL; the same field of standard 2 lies nine further on, at 13.
  EXPECT_EQ(t->GetRecord(0)->GetValue(4), QStringLiteral("S-norm1"));
  EXPECT_EQ(t->GetRecord(0)->GetValue(13), QStringLiteral("S-norm2"));
  // A code without a definition of standard 2 leaves that group empty.
  EXPECT_EQ(t->GetRecord(1)->GetValue(13), QString());
  EXPECT_EQ(t->GetRecord(1)->GetValue(10), QString());
}

TEST_F(DictionaryExport, PackedValues) {
  TGClass_DictionaryCodeDef* def = Sand->CodeDefs()->FindCodeDef(1);
  const struct {
    const char* Name;
    int Intensity, LogGroup, Grammar;
    bool UseGrammar, MeasurementPoint;
    bool Default;
    quint32 Opt1;
  } cases[] = {
      {"plain", 3, 0, 0, false, false, true, 0x00000003},
      {"intensity 16", 16, 0, 0, false, false, true, 0x00000000},
      {"log group 2", 9, 2, 0, false, false, true, 0x09000011},
      {"log group, intensity 20", 20, 2, 0, false, false, true, 0x00000011},
      {"grammar 5 used", 0, 0, 5, true, false, true, 0x00150000},
      {"grammar 9", 0, 0, 9, false, false, true, 0x00000000},
      {"flags", 0, 0, 0, false, true, true, 0x00000100},
      {"flags, other standard", 0, 0, 0, false, true, false, 0x00000000},
      {"log group, other standard", 4, 2, 0, false, false, false, 0x00000004},
  };
  for (const auto& c : cases) {
    // All cases share one definition, so each sets every input again; a value left from the case
    // before would change the result.
    def->Sign()->SetIntensity(quint8(c.Intensity));
    Sand->SetSymbolLogGroup(quint8(c.LogGroup));
    def->Grammar()->SetGrammarType(TCWB_GrammatikType(c.Grammar));
    def->Grammar()->SetUseGrammar(c.UseGrammar);
    Sand->SetSyntaxOptionMeasurementPoint(c.MeasurementPoint);
    // A plain intensity of 3 sits in the low byte, and 16 is too large and gives 0. With a log
    // group the intensity 9 moves to the top byte and the low byte becomes 0x11. Grammar 5 gives
    // 0x5 in bits 16 to 19, and its use adds 0x10 above it: 0x15. The log group and the
    // measurement point count only for the default standard, so the last case keeps just its
    // intensity 4.
    EXPECT_EQ(quint32(TGClass_DictionaryExport::PackOpt1(*Sand, *def, c.Default)), c.Opt1) << c.Name;
  }
  def->Graphic()->SetGraphicType(0x1FF);
  def->Graphic()->SetDrawOrder(3);
  def->Graphic()->SetTextAlign(9);  // not below 8: left out
  def->Graphic()->SetLineStyle(7);
  def->Graphic()->SetSymbolNumber(0x102);
  // Read from the low byte up: 0x1FF is cut to FF, the draw order gives 03, the line style 07, and
  // the symbol number 0x102 is cut to 02.
  EXPECT_EQ(quint32(TGClass_DictionaryExport::PackOpt2(*def)), 0x020703FFu);
}

TEST_F(DictionaryExport, BothTablesInTheDatabaseAndTheCancelFlag) {
  auto* p = AddItemOf<TGClass_DictionaryParam>(Dic->Params());
  p->SetParamName(QStringLiteral("$TR1"));
  // The blank at the end is deliberate: the export closes such a text with an apostrophe, while
  // "without" stays as it is.
  p->ParamDefs()->LanguageParamDefNeeded(1)->SetNorm(QStringLiteral("with blank "));
  p->ParamDefs()->LanguageParamDefNeeded(2)->SetNorm(QStringLiteral("without"));
  // The two signs share one number, the first taken as signed: 3 * 65536 - 2 = 196606, the L1_SNO
  // value expected below.
  Sand->CodeDefs()->FindCodeDef(1)->Sign()->SetSign1(quint16(-2));
  Sand->CodeDefs()->FindCodeDef(1)->Sign()->SetSign2(3);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("dic.sqlite"));
  QFile(file).open(QIODevice::WriteOnly);
  const QString script = QStringLiteral(
      "import sqlite3,sys\n"
      "c=sqlite3.connect(sys.argv[1])\n"
      "names=[r[0] for r in c.execute(\"select name from sqlite_master where type='table' order by name\")]\n"
      "print(names)\n"
      "if 'SOIL_SIGN' in names:\n"
      "  for r in c.execute('select SIGNCODE, L1_SNO, L1_REPL, L2_REPL from SOIL_SIGN'): print(r)\n");
  {
    TQXOBASDatabase db(FDC_DataBase, QStringLiteral("DICEXPORT"));
    db.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
    // With the flag set beforehand the export still creates the table SOIL but stops before
    // SOIL_SIGN. The flag is program-wide, so it must be cleared again or the runs below would
    // stop as well.
    ActionCancelRequested = true;
    TGClass_DictionaryExport::ExportDictionaryToDatabase(*Dic, db);
    ActionCancelRequested = false;
    db.QXO_CloseDataBase();
  }
  EXPECT_EQ(RunPython(script, {file}).trimmed(), QStringLiteral("['SOIL']"));
  for (int run = 0; run < 2; ++run) {  // a second run replaces the rows
    TQXOBASDatabase db(FDC_DataBase, QStringLiteral("DICEXPORT"));
    db.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
    TGClass_DictionaryExport::ExportDictionaryToDatabase(*Dic, db);
    db.QXO_CloseDataBase();
  }
  // The codes come first and the parameters follow in the same table. T has no definition for
  // standard 2, so its L2_REPL is null, and a parameter has no sign number at all.
  EXPECT_EQ(RunPython(script, {file}).trimmed(),
            QStringLiteral("['SOIL', 'SOIL_SIGN']\n"
                           "('S', 196606, 'S-norm1', 'S-norm2')\n"
                           "('T', 0, 'T-norm1', None)\n"
                           "('$TR1', None, \"with blank '\", 'without')"));
}

TEST(DictionaryRecords, SimpleEntriesAndLocalOptions) {
  RegisterPublicationClasses();
  auto entries = TGClass_DictSimpleEntrys::CreateRoot();
  EXPECT_EQ(entries->GetUserClassName(), QStringLiteral("Entries"));
  auto locals = TGClass_DictionaryRegistrationItemLocals::CreateRoot();
  locals->SetFromGlobalDicReg();  // no registration: nothing
  EXPECT_EQ(locals->ItemCount(), 0);
  EXPECT_EQ(locals->GetImageIndex(), 33);
}

}  // namespace
