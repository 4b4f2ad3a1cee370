// What one changed field changes besides itself, without a database: the Gauss-Krueger and
// UTM pairs kept in step, an interpretation group spread over its version, the stratigraphy
// and depths of DABO sequence layers, and the code lists that depend on the field.
#include <gtest/gtest.h>

#include "EditObjectFixture.h"

using namespace objectfixture;
using namespace editfixture;

namespace {

// Each test builds an in-memory edit object, sets one field of a record and lets
// Edit_FieldContentChanged react, then checks which other fields were written. Change is the
// single path into the object: it sets the value, makes the call and turns the returned field ids
// into names. Special() reaches the shared configuration whose switches steer the reaction, so the
// configuration has to exist before a test touches it. EditObjectCoordinates builds on this with a
// ready table and record for the coordinate tests.
class EditObjectChange : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    InitQuarloConfig(QString());
  }
  void TearDown() override { DoneQuarloConfig(); }
  TGClass_QuarloConfigSpecialFunctions* Special() { return QuarloConfig()->GetConfigSpecialFunctions(); }

  // Changes field AName of ARecord to AValue and lets the object react; the calculated
  // field names come back in order of their index.
  QStringList Change(TGClass_QuarloEditObject* AObject, TGClass_Table* ATable, TGClass_Record* ARecord,
                     const char* AName, const QString& AValue, QString* AMessage = nullptr,
                     TGClass_IDList* ARefresh = nullptr) {
    const int index = IndexOf(ATable, AName);
    // A null QString, as from QString(), leaves the stored value alone and just triggers the
    // reaction. A test can so prepare several fields first and then report one of them as changed.
    if (!AValue.isNull()) ARecord->SetValue(index, AValue);
    auto calculated = TGClass_IDList::CreateRoot();
    auto refresh = TGClass_IDList::CreateRoot();
    // The marker shows whether the call wrote a message: it survives when the reaction had nothing
    // to say.
    QString message = QStringLiteral("untouched");
    AObject->Edit_FieldContentChanged(ATable, ARecord, index, calculated.get(), ARefresh ? ARefresh : refresh.get(),
                                      message);
    if (AMessage) *AMessage = message;
    QStringList names;
    // The ids are field indexes in ATable, so a change made in another table can't be read from
    // this list and has to be checked on its own record.
    for (quint32 id : IDs(calculated.get())) names << ATable->TableStructure()->FieldDefs()->Field(int(id))->Field_Name();
    return names;
  }
};

// --- coordinate sync

class EditObjectCoordinates : public EditObjectChange {
 protected:
  // The base SetUp runs first because it creates the configuration that Special() reads below.
  void SetUp() override {
    EditObjectChange::SetUp();
    // The order of the names fixes the indexes used in the tests: EPSG is 2, XCOORD 3, YCOORD 4,
    // XUTM32N 5 and YUTM32N 6.
    Object = MakeEditObject(QStringLiteral("HLUG"),
                            {{"ABDBHLUG", 1, {"LOCID", "RECID", "EPSG", "XCOORD", "YCOORD", "XUTM32N", "YUTM32N"}}});
    General = Object->TABLES_TableNeeded(1);
    Record = AddRow(General, {});
    Special()->UtmCoordinateSync = true;
  }
  // Joins fields 2 to 6, so one comparison covers the EPSG code and both pairs. An empty field
  // shows as nothing between two bars.
  QString Values() const {
    QStringList v;
    for (int i = 2; i <= 6; ++i) v << Record->GetValue(i);
    return v.join(u'|');
  }
  TQuarloPtr<TGClass_QuarloEditObject> Object;
  // General and Record are plain pointers to a table and a row reached through Object; they are
  // usable while Object lives.
  TGClass_Table* General = nullptr;
  TGClass_Record* Record = nullptr;
};

TEST_F(EditObjectCoordinates, AGaussKruegerPairWritesItsUTMPairAndWinsOverALaterUTMEdit) {
  EXPECT_EQ(Change(Object.get(), General, Record, "XCOORD", QStringLiteral("3500000")), QStringList());  // Y empty
  // The second coordinate completes the pair, and now the reaction writes. The changed field
  // itself isn't listed, just the three calculated ones.
  EXPECT_EQ(Change(Object.get(), General, Record, "YCOORD", QStringLiteral("5400000")),
            QStringList({"EPSG", "XUTM32N", "YUTM32N"}));
  // EPSG names the system of the pair that was the source: 31467 is Gauss-Krueger zone 3, which
  // fits an easting that starts with 3.
  EXPECT_EQ(Values(), QStringLiteral("31467|3500000|5400000|499924.098|5398279.246"));
  // The Gauss-Krueger pair is still set: a UTM edit is converted over again from it.
  Change(Object.get(), General, Record, "XUTM32N", QStringLiteral("1"));
  // The 1 typed into XUTM32N is gone again, replaced by the value calculated from 3500000 and
  // 5400000.
  EXPECT_EQ(Values(), QStringLiteral("31467|3500000|5400000|499924.098|5398279.246"));
}

TEST_F(EditObjectCoordinates, AUTMPairWithoutGaussKruegerWritesThePairAnd25832UnlessAValueIs0) {
  Record->SetValue(5, QStringLiteral("499924.098"));
  Record->SetValue(6, QStringLiteral("0"));
  // YUTM32N holds 0, which counts as not set. The pair is incomplete and the reaction writes
  // nothing, although the field isn't empty.
  EXPECT_EQ(Change(Object.get(), General, Record, "XUTM32N", QString()), QStringList());
  EXPECT_EQ(Values(), QStringLiteral("|||499924.098|0"));
  EXPECT_EQ(Change(Object.get(), General, Record, "YUTM32N", QStringLiteral("5398279.246")),
            QStringList({"EPSG", "XCOORD", "YCOORD"}));
  // The same points as in the test before, converted the other way. EPSG is now 25832, UTM zone
  // 32N, because the UTM pair was the source.
  EXPECT_EQ(Values(), QStringLiteral("25832|3500000|5400000|499924.098|5398279.246"));
}

TEST_F(EditObjectCoordinates, OnlyTheFourCoordinateFieldsAndOnlyWithTheSwitchOn) {
  Record->SetValue(3, QStringLiteral("3500000"));
  Record->SetValue(4, QStringLiteral("5400000"));
  // The Gauss-Krueger pair is complete here, so a reaction to EPSG would have filled the UTM
  // fields.
  EXPECT_EQ(Change(Object.get(), General, Record, "EPSG", QString()), QStringList());
  Special()->UtmCoordinateSync = false;
  EXPECT_EQ(Change(Object.get(), General, Record, "XCOORD", QString()), QStringList());
  EXPECT_EQ(Values(), QStringLiteral("|3500000|5400000||"));
}

TEST_F(EditObjectCoordinates, ACoordinateThatIsNoNumberCountsAsNotSetSoNothingUnreadableIsWritten) {
  Record->SetValue(3, QStringLiteral("3500000"));
  // The unreadable text makes the Gauss-Krueger pair incomplete, so it loses its precedence even
  // though YCOORD is the field reported as changed.
  Record->SetValue(4, QStringLiteral("n/a"));
  Record->SetValue(5, QStringLiteral("499924.098"));
  Record->SetValue(6, QStringLiteral("5398279.246"));
  // The UTM pair is the only complete one: it gives the Gauss-Krueger pair.
  EXPECT_EQ(Change(Object.get(), General, Record, "YCOORD", QString()), QStringList({"EPSG", "XCOORD", "YCOORD"}));
  EXPECT_EQ(Values(), QStringLiteral("25832|3500000|5400000|499924.098|5398279.246"));
  Record->SetValue(4, QStringLiteral("n/a"));
  Record->SetValue(6, QStringLiteral("?"));
  // Both pairs now have one unreadable half, so neither can serve as source.
  EXPECT_EQ(Change(Object.get(), General, Record, "YCOORD", QString()), QStringList());
}

// --- interpretation groups, DABO layers, dependent code lists

TEST_F(EditObjectChange, AnInterpretationGroupSpreadsOverItsVersionAndMarksTheTitleAsNew) {
  auto object = MakeEditObject(QStringLiteral("S3"),
                               {{"S3SCHTIT", 18, {"LOCID", "RECID", "INTV:N", "INTGRUPPE", "INTNEU"}},
                                {"S3SCHDAT", 19, {"LOCID", "RECID", "INTV:N", "DEPTH:N", "INTGRUPPE"}}});
  TGClass_Table* titles = object->TABLES_TableNeeded(QStringLiteral("S3SCHTIT"));
  // Field 4 is INTNEU. It starts as 0a so that the change to 2 can be seen below.
  TGClass_Record* title = AddRow(titles, {{2, QStringLiteral("1")}, {4, QStringLiteral("0a")}});
  object->TTABS_CreateTempTableSet(CatT_LayerDescription);
  TGClass_Table* layers = object->TTABS_FindTempTable(CatT_LayerDescription, 1);
  // The layers of version 1 are needed as a temporary table; it is added here if creating the set
  // did not already provide it.
  if (!layers) layers = object->TTABS_AddTempTable(CatT_LayerDescription, 1, QString());
  ASSERT_NE(layers, nullptr);
  TGClass_Record* layer = AddRow(layers, {{2, QStringLiteral("1")}, {3, QStringLiteral("2.0")}});
  // The list names INTNEU alone. The group written to the layer belongs to another table and is
  // checked through the layer record.
  EXPECT_EQ(Change(object.get(), titles, title, "INTGRUPPE", QStringLiteral("GEO")), QStringList({"INTNEU"}));
  EXPECT_EQ(title->GetValue(4), QStringLiteral("2"));
  EXPECT_EQ(layer->GetValue(4), QStringLiteral("GEO"));
  // The first interpretation keeps INTNEU.
  title->SetValue(4, QStringLiteral("1"));
  EXPECT_EQ(Change(object.get(), titles, title, "INTGRUPPE", QStringLiteral("ERST")), QStringList());
  EXPECT_EQ(title->GetValue(4), QStringLiteral("1"));
}

TEST_F(EditObjectChange, ADaboSequenceLayerTakesTheBottomOfItsMainLayerAndHolocenePresetsTheStratigraphy) {
  auto object = MakeEditObject(
      QStringLiteral("DABO"),
      {{"DABOSCHV", 2,
        {"LOCID", "RECID", "LAYERID:N", "LAYERCNTR:N", "DEPTHFROM:N", "DEPTHTO:N", "HBS1", "CHRSTRAT", "ABFOLGE"},
        "",
        1u << 8}});  // with components
  FieldOf(object.get(), "DABOSCHV", "HBS1")->SetField_Dic(QStringLiteral("DAHBS"));
  TGClass_Dictionary* hbs = RegisteredDictionary("DAHBS", {"A\tfill", "H\tpeat"});
  // Type 9 on code H is what sets it apart from code A, which gets no type here. The presetting of
  // the stratigraphy below depends on it.
  CodeIn(hbs, "H")->CodeTypes()->Types()->AddID(9);
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("DABOSCHV"));
  // Three main layers, with 0 in LAYERCNTR and bottoms at 1.0, 2.5 and 4.0. The component shares
  // LAYERID 3 with the last one and has LAYERCNTR 1.
  AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("0")}, {5, QStringLiteral("1.0")}});
  AddRow(t, {{2, QStringLiteral("2")}, {3, QStringLiteral("0")}, {5, QStringLiteral("2.5")}});
  AddRow(t, {{2, QStringLiteral("3")}, {3, QStringLiteral("0")}, {5, QStringLiteral("4.0")}});
  TGClass_Record* component =
      AddRow(t, {{2, QStringLiteral("3")}, {3, QStringLiteral("1")}, {4, QStringLiteral("2.5")}, {5, QStringLiteral("3")}});
  const QStringList changed = Change(object.get(), t, component, "ABFOLGE", QStringLiteral("F1"));
  EXPECT_TRUE(changed.contains(QStringLiteral("DEPTHFROM")) && changed.contains(QStringLiteral("DEPTHTO")))
      << changed.join(u',').toStdString();
  // Top and bottom both become 4.00, the bottom of main layer 3, in place of 2.5 and 3. The value
  // is written with two decimals.
  EXPECT_EQ(component->GetValue(4), QStringLiteral("4.00"));
  EXPECT_EQ(component->GetValue(5), QStringLiteral("4.00"));

  TGClass_Record* main = t->GetRecord(0);
  Change(object.get(), t, main, "HBS1", QStringLiteral("A"));
  EXPECT_EQ(main->GetValue(7), QString());
  Change(object.get(), t, main, "HBS1", QStringLiteral("H"));
  EXPECT_EQ(main->GetValue(7), QStringLiteral("QHO"));
  // Field 7 is CHRSTRAT. A value other than the preset shows that choosing H again fills an empty
  // field but doesn't overwrite one that is set.
  main->SetValue(7, QStringLiteral("QP"));
  Change(object.get(), t, main, "HBS1", QStringLiteral("H"));
  EXPECT_EQ(main->GetValue(7), QStringLiteral("QP"));  // a stratigraphy stays
}

TEST_F(EditObjectChange, ADependencyChainMarksEveryLaterFieldForANewCodeList) {
  auto object = MakeEditObject(QStringLiteral("BOHRUNG"),
                               {{"PROBE", 9, {"LOCID", "RECID", "INVID", "A", "B", "C", "D"}}});
  // A is field 3, B is 4, C is 5 and D is 6. Changing A marks B and C, changing B marks C, and C
  // ends the chain. D still reaches C because MISSING drops out of its chain.
  AddDependency(object.get(), "PROBE", {"A", "B", "C"});
  AddDependency(object.get(), "PROBE", {"D", "MISSING", "C"});  // names the table lacks are skipped
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("PROBE"));
  TGClass_Record* r = AddRow(t, {});
  struct TCase {
    const char* Field;
    QList<quint32> Marked;
  };
  for (const TCase& c : {TCase{"A", {4, 5}}, TCase{"B", {5}}, TCase{"C", {}}, TCase{"D", {5}}}) {
    auto refresh = TGClass_IDList::CreateRoot();
    // The refresh list is passed in, so the marked fields can be read after the call; the
    // calculated names are ignored here.
    Change(object.get(), t, r, c.Field, QStringLiteral("x"), nullptr, refresh.get());
    EXPECT_EQ(IDs(refresh.get()), c.Marked) << c.Field;
  }
}

}  // namespace
