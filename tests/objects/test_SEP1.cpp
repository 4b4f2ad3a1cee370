// SEP1 layer-description records: the header lines read at the columns of the object type's
// filter, numbered layer lines joined into records up to "$", samples and the fixed header
// content, and the text written back from the object.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ObjectFixture.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_SEPFilters.h"

using namespace objectfixture;

namespace {
// Bit 1, value 2. It stands as the last element of each SEPSCH definition in these tests; the
// definitions of the other tables leave it out.
constexpr quint32 SEP1Compatible = 1u << 1;

// Copies the list into a QStringList, so that a whole text can be compared in one check or joined
// into a failure message.
QStringList Lines(const TStrings& AText) {
  QStringList r;
  for (int i = 0; i < AText.Count(); ++i) r << AText.Strings(i);
  return r;
}

// The filter of the tests: line 1 the comment (to the end of the line); line 2 the key
// fields and the name (columns 14-23); line 3 a date (14-19) and a depth with 2 decimals
// (21-28).
std::unique_ptr<TSVO_SEPFltr> TestFilter(const char* AHeadDesc = "BOHRUNG") {
  // The arguments of AddEntry are the header line, the first column counted from 1, the length (0
  // takes the rest of the line), the decimals and the field of GEN counted from 1. NAME is the
  // seventh field of GEN, hence 7; PRJ, the sixth, has no entry. The highest line named here, 3,
  // is also the number of header lines a text must have.
  auto f = std::make_unique<TSVO_SEPFltr>();
  f->HeadDesc = QLatin1String(AHeadDesc);
  f->AddEntry(1, 1, 0, 0, 2);    // KOMMENTAR
  f->AddEntry(2, 1, 4, 0, 3);    // TK25
  f->AddEntry(2, 5, 2, 0, 4);    // ARFACH
  f->AddEntry(2, 7, 4, 0, 5);    // ARNUM
  f->AddEntry(2, 14, 10, 0, 7);  // NAME
  f->AddEntry(3, 14, 6, 0, 8);   // DATUM
  f->AddEntry(3, 21, 8, 2, 9);   // TIEFE
  return f;
}

// Gives each test a fresh object with general data, layers and samples, and a filter of its own.
// The import takes the filter as an argument, while the export looks it up in the shared filter
// instance. A test that exports must therefore install one with SetSEPFiltersInstance first.
class SEP1 : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    Object = MakeObject(
        QStringLiteral("BOHRUNG"),
        {{"GEN", 1, {"LOCID", "KOMMENTAR", "TK25", "ARFACH", "ARNUM", "PRJ", "NAME", "DATUM:D", "TIEFE:N", "ZCOORDE:N"}},
         {"SEPSCH", 2,
          {"LOCID", "RECID", "DEPTH:N", "P1", "P2", "P3", "P4", "P5", "F8", "F9", "F10", "F11", "F12", "F13"}, "",
          SEP1Compatible},
         {"PROBEN", 9, {"LOCID", "RECID", "INVID", "VON:N", "BIS:N", "NAME", "F6", "F7", "F8", "F9", "F10", "F11"}}});
    // Field 2 is DEPTH, counted from 0 as in GetValue. The export test expects the depth "1"
    // written as "1.00"; the import keeps a depth as it was typed, for example "1.5".
    Object->TABLES_FindDataStructure(QStringLiteral("SEPSCH"))->FieldDefs()->Field(2)->SetField_Fmt(QStringLiteral("8.2"));
    Filter = TestFilter();
  }
  // The filter instance is shared by the whole process. Freeing it after each test keeps a filter
  // installed by one test from reaching the next.
  void TearDown() override { FreeSEPFiltersInstance(); }
  QString Gen(const char* AField) { return Object->GENDATA_GetFieldContent(QLatin1String(AField)); }
  // The table does not exist before a layer has been read or TABLES_TableNeeded has been called,
  // so the result can be nullptr. The same holds for Samples.
  TGClass_Table* Layers() { return Object->TABLES_FindTable(QStringLiteral("SEPSCH")); }
  TGClass_Table* Samples() { return Object->TABLES_FindTable(QStringLiteral("PROBEN")); }
  // A header line after line 1: the key, the line number minus 1 and the content.
  static QString Line(int ANr, const QString& AContent) {
    // The key fills columns 1-10 (TK25 "0000", ARFACH "HY", ARNUM "0042") and the number columns
    // 11-13, so the content starts in column 14. Line(1, ...) is thus the second line of a text,
    // and Line(100, ...) is the first possible layer line.
    return QStringLiteral("0000HY0042") + QStringLiteral("%1").arg(ANr, 3, 10, QLatin1Char('0')) + AContent;
  }

  TQuarloPtr<TGClass_QuarloObject> Object;
  // The fixture keeps ownership; the import calls only get the raw pointer.
  std::unique_ptr<TSVO_SEPFltr> Filter;
};

TEST_F(SEP1, HeaderValuesAreReadAtTheFilterColumns) {
  TStringList text(QStringList{QStringLiteral("A comment with blanks  "),
                               Line(1, QStringLiteral("Borehole 7")),
                               Line(2, QStringLiteral("240395    12.5 ")),
                               Line(100, QStringLiteral("1.5/G$"))});
  EXPECT_EQ(Object->IMPORT_ReadSEP1(text, Filter.get()), 0);
  // The two blanks at the end of the line are trimmed off.
  EXPECT_EQ(Gen("KOMMENTAR"), QStringLiteral("A comment with blanks"));
  EXPECT_EQ(Gen("TK25"), QStringLiteral("0000"));
  EXPECT_EQ(Gen("ARFACH"), QStringLiteral("HY"));
  EXPECT_EQ(Gen("ARNUM"), QStringLiteral("0042"));
  EXPECT_EQ(Gen("NAME"), QStringLiteral("Borehole 7"));
  // Six digits, day, month and a year of two digits, become a full date: 240395 gives 24.03.1995.
  EXPECT_EQ(Gen("DATUM"), QStringLiteral("24.03.1995"));
  EXPECT_EQ(Gen("TIEFE"), QStringLiteral("12.5"));
  ASSERT_EQ(Layers()->RecordCount(), 1);
  EXPECT_EQ(Layers()->GetRecord(0)->GetValue(2), QStringLiteral("1.5"));
  EXPECT_EQ(Layers()->GetRecord(0)->GetValue(3), QStringLiteral("G"));
}

TEST_F(SEP1, AShortHeaderGivesTwoAndKeepsWhatWasRead) {
  TStringList text(QStringList{QStringLiteral("Comment"), Line(1, QStringLiteral("Name"))});
  EXPECT_EQ(Object->IMPORT_ReadSEP1(text, Filter.get()), 2);
  EXPECT_EQ(Gen("KOMMENTAR"), QStringLiteral("Comment"));
  EXPECT_EQ(Gen("ARNUM"), QStringLiteral("0042"));
  EXPECT_EQ(Object->TABLES_FindTable(QStringLiteral("SEPSCH")), nullptr) << "no layer read";
  // A missing filter gives the same result as a short header.
  EXPECT_EQ(Object->IMPORT_ReadSEP1(text, nullptr), 2);
  TQuarloPtr<TGClass_QuarloObject> noGeneralData =
      MakeObject(QStringLiteral("BOHRUNG"), {{"SEPSCH", 2, {"LOCID", "RECID", "DEPTH:N"}, "", SEP1Compatible}});
  // The text is still too short here, yet the result is 1: the missing general data is found
  // before the header length counts.
  EXPECT_EQ(noGeneralData->IMPORT_ReadSEP1(text, Filter.get()), 1);
}

TEST_F(SEP1, AValuePastTheLineEndIsIgnoredAndLengthZeroTakesTheRest) {
  // Line 2 ends in column 18: the name (columns 14 to 23) is not read; line 1 is read whole.
  TStringList text(QStringList{QStringLiteral("  whole line 1  "), Line(1, QStringLiteral("Bore")),
                               Line(2, QString())});
  EXPECT_EQ(Object->IMPORT_ReadSEP1(text, Filter.get()), 0);
  EXPECT_EQ(Gen("KOMMENTAR"), QStringLiteral("whole line 1"));
  // The name needs 23 characters and the line has 17. The value is dropped as a whole, not
  // shortened to "Bore".
  EXPECT_EQ(Gen("NAME"), QString());
  EXPECT_EQ(Gen("TK25"), QStringLiteral("0000"));
}

TEST_F(SEP1, ALayerOverThreeLinesIsImportedOnceAndLowNumbersAreSkipped) {
  TStringList text(QStringList{QStringLiteral("c"), Line(1, QString()), Line(2, QString()),
                               Line(100, QStringLiteral("2.0/G,s/")), Line(50, QStringLiteral("not a layer line")),
                               Line(101, QStringLiteral("u/")), Line(102, QStringLiteral("gr$")),
                               Line(103, QStringLiteral("4.5/S$")), Line(104, QStringLiteral("6.0/T"))});
  EXPECT_EQ(Object->IMPORT_ReadSEP1(text, Filter.get()), 0);
  ASSERT_EQ(Layers()->RecordCount(), 2) << "the record without $ is not imported";
  const TGClass_Record* r = Layers()->GetRecord(0);
  EXPECT_EQ(r->GetValue(2), QStringLiteral("2.0"));
  EXPECT_EQ(r->GetValue(3), QStringLiteral("G,s"));
  EXPECT_EQ(r->GetValue(4), QStringLiteral("u"));
  EXPECT_EQ(r->GetValue(5), QStringLiteral("gr"));
  EXPECT_EQ(Layers()->GetRecord(1)->GetValue(3), QStringLiteral("S"));
}

// Splitting at "/" puts the depth in field 2 and "S" in field 3, leaves fields 4 to 6 empty and
// gives 'wet',gr to field 7. The part after that holds the samples, which go to a table of their
// own.
TEST_F(SEP1, QuotedRemarksAndSamples) {
  TStringList text(QStringList{
      QStringLiteral("c"), Line(1, QString()), Line(2, QString()),
      Line(100, QStringLiteral("3.0/S////'wet',gr/2.0-3.0(P1);2.5(P2=x),b1(c1),d1(e1:f1),g1$"))});
  EXPECT_EQ(Object->IMPORT_ReadSEP1(text, Filter.get()), 0);
  ASSERT_EQ(Layers()->RecordCount(), 1);
  const TGClass_Record* r = Layers()->GetRecord(0);
  EXPECT_EQ(r->GetValue(7), QStringLiteral("gr"));
  // The quoted remark is taken out of field 7 together with its comma and stored in field 13, so
  // that only the code "gr" stays behind.
  EXPECT_EQ(r->GetValue(13), QStringLiteral("wet"));
  ASSERT_NE(Samples(), nullptr);
  ASSERT_EQ(Samples()->RecordCount(), 2);
  const TGClass_Record* s1 = Samples()->GetRecord(0);
  // The sample's id ends in its own RecordID, padded to three digits, so the expected value is
  // built from the record and not written out.
  EXPECT_EQ(s1->GetValue(2), QStringLiteral("P00012") + QStringLiteral("0007PRB") +
                                 QStringLiteral("%1").arg(s1->RecordID, 3, 10, QLatin1Char('0')));
  // Sample depths are stored with two decimals, unlike the layer depth, which keeps its typed
  // form.
  EXPECT_EQ(s1->GetValue(3), QStringLiteral("2.00"));
  EXPECT_EQ(s1->GetValue(4), QStringLiteral("3.00"));
  EXPECT_EQ(s1->GetValue(5), QStringLiteral("P1"));
  const TGClass_Record* s2 = Samples()->GetRecord(1);
  EXPECT_EQ(s2->GetValue(3), QStringLiteral("2.50"));
  EXPECT_EQ(s2->GetValue(4), QStringLiteral("2.50")) << "one depth: from = to";
  // For "P2=x" only the part before "=" becomes the name.
  EXPECT_EQ(s2->GetValue(5), QStringLiteral("P2"));
  // The codes after the depths are spread by position and bracket: b1(c1) fills field 7 with b1
  // and field 6 with c1, d1(e1:f1) fills fields 8, 9 and 10, and g1 goes to field 11.
  EXPECT_EQ(s2->GetValue(7), QStringLiteral("b1"));
  EXPECT_EQ(s2->GetValue(6), QStringLiteral("c1"));
  EXPECT_EQ(s2->GetValue(8), QStringLiteral("d1"));
  EXPECT_EQ(s2->GetValue(9), QStringLiteral("e1"));
  EXPECT_EQ(s2->GetValue(10), QStringLiteral("f1"));
  EXPECT_EQ(s2->GetValue(11), QStringLiteral("g1"));
}

TEST_F(SEP1, TheExportWritesTheKeyTheHeaderColumnsAndNumberedLayerLines) {
  auto filters = std::make_unique<TSVO_SEPFltrs>();
  // The description is in lower case and the object type in upper case, so this also checks that
  // the filter is found regardless of case. release() hands the filter over to the list, which
  // must own it from here on.
  filters->Insert(TestFilter("bohrung").release());
  SetSEPFiltersInstance(std::move(filters));
  Object->GENDATA_SetFieldContent(QStringLiteral("KOMMENTAR"), QStringLiteral("Comment"), true, false);
  Object->GENDATA_SetFieldContent(QStringLiteral("TK25"), QStringLiteral("123"), true, false);
  Object->GENDATA_SetFieldContent(QStringLiteral("ARFACH"), QStringLiteral("AB"), true, false);
  Object->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QStringLiteral("42"), true, false);
  Object->GENDATA_SetFieldContent(QStringLiteral("NAME"), QStringLiteral("Borehole 7 is long"), true, false);
  Object->GENDATA_SetFieldContent(QStringLiteral("DATUM"), QStringLiteral("24.03.1995"), true, false);
  Object->GENDATA_SetFieldContent(QStringLiteral("TIEFE"), QStringLiteral("12.5"), true, false);
  TGClass_Table* layers = Object->TABLES_TableNeeded(QStringLiteral("SEPSCH"));
  // The long run in field 3 makes the layer text too long for one line. The value in field 7
  // forces the empty fields 4 to 6 to be written as bare slashes.
  AddRow(layers, {{2, QStringLiteral("1")}, {3, QString(116, u'G')}, {7, QStringLiteral("x")}});
  TStringList out;
  EXPECT_EQ(Object->EXPORT_WriteSEPToStrings(out), 0);
  // The two numbers of the key are treated differently when they are short: ARNUM "42" is filled
  // up to "0042", but TK25 "123" is replaced by "0000".
  const QString key = QStringLiteral("0000AB0042");
  ASSERT_EQ(out.Count(), 6) << Lines(out).join(u'\n').toStdString();
  EXPECT_EQ(out.Strings(0), QStringLiteral("Comment"));
  // Header lines after the first are filled with blanks to 80 characters: 10 for the key, 3 for
  // the number and 67 for the content.
  QString line2 = key + QStringLiteral("001") + QString(67, u' ');
  // Positions count from 0 here, so 13 is column 14 of the filter. The name is cut to its 10
  // columns.
  line2.replace(13, 10, QStringLiteral("Borehole 7"));
  // This character is in no entry of the filter; the export puts it in column 31 itself.
  line2[30] = u'U';
  EXPECT_EQ(out.Strings(1), line2);
  QString line3 = key + QStringLiteral("002") + QString(67, u' ');
  line3.replace(13, 6, QStringLiteral("240395"));
  // The depth is written with the filter's 2 decimals and set to the right of its 8 columns: 12.5
  // becomes three blanks and "12.50".
  line3.replace(20, 8, QStringLiteral("   12.50"));
  EXPECT_EQ(out.Strings(2), line3);
  // A layer text of 130 characters: 63 + 63 + 4 on three lines.
  const QString text = QStringLiteral("1.00/") + QString(116, u'G') + QStringLiteral("////x,et$");
  // 5 characters for the depth and its slash, 116 for the codes and 9 for the rest. The rest
  // includes ",et", which the export adds to field 7. Fields after the last filled one leave no
  // slashes.
  ASSERT_EQ(text.size(), 130);
  EXPECT_EQ(out.Strings(3), key + QStringLiteral("100") + text.mid(0, 63));
  EXPECT_EQ(out.Strings(4), key + QStringLiteral("101") + text.mid(63, 63));
  // Layer lines are not filled up: the last one has 13 + 4 = 17 characters.
  EXPECT_EQ(out.Strings(5), key + QStringLiteral("102") + text.mid(126));

  FreeSEPFiltersInstance();
  TStringList none;
  // With no filter installed the export gives 2 and leaves the list empty.
  EXPECT_EQ(Object->EXPORT_WriteSEPToStrings(none), 2);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(SEP1, TwoHundredLayerLinesRoundTripAndTooManyAreRefused) {
  auto filters = std::make_unique<TSVO_SEPFltrs>();
  filters->Insert(TestFilter().release());
  SetSEPFiltersInstance(std::move(filters));
  TGClass_Table* layers = Object->TABLES_TableNeeded(QStringLiteral("SEPSCH"));
  // Each layer is short, such as "1.00/S$", so each takes exactly one line and the line numbers
  // can be worked out from the index.
  for (int i = 1; i <= 200; ++i) AddRow(layers, {{2, QString::number(i)}, {3, QStringLiteral("S")}});
  TStringList out;
  EXPECT_EQ(Object->EXPORT_WriteSEPToStrings(out), 0);
  ASSERT_EQ(out.Count(), 3 + 200);
  // Layer lines start at 100, so the layer at index 199 has the number 299. The next two checks
  // cover the step from 255 to 256, where a counter of one byte would wrap.
  EXPECT_EQ(out.Strings(3 + 199).mid(10, 3), QStringLiteral("299"));
  EXPECT_EQ(out.Strings(3 + 155).mid(10, 3), QStringLiteral("255"));
  EXPECT_EQ(out.Strings(3 + 156).mid(10, 3), QStringLiteral("256"));

  TQuarloPtr<TGClass_QuarloObject> copy = MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"GEN", 1, {"LOCID", "KOMMENTAR", "TK25", "ARFACH", "ARNUM", "PRJ", "NAME", "DATUM:D", "TIEFE:N"}},
       {"SEPSCH", 2, {"LOCID", "RECID", "DEPTH:N", "P1", "P2", "P3", "P4", "P5"}, "", SEP1Compatible}});
  EXPECT_EQ(copy->IMPORT_ReadSEP1(out, SEPFiltersInstance()->GetFltr(QStringLiteral("BOHRUNG"))), 0);
  TGClass_Table* read = copy->TABLES_FindTable(QStringLiteral("SEPSCH"));
  ASSERT_EQ(read->RecordCount(), 200);
  // The depths were set to 1 to 200 in order, so this proves both the values and that the order of
  // the layers is kept.
  for (int i = 0; i < 200; ++i) ASSERT_DOUBLE_EQ(read->GetRecord(i)->GetValueReal(2), i + 1.0) << i;

  // 901 lines do not fit three digits: a clear error, and nothing is written.
  for (int i = 201; i <= 901; ++i) AddRow(layers, {{2, QString::number(i)}, {3, QStringLiteral("S")}});
  TStringList tooMany;
  // An entry that is already in the list shows that a refused export leaves the caller's list as
  // it was, with no header lines added.
  tooMany.Add(QStringLiteral("kept"));
  // Stays 0 if nothing is thrown, so the check below also fails when the error is missing.
  quint16 error = 0;
  try {
    Object->EXPORT_WriteSEPToStrings(tooMany);
  } catch (const EQuarloError& e) {
    error = e.QXError();
  }
  EXPECT_EQ(error, 30731);
  EXPECT_EQ(Lines(tooMany), QStringList{QStringLiteral("kept")});
}

TEST_F(SEP1, FixedHeaderContentMakesWellDesignRecords) {
  TQuarloPtr<TGClass_QuarloObject> o = MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"GEN", 1, {"LOCID", "KOMMENTAR", "ZCOORDE:N"}},
       {"SEPSCH", 2, {"LOCID", "RECID", "DEPTH:N", "P1"}, "", SEP1Compatible},
       {"BOHRL", 4, {"LOCID", "RECID", "BLBEG:N", "BLEND:N", "BLWIDE:N"}},
       {"VERF", 5, {"LOCID", "RECID", "VFBEG:N", "VFEND:N", "VFCODE", "VFTYP"}},
       {"AUSB", 6, {"LOCID", "RECID", "INVID", "TOURID:N", "ELCODE", "ELTYP", "ELMAT", "ELBEG:N", "ELEND:N", "ELWIDE:N"}}});
  // The expected end of the bore, 20.00, follows from this value; the bore begins at 0.00.
  o->GENDATA_SetFieldContent(QStringLiteral("ZCOORDE"), QStringLiteral("20"), true, false);
  auto filter = std::make_unique<TSVO_SEPFltr>();
  filter->HeadDesc = QStringLiteral("BOHRUNG");
  // The field number 0 matches no field of GEN.
  filter->AddEntry(19, 1, 0, 0, 0);  // the header reaches line 19
  QStringList lines{QStringLiteral("c")};
  for (int n = 2; n <= 13; ++n) lines << Line(n - 1, QString());
  // The diameter is looked for after column 61, which the filling with blanks reaches.
  QString l14 = Line(13, QString()).leftJustified(61, u' ') + QStringLiteral("  150");
  // From column 52 on: from-depth 1.00, to-depth 5.00, diameter 125 and, directly after it, the
  // material PVC.
  QString l15 = Line(14, QString()).leftJustified(51, u' ') + QStringLiteral(" 1.00 5.00 125PVC");
  // The depths are valid and the diameter "xx" is not, so the pipe is kept with the width 0.
  QString l16 = Line(15, QString()) + QStringLiteral("  6.0   8.0  xx Stahl");
  QString l17 = Line(16, QString()) + QStringLiteral("  9.0   abc  50");  // the to-depth is no number
  // Two pairs of depths on one line make two fill records: 0.00 to 1.00 with the code "ts" and
  // 1.00 to 2.00 with "fik".
  QString l18 = Line(17, QString()) + QStringLiteral(" 0.00 1.00 1.00 2.00");
  lines << l14 << l15 << l16 << l17 << l18 << Line(18, QString());
  TStringList text(lines);
  EXPECT_EQ(o->IMPORT_ReadSEP1(text, filter.get()), 0);
  TGClass_Table* bore = o->TABLES_FindTable(QStringLiteral("BOHRL"));
  ASSERT_NE(bore, nullptr);
  ASSERT_EQ(bore->RecordCount(), 1);
  EXPECT_EQ(bore->GetRecord(0)->GetValue(2), QStringLiteral("0.00"));
  EXPECT_EQ(bore->GetRecord(0)->GetValue(3), QStringLiteral("20.00"));
  EXPECT_EQ(bore->GetRecord(0)->GetValue(4), QStringLiteral("150"));
  TGClass_Table* pipes = o->TABLES_FindTable(QStringLiteral("AUSB"));
  ASSERT_NE(pipes, nullptr);
  ASSERT_EQ(pipes->RecordCount(), 2);
  const TGClass_Record* p1 = pipes->GetRecord(0);
  EXPECT_EQ(p1->GetValue(3), QStringLiteral("1"));
  EXPECT_EQ(p1->GetValue(4), QStringLiteral("fir"));
  EXPECT_EQ(p1->GetValue(6), QStringLiteral("PVC"));
  EXPECT_EQ(p1->GetValue(7), QStringLiteral("1.00"));
  EXPECT_EQ(p1->GetValue(8), QStringLiteral("5.00"));
  EXPECT_EQ(p1->GetValue(9), QStringLiteral("125"));
  EXPECT_FALSE(p1->GetValue(2).isEmpty());
  // The pipes are numbered in the order of their lines, starting with 1.
  EXPECT_EQ(pipes->GetRecord(1)->GetValue(3), QStringLiteral("2"));
  EXPECT_EQ(pipes->GetRecord(1)->GetValue(9), QStringLiteral("0")) << "a diameter that is no number";
  TGClass_Table* fill = o->TABLES_FindTable(QStringLiteral("VERF"));
  ASSERT_NE(fill, nullptr);
  ASSERT_EQ(fill->RecordCount(), 2);
  EXPECT_EQ(fill->GetRecord(0)->GetValue(4), QStringLiteral("ts"));
  EXPECT_EQ(fill->GetRecord(0)->GetValue(5), QStringLiteral("Wassersperre"));
  EXPECT_EQ(fill->GetRecord(1)->GetValue(4), QStringLiteral("fik"));
  EXPECT_EQ(fill->GetRecord(1)->GetValue(2), QStringLiteral("1.00"));
}

TEST_F(SEP1, FilesAreWindows1252TextWithCRLF) {
  auto filters = std::make_unique<TSVO_SEPFltrs>();
  filters->Insert(TestFilter().release());
  SetSEPFiltersInstance(std::move(filters));
  Object->GENDATA_SetFieldContent(QStringLiteral("KOMMENTAR"), QString::fromUtf8("Bohrung Südhang"), true, false);
  AddRow(Object->TABLES_TableNeeded(QStringLiteral("SEPSCH")), {{2, QStringLiteral("2")}, {3, QString::fromUtf8("ä")}});
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("out.sep"));
  EXPECT_EQ(Object->EXPORT_WriteSEPToFile(file), 0);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The literal is split because "d" is a hex digit: written in one piece, the escape would run on
  // into "dhang". The byte FC is the "ü" of Windows-1252; in UTF-8 it would be two bytes.
  EXPECT_TRUE(bytes.startsWith("Bohrung S\xFC" "dhang\r\n")) << bytes.left(20).toHex().toStdString();
  EXPECT_TRUE(bytes.endsWith("$\r\n"));

  TQuarloPtr<TGClass_QuarloObject> copy = MakeObject(
      QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "KOMMENTAR"}},
                                  {"SEPSCH", 2, {"LOCID", "RECID", "DEPTH:N", "P1"}, "", SEP1Compatible}});
  // This object's general data has only two fields, while the filter also names fields 3 to 9.
  // Those entries are passed over and the result is still 0.
  EXPECT_EQ(copy->IMPORT_ReadSEP1File(file, SEPFiltersInstance()->GetFltr(QStringLiteral("BOHRUNG"))), 0);
  EXPECT_EQ(copy->GENDATA_GetFieldContent(QStringLiteral("KOMMENTAR")), QString::fromUtf8("Bohrung Südhang"));
  ASSERT_EQ(copy->TABLES_FindTable(QStringLiteral("SEPSCH"))->RecordCount(), 1);
  EXPECT_EQ(copy->TABLES_FindTable(QStringLiteral("SEPSCH"))->GetRecord(0)->GetValue(3), QString::fromUtf8("ä"));
  // The same file as UTF-8 without a mark (as other programs write it) reads the same.
  const QString utf8 = dir.filePath(QStringLiteral("utf8.sep"));
  {
    // The block ends the life of the QFile, which flushes and closes the file before the import
    // below opens it.
    QFile u(utf8);
    ASSERT_TRUE(u.open(QIODevice::WriteOnly));
    // The bytes are decoded and encoded again, so that both files differ only in their encoding;
    // toUtf8 writes no byte order mark.
    u.write(AnsiCodePageToUnicode(bytes, CP_Western).toUtf8());
  }
  TQuarloPtr<TGClass_QuarloObject> fromUtf8 = MakeObject(
      QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "KOMMENTAR"}},
                                  {"SEPSCH", 2, {"LOCID", "RECID", "DEPTH:N", "P1"}, "", SEP1Compatible}});
  EXPECT_EQ(fromUtf8->IMPORT_ReadSEP1File(utf8, SEPFiltersInstance()->GetFltr(QStringLiteral("BOHRUNG"))), 0);
  EXPECT_EQ(fromUtf8->GENDATA_GetFieldContent(QStringLiteral("KOMMENTAR")), QString::fromUtf8("Bohrung Südhang"));
  ASSERT_EQ(fromUtf8->TABLES_FindTable(QStringLiteral("SEPSCH"))->RecordCount(), 1);
  EXPECT_EQ(fromUtf8->TABLES_FindTable(QStringLiteral("SEPSCH"))->GetRecord(0)->GetValue(3), QString::fromUtf8("ä"));
  // No filter: nothing written; a missing file raises.
  FreeSEPFiltersInstance();
  EXPECT_EQ(Object->EXPORT_WriteSEPToFile(dir.filePath(QStringLiteral("none.sep"))), 2);
  // The file is not even created when there is no filter.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.sep"))));
  // The null filter would give the result 2 for a text in memory. The error shows that the missing
  // file is noticed first.
  EXPECT_THROW(copy->IMPORT_ReadSEP1File(dir.filePath(QStringLiteral("missing.sep")), nullptr), EQuarloError);
}

TEST_F(SEP1, TheRecodeMovesCodesOfACodeGroupToTheirFields) {
  TInMemoryDictionaries dics;
  TGClass_Dictionary* petro =
      dics.Add(QStringLiteral("PETRODIC"), QStringLiteral(",;()"), {{"G", "Gravel", "G"}, {"s", "sandy", "s"}, {"k", "chalky", "kalkig"}});
  // Bit 0 sends the code "s" to field 9 and bit 2 sends "k" to field 11. "G" has no group and
  // stays in field 3.
  CodeOf(petro, "s")->SetCodeGroupOptions(1u << 0);
  CodeOf(petro, "k")->SetCodeGroupOptions(1u << 2);
  TGClass_Table* layers = Object->TABLES_TableNeeded(QStringLiteral("SEPSCH"));
  TGClass_TableStructure* s = Object->TableStructureOf(layers);
  s->FieldDefs()->Field(3)->SetField_Dic(QStringLiteral("PETRODIC"));
  s->FieldDefs()->Field(9)->SetField_Dic(QStringLiteral("PETRODIC"));  // its cut characters end the moved code
  TGClass_Record* r = AddRow(layers, {{2, QStringLiteral("1")}, {3, QStringLiteral("G,s,k")}, {4, QStringLiteral("rot")},
                                      {9, QStringLiteral("old")}, {13, QStringLiteral("remark")}});
  Object->IMPORT_RecodeSEPRecord(r, s);
  // A plain code of the first field is read under its special command and stays plain.
  EXPECT_EQ(r->GetValue(3), QStringLiteral("G"));
  EXPECT_EQ(r->GetValue(4), QStringLiteral("rot")) << "no dictionary: kept";
  // The moved code replaces the "old" that was in the field.
  EXPECT_EQ(r->GetValue(9), QStringLiteral("s"));
  // The moved code arrives as "kalkig", the third text of its dictionary entry, and not as the
  // short "k" that was in field 3.
  EXPECT_EQ(r->GetValue(11), QStringLiteral("kalkig"));
  EXPECT_EQ(r->GetValue(13), QStringLiteral("remark"));
}

// An imported layer keeps every delimiter of its code fields, also one that follows another
// delimiter (a bracket closed before the next code, or two delimiters in a row).
TEST_F(SEP1, TheRecodeOfAnImportedLayerKeepsDelimitersThatFollowADelimiter) {
  TInMemoryDictionaries dics;
  dics.Add(QStringLiteral("PETRODIC"), QStringLiteral(",;()"), {{"G", "Gravel", "G"}, {"s", "sandy", "s"}, {"x", "stones", "x"}});
  // The cases cover a closing bracket before a comma, one before a semicolon, two closing brackets
  // before a comma, and a comma before an opening bracket. None contains "/" or "$", which would
  // split or end the layer text.
  const char* cases[] = {"G(s),x", "G(s);x", "G(s(x)),s", "G,(s)"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
        QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "KOMMENTAR"}},
                                    {"SEPSCH", 2, {"LOCID", "RECID", "DEPTH:N", "P1", "P2"}, "", SEP1Compatible}});
    // The dictionary is set on the data structure before the import, because the table itself does
    // not exist until the layer has been read.
    object->TABLES_FindDataStructure(QStringLiteral("SEPSCH"))->FieldDefs()->Field(3)->SetField_Dic(QStringLiteral("PETRODIC"));
    TStringList text(QStringList{QStringLiteral("c"), Line(1, QString()), Line(2, QString()),
                                 Line(100, QStringLiteral("2.0/") + QLatin1String(c) + QStringLiteral("$"))});
    EXPECT_EQ(object->IMPORT_ReadSEP1(text, Filter.get()), 0);
    TGClass_Table* layers = object->TABLES_FindTable(QStringLiteral("SEPSCH"));
    ASSERT_EQ(layers->RecordCount(), 1);
    EXPECT_EQ(layers->GetRecord(0)->GetValue(3), QLatin1String(c));
  }
}

// Codes written without a prefix stay without one on the two first code fields, and a code
// written with one keeps it: the record reads back as it was written.
TEST_F(SEP1, TheRecodeWritesAPrefixOnlyWhereTheCodeHasOne) {
  TInMemoryDictionaries dics;
  dics.Add(QStringLiteral("PETRODIC"), QStringLiteral(",;()"),
           {{"G", "Gravel", "G"}, {"fS", "fine sand", "fS"}, {"x", "stones", "x"}});
  TGClass_Table* layers = Object->TABLES_TableNeeded(QStringLiteral("SEPSCH"));
  TGClass_TableStructure* s = Object->TableStructureOf(layers);
  s->FieldDefs()->Field(3)->SetField_Dic(QStringLiteral("PETRODIC"));
  s->FieldDefs()->Field(4)->SetField_Dic(QStringLiteral("PETRODIC"));
  // The first case has no prefixes, and the second has "S:" on field 3 and "P:" on field 4. The
  // dictionary lists the codes without a prefix, so the recode has to keep the prefix apart from
  // the code it looks up.
  struct TCase {
    const char *P1, *P2;
  } cases[] = {{"G,fS,x", "fS"}, {"S:G,fS", "P:fS"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.P1);
    // Both cases add a row to the same table; the checks read the returned record, so the earlier
    // row does not matter.
    TGClass_Record* r = AddRow(layers, {{2, QStringLiteral("2")}, {3, QLatin1String(c.P1)}, {4, QLatin1String(c.P2)}});
    Object->IMPORT_RecodeSEPRecord(r, s);
    EXPECT_EQ(r->GetValue(3), QLatin1String(c.P1));
    EXPECT_EQ(r->GetValue(4), QLatin1String(c.P2));
  }
}

}  // namespace
