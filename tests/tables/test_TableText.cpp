// Text import and export of tables: delimited text read into text fields, written with
// headers, the ";" rule for numbers, quoting of delimiters, quotes and line breaks, simple
// CSV files and the matrix form; under an English and a German format-settings value.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TableTestSupport.h"
#include "base/StringList.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_Table.h"

namespace {
// Turns UTF-8 literals into a list with one element per line of text. The tests pass such lists
// through ReadLines into a table, or compare them with what the table writes, which Texts converts
// back. Reading and writing are thus both checked on plain QStringLists.
QStringList Lines(std::initializer_list<const char*> L) {
  QStringList list;
  for (const char* s : L) list << QString::fromUtf8(s);
  return list;
}
// Copies the lines into the list type that ReadFromASCII takes. One element is one line of input,
// so a quoted value with a line break may run over two elements.
void ReadLines(TGClass_Table& T, const QStringList& L, QChar Delimiter, bool Header) {
  TStringList list;
  list.AddStrings(L);
  T.ReadFromASCII(list, Delimiter, Header);
}
// Copies the entries one by one, so that a single comparison covers their number, order and
// content.
QStringList Texts(const TStringList& L) {
  QStringList out;
  for (int i = 0; i < L.Count(); ++i) out << L[i];
  return out;
}
class TableText : public RecordTest {
 protected:
  QStringList FieldNames() const {
    QStringList names;
    for (int i = 0; i < Fields()->Count(); ++i) names << Fields()->GetFieldName(i);
    return names;
  }
};
}  // namespace

TEST_F(TableText, ReadingDelimitedText) {
  // With a blank as delimiter, two blanks count as one separator, but three count as two with an
  // empty item between them. Without a header the columns are numbered from "Col 1". In the last
  // case the quotes stay open at the end of the first line, so the next line is joined on with a
  // line feed and both form one value.
  const struct Case {
    const char* What;
    QStringList Input;
    QChar Delimiter;
    bool Header;
    QStringList Names;
    QList<QStringList> Rows;
  } cases[] = {
      {"header and an empty item", Lines({"a;b;c", "1;;3"}), u';', true, {"a", "b", "c"}, {{"1", "", "3"}}},
      {"items are trimmed", Lines({" x ; y "}), u';', false, {"Col 1", "Col 2"}, {{"x", "y"}}},
      {"three blanks give an empty middle column", Lines({"1   2"}), u' ', false, {"Col 1", "Col 2", "Col 3"}, {{"1", "", "2"}}},
      {"two blanks give two columns", Lines({"1  2"}), u' ', false, {"Col 1", "Col 2"}, {{"1", "2"}}},
      {"the widest line gives the columns", Lines({"1;2", "1;2;3"}), u';', false, {"Col 1", "Col 2", "Col 3"},
       {{"1", "2"}, {"1", "2", "3"}}},
      {"a quoted value holds the delimiter, quotes and a line break", Lines({"\"a;b\";\"say \"\"hi\"\"\";\"two", "lines\""}),
       u';', false, {"Col 1", "Col 2", "Col 3"}, {{"a;b", "say \"hi\"", "two\nlines"}}},
  };
  for (const Case& c : cases) {
    // Each case needs an empty table because reading appends. Fields() has to follow Table to the
    // new object, otherwise the names below would come from the previous case.
    Table = TGClass_Table::CreateRoot();
    ReadLines(*Table, c.Input, c.Delimiter, c.Header);
    EXPECT_EQ(FieldNames(), c.Names) << c.What;
    // Stops here on a wrong count, since the loop below fetches records by the expected row
    // numbers. It compares only the items listed: for the row "1;2" under three columns the third
    // value is not looked at.
    ASSERT_EQ(Table->RecordCount(), c.Rows.size()) << c.What;
    for (int r = 0; r < c.Rows.size(); ++r)
      for (int k = 0; k < c.Rows[r].size(); ++k)
        EXPECT_EQ(Table->GetRecord(r)->GetValue(k), c.Rows[r][k]) << c.What << " row " << r << " item " << k;
    // Imported columns get this length however short their texts are.
    EXPECT_EQ(Fields()->Field(0)->Field_Len(), 255);
  }
  // Fields and records are appended to what the table holds.
  ReadLines(*Table, Lines({"z"}), u';', false);
  // The last case left 3 fields and 1 record. One line with one item and no header adds one of
  // each, giving 4 and 2.
  EXPECT_EQ(Fields()->Count(), 4);
  EXPECT_EQ(Table->RecordCount(), 2);
}

TEST_F(TableText, WritingKeepsDatesAndTextsAndTurnsOnlyNumbers) {
  Fields()->AddDoubleFieldDef(QStringLiteral("N"), QStringLiteral("Number"));
  Fields()->AddTextFieldDef(QStringLiteral("T"), 20, QStringLiteral("Text"));
  Fields()->AddDateFieldDef(QStringLiteral("D"), QStringLiteral("Date"));
  Fields()->Field(0)->SetField_Unit(QStringLiteral("m"));
  // With ";" the number's point becomes a comma, 12.5 to 12,5, while v1.2 and the date keep theirs
  // because their fields are not numeric; 0.0 is written unchanged. Quotes are set only where
  // needed: a;b gets them with ";" but not with ",", and quotes inside a value are doubled.
  const struct Case {
    const char* Number;
    const char* Text;
    const char* Date;
    const char* Semicolon;
    const char* Comma;
  } cases[] = {
      {"12.5", "v1.2", "01.02.2024", "12,5;v1.2;01.02.2024", "12.5,v1.2,01.02.2024"},
      {"0.0", "", "", "0.0;;", "0.0,,"},
      {"5", "a;b", "", "5;\"a;b\";", "5,a;b,"},
      {"-3.25", "say \"x\"", "", "-3,25;\"say \"\"x\"\"\";", "-3.25,\"say \"\"x\"\"\","},
      {"", "two\nlines", "", ";\"two\nlines\";", ",\"two\nlines\","},
  };
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);  // the stored texts are written, whatever the locale
    for (const Case& c : cases) {
      Table->ClearRecords();
      TGClass_Record* r = Record();
      r->SetValue(0, QString::fromUtf8(c.Number));
      r->SetValue(1, QString::fromUtf8(c.Text));
      r->SetValue(2, QString::fromUtf8(c.Date));
      TStringList semicolon, comma;
      // meh_None writes no header line, so one record gives exactly one entry, even if its text
      // contains a line break.
      Table->CreateASCII(semicolon, u';', meh_None, QString());
      Table->CreateASCII(comma, u',', meh_None, QString());
      EXPECT_EQ(Texts(semicolon), QStringList{QString::fromUtf8(c.Semicolon)}) << c.Number << " " << l.Name;
      EXPECT_EQ(Texts(comma), QStringList{QString::fromUtf8(c.Comma)}) << c.Number << " " << l.Name;
      // What is written reads back as it was (the number with its ",").
      auto back = TGClass_Table::CreateRoot();
      // Here the value with a line break arrives inside one list entry, not spread over two as in
      // the reading test, and must be read just the same.
      back->ReadFromASCII(semicolon, u';', false);
      EXPECT_EQ(back->GetRecord(0)->GetValue(1), QString::fromUtf8(c.Text)) << c.Number;
      EXPECT_EQ(back->GetRecord(0)->GetValue(2), QString::fromUtf8(c.Date)) << c.Number;
    }
  }
}

TEST_F(TableText, Headers) {
  Fields()->AddDoubleFieldDef(QStringLiteral("N"), QStringLiteral("Number"));
  Fields()->AddTextFieldDef(QStringLiteral("T"), 20, QStringLiteral("Text"));
  Fields()->Field(0)->SetField_Unit(QStringLiteral("m"));
  const struct Case {
    TExportHeaderType Type;
    const char* Header;
  } cases[] = {
      {meh_Shortname, "N;T"},
      {meh_ShortWithUnit, "N [m];T"},
      {meh_Longname, "Number;Text"},
      {meh_LongWithUnit, "Number [m];Text"},
  };
  for (const Case& c : cases) {
    TStringList out;
    Table->CreateASCII(out, u';', c.Type, QString());
    // The table has no records, so the header is the only line.
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out[0], QString::fromLatin1(c.Header));
  }
  Fields()->Field(0)->SetField_Long(QStringLiteral("Number [m]"));
  TStringList out;
  Table->CreateASCII(out, u';', meh_LongWithUnit, QString());
  EXPECT_EQ(out[0], QStringLiteral("Number [m];Text"));  // not twice
  // A table without field definitions writes 255 columns.
  auto bare = TGClass_Table::CreateRoot();
  bare->AppendRecord()->SetValue(1, QStringLiteral("x"));
  TStringList lines;
  bare->CreateASCII(lines, u',', meh_Shortname, QString());
  ASSERT_EQ(lines.Count(), 1);
  // 255 columns are parted by 254 commas, and the value at index 1 follows the first of them.
  // Although short names are asked for, there is no header line, only the record.
  EXPECT_EQ(lines[0].count(u','), 254);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral(",x,")));
}

TEST_F(TableText, FilesAndTheMatrix) {
  Fields()->AddDoubleFieldDef(QStringLiteral("A"));
  Fields()->AddDoubleFieldDef(QStringLiteral("B"));
  for (const auto& row : {std::pair{"1", "2"}, std::pair{"3", "4.5"}}) {
    TGClass_Record* r = Record();
    r->SetValue(0, QString::fromLatin1(row.first));
    r->SetValue(1, QString::fromLatin1(row.second));
  }
  TStringList matrix;
  Table->CreateMaximaMatrix(matrix);
  // A comma follows each row but the last. The decimal point is kept, since the comma already
  // separates the values: 4.5 must not turn into 4,5.
  EXPECT_EQ(Texts(matrix), (QStringList{"M : matrix(", "[1,2],", "[3,4.5]", ");"}));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString matrixFile = dir.filePath(QStringLiteral("m.txt"));
  Table->SaveMaximaMatrix(matrixFile);
  TStringList read;
  read.LoadFromFile(matrixFile);
  EXPECT_EQ(Texts(read), Texts(matrix));
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    const QString csv = dir.filePath(QStringLiteral("t.csv"));
    // Both passes write to the same file name, so a save must replace the old content; appended
    // lines would break the comparison.
    Table->SaveToSimpleCSV(csv, meh_Shortname, QString());
    read.Clear();
    read.LoadFromFile(csv);
    // The list separator decides both the delimiter and the decimal sign: with ";" the last line
    // is 3;4,5, otherwise 3,4.5.
    const QString sep(l.Settings.ListSeparator);
    EXPECT_EQ(Texts(read), (QStringList{u'A' + sep + u'B', u'1' + sep + u'2', u'3' + sep + (sep == u";" ? "4,5" : "4.5")}))
        << l.Name;
  }
  // The folder "missing" does not exist, and saving must report that by an exception instead of
  // losing the text silently.
  EXPECT_ANY_THROW(Table->SaveToSimpleCSV(dir.filePath(QStringLiteral("missing/t.csv")), meh_None, QString()));
}

// The debug text: the descriptor, then the ';' text with field names, each time in a new file
// of its own in the temporary folder.
TEST_F(TableText, TheDebugTextGoesToANewFileOfItsOwn) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QByteArray before = qgetenv("TMPDIR");
  // Sends the debug files to a folder that the test can count and that is removed with temp. The
  // checks from here on are EXPECT, so a failed one does not return before the variable is
  // restored.
  qputenv("TMPDIR", temp.path().toUtf8());
  Table->TableStructure()->Description()->SetTab_Desc(QStringLiteral("LOCLAYER"));
  Fields()->AddDoubleFieldDef(QStringLiteral("A"));
  Fields()->AddDoubleFieldDef(QStringLiteral("B"));
  TGClass_Record* r = Record();
  r->SetValue(0, QStringLiteral("1"));
  r->SetValue(1, QStringLiteral("2.5"));
  const QString first = Table->DebugTable();
  const QString second = Table->DebugTable();
  EXPECT_NE(first, second) << "never the same file twice";
  for (const QString& name : {first, second}) {
    EXPECT_EQ(QFileInfo(name).absolutePath(), QDir(temp.path()).absolutePath());
    TStringList read;
    read.LoadFromFile(name);
    EXPECT_EQ(Texts(read), (QStringList{"LOCLAYER", "A;B", "1;2,5"}));
  }
  // A null array means the variable was not set at all, which differs from an empty value, so it
  // is removed again instead of being set to nothing.
  if (before.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", before);
  // Two calls must leave two files and no helper file beside them.
  EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 2);
}

// A table carrying comparison information is shown in the comparison view; the view's key
// class is found by name once the classes are registered.
TEST_F(TableText, ATableWithComparisonInformationAnswersTheComparisonView) {
  EXPECT_EQ(Table->GetFrameClass(nullptr), TGClass_Table::StaticClass());
  Table->Compare_QuarloCompareNeeded();
  EXPECT_EQ(Table->GetFrameClass(nullptr), TGFrame_TableCompareView::StaticClass());
  Table->Compare_QuarloCompareClear();
  EXPECT_EQ(Table->GetFrameClass(Table.get()), TGClass_Table::StaticClass());
  for (TG_QuarloClass key : TableFrameKeyClasses())
    EXPECT_EQ(FindAttachedQuarloClass(key->ClassName()), key) << key->ClassName().toStdString();
  // The loop alone would also pass on an empty list or on one without the comparison view.
  EXPECT_TRUE(TableFrameKeyClasses().contains(TGFrame_TableCompareView::StaticClass()));
}
