// Field lists: long-name look-ups, copies and splits, removals, the physical table exchange,
// the interface the database layer uses, SQL names and stored views of another layer.
#include <gtest/gtest.h>

#include "FieldDefTestSupport.h"

#include <functional>
#include <memory>
#include <vector>

#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "dictionaries/TG_ParameterViews.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/PhysicalTableStandIn.h"

namespace {
// Drives one list of field definitions through name look-ups, bulk copies and deletions, the
// exchange with a physical table definition, the database layer's interface, SQL name checks and a
// save and load. The tests fill the List that the base fixture supplies, and they address fields
// by position, so the order of the add calls fixes the expected indices. Names turns a list into
// its descriptors in list order, which lets one comparison cover both content and order. Failures
// show up in three ways: as neutral results such as nullptr, -1 or an empty text, as
// std::out_of_range, or as a numbered error read through ErrorOf.
class FieldDefsExchange : public FieldDefListTest {
 protected:
  QStringList Names(const TGClass_FieldDefs& l) const {
    QStringList n;
    l.GetDescriptorList(n);
    return n;
  }
  void AddNames(std::initializer_list<const char*> names) {
    for (const char* n : names) List->AddField(QString::fromLatin1(n), QStringLiteral("C"), 10, 0);
  }
};

}  // namespace

TEST_F(FieldDefsExchange, LongNameLookupsAndSmallQueries) {
  // The caption carries a bracketed unit for the unit-independent look-up below. The LOC: prefix
  // does not stop the field from being found as the depth field.
  TGClass_FieldDef* depth = List->AddField(QStringLiteral("LOC:GDEPTH"), QStringLiteral("N"), 10, 2, 0, 0,
                                           QStringLiteral("Depth [ft]"));
  depth->SetField_LongPlain(QStringLiteral("Plain depth"));
  depth->SetField_Dic(QStringLiteral("DIC1"));
  TGClass_FieldDef* tab = List->AddField(QStringLiteral("NOTE"), QStringLiteral("C"), 10, 0, 0, 0,
                                         QStringLiteral("Remark\tx"));
  // The look-up for this flagged field passes another text after the tab ("Remark\ty") and still
  // hits, so the part before the tab decides.
  tab->SetOption(FieldOpt::IsMesParamOffset, true);
  List->AddField(QStringLiteral("INVZEND"), QStringLiteral("N"), 10, 2);

  EXPECT_EQ(List->FindFieldDefLong(QStringLiteral("plain DEPTH")), depth);
  EXPECT_EQ(List->FindFieldDefLong(QStringLiteral("Depth [ft]")), nullptr);  // the per-language text is not searched
  // The bracketed unit is left out of the comparison: "Depth [m]" and "Depth [ft]" both come down
  // to "Depth". Trailing blanks do not matter either.
  EXPECT_EQ(List->FindFieldLongDynUnits(QStringLiteral("Depth [m]")), depth);
  EXPECT_EQ(List->FindFieldLongDynUnits(QStringLiteral("Depth   ")), depth);
  EXPECT_EQ(List->FindFieldLongDynUnits(QStringLiteral("Remark\ty")), tab);
  EXPECT_EQ(List->FindFieldLongDynUnits(QStringLiteral("Height [m]")), nullptr);
  EXPECT_EQ(List->GetFieldLongName(0), QStringLiteral("Depth [ft]"));
  // Index 7 lies beyond the three fields and gives an empty text, not an exception.
  EXPECT_TRUE(List->GetFieldLongName(7).isEmpty());

  // One match in the list of names is enough, and case is ignored.
  EXPECT_TRUE(List->HasField(QStringList{"X", "note"}));
  EXPECT_FALSE(List->HasField(QStringList{"X", "Y"}));
  EXPECT_EQ(List->GetFieldDictionaryDesc(QStringLiteral("loc:gdepth")), QStringLiteral("DIC1"));
  EXPECT_TRUE(List->GetFieldDictionaryDesc(QStringLiteral("none")).isEmpty());
  EXPECT_TRUE(List->HasDictionaryDesc(QStringLiteral("dic1")));
  EXPECT_EQ(List->GetFirstPrimarySignField(), 1);
  EXPECT_EQ(List->FindDepthFieldIndex(), 0);
  EXPECT_EQ(List->FindDepthField(), depth);

  // The end depth of samples: the offset field when asked for and present, else INVZEND.
  EXPECT_EQ(List->SAMPLES_GetBestZEndField(true), 2);
  // The new field gets index 3, behind INVZEND at index 2, so the two answers below can be told
  // apart.
  List->AddField(QStringLiteral("___:%BEG+OFF"), QStringLiteral("N"), 10, 2);
  EXPECT_EQ(List->SAMPLES_GetBestZEndField(true), 3);
  EXPECT_EQ(List->SAMPLES_GetBestZEndField(false), 2);
  // The removal moves the offset field from 3 to 2. A caller that did not ask for the offset must
  // now get -1, not that field as a substitute.
  List->RemoveField(QStringLiteral("INVZEND"));
  EXPECT_EQ(List->SAMPLES_GetBestZEndField(false), -1);

  EXPECT_FALSE(List->HasExtendPrMgr_BraskE());
  List->ExtendPrMgr_BraskE();
  EXPECT_TRUE(List->HasExtendPrMgr_BraskE());
  // Three fields are left after the removal, so mid(3) shows just the ones that the extension
  // appended, in their fixed order.
  EXPECT_EQ(Names(*List).mid(3), (QStringList{"PRJ_REPORT", "PRJ_TITLE", "PRJ_CLIENT", "PRJ_GEOPOS", "PRJ_RQCLNT",
                                             "PRJ_RQCONT", "PRJ_RQLTP"}));
  EXPECT_EQ(List->FindFieldDef(QStringLiteral("PRJ_GEOPOS"))->Field_Len(), 10);
  EXPECT_EQ(List->FindFieldDef(QStringLiteral("PRJ_TITLE"))->Field_Long(), QStringLiteral("PRJ_TITLE"));

  // With two flagged columns the higher index counts. Clearing has to reach both flags, otherwise
  // the second query would return 0 instead of -1.
  List->Field(0)->SetOption(FieldOpt::IsLastFixedCol, true);
  List->Field(2)->SetOption(FieldOpt::IsLastFixedCol, true);
  EXPECT_EQ(List->GetLastFixedCol(), 2);
  List->RemoveFixedColFlags();
  EXPECT_EQ(List->GetLastFixedCol(), -1);
}

TEST_F(FieldDefsExchange, AppendSplitAndDeleteByLists) {
  auto source = TGClass_FieldDefs::CreateRoot();
  for (const char* n : {"A", "B", "C", "D"}) source->AddField(QString::fromLatin1(n), QStringLiteral("N"), 10, 2);
  AddNames({"b"});
  // The range covers B and C. B is skipped because the list already holds "b", so duplicates are
  // found without regard to case.
  List->AppendFields(*source, 1, 2, AppfoBit(appfo_WithoutDuplicates));
  EXPECT_EQ(Names(*List), (QStringList{"b", "C"}));
  // The upper bound 99 is cut to the fields the source has. Without the duplicate option all four
  // are added, each under its prefixed name.
  List->AppendFields(*source, 0, 99, 0, QStringLiteral("T:"));
  EXPECT_EQ(Names(*List), (QStringList{"b", "C", "T:A", "T:B", "T:C", "T:D"}));
  // AddNames makes fields with 0 decimals, so the 2 shows that C was copied with its whole
  // definition and not just by name.
  EXPECT_EQ(List->Field(1)->Field_Dec(), 2);
  EXPECT_EQ(Names(*source), (QStringList{"A", "B", "C", "D"}));  // the source keeps its names
  // Without duplicates the unprefixed name is what counts.
  List->AppendFields(*source, AppfoBit(appfo_WithoutDuplicates), QStringLiteral("X_"));
  // B and C are left out because "b" and "C" exist, although X_B and X_C would be new names. T:A
  // and T:D do not count as A and D, so those two are added.
  EXPECT_EQ(Names(*List).mid(6), (QStringList{"X_A", "X_D"}));

  TStringList selected;
  selected.Add(QStringLiteral("A"));
  selected.Add(QStringLiteral("C"));
  auto rest = TGClass_FieldDefs::CreateRoot();
  rest->AddField(QStringLiteral("OLD"), QStringLiteral("C"), 1, 0);
  // The target is emptied first, so OLD disappears, and then receives the fields that are not
  // selected. The source keeps all four, which the cases below rely on.
  source->Split(selected, *rest);
  EXPECT_EQ(Names(*rest), (QStringList{"B", "D"}));

  // Each case runs one deletion on its own copy of the source and names the fields that must be
  // left.
  struct Case {
    const char* What;
    std::function<void(TGClass_FieldDefs&)> Run;
    QStringList Want;
  } cases[] = {
      {"missing property",
       [](TGClass_FieldDefs& l) { l.DeleteByMissingProperty(QStringLiteral("export")); },
       {"B"}},
      {"not in field defs", [&](TGClass_FieldDefs& l) { l.DeleteByNotInFieldDefs(*rest); }, {"B", "D"}},
      {"not in field list",
       [](TGClass_FieldDefs& l) {
         TStringList names;
         names.Add(QStringLiteral("a"));
         names.Add(QStringLiteral("C"));
         l.DeleteByNotInFieldList(names);  // the list's own rule: case-insensitive
       },
       {"A", "C"}},
      {"not in id list",
       [](TGClass_FieldDefs& l) {
         auto ids = TGClass_IDList::CreateRoot();
         // The ids are positions counted from 0: 3 is D and 0 is A. The order in which they are
         // added has no effect, the result stays in list order.
         ids->AddID(3);
         ids->AddID(0);
         ids->AddID(17);  // beyond the list: ignored
         l.DeleteByNotInIDList(*ids);
       },
       {"A", "D"}},
  };
  for (const Case& c : cases) {
    auto l = TGClass_FieldDefs::CreateRoot();
    // A new copy for each case is needed because every deletion changes its list.
    l->AppendFields(*source);
    // The property stands on the second line and in capitals, and is still found as "export", so B
    // survives the first case.
    l->Field(1)->SetField_Prp(QStringLiteral("other=1\nEXPORT=yes"));
    // A property with an empty value counts as missing. C is therefore deleted together with A and
    // D, which have no properties at all.
    l->Field(2)->SetField_Prp(QStringLiteral("export="));
    c.Run(*l);
    EXPECT_EQ(Names(*l), c.Want) << c.What;
  }
}

TEST_F(FieldDefsExchange, PhysicalTableExchange) {
  List->AddTextFieldDef(QStringLiteral("NAME"), 40);
  List->AddDoubleFieldDef(QStringLiteral("VAL"));
  List->AddMemoFieldDef(QStringLiteral("MEMO"));
  // Only VAL gets options and physical values, so a mix-up between entries would show in the
  // checks of its neighbours.
  List->Field(1)->SetField_Opt(FieldOpt::HasIndex | FieldOpt::HasUniqueIndex);
  List->Field(1)->PhysicalDataType = 6;
  List->Field(1)->PhysicalIndex = 4;
  TPhysTabDef def;
  // An entry from earlier use must not survive the assignment: the count afterwards is 3, not 4.
  def.Add({QStringLiteral("STALE"), quardft_Int, 1, 0, 1, 1});
  List->AssignToDFTabDef(def);
  ASSERT_EQ(def.Count(), 3);
  EXPECT_EQ(def.Items(0)->FldName, QStringLiteral("NAME"));
  EXPECT_EQ(def.Items(0)->FldLen, 40);
  EXPECT_EQ(def.Items(1)->FldType, quardft_Double);
  // The two index options together arrive as 3 in the table definition.
  EXPECT_EQ(def.Items(1)->FldOpt, 3);
  EXPECT_EQ(def.Items(1)->FldBDETyp, 6);
  EXPECT_EQ(def.Items(1)->PhysIndex, 4);
  // MEMO was never given a physical index, and -1 stands for that.
  EXPECT_EQ(def.Items(2)->PhysIndex, -1);

  // What the database reports comes back; a 255-wide text column is kept as 254.
  def.Items(0)->FldLen = 255;
  def.Items(0)->FldBDETyp = 1;
  def.Items(1)->FldLen = 99;
  // The two surplus entries have no field yet. Reading the physical types passes over them, and
  // only the append below turns them into fields.
  def.Add({QStringLiteral("EXTRA"), quardft_Int, 10, 0, 3, 7});
  def.Add({QStringLiteral("NOTE"), quardft_Text, 80, 0, 1, 8});
  List->GetPhysDataTypesFromDFTabDef(def);
  EXPECT_EQ(List->Field(0)->Field_Len(), 254);
  EXPECT_EQ(List->Field(0)->PhysicalDataType, 1);
  EXPECT_EQ(List->Field(1)->Field_Len(), 20);  // only text columns take the length
  // NAME, VAL and MEMO are not added again, so the count goes from 3 to 5.
  List->AppendFieldsFromDFTabDef(def);
  ASSERT_EQ(List->Count(), 5);
  const TGClass_FieldDef* extra = List->Field(3);
  EXPECT_EQ(extra->FieldType(), quardft_Int);
  EXPECT_TRUE(extra->HasOption(FieldOpt::MesParamNegativeAllowed));
  // Field_Cnt counts from 1, so the field at index 3 has 4.
  EXPECT_EQ(extra->Field_Cnt(), 4);
  EXPECT_EQ(extra->PhysicalIndex, 7);
  // This way of appending uses the name as the caption, whereas AppendFieldDef leaves the caption
  // empty.
  EXPECT_EQ(extra->Field_Long(), QStringLiteral("EXTRA"));
  EXPECT_EQ(List->Field(4)->Field_Len(), 80);
  EXPECT_FALSE(List->Field(4)->HasOption(FieldOpt::MesParamNegativeAllowed));

  // An entry missing for a field is an index error; the fields before it took their values.
  TPhysTabDef shortDef;
  shortDef.Add({QStringLiteral("NAME"), quardft_Text, 12, 0, 2, 9});
  // Five fields meet a single entry, so the second field already fails. Nothing is rolled back:
  // the first field keeps its new index 9.
  EXPECT_THROW(List->GetPhysDataTypesFromDFTabDef(shortDef), std::out_of_range);
  EXPECT_EQ(List->Field(0)->PhysicalIndex, 9);
}

// A field the database layer appends allows negative values exactly when its type is a
// number, and a double has its default format.
TEST_F(FieldDefsExchange, AppendedFieldsOfEveryTypeAllowNegativesWhenNumeric) {
  IQuarloFieldDefs& defs = *List;
  const TQuarloFieldType types[] = {quardft_Text, quardft_Int,  quardft_Double, quardft_Date,
                                    quardft_TimeStamp, quardft_Blob, quardft_Memo, quardft_Unknown};
  for (const TQuarloFieldType type : types) {
    SCOPED_TRACE(int(type));
    // The length 30 is offered to every type, but only the text field takes it. The others keep
    // the default length of their type.
    defs.AppendFieldDef(QStringLiteral("F%1").arg(int(type)), type, 30, 0, 0);
    const TGClass_FieldDef* f = List->Field(List->Count() - 1);
    const bool numeric = type == quardft_Int || type == quardft_Double;
    EXPECT_EQ(f->FieldType(), type);
    EXPECT_EQ(f->HasOption(FieldOpt::MesParamNegativeAllowed), numeric);
    // Comparing the whole option value also proves that no other flag was set on the way.
    EXPECT_EQ(f->Field_Opt(), numeric ? FieldOpt::MesParamNegativeAllowed : 0u);
    EXPECT_EQ(f->Field_Fmt(), type == quardft_Double ? QStringLiteral("20.4") : QString());
    EXPECT_EQ(f->Field_Len(), type == quardft_Text ? 30 : FieldTypeInfo(type).DefaultLen);
  }
}

TEST_F(FieldDefsExchange, InterfaceOfTheDatabaseLayer) {
  IQuarloFieldDefs& defs = *List;
  IQuarloFieldDef* text = defs.AppendFieldDef(QStringLiteral("T"), quardft_Text, 33, 1, 0);
  IQuarloFieldDef* number = defs.AppendFieldDef(QStringLiteral("N"), quardft_Double, 99, 7, 1);
  // A memo appended with length 0 reports itself as unlimited.
  IQuarloFieldDef* memo = defs.AppendFieldDef(QStringLiteral("M"), quardft_Memo, 0, 9, 2);
  EXPECT_EQ(defs.Count(), 3);
  EXPECT_TRUE(defs.HasField(QStringLiteral("n")));
  EXPECT_EQ(text->GetFieldLen(), 33);
  EXPECT_EQ(number->GetFieldLen(), 20);  // numbers keep their type's length
  EXPECT_EQ(List->Field(1)->Field_Cnt(), 2);
  EXPECT_TRUE(List->Field(1)->HasOption(FieldOpt::MesParamNegativeAllowed));
  EXPECT_TRUE(List->Field(1)->Field_Long().isEmpty());
  EXPECT_EQ(number->GetPhysicalDataType(), 7);
  EXPECT_TRUE(memo->IsUnlimitedMemo());
  // The interface pointer is the list's own field and not a copy, which is why the physical index
  // set through it below is visible in List.
  EXPECT_EQ(defs.FieldDefByIndex(2), memo);
  EXPECT_THROW(defs.FieldDefByIndex(3), std::out_of_range);
  // A text length of 300 is refused with an error, and the count of 3 afterwards shows that no
  // field stays behind.
  EXPECT_EQ(ErrorOf([&] { defs.AppendFieldDef(QStringLiteral("X"), quardft_Text, 300, 0, 0); }), 1639);
  EXPECT_EQ(defs.Count(), 3);
  text->SetPhysicalIndex(5);
  EXPECT_EQ(List->Field(0)->PhysicalIndex, 5);
}

TEST_F(FieldDefsExchange, NamesThatReachSqlAreChecked) {
  AddNames({"A", "b_2"});
  EXPECT_EQ(List->GetSQLFieldList(QStringLiteral("T")), QStringLiteral("T.A,T.b_2"));
  // The table name passes the same check as the field names and fails with the same error number.
  EXPECT_EQ(ErrorOf([&] { List->GetSQLFieldList(QStringLiteral("T;DROP TABLE X")); }), 30041);
  // A valid name starts with a letter or an underscore and goes on with letters, digits or
  // underscores. The letters are ASCII only, so "Ä" fails, and so does the empty name.
  struct Case {
    const char* Name;
    bool Valid;
  } cases[] = {{"A", true}, {"_x9", true}, {"9A", false}, {"A B", false}, {"A'--", false},
               {"T:NAME", false}, {"Ä", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsFieldSQLName(QString::fromUtf8(c.Name)), c.Valid) << c.Name;
  // The limit is inclusive: 63 characters pass, 64 do not.
  EXPECT_TRUE(IsFieldSQLName(QString(63, QLatin1Char('A'))));
  EXPECT_FALSE(IsFieldSQLName(QString(64, QLatin1Char('A'))));
  // AddField accepts such a name. The check comes when the SQL text is built, and one bad name
  // makes the whole field list fail.
  List->AddField(QStringLiteral("X) OR (1=1"), QStringLiteral("C"), 5, 0);
  EXPECT_EQ(ErrorOf([&] { List->GetSQLFieldList(); }), 30041);
}

TEST_F(FieldDefsExchange, StoredDisplayUnitsOfAnotherLayerSurviveALoad) {
  // The display units (child 20, the unit system's parameter views) of a new field are
  // there from the start and come back from a load unchanged.
  TGClass_FieldDef* f = List->AddDoubleFieldDef(QStringLiteral("VAL"));
  ASSERT_NE(f->ParameterViews(), nullptr);
  TGClass_ParameterView* view = f->ParameterViews()->AddView(QStringLiteral("ft"));
  view->SetFormat(QStringLiteral("8.2"));
  // This text ties the view to a unit system. The query after the load passes the same text and
  // finds "ft" through it.
  view->UnitSystems()->AddString(QStringLiteral("{GUID-1}"));
  const QByteArray bytes = List->SaveQuarloClassToBytes();
  auto loaded = TGClass_FieldDefs::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  ASSERT_NE(loaded->Field(0)->ParameterViews(), nullptr);
  EXPECT_EQ(loaded->Field(0)->GetUnitSymbol(FieldUnitSystemUnit, QStringLiteral("{GUID-1}")), QStringLiteral("ft"));
  // Equal bytes also cover what is not compared singly here, such as the view's format 8.2.
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
}
