// A layer table as full text (one line per layer and per component), the writing back of
// edited lines and the syntax check of a layer table with its error log.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "objects/ObjectClasses.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_LayerQuerySyntax.h"

using namespace objectfixture;

namespace {
constexpr quint32 WithComponents = 1u << 8;

QStringList Lines(const TStrings& AText) {
  QStringList r;
  for (int i = 0; i < AText.Count(); ++i) r << AText.Strings(i);
  return r;
}

class LayerFullText : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }

  // Layers without components: depth (two display decimals), petrography, colour, note.
  static TQuarloPtr<TGClass_QuarloObject> Simple() {
    TQuarloPtr<TGClass_QuarloObject> o = MakeObject(
        QStringLiteral("BOHRUNG"), {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO", "FARBE", "NOTE"}}});
    o->TABLES_FindDataStructure(QStringLiteral("SCHICHT"))->FieldDefs()->Field(2)->SetField_Fmt(QStringLiteral("8.2"));
    o->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
    return o;
  }
  // Main layer 1 (bottom 2) with component 1-2 of "G", main layer 2 (bottom 5).
  static TQuarloPtr<TGClass_QuarloObject> Components() {
    TQuarloPtr<TGClass_QuarloObject> o = MakeObject(
        QStringLiteral("BOHRUNG"),
        {{"SCHKOMP", 2, {"LOCID", "RECID", "LAYERID:N", "LAYERCNTR:N", "DEPTHFROM:N", "DEPTHTO:N", "PETRO", "NOTE"},
          "", WithComponents}});
    TGClass_Table* t = o->TABLES_TableNeeded(QStringLiteral("SCHKOMP"));
    AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("0")}, {5, QStringLiteral("2")}, {6, QStringLiteral("S")}});
    AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("1")}, {4, QStringLiteral("1")}, {5, QStringLiteral("2")},
               {6, QStringLiteral("G")}});
    AddRow(t, {{2, QStringLiteral("2")}, {3, QStringLiteral("0")}, {5, QStringLiteral("5")}, {6, QStringLiteral("U")},
               {7, QStringLiteral("wet")}});
    return o;
  }
};

TEST_F(LayerFullText, MainAndComponentLines) {
  TQuarloPtr<TGClass_QuarloObject> simple = Simple();
  TGClass_Table* t = simple->TABLES_FindTable(QStringLiteral("SCHICHT"));
  TGClass_Record* first = AddRow(t, {{2, QStringLiteral("2.5")}, {3, QStringLiteral("S")}});
  AddRow(t, {{2, QStringLiteral("4")}, {3, QStringLiteral("G")}, {5, QStringLiteral("dry")}});
  TStringList text;
  bool components = true;
  simple->LAYERS_CreateFullTextEditor(QStringLiteral("SCHICHT"), text, u'.', components, nullptr, nullptr);
  EXPECT_FALSE(components);
  EXPECT_EQ(Lines(text), (QStringList{QStringLiteral("2.50/S"), QStringLiteral("4.00/G//dry")}));
  EXPECT_EQ(text.Objects(0), first);
  TStringList german;
  simple->LAYERS_CreateFullTextEditor(QStringLiteral("SCHICHT"), german, u',', components, nullptr, nullptr);
  EXPECT_EQ(german.Strings(0), QStringLiteral("2,50/S"));

  TQuarloPtr<TGClass_QuarloObject> o = Components();
  TStringList lines;
  auto main = TGClass_TableStructure::CreateRoot();
  auto sub = TGClass_TableStructure::CreateRoot();
  o->LAYERS_CreateFullTextEditor(QStringLiteral("SCHKOMP"), lines, u'.', components, main.get(), sub.get());
  EXPECT_TRUE(components);
  EXPECT_EQ(Lines(lines), (QStringList{QStringLiteral("2/S"), QStringLiteral("  >1-2/G"), QStringLiteral("5/U/wet")}));
  ASSERT_EQ(main->FieldDefs()->Count(), 3);
  EXPECT_EQ(main->FieldDefs()->Field(0)->Field_Name(), QStringLiteral("DEPTHTO"));
  EXPECT_EQ(sub->FieldDefs()->Field(2)->Field_Name(), QStringLiteral("NOTE"));
  // No table, no structure: nothing.
  TStringList none;
  o->LAYERS_CreateFullTextEditor(QStringLiteral("NOTABLE"), none, u'.', components, nullptr, nullptr);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_FALSE(components);
}

TEST_F(LayerFullText, SEPExportLinesEndWithDollarAndTheLastGetsEt) {
  TQuarloPtr<TGClass_QuarloObject> o = MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SEPSCH", 2,
        {"LOCID", "RECID", "DEPTH:N", "P1", "P2", "P3", "P4", "P5", "F8", "F9", "F10", "F11", "F12", "F13"}}});
  o->TABLES_FindDataStructure(QStringLiteral("SEPSCH"))->FieldDefs()->Field(2)->SetField_Fmt(QStringLiteral("8.2"));
  TGClass_Table* t = o->TABLES_TableNeeded(QStringLiteral("SEPSCH"));
  struct Case {
    const char* p5;
    const char* last;
  };
  // "et" follows the last value with "," unless that value is empty or holds "et" itself.
  for (const Case& c :
       {Case{"x", "3.00/mS/fs///x,et$"}, Case{"", "3.00/mS/fs///et$"}, Case{"Met", "3.00/mS/fs///Met$"}}) {
    t->ClearRecords();
    AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("G")}, {4, QStringLiteral("s")}, {12, QStringLiteral("g2")},
               {8, QStringLiteral("wet")}, {7, QStringLiteral("x")}, {9, QStringLiteral("a")},
               {13, QStringLiteral("rem")}, {11, QStringLiteral("z")}});
    AddRow(t, {{2, QStringLiteral("3")}, {3, QStringLiteral("mS")}, {4, QStringLiteral("fs")}, {7, QLatin1String(c.p5)}});
    TStringList text;
    o->LAYERS_CreateFullTextSEPExport(QStringLiteral("SEPSCH"), text);
    ASSERT_EQ(text.Count(), 2);
    EXPECT_EQ(text.Strings(0), QStringLiteral("1.00/G/s,g2,'wet'///x,a,'rem',z$"));
    EXPECT_EQ(text.Strings(1), QLatin1String(c.last)) << c.p5;
  }
}

TEST_F(LayerFullText, EditedLinesAreWrittenBack) {
  TQuarloPtr<TGClass_QuarloObject> o = Simple();
  TGClass_Table* t = o->TABLES_FindTable(QStringLiteral("SCHICHT"));
  for (int i = 1; i <= 5; ++i) AddRow(t, {{2, QString::number(i)}, {3, QStringLiteral("S")}, {4, QStringLiteral("rot")}});
  for (int i = 0; i < 5; ++i) t->GetRecord(i)->SetRecordState(trst_read);
  TStringList lines(QStringList{QStringLiteral("1.00/S/rot"), QStringLiteral("2.5//U"), QStringLiteral("3/ S /rot/note")});
  o->LAYERS_UpdateFullText(QStringLiteral("SCHICHT"), lines);
  ASSERT_EQ(t->RecordCount(), 3);
  EXPECT_EQ(t->GetRecord(0)->RecordState(), trst_read) << "1.00 is the stored 1";
  EXPECT_EQ(t->GetRecord(1)->GetValue(2), QStringLiteral("2.5"));
  EXPECT_EQ(t->GetRecord(1)->GetValue(3), QString());
  EXPECT_EQ(t->GetRecord(1)->GetValue(4), QStringLiteral("U"));
  EXPECT_EQ(t->GetRecord(1)->RecordState(), trst_update);
  EXPECT_EQ(t->GetRecord(2)->GetValue(3), QStringLiteral("S"));
  EXPECT_EQ(t->GetRecord(2)->GetValue(5), QStringLiteral("note"));
  // A longer text appends records.
  TStringList more(QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("7/G")});
  o->LAYERS_UpdateFullText(QStringLiteral("SCHICHT"), more);
  ASSERT_EQ(t->RecordCount(), 4);
  EXPECT_EQ(t->GetRecord(3)->GetValue(3), QStringLiteral("G"));
  EXPECT_EQ(t->GetRecord(2)->GetValue(3), QString());
}

TEST_F(LayerFullText, EditedComponentLinesRebuildTheLayers) {
  TQuarloPtr<TGClass_QuarloObject> o = Components();
  TStringList lines;
  bool components = false;
  auto main = TGClass_TableStructure::CreateRoot();
  auto sub = TGClass_TableStructure::CreateRoot();
  o->LAYERS_CreateFullTextEditor(QStringLiteral("SCHKOMP"), lines, u'.', components, main.get(), sub.get());
  // The user moves the component into layer 2 and adds one there.
  TStringList edited;
  edited.AddObject(lines.Strings(0), lines.Objects(0));
  edited.AddObject(lines.Strings(2), lines.Objects(2));
  edited.AddObject(QStringLiteral("  >2-3.5/G"), lines.Objects(1));
  edited.AddObject(QStringLiteral("  > 3.5-/T"), nullptr);
  // As the editor writes a component without depth-from, and one with a negative one.
  edited.AddObject(QStringLiteral("  >-5.0/T"), nullptr);
  edited.AddObject(QStringLiteral("  >-1.5-6/G"), nullptr);
  TStringList memo(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                               QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")});
  o->LAYERS_UpdateFullTextComponents(QStringLiteral("SCHKOMP"), main.get(), sub.get(), edited, &memo);
  TGClass_Table* t = o->TABLES_FindTable(QStringLiteral("SCHKOMP"));
  ASSERT_EQ(t->RecordCount(), 6);
  struct Row {
    const char *id, *cnt, *from, *to, *petro, *note;
  };
  const Row expected[] = {{"0", "0", "", "2", "S", ""},
                          {"1", "0", "", "5", "U", "wet"},
                          {"1", "1", "2", "3.5", "G", ""},
                          {"1", "2", "3.5", "", "T", ""},
                          {"1", "3", "", "5", "T", ""},
                          {"1", "4", "-1.5", "6", "G", ""}};
  for (int i = 0; i < 6; ++i) {
    const TGClass_Record* r = t->GetRecord(i);
    const Row& e = expected[i];
    EXPECT_EQ(r->GetValue(2), QLatin1String(e.id)) << i;
    EXPECT_EQ(r->GetValue(3), QLatin1String(e.cnt)) << i;
    EXPECT_EQ(r->GetValue(4), QLatin1String(e.from)) << i;
    EXPECT_EQ(r->GetValue(5), QLatin1String(e.to)) << i;
    EXPECT_EQ(r->GetValue(6), QLatin1String(e.petro)) << i;
    EXPECT_EQ(r->GetValue(7), QLatin1String(e.note)) << i;
    EXPECT_EQ(memo.Objects(i), r) << i;
  }
  EXPECT_EQ(memo.Objects(6), nullptr);
}

// A layer query double: one syntax operation for the layer structure, and a message for
// every main layer whose petrography is "U".
class TSyntaxDouble : public ILayerQuerySyntaxCheck {
 public:
  qint32 GetSyntaxOperationID(const QString&, const QString& AStructure) override {
    return AStructure == QStringLiteral("SCHICHT") ? 7 : -1;
  }
  QString CheckLayerRecord(TGClass_QuarloObject&, TGClass_Table&, TGClass_Record& ARecord) override {
    ++Calls;
    return ARecord.GetValue(3) == QStringLiteral("U") ? QStringLiteral("no U on top of S") : QString();
  }
  int Calls = 0;
};

class LayerSyntax : public LayerFullText {
 protected:
  void SetUp() override {
    LayerFullText::SetUp();
    LoadAllStringResources();
    Object = Simple();
    Table = Object->TABLES_FindTable(QStringLiteral("SCHICHT"));
    TGClass_TableStructure* s = Object->TableStructureOf(Table);
    s->FieldDefs()->Field(3)->SetField_Dic(QStringLiteral("PETRODIC"));
    s->FieldDefs()->Field(3)->SetField_Long(QStringLiteral("Petrography"));
    Dics.Add(QStringLiteral("PETRODIC"), QStringLiteral(",;()"), {{"S", "Sand", "S"}, {"G", "Gravel", "G"}, {"U", "Silt", "U"}});
    Table = Object->TABLES_FindTable(QStringLiteral("SCHICHT"));
  }
  void TearDown() override { SetLayerQuerySyntaxCheck(nullptr); }
  TInMemoryDictionaries Dics;
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_Table* Table = nullptr;
};

TEST_F(LayerSyntax, WithoutLogTheFirstErrorWithLogTheLastAndAllLogged) {
  AddRow(Table, {{2, QStringLiteral("1")}, {3, QStringLiteral("S")}});
  AddRow(Table, {{2, QStringLiteral("2")}, {3, QStringLiteral("XQ")}});
  AddRow(Table, {{2, QStringLiteral("3")}, {3, QStringLiteral("G")}});
  AddRow(Table, {{2, QStringLiteral("4")}, {3, QStringLiteral("S,ZZ")}});
  EXPECT_EQ(Object->LAYERS_CheckSyntax(Table, nullptr), 1);
  TStringList log;
  EXPECT_EQ(Object->LAYERS_CheckSyntax(Table, &log), 3);
  ASSERT_EQ(log.Count(), 2);
  const QStringList f = log.Strings(0).split(u'\t');
  ASSERT_EQ(f.size(), 9) << log.Strings(0).toStdString();
  EXPECT_EQ(f[0], QStringLiteral("P00012"));
  EXPECT_EQ(f[1], QStringLiteral("0007"));
  EXPECT_EQ(f[2], QStringLiteral("SCHICHT"));
  EXPECT_EQ(f[3], QStringLiteral("2.00"));
  EXPECT_EQ(f[4], QStringLiteral("Petrography"));
  EXPECT_EQ(f[5].size(), 4);
  EXPECT_EQ(f[6], QStringLiteral("XQ"));
  EXPECT_FALSE(f[8].isEmpty());
  EXPECT_EQ(log.Strings(1).split(u'\t')[6], QStringLiteral("S,ZZ"));
  // All valid: -1 and nothing logged.
  Table->GetRecord(1)->SetValue(3, QStringLiteral("G"));
  Table->GetRecord(3)->SetValue(3, QStringLiteral("S,G"));
  TStringList clean;
  EXPECT_EQ(Object->LAYERS_CheckSyntax(Table, &clean), -1);
  EXPECT_EQ(clean.Count(), 0);
  EXPECT_EQ(Object->LAYERS_CheckSyntax(nullptr, &clean), -1);
}

TEST_F(LayerSyntax, ARecordWhoseOnlyErrorIsItsDepthIsLoggedLikeAnyOther) {
  AddRow(Table, {{2, QStringLiteral("0")}, {3, QStringLiteral("S")}});  // a first layer of no thickness
  AddRow(Table, {{2, QStringLiteral("3")}, {3, QStringLiteral("G")}});
  EXPECT_EQ(Object->LAYERS_CheckSyntax(Table, nullptr), 0);
  TStringList log;
  EXPECT_EQ(Object->LAYERS_CheckSyntax(Table, &log), 0);
  ASSERT_EQ(log.Count(), 1);
  const QStringList f = log.Strings(0).split(u'\t');
  ASSERT_EQ(f.size(), 9);
  EXPECT_EQ(f[3], QStringLiteral("0.00"));
  EXPECT_EQ(f[5], QStringLiteral("0000"));
  EXPECT_EQ(f[6], QStringLiteral("0"));
  EXPECT_FALSE(f[8].isEmpty()) << "the depth message";
}

TEST_F(LayerSyntax, TheLayerQueryRulesAddTheirMessages) {
  TSyntaxDouble rules;
  SetLayerQuerySyntaxCheck(&rules);
  AddRow(Table, {{2, QStringLiteral("1")}, {3, QStringLiteral("U")}});
  AddRow(Table, {{2, QStringLiteral("2")}, {3, QStringLiteral("S")}});
  TStringList log;
  EXPECT_EQ(Object->LAYERS_CheckSyntax(Table, &log), 0);
  EXPECT_EQ(rules.Calls, 2);
  EXPECT_EQ(Lines(log), QStringList{QStringLiteral("no U on top of S")});
}

}  // namespace
