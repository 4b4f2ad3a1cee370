// Structure lists: look-ups, the physical takeover (short definitions refused), flags,
// deletion and insertion, the unit protocol and the preparation for a comparison; field
// dependency chains and the code-scanner configuration.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objectmodel/FakeViewHandlers.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ObjectTypeHolderStandIn.h"
#include "support/TestSupport.h"
#include "tables/PhysicalTableStandIn.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

class TableStructures : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    // Fixes the language because visible texts are compared literally, such as the refusal message
    // with its column counts and the captions "Dependency" and "Data field".
    UserLanguage = gstr_english;
    List = TGClass_TableStructures::CreateRoot();
    Source = TGClass_TableStructure::CreateRoot();
    Source->Description()->SetTab_Desc(QStringLiteral("LOCHEAD"));
    // The order matters: PRJ_ID is field 0 and NAME field 1, and the tests address them by these
    // indexes.
    Source->FieldDefs()->AddTextFieldDef(QStringLiteral("PRJ_ID"), 10);
    Source->FieldDefs()->AddTextFieldDef(QStringLiteral("NAME"), 20);
  }
  // Builds a definition from the first Columns names, so Columns must not exceed the four entries
  // of names. Length and physical index rise with the position: NAME at i = 1 gets length 30 + 1 =
  // 31 and index 10 + 1 = 11. Neither equals a length in Source, so a test can tell which side a
  // value came from.
  TPhysTabDef Phys(int Columns) const {
    TPhysTabDef def;
    const char* names[] = {"PRJ_ID", "NAME", "EXTRA", "MORE"};
    for (int i = 0; i < Columns; ++i) def.Add({QString::fromLatin1(names[i]), quardft_Text, quint8(30 + i), 0, 7, 10 + i});
    return def;
  }
  // Gathers the descriptors in list order, so that one comparison covers number, order and
  // spelling of the structures.
  QStringList Descriptors() const {
    QStringList d;
    for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(List.get())) d << s->StructureDescriptor();
    return d;
  }
  TQuarloPtr<TGClass_TableStructures> List;
  TQuarloPtr<TGClass_TableStructure> Source;
};
}  // namespace

TEST_F(TableStructures, DatabaseStructureTakesThePhysicalColumns) {
  // The physical columns are PRJ_ID, NAME and EXTRA. With true as the last argument PRJ_ID is left
  // out, which gives two fields instead of three.
  List->AddDatabaseStructure(*Source, Phys(3), true);
  ASSERT_EQ(List->Count(), 1);
  TGClass_TableStructure* s = List->Structure(0);
  // The list must work on an object of its own, because it overwrites lengths and indexes with the
  // physical values and would otherwise change the caller's structure.
  EXPECT_NE(s, Source.get());
  ASSERT_EQ(s->FieldDefs()->Count(), 2);  // PRJ_ID removed, EXTRA appended
  EXPECT_EQ(s->FieldDefs()->GetFieldName(0), QStringLiteral("NAME"));
  // NAME was physical column 1 and carries that column's length, 31, instead of the 20 set in
  // Source. Its PhysicalIndex stays 11 although the field has moved up to index 0, so the two
  // indexes must not be mixed up.
  EXPECT_EQ(s->FieldDefs()->Field(0)->Field_Len(), 31);
  EXPECT_EQ(s->FieldDefs()->Field(0)->PhysicalIndex, 11);
  EXPECT_EQ(s->FieldDefs()->GetFieldName(1), QStringLiteral("EXTRA"));
  EXPECT_EQ(Source->FieldDefs()->Field(1)->Field_Len(), 20);  // the source is not touched

  // A present descriptor (in any letter case) changes nothing, whatever the definition says.
  TQuarloPtr<TGClass_TableStructure> other = TGClass_TableStructure::CreateRoot();
  other->Description()->SetTab_Desc(QStringLiteral("lochead"));
  // Phys(4) offers one column more than the first call did; the field count staying at 2 shows
  // that the existing entry is not rebuilt.
  List->AddDatabaseStructure(*other, Phys(4), false);
  EXPECT_EQ(List->Count(), 1);
  EXPECT_EQ(List->Structure(0)->FieldDefs()->Count(), 2);
}

TEST_F(TableStructures, ShortPhysicalDefinitionIsRefusedAndAppendsNothing) {
  // Catching by hand gives access to the message as well as the code. The message sets the 1
  // column of Phys(1) against the 2 fields of Source. If nothing is thrown, ADD_FAILURE records it
  // and the test goes on to the count below.
  try {
    List->AddDatabaseStructure(*Source, Phys(1), false);
    ADD_FAILURE() << "a physical definition shorter than the structure was taken";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_PhysicalTableTooShort);
    EXPECT_EQ(e.Message(), QStringLiteral("The physical table LOCHEAD has 1 columns, but its structure has 2 fields."));
  }
  // A refused structure must not stay behind in the list; one that was appended before the length
  // check and left there would count here.
  EXPECT_EQ(List->Count(), 0);
  EXPECT_EQ(ErrorOf([&] { List->AddDatabaseStructure(*Source, Phys(0), true); }), QX_PhysicalTableTooShort);
  EXPECT_EQ(List->Count(), 0);
  // Two columns for two fields is the smallest definition that is accepted, since only a shorter
  // one is refused. The expected 0 stands for no error, and the count of 1 confirms it.
  EXPECT_EQ(ErrorOf([&] { List->AddDatabaseStructure(*Source, Phys(2), false); }), 0);
  EXPECT_EQ(List->Count(), 1);
}

TEST_F(TableStructures, FlagsDeletionAndInsertion) {
  List->AddTableStructure(QStringLiteral("LOCHEAD"));
  List->AddTableStructure(QStringLiteral("LAYERS"));
  // Differs from the first descriptor in letter case only, so the deletion of LOCHEAD further down
  // must leave neither spelling in the list.
  List->AddTableStructure(QStringLiteral("lochead"));
  // False from StructureChecked has two meanings: the structure is missing, or it is there without
  // its flag, as LAYERS is two lines on. The result of SetStructureFlag does tell the two apart.
  EXPECT_FALSE(List->StructureChecked(QStringLiteral("MISSING")));
  EXPECT_FALSE(List->SetStructureFlag(QStringLiteral("MISSING")));
  EXPECT_FALSE(List->StructureChecked(QStringLiteral("LAYERS")));
  EXPECT_TRUE(List->SetStructureFlag(QStringLiteral("layers")));
  EXPECT_TRUE(List->StructureChecked(QStringLiteral("LAYERS")));
  EXPECT_TRUE(List->HasTable(QStringLiteral("Layers")));

  List->DeleteTableStructure(QStringLiteral("LOCHEAD"));
  EXPECT_EQ(Descriptors(), QStringList{QStringLiteral("LAYERS")});

  TGClass_TableStructure* layers = List->Structure(0);
  layers->FieldDefs()->AddTextFieldDef(QStringLiteral("DEPTH"), 10);
  layers->FieldDefs()->AddTextFieldDef(QStringLiteral("KEEP"), 10);
  TQuarloPtr<TGClass_TableStructures> other = TGClass_TableStructures::CreateRoot();
  TGClass_TableStructure* source = other->AddTableStructure(QStringLiteral("layers"));
  // The source list mixes matches and strangers: depth meets DEPTH despite its letter case, while
  // NEWFIELD has no partner in LAYERS and ABSENT none in List.
  source->FieldDefs()->AddTextFieldDef(QStringLiteral("depth"), 40)->SetField_Long(QStringLiteral("Depth new"));
  source->FieldDefs()->AddTextFieldDef(QStringLiteral("NEWFIELD"), 10);
  other->AddTableStructure(QStringLiteral("ABSENT"))->FieldDefs()->AddTextFieldDef(QStringLiteral("X"), 1);
  // Insertion updates only what both sides have. DEPTH goes from length 10 to 40 and takes the new
  // long name, KEEP is left alone, and neither NEWFIELD nor ABSENT is added. The pointer layers is
  // read again afterwards, so the structure has to be changed in place, not replaced.
  List->InsertStructures(*other);
  EXPECT_EQ(Descriptors(), QStringList{QStringLiteral("LAYERS")});
  ASSERT_EQ(layers->FieldDefs()->Count(), 2);
  EXPECT_EQ(layers->FieldDefs()->Field(0)->Field_Long(), QStringLiteral("Depth new"));
  EXPECT_EQ(layers->FieldDefs()->Field(0)->Field_Len(), 40);
  EXPECT_EQ(layers->FieldDefs()->GetFieldName(1), QStringLiteral("KEEP"));
}

TEST_F(TableStructures, UnknownUnitsGetOneHeaderPerStructureWithLines) {
  // Has no field and so nothing to report; it must not produce a header.
  List->AddTableStructure(QStringLiteral("CLEAN"));
  TGClass_TableStructure* second = List->AddTableStructure(QStringLiteral("SECOND"));
  second->FieldDefs()->AddDoubleFieldDef(QStringLiteral("WEIGHT"))->SetField_Unit(QStringLiteral("zz"));
  // The entry already present shows that the detection appends to the protocol and does not clear
  // it.
  QStringList protocol{QStringLiteral("before")};
  List->DetectUnknownUnitSymbols(protocol);
  const QString crlf = QStringLiteral("\r\n");
  ASSERT_EQ(protocol.size(), 3);
  EXPECT_EQ(protocol[0], QStringLiteral("before"));
  // The whole header is a single entry with line breaks inside it. That is why the protocol ends
  // with three entries: the old one, the header of SECOND and one line for its field.
  EXPECT_EQ(protocol[1], crlf + QString(80, u'_') + crlf + QStringLiteral("Table:") + crlf + QStringLiteral("SECOND") + crlf);
  EXPECT_EQ(protocol[2], QStringLiteral("WEIGHT: zz"));
}

TEST_F(TableStructures, PrepareForDBCompareEmptiesTheRulesAndTheScanner) {
  TGClass_TableStructure* s = List->AddTableStructure(QStringLiteral("T"));
  s->Plausibilities()->AddPlausibility();
  s->CalcFormulas()->AddCalcFormula();
  s->FieldDependencyDefs()->AddFieldDependencyDef(QStringLiteral("chain"));
  // The pointer is kept and read again after the preparation, so the scanner configuration must be
  // emptied in place.
  TGClass_CodeScanConfig* scan = s->CodeScanConfig();
  scan->SetNewRecord(true);
  scan->SetNewRecordCodeField(QStringLiteral("CODE"));
  scan->SetNewRecordSelectField(QStringLiteral("NEXT"));
  scan->SetNewRecordComplete(true);
  scan->Formulas()->AddCalcFormula();
  TGClass_CalcFormula* fps = s->CalcFormulas()->AddCalcFormula();
  // Bit 10 of the options marks the formula that the unit conversion drops. The formula added
  // earlier lacks the bit and stays, which takes the count from 2 to 1.
  fps->SetOptions(1 << 10);
  List->ConvertDynamicUnitToUCSSystem();
  EXPECT_EQ(s->CalcFormulas()->Count(), 1);  // the unit-settings formula dropped

  List->PrepareForDBCompare();
  EXPECT_EQ(s->Plausibilities()->Count(), 0);
  EXPECT_EQ(s->CalcFormulas()->Count(), 0);
  EXPECT_EQ(s->FieldDependencyDefs()->Count(), 0);
  EXPECT_FALSE(scan->NewRecord());
  EXPECT_TRUE(scan->NewRecordCodeField().isEmpty());
  EXPECT_TRUE(scan->NewRecordSelectField().isEmpty());
  EXPECT_FALSE(scan->NewRecordComplete());
  EXPECT_EQ(scan->Formulas()->Count(), 0);
}

TEST_F(TableStructures, FieldDependencyChains) {
  TQuarloPtr<TGClass_FieldDependencyDefs> defs = TGClass_FieldDependencyDefs::CreateRoot();
  TGClass_FieldDependencyDef* single = defs->AddFieldDependencyDef(QStringLiteral("single"));
  single->FieldDependencies()->AddFieldDependency(QStringLiteral("REGION"));
  // The first field of a chain has no predecessor to restrict it, so a chain of one field gives an
  // empty answer even for a field it contains.
  EXPECT_TRUE(single->RestrictingFieldOf(QStringLiteral("REGION")).isEmpty());

  TGClass_FieldDependencyDef* chain = defs->AddFieldDependencyDef(QString());
  for (const char* n : {"A", "B", "C"}) chain->FieldDependencies()->AddFieldDependency(QString::fromLatin1(n));
  EXPECT_TRUE(chain->RestrictingFieldOf(QStringLiteral("A")).isEmpty());
  // The answer is the direct predecessor in the chain A, B, C: B for C and A for B. The search
  // ignores letter case, and the result has the spelling stored in the chain. A name outside the
  // chain gives an empty string, the same as the first field does.
  EXPECT_EQ(chain->RestrictingFieldOf(QStringLiteral("c")), QStringLiteral("B"));
  EXPECT_EQ(chain->RestrictingFieldOf(QStringLiteral("B")), QStringLiteral("A"));
  EXPECT_TRUE(chain->RestrictingFieldOf(QStringLiteral("D")).isEmpty());
  QStringList names{QStringLiteral("kept")};
  // GetFieldNames appends in chain order and leaves the entries already in the list in front.
  chain->GetFieldNames(names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("kept"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

  // This definition was added with an empty name and falls back to a general caption, whereas a
  // named one shows its name.
  EXPECT_EQ(chain->GetUserClassName(), QStringLiteral("Dependency"));
  EXPECT_EQ(single->GetUserClassName(), QStringLiteral("single"));
  EXPECT_EQ(defs->GetUserClassName(), QStringLiteral("Dependencies"));
  TQuarloPtr<TGClass_FieldDependency> empty = TGClass_FieldDependency::CreateRoot();
  EXPECT_EQ(empty->GetUserClassName(), QStringLiteral("Data field"));

  // The chain's fields survive a stored round trip in their order.
  TQuarloPtr<TGClass_FieldDependencyDefs> loaded = TGClass_FieldDependencyDefs::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(defs->SaveQuarloClassToBytes()));
  QStringList loadedNames;
  // Item 1 is the unnamed chain, because single was added before it.
  ItemAs<TGClass_FieldDependencyDef>(loaded.get(), 1)->GetFieldNames(loadedNames);
  EXPECT_EQ(loadedNames, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}


TEST_F(TableStructures, TreeNodesOfAStructureAndItsScanner) {
  RegisterObjectTypeHolderStandIn();
  TQuarloPtr<TGClass_ObjectTypeDefinitionsHolder> holder = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
  // The structure is created inside a holder because one standing alone shows no children, as the
  // end of this test checks.
  TGClass_TableStructure* s = holder->Tables()->AddTableStructure(QStringLiteral("LOCHEAD"));
  s->Description()->SetTab_Type(1);
  s->Description()->SetTab_Opt(1);  // main table
  s->CodeScanConfig()->Formulas()->AddCalcFormula()->SetName(QStringLiteral("F"));

  FakeTreeHandler tree;
  s->TreeViewUI_AddRootClassTree(&tree);
  ASSERT_EQ(tree.Roots.size(), 1);
  QList<TG_Quarlo*> shown;
  for (const FakeTreeHandler::Node* n : tree.Roots[0]->Children) shown << n->Data;
  const QList<TG_Quarlo*> expected{s->Description()->DisplayName_LocalizeStrings(),
                                   s->FieldDefs(),
                                   s->InputMasksRef.get(),
                                   s->Plausibilities(),
                                   s->CalcFormulas(),
                                   s->FieldDependencyDefs(),
                                   s->CodeScanConfig(),
                                   s->Description()->Tab_ExtOptions()->TableExtOption_MainTab()};
  // Lists are compared element by element, so the order of the nodes is fixed too. The elements
  // are pointers: each node must carry the structure's own object, not a copy.
  EXPECT_EQ(shown, expected);
  // The scanner's formulas are not shown while no new record is made; they stay stored.
  const FakeTreeHandler::Node* scanner = tree.Roots[0]->Children[6];
  // Child 6 is the node of CodeScanConfig, by the order checked above.
  EXPECT_TRUE(scanner->Children.isEmpty());
  // The scanner hangs in the first tree as a child, so both connections are cleared before it
  // becomes the root of a second tree.
  s->TreeViewUI_ClearConnection();
  s->TreeViewUI_ClearChildsConnection();

  s->CodeScanConfig()->SetNewRecord(true);
  FakeTreeHandler second;
  s->CodeScanConfig()->TreeViewUI_AddRootClassTree(&second);
  ASSERT_EQ(second.Roots.size(), 1);
  ASSERT_EQ(second.Roots[0]->Children.size(), 1);
  EXPECT_EQ(second.Roots[0]->Children[0]->Data, s->CodeScanConfig()->Formulas());
  s->CodeScanConfig()->TreeViewUI_ClearChildsConnection();
  s->CodeScanConfig()->TreeViewUI_ClearConnection();
  // Showing the tree and clearing it must leave the stored formula untouched.
  EXPECT_EQ(s->CodeScanConfig()->Formulas()->Count(), 1);

  // A stand-alone structure shows no children.
  TQuarloPtr<TGClass_TableStructure> alone = TGClass_TableStructure::CreateRoot();
  FakeTreeHandler third;
  alone->TreeViewUI_AddRootClassTree(&third);
  EXPECT_TRUE(third.Roots[0]->Children.isEmpty());
  alone->TreeViewUI_ClearConnection();
}

namespace {
// The nodes under the root of a tree, one level down: their objects.
QList<TG_Quarlo*> NodesBelow(const FakeTreeHandler::Node* ANode) {
  QList<TG_Quarlo*> shown;
  for (const FakeTreeHandler::Node* n : ANode->Children) shown << n->Data;
  return shown;
}
}  // namespace

// What a structure list shows depends on where it stands: alone (its unit settings) only the
// structures with a double field with a unit and those fields; with compare information every
// structure and field; inside an object type the structures as they are.
TEST_F(TableStructures, TheListsTreeFollowsItsOwner) {
  TGClass_TableStructure* a = List->AddTableStructure(QStringLiteral("A"));
  TGClass_FieldDef* name = a->FieldDefs()->AddTextFieldDef(QStringLiteral("NAME"), 20);
  TGClass_FieldDef* height = a->FieldDefs()->AddField(QStringLiteral("HEIGHT"), QStringLiteral("N"), 10, 2);
  height->SetField_Unit(QStringLiteral("m"));
  // Numeric, but without decimals and without a unit, so the stand-alone view leaves it out just
  // like the text field NAME. Of all fields here only HEIGHT, with 2 decimals and the unit m,
  // qualifies, and B drops out because it has no such field.
  TGClass_FieldDef* count = a->FieldDefs()->AddField(QStringLiteral("COUNT"), QStringLiteral("N"), 10, 0);
  TGClass_TableStructure* b = List->AddTableStructure(QStringLiteral("B"));
  TGClass_FieldDef* text = b->FieldDefs()->AddTextFieldDef(QStringLiteral("TEXT"), 20);
  {
    FakeTreeHandler tree;
    List->TreeViewUI_AddRootClassTree(&tree);
    ASSERT_EQ(tree.Roots.size(), 1);
    ASSERT_EQ(NodesBelow(tree.Roots[0]), QList<TG_Quarlo*>({a}));
    EXPECT_EQ(NodesBelow(tree.Roots[0]->Children[0]), QList<TG_Quarlo*>({height}));
    // Cleared before the block ends, so that the list is not left connected to a handler that no
    // longer exists.
    List->TreeViewUI_ClearConnection();
  }
  {
    Compare_QuarloCompareNeeded(List.get());
    FakeTreeHandler tree;
    List->TreeViewUI_AddRootClassTree(&tree);
    // A has two nodes here, at 0 and 1, and B follows at 2. The full set of A's fields is checked
    // on the node at index 1, so the indexes below depend on this order.
    ASSERT_EQ(NodesBelow(tree.Roots[0]), QList<TG_Quarlo*>({a, a, b}));
    EXPECT_EQ(NodesBelow(tree.Roots[0]->Children[1]), QList<TG_Quarlo*>({name, height, count}));
    EXPECT_EQ(NodesBelow(tree.Roots[0]->Children[2]), QList<TG_Quarlo*>({text}));
    List->TreeViewUI_ClearConnection();
    Compare_QuarloCompareClear(List.get());
  }
  RegisterObjectTypeHolderStandIn();
  TQuarloPtr<TGClass_ObjectTypeDefinitionsHolder> holder = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
  // Has no field at all and is still shown, which proves that the unit filter does not apply
  // inside an object type.
  TGClass_TableStructure* inside = holder->Tables()->AddTableStructure(QStringLiteral("LOCHEAD"));
  {
    FakeTreeHandler tree;
    holder->Tables()->TreeViewUI_AddRootClassTree(&tree);
    EXPECT_EQ(NodesBelow(tree.Roots[0]), QList<TG_Quarlo*>({inside}));
    holder->Tables()->TreeViewUI_ClearConnection();
  }
}

// A field's help topic, its caption from a record, its depth name and its tree.
TEST_F(TableStructures, FieldDefinitionsHelpCaptionDepthAndTree) {
  TGClass_FieldDef* f = Source->FieldDefs()->Field(1);
  EXPECT_EQ(f->HelpClassID(), 8079);

  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  // The caption is read from column 7 of the record, so the table needs the eight fields F0 to F7.
  for (int i = 0; i < 8; ++i) table->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("F%1").arg(i), 40);
  TGClass_Record* record = table->AppendRecord();
  record->SetValue(7, QStringLiteral("Name of the borehole"));
  f->CollectionItemFromRecord(record);
  EXPECT_EQ(f->Field_Long(), QStringLiteral("Name of the borehole"));
  f->CollectionItemFromRecord(table.get());  // no record: nothing
  EXPECT_EQ(f->Field_Long(), QStringLiteral("Name of the borehole"));

  const struct {
    const char* Name;
    // Letter case is ignored, and a leading G or one prefix with a colon is accepted. Two prefixes
    // are not, and the match must reach the end of the name, so DEPTHS and TAB:DEPTHX fail.
    bool Depth;
  } names[] = {{"DEPTH", true}, {"gdepth", true}, {"TAB:DEPTH", true}, {"A:B:DEPTH", false}, {"DEPTHS", false},
               {"TAB:DEPTHX", false}};
  for (const auto& n : names) {
    f->SetField_Name(QString::fromLatin1(n.Name));
    EXPECT_EQ(f->IsDEPTHField(), n.Depth) << n.Name;
  }

  // The captions' node only while the field carries compare information.
  for (const bool compared : {false, true}) {
    if (compared) Compare_QuarloCompareNeeded(f);
    FakeTreeHandler tree;
    f->TreeViewUI_AddRootClassTree(&tree);
    ASSERT_EQ(tree.Roots.size(), 1);
    EXPECT_EQ(NodesBelow(tree.Roots[0]),
              compared ? QList<TG_Quarlo*>({f->Field_LongLocalizeStrings()}) : QList<TG_Quarlo*>())
        << compared;
    f->TreeViewUI_ClearConnection();
  }
  Compare_QuarloCompareClear(f);
}
