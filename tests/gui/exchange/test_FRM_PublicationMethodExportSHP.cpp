// The frame of the shape-file export: the hint of the mode, the preview built once with the
// attribute table (system columns hidden), the first idle zoom, the veto without a layer, the
// note after a written file (none in automation), a failed preview that shows the pages
// again, and pictures of both pages.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_SHPExport.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gui/exchange/ExchangeFrames.h"
#include "gui/exchange/FRM_PublicationMethodExportSHP.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_DocumentItem.h"
#include "support/TestPictures.h"
#include "tests/exchange/publication/PublicationTestNode.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "tests/base/FakeDialogs.h"
#include "ui/QuarloImages.h"

namespace {

// Holds a table of three points and a method whose layer builder reads it, so the preview needs no
// real query. The tests open the frame themselves, because the produce mode has to be set first.
class ShapeExportFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterPublicationClasses();
    Table = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* f = Table->TableStructure()->FieldDefs();
    f->AddDoubleFieldDef("XCOORD");
    f->AddDoubleFieldDef("YCOORD");
    f->AddIntFieldDef("EPSG");
    f->AddTextFieldDef("LOC.INVID", 20);
    f->AddTextFieldDef("LOC.LONGNAME", 40);
    // The values follow the order of the field definitions above, as SetValue goes by index. Alpha
    // and Beta are the corners and Gamma lies between them, so the extent is 290 wide and 380
    // high, the numbers the zoom test expects.
    const char* rows[][5] = {{"500010", "5600020", "25832", "P000010001000000", "Alpha"},
                             {"500300", "5600400", "25832", "P000010002000000", "Beta"},
                             {"500150", "5600100", "25832", "P000010003000000", "Gamma"}};
    for (const auto& row : rows) {
      TGClass_Record* r = Table->AppendRecord();
      for (int i = 0; i < 5; ++i) r->SetValue(i, QString::fromLatin1(row[i]));
    }
    Methods = TGClass_PublicationMethods::CreateRoot();
    Method = AddItemOf<TGClass_PublicationMethodExportSHP>(Methods.get());
    Method->QOMClass = &Node;
    // Takes the place of the real layer query and counts its calls, by which the tests see whether
    // the preview was built again. Map and layer get the same EPSG code, so the coordinates remain
    // as they are in the table.
    Method->QueryLayerBuilder = [this](TGClass_EGIS_Map& AMap, IQuarloPublicationNode&) -> TGClass_EGIS_LayerElementar* {
      ++Builds;
      AMap.MapSettings()->SetEPSGCode(25832);
      auto* layer = AddItemOf<TGClass_EGIS_LayerQuery>(AMap.EGIS_Layers());
      layer->LayerBasic()->SetDisplayName(QStringLiteral("Objects"));
      layer->SetForeignTable(Table.get());
      layer->SetLayerEPSGCode(25832);
      layer->BuildLayer(UseCompleteLoading);
      return layer;
    };
    TQuarloFrameClasses classes;
    RegisterExchangeFrames(classes);
    Class = classes.FindClass(Method, nullptr);
    ASSERT_NE(Class, nullptr);
  }
  void TearDown() override {
    // The frame goes first, while the method it is attached to still exists.
    Frame.reset();
    QCoreApplication::sendPostedEvents();
  }
  void Open() {
    Frame.reset(static_cast<TGFRM_PublicationMethodExportSHP*>(Class->Create(nullptr)));
    Frame->SetPropertyClassObject(Method, nullptr);
    Frame->SetupEdits();
  }
  // Set up in an initializer so that it is complete before SetUp hands its address to the method.
  // The document "3" matters only to the lines mode, where it turns up in ADCIDs.
  TTestNode Node = [] {
    TTestNode n = TTestNode::Plain(QOM_ObjectQueryNodeID, pnk_ObjectQuery);
    n.AllCapabilities = true;
    n.Documents = {QStringLiteral("3")};
    return n;
  }();
  // Declared before Methods and so destroyed after it, since the layer built for the method uses
  // this table as its foreign table.
  TQuarloPtr<TGClass_Table> Table;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  TGClass_PublicationMethodExportSHP* Method = nullptr;
  TQ3PropertyFrameClass Class = nullptr;
  std::unique_ptr<TGFRM_PublicationMethodExportSHP> Frame;
  int Builds = 0;
};

TEST_F(ShapeExportFrame, PreviewTableAndFirstZoom) {
  Method->SetProduceMode(IPublicationShapeMethod::pm_Points);
  Open();
  EXPECT_EQ(Builds, 1);
  EXPECT_EQ(Frame->LBHint->text(), ResStr(5755));
  EXPECT_EQ(Frame->LB_ProcessPreview->text(), QStringLiteral("create preview"));
  EXPECT_EQ(Frame->PageControl->tabText(0), QStringLiteral("Preview"));
  EXPECT_EQ(Frame->PageControl->tabText(1), QStringLiteral("Attribute table"));
  EXPECT_EQ(Frame->PageControl->currentWidget(), Frame->Tab_Preview);
  // While the preview is being built the label takes the place of the pages; afterwards the pages
  // are visible and the label is hidden.
  EXPECT_FALSE(Frame->PageControl->isHidden());
  EXPECT_TRUE(Frame->LB_ProcessPreview->isHidden());
  ASSERT_EQ(Frame->GIS()->Items().size(), 1);
  EXPECT_EQ(Method->QuarloMap->GISView(), Frame->GIS());

  ASSERT_TRUE(Frame->DataSource1->Active());
  EXPECT_EQ(Frame->DataSource1->rowCount(), 3);
  // Five system columns come before the five fields of the table, and only those five are hidden.
  EXPECT_EQ(Frame->DataSource1->columnCount(), 5 + 5);
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(Frame->DBGrid1->isColumnHidden(c)) << c;
  EXPECT_FALSE(Frame->DBGrid1->isColumnHidden(5));
  QStringList headers;
  for (int c = 5; c < Frame->DataSource1->columnCount(); ++c)
    headers << Frame->DataSource1->headerData(c, Qt::Horizontal).toString();
  EXPECT_TRUE(headers.contains(QStringLiteral("LOC.LONGNAME"))) << headers.join(u',').toStdString();
  // The header list starts at column 5, so the offset is added back: position 4 in the list would
  // be column 9 of the data source.
  const int name = 5 + int(headers.indexOf(QStringLiteral("LOC.LONGNAME")));
  EXPECT_EQ(Frame->DataSource1->data(Frame->DataSource1->index(1, name)).toString(), QStringLiteral("Beta"));

  // The first idle moment zooms to the full extent and out to 0.95 of it, once.
  EXPECT_TRUE(Frame->FirstUpdate());
  // Called directly, so the test does not have to wait for the application to become idle.
  Frame->ApplicationEvents1Idle();
  EXPECT_FALSE(Frame->FirstUpdate());
  const TGIS_Extent shown = Frame->GIS()->VisibleExtent();
  // Dividing by 0.95 leaves a margin: 290 becomes about 305.26 and 380 becomes 400. The centre
  // stays at (500010 + 500300) / 2 = 500155.
  EXPECT_NEAR(shown.XMax - shown.XMin, 290 / 0.95, 1e-6);
  EXPECT_NEAR(shown.YMax - shown.YMin, 380 / 0.95, 1e-6);
  EXPECT_NEAR((shown.XMin + shown.XMax) / 2, 500155, 1e-6);
  // An extent far away from the points serves as a marker: if the idle handler zoomed again, it
  // would be overwritten.
  Frame->GIS()->SetVisibleExtent({0, 0, 1, 1});
  Frame->ApplicationEvents1Idle();
  EXPECT_EQ(Frame->GIS()->VisibleExtent(), (TGIS_Extent{0, 0, 1, 1}));
  // A second set-up keeps the layer: the viewer is not empty.
  Frame->SetupEdits();
  EXPECT_EQ(Builds, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(Frame->GIS()->VisibleExtent(), (TGIS_Extent{0, 0, 1, 1})) << "the first zoom is done once";

  // Brings the points back into view for the picture, after the marker extent had moved them out.
  Frame->GIS()->SetVisibleExtent(shown);
  Frame->show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(SaveTestPicture(*Frame, QStringLiteral("FRM_PublicationMethodExportSHP")).isEmpty());
  Frame->PageControl->setCurrentWidget(Frame->Tab_Data);
  EXPECT_FALSE(SaveTestPicture(*Frame, QStringLiteral("FRM_PublicationMethodExportSHP_Data")).isEmpty());
  Frame->hide();
}

TEST_F(ShapeExportFrame, TheRunIsVetoedWithoutALayerAndNotedWhenWritten) {
  Method->SetProduceMode(IPublicationShapeMethod::pm_Points);
  Open();
  TFakeDialogs dialogs;
  QTemporaryDir dir;
  // One answer for the one dialog that is expected; the later runs must do without.
  dialogs.FileAnswers.push_back(dir.filePath(QStringLiteral("objects.shp")));
  Method->Run();
  EXPECT_TRUE(Method->ExportOK);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("Shape file is written."));
  EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(3189));

  // Automation: written without the note.
  Methods->AutomationParams = QStringLiteral("FileName=") + dir.filePath(QStringLiteral("auto.shp"));
  // The file name comes from the automation parameters, so no dialog opens, and the message count
  // stays at the 1 of the first run.
  Method->Run();
  EXPECT_TRUE(Method->ExportOK);
  EXPECT_EQ(dialogs.Messages.size(), 1);
  Methods->AutomationParams.clear();

  // Without a layer the frame's veto stops the run before anything is asked.
  Method->ResultLayer = nullptr;
  // Still true from the run before; without the reset the check after the run would prove nothing.
  Method->ExportOK = false;
  Method->Run();
  EXPECT_FALSE(Method->ExportOK);
  // The one request is that of the first run. The automation parameters are empty again, so a run
  // that got past the veto would have had to ask.
  EXPECT_EQ(dialogs.SaveRequests.size(), 1);
}

TEST_F(ShapeExportFrame, AFailedPreviewShowsThePagesAgain) {
  // The kind has to be changed before the mode is set, since setting the mode takes the document
  // IDs from the node.
  Node.Kind = pnk_Documents;
  Method->SetProduceMode(IPublicationShapeMethod::pm_Lines);
  EXPECT_EQ(Method->ADCIDs, QStringList{QStringLiteral("3")});
  // Returns a PNG for whatever ID is asked, so no cross section is found and the preview must
  // fail.
  Method->DocumentReader = [](qint32 id) {
    TQuarloPtr<TGClass_DocumentItem> doc = TGClass_DocumentItem::CreateRoot();
    doc->SetADC_ID(id);
    doc->SetADC_TYPE(QStringLiteral("PNG"));
    return doc;
  };
  Frame.reset(static_cast<TGFRM_PublicationMethodExportSHP*>(Class->Create(nullptr)));
  Frame->SetPropertyClassObject(Method, nullptr);
  // Caught by hand instead of with EXPECT_THROW, because the error code is checked as well. The
  // frame is kept, so its state after the failure can be examined below.
  try {
    Frame->SetupEdits();
    FAIL() << "pictures only";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_SHPNoCrossSections);
  }
  EXPECT_EQ(Frame->LBHint->text(), ResStr(8457));
  EXPECT_FALSE(Frame->PageControl->isHidden());
  EXPECT_TRUE(Frame->LB_ProcessPreview->isHidden());
  EXPECT_FALSE(Frame->DataSource1->Active());
  // Starts as true so that only the veto can turn it to false: the failed preview left no layer to
  // export.
  bool can = true;
  Method->OnBeforeExecute(Method, can);
  EXPECT_FALSE(can);
  EXPECT_FALSE(SaveTestPicture(*Frame, QStringLiteral("FRM_PublicationMethodExportSHP_Lines")).isEmpty());
}

}  // namespace
