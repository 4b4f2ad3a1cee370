/*
 * Checks a sortable list of text lines and the free routines that split, join and search such
 * lists. Contents are compared as whole QStringLists, so a wrong order or a stray empty line fails
 * a test just as a wrong text does. Within a test one list is often changed step by step, which
 * makes later expectations depend on the statements before them. Misuse is expected to raise
 * std::logic_error, while a file that cannot be read raises EQuarloError with an error number.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.StringLists.h"
#include "base/StringList.h"
#include "support/TestSupport.h"

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QStringList L(std::initializer_list<const char*> items) {
  QStringList r;
  for (const char* s : items) r.append(QString::fromUtf8(s));
  return r;
}
// Raises the test's counter while an instance exists and lowers it in the destructor, so a leaked
// object shows as a count that is too high. The int is held by reference and has to outlive the
// objects.
struct Counted {
  explicit Counted(int& live) : live_(live) { ++live_; }
  ~Counted() { --live_; }
  int& live_;
};
}  // namespace

TEST(StringList, SortedDuplicatesAndCase) {
  TStringList list;
  list.SetSorted(true);
  list.AddStrings(L({"b", "A", "straße", "c"}));
  EXPECT_EQ(list.ToStringList(), L({"A", "b", "c", "straße"}));
  // Case-insensitive in the user's locale: "STRASSE" is the same line.
  EXPECT_EQ(list.Add(U("STRASSE")), 3);
  // By default a sorted list drops an equal line: Add gave back 3, the place of "straße", and the
  // count stays at 4.
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.IndexOf(U("STRASSE")), 3);
  EXPECT_EQ(list.IndexOf(U("B")), 1);

  list.SetDuplicates(dupError);
  EXPECT_THROW(list.Add(U("a")), std::logic_error);
  EXPECT_EQ(list.Count(), 4);
  // A sorted list decides the place of a line itself, so writing to a chosen index is refused.
  EXPECT_THROW(list.Insert(0, U("x")), std::logic_error);
  EXPECT_THROW(list.SetStrings(0, U("x")), std::logic_error);

  list.SetDuplicates(dupAccept);
  list.Add(U("a"));  // equal lines keep the order in which they came
  EXPECT_EQ(list.ToStringList(), L({"A", "a", "b", "c", "straße"}));

  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(U("B")), -1);
  EXPECT_EQ(list.IndexOf(U("a")), 1);
}

TEST(StringList, UnsortedSortIsStableAndCustomSortSeesOriginalIndexes) {
  TStringList list(L({"b2", "a", "B1", "c"}));
  list.Sort();
  EXPECT_EQ(list.ToStringList(), L({"a", "B1", "b2", "c"}));
  TStringList byLength(L({"ccc", "a", "bb", "d"}));
  // The callback gets indexes and reads the lines through the list, so an index must keep meaning
  // the same line while the sort runs. The size difference gives the order: "ccc" against "a" is 2
  // and goes behind, while "a" against "d" is 0 and leaves them as they came.
  byLength.CustomSort([](const TStringList& l, int i, int j) {
    return int(l[i].size() - l[j].size());
  });
  EXPECT_EQ(byLength.ToStringList(), L({"a", "d", "bb", "ccc"}));
}

TEST(StringList, NamesAndValues) {
  TStringList list(L({"Alpha=1", "beta=2=3", "plain", "=x"}));
  EXPECT_EQ(list.IndexOfName(U("ALPHA")), 0);
  EXPECT_EQ(list.Values(U("Beta")), U("2=3"));
  EXPECT_EQ(list.Names(2), U(""));
  EXPECT_EQ(list.IndexOfName(U("plain")), -1);
  EXPECT_EQ(list.ValueFromIndex(3), U("x"));
  list.SetValues(U("gamma"), U("4"));
  EXPECT_EQ(list[4], U("gamma=4"));
  // An empty value removes the line. The others move up by one, which is why index 0 is the "beta"
  // line below.
  list.SetValues(U("alpha"), U(""));
  EXPECT_EQ(list.IndexOfName(U("alpha")), -1);
  list.SetValueFromIndex(0, U("9"));
  EXPECT_EQ(list[0], U("beta=9"));

  // A sorted list keeps its order when a value changes.
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.AddStrings(L({"a=1", "b=2"}));
  sorted.SetValues(U("a"), U("z"));
  EXPECT_EQ(sorted.ToStringList(), L({"a=z", "b=2"}));
}

TEST(StringList, DelimitedAndCommaText) {
  TStringList list;
  // Blanks around items are skipped, quotes keep the blank in "b c", a doubled quote inside quotes
  // stands for one, and ",," gives an empty item. The last comma, followed by a blank, adds no
  // item, unlike the one in "a," below.
  list.SetCommaText(U(" a, \"b c\" ,\"d\"\"e\",,f, "));
  EXPECT_EQ(list.ToStringList(), L({"a", "b c", "d\"e", "", "f"}));
  EXPECT_EQ(list.CommaText(), U("a,\"b c\",\"d\"\"e\",,f"));
  list.SetCommaText(U("a,"));  // a delimiter that ends the text adds an empty item
  EXPECT_EQ(list.ToStringList(), L({"a", ""}));

  list.SetDelimiter(u';');
  list.SetStrictDelimiter(true);
  list.SetDelimitedText(U(" a b;c "));
  EXPECT_EQ(list.ToStringList(), L({" a b", "c "}));
  EXPECT_EQ(list.DelimitedText(), U(" a b;c "));
  list.SetStrictDelimiter(false);
  list.SetDelimitedText(U("a b;c"));  // blanks cut items when not strict
  EXPECT_EQ(list.ToStringList(), L({"a", "b", "c"}));

  TStringList one(L({""}));
  EXPECT_EQ(one.CommaText(), U("\"\""));
  TStringList back;
  back.SetCommaText(one.CommaText());
  EXPECT_EQ(back.ToStringList(), L({""}));
  back.SetCommaText(U("\"open"));  // a quote never closed ends with the text
  EXPECT_EQ(back.ToStringList(), L({"open"}));
}

TEST(StringList, TextAndFiles) {
  TStringList list;
  // CR LF, LF and CR each end a line, so the "\r\r" after "c" gives an empty line, while the CR LF
  // at the end adds none. Text() then writes CR LF whatever the breaks were before.
  list.SetText(U("a\r\nb\nc\r\rd\r\n"));
  EXPECT_EQ(list.ToStringList(), L({"a", "b", "c", "", "d"}));
  EXPECT_EQ(list.Text(), U("a\r\nb\r\nc\r\n\r\nd\r\n"));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("l.txt"));
  TStringList out(L({"€", "Grunt"}));
  out.SaveToFile(path);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("\x80\r\nGrunt\r\n"));
  f.close();
  out.SaveToFile(path, TTextFileEncoding::UTF8);
  TStringList in;
  in.LoadFromFile(path);  // the byte-order mark wins over the system code page
  EXPECT_EQ(in.ToStringList(), L({"€", "Grunt"}));
  try {
    in.LoadFromFile(dir.filePath(QStringLiteral("missing")));
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1686);
  }
  EXPECT_EQ(in.Count(), 2);  // nothing lost on failure
}

TEST(StringList, ObjectsAndOwnership) {
  int live = 0;
  {
    // Declared before the object, so the list is destroyed after it and holds a dangling pointer
    // by then. Its destructor must not touch the object.
    TStringList borrowed;
    Counted kept(live);
    borrowed.AddObject(U("a"), &kept);
    EXPECT_EQ(borrowed.IndexOfObject(&kept), 0);
  }  // a borrowing list frees nothing (ASan would catch a bad free)
  EXPECT_EQ(live, 0);
  {
    TStringList owning;
    // Objects of different types can be attached, here Counted and further down an int, so the
    // list cannot own them until it is told how to delete them.
    EXPECT_THROW(owning.SetOwnsObjects(true), std::logic_error);  // no deleter
    owning.SetOwnsObjects(true, DeleteObjectAs<Counted>);
    owning.AddObject(U("a"), new Counted(live));
    owning.AddObject(U("b"), new Counted(live));
    owning.AddObject(U("c"), new Counted(live));
    EXPECT_EQ(live, 3);
    owning.Delete(0);
    EXPECT_EQ(live, 2);
    owning.SetObjects(0, new Counted(live));  // the replaced object is freed
    EXPECT_EQ(live, 2);
    owning.SetSorted(true);
    owning.AddObject(U("B"), new Counted(live));  // ignored duplicate: freed, not leaked
    EXPECT_EQ(live, 2);
    TStringList other(L({"x"}));
    int dummy = 0;
    other.SetObjects(0, &dummy);
    // An owning list refuses a list that carries objects: the int on the stack must not reach a
    // deleter made for Counted.
    EXPECT_THROW(owning.Assign(other), std::logic_error);
  }
  EXPECT_EQ(live, 0);
}

TEST(StringList, MisuseIsAnInternalErrorNotACrash) {
  TStringList list(L({"a"}));
  EXPECT_THROW(list.Strings(1), std::logic_error);
  EXPECT_THROW(list.Delete(-1), std::logic_error);
  EXPECT_THROW(list.Insert(3, U("x")), std::logic_error);
  EXPECT_THROW(list.Move(0, 5), std::logic_error);
  EXPECT_EQ(list.Count(), 1);
}

TEST(StringList, UpdatesReportOneChange) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  list.Add(U("a"));
  EXPECT_EQ(changes, 1);
  // Updates nest: the inner EndUpdate leaves the count at 1, and the outer one reports the two
  // Adds and the Delete as a single change.
  list.BeginUpdate();
  list.Add(U("b"));
  list.Add(U("c"));
  list.BeginUpdate();
  list.Delete(0);
  list.EndUpdate();
  EXPECT_EQ(changes, 1);
  list.EndUpdate();
  EXPECT_EQ(changes, 2);
}

// --- cutting texts and Name=Value routines ----------------------------------------

TEST(StringLists, SplitText) {
  struct Case {
    const char* text;
    // Trimming comes before the check for empty items, so " a ; " gives just "a" with both flags,
    // but "a" and "" with trim alone. An empty text gives no item, while a lone ";" gives two
    // empty ones.
    bool ignoreEmpty, trim;
    QStringList expected;
  } cases[] = {
      {"", false, false, {}},
      {";", false, false, L({"", ""})},
      {";", true, false, {}},
      {"a;;b", false, false, L({"a", "", "b"})},
      {"a;;b", true, false, L({"a", "b"})},
      {"a;", false, false, L({"a", ""})},
      {" a ; ", false, true, L({"a", ""})},
      {" a ; ", true, true, L({"a"})},
  };
  for (const Case& c : cases) {
    TStringList list(L({"old"}));
    EXPECT_EQ(SplitTextByChar(U(c.text), u';', list, c.ignoreEmpty, c.trim), c.expected.size()) << c.text;
    EXPECT_EQ(list.ToStringList(), c.expected) << c.text;
  }
  TStringList list;
  // The 1 is the highest index used in the delimiter array, so "," and ";" cut and the "|" at
  // index 2 stays in the text.
  EXPECT_EQ(SplitText(U("a,b;c|d"), u",;|", 1, list, false, false), 3);
  EXPECT_EQ(list.ToStringList(), L({"a", "b", "c|d"}));

  EXPECT_TRUE(SplitLines(U(" one \r\n\r\n  \ntwo\r"), &list));
  EXPECT_EQ(list.ToStringList(), L({"one", "two"}));
  EXPECT_FALSE(SplitLines(U(" \r\n ")));

  SplitCumulative(U("a/b/c"), u'/', list);
  EXPECT_EQ(list.ToStringList(), L({"a", "a/b", "a/b/c"}));
  SplitCumulative(U("/x/"), u'/', list);
  EXPECT_EQ(list.ToStringList(), L({"", "/x", "/x/"}));

  TStringList target(L({"keep"}));
  // Unlike SplitTextByChar this adds to what the list holds: "keep" stays, and an empty text adds
  // nothing.
  StringsSetSplit(target, U(""), u',', false, false);
  StringsSetSplit(target, U("a, b"), u',', false, true);
  EXPECT_EQ(target.ToStringList(), L({"keep", "a", "b"}));
}

TEST(StringLists, DelimitedItems) {
  EXPECT_EQ(GetDelimitedItem(U("a;b;"), u';', 1), U("b"));
  EXPECT_EQ(GetDelimitedItem(U("a;b;"), u';', 2), U(""));
  EXPECT_EQ(GetDelimitedItem(U(""), u';', 0), U(""));
  EXPECT_EQ(SetDelimitedItem(U("a;b"), U("x"), u';', 0), U("x;b"));
  EXPECT_EQ(SetDelimitedItem(U("a;b"), U("x"), u';', 3), U("a;b;;x"));
  EXPECT_EQ(SetDelimitedItem(U(""), U("x"), u';', 0), U("x"));
  EXPECT_EQ(SetDelimitedItem(U("a;b;"), U("x"), u';', 1), U("a;x"));
}

TEST(StringLists, NameValueRoutines) {
  TStringList list(L({"a=1", "B=2", "c=3", "b=4"}));
  // An empty value deletes the line of an existing name, yet adds "new=" when the name is not
  // there.
  StringsSetValue(list, U("a"), U(""));
  EXPECT_EQ(list.ToStringList(), L({"B=2", "c=3", "b=4"}));
  StringsSetValue(list, U("new"), U(""));
  EXPECT_EQ(list[3], U("new="));
  StringsSetValue(list, U("c"), U("9"));
  EXPECT_EQ(list[1], U("c=9"));
  StringsAddNameValue(list, U("c"), U("10"));
  EXPECT_EQ(list.Count(), 5);
  StringsDeleteName(list, U("b"));  // every line of the name, any case
  EXPECT_EQ(list.ToStringList(), L({"c=9", "new=", "c=10"}));
  StringsKeepValues(list);
  EXPECT_EQ(list.ToStringList(), L({"9", "", "10"}));

  TStringList flags(L({"t=TRUE", "one=1", "f=False", "zero=0", "e=", "x=yes"}));
  struct Case {
    const char* name;
    // The last argument of the first two routines is the answer for an empty value or a missing
    // name. "x=yes" is neither true nor false, so only StringsValueNotFalse says yes to it.
    bool isTrue, notFalse, isFalse;
  } cases[] = {
      {"t", true, true, false},     {"one", true, true, false},  {"f", false, false, true},
      {"zero", false, false, true}, {"e", true, true, false},    {"missing", true, true, false},
      {"x", false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringsValueIsTrue(flags, U(c.name), true), c.isTrue) << c.name;
    EXPECT_EQ(StringsValueNotFalse(flags, U(c.name), true), c.notFalse) << c.name;
    EXPECT_EQ(StringsValueIsFalse(flags, U(c.name)), c.isFalse) << c.name;
  }
  EXPECT_FALSE(StringsValueIsTrue(flags, U("e"), false));
}

TEST(StringLists, DelimitedValues) {
  EXPECT_EQ(GetDelimitedValue(U("a=1; b=2"), U("b"), u';'), U("2"));
  EXPECT_EQ(GetDelimitedValue(U("a=1; b=2"), U("B"), u';'), U("2"));
  EXPECT_EQ(GetDelimitedValue(U("a=1; b=2"), U("c"), u';'), U(""));
  EXPECT_EQ(GetDelimitedValueOrEmpty(U(""), U("a"), u';'), U(""));
  // The blank after the delimiter is ignored when names are compared and is gone once the text is
  // written again. In the next check an empty value removes its entry, and the empty entry beside
  // it goes too.
  EXPECT_EQ(SetDelimitedValue(U("a=1; b=2"), U("b"), U("3"), u';'), U("a=1;b=3"));
  EXPECT_EQ(SetDelimitedValue(U("a=1;;b=2"), U("a"), U(""), u';'), U("b=2"));
  EXPECT_EQ(SetDelimitedValue(U(""), U("a"), U("1"), u';'), U("a=1"));
  TStringList list(L({"a", "", "b"}));
  EXPECT_EQ(JoinNonEmpty(list, U(", ")), U("a, b"));
}

TEST(StringLists, Searches) {
  TStringList list(L({"Clay [12]", "Sand [S]", "Gravel[ 7 ]", "12\tSilt", "plain"}));
  EXPECT_EQ(IndexOfStr(list, U("plain")), 4);
  EXPECT_EQ(IndexOfStr(list, U("PLAIN")), -1);
  EXPECT_EQ(IndexOfTextBeforeBracket(list, U("clay"), false), 0);
  EXPECT_EQ(IndexOfTextBeforeBracket(list, U("clay"), true), -1);
  EXPECT_EQ(IndexOfTextBeforeBracket(list, U("Gravel"), true), 2);
  EXPECT_EQ(IndexOfTextBeforeBracket(list, U(""), false), -1);
  EXPECT_EQ(IndexOfBracketedText(list, U("S")), 1);
  EXPECT_EQ(IndexOfBracketedText(list, U("")), -1);
  EXPECT_EQ(IndexOfBracketedInt(list, 12), 0);
  EXPECT_EQ(IndexOfBracketedInt(list, 7), 2);
  EXPECT_EQ(IndexOfTabText(list, U("Silt")), 3);
  EXPECT_EQ(IndexOfTabText(list, U("")), -1);
  TStringList empty;
  EXPECT_EQ(IndexOfBracketedInt(empty, -1), -1);

  struct Case {
    const char* line;
    const char* text;
    // The number in front of the first tab; a further tab stays in the text. No tab, or nothing
    // before it, gives -1. Leading digits are enough ("7b" gives 7), while "x" and a number too
    // large for int give 0.
    int id;
  } cases[] = {
      {"12\tSand", "Sand", 12}, {"Sand", "Sand", -1},   {"\tSand", "Sand", -1},
      {"x\tSand", "Sand", 0},   {"7b\tSand", "Sand", 7}, {"99999999999\tS", "S", 0},
      {"-3\ta\tb", "a\tb", -3},
  };
  for (const Case& c : cases) {
    int id = 42;
    EXPECT_EQ(SplitIdTabText(U(c.line), id), U(c.text)) << c.line;
    EXPECT_EQ(id, c.id) << c.line;
  }
}

TEST(StringLists, ReverseAndSortedFactory) {
  TStringList list(L({"a", "b", "c"}));
  StringsReverse(list);
  EXPECT_EQ(list.ToStringList(), L({"c", "b", "a"}));
  auto sorted = CreateSortedStringList();
  // The second "b" is dropped but "B" stays as a line of its own, so equality goes by exact case
  // here, although "a" still sorts before "B".
  sorted->AddStrings(L({"b", "B", "a", "b"}));
  EXPECT_EQ(sorted->ToStringList(), L({"a", "B", "b"}));
}

// The bytes a list writes to a stream, as a byte-array variant: CR LF after every line,
// in the system code page (Western unless set otherwise).
TEST(StringLists, StringsToByteArrayVariant) {
  TStringList list;
  list.Add(QString::fromUtf8("Ä1"));
  list.Add(QString());
  list.Add(QStringLiteral("b"));
  const TVariant v = StringsToByteArrayVariant(list);
  EXPECT_EQ(v.VarType(), TVarType::varByteArray);
  // The literal is cut after \xC4 because the "1" would otherwise be read as one more digit of the
  // escape. The null QString in the middle gives a bare CR LF.
  EXPECT_EQ(v.AsByteArray(), QByteArray("\xC4" "1\r\n\r\nb\r\n"));
  ASSERT_TRUE(SetSystemCodePage(CP_Cyrillic));
  TStringList cyrillic;
  cyrillic.Add(QString::fromUtf8("Ж"));
  EXPECT_EQ(StringsToByteArrayVariant(cyrillic).AsByteArray(), QByteArray("\xC6\r\n"));
  EXPECT_EQ(StringsToByteArrayVariant(TStringList()).AsByteArray(), QByteArray());
}
