// A data type against its counterpart: the parameter differences with normalised units and
// long names, the display names and system options of a database copy; and the program and
// comparison-list files of a data type.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/FakeDialogs.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/TG_CompList.h"

namespace {

// One parameter as the tables below write it, in the order AddField takes it. Name and Type are
// read as Latin-1 but Long and Unit as UTF-8, so a unit such as "m²" must stand in the source as
// UTF-8.
struct TParam {
  const char* Name;
  const char* Type;
  int Len, Dec;
  const char* Long;
  const char* Unit;
};

// GoogleTest builds a new fixture for each test, so each one starts with an empty temporary
// directory and file names such as OUT.TXT may recur between tests.
class DataTypeCompare : public ::testing::Test {
 protected:
  void SetUp() override {
    // Classes and string resources must be in place before a test builds a data type or compares
    // an error line with ResStr.
    RegisterMeasurementClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // A fatal failure in SetUp keeps the test body from running, so no test works with an invalid
    // directory path.
    ASSERT_TRUE(Dir.isValid());
  }
  // Builds a data type named "Type " plus its descriptor, with a single group GRP holding the
  // given parameters. The group is added even for an empty parameter list, and the display name
  // test relies on that when it asks for Group(0).
  static TQuarloPtr<TGClass_MeasurementDataType> NewType(const char* ADesc, std::initializer_list<TParam> AParams,
                                                         quint32 AOptions = 0) {
    auto d = TGClass_MeasurementDataType::CreateRoot();
    d->SetDescriptor(QLatin1String(ADesc));
    d->SetDataTypeName(QStringLiteral("Type ") + QLatin1String(ADesc));
    d->SetOptions(AOptions);
    TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("GRP"));
    for (const TParam& p : AParams) {
      TGClass_FieldDef* f = g->ParamDefs()->AddField(QLatin1String(p.Name), QLatin1String(p.Type), p.Len, p.Dec,
                                                     QString::fromUtf8(p.Long));
      f->SetField_Unit(QString::fromUtf8(p.Unit));
      // The field carries the name of the group it sits in, so this text must stay equal to the
      // one given to AddGroup.
      f->SetField_Grp(QStringLiteral("GRP"));
    }
    return d;
  }
  QString File(const char* AName) const { return Dir.path() + u'/' + QLatin1String(AName); }
  // Opening for writing truncates, so a loop can reuse one file name for case after case. The file
  // is closed when f goes out of scope, which puts the bytes on disk before an import reads them.
  // A failed ASSERT here leaves Put alone, not the calling test.
  void Put(const char* AName, const QByteArray& ABytes) const {
    QFile f(File(AName));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
  }
  // Reads without text translation, so CR LF and a byte-order mark reach the comparison unchanged.
  // A missing file gives the same empty result as an empty one; a test that must tell them apart
  // asks QFile::exists.
  QByteArray Read(const char* AName) const {
    QFile f(File(AName));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir Dir;
};

// Reduces the differences to their kinds in list order, so that one comparison checks number,
// order and kind together.
QList<TMeasurementDataTypeDiffType> Kinds(const TGClass_MeasurementDataTypeDiffs& ADiffs) {
  QList<TMeasurementDataTypeDiffType> kinds;
  for (TGClass_MeasurementDataTypeDiff* d : ItemsOf<TGClass_MeasurementDataTypeDiff>(&ADiffs))
    kinds << d->DataTypeDiffType();
  return kinds;
}

TEST_F(DataTypeCompare, DifferencesOfParametersWithNormalisedUnitsAndNames) {
  struct TCase {
    const char* Name;
    TParam Own, Source;
    QList<TMeasurementDataTypeDiffType> Expected;
  };
  // An empty Expected means the two sides count as equal: the unit loses its "_1", "²" equals "2",
  // the long name loses " [Cl]", and CL is found under cl. A differing field type is reported
  // under the same kind as a differing unit, so g/kg together with C/D gives that kind twice. In
  // "missing" the source's CL has no partner in the own type: one entry results, with no further
  // entry for type, unit or long name, and none for the own NA.
  const TCase cases[] = {
      {"unit suffix", {"CL", "N", 10, 2, "Chloride", "mg/l"}, {"CL", "N", 10, 2, "Chloride", "mg/l_1"}, {}},
      {"superscripts", {"A", "N", 10, 2, "Area", "m²"}, {"A", "N", 10, 2, "Area", "m2"}, {}},
      {"long name bracket", {"CL", "N", 10, 2, "Chloride", ""}, {"CL", "N", 10, 2, "Chloride [Cl]", ""}, {}},
      {"name case", {"cl", "N", 10, 2, "Chloride", ""}, {"CL", "N", 10, 2, "Chloride", ""}, {}},
      {"unit and field type", {"CL", "C", 20, 0, "Chloride", "g"}, {"CL", "D", 8, 0, "Chloride", "kg"},
       {measdtdt_ParameterUnitDiff, measdtdt_ParameterUnitDiff}},
      {"long name", {"CL", "N", 10, 2, "Chlorid", ""}, {"CL", "N", 10, 2, "Chloride", ""},
       {measdtdt_ParameterLongNameDiff}},
      {"missing", {"NA", "N", 10, 2, "Sodium", "x"}, {"CL", "C", 10, 2, "Chloride", "y"}, {measdtdt_ParameterMissing}},
  };
  for (const TCase& c : cases) {
    auto own = NewType("ABC", {c.Own});
    auto source = NewType("ABC", {c.Source});
    TQuarloPtr<TGClass_MeasurementDataTypeDiffs> diffs = TGClass_MeasurementDataTypeDiffs::CreateRoot();
    own->CalculateDataTypeDiffs(source.get(), *diffs);
    EXPECT_EQ(Kinds(*diffs), c.Expected) << c.Name;
    // Two spaces stand between the name and the bracketed descriptor.
    for (TGClass_MeasurementDataTypeDiff* d : ItemsOf<TGClass_MeasurementDataTypeDiff>(diffs.get()))
      EXPECT_EQ(d->DataTypeName(), QStringLiteral("Type ABC  [ABC]")) << c.Name;
  }
}

// Cutting "_old@a" at its underscore leaves nothing, which equals the own empty unit. The
// bracketed part is on the own long name this time, so both sides have to be normalised.
TEST_F(DataTypeCompare, UnitsBeginningWithAnUnderscoreNormaliseToEmpty) {
  auto own = NewType("ABC", {{"CL", "N", 10, 2, "Chloride [x]", ""}});
  auto source = NewType("ABC", {{"CL", "N", 10, 2, "Chloride", "_old@a"}});
  TQuarloPtr<TGClass_MeasurementDataTypeDiffs> diffs = TGClass_MeasurementDataTypeDiffs::CreateRoot();
  own->CalculateDataTypeDiffs(source.get(), *diffs);
  EXPECT_EQ(diffs->Count(), 0);
  // The source name shows no unit part for an empty normalised unit.
  auto other = NewType("ABC", {{"XX", "N", 10, 2, "Other", ""}});
  // The list passed in is still empty from the check above, so the count of one belongs to this
  // call alone. The entry names the source's CL, not the XX that the source lacks.
  other->CalculateDataTypeDiffs(source.get(), *diffs);
  ASSERT_EQ(diffs->Count(), 1);
  EXPECT_EQ(ItemAs<TGClass_MeasurementDataTypeDiff>(diffs.get(), 0)->SourceParameterName(),
            QStringLiteral("Chloride [CL]"));
}

// Both directions are needed. Taking 0x11 into 0xFFFFFFEE gives 0xFFFFFFFF, where a plain copy
// would give 0x11; taking 0 into 0xFFFFFFFF gives 0xFFFFFFEE, where a mere OR would leave the two
// bits set.
TEST_F(DataTypeCompare, OnlyTheTwoSystemOptionBitsAreCopied) {
  auto own = NewType("ABC", {}, 0xFFFFFFEEu);  // bits 0 and 4 clear, every other set
  auto source = NewType("ABC", {}, 0x11u);     // only bits 0 and 4
  own->OPTIONS_AssignSystemOptionsToDatabase(*source);
  EXPECT_EQ(own->Options(), 0xFFFFFFFFu);
  auto back = NewType("ABC", {}, 0xFFFFFFFFu);
  back->OPTIONS_AssignSystemOptionsToDatabase(*NewType("ABC", {}, 0));
  EXPECT_EQ(back->Options(), 0xFFFFFFEEu);
}

TEST_F(DataTypeCompare, DisplayNamesComeFromTheSourceAndItsGroups) {
  auto own = NewType("ABC", {});
  auto source = NewType("ABC", {});
  source->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Water"));
  source->MeasurementParameterGroups()->Group(0)->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Anions"));
  // A call without a source has to be accepted and must not keep the following call from bringing
  // the names over.
  own->PrepareLocalizeStrings(nullptr);
  own->PrepareLocalizeStrings(source.get());
  EXPECT_EQ(own->GetDisplayNameCLDefault(), QStringLiteral("Water"));
  EXPECT_EQ(own->MeasurementParameterGroups()->Group(0)->DisplayNameCLDefault(),
            QStringLiteral("Anions"));
}

// --- program files -------------------------------------------------------------------------

TEST_F(DataTypeCompare, AnImportedProgramBesideTwoOfItsNameGetsTheNextNumber) {
  // Two programs begin with "Lab", so the imported one becomes number 3. The nested header "[x
  // [Other]]" yields the inner name.
  auto d = NewType("ABC", {{"CL", "N", 10, 2, "Chloride", "mg/l"}});
  d->MesPrograms()->AddProgram(QStringLiteral("Lab"));
  d->MesPrograms()->AddProgram(QStringLiteral("Lab (2)"));
  Put("P.TXT", "[FIELDLISTS]\r\n[Lab]\r\nCL\r\n\r\nSMPDATE\r\n[x [Other]]\r\nNA\r\n");
  d->MESPROGRAMS_Import(File("P.TXT"));
  QStringList names;
  d->MESPROGRAMS_GetList(names);
  EXPECT_EQ(names, (QStringList{"Lab", "Lab (2)", "Lab (3)", "Other"}));
  // The field list runs up to the next header and keeps its blank line. SMPDATE stays too,
  // although the type has no such parameter: the import stores lines without resolving them.
  EXPECT_EQ(d->MESPROGRAM_Get(QStringLiteral("Lab (3)"))->FieldList()->Text(), QStringLiteral("CL\r\n\r\nSMPDATE\r\n"));
}

// A name the count of names beginning with it would make is taken already: the import takes
// the next free number, so that no two programs share a name.
TEST_F(DataTypeCompare, ImportedProgramNamesStayUnique) {
  struct TCase {
    const char* Name;
    QStringList Before;
    QByteArray File;
    QStringList After;
  };
  // The first number tried is the count of names beginning with the imported one, plus one; it
  // then rises until free. In "a gap" two names begin with A, so 3 is tried, is taken, and gives A
  // (4); the next import counts three, finds 4 taken and gives A (5), while the free 2 is not
  // filled. The count goes by prefix, so AB alone turns A into A (2) although A itself is free.
  const TCase cases[] = {
      {"a numbered name first", {}, "[FIELDLISTS]\r\n[A (2)]\r\n[A]\r\n", {"A (2)", "A (3)"}},
      {"the name thrice", {}, "[FIELDLISTS]\r\n[A]\r\n[A]\r\n[A]\r\n", {"A", "A (2)", "A (3)"}},
      {"numbers taken beyond the count", {"A", "A (2)", "A (3)"}, "[FIELDLISTS]\r\n[A (3)]\r\n",
       {"A", "A (2)", "A (3)", "A (3) (2)"}},
      {"a gap", {"A", "A (3)"}, "[FIELDLISTS]\r\n[A]\r\n[A]\r\n", {"A", "A (3)", "A (4)", "A (5)"}},
      {"a longer name begins with it", {"AB"}, "[FIELDLISTS]\r\n[A]\r\n", {"AB", "A (2)"}},
      {"no name begins with it", {"B"}, "[FIELDLISTS]\r\n[A]\r\n", {"B", "A"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The type is new for each case, as programs left from an earlier one would shift the numbers.
    auto d = NewType("ABC", {});
    for (const QString& n : c.Before) d->MesPrograms()->AddProgram(n);
    Put("U.TXT", c.File);
    d->MESPROGRAMS_Import(File("U.TXT"));
    QStringList names;
    d->MESPROGRAMS_GetList(names);
    EXPECT_EQ(names, c.After);
  }
}

// The export writes the system code page while it holds every name, and UTF-8 (with its
// byte-order mark) otherwise: what a file in UTF-8 gave, or a typed name, comes back whole.
TEST_F(DataTypeCompare, ProgramNamesOutsideTheCodePageExportInUTF8AndReadBackWhole) {
  struct TCase {
    const char* Name;
    QByteArray Input;
    QStringList Programs;
    bool UTF8;
  };
  // The first input has no byte-order mark and is read in the system code page, where 0xE4 must be
  // ä for this case to hold. The other two carry the mark. In the last, each 0xFF becomes U+FFFD
  // on reading; that character is outside the code page, so the export turns to UTF-8, and what
  // survives the round trip is the replacement character, not the original byte.
  const TCase cases[] = {
      {"8-bit names", "[FIELDLISTS]\r\n[Ionen \xe4]\r\nCL\r\n", {QStringLiteral("Ionen \u00e4")}, false},
      {"a name beyond the code page", "\xef\xbb\xbf[FIELDLISTS]\r\n[CO\xe2\x82\x82]\r\nCL\r\n",
       {QStringLiteral("CO\u2082")}, true},
      {"bytes that are no UTF-8", "\xef\xbb\xbf[FIELDLISTS]\r\n[L\xff\xff]\r\nCL\r\n",
       {QStringLiteral("L\ufffd\ufffd")}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto first = NewType("ABC", {});
    Put("IN.TXT", c.Input);
    first->MESPROGRAMS_Import(File("IN.TXT"));
    QStringList names;
    first->MESPROGRAMS_GetList(names);
    EXPECT_EQ(names, c.Programs);
    first->MESPROGRAMS_Export(File("OUT.TXT"));
    EXPECT_EQ(Read("OUT.TXT").startsWith("\xef\xbb\xbf"), c.UTF8);
    // Reading back into the first type would meet its own programs and number the names; a new
    // type shows them as the file holds them.
    auto second = NewType("ABC", {});
    second->MESPROGRAMS_Import(File("OUT.TXT"));
    QStringList again;
    second->MESPROGRAMS_GetList(again);
    EXPECT_EQ(again, c.Programs);
    EXPECT_EQ(second->MESPROGRAM_Get(c.Programs[0])->FieldList()->Text(), QStringLiteral("CL\r\n"));
  }
}

TEST_F(DataTypeCompare, AProgramFileWithAWrongHeaderImportsNothingAndAFieldBeforeAProgramRaises) {
  auto d = NewType("ABC", {});
  TFakeDialogs dialogs;
  // The header is compared with regard to case. A file without it is passed over silently: no
  // exception, no program, no message.
  Put("LOWER.TXT", "[fieldlists]\r\n[Lab]\r\nCL\r\n");
  EXPECT_NO_THROW(d->MESPROGRAMS_Import(File("LOWER.TXT")));
  EXPECT_EQ(d->MesPrograms()->Count(), 0);
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  // CL follows the file header directly, so there is no program yet to take the field.
  Put("BAD.TXT", "[FIELDLISTS]\r\nCL\r\n");
  try {
    d->MESPROGRAMS_Import(File("BAD.TXT"));
    // Reached only when the import returns normally, so a missing exception fails the test instead
    // of passing unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 7255);
    EXPECT_TRUE(ErrorText(e, true).contains(QStringLiteral("BAD.TXT"))) << ErrorText(e, true).toStdString();
    // Every error of the import names the file under 1044, its cause on a line of its own.
    QStringList lines;
    ErrorLinesToStringsNewestFirst(e, lines);
    EXPECT_EQ(lines, (QStringList{ResStrFmt(1044, {File("BAD.TXT")}), ResStr(7255)}));
  }
  try {
    d->MESPROGRAMS_Import(File("NONE.TXT"));
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    QStringList lines;
    ErrorLinesToStringsNewestFirst(e, lines);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), ResStrFmt(1044, {File("NONE.TXT")})) << "a file not read could not be opened";
  }
}

// A parameter selection file that is cut or of another kind: "Unable to open file" on top,
// under it the bad block (once) of a cut file, the check's line of another kind; a missing
// file the same top line.
TEST_F(DataTypeCompare, AParameterSelectionFileThatFailsSaysWhatHappened) {
  // A real file is saved first, so that the cut case differs from a good one by nothing but its
  // last two bytes.
  auto list = TGClass_MeasurementDataTypes::CreateRoot();
  AddItemOf<TGClass_MeasurementDataType>(list.get())->SetDescriptor(QStringLiteral("ABC"));
  SaveParameterSelectionFile(*list, File("SEL.QPS"));
  QFile in(File("SEL.QPS"));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  in.close();
  // Under is the string number expected on the second line, and BadBlocks says how often the
  // bad-block line may occur in the whole chain. A count of 1 catches the same error being added
  // again on its way up; 0 shows that a file of another kind is refused without reporting a bad
  // block.
  const struct {
    const char* What;
    QByteArray Bytes;
    quint16 Under;
    int BadBlocks;
  } cases[] = {{"cut", bytes.left(bytes.size() - 2), 1631, 1},
               {"another kind", QByteArray("not a parameter selection at all, but long enough to hold a header"), 1629, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Put("CUT.QPS", c.Bytes);
    try {
      LoadParameterSelectionFile(File("CUT.QPS"));
      ADD_FAILURE() << "loaded";
    } catch (const EQuarloError& e) {
      QStringList lines;
      ErrorLinesToStringsNewestFirst(e, lines);
      // Must be fatal, because the second line is indexed below.
      ASSERT_GE(lines.size(), 2) << lines.join(u'|').toStdString();
      EXPECT_EQ(lines.first(), ResStrFmt(1686, {File("CUT.QPS")})) << lines.join(u'|').toStdString();
      EXPECT_EQ(lines[1], ResStrFmt(c.Under, {File("CUT.QPS")})) << lines.join(u'|').toStdString();
      EXPECT_EQ(lines.count(ResStr(1631)), c.BadBlocks) << lines.join(u'|').toStdString();
    }
  }
  try {
    LoadParameterSelectionFile(File("NONE.QPS"));
    ADD_FAILURE() << "loaded";
  } catch (const EQuarloError& e) {
    QStringList lines;
    ErrorLinesToStringsNewestFirst(e, lines);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), ResStrFmt(1686, {File("NONE.QPS")}));
  }
}

// SMPDATE resolves although it is no parameter of this type, while UNKNOWN is dropped without an
// error.
TEST_F(DataTypeCompare, ProgramFieldDefinitionsKeepOnlyNamesThatResolve) {
  auto d = NewType("ABC", {{"CL", "N", 10, 2, "Chloride", "mg/l"}});
  TGClass_MesProgram* p = d->MesPrograms()->AddProgram(QStringLiteral("P"));
  p->FieldList()->AddString(QStringLiteral("SMPDATE"));
  p->FieldList()->AddString(QStringLiteral("UNKNOWN"));
  TQuarloPtr<TGClass_FieldDefs> defs = TGClass_FieldDefs::CreateRoot();
  d->MESPROGRAMS_GetFieldDefs(QStringLiteral("P"), *defs);
  ASSERT_EQ(defs->Count(), 1);
  EXPECT_EQ(defs->Field(0)->Field_Name(), QStringLiteral("SMPDATE"));
  // A program name that does not exist raises nothing and leaves the earlier definition in the
  // list, so a caller cannot take an unchanged list as a sign of success.
  d->MESPROGRAMS_GetFieldDefs(QStringLiteral("none"), *defs);
  EXPECT_EQ(defs->Count(), 1);
}

TEST_F(DataTypeCompare, ProgramsExportAsWindows1252WithCrLfAndReadBack) {
  auto d = NewType("ABC", {});
  TGClass_MesProgram* p = d->MesPrograms()->AddProgram(QString::fromUtf8("Maß"));
  p->FieldList()->AddString(QStringLiteral("CL"));
  d->MESPROGRAMS_Export(File("OUT.TXT"));
  // ß is the single byte 0xDF in Windows-1252. The code page holds the name, so no byte-order mark
  // precedes the header.
  EXPECT_EQ(Read("OUT.TXT"), QByteArray("[FIELDLISTS]\r\n[Ma\xDF]\r\nCL\r\n"));
  // Another descriptor and no parameters: a program file is not tied to the type that wrote it.
  auto again = NewType("XYZ", {});
  again->MESPROGRAMS_Import(File("OUT.TXT"));
  ASSERT_NE(again->MESPROGRAM_Get(QString::fromUtf8("Maß")), nullptr);
}

// --- comparison-list files -----------------------------------------------------------------

TEST_F(DataTypeCompare, ComparisonListExportUsesADotUnderAnyLocale) {
  auto d = NewType("ABC", {{"CL", "N", 10, 2, "Chloride", "mg/l"}});
  // The list has to be created inside a group, since the export writes the group's name as the
  // first line after the header.
  TGClass_CompListGroup* g = AddItemOf<TGClass_CompListGroup>(d->CompareLists());
  g->SetGroupName(QStringLiteral("Limits"));
  TGClass_CompList* list = g->CompLists()->AddList(QStringLiteral("Drinking"), QStringLiteral("DW"));
  list->SetStand(QStringLiteral("2001"));
  TGClass_CompListField* f = list->CompListFields()->AddField(QStringLiteral("CL"), 0.5, QStringLiteral("mg/l"));
  // Two decimals turn 0.5 into "0.50" in the file.
  f->SetDecimals(2);
  d->COMPLIST_ExportToFile(File("C.TXT"), *list);
  // The order is fixed: group, list name, stand, short name, then one line per field as
  // name=value[unit]. The import below reads the same order.
  EXPECT_EQ(Read("C.TXT"), QByteArray("[COMPLIST]\r\nLimits\r\nDrinking\r\n2001\r\nDW\r\nCL=0.50[mg/l]\r\n"));
  // A list without group writes nothing.
  TQuarloPtr<TGClass_CompList> loose = TGClass_CompList::CreateRoot();
  // The export returns before it creates the file, so not even an empty one is left behind.
  d->COMPLIST_ExportToFile(File("LOOSE.TXT"), *loose);
  EXPECT_FALSE(QFile::exists(File("LOOSE.TXT")));
}

TEST_F(DataTypeCompare, ComparisonListImportTakesUnitsFromTheLineOrTheParameter) {
  auto d = NewType("ABC", {{"CL", "N", 10, 2, "Chloride", "mg/l"}, {"NA", "N", 10, 1, "Sodium", "g/l"}});
  TQuarloPtr<TGClass_CompList> list = TGClass_CompList::CreateRoot();
  // This field must be gone afterwards: the import replaces the fields and does not add to them.
  list->CompListFields()->AddField(QStringLiteral("OLD"), 1, QString());
  // CL=250 has no unit and takes mg/l from the parameter; NA=1.5[mg/l] keeps its own unit against
  // the parameter's g/l. XX names no parameter and "abc" is no number, so both lines are skipped,
  // and the second CL line neither adds a field nor changes the 250. Two fields remain.
  Put("C.TXT", "[COMPLIST]\r\nG\r\nName\r\nStand\r\nSh\r\nCL=250\r\nNA=1.5[mg/l]\r\nXX=1\r\nCL=abc\r\n");
  d->COMPLIST_ImportFromFile(File("C.TXT"), *list);
  EXPECT_EQ(list->ListName(), QStringLiteral("Name"));
  EXPECT_EQ(list->Stand(), QStringLiteral("Stand"));
  EXPECT_EQ(list->Short(), QStringLiteral("Sh"));
  ASSERT_EQ(list->CompListFields()->Count(), 2);
  EXPECT_EQ(list->CompListFields()->Field(0)->FieldUnitSymbol(), QStringLiteral("mg/l"));
  EXPECT_DOUBLE_EQ(list->CompListFields()->Field(0)->Value(), 250.0);
  EXPECT_EQ(list->CompListFields()->Field(1)->FieldUnitSymbol(), QStringLiteral("mg/l"));
  EXPECT_DOUBLE_EQ(list->CompListFields()->Field(1)->Value(), 1.5);
}

TEST_F(DataTypeCompare, AWrongComparisonListFileShowsAMessageAndChangesNothing) {
  auto d = NewType("ABC", {{"CL", "N", 10, 2, "Chloride", "mg/l"}});
  TQuarloPtr<TGClass_CompList> list = TGClass_CompList::CreateRoot();
  list->SetListName(QStringLiteral("Keep"));
  TFakeDialogs dialogs;
  // An empty file and a header in lower case are both refused, with one message each, before the
  // list is touched.
  for (const char* content : {"", "[complist]\r\nG\r\nX\r\n"}) {
    Put("W.TXT", content);
    d->COMPLIST_ImportFromFile(File("W.TXT"), *list);
    EXPECT_EQ(list->ListName(), QStringLiteral("Keep"));
  }
  EXPECT_EQ(dialogs.Messages.size(), 2);
  // A file that cannot be opened raises an error, unlike a file with wrong content, which shows a
  // message and returns. The list keeps its name in both cases.
  EXPECT_THROW(d->COMPLIST_ImportFromFile(File("NONE.TXT"), *list), EQuarloError);
  EXPECT_EQ(list->ListName(), QStringLiteral("Keep"));
}

}  // namespace
