// Field definitions and their list: type derivation, adds, lookups, column numbers, the
// comparison with a required layout, history layout and the stored form.
#include <gtest/gtest.h>

#include "FieldDefTestSupport.h"

#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"

namespace {
class FieldDefs : public FieldDefListTest {
 protected:
  // Returns the names in list order, so one comparison covers content, order and count.
  QStringList Names() const {
    QStringList n;
    for (int i = 0; i < List->Count(); ++i) n << List->GetFieldName(i);
    return n;
  }
};
}  // namespace

TEST_F(FieldDefs, TypeFollowsLetterLengthAndDecimals) {
  // Only N looks at the sizes: up to 10 places without decimals is an integer, 11 places or any
  // decimal make a double. Letters are case-sensitive, so "c" is unknown, while an empty letter
  // still means text.
  struct Case {
    const char* Letter;
    int Len, Dec;
    TQuarloFieldType Want;
  } cases[] = {
      {"C", 50, 0, quardft_Text},   {"", 0, 0, quardft_Text},       {"N", 10, 0, quardft_Int},
      {"N", 11, 0, quardft_Double}, {"N", 5, 1, quardft_Double},    {"D", 10, 0, quardft_Date},
      {"S", 20, 10, quardft_TimeStamp}, {"B", 0, 0, quardft_Blob}, {"M", 0, 0, quardft_Memo},
      {"X", 0, 0, quardft_Unknown}, {"c", 50, 0, quardft_Unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeriveFieldType(QString::fromLatin1(c.Letter), c.Len, c.Dec), c.Want)
        << c.Letter << " " << c.Len << "," << c.Dec;
}

TEST_F(FieldDefs, TypedAddsSetDefaultsAndTheDoubleFormat) {
  // The short form fills in everything but the name: 20 places, 4 decimals and the matching
  // format. Without a caption the name is used as caption, and the column number stays 0 until the
  // list is renumbered.
  TGClass_FieldDef* d = List->AddDoubleFieldDef(QStringLiteral("VAL"));
  EXPECT_EQ(d->Field_Type(), QStringLiteral("N"));
  EXPECT_EQ(d->Field_Len(), 20);
  EXPECT_EQ(d->Field_Dec(), 4);
  EXPECT_EQ(d->Field_Fmt(), QStringLiteral("20.4"));
  EXPECT_TRUE(d->HasOption(FieldOpt::MesParamNegativeAllowed));
  EXPECT_EQ(d->Field_Long(), QStringLiteral("VAL"));
  EXPECT_EQ(d->Field_Cnt(), 0);
  TGClass_FieldDef* t = List->AddTextFieldDef(QStringLiteral("TXT"), 80, QStringLiteral("Text"));
  EXPECT_EQ(t->Field_Len(), 80);
  EXPECT_TRUE(t->Field_Fmt().isEmpty());
  EXPECT_EQ(t->Field_Long(), QStringLiteral("Text"));
  // Negative values are allowed by default for the double only; a date does not get the option.
  EXPECT_FALSE(List->AddDateFieldDef(QStringLiteral("D"))->HasOption(FieldOpt::MesParamNegativeAllowed));
  // The format is only a default: a given one stays.
  TGClass_FieldDef* f = List->AddField(QStringLiteral("F"), QStringLiteral("N"), 12, 3, 0, 0, QString());
  EXPECT_EQ(f->Field_Fmt(), QStringLiteral("12.3"));
}

TEST_F(FieldDefs, NarrowItemsRefuseValuesOutsideTheirRange) {
  // The values are refused, not cut down to the narrow item: 256 kept in eight bits would silently
  // turn into 0, and so would 65536 in sixteen.
  EXPECT_EQ(ErrorOf([&] { List->AddField(QStringLiteral("A"), QStringLiteral("C"), 256, 0); }), 1639);
  EXPECT_EQ(ErrorOf([&] { List->AddField(QStringLiteral("A"), QStringLiteral("N"), 10, -1); }), 1639);
  EXPECT_EQ(ErrorOf([&] { List->AddField(QStringLiteral("A"), QStringLiteral("N"), 10, 0, 65536, 0, {}); }), 1639);
  EXPECT_EQ(List->Count(), 0);  // nothing half-added
  // The largest values that fit are accepted here. That says nothing about a usable field:
  // CheckBasicProperties() refuses a text of length 255.
  TGClass_FieldDef* f = List->AddField(QStringLiteral("A"), QStringLiteral("C"), 255, 0, 65535, 0, {});
  EXPECT_EQ(f->Field_Len(), 255);
  EXPECT_EQ(f->Field_Cnt(), 65535);
}

TEST_F(FieldDefs, LookupsFoldAToZAndTakeTheFirstMatch) {
  List->AddField(QStringLiteral("Depth"), QStringLiteral("N"), 10, 2);
  List->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2);
  List->AddField(QStringLiteral("QUARLO_LOC_SSGPROBE:PUNT"), QStringLiteral("C"), 10, 0);
  List->AddField(QStringLiteral("SSGPROBE.PUNT"), QStringLiteral("C"), 10, 0);
  List->AddField(QStringLiteral("Ä"), QStringLiteral("C"), 10, 0);
  // Both of the first two fields match when case is ignored, and the lower index is returned.
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("depth")), 0);
  // This lookup compares the part after the colon, so the table prefix need not be known.
  // FindAnyFieldIndex() in the next line finds the dotted name instead, at index 3.
  EXPECT_EQ(List->FindTableFieldIndex(QStringLiteral("punt")), 2);
  EXPECT_EQ(List->FindAnyFieldIndex(QStringLiteral("PUNT")), 3);
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("ä")), -1);  // only A to Z fold
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("Ä")), 4);
  // A miss never throws: the index lookups give -1, FindFieldDef() gives nullptr, and a name asked
  // for by an index outside the list is empty.
  EXPECT_EQ(List->FindFieldDef(QStringLiteral("none")), nullptr);
  EXPECT_TRUE(List->GetFieldName(99).isEmpty());
}

TEST_F(FieldDefs, StringFieldsAndProjectIdField) {
  List->AddStringFields();
  ASSERT_EQ(List->Count(), 255);
  // Indexes start at 0 but the names count from 1, so index 254 holds FLD255.
  EXPECT_EQ(List->GetFieldName(254), QStringLiteral("FLD255"));
  EXPECT_EQ(List->Field(254)->Field_Len(), 254);

  auto other = TGClass_FieldDefs::CreateRoot();
  other->AddField(QStringLiteral("A"), QStringLiteral("C"), 5, 0);
  // The call is made twice to show that the field is added only once. It goes to the front, before
  // the existing A, and the columns are numbered anew, as FldCntOK() confirms.
  other->AddFieldPrjID();
  other->AddFieldPrjID();
  ASSERT_EQ(other->Count(), 2);
  EXPECT_EQ(other->GetFieldName(0), QStringLiteral("PRJ_ID"));
  EXPECT_EQ(other->Field(0)->Field_Len(), 6);
  EXPECT_EQ(other->Field(0)->Field_Opt(), FieldOpt::HasIndex);
  EXPECT_EQ(other->Field(0)->Field_Long(), QStringLiteral("Quarlo Project ID"));
  EXPECT_TRUE(other->FldCntOK());
  // The rename shows that the removal does not look for the name PRJ_ID: the field at the front
  // goes all the same. A then moves up and gets column number 1.
  other->Field(0)->SetField_Name(QStringLiteral("OTHER"));
  other->RemoveFieldPrjID();
  ASSERT_EQ(other->Count(), 1);
  EXPECT_EQ(other->GetFieldName(0), QStringLiteral("A"));
  EXPECT_EQ(other->Field(0)->Field_Cnt(), 1);
}

TEST_F(FieldDefs, ColumnNumbersGroupsAndJoinedMemoLength) {
  // For an empty list -1 means that there is no column and no valid index, and its numbering
  // counts as correct.
  EXPECT_EQ(List->GetHighestFieldCnt(), -1);
  EXPECT_TRUE(List->FldCntOK());
  EXPECT_EQ(List->CheckMaxField(5), -1);
  const char* groups[] = {"A", "A", "B", "A", "a"};
  for (const char* g : groups) List->AddField(QString::fromLatin1(g), QStringLiteral("C"), 5, 0)->SetField_Grp(QString::fromLatin1(g));
  // The fields were added without column numbers, so all of them are still 0.
  EXPECT_FALSE(List->FldCntOK());
  List->RenumberFldCntStructureGroups();
  QList<int> got;
  for (int i = 0; i < List->Count(); ++i) got << List->Field(i)->Field_Cnt();
  // Counting restarts whenever the group differs from that of the field before. The fourth field
  // is in group A again but gets 1 and not 3, because B lies between, so fields of one group have
  // to stand together to be numbered through.
  EXPECT_EQ(got, (QList<int>{1, 2, 1, 1, 1}));  // group texts compare exactly
  List->RenumberFieldCnt();
  EXPECT_TRUE(List->FldCntOK());
  EXPECT_EQ(List->GetHighestFieldCnt(), 5);
  // The result is always a usable index of the five fields: 2 is kept, while -1 and 9 both become
  // the last index, 4.
  EXPECT_EQ(List->CheckMaxField(2), 2);
  EXPECT_EQ(List->CheckMaxField(-1), 4);
  EXPECT_EQ(List->CheckMaxField(9), 4);

  auto memo = TGClass_FieldDefs::CreateRoot();
  memo->AddTextFieldDef(QStringLiteral("TEXT1"), 254);
  memo->AddTextFieldDef(QStringLiteral("TEXT2"), 254);
  memo->AddTextFieldDef(QStringLiteral("TEXT4"), 100);
  memo->AddTextFieldDef(QStringLiteral("TEXT"), 30);
  // The lengths of all numbered parts are added, 254 + 254 + 100 = 608; the gap at TEXT3 does not
  // end the sum. TEXT without a number is a field of its own and counts only its 30.
  EXPECT_EQ(memo->JoinedMemoLength(QStringLiteral("TEXT1")), 608);
  EXPECT_EQ(memo->JoinedMemoLength(QStringLiteral("TEXT")), 30);
  EXPECT_EQ(memo->JoinedMemoLength(QString()), 0);
  EXPECT_EQ(memo->JoinedMemoLength(QStringLiteral("NONE")), 0);
}

TEST_F(FieldDefs, CompareWithRequiredLayout) {
  auto want = TGClass_FieldDefs::CreateRoot();
  want->AddField(QStringLiteral("ID"), QStringLiteral("C"), 10, 0);
  want->AddField(QStringLiteral("VAL"), QStringLiteral("N"), 10, 2);
  // Name, Letter and sizes describe the second field as found; Error is what comparing it with VAL
  // N 10,2 must give, 0 meaning that it fits.
  struct Case {
    const char* Name;
    const char* Letter;
    int Len, Dec;
    quint16 Error;
  } cases[] = {
      {"val", "N", 12, 4, 0}, {"VAL", "N", 10, 2, 0}, {"VAL", "N", 10, 0, 1917},
      {"VAL", "N", 9, 2, 1917}, {"VAL", "C", 10, 2, 1916}, {"VAX", "N", 10, 2, 1888},
  };
  // A found field may be larger than required, as 12,4 is, but not smaller in length or decimals.
  // N 10,0 derives to an integer and N 10,2 to a double, yet this is reported as a size error
  // (1917); the type error (1916) needs another letter.
  for (const Case& c : cases) {
    auto found = TGClass_FieldDefs::CreateRoot();
    found->AddField(QStringLiteral("id"), QStringLiteral("C"), 10, 0);
    found->AddField(QString::fromLatin1(c.Name), QString::fromLatin1(c.Letter), c.Len, c.Dec);
    EXPECT_EQ(ErrorOf([&] { found->CompareFieldDefs(*want, 0); }), c.Error) << c.Name << c.Letter << c.Len;
  }
  auto shortList = TGClass_FieldDefs::CreateRoot();
  shortList->AddField(QStringLiteral("ID"), QStringLiteral("C"), 10, 0);
  EXPECT_EQ(ErrorOf([&] { shortList->CompareFieldDefs(*want, 0); }), 1887);
  // The second argument relaxes the demand: with 1 the list that has only ID passes, with 0 the
  // absent VAL is an error.
  EXPECT_EQ(ErrorOf([&] { shortList->CompareFieldDefs(*want, 1); }), 0);
  try {
    auto found = TGClass_FieldDefs::CreateRoot();
    found->AddField(QStringLiteral("ID"), QStringLiteral("C"), 10, 0);
    found->AddField(QStringLiteral("VAL"), QStringLiteral("N"), 10, 0);
    found->CompareFieldDefs(*want, 0);
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("VAL"))) << e.Message().toStdString();
    // The message has to show the required size 10,2 and not the 10,0 that was found, so a user
    // can see what to change.
    EXPECT_TRUE(e.Message().contains(QStringLiteral("10,2"))) << e.Message().toStdString();
  }
}

TEST_F(FieldDefs, HistoryLayoutSqlListAndReservedNames) {
  auto source = TGClass_FieldDefs::CreateRoot();
  source->AddField(QStringLiteral("CODE"), QStringLiteral("C"), 10, 0, 1, FieldOpt::HasIndex | FieldOpt::HasUniqueIndex, {});
  source->AddField(QStringLiteral("Select"), QStringLiteral("C"), 10, 0);
  // This entry must disappear: PrepareForHistory() rebuilds the list and does not append to it.
  List->AddField(QStringLiteral("OLD"), QStringLiteral("C"), 1, 0);
  List->PrepareForHistory(*source);
  EXPECT_EQ(Names(), (QStringList{"HISID", "HISDATE", "HISTIME", "DB_USER", "CODE", "Select"}));
  // Only HISID may keep a unique index. CODE has one in the source, but it has to lose it here,
  // since a history can hold the same code in more than one row.
  for (int i = 0; i < List->Count(); ++i)
    EXPECT_EQ(List->Field(i)->HasOption(FieldOpt::HasUniqueIndex), i == 0) << i;
  EXPECT_TRUE(List->FldCntOK());
  EXPECT_EQ(List->Field(0)->Field_Long(), QStringLiteral("History: ID"));
  EXPECT_EQ(List->Field(1)->Field_Long(), QStringLiteral("History: Sample date"));
  EXPECT_EQ(List->Field(3)->Field_Len(), 30);
  EXPECT_TRUE(source->Field(0)->HasOption(FieldOpt::HasUniqueIndex));  // source unchanged

  // The table name is put before each field with a point. "Select" goes through unchanged, so
  // neither mixed case nor a reserved word makes this call fail.
  EXPECT_EQ(source->GetSQLFieldList(QStringLiteral("T")), QStringLiteral("T.CODE,T.Select"));
  EXPECT_EQ(source->GetSQLFieldList(), QStringLiteral("CODE,Select"));

  EXPECT_EQ(ReservedFieldNames().size(), 900);
  EXPECT_EQ(ReservedFieldNames().first(), QStringLiteral("#MI"));
  EXPECT_EQ(ReservedFieldNames().last(), QStringLiteral("ZONE"));
  auto reserved = TGClass_FieldDefs::CreateRoot();
  // List now holds the history columns too, and only "Select" is picked out, so none of the added
  // names such as DB_USER is reserved in this sense.
  List->GetFieldsWithReservedName(*reserved);
  EXPECT_EQ(reserved->Count(), 1);
  EXPECT_EQ(reserved->GetFieldName(0), QStringLiteral("Select"));
  EXPECT_FALSE(IsReservedFieldName(QStringLiteral("DEPTH")));
  EXPECT_TRUE(IsReservedFieldName(QStringLiteral("xor")));
}

TEST_F(FieldDefs, StoredFormReloadsByteForByte) {
  TGClass_FieldDef* f = List->AddField(QStringLiteral("VAL"), QStringLiteral("N"), 12, 3, 7,
                                       FieldOpt::HasIndex | FieldOpt::IsLastFixedCol, QStringLiteral("Value"));
  f->SetField_Dic(QStringLiteral("DIC"));
  f->SetField_Grp(QStringLiteral("G"));
  f->SetField_Unit(QStringLiteral("m"));
  f->SetField_Def(QStringLiteral("1.5"));
  f->SetParam_ID(-42);
  f->SetField_Prp(QStringLiteral("A=1\nB=2"));
  // The plain caption differs from the caption "Value" on purpose: as the caption list already has
  // a text, loading must not replace it with "Plain".
  f->SetField_LongPlain(QStringLiteral("Plain"));
  List->AddTextFieldDef(QStringLiteral("TXT"), 254);
  const QByteArray bytes = List->SaveQuarloClassToBytes();
  auto loaded = TGClass_FieldDefs::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  ASSERT_EQ(loaded->Count(), 2);
  const TGClass_FieldDef* g = loaded->Field(0);
  EXPECT_EQ(g->Field_Len(), 12);
  EXPECT_EQ(g->Field_Dec(), 3);
  EXPECT_EQ(g->Field_Cnt(), 7);
  EXPECT_EQ(g->Field_Opt(), FieldOpt::HasIndex | FieldOpt::IsLastFixedCol);
  EXPECT_EQ(g->Param_ID(), -42);
  EXPECT_EQ(g->Field_Fmt(), QStringLiteral("12.3"));
  EXPECT_EQ(g->Field_Long(), QStringLiteral("Value"));
  // The physical position is not taken from the stored form; a loaded field starts with -1.
  EXPECT_EQ(g->PhysicalIndex, -1);
  // Saving the loaded list again also covers the items not compared one by one above, such as
  // dictionary, group and properties: a value lost or changed on loading would alter the bytes.
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
}

TEST_F(FieldDefs, NameListsFilterAndFormNames) {
  List->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 0, 0, 0, QStringLiteral("Depth"));
  // The lower-case letter is deliberate: LOW counts neither as a number nor as a text, so both
  // filters below leave it out.
  List->AddField(QStringLiteral("LOW"), QStringLiteral("n"), 10, 0, 0, 0, QStringLiteral("Low"));
  List->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 10, 0, 0, 0, QStringLiteral("Name"));
  const TLTO_BuildFieldListOptions names = LtoBit(lbtvo_FieldNames) | LtoBit(lbtvo_FieldNamesDollar);
  struct Case {
    TLTO_BuildFieldListOptions Options;
    const char* Prefix;
    QStringList Want;
  } cases[] = {
      {LtoBit(lbtvo_NumberFieldsOnly) | LtoBit(lbtvo_TextFieldsOnly), "", {}},
      {LtoBit(lbtvo_NumberFieldsOnly) | names | LtoBit(lbtvo_PrefixDelCharDD), "LOC", {"$LOC:DEPTH$"}},
      {LtoBit(lbtvo_NumberFieldsOnly) | names | LtoBit(lbtvo_PrefixDelCharNone), "LOC", {"$LOC.DEPTH$"}},
      {LtoBit(lbtvo_TextFieldsOnly) | LtoBit(lbtvo_FieldLongOnly), "", {"Name"}},
      {LtoBit(lbtvo_TextFieldsOnly), "T", {"Name[T.NAME]"}},
      {LtoBit(lbtvo_DictionaryFieldsOnly), "", {}},
  };
  // Filters are combined with "and", so asking for numbers and texts at once gives nothing. The
  // options also shape the entry: "$LOC:DEPTH$" or "$LOC.DEPTH$" depending on the separator, the
  // caption alone, or by default the caption with the full name in brackets, "Name[T.NAME]".
  for (const Case& c : cases) {
    QStringList got;
    List->GetFieldNamesExt(got, c.Options, QString::fromLatin1(c.Prefix));
    EXPECT_EQ(got, c.Want) << c.Options;
  }
  QStringList part;
  // The last two arguments limit the result to the entry at index 1. Without a type filter LOW is
  // listed again.
  List->GetFieldNamesExt(part, LtoBit(lbtvo_FieldNames), QString(), 1, 1);
  EXPECT_EQ(part, QStringList{"LOW"});

  auto t = TGClass_FieldDefs::CreateRoot();
  for (const char* n : {"SSGPROBE:PUNT", "ssgprobe:PCOMM", "DEPTHFROM", "A.B.C"})
    t->AddField(QString::fromLatin1(n), QStringLiteral("C"), 5, 0);
  QStringList tables;
  // Only names with a colon have a table part, so DEPTHFROM and A.B.C add nothing. The two
  // spellings of SSGPROBE are one table, listed as first met.
  t->GetTableNames(tables);
  EXPECT_EQ(tables, QStringList{"SSGPROBE"});
  // Every point becomes a colon, not just the first. Table names read after this call would
  // therefore include one for A:B:C.
  t->RenameDotFieldNames();
  EXPECT_EQ(t->GetFieldName(3), QStringLiteral("A:B:C"));
  t->RenameField(QStringLiteral("depthfrom"), QStringLiteral("TOP"));
  // The prefix goes before the whole name and thus before the table part: "X_SSGPROBE:PUNT", not
  // "SSGPROBE:X_PUNT".
  t->AddFieldNamePrefix(QStringLiteral("X_"));
  QStringList all;
  t->GetDescriptorList(all);
  EXPECT_EQ(all, (QStringList{"X_SSGPROBE:PUNT", "X_ssgprobe:PCOMM", "X_TOP", "X_A:B:C"}));
  t->SetFldLongFromFldName();
  EXPECT_EQ(t->Field(2)->Field_Long(), QStringLiteral("X_TOP"));
}
