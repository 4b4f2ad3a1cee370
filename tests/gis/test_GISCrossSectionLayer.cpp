// The cross-section layer: its kind and hot link after set-up, lines from the references'
// buffered lines with their document number, the coordinate system taken from the first line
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

  Layer->CrossSectionRefs()->AddRef(6);
  QStringList messages;
  Layer->OnMapMessage = [&](const QString& m) { messages << m; };
  Layer->AddSectionLine(*a->BufferedSectionPoints()->Lines()[0], 5, QStringLiteral("Graphic A"), 0);
  EXPECT_EQ(messages, QStringList{QStringLiteral("Graphic A: ") + ResStr(QX_CrossSectionNoLine)});
  EXPECT_EQ(Layer->ErrorStack().size(), 1) << "a map message, no error";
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

}  // namespace
