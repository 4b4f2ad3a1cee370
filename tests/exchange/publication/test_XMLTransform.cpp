// The XML transformation: key lists (stored order, bisection, the key-list database read
// through the database layer from an SQLite file that python's sqlite3 writes), the
// transform items, the node passes and their written XML, generated nodes and the run.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PublicationTestSupport.h"
#include "XMLTemplateSupport.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "support/JetFileWriter.h"
#include "support/TestSupport.h"
#include "tables/TG_Table.h"

using namespace xmlfixture;

namespace {

TQuarloPtr<TGClass_XML_TransformNodes> List(std::initializer_list<std::pair<const char*, const char*>> AEntries) {
  RegisterPublicationClasses();
  TQuarloPtr<TGClass_XML_TransformNodes> list = TGClass_XML_TransformNodes::CreateRoot();
  for (const auto& [src, dst] : AEntries) list->AddTransformNode(QString::fromUtf8(src), QString::fromUtf8(dst));
  return list;
}

TEST(XMLKeyLists, StoredOrderFindsEveryKeyTheBisectionOnlySortedOnes) {
  // Unsorted: the walk finds all, the bisection misses "A" (it looks right of "M").
  TQuarloPtr<TGClass_XML_TransformNodes> unsorted = List({{"M", "m"}, {"Z", "z"}, {"A", "a"}});
  QString dest;
  EXPECT_EQ(unsorted->TryTransform(QStringLiteral("A")), QStringLiteral("a"));
  EXPECT_FALSE(unsorted->FindByBisection(QStringLiteral("A"), dest));
  // Equal keys: the first in list order; keys differ by case; an empty key is a key.
  TQuarloPtr<TGClass_XML_TransformNodes> list = List({{"k", "first"}, {"k", "second"}, {"K", "upper"}, {"", "empty"}});
  EXPECT_EQ(list->TryTransform(QStringLiteral("k")), QStringLiteral("first"));
  EXPECT_EQ(list->TryTransform(QStringLiteral("K")), QStringLiteral("upper"));
  // The lookup passes a null QString and the stored key is an empty text. Qt compares the two as
  // equal, so the entry is found.
  EXPECT_EQ(list->TryTransform(QString()), QStringLiteral("empty"));
  // A missing key also gives an empty text, so the result alone cannot tell a missing key from an
  // entry whose destination is empty.
  EXPECT_EQ(list->TryTransform(QStringLiteral("x")), QString());
  // FindByBisection relies on this sort. The last expectation of the test shows that TryTransform
  // still answers by the order of insertion afterwards.
  list->SortUp(false);
  ASSERT_TRUE(list->FindByBisection(QStringLiteral("k"), dest));
  // Bisection may land on either of two equal keys, so both destinations are accepted here, while
  // the walk must give the first.
  EXPECT_TRUE(dest == QLatin1String("first") || dest == QLatin1String("second"));
  ASSERT_TRUE(list->FindByBisection(QStringLiteral("K"), dest));
  EXPECT_EQ(dest, QStringLiteral("upper"));
  EXPECT_EQ(list->TryTransform(QStringLiteral("k")), QStringLiteral("first")) << "sorting keeps the read order";
}

// Gives each test a fresh SQLite key-list file and a document whose key-list configuration points
// at it. Tests for other files change the settings of Config, not the fixture. Config and Simple
// are plain pointers obtained from Doc, so they are valid only as long as that document is held.
class XMLKeyListDatabase : public ::testing::Test {
 public:
  // Runs before each test and is also called by hand inside a loop, so it must be repeatable: it
  // makes a new file, a new document and new pointers into it each time.
  void SetUp() override {
    // The counter gives a second call its own name, keys2.sqlite after keys1.sqlite. With the same
    // name CREATE TABLE would fail, because KEYS would already exist in the file.
    File = Dir.filePath(QStringLiteral("keys%1.sqlite").arg(++Files));
    // The colours rows go in as r, b, a, so a result in the order a, b, r proves that the reading
    // sorted them. The key r also occurs in the list other, which shows whether rows of another
    // list slip in. Without the commit the inserted rows would be lost when the script ends.
    RunPython(QStringLiteral("import sqlite3,sys\n"
                             "c=sqlite3.connect(sys.argv[1])\n"
                             "c.execute('CREATE TABLE KEYS (LISTNAME TEXT, SRC TEXT, DST TEXT)')\n"
                             "c.executemany('INSERT INTO KEYS VALUES (?,?,?)',[('colours','r','red'),('colours','b','blue'),"
                             "(\"it's\",'q','quoted'),('colours','a','amber'),('other','r','rot')])\n"
                             "c.commit()\n"),
              {File});
    // Assigning a new document releases the fixture's hold on the old one, so Config and Simple
    // have to be fetched again from the new one below.
    Doc = Document();
    Config = Doc->KeyListConfig();
    Config->SetDBFileName(File);
    Config->SetKeyTableName(QStringLiteral("KEYS"));
    Config->SetFld_SourceKey(QStringLiteral("SRC"));
    Config->SetFld_DestKey(QStringLiteral("DST"));
    Config->SetFld_ListDescriptor(QStringLiteral("LISTNAME"));
    // This is the first node under the root, which is why a test can find it again in a copy as
    // Node(0).
    Simple = AddNode(Doc->RootNode(), QStringLiteral("c"), Transform_Simple)->XML_TransformItem()->XML_TransformItem_Simple();
  }
  // Renders a list as source=destination texts in the order of its items, so one comparison checks
  // keys, values and order together. The cast is not tested for null, so the list may hold nothing
  // but transform nodes.
  QStringList Entries(TGClass_XML_TransformNodes* AList) {
    QStringList out;
    for (TG_Object* o : AList->Items()) {
      auto* n = QuarloDynCast<TGClass_XML_TransformNode>(o);
      out << n->SourceKey() + u'=' + n->DestKey();
    }
    return out;
  }
  // Declared before Doc, so it is destroyed after it: the folder with the database files is still
  // there while the document is taken down.
  QTemporaryDir Dir;
  int Files = 0;
  QString File;
  TQuarloPtr<TGClass_XML_Document> Doc;
  TGClass_XML_KeyListConfig* Config = nullptr;
  TGClass_XML_TransformItem_Simple* Simple = nullptr;
};

// Contrasts two ways of loading: InitNodesFromDB leaves a list that already has entries alone,
// while PrepareRuntimeNodes replaces the content on each call.
TEST_F(XMLKeyListDatabase, ListsAreReadSortedOncePerListAndTheDescriptorIsBound) {
  TGClass_XML_TransformNodes* runtime = Simple->RuntimeNodes();
  runtime->InitNodesFromDB(QStringLiteral("colours"), true);
  EXPECT_EQ(Entries(runtime), (QStringList{"a=amber", "b=blue", "r=red"}));
  runtime->InitNodesFromDB(QStringLiteral("other"), true);
  EXPECT_EQ(Entries(runtime), (QStringList{"a=amber", "b=blue", "r=red"})) << "a filled list is kept";
  // The descriptor contains the quote that ends an SQL text, so the right row comes back only if
  // the name reaches the database as a value and not as part of the statement.
  Config->PrepareRuntimeNodes(*runtime, QStringLiteral("it's"), true);
  EXPECT_EQ(Entries(runtime), QStringList{"q=quoted"}) << "a descriptor with a quote selects its own list";
  // Taken as a value, this is the name of a list that does not exist and gives no rows. Read as
  // SQL, the condition would be true for every row and the list would come back filled.
  Config->PrepareRuntimeNodes(*runtime, QStringLiteral("x' OR '1'='1"), true);
  EXPECT_TRUE(Entries(runtime).isEmpty());
  QStringList tables;
  Config->GetTableNames(tables, true);
  EXPECT_EQ(tables, QStringList{"KEYS"});
  // A copy of the document keeps the loaded list: the database is read once per preparation.
  runtime->InitNodesFromDB(QStringLiteral("colours"), true);
  // Taken after the load and before the copy, so any query caused by copying or by reading the
  // copy would show as a difference.
  const int queries = Config->QueryCount();
  // CreateCopy returns the base type, so the copy is cast before its nodes can be reached. The
  // smart pointer stays the holder and the cast pointer only borrows.
  TQuarloPtr<TG_Quarlo> copy = Doc->CreateCopy();
  auto* copied = QuarloDynCast<TGClass_XML_Document>(copy.get());
  auto* copiedSimple = copied->RootNode()->XML_Nodes()->Node(0)->XML_TransformItem()->XML_TransformItem_Simple();
  EXPECT_EQ(Entries(copiedSimple->RuntimeNodes()), (QStringList{"a=amber", "b=blue", "r=red"}));
  // The copy counts its own queries from zero. A zero after its entries were read shows that they
  // came with the copy and not from the file.
  EXPECT_EQ(copied->KeyListConfig()->QueryCount(), 0);
  EXPECT_EQ(Config->QueryCount(), queries);
}

// The template's column names are matched without regard to case, umlauts too; the file's
// own spelling goes into the statement, where SQLite would read a quoted name of no column
// ("WÖRT" is none of "Wört") as a text and give every row that text.
TEST_F(XMLKeyListDatabase, ColumnNamesInAnotherCaseOfAnUmlautReadTheFilesColumns) {
  const QString file = Dir.filePath(QStringLiteral("umlaut.sqlite"));
  RunPython(QStringLiteral("import sqlite3,sys\n"
                           "c=sqlite3.connect(sys.argv[1])\n"
                           "c.execute('CREATE TABLE \"Schlüssel\" (\"Liste\" TEXT, \"Quell Wört\" TEXT, \"Ziel Wört\" TEXT)')\n"
                           "c.executemany('INSERT INTO \"Schlüssel\" VALUES (?,?,?)',[('L1','a','A'),('L1','b','B')])\n"
                           "c.commit()\n"),
            {file});
  Config->SetDBFileName(file);
  Config->SetKeyTableName(QStringLiteral("Schlüssel"));
  // Upper case here and lower case for the destination, both unlike the file's spelling. If a name
  // were taken as a text, the rows would read like a=ziel wört and b=ziel wört, so a=A and b=B
  // prove that the real columns were used.
  Config->SetFld_SourceKey(QStringLiteral("QUELL WÖRT"));
  Config->SetFld_DestKey(QStringLiteral("ziel wört"));
  Config->SetFld_ListDescriptor(QStringLiteral("LISTE"));
  // A list of its own, outside any document: PrepareRuntimeNodes fills whatever list it is handed.
  TQuarloPtr<TGClass_XML_TransformNodes> list = TGClass_XML_TransformNodes::CreateRoot();
  Config->PrepareRuntimeNodes(*list, QStringLiteral("L1"), true);
  EXPECT_EQ(Entries(list.get()), (QStringList{"a=A", "b=B"}));
}

// A key-list database of Access: its tables listed and its lists read through the Access
// reader (the list name compared as Access compares, without regard to case).
TEST_F(XMLKeyListDatabase, AnAccessKeyListFileIsReadAsAccess) {
  using namespace jetfile;
  const QString mdb = Dir.filePath(QStringLiteral("keys.mdb"));
  {
    // A table is given as its name, its columns with kind and size, and its rows, which stay empty
    // here and are added in the loop below.
    TTable keys{QStringLiteral("KEYS"),
                {{QStringLiteral("LISTNAME"), TColumnKind::Text, 40}, {QStringLiteral("SRC"), TColumnKind::Text, 40},
                 {QStringLiteral("DST"), TColumnKind::Text, 40}},
                {}};
    // The amber row is stored under Colours with a capital letter. It must still turn up when
    // colours is asked for, unlike in a comparison by exact text.
    for (const QStringList& r : QList<QStringList>{{"colours", "r", "red"}, {"colours", "b", "blue"}, {"it's", "q", "quoted"},
                                                  {"Colours", "a", "amber"}, {"other", "r", "rot"}})
      keys.Rows.append({r[0], r[1], r[2]});
    const TTable more{QStringLiteral("MORE"), {{QStringLiteral("X"), TColumnKind::Long, 0}}, {{QVariant(1)}}};
    // The file object ends with this block, which closes it and writes out its buffer before the
    // configuration opens the same file.
    QFile f(mdb);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // MORE is written before KEYS, so the expected order KEYS, MORE shows that the table names
    // come back sorted and not in file order.
    f.write(WriteJet4File({more, keys}));
  }
  Config->SetDBFileName(mdb);
  QStringList tables;
  Config->GetTableNames(tables, true);
  EXPECT_EQ(tables, (QStringList{"KEYS", "MORE"}));
  TGClass_XML_TransformNodes* runtime = Simple->RuntimeNodes();
  runtime->InitNodesFromDB(QStringLiteral("colours"), true);
  EXPECT_EQ(Entries(runtime), (QStringList{"a=amber", "b=blue", "r=red"}));
  EXPECT_EQ(runtime->TryTransform(QStringLiteral("b")), QStringLiteral("blue"));
  Config->PrepareRuntimeNodes(*runtime, QStringLiteral("it's"), true);
  EXPECT_EQ(Entries(runtime), QStringList{"q=quoted"});
  Config->PrepareRuntimeNodes(*runtime, QStringLiteral("x' OR '1'='1"), true);
  EXPECT_TRUE(Entries(runtime).isEmpty());
  // A Yes/No column as the destination key: each row's own value.
  {
    // Two rows with different flags are needed: with a single row, a reader that gave the same
    // value for the whole column would go unnoticed. The flags arrive in the list as the texts
    // true and false.
    TTable flags{QStringLiteral("FLAGS"),
                 {{QStringLiteral("LISTNAME"), TColumnKind::Text, 40}, {QStringLiteral("SRC"), TColumnKind::Text, 40},
                  {QStringLiteral("DST"), TColumnKind::YesNo}},
                 {{QStringLiteral("dry"), QStringLiteral("b1"), true}, {QStringLiteral("dry"), QStringLiteral("b2"), false}}};
    const QString flagFile = Dir.filePath(QStringLiteral("flags.mdb"));
    QFile f(flagFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteJet4File({flags}));
    // Closed by hand, because the file object lives to the end of the block and the database is
    // read before that. Bytes still in the buffer would be missing from the file.
    f.close();
    Config->SetDBFileName(flagFile);
    Config->SetKeyTableName(QStringLiteral("FLAGS"));
    Config->PrepareRuntimeNodes(*runtime, QStringLiteral("dry"), true);
    EXPECT_EQ(Entries(runtime), (QStringList{"b1=true", "b2=false"}));
    // Back to the first file and table, since Config keeps its settings and the later steps build
    // on them.
    Config->SetDBFileName(mdb);
    Config->SetKeyTableName(QStringLiteral("KEYS"));
  }
  // Table and field names of an Access file as they stand: blanks, hyphens, umlauts.
  {
    TTable named{QStringLiteral("Schlüssel-Liste 2"),
                 {{QStringLiteral("Liste Name"), TColumnKind::Text, 40}, {QStringLiteral("Quell-Code"), TColumnKind::Text, 40},
                  {QStringLiteral("Ziel Schlüssel"), TColumnKind::Text, 40}},
                 {{QStringLiteral("Böden"), QStringLiteral("S"), QStringLiteral("Sand")}}};
    const QString namedFile = Dir.filePath(QStringLiteral("named.mdb"));
    QFile f(namedFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteJet4File({named}));
    f.close();
    Config->SetDBFileName(namedFile);
    Config->SetKeyTableName(named.Name);
    Config->SetFld_ListDescriptor(QStringLiteral("Liste Name"));
    Config->SetFld_SourceKey(QStringLiteral("Quell-Code"));
    Config->SetFld_DestKey(QStringLiteral("Ziel Schlüssel"));
    Config->PrepareRuntimeNodes(*runtime, QStringLiteral("Böden"), true);
    EXPECT_EQ(Entries(runtime), QStringList{"S=Sand"});
    // All five settings were changed for this file, so all five are put back. A field name left
    // over would make the error cases below fail for the wrong reason.
    Config->SetDBFileName(mdb);
    Config->SetKeyTableName(QStringLiteral("KEYS"));
    Config->SetFld_ListDescriptor(QStringLiteral("LISTNAME"));
    Config->SetFld_SourceKey(QStringLiteral("SRC"));
    Config->SetFld_DestKey(QStringLiteral("DST"));
  }
  // A table the file does not hold (the reader's 20116) or a field the table lacks (20312):
  // raised, or an empty list without raising.
  const std::pair<std::function<void()>, quint16> changes[] = {
      {[&] { Config->SetKeyTableName(QStringLiteral("NOPE")); }, 20116},
      {[&] {
         // The change before this one left the table name at NOPE. It must be valid again, or the
         // missing table would be reported instead of the missing field.
         Config->SetKeyTableName(QStringLiteral("KEYS"));
         Config->SetFld_DestKey(QStringLiteral("TARGET"));
       },
       20312}};
  for (const auto& [change, error] : changes) {
    // Changes add up from one pass to the next, so the order of the entries in the array matters.
    change();
    try {
      Config->PrepareRuntimeNodes(*runtime, QStringLiteral("colours"), true);
      // Reached only if nothing was raised. ADD_FAILURE does not leave the test, so the silent
      // call below is still checked.
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), error);
    }
    // In the first pass the list still held S=Sand from the block before, so an empty result shows
    // that a failed reading clears old entries and does not keep them.
    Config->PrepareRuntimeNodes(*runtime, QStringLiteral("colours"), false);
    EXPECT_TRUE(Entries(runtime).isEmpty());
  }
}

// A damaged file must be told apart from a valid file without matching rows: the first raises when
// raising is asked for, the second just gives an empty list.
TEST_F(XMLKeyListDatabase, AFileThatIsNoDatabaseIsAnErrorNotAnEmptyList) {
  const QString broken = Dir.filePath(QStringLiteral("broken.sqlite"));
  QFile out(broken);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // The content does not begin with the SQLite header. SQLite opens such a file without complaint
  // and reports the error at the first real access, so a successful open proves nothing.
  out.write(QByteArray(4096, 'x'));
  out.close();
  Config->SetDBFileName(broken);
  QStringList tables{QStringLiteral("old")};
  try {
    Config->GetTableNames(tables, true);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_XMLKeyListUnreadable);
  }
  // Starts with an entry, so a count of zero shows that the silent call emptied the list; an empty
  // list at the start would pass even if nothing happened.
  TQuarloPtr<TGClass_XML_TransformNodes> list = List({{"old", "entry"}});
  Config->PrepareRuntimeNodes(*list, QStringLiteral("colours"), false);
  EXPECT_EQ(list->ItemCount(), 0);
  EXPECT_THROW(Config->PrepareRuntimeNodes(*list, QStringLiteral("colours"), true), EQuarloError);
}

// Runs each faulty setting twice, first silently and then with raising. The silent call must
// always leave an empty list, and the raising call must give the error of the first check that
// fails.
TEST_F(XMLKeyListDatabase, SettingErrorsInTheirOrderAndSilentWithoutRaising) {
  // Change receives the fixture as a parameter because the table of cases is built once, while
  // SetUp replaces the document and its configuration for each case.
  struct Case {
    const char* What;
    std::function<void(XMLKeyListDatabase&)> Change;
    QString Descriptor;
    quint16 Error;  // 0: nothing raised
  };
  // An empty file name counts as no database configured and raises nothing, while a named file
  // that is missing is an error. The case without a source field clears the destination too, yet
  // the message expected names one text only, which fixes the order of the checks.
  const Case cases[] = {
      {"empty file name", [](XMLKeyListDatabase& t) { t.Config->SetDBFileName(QString()); }, "colours", 0},
      {"missing file", [](XMLKeyListDatabase& t) { t.Config->SetDBFileName(t.Dir.filePath("none.sqlite")); }, "colours",
       3692},
      {"no source field", [](XMLKeyListDatabase& t) { t.Config->SetFld_SourceKey(QString()); t.Config->SetFld_DestKey(QString()); },
       "colours", 8288},
      {"no list name", [](XMLKeyListDatabase&) {}, "", 8288},
      {"no table", [](XMLKeyListDatabase& t) { t.Config->SetKeyTableName(QString()); }, "colours", 8289},
      {"table not in the file", [](XMLKeyListDatabase& t) { t.Config->SetKeyTableName("NOPE"); }, "colours", 8289},
      {"field that is no SQL name", [](XMLKeyListDatabase& t) { t.Config->SetFld_DestKey("DST; DROP TABLE KEYS"); },
       "colours", 8289},
  };
  for (const Case& c : cases) {
    // Called again so that each case starts from valid settings. Otherwise the empty file name of
    // the first case would hide the errors of all later ones.
    SetUp();
    c.Change(*this);
    TQuarloPtr<TGClass_XML_TransformNodes> list = List({{"old", "entry"}});
    Config->PrepareRuntimeNodes(*list, c.Descriptor, false);
    EXPECT_EQ(list->ItemCount(), 0) << c.What;
    try {
      Config->PrepareRuntimeNodes(*list, c.Descriptor, true);
      EXPECT_EQ(c.Error, 0) << c.What;
    } catch (const EQuarloError& e) {
      // A case with error 0 fails here if anything is raised, and the message is printed with it
      // to show what went wrong.
      EXPECT_NE(c.Error, 0) << c.What << ": " << e.Message().toStdString();
      if (c.Error == 8289) {
        EXPECT_EQ(e.ErrorCategorie(), EC_QXO_Error) << c.What;
        // Only the first 30 characters are compared, so what the message adds after its fixed
        // beginning does not matter.
        EXPECT_TRUE(e.Message().contains(ResStr(8289).left(30))) << c.What;
      } else if (c.Error == 8288) {
        // Both missing settings share the message 8288 and differ in the text put into it: 3998
        // for the list name, 8285 for the source field. The whole message is compared to tell them
        // apart.
        EXPECT_EQ(e.Message(), ResStrFmt(8288, {ResStr(QByteArray(c.What) == "no list name" ? 3998 : 8285)})) << c.What;
      } else {
        EXPECT_EQ(e.QXError(), c.Error) << c.What;
      }
    }
  }
  // The database file stays as it was.
  EXPECT_EQ(RunPython("import sqlite3,sys;print(sqlite3.connect(sys.argv[1]).execute('select count(*) from KEYS').fetchone()[0])",
                      {File})
                .trimmed(),
            QStringLiteral("5"));
}

// ---------------------------------------------------------------------------------------
// Items

TEST(XMLTransformItems, TextsOfTheItemTypes) {
  // Puts one node per situation under a single root and compares the whole XML once. That also
  // proves which nodes are absent, since any extra element would break the comparison.
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  TGClass_XML_Node* root = doc->RootNode();
  // Code transformation: the key through the stored list; a missing key gives nothing.
  auto simple = [&](const char* ATag, const char* AMacro, std::initializer_list<std::pair<const char*, const char*>> AList,
                    const char* ACondition = "") {
    TGClass_XML_Node* n = AddNode(root, QLatin1String(ATag), Transform_Simple);
    TGClass_XML_TransformItem_Simple* s = n->XML_TransformItem()->XML_TransformItem_Simple();
    s->SetMacroText(QLatin1String(AMacro));
    s->SetMacroCondition(QLatin1String(ACondition));
    for (const auto& [k, v] : AList) s->InternalTransformNodes()->AddTransformNode(QLatin1String(k), QLatin1String(v));
  };
  // K1 is the second entry, so the walk has to go past K0 to reach it and gives one.
  simple("hit", "K1", {{"K0", "zero"}, {"K1", "one"}});
  simple("miss", "K9", {{"K0", "zero"}});
  simple("empty", "K1", {});
  simple("falsecond", "K1", {{"K1", "one"}}, "1 > 2");
  simple("truecond", "K1", {{"K1", "one"}}, "2 > 1");
  AddMacroNode(root, QStringLiteral("macro"), QStringLiteral("plain text"));
  // The coordinate items are given as plain text in the macro, without a record or a database
  // behind them.
  auto wkt = [&](const char* ATag, const char* AText) {
    TGClass_XML_Node* n = AddNode(root, QLatin1String(ATag), Transform_WKTCoords);
    n->XML_TransformItem()->XML_TransformItem_WKTCoords()->SetMacroText(QLatin1String(AText));
  };
  // The text inside the brackets is taken and each comma becomes a blank, so (1 2, 3 4) gives 1 2,
  // two blanks, 3 4. Without brackets the whole text is used and its outer blanks go: 5 6,7
  // becomes 5 6 7. An opening bracket without a closing one gives no text.
  wkt("point", "POINT (3.5 7.25)");
  wkt("line", "LINESTRING (1 2, 3 4)");
  wkt("bare", "  5 6,7 ");
  wkt("open", "POINT (1 2");
  AddNode(root, QStringLiteral("layerquery"), Transform_SingleLayerQuery);
  // The nodes miss, empty, falsecond, open and layerquery end up without text and are therefore
  // not written at all.
  EXPECT_EQ(RunXML(*doc), QStringLiteral("<root><hit>one</hit><truecond>one</truecond><macro>plain text</macro>"
                                         "<point>3.5 7.25</point><line>1 2  3 4</line><bare>5 6 7</bare></root>"));
}

TEST(XMLTransformItems, ConditionFalseIsNotExpandedAndAFailingOneIsTheNodeText) {
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  AddMacroNode(doc->RootNode(), QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("1 >"));
  // The same broken condition on a node that already has a text: the error message fills an empty
  // node but does not overwrite an existing text.
  AddMacroNode(doc->RootNode(), QStringLiteral("b"), QStringLiteral("x"), QStringLiteral("1 >"))->SetNodeText("kept");
  const QString xml = RunXML(*doc);
  // Only the beginning and the end of the message are fixed here; the details between the brackets
  // are left open.
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<root><a>invalid inputdata: ("))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral(") </a><b>kept</b>"))) << xml.toStdString();
}

// cs2cs of the same point, easting and northing (Z passes as it is).
QStringList Cs2cs(const QString& AFrom, const QString& ATo, const QString& APoint) {
  QProcess p;
  p.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.6f"), AFrom, ATo});
  p.waitForStarted();
  p.write((APoint + u'\n').toLatin1());
  // Closing the input tells cs2cs that no more points follow, so it writes its result and ends.
  // Without it the wait below would run into its time limit.
  p.closeWriteChannel();
  p.waitForFinished();
  // Tabs and line ends become single blanks before the split. If the program did not run, the
  // result is a list with one empty text, which the caller's check for at least two values
  // catches.
  return QString::fromLatin1(p.readAllStandardOutput()).simplified().split(u' ');
}

// Checks each case in two steps: first how many numbers the node text holds, then whether easting
// and northing agree with the external program.
TEST(XMLTransformItems, CoordinatesMatchCs2csAndFollowTheZOption) {
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  struct Case {
    const char* Tag;
    const char* Source;
    const char* Z;
    TZCOORDOption Option;
    int Numbers;  // 0: empty text
  };
  // An empty Z gives a third number only with the 3D option, but a given Z is written even with
  // the 2D option. GK3 becomes 31467 through the key list. GK leads to none, which is no code, and
  // high is no number, so both give an empty text.
  const Case cases[] = {
      {"z3", "31467", "", zco_Use3D, 3}, {"z2", "31467", "", zco_use2D, 2},   {"z2given", "31467", "12.5", zco_use2D, 3},
      {"keyed", "GK3", "", zco_use2D, 2}, {"noepsg", "GK", "", zco_use2D, 0}, {"badz", "31467", "high", zco_use2D, 0},
  };
  for (const Case& c : cases) {
    TGClass_XML_Node* n = AddNode(doc->RootNode(), QLatin1String(c.Tag), Transform_Coord);
    TGClass_XML_TransformItem_Coord* k = n->XML_TransformItem()->XML_TransformItem_Coord();
    k->SetMacro_SourceEPSG(QLatin1String(c.Source));
    k->SetMacro_SourceCoordX(QStringLiteral("3500000.25"));
    k->SetMacro_SourceCoordY(QStringLiteral("5600000.75"));
    k->SetMacro_SourceCoordZ(QLatin1String(c.Z));
    k->SetMacro_DestEPSG(QStringLiteral("25832"));
    k->SetZCoordOption(c.Option);
    k->SetKeyListDescriptor(QStringLiteral("epsg"));
    // Entries are added straight to the runtime list, so the keys can be resolved without a
    // key-list database.
    k->RuntimeNodes()->AddTransformNode(QStringLiteral("GK"), QStringLiteral("none"));
    k->RuntimeNodes()->AddTransformNode(QStringLiteral("GK3"), QStringLiteral("31467"));
    n->AfterInitClass();
  }
  TQuarloPtr<TGClass_XML_Document> copy = RunCopy(*doc);
  copy->RunTransformation();
  const QStringList peer = Cs2cs(QStringLiteral("EPSG:31467"), QStringLiteral("EPSG:25832"), "5600000.75 3500000.25 0");
  ASSERT_GE(peer.size(), 2);
  // The nodes were added in the order of the cases, so node i belongs to case i. Any node added to
  // the root before the loop would shift this pairing.
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const QString text = copy->RootNode()->XML_Nodes()->Node(i)->NodeText();
    const QStringList numbers = text.split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(numbers.size(), cases[i].Numbers) << cases[i].Tag << ": " << text.toStdString();
    // An empty text has no numbers to compare, and the accesses below would be out of range.
    if (!cases[i].Numbers) continue;
    // Easting then northing; cs2cs takes 31467 in its axis order (northing first).
    EXPECT_NEAR(numbers[0].toDouble(), peer[0].toDouble(), 0.001) << cases[i].Tag;
    EXPECT_NEAR(numbers[1].toDouble(), peer[1].toDouble(), 0.001) << cases[i].Tag;
    // Compared as text and not as a number: the given Z must come through unchanged, not as 12.500
    // or the like.
    if (QByteArray(cases[i].Tag) == "z2given") { EXPECT_EQ(numbers[2], QStringLiteral("12.5")); }
  }
}

// ---------------------------------------------------------------------------------------
// Nodes and passes

TEST(XMLNodes, WrittenElementsAttributesAndEmptyNodes) {
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  TGClass_XML_Node* root = doc->RootNode();
  AddNode(root, QStringLiteral("empty"));
  TGClass_XML_Node* withAttr = AddNode(root, QStringLiteral("attrs"));
  // The macro is empty here, so the stored value stays. The attribute made has both, and its macro
  // result replaces the stored value; gone has neither and is not written.
  AddAttribute(withAttr, QStringLiteral("kept"), QStringLiteral("stored"), QString(""));
  AddAttribute(withAttr, QStringLiteral("made"), QStringLiteral("stored"), QStringLiteral("new"));
  AddAttribute(withAttr, QStringLiteral("gone"), QString());
  AddAttribute(withAttr, QStringLiteral("xmlns:q"), QStringLiteral("urn:q"));
  // Characters with a meaning in XML are escaped on writing, and the node's own text comes before
  // its child elements.
  TGClass_XML_Node* parent = AddNode(root, QStringLiteral("parent"), Transform_Nothing, QStringLiteral("t & <u>"));
  AddNode(parent, QStringLiteral("child"), Transform_Nothing, QStringLiteral("c"));
  // The element attrs has no text and no children but is still written because of its attributes,
  // whereas empty has nothing and is left out.
  EXPECT_EQ(RunXML(*doc), QStringLiteral("<root><attrs kept=\"stored\" made=\"new\" xmlns:q=\"urn:q\"/>"
                                         "<parent>t &amp; &lt;u&gt;<child>c</child></parent></root>"));
}

TEST(XMLNodes, NamesAndTextsXMLCannotCarryAreRefused) {
  struct Case {
    const char* Tag;
    const char* Text;
    const char* Attribute;
    quint16 Error;
  };
  // Each refused case has one fault: a name that starts with a digit, contains a blank or an
  // equals sign, or is empty, or a text with the control character 7, which XML 1.0 does not allow
  // even in escaped form.
  const Case cases[] = {
      {"ok", "fine", "a", 0},           {"1st", "x", "a", QX_XMLNameInvalid}, {"a b", "x", "a", QX_XMLNameInvalid},
      {"t", "x", "a=b", QX_XMLNameInvalid}, {"t", "bell\x07", "a", QX_XMLTextInvalid}, {"t", "x", "", QX_XMLNameInvalid},
  };
  for (const Case& c : cases) {
    // A new document for each case, so a refused name or text cannot affect the next one.
    TQuarloPtr<TGClass_XML_Document> doc = Document();
    TGClass_XML_Node* n = AddNode(doc->RootNode(), QString::fromUtf8(c.Tag), Transform_Nothing, QString::fromUtf8(c.Text));
    AddAttribute(n, QString::fromUtf8(c.Attribute), QStringLiteral("v"));
    try {
      doc->SaveToXMLBytes();
      EXPECT_EQ(c.Error, 0) << c.Tag;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.Error) << c.Tag << " / " << c.Attribute;
    }
  }
}

TEST(XMLNodes, TableNodesMultiplyInRecordOrder) {
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  TGClass_XML_Node* root = doc->RootNode();
  TGClass_XML_Node* self = AddTableNode(root, QStringLiteral("sample"), QStringLiteral("SAMPLES"), gt_multiplyMyself);
  AddMacroNode(self, QStringLiteral("name"), QStringLiteral("$NAME$"));
  AddAttribute(self, QStringLiteral("depth"), QString(), QStringLiteral("$DEPTH$"));
  TGClass_XML_Node* sibling = AddTableNode(root, QStringLiteral("again"), QStringLiteral("SAMPLES"), gt_multiplyMyself);
  // In LIKE the underscore stands for exactly one character, so S1, S2 and S3 all match. The
  // second part then takes out S2, which leaves S1 and S3.
  sibling->XML_TransformItem()->XML_TransformItem_Table()->SetRecordCondition(QStringLiteral("$NAME$ LIKE 'S_' and $NAME$ <> 'S2'"));
  AddMacroNode(sibling, QStringLiteral("n"), QStringLiteral("$NAME$"));
  // Multiplying the sub-nodes gives one list element with three items, where multiplying the node
  // itself would give three list elements with one item each.
  TGClass_XML_Node* subs = AddTableNode(root, QStringLiteral("list"), QStringLiteral("SAMPLES"), gt_multiplySubnodes);
  AddMacroNode(subs, QStringLiteral("item"), QStringLiteral("$NAME$"));
  // Without the table the node is not multiplied and keeps its stored text. The node after it
  // differs only in the record count check, which makes it disappear instead.
  AddTableNode(root, QStringLiteral("missing"), QStringLiteral("NOTABLE"), gt_multiplyMyself)->SetNodeText("stays");
  TGClass_XML_Node* gone = AddTableNode(root, QStringLiteral("gone"), QStringLiteral("NOTABLE"), gt_multiplyMyself);
  gone->SetNodeText("dropped");
  gone->XML_TransformItem()->XML_TransformItem_Table()->SetCheckRecordCount(true);
  const QString xml = RunXML(*doc);
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<root><sample depth=\"1.5\"><name>S1</name></sample>"
                                            "<sample depth=\"2.5\"><name>S2</name></sample>"
                                            "<sample depth=\"3.5\"><name>S3</name></sample>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<again><n>S1</n></again><again><n>S3</n></again><list>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<list><item>S1</item><item>S2</item><item>S3</item></list>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<missing>stays</missing>")));
  EXPECT_FALSE(xml.contains(QStringLiteral("dropped")));
}

// ---------------------------------------------------------------------------------------
// Generated nodes

TEST(XMLGeneratedNodes, RockShares) {
  struct Case {
    int Main;
    QList<int> Weights;
    QList<double> MainShares, SecondaryShares;
  };
  // With one main rock and a weight of 3 the shares are 8/11 and 3/11 of 100, rounded to 72.73 and
  // 27.27. Three main rocks get 33.33 each, so the rounded shares add up to 99.99 and the rest is
  // not handed out. Without a main rock the shares are not stretched to 100: the single weight
  // gives 60.
  const Case cases[] = {
      {1, {}, {100}, {}},
      {1, {3}, {72.73}, {27.27}},
      {3, {}, {33.33, 33.33, 33.33}, {}},
      {0, {3}, {}, {60}},
  };
  for (const Case& c : cases) {
    QList<double> main, secondary;
    CalculateRockShares(c.Main, c.Weights, main, secondary);
    // The lists are compared exactly, without a tolerance, so the shares must really be rounded to
    // two places.
    EXPECT_EQ(main, c.MainShares) << c.Main;
    EXPECT_EQ(secondary, c.SecondaryShares) << c.Main;
  }
}

TEST(XMLGeneratedNodes, SaxonyRocksUseElevenRowsSkipDotsAndStopAtNine) {
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  TGClass_XML_Node* layers = AddTableNode(doc->RootNode(), QStringLiteral("layer"), QStringLiteral("LAYERS"), gt_multiplyMyself);
  TGClass_XML_Node* rock = AddNode(layers, QStringLiteral("rock"), Transform_LithoSachsen);
  AddMacroNode(rock, QStringLiteral("name"), QStringLiteral("$ROCKNAME$"));
  AddAttribute(rock, QStringLiteral("p"), QString(), QStringLiteral("$PERCENTAGE$"));
  // Builds an object with one layer record: field 4 takes the given code, fields 5 to 15 the names
  // R5 to R15, except field 7, which holds two dots. The returned pointer holds the object; the
  // others only borrow from it.
  auto object = [](const char* AType, const char* APet1) {
    TQuarloPtr<TG_Quarlo> o = Borehole(QLatin1String(AType));
    auto* b = QuarloDynCast<TGClass_QuarloObject>(o.get());
    TGClass_Table* t = b->TABLES_TableNeeded(QStringLiteral("LAYERS"));
    QList<std::pair<int, QString>> values{{4, QLatin1String(APet1)}};
    for (int f = 5; f <= 15; ++f) values.append({f, f == 7 ? QStringLiteral("..") : QStringLiteral("R%1").arg(f)});
    TGClass_Record* r = t->AppendRecord();
    for (const auto& [field, value] : values) r->SetValue(field, value);
    return o;
  };
  const QString saxony = RunXML(*doc, object("SNUISAG", "Sx"));
  // Eleven fields less the dotted one leave ten names, and the limit of nine drops the last: R5,
  // R6 and R8 to R14 are written, R15 is not. Closing tags start differently and are not counted.
  EXPECT_EQ(saxony.count(QStringLiteral("<rock")), 9) << saxony.toStdString();
  EXPECT_FALSE(saxony.contains(QStringLiteral(">..<")));
  // R8 follows R6 directly, so the dotted field leaves no gap. R5 and R6 carry no percentage
  // attribute, while R8 gets 20.
  EXPECT_TRUE(saxony.contains(QStringLiteral("<rock><name>R5</name></rock><rock><name>R6</name></rock>"
                                             "<rock p=\"20\"><name>R8</name></rock>")))
      << saxony.toStdString();
  // The object type is given in lower case and must still be recognised. With the code L only the
  // first name is used, at 100 percent, although the other fields are filled too.
  const QString single = RunXML(*doc, object("snuisag", "L"));
  EXPECT_EQ(single.count(QStringLiteral("<rock")), 1);
  EXPECT_TRUE(single.contains(QStringLiteral("<rock p=\"100\"><name>R5</name></rock>"))) << single.toStdString();
  // Another object type: the node stays as it is, its sub-nodes untransformed.
  const QString other = RunXML(*doc, object("BOREHOLE", "S"));
  EXPECT_EQ(other.count(QStringLiteral("<rock")), 1) << other.toStdString();
  EXPECT_FALSE(other.contains(QStringLiteral("<name>"))) << other.toStdString();
}

// ---------------------------------------------------------------------------------------
// The run

TEST(XMLDocumentRun, RegistrationReportAndFinishedEvent) {
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  // A copy of the set as it was, so that the calls below can be checked for having changed
  // nothing.
  const TLTO_TabSet before = doc->TabsetToLoad();
  EXPECT_TRUE(before.test(1));
  // Numbers outside the range of the set are ignored without an error. 255 is still accepted and
  // 256 is the first one too high.
  for (qint32 t : {256, -1, -300}) doc->RegisterNeededTableType(t);
  EXPECT_EQ(doc->TabsetToLoad(), before);
  doc->RegisterNeededTableType(255);
  EXPECT_TRUE(doc->TabsetToLoad().test(255));
  doc->RegisterNeededExternalTable(QStringLiteral("EXTRA"));
  EXPECT_TRUE(doc->ExternalTableNames().isEmpty()) << "no database: no such table";

  doc->AddExportError(eet_Sep3Litho, QStringLiteral("rock"), QStringLiteral("bad code"));
  doc->AddExportError(eet_XMLTransform, QStringLiteral("Root"), QStringLiteral("broken"));
  doc->AddExportError(eet_unknown, QString(), QStringLiteral("plain"));
  // Without a location object the report starts directly with the errors. The copy further down
  // has one, and its report begins with the project and location lines.
  doc->SetLocObj(TQuarloPtr<TG_Quarlo>());
  // The errors are reported in the order they were added. The first kind gives a heading with the
  // node name and an indented description, the second a single text that contains the description,
  // and the unknown kind just the description.
  EXPECT_EQ(doc->CreateSummaryErrorReport(),
            (QStringList{ResStrFmt(8292, {QStringLiteral("rock")}), QStringLiteral("  bad code"),
                         ResStrFmt(8440, {QStringLiteral("broken")}), QStringLiteral("plain")}));
  // One text: the heading, CR LF, the description.
  EXPECT_TRUE(ResStrFmt(8440, {QStringLiteral("broken")}).endsWith(QStringLiteral(": \r\nbroken")));
  doc->AddExportError(eet_APIError, QStringLiteral("Root"), QStringLiteral("refused"));
  EXPECT_EQ(doc->CreateSummaryErrorReport().last(), ResStrFmt(8438, {QStringLiteral("refused")}));
  EXPECT_TRUE(ResStrFmt(8438, {QStringLiteral("refused")}).endsWith(QStringLiteral(": \r\nrefused")));
  TQuarloPtr<TGClass_XML_Document> copy = RunCopy(*doc);
  EXPECT_FALSE(copy->HasError()) << "a copy has its own error list";
  copy->AddExportError(eet_unknown, QString(), QStringLiteral("x"));
  EXPECT_EQ(copy->CreateSummaryErrorReport(), (QStringList{"PRJ_ID=P00012", "LOCID=7", "x"}));
  int finished = 0;
  // Adds one only if the sender is the copy itself, so the expected 1 checks both the sender and
  // that the event comes exactly once.
  copy->OnTransformationFinished = [&](TGClass_XML_Document* ASender) { finished += ASender == copy.get(); };
  copy->RunTransformation();
  EXPECT_EQ(finished, 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Template files

namespace {
// Stands in for the user in the save dialog: an empty Answer means cancel, any other text is the
// chosen file name. The filters are noted before that decision, so a cancelled request is recorded
// as well.
class TAnsweringDialogs : public TNoDialogs {
 public:
  QString Answer;
  QStringList Filters;
  bool SaveFileName(TFileDialogRequest& ARequest) override {
    Filters << ARequest.Filters;
    if (Answer.isEmpty()) return false;
    ARequest.FileName = Answer;
    return true;
  }
};
}  // namespace

TEST(XMLDocumentFile, ExportAsksForATemplateFileAndWritesTheDocumentThere) {
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  doc->SetDisplayName(QStringLiteral("Borehole log"));
  doc->SetDefaultFileExtension(QStringLiteral("bml"));
  TAnsweringDialogs dialogs;
  // The dialog object is a local variable and is registered by address, so it has to be taken out
  // again before the test ends.
  SetQuarloDialogs(&dialogs);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Cancelled: nothing written.
  EXPECT_FALSE(doc->ExportQuarloClass());
  // Checked before the second export, which would add another entry to the list.
  EXPECT_EQ(dialogs.Filters, QStringList{ResStr(8423)});
  // The ending is in capitals. The file is opened below under exactly this name, so the export
  // must neither add an ending nor change its case.
  dialogs.Answer = dir.filePath(QStringLiteral("log.QXT"));
  EXPECT_TRUE(doc->ExportQuarloClass());
  SetQuarloDialogs(nullptr);
  QFile file(dialogs.Answer);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("Quarlo20-QuarloXMLDocumentTemplate"));
  // Read back with the header check: the same template.
  TQuarloPtr<TGClass_XML_Document> back = TGClass_XML_Document::CreateRoot();
  back->LoadQuarloClassFromFile(dialogs.Answer, true);
  EXPECT_EQ(back->DisplayName(), QStringLiteral("Borehole log"));
  EXPECT_EQ(back->DefaultFileExtension(), QStringLiteral("bml"));
  EXPECT_EQ(back->RootNode()->TagName(), doc->RootNode()->TagName());
}
