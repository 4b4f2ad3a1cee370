// Measurement data types: options and queries, table names, validity, parameter groups,
// programs and shortcuts, the field index table and field lists, parameter identifiers,
// complex data types and their relation rows, load options, data type groups, result-table
// field names and record editing with the "[MESDEFAULTS]" text.
#include <gtest/gtest.h>

#include <QMap>

#include "base/StoredDates.h"
#include "database/QXO_CORE.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "dictionaries/TG_TreeNodeData.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"

// The project database lies above this library; a bare stand-in of the same class (the
// committed identifier 1066) lets data types see a database up their owner chain.
class TGClass_Database : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Database, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DataTypes, TGClass_MeasurementDataTypes))
};

namespace {

// A measurement description as data types see it: its data types, and the investigation
// types listing them.
class TGClass_TestMesDescription : public TG_Quarlo, public IQuarloMeasurementDescription {
  QUARLO_CLASS(TGClass_TestMesDescription, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DataTypes, TGClass_MeasurementDataTypes))
 public:
  // GetDescriptionType on a data type below this description is expected to hand back this value,
  // as the last steps of the validity test check.
  TMESDescriptionType Type = mesdest_System;
  QStringList InvTypeDataTypes;  // descriptors some investigation type lists
  // Counters for the two overrides below, which do no work of their own. They let a test see how
  // far ClassIsValid got before it returned.
  int AddSubCalls = 0, RemoveUselessCalls = 0;

  TMESDescriptionType MES_DescriptionType() const override { return Type; }
  // COMPLEX_GetPointer appends to the list it is given, so a fresh list is taken for each root. It
  // delivers the root and its nested sub data types, parents first, which makes a hit on an outer
  // type win over one deeper in the same tree. The comparison is exact in case, and an unknown
  // descriptor gives nullptr.
  TGClass_MeasurementDataType* DATATYPE_COMPLEX_FindDataType(const QString& ADescriptor) override {
    for (TGClass_MeasurementDataType* root : ItemsOf<TGClass_MeasurementDataType>(DataTypes())) {
      QList<TGClass_MeasurementDataType*> list;
      root->COMPLEX_GetPointer(list);
      for (TGClass_MeasurementDataType* d : list)
        if (d->Descriptor() == ADescriptor) return d;
    }
    return nullptr;
  }
  bool INVTYPES_HasDataType(const QString& ADescriptor) override { return InvTypeDataTypes.contains(ADescriptor); }
  // Appends one fixed description name when the descriptor is listed and leaves AList untouched
  // otherwise. INFO_FindFirstInvTypeDescriptor is later expected to return just this "GWM".
  void INVTYPES_GetDescListForDatTyp(const QString& ADescriptor, QStringList& AList) override {
    if (InvTypeDataTypes.contains(ADescriptor)) AList << QStringLiteral("GWM");
  }
  void DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(TGClass_MeasurementDataType*) override { ++AddSubCalls; }
  void INVTYPES_RemoveUselessDataTypes() override { ++RemoveUselessCalls; }
  // A data type without any description reports language 1, so answering 2 here proves that
  // INFO_Language really asked the description.
  qint32 DATATYPE_COMPLEX_ResourceLanguage(const QString&) override { return 2; }
};

constexpr quint16 kTestDescriptionID = 60811;

class MeasurementDataType : public ::testing::Test {
 protected:
  // Runs before each test body. The classes and string resources have to be in place first,
  // because the tests create objects through CreateRoot and compare messages through ResStr. The
  // language is fixed to English so that localized display names are read from a known entry.
  void SetUp() override {
    RegisterMeasurementClasses();
    RegisterQuarloClassTable({{TGClass_Database::StaticClass()},
                              {TGClass_TestMesDescription::StaticClass(), QuarloNoForms, kTestDescriptionID}});
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }

  // Creates a data type with no owner, so neither a database nor a description can be found above
  // it. The name is derived from the descriptor, "ABC" giving "Type ABC", which keeps the name
  // check of ClassIsValid satisfied. The returned pointer owns the object; used as a temporary, it
  // lives until the end of the full expression, long enough for a single query.
  static TQuarloPtr<TGClass_MeasurementDataType> NewType(const QString& ADescriptor, quint32 AOptions = 0) {
    auto d = TGClass_MeasurementDataType::CreateRoot();
    d->SetDescriptor(ADescriptor);
    d->SetDataTypeName(QStringLiteral("Type ") + ADescriptor);
    d->SetOptions(AOptions);
    return d;
  }
  // A group with parameters of the given names (type "N" unless the name begins with "T_").
  static TGClass_MeasurementParameterGroup* AddGroup(TGClass_MeasurementDataType& AType, const QString& ADescriptor,
                                                     const QStringList& ANames) {
    TGClass_MeasurementParameterGroup* g = AType.MeasurementParameterGroups()->AddGroup(ADescriptor);
    for (const QString& n : ANames) {
      TGClass_FieldDef* f = n.startsWith(QStringLiteral("T_")) ? g->ParamDefs()->AddTextFieldDef(n, 40)
                                                               : g->ParamDefs()->AddField(n, QStringLiteral("N"), 20, 4);
      // The group name is written into the field as well, since the field stores it separately
      // from its place in the group. FIXInvalidFieldDefGroup is the method that brings the two
      // back together when they differ.
      f->SetField_Grp(ADescriptor);
    }
    // The group belongs to the data type, so the pointer is good only as long as AType lives and
    // keeps the group.
    return g;
  }
  static QStringList Names(const TGClass_FieldDefs& AList) {
    QStringList out;
    for (int i = 0; i < AList.Count(); ++i) out << AList.Field(i)->Field_Name();
    return out;
  }
  static QList<quint32> IDs(const TGClass_IDList& AList) {
    QList<quint32> out;
    for (qsizetype i = 0; i < AList.Count(); ++i) out << AList.GetID(i);
    return out;
  }
  // Turns the validity check into one comparable string: empty for a valid object, otherwise the
  // message that the check left in the info object. A test can then expect either QString() or
  // ResStr of a number.
  static QString Invalid(TG_Quarlo& AObject) {
    TTG_ValidInfo info;
    return AObject.ClassIsValid(&AObject, info) ? QString() : info.ErrorMessage;
  }
};

// Turns option bit numbers into the mask that SetOptions takes: {0, 2} gives 1 | 4 = 5, and an
// empty list gives 0. The option names in MesDataTypeOpt are positions, not masks, so they must
// pass through here or be shifted by hand. Positions have to stay within 0 to 31.
quint32 Bits(std::initializer_list<int> ABits) {
  quint32 v = 0;
  for (int b : ABits) v |= 1u << b;
  return v;
}

}  // namespace

TEST_F(MeasurementDataType, DescriptorQueriesAndTimeStampOption) {
  struct Case {
    const char* Descriptor;
    bool Geotechnical, GrainSize;
  };
  // The geotechnical descriptors are an upper-case "L" with two digits. "L00" has that shape and
  // is still refused, as are "LAB" with letters, "L1" with one digit and "l07" in lower case.
  // Grain size is the exact text "G78", again with case observed.
  for (const Case& c : {Case{"L07", true, false}, Case{"L01", true, false}, Case{"L00", false, false},
                        Case{"LAB", false, false}, Case{"L1", false, false}, Case{"l07", false, false},
                        Case{"G78", false, true}, Case{"g78", false, false}}) {
    auto d = NewType(QString::fromLatin1(c.Descriptor));
    EXPECT_EQ(d->INFO_IsGeotechnical(), c.Geotechnical) << c.Descriptor;
    EXPECT_EQ(d->INFO_IsGrainSize(), c.GrainSize) << c.Descriptor;
  }
  using namespace MesDataTypeOpt;
  // The option alone is not enough: a time stamp needs both a date and a time, so WithoutTime or
  // WithoutDateTime switches the answer back to false even though the UseTimpStamp bit stays set.
  EXPECT_TRUE(NewType("ABC", Bits({UseTimpStamp}))->INFO_UseTimeStamp());
  EXPECT_FALSE(NewType("ABC", Bits({UseTimpStamp, WithoutTime}))->INFO_UseTimeStamp());
  EXPECT_FALSE(NewType("ABC", Bits({UseTimpStamp, WithoutDateTime}))->INFO_UseTimeStamp());
  EXPECT_TRUE(NewType("ABC", Bits({QuarloGUID}))->INFO_NeedMESREGExtension());
  EXPECT_FALSE(NewType("ABC")->INFO_NeedMESREGExtension());
  EXPECT_FALSE(NewType("ABC", Bits({ReadOnly}))->INFO_CanImportData());
  auto d = NewType("ABC");
  d->TABLE_SetLDM();
  EXPECT_TRUE(d->Option_LDM());
  // Options started at 0, so the value 4 shows that TABLE_SetLDM sets bit 2 and nothing else.
  // TABLE_SetSDM clears it again, which returns the whole word to 0; the two models share one bit
  // and cannot both be on.
  EXPECT_EQ(d->Options(), 4u);
  EXPECT_EQ(d->INFO_GetModelName(), QStringLiteral("LDM"));
  d->TABLE_SetSDM();
  EXPECT_EQ(d->Options(), 0u);
}

TEST_F(MeasurementDataType, TableNamesOnlyFromAThreeCharacterSQLDescriptor) {
  auto d = NewType("ABC");
  EXPECT_EQ(d->INFO_TableTab01(), QStringLiteral("ABCTAB01"));
  EXPECT_EQ(d->INFO_TableTab02(), QStringLiteral("ABCTAB02"));
  EXPECT_EQ(d->INFO_TableTabVal(), QStringLiteral("ABCVAL01"));
  EXPECT_EQ(d->INFO_TableTabTxt(), QStringLiteral("ABCTXT01"));
  EXPECT_EQ(d->INFO_TableTabDat(), QStringLiteral("ABCDAT01"));
  // The database name is the plain table name with "MES_" in front, here "MES_" + "ABCVAL01".
  EXPECT_EQ(d->INFO_DatabaseTableName(dttt_val), QStringLiteral("MES_ABCVAL01"));
  // Underscore, digits and lower-case letters are accepted too, and the descriptor enters the name
  // with its case unchanged.
  d->SetDescriptor(QStringLiteral("a_1"));
  EXPECT_EQ(d->INFO_TableTabDat(), QStringLiteral("a_1DAT01"));
  // A quote, a blank, another length or a letter outside A to Z never reaches a table name.
  for (const char* bad : {"A'B", "A B", "AB", "ABCD", "", "A;-", "\xc3\x84" "BC"}) {
    // The bytes C3 84 are UTF-8 for one letter outside A to Z, so that sample has three characters
    // and fails by its letter, not by its length. Its literal is written in two parts because B
    // and C are hex digits and would otherwise be read as part of the escape. fromLatin1 would
    // make two characters of those bytes and test the length instead.
    d->SetDescriptor(QString::fromUtf8(bad));
    // The name is built into SQL, so the call has to raise error 30041 instead of returning a
    // text. The check is repeated through INFO_DatabaseTableName because that is a second way to
    // the same names.
    EXPECT_EQ(ErrorOf([&] { (void)d->INFO_TableTab01(); }), 30041) << bad;
    EXPECT_EQ(ErrorOf([&] { (void)d->INFO_TableTabVal(); }), 30041) << bad;
    EXPECT_EQ(ErrorOf([&] { (void)d->INFO_DatabaseTableName(dttt_txt); }), 30041) << bad;
  }
}

TEST_F(MeasurementDataType, DisplayNamesAndDatabaseCopies) {
  auto d = TGClass_MeasurementDataType::CreateRoot();
  d->SetDescriptor(QStringLiteral("GWC"));
  d->SetDataTypeName(QStringLiteral("Water chemistry"));
  // The localized names start empty, and the two display calls below fall back to DataTypeName.
  // AfterInitClass then fills the strings from that name, which is why the same text is found
  // under UserLanguage afterwards.
  EXPECT_EQ(d->DisplayName_LocalizeStrings()->Count(), 0);
  EXPECT_EQ(d->GetDisplayNameCLDefault(), QStringLiteral("Water chemistry"));
  EXPECT_EQ(d->GetDisplayNameUIWithDescriptor(), QStringLiteral("Water chemistry  [GWC]"));
  d->AfterInitClass();
  EXPECT_GT(d->DisplayName_LocalizeStrings()->Count(), 0);
  EXPECT_EQ(d->DisplayName_LocalizeStrings()->GetString(UserLanguage), QStringLiteral("Water chemistry"));
  // Help class and frame class depend on where the data type stands: 8083 for one without a
  // database above it, 8627 and the database frame for the copy created further down.
  EXPECT_EQ(d->GetHelpClassID(nullptr), 8083);
  EXPECT_NE(d->GetFrameClass(nullptr), TGFrame_MeasurementDataTypeDB::StaticClass());
  EXPECT_EQ(d->GetImageIndex(), 111);
  EXPECT_EQ(d->INFO_Language(), 1);

  auto database = TGClass_Database::CreateRoot();
  // The copy is created through the child list of the database, which places the database in its
  // owner chain. Its parameter groups find the same database one level further up, so they answer
  // IsInDataBase with true and pick their own database frame.
  TGClass_MeasurementDataType* copy = database->DataTypes()->AddDataType(QStringLiteral("GWC"));
  EXPECT_TRUE(copy->INFO_HasParentDatabase());
  EXPECT_EQ(copy->GetHelpClassID(nullptr), 8627);
  EXPECT_EQ(copy->GetFrameClass(nullptr), TGFrame_MeasurementDataTypeDB::StaticClass());
  EXPECT_TRUE(copy->MeasurementParameterGroups()->IsInDataBase());
  EXPECT_EQ(copy->MeasurementParameterGroups()->GetFrameClass(nullptr),
            TGFrame_MeasurementParameterGroupsDB::StaticClass());
  EXPECT_FALSE(d->MeasurementParameterGroups()->IsInDataBase());
}

// ClassIsValid reports the first failure it meets. Each step below repairs the cause of the
// previous message and leaves the next one in place, so the sequence of numbers fixes the order of
// the checks. Moving a check inside the method changes the number seen here, even if the set of
// checks stays the same.
TEST_F(MeasurementDataType, ClassIsValidChecksInItsOrder) {
  auto description = TGClass_TestMesDescription::CreateRoot();
  TGClass_MeasurementDataTypes* types = description->DataTypes();
  // Occupies the descriptor "GWC" so that the second data type can collide with it later.
  types->AddDataType(QStringLiteral("GWC"))->SetDataTypeName(QStringLiteral("Other"));
  TGClass_MeasurementDataType* d = types->AddDataType(QString());
  // Name and descriptor are both empty at this point, and 1643 is what comes first; the descriptor
  // is judged only after a name is there.
  EXPECT_EQ(Invalid(*d), ResStr(1643));
  d->SetDataTypeName(QStringLiteral("Pumping"));
  d->SetDescriptor(QStringLiteral("PU"));
  // "PU" has two characters and not the three that a descriptor needs.
  EXPECT_EQ(Invalid(*d), ResStr(7049));
  d->SetDescriptor(QStringLiteral("GWC"));
  EXPECT_EQ(Invalid(*d), ResStr(5687));
  // The collision is reported, but the check does not alter or clear the descriptor it refuses.
  EXPECT_EQ(d->Descriptor(), QStringLiteral("GWC"));
  d->SetDescriptor(QStringLiteral("PMP"));
  // "PMP" is well formed and unique, but InvTypeDataTypes does not contain it yet. Adding it in
  // the next step removes this message.
  EXPECT_EQ(Invalid(*d), ResStr(5699));
  description->InvTypeDataTypes << QStringLiteral("PMP");
  d->ShortCut()->SetCtrl(true);
  // Ctrl without a letter is not a valid shortcut, and the data type passes on that failure of its
  // child as its own.
  EXPECT_EQ(Invalid(*d), ResStr(8629));
  // Five checks have run by now, yet both counters stand at 1. Four of them returned before
  // reaching these calls, so a data type refused early does not touch the investigation types.
  EXPECT_EQ(description->AddSubCalls, 1);
  EXPECT_EQ(description->RemoveUselessCalls, 1);
  d->ShortCut()->SetLetter(QStringLiteral("P"));
  EXPECT_EQ(Invalid(*d), QString());
  EXPECT_EQ(d->INFO_FindFirstInvTypeDescriptor(), QStringLiteral("GWM"));
  EXPECT_EQ(d->INFO_Language(), 2);
  EXPECT_EQ(d->GetDescriptionType(), mesdest_System);
  // Without a parent description only the own checks run.
  auto alone = NewType("GWC");
  EXPECT_EQ(Invalid(*alone), QString());
}

// A data type in a database looks up its counterpart with the same descriptor in the system
// description and answers from there. The settings are made on the system type alone; the copy
// gets none of them directly, so each positive answer from it must have come through that lookup.
TEST_F(MeasurementDataType, SystemQueriesFollowTheSystemDescription) {
  auto system = TGClass_TestMesDescription::CreateRoot();
  TGClass_MeasurementDataType* sys = system->DataTypes()->AddDataType(QStringLiteral("GWC"));
  sys->SetCanChangeSystemDT(true);
  sys->MeasurementParameterGroups()->AddGroup(QStringLiteral("ION"))->ParamDefs()->AddDoubleFieldDef(
      QStringLiteral("CA"))->SetField_Prp(QStringLiteral("CAS=7440-70-2"));
  sys->LoadOptions()->SetUseTimeLineRuler(false);
  // This stores a plain pointer for the whole program, not ownership. It is set back to nullptr at
  // the end of the test, before the local description is destroyed, so that later tests do not
  // reach a dead object.
  SetSystemMeasurementDescription(system.get());

  auto database = TGClass_Database::CreateRoot();
  TGClass_MeasurementDataType* copy = database->DataTypes()->AddDataType(QStringLiteral("GWC"));
  EXPECT_TRUE(sys->GetCanChangeSystemDT());
  EXPECT_TRUE(copy->GetCanChangeSystemDT());
  EXPECT_FALSE(copy->INFO_SupportsTimeLineRuler());
  EXPECT_TRUE(copy->ParameterTreeWithCAS());
  // "XYZ" has no counterpart in the system description. The answers then fall back to fixed
  // values: no change allowed, time line ruler supported, no CAS numbers.
  TGClass_MeasurementDataType* unknown = database->DataTypes()->AddDataType(QStringLiteral("XYZ"));
  EXPECT_FALSE(unknown->GetCanChangeSystemDT());
  EXPECT_TRUE(unknown->INFO_SupportsTimeLineRuler());
  EXPECT_FALSE(unknown->ParameterTreeWithCAS());
  SetSystemMeasurementDescription(nullptr);
}

TEST_F(MeasurementDataType, ParameterGroupValidity) {
  auto d = NewType("ABC");
  TGClass_MeasurementParameterGroup* g1 = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("ION"));
  TGClass_MeasurementParameterGroup* g2 = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("PHY"));
  struct Case {
    const char* Name;
    quint16 Message;
  };
  // Message 0 stands for a valid name. A unit in square brackets is refused, at the end of the
  // name as well as before further text, while empty brackets and a unit in round brackets pass.
  // An empty name has a message of its own.
  for (const Case& c : {Case{"", 6933}, Case{"Ions [mg/l]", 5691}, Case{"Ions [x] y", 5691}, Case{"Ions", 0},
                        Case{"Ions []", 0}, Case{"Ions (mg/l)", 0}}) {
    g1->SetParamGroupName(QString::fromLatin1(c.Name));
    EXPECT_EQ(Invalid(*g1), c.Message ? ResStr(c.Message) : QString()) << c.Name;
  }
  g2->SetParamGroupName(QStringLiteral("Physics"));
  // "ion" collides with "ION" of the first group, so group descriptors are unique without regard
  // to case.
  g2->SetDescriptor(QStringLiteral("ion"));
  EXPECT_EQ(Invalid(*g2), ResStr(5685));
  // The loop above left g1 with its last name, "Ions (mg/l)", and that is the text the display
  // strings take over.
  g1->AfterInitClass();
  EXPECT_EQ(g1->DisplayName_LocalizeStrings()->GetString(UserLanguage), QStringLiteral("Ions (mg/l)"));
  QString id;
  // The identifier used to compare items is the descriptor in upper case, "ion" giving "ION". That
  // fits the rule that descriptors differing only in case count as equal.
  g2->CollectionCompareItemID(id);
  EXPECT_EQ(id, QStringLiteral("ION"));
}

TEST_F(MeasurementDataType, ProgramsAndShortcuts) {
  auto d = NewType("ABC");
  TGClass_MesPrograms* programs = d->MesPrograms();
  TGClass_MesProgram* p1 = programs->AddProgram(QStringLiteral("Basic"));
  TGClass_MesProgram* p2 = programs->AddProgram(QStringLiteral("Full"));
  TGClass_MesProgram* p3 = programs->AddProgram(QStringLiteral("Basic 2"));
  // SetStandard writes just the flag of one program, so two programs are standard for a moment.
  // SetStandardProgram(true) goes through the owning list and clears the flag of the others, here
  // p1 and p3. Code that wants a single standard program has to use the second method.
  p1->SetStandard(true);
  p3->SetStandard(true);
  p2->SetStandardProgram(true);
  EXPECT_FALSE(p1->Standard());
  EXPECT_TRUE(p2->Standard());
  EXPECT_FALSE(p3->Standard());
  EXPECT_EQ(p2->GetImageIndex(), 17);
  EXPECT_EQ(Invalid(*programs), ResStr(7632));
  p2->SetStandardProgram(false);
  EXPECT_FALSE(p2->Standard());
  // The count is not limited to equal names: "Basic" and "Basic 2" both contribute to the 2.
  EXPECT_EQ(programs->CountMesProgram(QStringLiteral("Basic")), 2);

  p1->FieldList()->AddString(QStringLiteral("A"));
  p1->FieldList()->AddString(QStringLiteral("B"));
  // AddList replaces the field list despite its name. A and B were there before, and the result is
  // B and C: A is gone and B is not doubled.
  p1->AddList({QStringLiteral("B"), QStringLiteral("C")});
  QStringList fields;
  p1->GetFields(fields);
  EXPECT_EQ(fields, (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
  // "basic" differs from "Basic" of p1 only in case and is refused as a duplicate.
  p3->SetName(QStringLiteral("basic"));
  EXPECT_EQ(Invalid(*p3), ResStr(5670));
  // The names are listed sorted without regard to case, each with its program.
  p3->SetName(QStringLiteral("apex"));
  QStringList names;
  QList<TGClass_MesProgram*> listed;
  // The second list runs parallel to the names, so listed[i] is the program called names[i]. It
  // has to be sorted together with them: p3 was added last but comes first as "apex".
  programs->GetNames(names, &listed);
  EXPECT_EQ(names, (QStringList{QStringLiteral("apex"), QStringLiteral("Basic"), QStringLiteral("Full")}));
  EXPECT_EQ(listed, (QList<TGClass_MesProgram*>{p3, p1, p2}));

  struct Case {
    bool Shift, Ctrl, Alt;
    const char* Letter;
    bool Valid;
  };
  // A letter needs Ctrl or Alt, and Ctrl needs a letter. Having neither is valid, because it means
  // that no shortcut is set. Shift together with Alt is accepted as well.
  for (const Case& c : {Case{false, true, false, "", false}, Case{false, false, false, "", true},
                        Case{false, true, false, "K", true}, Case{true, false, true, "K", true},
                        Case{false, false, false, "K", false}}) {
    TGClass_ShortCut* s = d->ShortCut();
    s->SetShift(c.Shift);
    s->SetCtrl(c.Ctrl);
    s->SetAlt(c.Alt);
    s->SetLetter(QString::fromLatin1(c.Letter));
    EXPECT_EQ(s->IsValidCombination(), c.Valid) << c.Ctrl << c.Letter;
  }
  // The list is filled beforehand to show that LISTS_GetAll clears it even when there is no group
  // to report.
  QStringList lists{QStringLiteral("old")};
  d->CompareLists()->LISTS_GetAll(lists);
  EXPECT_TRUE(lists.isEmpty());
  EXPECT_EQ(d->CompareLists()->GROUP_Get(QStringLiteral("any")), nullptr);
}

TEST_F(MeasurementDataType, ComparisonListGroups) {
  auto d = NewType("ABC");
  TGClass_CompListGroups* groups = d->CompareLists();
  auto* water = AddItemOf<TGClass_CompListGroup>(groups);
  water->SetGroupName(QStringLiteral("Water"));
  water->CompLists()->AddList(QStringLiteral("Z0"), QString());
  water->CompLists()->AddList(QStringLiteral("Z1"), QString());
  auto* soil = AddItemOf<TGClass_CompListGroup>(groups);
  soil->SetGroupName(QStringLiteral("Soil"));
  soil->CompLists()->AddList(QStringLiteral("LAGA"), QString());
  // A second group of the same name, without lists. It contributes nothing to LISTS_GetAll but
  // still counts as an entry in GROUPS_GetList.
  auto* twin = AddItemOf<TGClass_CompListGroup>(groups);
  twin->SetGroupName(QStringLiteral("Water"));

  QStringList lists{QStringLiteral("old")};
  // Each entry is the group name, a colon with a blank, and the list name, in stored order. The
  // earlier content "old" is dropped.
  groups->LISTS_GetAll(lists);
  EXPECT_EQ(lists, (QStringList{"Water: Z0", "Water: Z1", "Soil: LAGA"}));
  TStringList names;
  names.Add(QStringLiteral("old"));
  groups->GROUPS_GetList(names);
  ASSERT_EQ(names.Count(), 3);
  EXPECT_EQ(names[1], QStringLiteral("Soil"));
  // Every name carries its group as the attached object, which keeps equal names such as the two
  // "Water" entries apart where GROUP_Get would return the first.
  EXPECT_EQ(names.Objects(1), soil);
  EXPECT_EQ(groups->GROUP_Get(QStringLiteral("Water")), water);  // the first of equal names
  EXPECT_EQ(groups->GROUP_Get(QStringLiteral("water")), nullptr);  // exact
  TCollectionOptions options;
  groups->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, TGClass_CompListGroup::StaticClass());

  // A list's field is named by the long name of the type's parameter of that field.
  AddGroup(*d, QStringLiteral("G1"), {QStringLiteral("CA")});
  d->MESPARAM_DATTYPE_FindFieldDef("CA")->SetField_Long(QStringLiteral("Calcium"));
  TGClass_CompListFields* fields = water->CompLists()->COMPLIST_Get(QStringLiteral("Z0"))->CompListFields();
  // The long name is not passed in; AddField looks up "CA" among the parameters of the data type
  // that owns the comparison lists. A name unknown there, such as "NONE", still gets its field,
  // with an empty long name.
  EXPECT_EQ(fields->AddField(QStringLiteral("CA"), 200, QStringLiteral("mg/l"))->FieldLong(), QStringLiteral("Calcium"));
  EXPECT_EQ(fields->AddField(QStringLiteral("NONE"), 1, QString())->FieldLong(), QString());

  // The groups travel with the data type's stored form.
  const QByteArray bytes = d->SaveQuarloClassToBytes();
  auto loaded = TGClass_MeasurementDataType::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  loaded->CompareLists()->LISTS_GetAll(lists);
  EXPECT_EQ(lists, (QStringList{"Water: Z0", "Water: Z1", "Soil: LAGA"}));
}

TEST_F(MeasurementDataType, GraphicMacroTables) {
  auto dyn = TGClass_DynamicMeasurementData::CreateRoot();
  ASSERT_NE(dyn->DynTables(), nullptr);
  TGClass_Table* res = dyn->DynTables()->AddTable(QStringLiteral("RES"));
  TGClass_Table* sum = dyn->DynTables()->AddTable(QStringLiteral("SUM"));
  struct Case {
    const char* Macro;
    TGClass_Table* Expected;
  };
  // With several macros in one text the last one decides, so RES followed by SUM gives SUM. One
  // unknown table makes the whole result nullptr, wherever it stands. The prefix ">DYM:" is
  // matched without regard to case and may be missing, but the dot and a field name are needed:
  // "$>DYM:RES$" finds nothing.
  for (const Case& c : {Case{"$>DYM:RES.VALUE$ and $>dym:SUM.TOTAL$", sum}, Case{"$>DYM:SUM.A$ $>DYM:RES.B$", res},
                        Case{"$RES.VALUE$", res}, Case{"$>DYM:RES.VALUE$ $>DYM:MISSING.X$", nullptr},
                        Case{"$>DYM:MISSING.X$ $>DYM:RES.VALUE$", nullptr}, Case{"$>DYM:RES$", nullptr},
                        Case{"no macro", nullptr}, Case{"", nullptr}}) {
    EXPECT_EQ(dyn->FindGraphicMacroTable(QString::fromLatin1(c.Macro)), c.Expected) << c.Macro;
  }
  // The tables travel with the stored form; a stored form without them still loads.
  const QByteArray bytes = dyn->SaveQuarloClassToBytes();
  auto loaded = TGClass_DynamicMeasurementData::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  ASSERT_EQ(loaded->DynTables()->Count(), 2);
  EXPECT_NE(loaded->FindGraphicMacroTable(QStringLiteral("$>DYM:SUM.X$")), nullptr);
}

TEST_F(MeasurementDataType, StoredFormsWithoutTheNewChildrenStillLoad) {
  // Written before the result tables and the comparison-list groups were kept.
  auto dyn = TGClass_DynamicMeasurementData::CreateRoot();
  // The load has to succeed although these bytes hold no table list. The child list must then
  // exist and be empty, not null, since FindGraphicMacroTable goes through it without an own
  // set-up step.
  ASSERT_TRUE(dyn->LoadQuarloClassFromBytes(QByteArray::fromHex(
      "00001d00517561726c6f2d44796e616d69634d6561737572656d656e744461746101000100810300000000")));
  ASSERT_NE(dyn->DynTables(), nullptr);
  EXPECT_EQ(dyn->DynTables()->Count(), 0);
  EXPECT_EQ(dyn->FindGraphicMacroTable(QStringLiteral("$>DYM:RES.X$")), nullptr);
  auto groups = TGClass_CompListGroups::CreateRoot();
  ASSERT_TRUE(groups->LoadQuarloClassFromBytes(QByteArray::fromHex("0100460300000000")));
  EXPECT_EQ(groups->Count(), 0);
}

TEST_F(MeasurementDataType, FieldIndexTable) {
  auto d = NewType("ABC");
  AddGroup(*d, QStringLiteral("G1"), {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")});
  AddGroup(*d, QStringLiteral("G2"), {QStringLiteral("Q1"), QStringLiteral("Q2")});
  struct Case {
    const char* Name;
    int Index;
  };
  // Indexes 0 to 7 belong to the fixed identification fields, and parameters follow from 8 in
  // group order. G1 has three, P1 to P3 at 8 to 10, so Q1 of G2 lands at 8 + 3 = 11. The numbers
  // do not depend on the options, names match without regard to case, and an unknown name gives
  // -1.
  for (const Case& c : {Case{"INVID", 0}, Case{"INVTYPE", 1}, Case{"SMPID", 2}, Case{"smpname", 3}, Case{"SMPDATE", 4},
                        Case{"SMPTIME", 5}, Case{"PARSMPID", 6}, Case{"QUARLOGUID", 7}, Case{"P1", 8}, Case{"q1", 11},
                        Case{"Q2", 12}, Case{"NOFIELD", -1}}) {
    EXPECT_EQ(d->FIELDDEFS_DATTYPE_FindFieldIndex(QString::fromLatin1(c.Name)), c.Index) << c.Name;
    // Starts at -2, a value the lookup does not return, so that a -1 afterwards proves the call
    // wrote the index.
    int index = -2;
    TGClass_FieldDef* f = d->FIELDDEFS_DATTYPE_FindFieldDef(QString::fromLatin1(c.Name), index);
    EXPECT_EQ(index, c.Index) << c.Name;
    EXPECT_EQ(f != nullptr, c.Index >= 0) << c.Name;
  }
  EXPECT_EQ(d->MESPARAM_DATTYPE_FindFieldDefByIndex(12)->Field_Name(), QStringLiteral("Q2"));
  EXPECT_EQ(d->MESPARAM_DATTYPE_FindFieldDefByIndex(13), nullptr);
  // Index 7 is valid in the table but names the fixed field QUARLOGUID. The lookup by index serves
  // parameters alone and therefore returns nullptr, the same as for 13 beyond the end.
  EXPECT_EQ(d->MESPARAM_DATTYPE_FindFieldDefByIndex(7), nullptr);
  EXPECT_EQ(d->INFO_FieldCount(), 5);
  // The registry extension fields' long names stand in the German-only table and read alike
  // in every language.
  int index = -1;
  EXPECT_EQ(d->FIELDDEFS_DATTYPE_FindFieldDef(QStringLiteral("PARSMPID"), index)->Field_Long(), QStringLiteral("PARSMPID"));
  EXPECT_EQ(ResStrLang(9030, gstr_german), QStringLiteral("PARSMPID"));
  EXPECT_EQ(ResStrLang(9310, gstr_german), QStringLiteral("QUARLOGUID"));
  EXPECT_EQ(d->MESPARAM_DATATYPE_Count(), 5);

  auto grid = TGClass_IDList::CreateRoot();
  // The grid keeps the order of the names passed in, not that of the table: Q1, P2, SMPNAME give
  // 11, 9, 3. The unknown "NO" is skipped without an error.
  d->MESPARAM_DATTYPE_BuildGridFields({QStringLiteral("Q1"), QStringLiteral("P2"), QStringLiteral("NO"),
                                       QStringLiteral("SMPNAME")},
                                      *grid, QString());
  EXPECT_EQ(IDs(*grid), (QList<quint32>{11, 9, 3}));
  auto grid2 = TGClass_IDList::CreateRoot();
  // A group name as last argument limits the grid to that group, with case ignored: "g2" keeps Q1
  // and drops P2 of G1. An empty text, as in the call before, means no limit.
  d->MESPARAM_DATTYPE_BuildGridFields({QStringLiteral("Q1"), QStringLiteral("P2")}, *grid2, QStringLiteral("g2"));
  EXPECT_EQ(IDs(*grid2), (QList<quint32>{11}));
}

TEST_F(MeasurementDataType, FieldListsByKindAndTableType) {
  using namespace MesDataTypeOpt;
  auto d = NewType("ABC", Bits({WithoutDateTime}));
  AddGroup(*d, QStringLiteral("G1"), {QStringLiteral("P1")});
  auto list = TGClass_FieldDefs::CreateRoot();
  // The list for the user follows the options, so WithoutDateTime takes out SMPDATE and SMPTIME.
  // The complete and the database list below keep both, because the table columns exist whatever
  // the options say. The same list object is passed again and again, as each call replaces its
  // content.
  d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*list, dtfltp_UserParameters);
  EXPECT_EQ(Names(*list), (QStringList{QStringLiteral("SMPNAME"), QStringLiteral("P1")}));
  d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*list, dtfltp_CompleteTable);
  EXPECT_EQ(Names(*list), (QStringList{"INVID", "INVTYPE", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "PARSMPID",
                                       "QUARLOGUID", "P1"}));
  // PARSMPID and QUARLOGUID appear in the complete list but not here: they are fields of the
  // registry extension, which this data type does not need.
  d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*list, dtfltp_DatabaseTable);
  EXPECT_EQ(Names(*list), (QStringList{"INVID", "INVTYPE", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "P1"}));
  d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*list, dtfltp_ParametersOnly);
  EXPECT_EQ(Names(*list), QStringList{QStringLiteral("P1")});
  d->SetOptions(Bits({WithoutTime, WithoutName}));
  d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*list, dtfltp_UserParameters);
  EXPECT_EQ(Names(*list), (QStringList{QStringLiteral("SMPDATE"), QStringLiteral("P1")}));

  // With a time stamp every list's SMPDATE copy is a time stamp; the structure keeps its date.
  d->SetOptions(Bits({UseTimpStamp}));
  for (TDataTypeFieldListType kind : {dtfltp_CompleteTable, dtfltp_DatabaseTable, dtfltp_UserParameters}) {
    d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*list, kind);
    ASSERT_NE(list->FindFieldDef(QStringLiteral("SMPDATE")), nullptr) << kind;
    EXPECT_TRUE(list->FindFieldDef(QStringLiteral("SMPDATE"))->IsTimeStampField()) << kind;
  }
  // The structure is shared by the data types. Had the conversion to a time stamp been made on its
  // field and not on the copy in the list, a data type without the option would get the wrong kind
  // of SMPDATE afterwards.
  TGClass_FieldDef* structureDate = MeasurementSystemStructures()
                                        ->GetSystemStructure(QStringLiteral("DATTABS"))
                                        ->FieldDefs()
                                        ->FindFieldDef(QStringLiteral("SMPDATE"));
  EXPECT_TRUE(structureDate->IsDateField());

  d->SetOptions(Bits({ExtendedParameters, LabCondition, QualityCheck, LDM}));
  d->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_dat, *list);
  EXPECT_EQ(Names(*list), (QStringList{"INVID", "SMPID", "PARAM_DESC", "MESDATE", "MESOPT"}));
  d->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_val, *list);
  // The sum is written as the base fields plus the blocks that the options add: 11 + 12 + 7 + 4 =
  // 34. The text table starts from 5 and gets the blocks of 7 and 4 but not the one of 12, which
  // gives 16. With options 0 the value table shrinks to its 11 base fields.
  EXPECT_EQ(list->Count(), 11 + 12 + 7 + 4);
  EXPECT_NE(list->FindFieldDef(QStringLiteral("MESLABORAT")), nullptr);
  EXPECT_TRUE(list->FindFieldDef(QStringLiteral("QUALI_DATE"))->IsTimeStampField());
  d->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_txt, *list);
  EXPECT_EQ(list->Count(), 5 + 7 + 4);
  EXPECT_EQ(list->FindFieldDef(QStringLiteral("MESLABORAT")), nullptr);
  d->SetOptions(0);
  d->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_val, *list);
  EXPECT_EQ(list->Count(), 11);
  d->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_tab01, *list);
  EXPECT_EQ(list->Count(), 7);
}

TEST_F(MeasurementDataType, ParameterIdentifiers) {
  auto d = NewType("ABC");
  AddGroup(*d, QStringLiteral("G1"), {QStringLiteral("P1"), QStringLiteral("P2")});
  AddGroup(*d, QStringLiteral("G2"), {QStringLiteral("P3")});
  QList<TGClass_FieldDef*> p{d->MESPARAM_DATTYPE_FindFieldDef("P1"), d->MESPARAM_DATTYPE_FindFieldDef("P2"),
                             d->MESPARAM_DATTYPE_FindFieldDef("P3")};
  // Two parameters share the identifier 7 and P1 has none, the two situations that the check
  // repairs.
  p[1]->SetParam_ID(7);
  p[2]->SetParam_ID(7);
  // The result false says that something had to be changed. New numbers run on from the given
  // start: P1 gets 101, P2 as the first holder keeps 7, and its duplicate P3 gets 102. A second
  // run finds nothing to do and returns true, whatever start it is given.
  EXPECT_FALSE(d->MESPARAM_DATATYPE_CheckParamIDs(100));
  EXPECT_EQ(p[0]->Param_ID(), 101);
  EXPECT_EQ(p[1]->Param_ID(), 7);
  EXPECT_EQ(p[2]->Param_ID(), 102);
  EXPECT_TRUE(d->MESPARAM_DATATYPE_CheckParamIDs(200));

  d->MeasurementParameterGroups()->PARAMID_ClearAll();
  d->MeasurementParameterGroups()->PARAMID_Actualize(50000);
  EXPECT_EQ(p[0]->Param_ID(), 50001);
  EXPECT_EQ(p[1]->Param_ID(), 50002);
  EXPECT_EQ(p[2]->Param_ID(), 50003);
  EXPECT_EQ(d->MESPARAM_DATTYPE_FindFieldDefByParamID(50003), p[2]);

  QMap<qint32, int> map;
  d->FIELDDEFS_GetParamIDMap(map);
  // The map leads from the parameter identifier to the field index, so P1 maps to 8 and P3 to 8 +
  // 2 = 10.
  EXPECT_EQ(map.value(50001), 8);
  EXPECT_EQ(map.value(50003), 10);
  // Gives P3 the identifier of P1. The map could hold just one of them, so building it throws
  // instead of losing a parameter silently.
  p[2]->SetParam_ID(50001);
  QMap<qint32, int> again;
  EXPECT_THROW(d->FIELDDEFS_GetParamIDMap(again), EQuarloError);

  d->MESPARAM_COMPLEX_PARAMID_ClearAll();
  // A start below 50000 is raised to 50000, so 120 still leads to 50001. The start 60000 further
  // down is taken as given and leads to 60001 to 60003. The identifiers are cleared before both
  // runs so that new ones are assigned.
  d->MESPARAM_COMPLEX_PARAMID_Actualize(120);
  EXPECT_EQ(p[0]->Param_ID(), 50001);
  d->MESPARAM_COMPLEX_PARAMID_ClearAll();
  d->MESPARAM_COMPLEX_PARAMID_Actualize(60000);
  EXPECT_EQ(p[0]->Param_ID(), 60001);
  EXPECT_EQ(d->MESPARAM_COMPLEX_PARAMID_GetHighest(), 60003);

  // The group field follows its group, unless the two differ only in case.
  p[0]->SetField_Grp(QStringLiteral("g1"));
  p[2]->SetField_Grp(QStringLiteral("OTHER"));
  // "g1" is left as it is because it equals "G1" apart from case, whereas "OTHER" is replaced by
  // the descriptor of the group that holds the field.
  d->FIXInvalidFieldDefGroup();
  EXPECT_EQ(p[0]->Field_Grp(), QStringLiteral("g1"));
  EXPECT_EQ(p[2]->Field_Grp(), QStringLiteral("G2"));
}

TEST_F(MeasurementDataType, ParameterOperations) {
  auto d = NewType("ABC");
  AddGroup(*d, QStringLiteral("G1"), {QStringLiteral("P1"), QStringLiteral("P2")});
  AddGroup(*d, QStringLiteral("G2"), {QStringLiteral("P3")});
  d->MESPARAM_DATTYPE_FindFieldDef("P1")->SetField_Long(QStringLiteral("Calcium"));
  // The second argument names the field to leave out of the search, so that a field does not
  // collide with itself. Long names are compared without regard to case, but this field name is
  // matched exactly: with "p1" the field P1 counts as a foreign one and the answer is false.
  EXPECT_FALSE(d->MESPARAM_DATTYPE_FieldLongIsUnique(QStringLiteral("CALCIUM"), QStringLiteral("P2")));
  EXPECT_TRUE(d->MESPARAM_DATTYPE_FieldLongIsUnique(QStringLiteral("CALCIUM"), QStringLiteral("P1")));
  EXPECT_FALSE(d->MESPARAM_DATTYPE_FieldLongIsUnique(QStringLiteral("CALCIUM"), QStringLiteral("p1")));
  EXPECT_EQ(d->MESPARAM_DATTYPE_GetFieldLongDisplay(QStringLiteral("p1")), QStringLiteral("Calcium"));

  auto drop = TGClass_FieldDefs::CreateRoot();
  drop->AddDoubleFieldDef(QStringLiteral("p3"));
  // Fields are matched by name without regard to case, so "p3" removes P3. G2 is empty after that
  // and is removed with it, which leaves one group.
  d->MESPARAM_DATATYPE_DropFields(*drop);
  EXPECT_EQ(d->MeasurementParameterGroups()->Count(), 1);
  QStringList names;
  d->PARAMS_GetNames(names);
  EXPECT_EQ(names, QStringList{QStringLiteral("G1")});

  // Neither the group nor the field exists yet, and both are created.
  TGClass_FieldDef* fresh = d->ImportFromXLSGetFieldDefAndGroup(QStringLiteral("NEW"), QStringLiteral("X1"));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Field_Cnt(), 2);
  // An existing parameter wins over the requested group: P2 is returned from G1 and is neither
  // moved to NEW nor created a second time.
  EXPECT_EQ(d->ImportFromXLSGetFieldDefAndGroup(QStringLiteral("NEW"), QStringLiteral("P2")),
            d->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("P2")));
  // An empty field list keeps no parameter, and groups left without parameters go as well.
  d->MeasurementParameterGroups()->MESPARAM_ReduceOnFieldList({});
  EXPECT_EQ(d->MeasurementParameterGroups()->Count(), 0);
}

// The member list of a complex: the root, then each sub data type followed at once by its
// own; emptying it frees nothing and moves nothing.
TEST_F(MeasurementDataType, TheMemberListRefersToTheDataTypesInPlace) {
  auto a = NewType("AAA");
  TGClass_MeasurementDataTypeGroup* g1 = a->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("g1"));
  TGClass_MeasurementDataType* b = g1->MeasurementDataTypes()->AddDataType(QStringLiteral("BBB"));
  TGClass_MeasurementDataType* c = g1->MeasurementDataTypes()->AddDataType(QStringLiteral("CCC"));
  TGClass_MeasurementDataTypeGroup* h = b->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("h"));
  TGClass_MeasurementDataType* d = h->MeasurementDataTypes()->AddDataType(QStringLiteral("DDD"));
  TGClass_MeasurementDataType* e = a->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("g2"))
                                       ->MeasurementDataTypes()->AddDataType(QStringLiteral("EEE"));
  // DDD comes before CCC because it hangs below BBB, whose whole branch is finished first. EEE
  // from the second group follows after the first group is done.
  const TMeasurementDataTypeList expected{a.get(), b, d, c, e};
  EXPECT_EQ(a->COMPLEX_GetPointer(), expected);
  EXPECT_EQ(b->COMPLEX_GetPointer(), (TMeasurementDataTypeList{b, d}));
  // Starts with an entry that the tree also delivers. The call neither clears the list nor looks
  // for duplicates, so c stands in the result twice.
  TMeasurementDataTypeList members{c};
  a->COMPLEX_GetPointer(members);
  EXPECT_EQ(members, (TMeasurementDataTypeList{c, a.get(), b, d, c, e})) << "appended";

  TGClass_MeasurementDataType::COMPLEX_RemovePointer(members);
  EXPECT_TRUE(members.isEmpty());
  EXPECT_EQ(a->COMPLEX_GetPointer(), expected);
  EXPECT_EQ(g1->MeasurementDataTypes()->Count(), 2);
  EXPECT_EQ(h->MeasurementDataTypes()->Count(), 1);
  EXPECT_EQ(d->INFO_GetParentDataType(), b);
  EXPECT_EQ(d->Descriptor(), QStringLiteral("DDD"));
}

TEST_F(MeasurementDataType, ComplexListRelationsAndBasicChecks) {
  auto a = NewType("AAA");
  TGClass_MeasurementDataTypeGroup* g1 = a->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("Pumping"));
  TGClass_MeasurementDataType* b = g1->MeasurementDataTypes()->AddDataType(QStringLiteral("BBB"));
  TGClass_MeasurementDataType* c = g1->MeasurementDataTypes()->AddDataType(QStringLiteral("CCC"));
  TGClass_MeasurementDataType* dd =
      b->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("h"))->MeasurementDataTypes()->AddDataType(
          QStringLiteral("DDD"));
  QStringList descriptors;
  a->INFO_COMPLEX_GetDescriptors(descriptors, true);
  EXPECT_EQ(descriptors, (QStringList{"AAA", "BBB", "DDD", "CCC"}));
  EXPECT_EQ(a->INFO_COMPLEX_DataTypeCount(), 4);
  // Only one level is searched. DDD sits below BBB and is therefore not found from the root,
  // although it is part of the complex.
  EXPECT_EQ(a->INFO_FindDirectChildDataType(QStringLiteral("BBB")), b);
  EXPECT_EQ(a->INFO_FindDirectChildDataType(QStringLiteral("DDD")), nullptr);
  EXPECT_EQ(dd->INFO_GetRootDataType(), a.get());
  EXPECT_EQ(dd->INFO_GetParentDataType(), b);
  EXPECT_TRUE(a->INFO_IsRootDataType());
  EXPECT_TRUE(c->INFO_IsSubDatType());
  // Neither type was given the QuarloGUID option. Being a sub data type is enough for c, and
  // having sub data types is enough for the root, since both sides need the extension to link
  // their records.
  EXPECT_TRUE(c->INFO_NeedMESREGExtension());
  EXPECT_TRUE(a->INFO_NeedMESREGExtension());

  // A data type with one group holding one sub data type: depth first, parents first.
  auto root = NewType("AAA");
  TGClass_MeasurementDataTypeGroup* g = root->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("Pumping"));
  TGClass_MeasurementDataType* sub = g->MeasurementDataTypes()->AddDataType(QStringLiteral("BBB"));
  TQXO_DF_ExecuteCommand command;
  // The second argument is the identifier of the first row, and the following rows count up from
  // it.
  root->COMPLEX_BuildRelations(command, 10);
  ASSERT_EQ(command.DataRecords.size(), 3u);
  // Parent refers to the ID of another row, with 0 for the root: BBB (12) points to its group
  // (11), which points to AAA (10). Type is 1 for the root, 2 for a group and 3 for a sub data
  // type. Parents have to come first so that their identifier is known when a child row is
  // written.
  const struct {
    qint64 ID, Parent, Sort, Type;
    QString Name, GUID;
  } rows[] = {{10, 0, 1, 1, QStringLiteral("AAA"), root->GUID()},
              {11, 10, 1, 2, QStringLiteral("Pumping"), g->GUID()},
              {12, 11, 1, 3, QStringLiteral("BBB"), sub->GUID()}};
  for (size_t i = 0; i < 3; ++i) {
    const TQXO_DF_DataRecord& r = *command.DataRecords[i];
    EXPECT_EQ(r.GetIntValue(0), rows[i].ID);
    EXPECT_EQ(r.GetIntValue(1), rows[i].Parent);
    EXPECT_EQ(r.GetIntValue(2), rows[i].Sort);
    EXPECT_EQ(r.GetIntValue(3), rows[i].Type);
    EXPECT_EQ(r.GetStringValue(4), rows[i].Name);
    // Column 5 carries the descriptor of the root in the group and sub data type rows too, so the
    // rows of one complex can be found together.
    EXPECT_EQ(r.GetStringValue(5), QStringLiteral("AAA"));
    EXPECT_EQ(r.GetStringValue(6), rows[i].GUID);
  }
  TQXO_DF_ExecuteCommand single;
  NewType("ZZZ")->COMPLEX_BuildRelations(single, 10);
  ASSERT_EQ(single.DataRecords.size(), 1u);
  EXPECT_EQ(single.DataRecords[0]->GetIntValue(0), 10);

  // Basic checks over the whole tree.
  AddGroup(*sub, QStringLiteral("ION"), {QStringLiteral("CA")});
  EXPECT_NO_THROW(root->COMPLEX_CheckBasicDataTypeDefs());
  // Parameter groups of one data type must differ by more than case. The fault lies in the sub
  // data type, yet the call on the root reports it.
  AddGroup(*sub, QStringLiteral("ion"), {QStringLiteral("MG")});
  EXPECT_EQ(ErrorOf([&] { root->COMPLEX_CheckBasicDataTypeDefs(); }), 6843);
  auto named = NewType("NNN");
  // The parameter takes the name of a fixed identification field, which would put the same column
  // into the table twice.
  AddGroup(*named, QStringLiteral("G"), {QStringLiteral("SMPNAME")});
  EXPECT_EQ(ErrorOf([&] { named->COMPLEX_CheckBasicDataTypeDefs(); }), 8331);

  // One running counter over the tree; a data type without parameters leaves it alone.
  AddGroup(*root, QStringLiteral("R"), {QStringLiteral("R1")});
  root->MESPARAM_COMPLEX_PARAMID_Actualize(0);
  EXPECT_EQ(root->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("R1"))->Param_ID(), 50001);
  // The counter goes on from the parent's parameters into the sub data type, so the identifiers
  // are unique over the whole complex and not just within one data type. The start 0 is raised to
  // 50000 again.
  EXPECT_EQ(sub->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("CA"))->Param_ID(), 50002);
  EXPECT_EQ(sub->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("MG"))->Param_ID(), 50003);
  EXPECT_EQ(root->MESPARAM_COMPLEX_Count(), 3);
}

TEST_F(MeasurementDataType, LoadOptionsGroupsAndResultTableNames) {
  auto options = TGClass_MeasurementDataTypeLoadOptions::CreateRoot();
  EXPECT_EQ(options->InitiallyRecordCount(), 5000);
  EXPECT_TRUE(options->UseTimeLineRuler());
  options->SetInitiallyRecordCount(200);
  auto read = TGClass_MeasurementDataTypeLoadOptions::CreateRoot();
  ASSERT_TRUE(read->LoadQuarloClassFromBytes(options->SaveQuarloClassToBytes()));
  EXPECT_EQ(read->InitiallyRecordCount(), 200);

  auto group = TGClass_MeasurementDataTypeGroup::CreateRoot();
  auto other = TGClass_MeasurementDataTypeGroup::CreateRoot();
  EXPECT_TRUE(group->GUID().startsWith(u'{'));
  EXPECT_NE(group->GUID(), other->GUID());
  auto loaded = TGClass_MeasurementDataTypeGroup::CreateRoot();
  // A new group draws its own GUID at creation. Loading has to overwrite it with the stored one,
  // or the group would lose its identity with each load.
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(group->SaveQuarloClassToBytes()));
  EXPECT_EQ(loaded->GUID(), group->GUID());
  auto type = NewType("ABC");
  const QString oldGUID = type->GUID();
  auto types = TGClass_MeasurementDataTypes::CreateRoot();
  TGClass_MeasurementDataType* added = types->AddDataType(QStringLiteral("ABC"));
  added->AfterAddCollectionItem();
  EXPECT_NE(added->GUID(), oldGUID);

  auto table = TGClass_Table::CreateRoot();
  table->TableStructureInstance()->Description()->SetTab_Desc(QStringLiteral("RES"));
  table->TableStructureInstance()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("VALUE"));
  table->TableStructureInstance()->FieldDefs()->AddTextFieldDef(QStringLiteral("NAME"), 20);
  // The field name is extended to ">DYM:", the table descriptor, a dot and the old name, the form
  // that FindGraphicMacroTable reads between the dollar signs. ResetDynFieldNames cuts it back to
  // the plain name.
  TGClass_DynamicMeasurementData::PrepareDynFieldNames(*table);
  EXPECT_EQ(table->TableStructure()->FieldDefs()->Field(0)->Field_Name(), QStringLiteral(">DYM:RES.VALUE"));
  TGClass_DynamicMeasurementData::ResetDynFieldNames(*table);
  EXPECT_EQ(Names(*table->TableStructure()->FieldDefs()), (QStringList{"VALUE", "NAME"}));
}

TEST_F(MeasurementDataType, EditColumns) {
  using namespace MesDataTypeOpt;
  // The result is the field index of the last fixed column: 5 for SMPTIME, 4 for SMPDATE, 3 for
  // SMPNAME and -1 when none of them is used. The options take the columns away from the right, so
  // WithoutTime moves it from 5 to 4.
  EXPECT_EQ(NewType("ABC", Bits({UseTimpStamp, WithoutDateTime}))->EDIT_GetFixedCol(), 4);
  EXPECT_EQ(NewType("ABC")->EDIT_GetFixedCol(), 5);
  EXPECT_EQ(NewType("ABC", Bits({WithoutTime}))->EDIT_GetFixedCol(), 4);
  EXPECT_EQ(NewType("ABC", Bits({WithoutTime, WithoutDateTime}))->EDIT_GetFixedCol(), 3);
  EXPECT_EQ(NewType("ABC", Bits({WithoutTime, WithoutDateTime, WithoutName}))->EDIT_GetFixedCol(), -1);
  struct Case {
    const char* Descriptor;
    quint32 Options;
    bool ShowINVID;
    QList<quint32> Columns;
  };
  // The grid starts with column 9, and the identification columns are put in front of it. INVID
  // (0) depends on the flag, "L01" as a geotechnical type goes without the name (3), a time stamp
  // makes the time column (5) superfluous, and WithoutDateTime removes 4 and 5.
  for (const Case& c : {Case{"ABC", 0, true, {0, 3, 4, 5, 9}}, Case{"L01", 0, true, {0, 4, 5, 9}},
                        Case{"ABC", Bits({UseTimpStamp, WithoutDateTime}), false, {3, 9}},
                        Case{"ABC", Bits({UseTimpStamp}), false, {3, 4, 9}}}) {
    auto grid = TGClass_IDList::CreateRoot();
    grid->AddID(9);
    NewType(QString::fromLatin1(c.Descriptor), c.Options)->EDIT_CheckAddIdentFields(*grid, c.ShowINVID);
    EXPECT_EQ(IDs(*grid), c.Columns) << c.Descriptor << c.Options;
  }
}

TEST_F(MeasurementDataType, DefaultRecordTextRoundTrip) {
  auto d = NewType("GWC");
  AddGroup(*d, QStringLiteral("G"), {QStringLiteral("PH"), QStringLiteral("T_NOTE"), QStringLiteral("EMPTY")});
  d->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("PH"))->SetField_Unit(QStringLiteral("mg/l"));
  auto record = TGClass_Record::CreateRoot();
  record->SetValue(3, QStringLiteral("S1"));
  // One value covers both columns: the date forms the whole part and the time of day is added to
  // it. Columns 4 and 5 are SMPDATE and SMPTIME, and 8 and 9 below are the first two parameters,
  // PH and T_NOTE.
  record->SetValueTimeStamp(4, 5, StoredDateToDate(QStringLiteral("24.12.2025")) + StoredTextToTime("10:30"));
  record->SetValue(8, QStringLiteral("7.1"));
  record->SetValue(9, QStringLiteral("a=b"));
  QStringList text;
  d->EDIT_GetDefaultRecordText(record.get(), text);
  // Two header lines come first, the fixed mark and the descriptor, followed by name=value lines.
  // A numeric parameter gets its unit as a third part, a text parameter does not, and the
  // parameter EMPTY has no value and therefore no line.
  EXPECT_EQ(text, (QStringList{"[MESDEFAULTS]", "[GWC]", "SMPNAME=S1", "SMPDATE=24.12.2025", "SMPTIME=10:30",
                               "PH=7.1=mg/l", "T_NOTE=a=b"}));

  auto back = TGClass_Record::CreateRoot();
  d->EDIT_SetDefaultRecordText(back.get(), text);
  EXPECT_EQ(back->GetValue(3), QStringLiteral("S1"));
  // For PH the part after the second "=" is the unit and is cut off again, "7.1=mg/l" giving
  // "7.1". Doing the same for a text parameter would shorten "a=b" to "a".
  EXPECT_EQ(back->GetValue(8), QStringLiteral("7.1"));
  // A text value keeps every "=" after the name.
  EXPECT_EQ(back->GetValue(9), QStringLiteral("a=b"));
  EXPECT_EQ(DateToStoredText(back->GetValueTimeStamp(4, 5)), QStringLiteral("24.12.2025"));
  EXPECT_EQ(TimeToStoredTextHM(back->GetValueTimeStamp(4, 5)), QStringLiteral("10:30"));

  // Without a date the time stands alone; a numeric value without a unit keeps its value.
  auto timeOnly = TGClass_Record::CreateRoot();
  // The two header lines are not needed for reading; lines with known names are enough.
  d->EDIT_SetDefaultRecordText(timeOnly.get(), {QStringLiteral("SMPTIME=06:15"), QStringLiteral("PH=6.5")});
  EXPECT_EQ(TimeToStoredTextHM(timeOnly->GetValueTimeStamp(4, 5)), QStringLiteral("06:15"));
  EXPECT_EQ(timeOnly->GetValue(8), QStringLiteral("6.5"));

  // Defaults: a parameter keeping its last value is left alone.
  d->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("PH"))->SetField_Def(QStringLiteral("7"));
  d->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("T_NOTE"))->SetMesParamLastValueDefault(true);
  // PH holds 7.1 from the text above and is overwritten by its default "7". T_NOTE is marked to
  // keep its last value and stays at "a=b".
  d->EDIT_SetRecordDefaults(back.get());
  EXPECT_EQ(back->GetValue(8), QStringLiteral("7"));
  EXPECT_EQ(back->GetValue(9), QStringLiteral("a=b"));
}

TEST_F(MeasurementDataType, ParameterTreeNodes) {
  auto system = TGClass_TestMesDescription::CreateRoot();
  TGClass_MeasurementDataType* d = system->DataTypes()->AddDataType(QStringLiteral("ABC"));
  d->SetDataTypeName(QStringLiteral("Water"));
  // ZZ is added before AA on purpose, so that the order of the tree nodes can be told apart from
  // the stored order.
  AddGroup(*d, QStringLiteral("ZZ"), {QStringLiteral("NA"), QStringLiteral("T_NOTE")});
  AddGroup(*d, QStringLiteral("AA"), {QStringLiteral("CA")});
  d->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("CA"))->SetField_Prp(QStringLiteral("CAS=7440-70-2"));
  TGClass_MeasurementDataType* sub =
      d->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("Sub"))->MeasurementDataTypes()->AddDataType(
          QStringLiteral("SUB"));
  AddGroup(*sub, QStringLiteral("S"), {QStringLiteral("S1")});
  // Makes the description known to the whole program while the trees are built; the last line of
  // the test takes it back before the local object is destroyed.
  SetSystemMeasurementDescription(system.get());

  auto tree = TGClass_QuarloTree::CreateRoot();
  d->BuildParameters(tree.get(), nullptr, QStringLiteral("P>"),
                     MesTreeOpt::AppendDatTypeDesc | MesTreeOpt::AddCASNumber | LtoBit(lbtvo_NumberFieldsOnly));
  TGClass_QuarloTreeNode* root = tree->Items()->GetFirstNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Data(), d);
  EXPECT_EQ(root->NodeImage(), 111);
  // Groups in the order of their descriptors, then the sub data type.
  QList<void*> children;
  for (TGClass_QuarloTreeNode* n = root->GetFirstChild(); n; n = n->GetNextSibling()) children << n->Data();
  ASSERT_EQ(children.size(), 3);
  EXPECT_EQ(children[0], d->MeasurementParameterGroups()->GROUPS_FindGroup(QStringLiteral("AA")));
  EXPECT_EQ(children[1], d->MeasurementParameterGroups()->GROUPS_FindGroup(QStringLiteral("ZZ")));
  EXPECT_EQ(children[2], sub);
  // Reads the entry attached to a tree node. QuarloDynCast gives nullptr when the attached object
  // has another class, so a node should be checked before its entry is used.
  auto entry = [](TGClass_QuarloTreeNode* n) { return QuarloDynCast<TGClass_TreeNodeData>(n->ExtData()); };
  TGClass_QuarloTreeNode* ca = root->GetFirstChild()->GetFirstChild();
  ASSERT_NE(ca, nullptr);
  ASSERT_NE(entry(ca), nullptr);
  // The descriptor is put together from the prefix passed in, the data type, a colon and the
  // field: "P>" + "ABC" + ":" + "CA". The CAS number is the property text of the field without its
  // "CAS=" part.
  EXPECT_EQ(entry(ca)->Descriptor(), QStringLiteral("P>ABC:CA"));
  EXPECT_EQ(entry(ca)->SymbolCAS(), QStringLiteral("7440-70-2"));
  // Only numeric parameters: the text parameter of ZZ is left out.
  TGClass_QuarloTreeNode* zz = root->GetFirstChild()->GetNextSibling();
  ASSERT_EQ(zz->TotalChildCount(), 1);
  EXPECT_EQ(entry(zz->GetFirstChild())->Descriptor(), QStringLiteral("P>ABC:NA"));
  // Goes from the sub data type to its group S and on to S1. The descriptor names the sub data
  // type and not the root, so the parameter can be traced to the type that owns it.
  EXPECT_EQ(entry(root->GetLastChild()->GetFirstChild()->GetFirstChild())->Descriptor(), QStringLiteral("P>SUB:S1"));

  auto plain = TGClass_QuarloTree::CreateRoot();
  QString hint = QStringLiteral("x");
  // The hint is an output: it is cleared on success, so the "x" set before must be gone.
  EXPECT_TRUE(d->BuildParameterTree(nullptr, 0, plain.get(), hint));
  EXPECT_TRUE(hint.isEmpty());
  SetSystemMeasurementDescription(nullptr);
}

TEST_F(MeasurementDataType, SubDataTypeGridAndINVIDField) {
  using namespace MesDataTypeOpt;
  auto structure = TGClass_TableStructure::CreateRoot();
  auto d = NewType("ABC");
  AddGroup(*d, QStringLiteral("G"), {QStringLiteral("P1")});
  d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*structure->FieldDefs(), dtfltp_CompleteTable);
  struct Case {
    const char* Descriptor;
    quint32 Options;
    QList<quint32> Columns;
  };
  // Column 8 is P1 of the structure; the data types created in the loop have no parameters, so it
  // must come from the structure passed in. The options and the geotechnical descriptor decide
  // about name, date and time in front of it. INVID is not among the columns in these cases.
  for (const Case& c : {Case{"ABC", 0, {3, 4, 5, 8}}, Case{"L02", 0, {4, 5, 8}},
                        Case{"ABC", Bits({WithoutTime}), {3, 4, 8}}, Case{"ABC", Bits({WithoutDateTime, WithoutName}), {8}}}) {
    auto grid = TGClass_IDList::CreateRoot();
    NewType(QString::fromLatin1(c.Descriptor), c.Options)->EDIT_PrepareSubDataTypeFields(*structure, *grid);
    EXPECT_EQ(IDs(*grid), c.Columns) << c.Descriptor << c.Options;
  }
  // Without a loaded dictionary the INVID column is a drop-down field; the last fixed column
  // is the one the options give.
  d->EDIT_PrepareINVIDField(*structure, QStringLiteral("INVDIC"), false);
  TGClass_FieldDef* invid = structure->FieldDefs()->FindFieldDef(QStringLiteral("INVID"));
  EXPECT_EQ(invid->Field_Dic(), QStringLiteral("INVDIC"));
  EXPECT_TRUE(invid->IsRequired());
  EXPECT_TRUE(invid->DictionaryCodeToDB());
  EXPECT_TRUE(invid->DictionaryDropDown());
  EXPECT_FALSE(invid->IsLastFixedCol());
  // With options 0 the last fixed column is 5, the value that EDIT_GetFixedCol gives. The
  // structure must hold the complete field list, because the column number is used as a position
  // in it.
  EXPECT_TRUE(structure->FieldDefs()->Field(5)->IsLastFixedCol());
  // With true as last argument INVID becomes read-only and is itself the last fixed column.
  d->EDIT_PrepareINVIDField(*structure, QStringLiteral("INVDIC"), true);
  EXPECT_TRUE(invid->IsReadOnly());
  EXPECT_TRUE(invid->IsLastFixedCol());
}
