// The variable text and the variable picture with data behind them: a frame showing a
// location object of type "B", a frame query over a table of an SQLite project, the
// documents of that project; the expansion passes of the variable text (general data, page
// macros, database backslashes, the frame query's first record, failures recorded for the
// graphic), its re-expansion at drawing, the variable picture's pages per query record, its
// documents by id, and a failing store that gives the picture bytes back.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include "tables/TG_Table.h"

#include "../../objects/ObjectFixture.h"
#include "../../project/LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/elements/TG_GQFrameQuery.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/QuarloRtf.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentStructure.h"
#include "queries/TG_GQSingleQuery.h"

namespace {

using objectfixture::MakeObject;

// The graphic: its page (the current page), its documents cache and the exception lines.
class TGClass_VarDataGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_VarDataGraphic, TG_Quarlo)
 public:
  QString GraphicFileName() const override { return Folder + QStringLiteral("/layout.qlo"); }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  bool GetIsLayout() override { return true; }
  QString GetUnitSystemName() override { return QStringLiteral("SI"); }
  bool LAYER_IsVisible(qint32) override { return true; }
  bool LAYER_IsVisibleOnOutput(qint32, TQL_DestType) override { return true; }
  TGClass_GraphicPage* GetPreparedGraphicPage() override { return Page.get(); }
  TG_Quarlo* GetADCObjectsCache() override { return Cache.get(); }
  void SetGraphicChanged() override {}
  void GetPageMacroValues(TG_Quarlo*) override {}
  void AddExceptionMessages(const TStringList& AList) override {
    for (int i = 0; i < AList.Count(); ++i) Exceptions << AList[i];
  }
  TQuarloPtr<TGClass_GraphicPage> Page = TGClass_GraphicPage::CreateRoot();
  TQuarloPtr<TGClass_DocumentsOfObjects> Cache = TGClass_DocumentsOfObjects::CreateRoot();
  QStringList Exceptions;
  QString Folder;

 protected:
  TGClass_VarDataGraphic() = default;
};

// The object frame: its database, frame query helper, data-source queries, measurement-data
// list and one loaded location "P000120007" of type "B" (general data SHORTNAME "W1", NOTE
// "a\b", EMPTY empty). The type knows the run-time system variables.
class TGClass_VarDataFrame : public TGClass_GraphicElementar, public IQuarloGraphicGroup, public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_VarDataFrame, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  TG_Quarlo* GetDATA_Database() override { return Database; }
  TG_Quarlo* GetDATA_QueryHelper() override { return QueryHelper.get(); }
  void GetDATA_ProjectID(QString& AText) override { AText = QStringLiteral("P00012"); }
  qint32 GetDATA_ObjectCount() override { return Object ? 1 : 0; }
  void GetDATA_ObjectInfo(qint32 AIndex, qint32& AType, QString& AINVID, QString& AMesINVID) override {
    if (AIndex != 0 || !Object) return;
    AType = tmofot_location;
    AINVID = INVID.isEmpty() ? Object->ObjectINVID() : INVID;
    AMesINVID.clear();
  }
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return AIndex == 0 ? Object.get() : nullptr; }
  TG_Quarlo* GetDATA_MesData() override { return MesData.get(); }
  void DATA_AddQueryDataSources(TStringList& AList) override {
    for (const auto& q : Queries) AList.Add(q.first);
  }
  TG_Quarlo* DATA_GetSourceQuery(const QString& ASourceName) override {
    for (const auto& [name, query] : Queries)
      if (name == ASourceName) return query.get();
    return nullptr;
  }
  void AddObject() {
    Object = TGClass_LoadedQuarloObject::CreateRoot();
    TQuarloPtr<TGClass_QuarloObject> object =
        MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "SHORTNAME", "NOTE", "EMPTY"}, "LOC"}});
    object->ObjectType()->ObjectTypeVars()->AddRuntimeObjectTypeVars();
    objectfixture::AddRow(object->TABLES_CreateObjectTable(QStringLiteral("GEN1")),
                          {{0, QStringLiteral("7")}, {2, QStringLiteral("W1")}, {3, QStringLiteral("a\\b")}});
    Object->LoadedObject = object.release();
    Object->HoldQuarloObjectInstance = true;
  }
  // A user SQL query as the data source of that name.
  void AddQuery(const QString& AName, const QString& ASQL) {
    TQuarloPtr<TGClass_GQSingleQuery> q = TGClass_GQSingleQuery::CreateRoot();
    q->SetQueryType(gqsqt_UserSQL);
    q->UserSQL()->SetSQL(ASQL);
    Queries.emplace_back(AName, std::move(q));
  }
  TG_Quarlo* Database = nullptr;
  TQuarloPtr<TGClass_GQFrameQuery> QueryHelper = TGClass_GQFrameQuery::CreateRoot();
  TQuarloPtr<TGClass_MesdataInvidList> MesData = TGClass_MesdataInvidList::CreateRoot();
  TQuarloPtr<TGClass_LoadedQuarloObject> Object;
  QString INVID;  // the object's own when empty
  std::vector<std::pair<QString, TQuarloPtr<TGClass_GQSingleQuery>>> Queries;

 protected:
  TGClass_VarDataFrame() = default;
};

// A part of a variable picture whose store fails.
class TGClass_FailingStorePart : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FailingStorePart, TG_Quarlo)
 public:
  void TGStore(TSWriter&) override { throw EQuarloError::CreateStr(QStringLiteral("disk full")); }

 protected:
  TGClass_FailingStorePart() = default;
};

// A variable picture that holds such a part beside its own.
class TGClass_FailingStoreVarPicture : public TGClass_DrawVarPicture {
  QUARLO_CLASS(TGClass_FailingStoreVarPicture, TGClass_DrawVarPicture)
 public:
  void AddFailingPart() { AppendItem(TGClass_FailingStorePart::CreateRoot().release()); }

 protected:
  TGClass_FailingStoreVarPicture() = default;
};

void RegisterVarDataClasses() {
  // The real query classes first: the project's test classes then keep them.
  RegisterGraphicColumnClasses();
  RegisterProjectTestClasses();
  RegisterObjectClasses();
  RegisterObjectDataClasses();
  RegisterQuarloClassTable({{TGClass_VarDataGraphic::StaticClass(), QuarloNoForms, 61024},
                            {TGClass_VarDataFrame::StaticClass(), QuarloNoForms, 61025},
                            {TGClass_FailingStorePart::StaticClass(), QuarloNoForms, 61026},
                            {TGClass_FailingStoreVarPicture::StaticClass(), QuarloNoForms, 61027}});
  if (!StringResources()) LoadAllStringResources();
}

QByteArray PngBytes(int W, int H) {
  QImage image(W, H, QImage::Format_RGB32);
  image.fill(0xFF336699);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A graphic holding a frame with one object.
struct TVarDataScene {
  TVarDataScene() {
    RegisterVarDataClasses();
    graphic = TGClass_VarDataGraphic::CreateRoot();
    graphic->Page->PageInformation.CurrentPage = 1;
    frame = TGClass_VarDataFrame::CreateRoot();
    frame->ParentQuarlo = graphic.get();
    frame->AddObject();
  }
  template <class T>
  TQuarloPtr<T> Element() {
    TQuarloPtr<T> e = T::CreateRoot();
    e->ParentQuarlo = frame.get();
    e->SetElementPosition(100, 100, 500, 300);
    return e;
  }
  TQuarloPtr<TGClass_VarDataGraphic> graphic;
  TQuarloPtr<TGClass_VarDataFrame> frame;
};

TEST(PictureData, AVariableTextIsExpandedWithItsObjectsGeneralData) {
  TVarDataScene scene;
  TQuarloPtr<TGClass_DrawVarText> v = scene.Element<TGClass_DrawVarText>();
  TGClass_TextParams* tp = v->TextParams();
  struct TCase {
    const char* Template;
    bool IgnoreDBBackSlash, ReplaceDBBackSlash, IgnoreUnknown;
    const char* Output;
    bool ScreenOnly;
  } cases[] = {
      {"Well $SHORTNAME$", false, false, false, "Well W1", false},
      // A blank expansion shows "?" on the screen only.
      {"$EMPTY$", false, false, false, "?", true},
      {" $[, ]EMPTY$ ", false, false, false, "?", true},
      // A backslash of the template breaks the line; one of a database value stays when
      // database backslashes are kept, becomes a blank when they are replaced, and breaks
      // the line like any other otherwise.
      {"Top\\$SHORTNAME$", false, false, false, "Top\rW1", false},
      {"$NOTE$", true, false, false, "a\\b", false},
      {"$SHORTNAME$\\$NOTE$", true, false, false, "W1\ra\\b", false},
      {"$NOTE$", false, true, false, "a b", false},
      {"$NOTE$", false, false, false, "a\rb", false},
      // The alternatives and calculations come in the second pass, after the values.
      {"{$EMPTY$|$SHORTNAME$}", false, false, false, "W1", false},
      {"%CALC[2*3] x", false, false, false, "6 x", false},
      // An unknown field stays, or disappears when unknown fields are ignored.
      {"$NOSUCH$ x", false, false, false, "$NOSUCH$ x", false},
      {"$NOSUCH$ x", false, false, true, " x", false},
  };
  for (const TCase& c : cases) {
    tp->SetIgnoreDBBackSlash(c.IgnoreDBBackSlash);
    tp->SetReplaceDBBackSlash(c.ReplaceDBBackSlash);
    tp->SetIgnoreUnknownFields(c.IgnoreUnknown);
    v->SetTemplate(QString::fromUtf8(c.Template));
    v->GetOutPutText(false);
    EXPECT_EQ(v->OutPutText, QString::fromUtf8(c.Output)) << c.Template;
    EXPECT_EQ(v->OutScreenOnly, c.ScreenOnly) << c.Template;
  }
  // Rich text: a template backslash breaks the line, a database backslash kept stays.
  tp->SetAsRTF(true);
  tp->SetIgnoreDBBackSlash(true);
  tp->SetReplaceDBBackSlash(false);
  v->SetTemplate(QStringLiteral("{\\rtf1\\ansi $SHORTNAME$\\\\$NOTE$}"));
  v->GetOutPutText(false);
  QString plain = RtfOrPlainToPlainText(v->OutPutText).trimmed();
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  EXPECT_EQ(plain, QStringLiteral("W1\na\\b")) << v->OutPutText.toStdString();
  EXPECT_TRUE(scene.graphic->Exceptions.isEmpty());
}

TEST(PictureData, APageMacroCountsFromItsStartNumberAlsoWithAnObject) {
  TVarDataScene scene;
  TQuarloPtr<TGClass_DrawVarText> v = scene.Element<TGClass_DrawVarText>();
  for (const char* t : {"Page $%PRNBLATT@3$", "Page $%prnpage@3$"}) {
    scene.graphic->Page->PageInformation.CurrentPage = 1;
    v->SetTemplate(QLatin1String(t));
    v->GetOutPutText(false);
    EXPECT_EQ(v->OutPutText, QStringLiteral("Page 3")) << t;
    // Drawing the next page expands again: the page number is a drawing-time variable.
    scene.graphic->Page->PageInformation.CurrentPage = 2;
    v->GetOutPutText(true);
    EXPECT_EQ(v->OutPutText, QStringLiteral("Page 4")) << t;
  }
  v->SetTemplate(QStringLiteral("Page $%PRNBLATT$"));
  scene.graphic->Page->PageInformation.CurrentPage = 5;
  v->GetOutPutText(false);
  EXPECT_EQ(v->OutPutText, QStringLiteral("Page 5"));
}

TEST(PictureData, OnlyDrawingTimeVariablesOfTheObjectTypeExpandAgainAtDrawing) {
  TVarDataScene scene;
  TQuarloPtr<TGClass_DrawVarText> v = scene.Element<TGClass_DrawVarText>();
  TGClass_ObjectTypeVars* vars = scene.frame->Object->LoadedObject->ObjectType()->ObjectTypeVars();
  // A variable of the type that carries code 13 under a name of its own.
  vars->AddVar(QStringLiteral("OWNCLOCK"), 3, QStringLiteral("13"));
  struct TCase {
    const char* Template;
    bool Again;
  } cases[] = {{"$SHORTNAME$", false}, {"$%SYSDATE$ x", true}, {"$%sysdate$ x", true},
               {"$%OWNCLOCK$ x", true}, {"$%CLIST$ x", true}, {"%SHORTNAME x", false}};
  for (const TCase& c : cases) {
    v->SetTemplate(QLatin1String(c.Template));
    v->GetOutPutText(false);
    const qint32 before = v->ExpansionCount;
    v->GetOutPutText(true);
    EXPECT_EQ(v->ExpansionCount - before, c.Again ? 1 : 0) << c.Template;
  }
  // A type without those variables: nothing expands again.
  vars->DeleteObjectTypeVar(3, 11);
  v->SetTemplate(QStringLiteral("$%SYSDATE$ x"));
  v->GetOutPutText(false);
  const qint32 before = v->ExpansionCount;
  v->GetOutPutText(true);
  EXPECT_EQ(v->ExpansionCount, before);
}

// The choices of a data link: the object manager query first, then the frame's queries; for
// a variable picture's data source "(Automatic)" before them. Anything else offers nothing.
TEST(PictureData, TheDataLinkOffersTheObjectManagerQueryAndTheFrameQueries) {
  TVarDataScene scene;
  scene.frame->AddQuery(QStringLiteral("-> Names"), QStringLiteral("SELECT 1"));
  scene.frame->AddQuery(QStringLiteral("-> Files"), QStringLiteral("SELECT 2"));
  const QString manager = QStringLiteral("90\t") + ResStr(5884) + QStringLiteral(" [->UTQREP]");
  const auto lines = [](const TStringList& AList) {
    QStringList out;
    for (int i = 0; i < AList.Count(); ++i) out << AList[i];
    return out;
  };
  TQuarloPtr<TGClass_DrawVarText> v = scene.Element<TGClass_DrawVarText>();
  TStringList list;
  v->TabList_AddListItems(v->GraphicObjectLink(), 2, list);
  EXPECT_EQ(lines(list), (QStringList{manager, QStringLiteral("-> Names"), QStringLiteral("-> Files")}));
  TStringList none;
  v->TabList_AddListItems(v->TextParams(), 1, none);
  EXPECT_EQ(none.Count(), 0);
  TQuarloPtr<TGClass_DrawVarPicture> e = scene.Element<TGClass_DrawVarPicture>();
  TStringList sources;
  e->TabList_AddListItems(e->Source(), 5, sources);
  const QStringList got = lines(sources);
  ASSERT_GE(got.size(), 4);
  EXPECT_EQ(got.mid(0, 4), (QStringList{QStringLiteral("34\t(") + ResStr(1038) + u')', manager,
                                        QStringLiteral("-> Names"), QStringLiteral("-> Files")}));
}

// --- over an SQLite project

class LivePictureData : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    PrepareLive(false);
    if (IsSkipped()) return;
    scene.frame->Database = FDB;
    ASSERT_TRUE(dir.isValid());
    scene.graphic->Folder = dir.path();
    PictureImageFolders() = {dir.path()};
  }
  void TearDown() override {
    PictureImageFolders().clear();
    LivePreparedDatabaseTest::TearDown();
  }
  // Documents "plan.pdf" and "log.pdf" of the frame's object and "other.pdf" of another.
  void WithDocuments() {
    Ids.clear();
    FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    ASSERT_TRUE(FDB->HasDocumentTables());
    for (const char* name : {"plan.pdf", "log.pdf", "other.pdf"}) {
      auto item = TGClass_DocumentItem::CreateRoot();
      item->SetADC_TYPE(QStringLiteral("PDF"));
      item->SetADC_NAME(QLatin1String(name));
      item->SetADC_DATETIME(45000.5);
      item->SetADCLink_PRJID(QStringLiteral("P00012"));
      item->SetADCLink_INVID(qstrcmp(name, "other.pdf") == 0 ? QStringLiteral("P000120008")
                                                              : scene.frame->Object->ObjectINVID());
      item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray(name));
      item->SetADC_SIZE(qint32(qstrlen(name)));
      FDB->DOCUMENTS_AddDocument(*item, true);
      Ids[QLatin1String(name)] = item->ADC_ID();
    }
  }
  QMap<QString, qint32> Ids;
  TVarDataScene scene;
  QTemporaryDir dir;
};

// The frame query's first record fills what the general data left; a failing query goes to
// the graphic's exceptions and the text keeps what the earlier steps made.
TEST_P(LivePictureData, AVariableTextTakesTheFirstRecordOfItsFrameQuery) {
  const QString invid = scene.frame->Object->ObjectINVID();
  livetable::CreateTable(Link(), QStringLiteral("QUARLO_VT"), {{"INVID"}, {"NAME"}},
                         {{invid, "Well seven"}, {invid, "second"}, {"P000120008LOC000", "Well eight"}});
  scene.frame->AddQuery(QStringLiteral("-> Names"),
                        QStringLiteral("SELECT NAME FROM QUARLO_VT WHERE INVID = '$INVID$' ORDER BY NAME"));
  scene.frame->AddQuery(QStringLiteral("-> None"), QStringLiteral("SELECT NAME FROM QUARLO_VT WHERE INVID = 'X'"));
  scene.frame->AddQuery(QStringLiteral("-> Broken"), QStringLiteral("SELECT NAME FROM NO_SUCH_TABLE"));
  TQuarloPtr<TGClass_DrawVarText> v = scene.Element<TGClass_DrawVarText>();
  v->GraphicObjectLink()->SetQueryName(QStringLiteral("-> Names"));
  v->SetTemplate(QStringLiteral("$NAME$ ($SHORTNAME$)"));
  v->GetOutPutText(false);
  EXPECT_EQ(v->OutPutText, QStringLiteral("Well seven (W1)"));
  // No record: an empty one, whose fields are blank.
  v->GraphicObjectLink()->SetQueryName(QStringLiteral("-> None"));
  v->SetTemplate(QStringLiteral("$NAME$"));
  v->GetOutPutText(false);
  EXPECT_EQ(v->OutPutText, QStringLiteral("?"));
  EXPECT_TRUE(v->OutScreenOnly);
  EXPECT_TRUE(scene.graphic->Exceptions.isEmpty());
  v->GraphicObjectLink()->SetQueryName(QStringLiteral("-> Broken"));
  v->SetTemplate(QStringLiteral("$SHORTNAME$ $NAME$"));
  v->GetOutPutText(false);
  EXPECT_EQ(v->OutPutText, QStringLiteral("W1 $NAME$"));
  EXPECT_FALSE(scene.graphic->Exceptions.isEmpty());
  // Without a measurement-data list the frame query is not asked.
  scene.frame->MesData.reset();
  v->GraphicObjectLink()->SetQueryName(QStringLiteral("-> Names"));
  v->SetTemplate(QStringLiteral("$NAME$"));
  v->GetOutPutText(false);
  EXPECT_EQ(v->OutPutText, QStringLiteral("$NAME$"));
}

// Five query records give five pages, each its own file; page 6 reports 1029; an object the
// query finds nothing for reports 1662.
TEST_P(LivePictureData, AVariablePictureShowsOnePicturePerQueryRecord) {
  QList<QStringList> rows;
  for (int i = 1; i <= 5; ++i) {
    QFile f(dir.filePath(QStringLiteral("p%1.png").arg(i)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(PngBytes(i, 10));
    rows << QStringList{scene.frame->Object->ObjectINVID(), QStringLiteral("p%1").arg(i)};
  }
  livetable::CreateTable(Link(), QStringLiteral("QUARLO_VP"), {{"INVID"}, {"FILE"}}, rows);
  scene.frame->AddQuery(QStringLiteral("-> Files"),
                        QStringLiteral("SELECT FILE FROM QUARLO_VP WHERE INVID = '$INVID$' ORDER BY FILE"));
  TQuarloPtr<TGClass_DrawVarPicture> e = scene.Element<TGClass_DrawVarPicture>();
  TGClass_PictureDataSource* source = e->Source();
  source->SetVarPictureSource(gvps_file);
  source->SetPictureSourceMacro(QStringLiteral("$FILE$.png"));
  source->SetMacroDataSource(QStringLiteral("-> Files"));
  e->CreateElementPictures();
  EXPECT_EQ(e->CALC_GetPageCount(), 5);
  for (qint32 page : {1, 4, 5}) {
    scene.graphic->Page->PageInformation.CurrentPage = page;
    e->PreparePictureElement();
    EXPECT_EQ(e->GraphicADCs->LastLoadedFile, QStringLiteral("p%1.png").arg(page));
    EXPECT_EQ(source->PictureType(), gpt_mcm) << page;
    ASSERT_NE(source->Image(), nullptr);
    EXPECT_EQ(source->Image()->Width(), page);
    EXPECT_TRUE(e->GraphicADCs->ActProblem.isEmpty()) << e->GraphicADCs->ActProblem.toStdString();
  }
  scene.graphic->Page->PageInformation.CurrentPage = 6;
  e->PreparePictureElement();
  EXPECT_EQ(e->GraphicADCs->ActProblem, ResStr(1029));
  // Another object: no record.
  scene.frame->INVID = QStringLiteral("P000120009LOC000");
  e->CreateElementPictures();
  EXPECT_EQ(e->CALC_GetPageCount(), 0);
  EXPECT_EQ(e->GraphicADCs->ActProblem, ResStr(1662));
}

// "%ADC_ID=" and a number picks the object's document of that id; with a data source a
// document of another object named by id is read from the database.
TEST_P(LivePictureData, ADocumentMacroPicksTheDocumentByItsId) {
  WithDocuments();
  const qint32 log = Ids.value(QStringLiteral("log.pdf"));
  const qint32 other = Ids.value(QStringLiteral("other.pdf"));
  ASSERT_GT(log, 0);
  ASSERT_GT(other, 0);
  TQuarloPtr<TGClass_DrawVarPicture> e = scene.Element<TGClass_DrawVarPicture>();
  TGClass_PictureDataSource* source = e->Source();
  source->SetVarPictureSource(gvps_adc);
  source->SetPictureADCLink(gpadcl_location);
  source->SetPictureSourceMacro(QStringLiteral("%ADC_ID=") + QString::number(log));
  e->CreateElementPictures();
  ASSERT_EQ(e->CALC_GetPageCount(), 1) << e->GraphicADCs->ActProblem.toStdString();
  e->PreparePictureElement();
  ASSERT_NE(source->CurrentADCObject, nullptr);
  EXPECT_EQ(source->CurrentADCObject->ADC_NAME(), QStringLiteral("log.pdf"));
  EXPECT_EQ(source->PictureType(), gpt_adc);
  // Per query record: the object's own and the other object's document, in record order.
  livetable::CreateTable(Link(), QStringLiteral("QUARLO_VD"), {{"INVID"}, {"DOCID", livetable::cInt}},
                         {{scene.frame->Object->ObjectINVID(), QString::number(other)},
                          {scene.frame->Object->ObjectINVID(), QString::number(log)}});
  scene.frame->AddQuery(QStringLiteral("-> Docs"),
                        QStringLiteral("SELECT DOCID FROM QUARLO_VD WHERE INVID = '$INVID$' ORDER BY DOCID DESC"));
  source->SetMacroDataSource(QStringLiteral("-> Docs"));
  source->SetPictureSourceMacro(QStringLiteral("%ADC_ID=$DOCID$"));
  e->CreateElementPictures();
  ASSERT_EQ(e->CALC_GetPageCount(), 2);
  QStringList names;
  for (qint32 page : {1, 2}) {
    scene.graphic->Page->PageInformation.CurrentPage = page;
    e->PreparePictureElement();
    ASSERT_NE(source->CurrentADCObject, nullptr) << page;
    names << source->CurrentADCObject->ADC_NAME();
  }
  EXPECT_EQ(names.size(), 2);
  EXPECT_TRUE(names.contains(QStringLiteral("log.pdf")));
  EXPECT_TRUE(names.contains(QStringLiteral("other.pdf")));
}

INSTANTIATE_TEST_SUITE_P(SQLite, LivePictureData, ::testing::Values(TTestServer::SQLite),
                         [](const ::testing::TestParamInfo<TTestServer>& i) { return std::string(TestServerName(i.param)); });

// A store that fails half-way gives the variable picture its bytes back: the same bytes,
// the same type and the same display object, and the next store writes none of them.
TEST(PictureData, AFailingStoreGivesTheVariablePictureItsBytesBack) {
  RegisterVarDataClasses();
  TQuarloPtr<TGClass_FailingStoreVarPicture> e = TGClass_FailingStoreVarPicture::CreateRoot();
  const QByteArray png = PngBytes(40, 20);
  e->Source()->SetPictureBytes(png);
  e->Source()->SetPictureType(gpt_mcm);
  e->Source()->SetPictureSubType(gifmt_png);
  e->Picture()->PreparePicture();
  TSJPGImage* shown = e->Source()->Image();
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(e->SaveQuarloClassToBytes().contains(png));
  e->AddFailingPart();
  EXPECT_THROW(e->SaveQuarloClassToBytes(), EQuarloError);
  EXPECT_EQ(e->Source()->PictureType(), gpt_mcm);
  ASSERT_NE(e->Source()->PictureData(), nullptr);
  EXPECT_EQ(e->Source()->PictureData()->Bytes(), png);
  EXPECT_EQ(e->Source()->Image(), shown);
}

}  // namespace
