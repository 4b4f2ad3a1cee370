// The publications: reading the ".QPC" files (order, damaged and writable files), when a
// publication is offered on a node, its icon, the uniqueness of its parameter names, and the
// methods list of a node (built-in methods by the node's answers, user publications sorted
// by caption).
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PublicationTestSupport.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/FakeViewHandlers.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

// A stand-in for the shape export, which is built in a later round.
class TTestShapeMethod : public TGClass_PublicationMethod, public IPublicationShapeMethod {
  // The macro ties the class to its static class object. SetUp registers that object, and the test
  // then names the class by text in a built-in row.
  QUARLO_CLASS(TTestShapeMethod, TGClass_PublicationMethod)
 public:
  // Starts as points, so only a different value, such as the lines of a documents node, shows that
  // a mode was passed in.
  TProduceMode Mode = pm_Points;
  // Counts the calls, so a test can see that setting up the list initialises a new method exactly
  // once.
  int Inits = 0;
  void SetProduceMode(TProduceMode AMode) override { Mode = AMode; }
  void InitMethod() override { ++Inits; }

 protected:
  TTestShapeMethod() = default;
};

namespace {

// Builds a publication in memory and returns the bytes a ".QPC" file would hold. The class ids are
// the node classes it may be offered on, so {1112} restricts it to nodes of that one class.
QByteArray PublicationBytes(const QString& ACaption, QList<quint32> AClassIDs) {
  auto p = TGClass_Publication::CreateRoot();
  p->QOMNameLocalizeStrings()->SetUIString(ACaption);
  for (quint32 id : AClassIDs) p->Config()->QOMClassIDs()->AddID(id);
  TQuarloStream s;
  p->SaveQuarloClassToStream(s);
  return s.Bytes();
}

// Returns a one-coloured square picture as PNG bytes. PNG loses nothing, so a test can compare a
// decoded pixel with AColor exactly. The side length is a parameter because the icon test probes a
// size limit.
QByteArray PNGBytes(const QColor& AColor, int ASide = 3) {
  QImage image(ASide, ASide, QImage::Format_RGB32);
  image.fill(AColor);
  QByteArray png;
  // The buffer writes straight into png, so the array holds the whole picture once save returns.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// Writes one file and gives it fixed permissions. The ASSERT needs a function that returns void,
// and when it fails it leaves this helper, not the calling test.
void Write(const QString& AFile, const QByteArray& ABytes) {
  QFile f(AFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ABytes);
  f.close();
  // Set explicitly so that the mode does not depend on the umask of the process. Others get no
  // access, because a publication file open to others is expected to be refused, as "d.QPC" shows.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

// Fixture with a fresh folder and a fresh node for each test. The string table, the language and
// the class registrations it sets up are shared by the whole process.
class Publications : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterPublicationClasses();
    static bool registered = false;
    if (!registered) {
      RegisterQuarloClassTable({{TTestShapeMethod::StaticClass(), QuarloNoForms, 60450}});
      registered = true;
    }
  }
  QTemporaryDir Dir;
  // With its default answers this node accepts publications for class 1112 and has no
  // capabilities. Tests change its fields to play other nodes.
  TTestNode Node;
};

TEST_F(Publications, FilesInPathOrderDamagedOnesKeptButNeverOffered) {
  // "b" is written before "a" so that the expected order can only come from sorting the paths, not
  // from the order in which the files were made.
  Write(Dir.filePath(QStringLiteral("b.QPC")), PublicationBytes(QStringLiteral("Second"), {1112}));
  Write(Dir.filePath(QStringLiteral("a.QPC")), PublicationBytes(QStringLiteral("First"), {1112}));
  QByteArray damaged = PublicationBytes(QStringLiteral("Broken"), {1112});
  // Half of the bytes are cut off, so the file opens normally but its content ends too early.
  damaged.truncate(damaged.size() / 2);
  Write(Dir.filePath(QStringLiteral("c.QPC")), damaged);
  Write(Dir.filePath(QStringLiteral("d.QPC")), PublicationBytes(QStringLiteral("Open to all"), {1112}));
  // The content of this file is intact. Only the read and write rights for others make it differ
  // from "a.QPC", so a load error here comes from the permissions.
  QFile(Dir.filePath(QStringLiteral("d.QPC"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ReadOther | QFileDevice::WriteOther);
  // Valid content under another extension: the name alone has to keep it out of the list.
  Write(Dir.filePath(QStringLiteral("e.txt")), PublicationBytes(QStringLiteral("Not a publication file"), {1112}));
  auto list = TGClass_Publications::CreateRoot();
  list->ReadFromConfig(Dir.path());
  // Five files were written and four count: a, b, c and d. Files that fail to load keep their
  // place in the list, and the ASSERT guards the fixed indices used below.
  ASSERT_EQ(list->ItemCount(), 4);
  QStringList captions, errors;
  for (TGClass_Publication* p : ItemsOf<TGClass_Publication>(list.get())) {
    // An item with a load error is shown as "!", so one comparison checks both the order and which
    // items failed.
    captions << (p->LoadException.isEmpty() ? p->GetUserClassName() : QStringLiteral("!"));
    errors << p->LoadException;
  }
  EXPECT_EQ(captions, (QStringList{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("!"),
                                   QStringLiteral("!")}));
  EXPECT_TRUE(errors[3].contains(QStringLiteral("d.QPC"))) << errors[3].toStdString();
  // A damaged item refuses even though the node's class would fit and no database is asked for.
  EXPECT_FALSE(ItemAs<TGClass_Publication>(list.get(), 2)->CheckPublicationConditions(nullptr, &Node));
  EXPECT_TRUE(ItemAs<TGClass_Publication>(list.get(), 0)->CheckPublicationConditions(nullptr, &Node));
  // Two checks were made and the count is 1, so the refused publication did not expand the node.
  EXPECT_EQ(Node.Expanded, 1) << "an object-query node is expanded";
  // Reading again starts from an empty list; a missing folder gives none.
  list->ReadFromConfig(Dir.path());
  EXPECT_EQ(list->ItemCount(), 4);
  // A folder that does not exist is no error: the call returns normally and the four items read
  // before are gone.
  list->ReadFromConfig(Dir.filePath(QStringLiteral("missing")));
  EXPECT_EQ(list->ItemCount(), 0);
}

TEST_F(Publications, NodeClassAndOpenDatabase) {
  auto p = TGClass_Publication::CreateRoot();
  // Only class 1112 is listed at first, so the database node is refused because of its class.
  p->Config()->QOMClassIDs()->AddID(1112);
  TTestNode database;
  database.ClassID = QOM_DatabaseNodeID;
  EXPECT_FALSE(p->CheckPublicationConditions(nullptr, &database));
  p->Config()->QOMClassIDs()->AddID(1108);
  // The database object is created but never opened. Although 1108 is now listed as well, the
  // publication is still not offered.
  auto closed = TGClass_Database::CreateRoot();
  EXPECT_FALSE(p->CheckPublicationConditions(closed.get(), &database));
  // Neither refusal expanded the node, so the check has no side effect on a node it turns down.
  EXPECT_EQ(database.Expanded, 0);
}

TEST_F(Publications, IconIsThePNGOrTheDefault) {
  // SharedImage gives access to a function that the whole process shares. The replacement paints
  // the requested index as the red value, so a pixel tells which image was asked for: red 150
  // means index 150.
  TGClass_PublicationMethods::SharedImage() = [](qint32 AIndex) {
    QImage i(4, 4, QImage::Format_RGB32);
    i.fill(QColor(AIndex, 0, 0));
    return i;
  };
  auto p = TGClass_Publication::CreateRoot();
  bool usedDefault = false;
  EXPECT_EQ(p->GetMethodIconImage(&usedDefault).pixelColor(0, 0).red(), 150);
  EXPECT_TRUE(usedDefault);
  // The bytes begin with the PNG signature but no picture follows, so decoding fails and the
  // default is used. The length is given because the data is binary; 16 includes the closing zero
  // of the literal.
  p->SetMethodIconData(QByteArray("\x89PNG\r\n\x1a\n broken", 16));
  p->GetMethodIconImage(&usedDefault);
  EXPECT_TRUE(usedDefault);
  p->SetMethodIconData(PNGBytes(Qt::green));
  EXPECT_EQ(p->GetMethodIconImage(&usedDefault).pixelColor(0, 0), QColor(Qt::green));
  EXPECT_FALSE(usedDefault);
  // A picture larger than any symbol is not decoded: the default shows.
  p->SetMethodIconData(PNGBytes(Qt::green, 256));
  // 256 pixels a side is still accepted and 257 is not, so the limit is inclusive. Both pictures
  // are valid PNGs, and their size is the only difference.
  EXPECT_EQ(p->GetMethodIconImage(&usedDefault).size(), QSize(256, 256));
  EXPECT_FALSE(usedDefault);
  p->SetMethodIconData(PNGBytes(Qt::green, 257));
  EXPECT_EQ(p->GetMethodIconImage(&usedDefault).pixelColor(0, 0).red(), 150);
  EXPECT_TRUE(usedDefault);
  // Takes the replacement out again, because the function would otherwise outlive this test and
  // serve later ones.
  TGClass_PublicationMethods::SharedImage() = nullptr;
}

TEST_F(Publications, ParameterNamesUniqueIgnoringCase) {
  auto p = TGClass_Publication::CreateRoot();
  // One parameter belongs to the publication and the other to an element's own statement. The rule
  // has to look across both lists, since "Depth" and "DEPTH" with the numeric prefix both give
  // %NUMERICPARAMDEPTH.
  p->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_Numeric, QStringLiteral("Depth"));
  auto* e = AddItemOf<TGClass_PublicationElementSQLExecute>(p->Elements());
  TGClass_SQLParams* own = e->SQLExecute()->SQLParamsDef()->SQLParams();
  own->AddParam(SQLParamType_Numeric, QStringLiteral("DEPTH"));
  TTG_ValidInfo info;
  EXPECT_FALSE(p->ClassIsValid(p.get(), info));
  EXPECT_EQ(info.ErrorMessage, ResStrFmt(8331, {QStringLiteral("%NUMERICPARAMDEPTH")}));
  e->SetActive(false);  // an inactive element takes no part
  // Each check gets its own info record, so a message from an earlier failure cannot be mistaken
  // for a new one.
  TTG_ValidInfo inactive;
  EXPECT_TRUE(p->ClassIsValid(p.get(), inactive));
  // Two empty name parts of one type are the same name here.
  p->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_String, QString());
  p->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_String, QString());
  TTG_ValidInfo empty;
  EXPECT_FALSE(p->ClassIsValid(p.get(), empty));
  // With an empty name part the full name is just the prefix of the type, and that prefix is what
  // the message reports.
  EXPECT_EQ(empty.ErrorMessage, ResStrFmt(8331, {QStringLiteral("%STRINGPARAM")}));
}

TEST_F(Publications, MethodsOfANode) {
  auto methods = TGClass_PublicationMethods::CreateRoot();
  auto none = TGClass_Publications::CreateRoot();
  // The node names no capability and the publication list is empty, so neither of the two sources
  // gives a method.
  methods->SetupMethods(nullptr, &Node, none.get());
  EXPECT_EQ(methods->MethodCount(), 0);
  EXPECT_TRUE(methods->MethodImages.isEmpty());

  // A reference to the table shared by the whole process, so the edits below act on every later
  // SetupMethods call until the saved rows are put back.
  QList<TBuiltInPublicationMethod>& rows = BuiltInPublicationMethods();
  // A copy by value. QList shares its data only until one side is written to, so changing rows
  // leaves saved as it was.
  const QList<TBuiltInPublicationMethod> saved = rows;
  for (TBuiltInPublicationMethod& r : rows)
    if (r.Capability == pubcap_SHPExport) r.ClassName = QStringLiteral("TTestShapeMethod");
  Node.Capabilities = {pubcap_SHPExport, pubcap_GroundDescriptionsExport};
  methods->SetupMethods(nullptr, &Node, none.get());
  ASSERT_EQ(methods->MethodCount(), 2);
  auto* shape = QuarloDynCast<TTestShapeMethod>(methods->Method(0));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Mode, IPublicationShapeMethod::pm_Points);
  EXPECT_EQ(shape->Inits, 1);
  EXPECT_EQ(shape->QOMName(), ResStr(5754));
  // The indices run parallel to the methods: 80 belongs to the shape export at position 0, and 152
  // to the ground descriptions at position 1.
  EXPECT_EQ(methods->MethodImageIndices, (QList<qint32>{80, 152}));
  EXPECT_NE(QuarloDynCast<TGClass_PublicationMethodExportGroundDescriptions>(methods->Method(1)), nullptr);

  auto documents = TGClass_PublicationMethods::CreateRoot();
  TTestNode docs;
  // The capability is the same as before. The node kind alone turns the mode to lines and changes
  // the hint and the image index, here 103 instead of 80.
  docs.Kind = pnk_Documents;
  docs.Capabilities = {pubcap_SHPExport};
  documents->SetupMethods(nullptr, &docs, none.get());
  ASSERT_EQ(documents->MethodCount(), 1);
  EXPECT_EQ(QuarloDynCast<TTestShapeMethod>(documents->Method(0))->Mode, IPublicationShapeMethod::pm_Lines);
  EXPECT_EQ(documents->Method(0)->MethodHint(), ResStr(8457));
  EXPECT_EQ(documents->MethodImageIndices, (QList<qint32>{103}));
  // The shared table must have its real class name again before other tests set up a shape export.
  rows = saved;

  // User publications: sorted by caption, of equal captions the later one first.
  auto list = TGClass_Publications::CreateRoot();
  // "Alpha" and "alpha" count as equal captions because case is ignored. They stand at positions 1
  // and 2, so the expected order is alpha, Alpha, Zeta.
  for (const char* caption : {"Zeta", "Alpha", "alpha", "Broken"}) {
    TGClass_Publication* p = AddItemOf<TGClass_Publication>(list.get());
    p->QOMNameLocalizeStrings()->SetUIString(QString::fromLatin1(caption));
    p->Config()->QOMClassIDs()->AddID(1112);
    p->FileName = QString::fromLatin1(caption);
  }
  // This item fits the node as well as the others do. The load error alone keeps it out of the
  // methods.
  ItemAs<TGClass_Publication>(list.get(), 3)->LoadException = QStringLiteral("damaged");
  auto user = TGClass_PublicationMethods::CreateRoot();
  // This node has no capabilities, so every method in the result comes from the publication list.
  TTestNode plain;
  user->SetupMethods(nullptr, &plain, list.get());
  QStringList order;
  for (int i = 0; i < user->MethodCount(); ++i)
    order << QuarloDynCast<TGClass_PublicationMethodUserConfig>(user->Method(i))->GetPublicationConfig()->GetUserClassName();
  EXPECT_EQ(order, (QStringList{QStringLiteral("alpha"), QStringLiteral("Alpha"), QStringLiteral("Zeta")}));
  // A user publication has the index -1 where a built-in method has an image number, and the list
  // still holds one entry per method.
  EXPECT_EQ(user->MethodImageIndices, (QList<qint32>{-1, -1, -1}));
}

}  // namespace

namespace {

// A publication with every element kind, parameters with possible entries and an icon; it
// reads back from its file unchanged. With QUARLO_WRITE_PUBLICATION_SEEDS set to a folder the
// file is written there as well (the fuzz corpus' seeds).
TEST_F(Publications, EveryElementKindReadsBackFromItsFile) {
  auto p = TGClass_Publication::CreateRoot();
  p->QOMNameLocalizeStrings()->SetUIString(QStringLiteral("Levels"));
  p->MethodHintLocalizeStrings()->SetUIString(QStringLiteral("Water levels of the query"));
  p->Config()->QOMClassIDs()->AddID(1112);
  // The conditions are one text with a name=value entry per line, and a value may itself be a list
  // separated by commas.
  p->Config()->SetDatabaseConditions(QStringLiteral("LOCTYPE=BOHRUNG,PEGEL\r\nADOConnectionHas=Server"));
  TGClass_SQLParam* from = p->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_Date, QStringLiteral("FROM"));
  from->SetDefaultValue(QStringLiteral("01.01.2024"));
  auto* e = AddItemOf<TGClass_PublicationElementSQLExecute>(p->Elements());
  e->SetSelectData(true);
  // The statement draws on both parameter lists: FROM belongs to the publication, while COLS and N
  // belong to the element. The provider "unknown" marks a command for all databases.
  e->SQLExecute()->SQLCommands()->AddCommand(ProviderType_Unknown,
                                             QStringLiteral("SELECT %REPLACEPARAMCOLS FROM LOC_BOHR WHERE PRJ_ID = "
                                                            "'$PRJID$' AND DAY > %DATEPARAMFROM AND NOTE = %STRINGPARAMN"));
  e->SQLExecute()->TableNames()->AddTable(QStringLiteral("LOC_BOHR"));
  TGClass_SQLParam* cols = e->SQLExecute()->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_Replace, QStringLiteral("COLS"));
  // A replace parameter is written into the statement as text, so its permitted values are stored
  // with it as entries.
  cols->EnumerationValues()->AddValue(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
  e->SQLExecute()->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_String, QStringLiteral("N"));
  auto* save = AddItemOf<TGClass_PublicationElementSaveData>(p->Elements());
  save->ExportFileNameLocalizeStrings()->SetUIString(QStringLiteral("/data/levels.xlsx"));
  save->SetExportFileNameEnhancement(mefne_Date);
  AddItemOf<TGClass_PublicationElementExportGroundDesc>(p->Elements())->SetDescriptionTypeMacro(QStringLiteral("DESC"));
  AddItemOf<TGClass_PublicationElementUnzipDataSequences>(p->Elements());
  // Stored as inactive so that a flag differing from the other elements also has to survive the
  // file.
  AddItemOf<TGClass_PublicationElementCloseDatabase>(p->Elements())->SetActive(false);
  p->SetMethodIconData(PNGBytes(Qt::blue));
  const QString file = Dir.filePath(QStringLiteral("levels.QPC"));
  TQuarloStream out;
  p->SaveQuarloClassToStream(out);
  Write(file, out.Bytes());
  auto read = TGClass_Publication::CreateRoot();
  // Loads into an object that already exists, so the caller keeps ownership.
  TGClass_Publications::LoadPublicationFile(*read, file);
  // Both objects are written out again and compared as bytes, which covers every stored field
  // without naming it.
  EXPECT_EQ(read->SaveQuarloClassToBytes(), p->SaveQuarloClassToBytes());
  // The answer is yes even though the closing element was stored as inactive.
  EXPECT_TRUE(read->CloseDatabaseAfterExecute());
  EXPECT_EQ(read->GetElements()->ItemCount(), 5);
  // The save element was added second, so finding it at index 1 shows that the order is kept.
  EXPECT_NE(QuarloDynCast<TGClass_PublicationElementSaveData>(read->GetElements()->Items()[1]->AsQuarlo()), nullptr);
  // An unset variable gives an empty text, so a normal run writes nothing outside the temporary
  // folder.
  const QString seeds = qEnvironmentVariable("QUARLO_WRITE_PUBLICATION_SEEDS");
  if (!seeds.isEmpty()) {
    QFile f(seeds + QStringLiteral("/levels"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The leading byte belongs to the seed, not to the publication: 0 stands before a whole file,
    // and 2 before the bare statement text written below.
    f.write(QByteArray(1, '\0') + out.Bytes());
    QFile g(seeds + QStringLiteral("/statement"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(QByteArray(1, '\2') + e->SQLExecute()->SQLCommands()->FindCommand(ProviderType_Unknown)->SQL().toUtf8());
  }
}

}  // namespace

TEST_F(Publications, TheTreeShowsTheRequirementsTheParametersAndTheElements) {
  auto p = TGClass_Publication::CreateRoot();
  FakeTreeHandler tree;
  p->TreeViewUI_AddRootClassTree(&tree);
  QList<TG_Quarlo*> children;
  // If the publication has no tree node the list stays empty, and the comparison below fails
  // instead of the test crashing.
  if (auto* node = FakeTreeHandler::N(p->TreeViewUI_TreeNode()))
    for (const FakeTreeHandler::Node* c : node->Children) children << c->Data;
  // Compares pointers, so the children must be the publication's own objects, in this order.
  EXPECT_EQ(children, (QList<TG_Quarlo*>{p->GetConfig(), p->GetSQLParamsDef()->GetSQLParams(), p->GetElements()}));
  // Locals are destroyed in reverse order, so the tree goes before the publication. The connection
  // is therefore cut while both still exist.
  p->TreeViewUI_ClearConnection();
}
