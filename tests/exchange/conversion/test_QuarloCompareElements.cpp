// The compare tree: equal states and pruning, the walks that collect marked elements, the
// filtered children, the structure descriptor of layer versions, the compare object that
// frees itself, the developer documentation's stream and the change protocol.
#include <gtest/gtest.h>

#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_DataChangeProtocol.h"
#include "exchange/conversion/TG_QuarloCompareElements.h"
#include "exchange/conversion/TG_QuarloDeveloperDocumentation.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Builds compare trees by hand, with no database behind them, and checks how elements answer for
// their states, actions, images and place in the tree. The fixture gives its tests one root list
// holding one compare object; a test hangs elements below it, sets a destination and a source
// state on them, runs a walk or a pruning step and looks at what is left. The root holds the tree,
// so the plain element pointers in the tests are good just until their element is removed. The
// last two tests need no tree: they register the classes themselves and start from a root of their
// own.
class CompareElements : public ::testing::Test {
 protected:
  // Classes are registered before the root is created. The string resources are needed as well,
  // because the image test compares a class name with a resource text.
  void SetUp() override {
    RegisterConversionClasses();
    LoadAllStringResources();
    Objects = TGClass_QuarloCompareObjects::CreateRoot();
    Object = Objects->AddCompareObject();
  }
  // Creates the child through its parent, so the returned pointer is a view into the tree and
  // nothing the test has to free. The state order is destination first, then source. Without an
  // action argument the element carries CmpElAction_Nothing.
  template <class T>
  static T* Add(TGClass_QuarloCompareElement* parent, TCompareElementType type, TClassCompareState d,
                TClassCompareState s, TCompareElementAction action = CmpElAction_Nothing) {
    T* e = parent->AddChildElement<T>();
    e->SetElementType(type);
    e->SetCompareStates(d, s);
    e->SetElementAction(action);
    return e;
  }
  TQuarloPtr<TGClass_QuarloCompareObjects> Objects;
  // Held by Objects. Once CheckRemoveMySelf has returned true the pointer must not be used again.
  TGClass_QuarloCompareObject* Object = nullptr;
};

TEST_F(CompareElements, SameStatesAndUpdateElements) {
  auto* e = Object->AddElement<TGClass_QuarloCompareElement>();
  struct Case {
    TClassCompareState d, s;
    bool same;
  };
  // Two equal values are not enough: differing/differing and unknown/unknown pair the same state,
  // yet the answer is false. Among these cases just SameClass on both sides or MissingClass on
  // both sides count as equal.
  for (const Case& c : {Case{ccmpst_SameClass, ccmpst_SameClass, true}, Case{ccmpst_MissingClass, ccmpst_MissingClass, true},
                        Case{ccmpst_NewClass, ccmpst_MissingClass, false},
                        Case{ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent, false},
                        Case{ccmpst_Unknown, ccmpst_Unknown, false}}) {
    e->SetCompareStates(c.d, c.s);
    EXPECT_EQ(e->SameClassState(), c.same) << int(c.d) << "," << int(c.s);
  }
  // The border is the enumerator's number, so a new element type put in before 3 would shift which
  // types count as update elements.
  for (int t = 0; t <= 5; ++t) {
    e->SetElementType(TCompareElementType(t));
    EXPECT_EQ(e->IsUpdateElement(), t >= 3) << t;
  }
}

TEST_F(CompareElements, ActionWalksAndDeleteActions) {
  auto* group = Object->AddElement<TGClass_QuarloCompareElement>();
  group->SetElementType(CmpEl_LayerDataGroup);
  auto* table = Add<TGClass_QuarloCompareElementTable>(group, CmpEl_DataTable, ccmpst_SameClassPropsDifferent,
                                                       ccmpst_SameClassPropsDifferent, CmpElAction_DeleteDest);
  auto* rec = Add<TGClass_QuarloCompareElementRecord>(table, CmpEl_Record, ccmpst_NewClass, ccmpst_MissingClass,
                                                      CmpElAction_Source2Dest);
  auto* other = Add<TGClass_QuarloCompareElementTable>(group, CmpEl_DataTable, ccmpst_SameClassPropsDifferent,
                                                       ccmpst_SameClassPropsDifferent, CmpElAction_Source2Dest);
  TQuarloCompareElementList actions;
  // Looks at the direct children alone: rec has an action too, but sits below table and is not
  // collected.
  group->GetChildActionElements(actions);
  EXPECT_EQ(actions, (TQuarloCompareElementList{table, other}));
  TQuarloCompareElementList updates;
  // Goes down the whole tree and lists a parent before its children, hence table, rec, other. The
  // group has no action and is left out.
  Object->GetUpdateElements(updates);
  EXPECT_EQ(updates, (TQuarloCompareElementList{table, rec, other}));
  EXPECT_TRUE(Object->HasDeleteDestElements(updates));  // rec: only in the destination

  // Takes table out together with rec below it. Both pointers, and the entries for them in actions
  // and updates, must not be followed afterwards.
  group->RemoveDeletedDestChilds();
  EXPECT_EQ(group->ChildElements(), (TQuarloCompareElementList{other}));
}

TEST_F(CompareElements, PruningRemovesEqualElementsThenEmptiedGroups) {
  auto* general = Object->AddElement<TGClass_QuarloCompareElementRecord>();
  general->SetElementType(CmpEl_Record);
  general->SetCompareStates(ccmpst_MissingClass, ccmpst_MissingClass);  // (6, 6) counts as equal
  auto* group = Object->AddElement<TGClass_QuarloCompareElement>();
  group->SetElementType(CmpEl_LayerDataGroup);
  // The version is marked as differing, so its own states do not remove it. It goes because its
  // two equal children go and leave it empty, and the group then follows for the same reason.
  auto* version = Add<TGClass_QuarloCompareElementTable>(group, CmpEl_LayerVersion, ccmpst_SameClassPropsDifferent,
                                                         ccmpst_SameClassPropsDifferent);
  Add<TGClass_QuarloCompareElementRecord>(version, CmpEl_Record, ccmpst_SameClass, ccmpst_SameClass);
  Add<TGClass_QuarloCompareElementTable>(version, CmpEl_DataTable, ccmpst_SameClass, ccmpst_SameClass);

  Object->RemoveSameElements();
  EXPECT_TRUE(Object->Elements().isEmpty());  // the version, then its group, went
  // With no elements left the compare object takes itself out of Objects, so the second half needs
  // a new one.
  EXPECT_TRUE(Object->CheckRemoveMySelf());
  EXPECT_TRUE(Objects->Objects().isEmpty());

  // A differing element keeps its group.
  TGClass_QuarloCompareObject* kept = Objects->AddCompareObject();
  auto* g2 = kept->AddElement<TGClass_QuarloCompareElement>();
  g2->SetElementType(CmpEl_LayerDataGroup);
  // A differing data table stays although it has no children, whereas the emptied version above
  // was dropped.
  Add<TGClass_QuarloCompareElementTable>(g2, CmpEl_DataTable, ccmpst_MissingClass, ccmpst_NewClass);
  kept->RemoveSameElements();
  EXPECT_EQ(kept->Elements().size(), 1);
  EXPECT_FALSE(kept->CheckRemoveMySelf());
}

TEST_F(CompareElements, FilteredChildrenAndRecordStates) {
  auto* table = Object->AddElement<TGClass_QuarloCompareElementTable>();
  auto* main = Add<TGClass_QuarloCompareElementRecord>(table, CmpEl_Record, ccmpst_SameClassPropsDifferent,
                                                       ccmpst_SameClassPropsDifferent);
  main->SetRecordType(CmpRecType_ComponentMainLayer);
  auto* v1 = Add<TGClass_QuarloCompareElementRecordValue>(main, CmpEl_Undefined, ccmpst_SameClass, ccmpst_SameClass);
  // Placed between the two values, so the class filter has to skip it and still return v1 before
  // v2.
  auto* sub = Add<TGClass_QuarloCompareElementRecord>(main, CmpEl_Record, ccmpst_NewClass, ccmpst_MissingClass);
  sub->SetRecordType(CmpRecType_ComponentSubLayer);
  auto* v2 = Add<TGClass_QuarloCompareElementRecordValue>(main, CmpEl_Undefined, ccmpst_NewClass, ccmpst_MissingClass);

  EXPECT_EQ(main->ChildClassElements(TGClass_QuarloCompareElementRecordValue::StaticClass()).ToList(),
            (TQuarloCompareElementList{v1, v2}));
  EXPECT_EQ(main->ChildClassElements(TGClass_QuarloCompareElementRecord::StaticClass()).ToList(),
            (TQuarloCompareElementList{sub}));
  EXPECT_TRUE(main->HasDifferentRecordValues());
  // v2 makes this true: its states are new in the destination and missing in the source, a value
  // that taking over the source would delete.
  EXPECT_TRUE(main->HasDeleteDestinationRecordValues());
  main->CheckRecordSameClassState();
  EXPECT_EQ(main->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  // Passes the state to the record itself, on both sides, and to its value children.
  main->AfterFullUpdateRecord(ccmpst_SameClass);
  EXPECT_EQ(v2->DestinationCompareState(), ccmpst_SameClass);
  EXPECT_EQ(sub->DestinationCompareState(), ccmpst_NewClass);  // a sub-layer is no value
  EXPECT_EQ(main->SourceCompareState(), ccmpst_SameClass);
  // The table still has a differing descendant (the sub-layer).
  table->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
  // Looks below the direct children: main is already equal, and sub, one level deeper, still holds
  // the table at differing. Once sub is equal the same call turns the table to SameClass.
  table->CheckCompareState();
  EXPECT_EQ(table->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  sub->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  table->CheckCompareState();
  EXPECT_EQ(table->DestinationCompareState(), ccmpst_SameClass);
  // Record ids are 32-bit: 40000 and 65536 stay as they are.
  sub->SetDestinationRecordID(40000);
  table->SetLoadDestinationRecordID(65536);
  EXPECT_EQ(sub->DestinationRecordID(), 40000);
  EXPECT_EQ(table->LoadDestinationRecordID(), 65536);
}

TEST_F(CompareElements, StructureDescriptorsAndVersionParts) {
  auto* t = Object->AddElement<TGClass_QuarloCompareElementTable>();
  // Version tables share the structure of SV_V0001, whatever number follows the prefix and however
  // many digits it has. The prefix is case-sensitive, and a name without it comes back unchanged.
  for (const auto& [desc, expected] : {std::pair{"SV_V0007", "SV_V0001"}, std::pair{"SV_V12", "SV_V0001"},
                                       std::pair{"sv_v0007", "sv_v0007"}, std::pair{"GSASCH", "GSASCH"}}) {
    t->SetDestinationDescriptor(QString::fromLatin1(desc));
    EXPECT_EQ(t->StructureDescriptor(), QString::fromLatin1(expected)) << desc;
  }
  EXPECT_EQ(t->GetLayerVersionMasterRecord(), nullptr);
  // Has no master type and stands before m, so the lookup must go by record type and not take the
  // first record.
  auto* r = Add<TGClass_QuarloCompareElementRecord>(t, CmpEl_Record, ccmpst_SameClass, ccmpst_SameClass);
  auto* m = Add<TGClass_QuarloCompareElementRecord>(t, CmpEl_Record, ccmpst_SameClass, ccmpst_SameClass);
  m->SetRecordType(CmpRecType_Master);
  auto* vt = Add<TGClass_QuarloCompareElementTable>(t, CmpEl_DataTable, ccmpst_SameClass, ccmpst_SameClass);
  vt->SetTableType(19);
  EXPECT_EQ(t->GetLayerVersionMasterRecord(), m);
  EXPECT_EQ(t->GetLayerVersionTable(), vt);
  EXPECT_EQ(r->CompareObject(), Object);
  EXPECT_EQ(vt->ParentElement<TGClass_QuarloCompareElementTable>(), t);
  // Removes r and m alike, the record type playing no part; both pointers are dead afterwards.
  t->RemoveChildCompareElements(TGClass_QuarloCompareElementRecord::StaticClass());
  EXPECT_EQ(t->ChildElements(), (TQuarloCompareElementList{vt}));
}

TEST_F(CompareElements, Images) {
  auto* v = Object->AddElement<TGClass_QuarloCompareElementRecordValue>();
  for (const auto& [state, image] : {std::pair{ccmpst_SameClass, 423}, std::pair{ccmpst_SameClassPropsDifferent, 452},
                                     std::pair{ccmpst_NewClass, 256}, std::pair{ccmpst_MissingClass, 453},
                                     std::pair{ccmpst_Unknown, 265}}) {
    // No source state is set here: the image follows from the destination's state.
    v->SetDestinationCompareState(state);
    EXPECT_EQ(v->GetImageIndex(), image);
  }
  auto* t = Object->AddElement<TGClass_QuarloCompareElementTable>();
  for (const auto& [type, image] : {std::pair{2, 28}, std::pair{18, 28}, std::pair{19, 28}, std::pair{1, 106}}) {
    t->SetTableType(qint16(type));
    EXPECT_EQ(t->GetImageIndex(), image);
  }
  EXPECT_EQ(Objects->GetUserClassName(), ResStr(1408));
}

TEST(DataChangeProtocol, ListsCountsAndUnknownTypes) {
  RegisterConversionClasses();
  auto p = TGClass_DataChangeProtocol::CreateRoot();
  p->AddParameter(dcpChange, QStringLiteral("A"));
  p->AddParameter(dcpChange, QStringLiteral("B"));
  // 5 and -1 lie outside the known parameter types. Such calls are accepted without an error and
  // leave the lists and counts checked below as they were.
  p->AddParameter(5, QStringLiteral("C"));
  p->AddParameter(-1, QStringLiteral("C"));
  p->AddParameter(dcpError, QStringLiteral("E"));
  EXPECT_EQ(p->ParameterChange(), QStringLiteral("A;B"));
  EXPECT_EQ(p->ParameterChangeCount(), 2);
  EXPECT_EQ(p->ParameterError(), QStringLiteral("E"));
  EXPECT_EQ(p->ParameterErrorCount(), 1);
  EXPECT_TRUE(p->ParameterAdd().isEmpty());
  EXPECT_EQ(p->ParameterAddCount(), 0);
  p->Reset();
  EXPECT_TRUE(p->ParameterChange().isEmpty());
  EXPECT_EQ(p->ParameterChangeCount(), 0);
  EXPECT_EQ(p->ParameterErrorCount(), 0);
}

TEST(DeveloperDocumentation, StreamHeaderAndReadBack) {
  RegisterConversionClasses();
  auto doc = TGClass_QuarloDeveloperDocumentation::CreateRoot();
  // An index past the end, here 0 in an empty collection, gives null instead of an error.
  EXPECT_EQ(doc->QuarloClassDescriptions()->CollectionItemClass(0), nullptr);
  auto* cd = static_cast<TGClass_QuarloClassDescription*>(
      doc->QuarloClassDescriptions()->AddClassToCollection(TGClass_QuarloClassDescription::StaticClass()));
  cd->SetClassID(1456);
  cd->SetQuarloClassName(QStringLiteral("TGClass_QuarloCompareElement"));
  auto* pd = static_cast<TGClass_QuarloPropertyDescription*>(
      cd->QuarloPropertyDescriptions()->AddClassToCollection(TGClass_QuarloPropertyDescription::StaticClass()));
  pd->SetPropertyIndex(1);
  pd->SetPropertyName(QStringLiteral("ElementName"));
  // 255.5 has an exact binary form, so the comparison after reading back may ask for equality
  // without a tolerance.
  pd->SetPropertyMax(255.5);
  auto* ref = static_cast<TGClass_QuarloClassDescriptionRef*>(
      cd->QuarloSubClassDescriptions()->AddClassToCollection(TGClass_QuarloClassDescriptionRef::StaticClass()));
  ref->SetClassIndex(6);
  ref->SetGClassName(QStringLiteral("TG_Quarlo"));
  EXPECT_EQ(pd->GetUserClassName(), QStringLiteral("ElementName"));

  const QByteArray bytes = doc->SaveQuarloClassToBytes();
  const QByteArray id = QByteArrayLiteral("Quarlo-QuarloDeveloperDocumentation");
  ASSERT_TRUE(bytes.contains(id));
  auto back = TGClass_QuarloDeveloperDocumentation::CreateRoot();
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(bytes));
  // Saving what was read must give the same bytes. A property that is written but not read back
  // would show here, even if no check below names it.
  EXPECT_EQ(back->SaveQuarloClassToBytes(), bytes);
  auto* cd2 = QuarloDynCast<TGClass_QuarloClassDescription>(back->QuarloClassDescriptions()->CollectionItemClass(0));
  ASSERT_NE(cd2, nullptr);
  EXPECT_EQ(cd2->ClassID(), 1456);
  auto* pd2 = QuarloDynCast<TGClass_QuarloPropertyDescription>(cd2->QuarloPropertyDescriptions()->CollectionItemClass(0));
  ASSERT_NE(pd2, nullptr);
  EXPECT_EQ(pd2->PropertyMax(), 255.5);

  TCollectionOptions o;
  for (TG_Quarlo* c : {static_cast<TG_Quarlo*>(doc->QuarloClassDescriptions()),
                       static_cast<TG_Quarlo*>(cd->QuarloPropertyDescriptions()),
                       static_cast<TG_Quarlo*>(cd->QuarloSubClassDescriptions())}) {
    // One options record serves all three calls, so a value left over from the collection before
    // would be seen by the next check.
    c->GetCollectionClassInfo(o);
    EXPECT_EQ(o.CollectionFrameOption, tcfb_allbuttons);
    EXPECT_EQ(o.HintRes, 0);
    EXPECT_EQ(o.MinItemCount, 0);
  }
}

}  // namespace
