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
#include <functional>
#include "tables/TG_Table.h"

#include "../../objects/ObjectFixture.h"
#include "../../project/LiveDatabaseTest.h"
#include "../charts/MesdataTestSupport.h"
#include "base/EXT_EXC.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/pictures/TG_DrawEllipse.h"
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
#include "graphics/pages/TG_QLLinkActions.h"
#include "objectmodel/FakeViewHandlers.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_QuarloTree.h"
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
  QString GetUnitSystemName() override { return UnitSystem; }
  bool LAYER_IsVisible(qint32) override { return true; }
  bool LAYER_IsVisibleOnOutput(qint32, TQL_DestType) override { return true; }
  TGClass_GraphicPage* GetPreparedGraphicPage() override { return Page.get(); }
  TG_Quarlo* GetADCObjectsCache() override { return Cache.get(); }
  void SetGraphicChanged() override {}
  void GetPageMacroValues(TLTO_CalculatedLocTypeVars*) override {}
  void AddExceptionMessages(const TStringList& AList) override {
    for (int i = 0; i < AList.Count(); ++i) Exceptions << AList[i];
  }
  bool GetPortalEnabled() override { return Portal; }
  bool Portal = false;
  QString UnitSystem = QStringLiteral("SI");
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

// The layout of an embedded map: its user centre with its macros; where the centre was put.
class TGClass_CentreMapLayout : public TG_Quarlo, public IQuarloPictureMapLayout, public IQuarloEGISMapLayout {
  QUARLO_CLASS(TGClass_CentreMapLayout, TG_Quarlo)
 public:
  IQuarloEGISMapLayout* MapLayout_PrintSettings() override { return this; }
  qint32 NorthArrow_X1() override { return 0; }
  qint32 NorthArrow_Y1() override { return 0; }
  qint32 NorthArrow_Width() override { return 0; }
  qint32 NorthArrow_Height() override { return 0; }
  quint16 NorthArrow_Angle() override { return 0; }
  void SetNorthArrow_Angle(quint16) override {}
  bool Extent_UseUserCenter() override { return UseCenter; }
  void Extent_SetUseUserCenter(bool AValue) override { UseCenter = AValue; }
  void Extent_CenterMacros(QString& X, QString& Y, QString& E) override {
    X = XMacro;
    Y = YMacro;
    E = EPSGMacro;
  }
  void Extent_SetCenter(double X, double Y) override {
    CentreX = X;
    CentreY = Y;
    ++CentreSet;
  }
  void MapLayout_AddSingleFrame() override {}
  void Extent_AdjustUserCenter(const TGIS_Extent&) override {}
  void MapLayout_AddFrameElements(TG_Quarlo*, quint8, const TGIS_Extent&, double, const QRect&) override {}
  void MapLayout_AddFeatureElements(TG_Quarlo*, quint8, const TGIS_Extent&, double, const QRect&,
                                    const QString&) override {}
  void MapLayout_HandleOverlays(const QRect&, TDeviceContext*, TG_Quarlo*, const TWO_System&,
                                const TQL_DrawOptions&) override {}
  bool GetDrawScalebar() override { return false; }
  bool GetDrawNorthArrow() override { return false; }
  qint32 GetScalebarX1Pos() override { return 0; }
  qint32 GetScalebarY1Pos() override { return 0; }
  double GetScalebarWidthPercent() override { return 30; }
  bool GetDrawLegend() override { return false; }
  qint32 GetLegendXPos() override { return 0; }
  qint32 GetLegendYPos() override { return 0; }
  qint32 GetLegendXWide() override { return 0; }
  bool GetUseUserExtent() override { return false; }
  bool GetUseUserCenter() override { return UseCenter; }
  TGIS_Extent GetUserExtent() override { return {}; }
  TGIS_Extent GetUserCenter() override { return {}; }
  bool GetRoundMapLimits() override { return false; }
  double GetRoundStep() override { return 1; }
  bool UseCenter = true;
  QString XMacro, YMacro, EPSGMacro;
  double CentreX = 0, CentreY = 0;
  int CentreSet = 0;

 protected:
  TGClass_CentreMapLayout() = default;
};

// A map document in ETRS89 / UTM zone 32N.
class TUTMMapPrint : public IQuarloEGISMapPrint {
 public:
  TGIS_Extent GetPrintMapExtent() override { return TGIS_Extent{400000, 5600000, 402000, 5601000}; }
  QString GetMapUnits() override { return QStringLiteral("m"); }
  qint32 GetMapEPSG() override { return 25832; }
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
                            {TGClass_FailingStoreVarPicture::StaticClass(), QuarloNoForms, 61027},
                            {TGClass_CentreMapLayout::StaticClass(), QuarloNoForms, 61055}});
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

// The lines of a parameter tree, each node's text with its children indented.
QStringList ParameterLines(const TGClass_QuarloTree& ATree) {
  QStringList out;
  const std::function<void(TGClass_QuarloTreeNode*, const QString&)> add = [&](TGClass_QuarloTreeNode* n,
                                                                              const QString& indent) {
    out << indent + n->Text();
    for (TGClass_QuarloTreeNode* c = n->GetFirstChild(); c; c = c->GetNextSibling())
      add(c, indent + QStringLiteral("  "));
  };
  for (int i = 0; i < ATree.Items()->Count(); ++i) add(ATree.Items()->Node(i), QString());
  return out;
}

// The first line that holds AText; -1 when none does.
qsizetype LineOf(const QStringList& ALines, const QString& AText) {
  for (qsizetype i = 0; i < ALines.size(); ++i)
    if (ALines[i].contains(AText)) return i;
  return -1;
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

// A variable text keeps its expansion while what it rests on stays: the object, its data,
// the template with its options and the macro context. A change of any of them expands
// again, to what a new element with the same settings shows.
TEST(PictureData, AVariableTextKeepsItsExpansionUntilWhatItRestsOnChanges) {
  TVarDataScene scene;
  TQuarloPtr<TGClass_DrawVarText> v = scene.Element<TGClass_DrawVarText>();
  TGClass_TextParams* tp = v->TextParams();
  const auto fresh = [&] {
    TQuarloPtr<TGClass_DrawVarText> f = scene.Element<TGClass_DrawVarText>();
    f->TextParams()->AssignClass(tp);
    f->GetOutPutText(false);
    return f->OutPutText;
  };
  const auto generalData = [&] {
    return scene.frame->Object->LoadedObject->TABLES_FindTable(QStringLiteral("GEN1"));
  };
  v->SetTemplate(QStringLiteral("Well $SHORTNAME$ $NOTE$"));
  v->GetOutPutText(false);
  EXPECT_EQ(v->OutPutText, QStringLiteral("Well W1 a\rb"));
  const qint32 first = v->ExpansionCount;
  v->GetOutPutText(false);
  EXPECT_EQ(v->ExpansionCount, first) << "nothing changed: the expansion is kept";
  EXPECT_EQ(v->OutPutText, fresh());
  struct TChange {
    const char* What;
    std::function<void()> Do;
  } changes[] = {
      {"a value of the object's data", [&] { generalData()->GetRecord(0)->SetValue(2, QStringLiteral("W2")); }},
      {"a value emptied", [&] { generalData()->GetRecord(0)->SetValue(3, QString()); }},
      {"a record more", [&] { objectfixture::AddRow(generalData(), {{2, QStringLiteral("W3")}}); }},
      {"another object",
       [&] {
         scene.frame->AddObject();
         generalData()->GetRecord(0)->SetValue(2, QStringLiteral("W4"));
       }},
      {"the template", [&] { v->SetTemplate(QStringLiteral("$NOTE$ of $SHORTNAME$")); }},
      {"a text option", [&] { tp->SetReplaceDBBackSlash(true); }},
      {"another text option", [&] { tp->SetIgnoreDBBackSlash(true); }},
      {"the unit system", [&] { scene.graphic->UnitSystem = QStringLiteral("US"); }},
      {"the translation", [&] { tp->SetTranslation(2); }},
      {"the object's identifier", [&] { scene.frame->INVID = QStringLiteral("P000120099LOC000"); }},
  };
  for (const TChange& c : changes) {
    c.Do();
    const qint32 before = v->ExpansionCount;
    v->GetOutPutText(false);
    EXPECT_EQ(v->ExpansionCount, before + 1) << c.What;
    EXPECT_EQ(v->OutPutText, fresh()) << c.What;
    v->GetOutPutText(false);
    EXPECT_EQ(v->ExpansionCount, before + 1) << c.What << ": kept again";
  }
  EXPECT_EQ(v->OutPutText, QStringLiteral("a b of W4"));
  // A macro of its own (a calculation, the page and time variables) expands every time.
  v->SetTemplate(QStringLiteral("%CALC[2*3] x"));
  v->GetOutPutText(false);
  const qint32 before = v->ExpansionCount;
  v->GetOutPutText(false);
  EXPECT_EQ(v->ExpansionCount, before + 1);
  EXPECT_EQ(v->OutPutText, QStringLiteral("6 x"));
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

// The data-source query's fields come between the object's fields and its variables for a
// web address of the text's link, and alone for the variable picture's data source with a
// data source set.
TEST_P(LivePictureData, TheLinkParametersOfferTheDataSourceQuerysFields) {
  livetable::CreateTable(Link(), QStringLiteral("QUARLO_VL"), {{"INVID"}, {"TOWN"}},
                         {{scene.frame->Object->ObjectINVID(), "Celle"}});
  scene.frame->AddQuery(QStringLiteral("-> Towns"),
                        QStringLiteral("SELECT TOWN FROM QUARLO_VL WHERE INVID = '$INVID$'"));
  TQuarloPtr<TGClass_DrawVarText> v = scene.Element<TGClass_DrawVarText>();
  v->GraphicObjectLink()->SetQueryName(QStringLiteral("-> Towns"));
  TQuarloPtr<TGClass_QLLink> url = TGClass_QLLink::CreateRoot();
  url->SetLinkType(glinkt_GoToURL);
  TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
  QString hint;
  v->BuildParameterTree(url->NeedActionObject(), 0, tree.get(), hint);
  QStringList lines = ParameterLines(*tree);
  const qsizetype field = LineOf(lines, QStringLiteral("[SHORTNAME]")), town = LineOf(lines, QStringLiteral("TOWN"));
  const qsizetype variable = LineOf(lines, QStringLiteral("[%PRNPAGE]"));
  EXPECT_GE(field, 0) << lines.join(u'|').toStdString();
  EXPECT_GT(town, field) << lines.join(u'|').toStdString();
  EXPECT_GT(variable, town) << lines.join(u'|').toStdString();
  TQuarloPtr<TGClass_DrawVarPicture> e = scene.Element<TGClass_DrawVarPicture>();
  e->Source()->SetMacroDataSource(QStringLiteral("-> Towns"));
  tree = TGClass_QuarloTree::CreateRoot();
  e->BuildParameterTree(e->Source(), 0, tree.get(), hint);
  lines = ParameterLines(*tree);
  EXPECT_GE(LineOf(lines, QStringLiteral("TOWN")), 0) << lines.join(u'|').toStdString();
  EXPECT_EQ(LineOf(lines, QStringLiteral("[SHORTNAME]")), -1) << lines.join(u'|').toStdString();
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

// --- parameter trees, tree nodes, measurement texts and the map centre

// The text's parameters are the object's fields, then its variables; a link's web address the
// fields, then the variables; an object id only the variables; a condition the cell texts. The
// pictures offer the link parameters too, the variable picture's data source the object's
// fields. Without an object the trees stay empty.
TEST(PictureData, TheParameterTreesOfferTheObjectsFieldsAndVariablesByThePartEdited) {
  TVarDataScene scene;
  TQuarloPtr<TGClass_DrawVarText> v = scene.Element<TGClass_DrawVarText>();
  TQuarloPtr<TGClass_DrawPicture> p = scene.Element<TGClass_DrawPicture>();
  TQuarloPtr<TGClass_DrawVarPicture> vp = scene.Element<TGClass_DrawVarPicture>();
  TQuarloPtr<TGClass_QLLink> url = TGClass_QLLink::CreateRoot();
  url->SetLinkType(glinkt_GoToURL);
  TG_Quarlo* address = url->NeedActionObject();
  TQuarloPtr<TGClass_QLObjectID> id = TGClass_QLObjectID::CreateRoot();
  TGClass_QLConditionLink* condition = v->ConditionLinks()->AddLink();
  const QString field = QStringLiteral("[SHORTNAME]"), variable = QStringLiteral("[%PRNPAGE]");
  enum TShape { kFieldsThenVariables, kVariablesOnly, kFieldsOnly, kCellTexts, kEmpty };
  struct TCase {
    const char* Name;
    TGClass_GraphicElementar* Element;
    TG_Quarlo* Part;
    TShape Shape;
  } cases[] = {
      {"the text's parameters", v.get(), v->TextParams(), kFieldsThenVariables},
      {"a web address of the text's link", v.get(), address, kFieldsThenVariables},
      {"an object id of the text's link", v.get(), id.get(), kVariablesOnly},
      {"a condition of the text's link", v.get(), condition, kCellTexts},
      {"a web address of the picture's link", p.get(), address, kFieldsThenVariables},
      {"an object id of the picture's link", p.get(), id.get(), kVariablesOnly},
      {"the picture's data source: not a link part", p.get(), p->Source(), kEmpty},
      {"the variable picture's data source", vp.get(), vp->Source(), kFieldsOnly},
      {"a web address of the variable picture's link", vp.get(), address, kFieldsThenVariables},
  };
  for (const TCase& c : cases) {
    TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
    QString hint;
    EXPECT_TRUE(c.Element->BuildParameterTree(c.Part, 0, tree.get(), hint)) << c.Name;
    const QStringList lines = ParameterLines(*tree);
    const qsizetype f = LineOf(lines, field), var = LineOf(lines, variable);
    const qsizetype cells = LineOf(lines, QStringLiteral("%CELLTEXT"));
    switch (c.Shape) {
      case kFieldsThenVariables:
        EXPECT_GE(f, 0) << c.Name << lines.join(u'|').toStdString();
        EXPECT_GT(var, f) << c.Name << lines.join(u'|').toStdString();
        break;
      case kVariablesOnly:
        EXPECT_EQ(f, -1) << c.Name << lines.join(u'|').toStdString();
        EXPECT_GE(var, 0) << c.Name << lines.join(u'|').toStdString();
        break;
      case kFieldsOnly:
        EXPECT_GE(f, 0) << c.Name << lines.join(u'|').toStdString();
        EXPECT_EQ(var, -1) << c.Name << lines.join(u'|').toStdString();
        break;
      case kCellTexts:
        EXPECT_GE(cells, 0) << c.Name << lines.join(u'|').toStdString();
        EXPECT_EQ(f, -1) << c.Name;
        break;
      case kEmpty: EXPECT_TRUE(lines.isEmpty()) << c.Name << lines.join(u'|').toStdString(); break;
    }
    if (c.Element != p.get()) {
      EXPECT_EQ(hint, ResStr(2715)) << c.Name;
    }
  }
  // A variable picture with a data source offers that query's fields, here none: no database.
  vp->Source()->SetMacroDataSource(QStringLiteral("-> Files"));
  TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
  QString hint;
  vp->BuildParameterTree(vp->Source(), 0, tree.get(), hint);
  EXPECT_TRUE(ParameterLines(*tree).isEmpty()) << ParameterLines(*tree).join(u'|').toStdString();
  // Without an object nothing is offered.
  scene.frame->Object.reset();
  for (TG_Quarlo* part : {static_cast<TG_Quarlo*>(v->TextParams()), address}) {
    TQuarloPtr<TGClass_QuarloTree> empty = TGClass_QuarloTree::CreateRoot();
    v->BuildParameterTree(part, 0, empty.get(), hint);
    p->BuildParameterTree(part, 0, empty.get(), hint);
    EXPECT_TRUE(ParameterLines(*empty).isEmpty()) << ParameterLines(*empty).join(u'|').toStdString();
  }
}

QList<TG_Quarlo*> NodeChildren(TG_Quarlo* AData) {
  QList<TG_Quarlo*> out;
  if (auto* node = FakeTreeHandler::N(AData->TreeViewUI_TreeNode()))
    for (const FakeTreeHandler::Node* c : node->Children) out << c->Data;
  return out;
}

// The variable text shows its basic data and its text; under the text the data link, moved to
// the first place, and with portal output the portal links and the render options. The
// ellipse opens on the sign definitions of its fill.
TEST(PictureData, TheVariableTextShowsItsDataLinkFirstUnderItsText) {
  TVarDataScene scene;
  TQuarloPtr<TGClass_DrawVarText> v = scene.Element<TGClass_DrawVarText>();
  for (const bool portal : {false, true}) {
    SCOPED_TRACE(portal);
    scene.graphic->Portal = portal;
    FakeTreeHandler tree;
    v->TreeViewUI_AddRootClassTree(&tree);
    EXPECT_EQ(NodeChildren(v.get()), (QList<TG_Quarlo*>{v->GetBasic(), v->TextO()}));
    const QList<TG_Quarlo*> underText = NodeChildren(v->TextO());
    ASSERT_TRUE(underText.contains(v->GraphicObjectLink()));
    EXPECT_TRUE(tree.Log.contains(QStringLiteral("MoveTo:%1>%2:%3")
                                      .arg(v->GraphicObjectLink()->GetUserClassName(), v->TextO()->GetUserClassName())
                                      .arg(int(qnaAddChildFirst))))
        << tree.Log.join(u'|').toStdString();
    EXPECT_EQ(underText.contains(v->ConditionLinks()), portal);
    EXPECT_EQ(underText.contains(v->TextRenderOptions()), portal);
    if (portal) {
      EXPECT_LT(underText.indexOf(v->ConditionLinks()), underText.indexOf(v->TextRenderOptions()));
    }
    v->TreeViewUI_ClearConnection();
  }
  TQuarloPtr<TGClass_DrawEllipse> ellipse = scene.Element<TGClass_DrawEllipse>();
  ASSERT_NE(ellipse->SignOutLine()->Sign(), nullptr);
  EXPECT_EQ(ellipse->TreeViewUI_DefaultClass(), ellipse->SignOutLine()->Sign()->SignDefs());
}

// With the object manager query the measurement macros of the text are filled from the
// loaded measurement data of the object's point; with another data link they stay.
TEST(PictureData, TheObjectManagerQueryFillsTheMeasurementTexts) {
  TVarDataScene scene;
  TGClass_MesdataInvidList* engine = scene.frame->MesData.get();
  ASSERT_NE(engine->MesDescription(), nullptr);
  mesdatatest::AddNumericDataType(*engine->MesDescription(), QStringLiteral("ION"),
                                  {QStringLiteral("CA"), QStringLiteral("MG")});
  engine->OnFindDatabase = [](const QString&) { return nullptr; };  // what is loaded stays
  const QString invid = scene.frame->Object->ObjectINVID();
  TGClass_MeasurementDataType* ion = engine->MesDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("ION"));
  ASSERT_NE(ion, nullptr);
  TGClass_DBData_DataType* holder = engine->NeedInvidMesdataData(invid)->DBData_DataTypes()->NeedMesdataDataType(*ion, true);
  holder->StateLoaded = true;
  for (const char* ca : {"1.5", "3.5"}) {
    TGClass_Record* r = holder->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(0, invid);
    r->SetValue(4, QStringLiteral("01.01.2019"));
    r->SetValue(8, QLatin1String(ca));
  }
  TQuarloPtr<TGClass_DrawVarText> v = scene.Element<TGClass_DrawVarText>();
  struct TCase {
    const char* Query;
    const char* Template;
    const char* Output;
  } cases[] = {
      {"->UTQREP", "$SHORTNAME$: n=$ION:CA@COUNT$", "W1: n=2"},
      {"->utqrep", "n=$ION:CA@COUNT$, none=$ION:MG@COUNT$", "n=2, none=0"},
      {"->UTQREP", "$[(]ION:CA@COUNT[)]$", "(2)"},
      {"", "n=$ION:CA@COUNT$", "n=$ION:CA@COUNT$"},
      {"-> Files", "n=$ION:CA@COUNT$", "n=$ION:CA@COUNT$"},
  };
  for (const TCase& c : cases) {
    v->GraphicObjectLink()->SetQueryName(QLatin1String(c.Query));
    v->SetTemplate(QLatin1String(c.Template));
    v->GetOutPutText(false);
    EXPECT_EQ(v->OutPutText, QLatin1String(c.Output)) << c.Query << " " << c.Template;
  }
  // Rich text takes the values as text.
  v->TextParams()->SetAsRTF(true);
  v->GraphicObjectLink()->SetQueryName(QStringLiteral("->UTQREP"));
  v->SetTemplate(QStringLiteral("{\\rtf1\\ansi {\\b n:} $ION:CA@COUNT$}"));
  v->GetOutPutText(false);
  EXPECT_EQ(RtfOrPlainToPlainText(v->OutPutText).trimmed(), QStringLiteral("n: 2")) << v->OutPutText.toStdString();
  EXPECT_TRUE(scene.graphic->Exceptions.isEmpty());
}

// The user centre of an embedded map follows the coordinates the macros give for the object,
// converted into the map's system; anything that is no number or code, or cannot be
// converted, leaves the centre.
TEST(PictureData, AnEmbeddedMapCentresOnTheCoordinatesOfItsObject) {
  TVarDataScene scene;
  TQuarloPtr<TGClass_DrawVarPicture> e = scene.Element<TGClass_DrawVarPicture>();
  ASSERT_TRUE(e->InitQuarloClass(TGClass_CentreMapLayout::StaticClass(), 4));
  auto* layout = dynamic_cast<TGClass_CentreMapLayout*>(e->GetChildObject(4));
  ASSERT_NE(layout, nullptr);
  TQuarloPtr<TGClass_DocumentItem> doc = TGClass_DocumentItem::CreateRoot();
  doc->SetADC_TYPE(QStringLiteral("QGM"));
  e->Source()->SetPictureType(gpt_adc);
  e->Source()->SetVarPictureSource(gvps_adc);
  e->Source()->CurrentADCObject = doc.get();
  TUTMMapPrint map;
  // Without map information nothing moves.
  layout->XMacro = QStringLiteral("400500");
  layout->YMacro = QStringLiteral("5600500");
  layout->EPSGMacro = QStringLiteral("25832");
  e->EGIS_CheckUserCenterCoordinates();
  EXPECT_EQ(layout->CentreSet, 0);
  doc->EGIS_CreateMapInfo(layout);
  doc->ADC_EGISMapInfo->ConnectMap(&map);
  doc->ADC_EGISMapInfo->PrintExtent = map.GetPrintMapExtent();
  ASSERT_NE(e->MapInfo(), nullptr);
  struct TCase {
    const char* Name;
    const char* X;
    const char* Y;
    const char* EPSG;
    bool UseCenter;
    bool Moves;
    double CentreX, CentreY;
  } cases[] = {
      {"the map's own system, X from the object's data", "4$LOCID$0500", "5600500", "25832", true, true, 470500,
       5600500},
      {"geographic degrees into the zone's metres", "9", "0", "4326", true, true, 500000, 0},
      {"no user centre", "400500", "5600500", "25832", false, false, 0, 0},
      {"X is no number", "$SHORTNAME$", "5600500", "25832", true, false, 0, 0},
      {"X is empty", "$EMPTY$", "5600500", "25832", true, false, 0, 0},
      {"Y is no number", "400500", "north", "25832", true, false, 0, 0},
      {"the code is no number", "400500", "5600500", "UTM", true, false, 0, 0},
      {"the code is empty", "400500", "5600500", "", true, false, 0, 0},
      {"a code no system has", "400500", "5600500", "999999", true, false, 0, 0},
  };
  for (const TCase& c : cases) {
    layout->CentreSet = 0;
    layout->UseCenter = c.UseCenter;
    layout->XMacro = QLatin1String(c.X);
    layout->YMacro = QLatin1String(c.Y);
    layout->EPSGMacro = QLatin1String(c.EPSG);
    e->EGIS_CheckUserCenterCoordinates();
    EXPECT_EQ(layout->CentreSet, c.Moves ? 1 : 0) << c.Name;
    if (c.Moves && layout->CentreSet) {
      EXPECT_NEAR(layout->CentreX, c.CentreX, 0.01) << c.Name;
      EXPECT_NEAR(layout->CentreY, c.CentreY, 0.01) << c.Name;
    }
  }
  // The calculation of the element does it too; without an object it does not.
  layout->UseCenter = true;
  layout->XMacro = QStringLiteral("401000");
  layout->YMacro = QStringLiteral("5600600");
  layout->EPSGMacro = QStringLiteral("25832");
  layout->CentreSet = 0;
  e->CalcDraw();
  EXPECT_EQ(layout->CentreSet, 1);
  EXPECT_EQ(layout->CentreX, 401000);
  scene.frame->Object.reset();
  layout->CentreSet = 0;
  e->EGIS_CheckUserCenterCoordinates();
  EXPECT_EQ(layout->CentreSet, 0);
  e->Source()->CurrentADCObject = nullptr;
}

}  // namespace
