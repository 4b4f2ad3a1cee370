// The cross-section layer: its kind and hot link after set-up, lines from the references'
// buffered lines with their document number, lines read from the graphic documents of a
// project database while they changed, the coordinate system taken from the first line
// with a code and lines of another code refused (10326), lines of fewer than two points,
// selection by document, renumbered documents, one report per build with a fresh error
// stack, and the web export that leaves the shown layer as it is (read back by ogrinfo).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "gis/GISClasses.h"
#include "gis/layers/TG_EGIS_LayerCrossSection.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "project/TG_DocumentStructure.h"
#include "support/TestSupport.h"
#include "tests/gis/GISFixtures.h"

namespace {

void AddLine(TGClass_CrossSectionRef* ref, std::initializer_list<QPointF> points) {
  auto* line = AddItemOf<TGClass_SectionPoints>(ref->BufferedSectionPoints());
  for (const QPointF& p : points) line->AddPoint(p.x(), p.y(), 0, 0, QString(), -1);
}

class GISCrossSectionLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Map = TGClass_EGIS_Map::CreateRoot();
    Layer = AddItemOf<TGClass_EGIS_LayerCrossSection>(Map->EGIS_Layers());
    Layer->LayerBasic()->SetDisplayName(QStringLiteral("Sections"));
    Layer->OnLayerLoaded = [this](TGClass_EGIS_LayerElementar*) { ++Reports; };
  }
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TGClass_EGIS_LayerCrossSection* Layer = nullptr;
  int Reports = 0;
};

TEST_F(GISCrossSectionLayer, LinesOfOneSystemWithTheirDocuments) {
  EXPECT_EQ(Layer->LayerBasic()->GetLayerType(), lt_QuarloQGF);
  EXPECT_EQ(Layer->GetObjIDFieldname(), QStringLiteral("ADC_ID"));
  TGClass_CrossSectionRef* a = Layer->CrossSectionRefs()->AddRef(17);
  a->SetEPSG(25832);
  AddLine(a, {{500000, 5500000}, {500100, 5500050}});
  AddLine(a, {{500200, 5500000}, {500300, 5500010}, {500400, 5500020}});
  TGClass_CrossSectionRef* b = Layer->CrossSectionRefs()->AddRef(18);
  b->SetEPSG(31467);
  AddLine(b, {{3500000, 5500000}, {3500100, 5500100}});
  Layer->ErrorStack().append(QStringLiteral("from the last build"));

  Layer->BuildLayer(UseThreadLoading);
  EXPECT_EQ(Reports, 1) << "built in the calling thread and reported once";
  TGISLayerVector* kit = Layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->EPSG, 25832) << "the first line with a code gives the system";
  ASSERT_EQ(kit->Fields.size(), 2);
  EXPECT_EQ(kit->Fields[0].Name, QStringLiteral("ADC_ID"));
  EXPECT_EQ(kit->Fields[1].Width, 250);
  ASSERT_EQ(kit->Shapes.size(), 2);
  EXPECT_EQ(kit->Shapes[1].Parts.first().size(), 3);
  EXPECT_EQ(kit->Shapes[0].Values[0].toLongLong(), 17);
  EXPECT_EQ(kit->Extent.XMax, 500400);
  EXPECT_EQ(Layer->ErrorStack(), QStringList{ResStr(QX_CrossSectionSeveralSystems)}) << "only this build's error";

  // Two lines of one document: one number in the selection, removed by either.
  Layer->SelectShape(kit->Shapes[0], true);
  Layer->ShapeSelectionChanged(kit->Shapes[0]);
  kit->Shapes[1].IsSelected = true;
  Layer->ShapeSelectionChanged(kit->Shapes[1]);
  EXPECT_EQ(Layer->SelectedObjectIDs(), QStringList{QStringLiteral("17")});
  kit->Shapes[1].IsSelected = false;
  Layer->ShapeSelectionChanged(kit->Shapes[1]);
  EXPECT_TRUE(Layer->SelectedObjectIDs().isEmpty());

  Layer->GetLayerParamsFromGIS();
  EXPECT_EQ(Layer->EPSGCode(), 25832u);
}

TEST_F(GISCrossSectionLayer, ALineOfOnePointIsReportedByTheNumberOfDocuments) {
  TGClass_CrossSectionRef* a = Layer->CrossSectionRefs()->AddRef(5);
  AddLine(a, {{1, 2}});
  Layer->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(Layer->ErrorStack(), QStringList{ResStr(QX_CrossSectionNoLine)});
  EXPECT_EQ(Reports, 1);

  // With several documents the map's own message names the document; the error stack stays.
  AddLine(Layer->CrossSectionRefs()->AddRef(6), {{1, 2}, {3, 4}});
  QStringList messages;
  Map->OnMapMessage = [&](const QString& m) { messages << m; };
  Layer->AddSectionLine(*a->BufferedSectionPoints()->Lines()[0], 5, QStringLiteral("Graphic A"), 0);
  EXPECT_EQ(messages, QStringList{QStringLiteral("Graphic A: ") + ResStr(QX_CrossSectionNoLine)});
  EXPECT_EQ(Layer->ErrorStack().size(), 1) << "a map message, no error";

  messages.clear();
  Layer->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(messages, QStringList{QStringLiteral(": ") + ResStr(QX_CrossSectionNoLine)})
      << "the build of two documents reports the unusable line to the map";
  EXPECT_TRUE(Layer->ErrorStack().isEmpty());
  ASSERT_NE(Layer->AsVectorLayer(), nullptr);
  EXPECT_EQ(Layer->AsVectorLayer()->Shapes.size(), 1);
}

TEST_F(GISCrossSectionLayer, RenumberedDocumentsChangeOnlyTheirOldNumbers) {
  Layer->CrossSectionRefs()->AddRef(17);
  Layer->CrossSectionRefs()->AddRef(18);
  auto info = TGClass_DocumentLinksChangeInfo::CreateRoot();
  info->GetADCIDMap()->SetValue(QStringLiteral("17"), QStringLiteral("230"));
  info->GetADCIDMap()->SetValue(QStringLiteral("19"), QStringLiteral("231"));
  Map->ChangeInternalDocumentLinks(info.get());
  const QList<TGClass_CrossSectionRef*> refs = Layer->CrossSectionRefs()->Refs();
  EXPECT_EQ(refs[0]->ADCID(), 230u);
  EXPECT_EQ(refs[1]->ADCID(), 18u);
}

TEST_F(GISCrossSectionLayer, TheWebExportWritesACopyWithoutTheDocumentNumbers) {
  TGClass_CrossSectionRef* a = Layer->CrossSectionRefs()->AddRef(17);
  a->SetEPSG(25832);
  AddLine(a, {{500000, 5500000}, {500100, 5500050}});
  Layer->BuildLayer(UseCompleteLoading);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("sections.json"));
  Layer->WEBMAP_LayerToJSON(file);
  EXPECT_EQ(Layer->AsVectorLayer()->Fields.size(), 2) << "the shown layer keeps its fields";
  EXPECT_EQ(Layer->AsVectorLayer()->Shapes.first().Values.size(), 2);

  const QString text = QString::fromUtf8(RunGISTool("ogrinfo", {"-ro", "-al", "-q", file}));
  EXPECT_TRUE(text.contains(QStringLiteral("Name (String) = \n"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("ADC_ID"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("MULTILINESTRING ((500000 5500000,500100 5500050))"))) << text.toStdString();
}

// A cross-section layer of its own system refreshed on a loaded map of another: the new
// kit layer the map's viewer took before its lines were read stands in the map's system,
// where cs2cs puts the lines, and the layer keeps its own code.
TEST_F(GISCrossSectionLayer, ARefreshedLayerStandsInTheSystemOfItsMap) {
  Map->MapSettings()->SetEPSGCode(25832);
  Layer->SetEPSGCode(31467);
  TGClass_CrossSectionRef* a = Layer->CrossSectionRefs()->AddRef(17);
  a->SetEPSG(31467);
  AddLine(a, {{3500000, 5500000}, {3500100, 5500100}});
  TGISViewer viewer;
  Map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  ASSERT_TRUE(Map->RefreshLayer(Layer, false));
  TGISLayerVector* kit = Layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_TRUE(viewer.Items().contains(Layer->TatukLayer()));
  ASSERT_EQ(kit->Shapes.size(), 1);
  EXPECT_EQ(kit->EPSG, 25832);

  QTemporaryDir dir;
  WriteGISFile(dir.filePath("in.txt"), "5500000 3500000\n5500100 3500100\n");  // northing first for 31467
  const QList<QByteArray> lines =
      RunGISTool("cs2cs", {"-f", "%.6f", "EPSG:31467", "+to", "EPSG:25832", dir.filePath("in.txt")}).split('\n');
  ASSERT_GE(lines.size(), 2);
  for (qsizetype i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QList<QByteArray> xy = lines[i].simplified().split(' ');
    ASSERT_GE(xy.size(), 2);
    ASSERT_EQ(kit->Shapes[0].Parts[0].size(), 2);
    EXPECT_NEAR(kit->Shapes[0].Parts[0][i].x(), xy[0].toDouble(), 0.001);
    EXPECT_NEAR(kit->Shapes[0].Parts[0][i].y(), xy[1].toDouble(), 0.001);
  }
  EXPECT_NEAR(kit->Extent.XMin, kit->Shapes[0].Parts[0][0].x(), 0.001);
  Layer->GetLayerParamsFromGIS();
  EXPECT_EQ(Layer->EPSGCode(), 31467u);
}

}  // namespace

#include "base/SysFormat.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_Sections.h"
#include "project/LiveDatabaseTest.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"

namespace {

// Graphic documents of a project database: their lines are read from the graphic's main and
// further sections, kept as copies with the document's time stamp and taken from the copies
// while the document is unchanged; a changed document is read again.
class GISCrossSectionDocuments : public LivePreparedDatabaseTest {
 protected:
  static TDateTime Day(int ADay) {
    TDateTime value{};
    EXPECT_TRUE(TryEncodeDate(2026, 3, ADay, value));
    return value;
  }
  static QByteArray GraphicData(std::initializer_list<QPointF> AMain, std::initializer_list<QPointF> AFurther) {
    auto graphic = TGClass_Graphic::CreateRoot();
    TGClass_Section* main = graphic->MasterCrossNeed();
    main->SectionParams()->SetEPSG(31467);
    for (const QPointF& p : AMain) main->SectionPoints()->AddPoint(p.x(), p.y(), 0, 0, QString(), -1);
    auto* further = AddItemOf<TGClass_Section>(graphic->SubSectionsNeed());
    further->SectionParams()->SetEPSG(31467);
    for (const QPointF& p : AFurther) further->SectionPoints()->AddPoint(p.x(), p.y(), 0, 0, QString(), -1);
    TQuarloStream data;
    graphic->SaveQuarloClassToStream(data);
    return data.Bytes();
  }
};

TEST_P(GISCrossSectionDocuments, LinesComeFromTheGraphicUntilItIsUnchanged) {
  PrepareLive(false);
  if (IsSkipped()) return;
  RegisterGISClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
  FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  auto item = TGClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("QGF"));
  item->SetADC_NAME(QStringLiteral("Section A"));
  item->SetADCLink_DatabaseName(QStringLiteral("LIVE"));
  item->SetADCLink_PRJID(QStringLiteral("PRJ001"));
  item->SetADCLink_INVID(QStringLiteral("PROJECT"));
  const QByteArray first = GraphicData({{3500000, 5500000}, {3500100, 5500100}},
                                       {{3500200, 5500000}, {3500300, 5500050}, {3500400, 5500100}});
  item->ADC_DATA = std::make_unique<TQuarloStream>(first);
  item->SetADC_SIZE(qint32(first.size()));
  item->SetADC_DATETIME(Day(1));
  FDB->DOCUMENTS_AddDocument(*item, true);

  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetCurrentDB(FDB);
  map->MapSettings()->SetEPSGCode(31467);
  auto* layer = AddItemOf<TGClass_EGIS_LayerCrossSection>(map->EGIS_Layers());
  TGClass_CrossSectionRef* ref = layer->CrossSectionRefs()->AddRef(quint32(item->ADC_ID()));
  TGISViewer viewer;
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  ASSERT_TRUE(layer->ErrorStack().isEmpty()) << layer->ErrorText().toStdString();
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 2) << "the main and the further section";
  EXPECT_EQ(kit->Shapes[0].Parts.first().size(), 2);
  EXPECT_EQ(kit->Shapes[1].Parts.first().size(), 3);
  EXPECT_EQ(kit->Shapes[0].Values[1].toString(), QStringLiteral("Section A"));
  EXPECT_EQ(ref->EPSG(), 31467u);
  ASSERT_EQ(ref->BufferedSectionPoints()->Lines().size(), 2);
  const TDateTime stamp = ref->CSTimeStamp();
  EXPECT_NE(stamp, 0.0);

  // Unchanged: the copies serve (a copy moved by hand shows where it was moved to).
  ref->BufferedSectionPoints()->Lines()[0]->Point(0)->SetXCoord(3500050);
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 2);
  EXPECT_EQ(kit->Shapes[0].Parts.first().first().x(), 3500050);

  // Changed: read again, the copies and the time stamp renewed.
  auto stored = FDB->DOCUMENTS_ReadDocumentItem(item->ADC_ID());
  const QByteArray second = GraphicData({{3501000, 5501000}, {3501100, 5501100}, {3501200, 5501200}, {3501300, 5501300}}, {});
  ASSERT_TRUE(FDB->DOCUMENTS_UpdateDocumentData(*stored, TQuarloStream(second), Day(2)));
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 1) << "a further section without points gives no line";
  EXPECT_EQ(kit->Shapes[0].Parts.first().size(), 4);
  ASSERT_EQ(ref->BufferedSectionPoints()->Lines().size(), 2) << "a copy of each section's line";
  EXPECT_EQ(ref->BufferedSectionPoints()->Lines()[0]->Count(), 4);
  EXPECT_EQ(ref->BufferedSectionPoints()->Lines()[1]->Count(), 0);
  EXPECT_NE(ref->CSTimeStamp(), stamp);
}

INSTANTIATE_TEST_SUITE_P(SQLite, GISCrossSectionDocuments, ::testing::Values(TTestServer::SQLite));

}  // namespace
