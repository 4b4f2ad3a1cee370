// Ground masses and their ground units: names and unit systems of new objects, the bottoms
// as units are appended, inserted, duplicated, deleted and moved, validity, the migration of
// stored texts, the behaviours the analyses allow, the coordinates node, results and the
// exchange elements.
#include <QXmlStreamWriter>

#include "KelvorObjectsTestSupport.h"
#include "base/EXT_EXC.h"
#include "objectmodel/FakeViewHandlers.h"
#include "objectmodel/Quarlo.CollectionOptions.h"

namespace {

// Exercises one ground mass and its list of units against a configuration that each test builds
// with the base fixture's helpers. SetUp gives every test a fresh Location, and Mass() creates the
// ground mass there on first use and then keeps returning it. Units(), WithBottoms(), Bottoms()
// and AddAnalysis() all go through Mass(), so they share that one object. A test that needs
// another kind of object, or a changed configuration default, must arrange it before the first of
// these calls. Most tests then change units or analyses and compare bottoms, validation texts,
// tree children or exchange elements.
class KelvorGroundMass : public KelvorObjectsTest {
 protected:
  void SetUp() override {
    KelvorObjectsTest::SetUp();
    Location = TKelvorTestLocation::CreateRoot();
  }
  // Generator counts only on the first call, since later calls return the object already made. A
  // test that wants a result must therefore call Mass(false) before Units(), WithBottoms() or
  // AddAnalysis(), which would otherwise create a generator.
  TGClass_KelvorO_GroundMass* Mass(bool Generator = true) {
    if (!GM) GM = Location->Create<TGClass_KelvorO_GroundMass>(Generator);
    return GM;
  }
  TGClass_KelvorO_GroundUnits* Units() { return Mass()->GetKelvorO_GroundUnits(); }
  // Units appended through the list, then given these bottoms without moving the others.
  QList<TGClass_KelvorO_GroundUnit*> WithBottoms(std::initializer_list<double> Bottoms) {
    // The values are taken as they are, even 0 or repeated ones, which the validity tests need.
    // The returned list holds every unit of the ground mass, not only those added by this call.
    for (double b : Bottoms) AddItemOf<TGClass_KelvorO_GroundUnit>(Units())->SetBottom(b);
    return Units()->Units();
  }
  // Reads the units in list order, so one comparison checks both the depths and the order of the
  // units.
  QList<double> Bottoms() {
    QList<double> out;
    for (TGClass_KelvorO_GroundUnit* u : Units()->Units()) out << u->Bottom();
    return out;
  }
  // An analysis of the ground mass for a definition, with its default norms.
  TGClass_KelvorO_Analyse* AddAnalysis(const TGClass_Kelvor_Analyse* Definition) {
    auto* a = AddItemOf<TGClass_KelvorO_Analyse>(Mass()->GetKelvorO_Analyses());
    // The analysis is tied to its definition first, because the default norms prepared next are
    // those of that definition.
    a->SetGUIDByConfigItem(Definition);
    a->PrepareModelNorms(false);
    return a;
  }

  TQuarloPtr<TKelvorTestLocation> Location;
  // Null until Mass() is first called; the object is created through Location and is used only
  // while Location lives.
  TGClass_KelvorO_GroundMass* GM = nullptr;
};

TEST_F(KelvorGroundMass, ANewGroundMassTakesTheModuleUnitSystemFromTheObjectHook) {
  // Created as a root without a location, so the configured default is not asked for and the
  // built-in unit system stays.
  auto bare = TGClass_KelvorO_GroundMass::CreateRoot();
  EXPECT_EQ(bare->Name(), QStringLiteral("GM#"));
  EXPECT_EQ(bare->UnitSystemGUID(), QStringLiteral("{023F5472-502D-4222-B303-084E59527B23}"));
  EXPECT_FALSE(bare->IsGenerator());  // no object
  // Has to be set before Mass() creates the object, because the unit system is taken over at
  // creation.
  Config->DefaultUnitSystemGUID = QStringLiteral("{D1}");
  TGClass_KelvorO_GroundMass* gm = Mass();
  EXPECT_EQ(gm->UnitSystemGUID(), QStringLiteral("{D1}"));
  EXPECT_EQ(Location->Fields.value(QStringLiteral("OBJECTOPT")), QStringLiteral("1"));
  EXPECT_EQ(Location->Fields.value(QStringLiteral("OBJECTGUID")), gm->GUID());
  EXPECT_NE(gm->GUID(), bare->GUID());
  EXPECT_TRUE(gm->IsGenerator());
  // A copy keeps its unit system.
  auto copy = TKelvorTestLocation::CreateRoot();
  // The object is built by hand as child 1, so that its unit system can be set before the
  // after-create hook runs. The default is still {D1} here, so {OWN} would be overwritten if the
  // hook treated a copy like a new object.
  copy->InitQuarloClass(TGClass_KelvorO_GroundMass::StaticClass(), 1);
  auto* copied = static_cast<TGClass_KelvorO_GroundMass*>(copy->GetChildObject(1));
  copied->SetUnitSystemGUID(QStringLiteral("{OWN}"));
  copied->GObjectClassData_AfterCreate(true);
  EXPECT_EQ(copied->UnitSystemGUID(), QStringLiteral("{OWN}"));
  EXPECT_EQ(gm->GetUserClassName(), QStringLiteral("GM#"));
}

// Follows one list through all its edits. A new unit is 1 thick and starts at the bottom of the
// unit above, so the first runs from 0 to 1 and the second from 1 to 2.
TEST_F(KelvorGroundMass, BottomsFollowAppendInsertDuplicateAndDelete) {
  FakeListHandler list;
  // The handler stands for the list view; the deletion further down takes its selection from it.
  Units()->ListViewUI_Build(&list);
  auto* first = static_cast<TGClass_KelvorO_GroundUnit*>(
      Units()->ListViewUI_AddItem(TGClass_KelvorO_GroundUnit::StaticClass(), -1, nullptr));
  EXPECT_EQ(first->Top(), 0);
  EXPECT_EQ(first->Bottom(), 1);
  EXPECT_EQ(first->GetBottomVariant()->GetRealValue(), 1);
  auto* second = static_cast<TGClass_KelvorO_GroundUnit*>(
      Units()->ListViewUI_AddItem(TGClass_KelvorO_GroundUnit::StaticClass(), -1, nullptr));
  EXPECT_EQ(second->Top(), 1);
  EXPECT_EQ(second->Bottom(), 2);
  // Bottoms 2 and 5; a unit inserted between them is 1 thick and pushes the deeper one.
  first->SetBottom(2.0);
  second->SetBottom(5.0);
  // Index 1 puts the unit before the second one, where -1 appended. It runs from 2 to 3, and the
  // deeper bottom moves by the same 1, from 5 to 6.
  auto* inserted = static_cast<TGClass_KelvorO_GroundUnit*>(
      Units()->ListViewUI_AddItem(TGClass_KelvorO_GroundUnit::StaticClass(), 1, nullptr));
  EXPECT_EQ(Bottoms(), (QList<double>{2, 3, 6}));
  EXPECT_EQ(inserted->Top(), 2);
  EXPECT_EQ(second->GetBottomVariant()->GetRealValue(), 6);
  // Deleting it gives its thickness back.
  list.SelectAt({1});
  ASSERT_TRUE(Units()->ListViewUI_DeleteItems());
  EXPECT_EQ(Bottoms(), (QList<double>{2, 5}));
  // A duplicate is appended below the last unit, whatever bottom it was copied with.
  Units()->ListViewUI_DuplicateItem(first, false);
  EXPECT_EQ(Bottoms(), (QList<double>{2, 5, 6}));
}

TEST_F(KelvorGroundMass, ABottomMovesTheDeeperUnitsAConversionOnlyItsOwn) {
  QList<TGClass_KelvorO_GroundUnit*> units = WithBottoms({2, 5, 7});
  // This form of SetBottom moves the deeper units by the same difference, unlike the one used in
  // WithBottoms. From 2 to 3 is +1, so 5 becomes 6 and 7 becomes 8, and the thicknesses below stay
  // as they were.
  units[0]->SetBottom(1, 3.0);
  EXPECT_EQ(Bottoms(), (QList<double>{3, 6, 8}));
  EXPECT_EQ(units[2]->GetBottomVariant()->GetRealValue(), 8);
  // The converted depth of the first unit (here already in its bottom input) is taken alone.
  units[0]->GetBottomVariant()->SetInputValue(QStringLiteral("3.5"));
  // Only this unit goes from 3 to 3.5, while 6 and 8 stay. A conversion concerns each unit's own
  // depth, so pushing the deeper ones as well would change them a second time.
  units[0]->UNITS_GRAPHIC_UnitSystemConvert(QString());
  EXPECT_EQ(Bottoms(), (QList<double>{3.5, 6, 8}));
  EXPECT_TRUE(units[0]->FDoRecalc);
  // The bottom input's change event sets the bottom to its smallest value.
  units[1]->GetBottomVariant()->SetInputValue(QStringLiteral("6.5"));
  // Here the deeper units do follow: 6 to 6.5 is +0.5, so 8 becomes 8.5. The unit above keeps its
  // 3.5.
  units[1]->BottomValueChange(units[1]->GetBottomVariant(), nullptr);
  EXPECT_EQ(Bottoms(), (QList<double>{3.5, 6.5, 8.5}));
}

TEST_F(KelvorGroundMass, ZeroAndNonAscendingBottomsAreInvalid) {
  // The analysis offers behaviour f, and every unit gets f and a ground type below, so that the
  // depth is the only thing left that can be refused.
  TGClass_Kelvor_Analyse* a = Definition("{A}", "A");
  Behaviour(Norm(Model(a, "{M}", "M"), "{N}", "N", true), "f");
  AddAnalysis(a);
  // One case for each unit: 0 is refused as zero, 4 is fine below 0, and the second 4 is refused
  // because it is equal to the bottom above and not greater.
  QList<TGClass_KelvorO_GroundUnit*> units = WithBottoms({0, 4, 4});
  for (TGClass_KelvorO_GroundUnit* u : units) {
    u->SetGroundBehaviour(QStringLiteral("f"));
    u->SetGroundType(QStringLiteral("Sand"));
  }
  EXPECT_EQ(Invalid(units[0]), QStringLiteral("The selected depth may not be zero."));
  EXPECT_EQ(Invalid(units[1]), QString());
  EXPECT_EQ(Invalid(units[2]), QStringLiteral("Depth must be greater than in the previous layer!"));
  // Outside the configured range: the range with the unit's decimals.
  units[1]->SetBottom(600.0);
  EXPECT_EQ(Invalid(units[1]),
            QStringLiteral("The entered value for 'Bottom depth [m]' is outside the valid range of 0.10 to 500.00. "
                           "Please check the entry."));
  // The depth goes back into the range first, so that the texts expected below come from the
  // missing behaviour and the missing name and not from the depth.
  units[1]->SetBottom(4.0);
  units[1]->SetGroundBehaviour(QString());
  EXPECT_EQ(Invalid(units[1]), QStringLiteral("Ground behaviour:\r\n\r\nInput required!"));
  units[1]->SetGroundBehaviour(QStringLiteral("f"));
  units[1]->SetGroundType(QString());
  EXPECT_EQ(Invalid(units[1]), QStringLiteral("Ground unit name:\r\n\r\nInput required!"));
}

TEST_F(KelvorGroundMass, StoredBehaviourNamesAndGroundTypeCodesMigrateAtLoad) {
  // Old words are matched whatever their case and become one-letter codes. A word that is not
  // known, such as sandy, and a code that is already short come back unchanged.
  const struct {
    const char* stored;
    const char* loaded;
  } cases[] = {{"Frictional", "f"}, {"drained", "f"}, {"Undrained", "c"}, {"COHESIVE", "c"},
               {"rock", "r"},       {"ROCK", "r"},    {"sandy", "sandy"}, {"f", "f"}};
  for (const auto& c : cases) {
    auto unit = TGClass_KelvorO_GroundUnit::CreateRoot();
    unit->SetGroundBehaviour(QString::fromLatin1(c.stored));
    unit->SetGroundType(QStringLiteral("S"));
    // The migration belongs to loading, so the value has to pass through saved bytes; the setter
    // alone would keep the old word. The ground type code S becomes Sand on the same way.
    auto back = TGClass_KelvorO_GroundUnit::CreateRoot();
    ASSERT_TRUE(back->LoadQuarloClassFromBytes(unit->SaveQuarloClassToBytes()));
    EXPECT_EQ(back->GroundBehaviour(), QString::fromLatin1(c.loaded)) << c.stored;
    EXPECT_EQ(back->GroundType(), QStringLiteral("Sand"));
  }
  // An older input value is copied for the two inputs that replaced it, once.
  auto unit = TGClass_KelvorO_GroundUnit::CreateRoot();
  auto* old = AddItemOf<TGClass_InputPropertyValue>(unit->GetInputPropertiesValues());
  old->SetPropertyGUID(QStringLiteral("{B22A5679-A6D7-4D86-A067-4DD4B39624E0}"));
  old->SetInputValue(QStringLiteral("12"));
  auto back = TGClass_KelvorO_GroundUnit::CreateRoot();
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(unit->SaveQuarloClassToBytes()));
  QStringList guids;
  for (TGClass_InputPropertyValue* v : back->GetInputPropertiesValues()->Values())
    guids << v->PropertyGUID() + u'=' + v->InputValue();
  // The old value stays in first place and its 12 is copied to both newer properties, which makes
  // three values.
  EXPECT_EQ(guids, (QStringList{QStringLiteral("{B22A5679-A6D7-4D86-A067-4DD4B39624E0}=12"),
                                QStringLiteral("{75F7109F-AB9C-4625-A924-AEDF4F0757B2}=12"),
                                QStringLiteral("{13538691-7092-48C7-8AE5-8C74E5C9D5FD}=12")}));
  // Saving and loading the migrated unit must not copy again. A migration that ignored the values
  // already present would give five here instead of three.
  auto again = TGClass_KelvorO_GroundUnit::CreateRoot();
  ASSERT_TRUE(again->LoadQuarloClassFromBytes(back->SaveQuarloClassToBytes()));
  EXPECT_EQ(again->GetInputPropertiesValues()->Values().size(), 3);
}

// The possible behaviours are the intersection over the analyses of the ground mass. The first
// offers f and c and the second only f, so adding the second leaves frictional alone.
TEST_F(KelvorGroundMass, OnlyBehavioursEveryAnalysisOffersArePossible) {
  TGClass_Kelvor_Analyse* both = Definition("{A}", "A");
  TGClass_Kelvor_Analyse_Norm* n1 = Norm(Model(both, "{M1}", "M1"), "{N1}", "N1", true);
  Behaviour(n1, "f");
  Behaviour(n1, "c");
  TGClass_Kelvor_Analyse* one = Definition("{B}", "B");
  Behaviour(Norm(Model(one, "{M2}", "M2"), "{N2}", "N2", true), "f");
  AddAnalysis(both);
  TGClass_KelvorO_GroundUnit* unit = WithBottoms({2}).at(0);
  QStringList possible;
  unit->GetPossibleBehaviours(possible);
  EXPECT_EQ(possible, (QStringList{QStringLiteral("cohesive"), QStringLiteral("frictional")}));
  AddAnalysis(one);
  // Emptied before the next call, so that the result does not depend on whether the call clears
  // the list it is given.
  possible.clear();
  unit->GetPossibleBehaviours(possible);
  EXPECT_EQ(possible, QStringList{QStringLiteral("frictional")});
  unit->SetGroundType(QStringLiteral("Sand"));
  // c is still offered by the first analysis, but one analysis without it is enough to refuse it.
  // The ground type was set before, so its missing text cannot get in the way.
  unit->SetGroundBehaviour(QStringLiteral("c"));
  EXPECT_EQ(Invalid(unit), QStringLiteral("Ground behaviour:\r\n\r\nThe specified ground behaviour 'cohesive' is "
                                          "not allowed. Please correct the entry."));
  unit->SetGroundBehaviour(QStringLiteral("f"));
  EXPECT_EQ(Invalid(unit), QString());
}

TEST_F(KelvorGroundMass, PossibleBehavioursAreOrderedByTheTextOfTheirDisplayOrder) {
  TGClass_Kelvor_Analyse* a = Definition("{A}", "A");
  TGClass_Kelvor_Analyse_Norm* n = Norm(Model(a, "{M}", "M"), "{N}", "N", true);
  Behaviour(n, "f", 2);
  Behaviour(n, "c", 10);
  Behaviour(n, "r", 9);
  Behaviour(n, "f", 1);  // the same name again counts once
  AddAnalysis(a);
  QStringList possible;
  WithBottoms({1}).at(0)->GetPossibleBehaviours(possible);
  // As texts the orders sort 10, 2, 9, which gives c, f, r; as numbers rock would come before
  // cohesive. The repeated f keeps its first order 2, since an order of 1 would have put
  // frictional in front.
  EXPECT_EQ(possible, (QStringList{QStringLiteral("cohesive"), QStringLiteral("frictional"), QStringLiteral("rock")}));
}

// For behaviour f the first norm asks for P1 and the second for P3 and P1, so the unit shows P1
// and P3, each once. P2 belongs to behaviour c and must not appear.
TEST_F(KelvorGroundMass, TheUnitInputsAreTheUnionOfWhatTheSelectedNormsAskForTheBehaviour) {
  Numeric(QStringLiteral("{P1}"), "p1", "Friction angle");
  Numeric(QStringLiteral("{P2}"), "p2", "Cohesion");
  Numeric(QStringLiteral("{P3}"), "p3", "Unit weight");
  TGClass_Kelvor_Analyse* a = Definition("{A}", "A");
  TGClass_Kelvor_Analyse_Model* m = Model(a, "{M}", "M");
  TGClass_Kelvor_Analyse_Norm* n1 = Norm(m, "{N1}", "N1", true);
  TGClass_Kelvor_Analyse_Norm* n2 = Norm(m, "{N2}", "N2", true);
  AddRef(Behaviour(n1, "f")->GetInputPropertyRefs(), QStringLiteral("{P1}"));
  AddRef(Behaviour(n1, "c")->GetInputPropertyRefs(), QStringLiteral("{P2}"));
  AddRef(Behaviour(n2, "f")->GetInputPropertyRefs(), QStringLiteral("{P3}"));
  AddRef(Behaviour(n2, "f")->GetInputPropertyRefs(), QStringLiteral("{P1}"));
  // A reference on the norm's ground model asks the ground mass itself for P3. It ends up in the
  // values of the ground mass and is independent of any unit's behaviour.
  AddRef(n1->GroundModel()->GetGMInputPropertyRefs(), QStringLiteral("{P3}"));
  TGClass_KelvorO_GroundUnit* unit = WithBottoms({2}).at(0);
  // The behaviour is chosen before the analysis is added, because adding it prepares the values
  // and these depend on the behaviour.
  unit->SetGroundBehaviour(QStringLiteral("f"));
  AddAnalysis(a);  // prepares the owner's values
  QStringList guids;
  for (TGClass_InputPropertyValue* v : unit->GetInputPropertiesValues()->Values())
    if (v->FVisible) guids << v->PropertyGUID();
  EXPECT_EQ(guids, (QStringList{QStringLiteral("{P1}"), QStringLiteral("{P3}")}));
  EXPECT_TRUE(unit->HasConfigAnalysis);
  ASSERT_EQ(Mass()->GetGroundModelPropertiesValues()->Values().size(), 1);
  EXPECT_EQ(Mass()->GetGroundModelPropertiesValues()->Values().at(0)->PropertyGUID(), QStringLiteral("{P3}"));
  // The bottom depth has an input of its own and is not one of the visible values compared above.
  EXPECT_EQ(unit->GetBottomVariant()->PropertyGUID(), KelvorBottomDepthPropertyGUID);
}

TEST_F(KelvorGroundMass, AConfigurationWithoutTheBottomDepthIsAClearError) {
  // The unit and its bottom are made while the configuration still has the bottom depth; it is
  // removed only afterwards, so the error comes from the preparation alone.
  TGClass_KelvorO_GroundUnit* unit = WithBottoms({2}).at(0);
  Config->GetInputProperties()->FreeCollectionItem(Depth);
  try {
    unit->PrepareGroundUnitProperties();
    // Reached only when nothing was thrown. An exception of another type passes the handler below
    // and fails the test as well.
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Property GMM_ZBOT not found!"));
  }
  // The failed preparation must leave the depth of the unit untouched.
  EXPECT_EQ(unit->Bottom(), 2);
}

TEST_F(KelvorGroundMass, TheCoordinatesNodeNeedsALatitudeField) {
  TGClass_KelvorO_GroundMass* gm = Mass();
  // Loading decides whether there is a coordinates node, so the hook is called again after the
  // fields have changed.
  gm->GObjectClassData_AfterLoad();
  EXPECT_FALSE(gm->HasCoordinates);
  EXPECT_EQ(gm->TreeChildren(), (QList<TG_Quarlo*>{gm->GetKelvorO_Analyses(), gm->GetKelvorO_GroundUnits()}));
  // The value is empty on purpose: the presence of the field decides, not its content.
  Location->Fields.insert(QStringLiteral("LATITUDE"), QString());
  Location->Table.reset();  // an empty table gains its default record
  gm->GObjectClassData_AfterLoad();
  EXPECT_TRUE(gm->HasCoordinates);
  EXPECT_EQ(gm->Q1GROOPTTable()->RecordCount(), 1);
  // The coordinates node is placed before the analyses and the ground units.
  EXPECT_EQ(gm->TreeChildren(),
            (QList<TG_Quarlo*>{gm->Coordinates(), gm->GetKelvorO_Analyses(), gm->GetKelvorO_GroundUnits()}));
  EXPECT_EQ(gm->Coordinates()->GetUserClassName(), QStringLiteral("Coordinates"));
  gm->SetName(QStringLiteral("North"));
  gm->SetTreeName(QStringLiteral("N-1"));
  // Writes the names back to the object's fields, the name to LONGNAME and the tree name to
  // RESOBJNAME, and hands over the coordinates once.
  gm->RefreshFieldContentOnSVObject();
  EXPECT_EQ(Location->Fields.value(QStringLiteral("LONGNAME")), QStringLiteral("North"));
  EXPECT_EQ(Location->Fields.value(QStringLiteral("RESOBJNAME")), QStringLiteral("N-1"));
  EXPECT_EQ(Location->SetCoordsCalls, 1);
  // Without the object's table nothing is copied.
  Location->HasGeneralTable = false;
  Location->Fields.remove(QStringLiteral("LATITUDE"));
  auto other = TKelvorTestLocation::CreateRoot();
  // Cleared before the object is created and loaded, so that neither step finds a table. The
  // record count then stays 0, where the object above gained a default record.
  other->HasGeneralTable = false;
  auto* plain = other->Create<TGClass_KelvorO_GroundMass>();
  plain->GObjectClassData_AfterLoad();
  EXPECT_FALSE(plain->HasCoordinates);
  EXPECT_EQ(plain->Q1GROOPTTable()->RecordCount(), 0);
}

TEST_F(KelvorGroundMass, AResultShowsNoButtonsAndItsUnitsAreAlwaysValid) {
  // This must be the first call of Mass() in the test; WithBottoms() then works on the result
  // instead of creating a generator.
  TGClass_KelvorO_GroundMass* gm = Mass(false);
  QList<TGClass_KelvorO_GroundUnit*> units = WithBottoms({0, 0});
  TCollectionOptions options;
  Units()->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionFrameOption, tcfb_hidebuttons | tcfb_DisableMultiSelect);
  EXPECT_EQ(options.CollectionFrameButton, TCollectionFrameButtons());
  EXPECT_EQ(options.MaxItemCount, 99);
  // Two bottoms of 0 would be refused in a generator, as zero and as not ascending. A result is
  // not checked for this.
  for (TGClass_KelvorO_GroundUnit* u : units) EXPECT_EQ(Invalid(u), QString());
  EXPECT_EQ(Invalid(gm), QString());
  EXPECT_EQ(gm->TreeChildren(), QList<TG_Quarlo*>{gm->GetKelvorO_GroundUnits()});
  // Without a tree name the default name is shown; once set, the tree name takes its place.
  EXPECT_EQ(gm->GetUserClassName(), QStringLiteral("GM#"));
  gm->SetTreeName(QStringLiteral("GM 1/3"));
  EXPECT_EQ(gm->GetUserClassName(), QStringLiteral("GM 1/3"));
  // A generator lists the four buttons and needs an analysis.
  Location->Fields[QStringLiteral("OBJECTOPT")] = QStringLiteral("1");
  Units()->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionFrameButton, tcfbtn_Add | tcfbtn_Insert | tcfbtn_Duplicate | tcfbtn_Delete);
  EXPECT_EQ(Invalid(gm), QStringLiteral("Please add an analysis and select the desired standards on the models."));
}

TEST_F(KelvorGroundMass, TheDisplayNameFormatsTheNumbersAloneSoAPercentUnitIsPlainText) {
  TGClass_KelvorO_GroundUnit* unit = WithBottoms({1, 2.5}).at(1);
  unit->SetGroundType(QStringLiteral("Sand"));
  unit->SetGroundBehaviour(QStringLiteral("f"));
  // The top is the bottom of the unit above. Both depths have one decimal and are padded to four
  // characters, hence the leading blanks.
  EXPECT_EQ(unit->GetUserClassName(), QStringLiteral(" 1.0 m to  2.5 m Sand - frictional"));
  unit->GetBottomVariant()->SetVariationType(ipnt_list);
  unit->GetBottomVariant()->SetInputValueList(QStringLiteral("2.5,3.25"));
  // With a list the smallest value comes first and the largest follows in brackets. 3.25 lies
  // exactly between two values and is rounded up to 3.3.
  EXPECT_EQ(unit->GetUserClassName(), QStringLiteral(" 1.0 m to  2.5(3.3) m Sand - frictional"));
  Depth->GetNumericDefinitions()->SetPropertyUnit(QStringLiteral("%"));
  // The unit text was changed in the property definition, so the unit's properties are prepared
  // again before the name is read.
  unit->PrepareGroundUnitProperties();
  unit->GetBottomVariant()->SetVariationType(ipnt_constant);
  EXPECT_EQ(unit->GetUserClassName(), QStringLiteral(" 1.0 % to  2.5 % Sand - frictional"));
  // A type name that looks like format directives must come out unchanged, which holds only if the
  // finished text is never used as a format itself.
  unit->SetGroundType(QStringLiteral("%s %d"));
  EXPECT_EQ(unit->GetUserClassName(), QStringLiteral(" 1.0 % to  2.5 % %s %d - frictional"));
}

TEST_F(KelvorGroundMass, TheExchangeElementsOfGeneratorAndResult) {
  TGClass_KelvorO_GroundMass* gm = Mass();
  gm->SetGUID(QStringLiteral("{G}"));
  gm->SetName(QStringLiteral("Site"));
  TGClass_KelvorO_GroundUnit* unit = WithBottoms({2}).at(0);
  unit->SetGroundType(QStringLiteral("Sand"));
  unit->SetGroundBehaviour(QStringLiteral("f"));
  unit->GetBottomVariant()->SetInputValue(QStringLiteral("2.00"));
  // Every call writes into a new string and reads gm as it is at that moment, so names set between
  // two calls show up in the next result.
  auto xml = [&](bool use, bool result) {
    QString out;
    QXmlStreamWriter w(&out);
    gm->KelvorXML(w, use, result);
    return out;
  };
  // Shared by both kinds of element: the stored code f is written as the word frictional, for a
  // generator as for a result.
  const QString unitBody = QStringLiteral(
      "<parameter name=\"groundType\" type=\"enum\" value=\"Sand\"/>"
      "<parameter name=\"groundBehaviour\" type=\"enum\" value=\"frictional\"/>");
  const QString generator = xml(true, false);
  EXPECT_TRUE(generator.startsWith(QStringLiteral(
      "<GroundmassModelGenerator use-in-object-ids=\"yes\" name=\"Site\" guid=\"{G}\"><GroundUnitGenerator>") + unitBody))
      << generator.toStdString();
  EXPECT_TRUE(generator.contains(QStringLiteral("GMM_ZBOT"))) << generator.toStdString();
  EXPECT_TRUE(generator.endsWith(QStringLiteral("</GroundUnitGenerator></GroundmassModelGenerator>")));
  // When the flag is off the attribute is left out altogether and not written as no.
  EXPECT_TRUE(xml(false, false).startsWith(QStringLiteral("<GroundmassModelGenerator name=\"Site\" guid=\"{G}\">")));
  gm->SetVariationName(QStringLiteral("v1"));
  gm->SetTreeName(QStringLiteral("t1"));
  gm->SetFullName(QStringLiteral("f1"));
  // The flag is on here too, but the result element has no such attribute; it carries the
  // variation, the tree name and the full name instead.
  const QString result = xml(true, true);
  EXPECT_TRUE(result.startsWith(QStringLiteral(
      "<GroundmassModel variation=\"v1\" tree-name=\"t1\" full-name=\"f1\" name=\"Site\" guid=\"{G}\"><GroundUnit>") +
      unitBody))
      << result.toStdString();
}

}  // namespace
