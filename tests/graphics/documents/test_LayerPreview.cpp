// The layer preview graphic, with a borehole log, a frame and a location that record what
// they are asked.
#include "DocumentTestSupport.h"
#include "base/Quarlo.Progress.h"
#include "graphics/documents/TG_GraphicEditHooks.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_Mask.h"
#include "graphics/pages/TG_GraphicUnitSystems.h"
#include "tests/objects/ObjectFixture.h"

using namespace doctest;

namespace {

class TGClass_PreviewLog : public TGClass_DocElement, public IQuarloLayerPreviewLog {
  QUARLO_CLASS(TGClass_PreviewLog, TGClass_DocElement)
 public:
  // Keeps the last arguments and counts the calls. Of the template log only the element name is
  // kept, so nothing here depends on how long the template lives; "none" stands for a null
  // template.
  void LayerPreview_Init(const QString& D, const QString& T, qint32 Trc, TGClass_GraphicElementar* Templ) override {
    ++Inits;
    Descriptor = D;
    DrawTable = T;
    TextTRC = quint8(Trc);
    Template = Templ ? Templ->GetBasic()->ElementName() : QStringLiteral("none");
  }
  void SetTextTRC(quint8 T) override { TextTRC = T; }
  // The number is part of the text, so "macro 3" shows that the 3 had reached the log before the
  // macro was asked for.
  QString LayerPreview_TextMacro() override { return QStringLiteral("macro %1").arg(TextTRC); }
  int Inits = 0;
  QString Descriptor, DrawTable, Template;
  quint8 TextTRC = 0;

 protected:
  TGClass_PreviewLog() = default;
};

class TGClass_PreviewLocation : public TG_Quarlo, public IQuarloLayerPreviewLocation {
  QUARLO_CLASS(TGClass_PreviewLocation, TG_Quarlo)
 public:
  void LAYERS_LayerPreview_Change(TG_Quarlo*, const QString& Data, const QString&, TG_Quarlo*, qint32 Index,
                                  double Height) override {
    DataTable = Data;
    RecordIndex = Index;
    LayerHeight = Height;
  }
  QString DataTable;
  // -1 until a change arrives, so that record 0 can be told from no call at all.
  qint32 RecordIndex = -1;
  double LayerHeight = 0;

 protected:
  TGClass_PreviewLocation() = default;
};

class TGClass_PreviewFrame : public TGClass_DocFrame, public IQuarloLayerPreviewFrame {
  QUARLO_CLASS(TGClass_PreviewFrame, TGClass_DocFrame)
 public:
  // Notes the object before it fails, so Bound shows the request even when FailBind makes the call
  // throw.
  bool LayerPreview_Bind(TG_Quarlo* AObject) override {
    Bound = AObject;
    if (FailBind) throw EQuarloError::CreateStr(QStringLiteral("no copy"));
    return true;
  }
  TG_Quarlo* GetDATA_FirstObject() override { return Location; }
  // Plain pointers without ownership: the test that creates the location keeps it alive while the
  // frame may hand it out.
  TG_Quarlo* Bound = nullptr;
  TG_Quarlo* Location = nullptr;
  bool FailBind = false;

 protected:
  TGClass_PreviewFrame() = default;
};

class LayerPreview : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterQuarloClassTable({{TGClass_PreviewLog::StaticClass(), QuarloNoForms, 60413},
                              {TGClass_PreviewLocation::StaticClass(), QuarloNoForms, 60414},
                              {TGClass_PreviewFrame::StaticClass(), QuarloNoForms, 60415}});
  }
  void TearDown() override {
    // The creator registered for QLOT_DrawLog is held outside the fixture's graphic; without this
    // reset a later test would still find TGClass_PreviewLog there.
    RegisterCreatableElement(QLOT_DrawLog, nullptr);
    DocumentTest::TearDown();
  }
  // A frame of the preview's kind with a log, as LayerPreview_Prepare makes it.
  TGClass_PreviewLog* FrameWithLog(TGClass_PreviewFrame*& AFrame) {
    // The log goes into the frame's own group, not onto the page, because the frame's members are
    // where the preview finds it. The caller gets the frame through the reference and the log as
    // the result.
    AFrame = Add<TGClass_PreviewFrame>(0, 0, 200, 200, QLOT_SObjectFrame);
    return Add<TGClass_PreviewLog>(15, 0, 200, 200, QLOT_DrawLog, AFrame->GetGroupObjects());
  }
};

TEST_F(LayerPreview, PrepareBuildsThePage) {
  RegisterCreatableElement(QLOT_DrawLog, TGClass_PreviewLog::StaticClass());
  // An element from before: the count of 2 below holds only if LayerPreview_Prepare empties the
  // page first.
  Add(500, 500, 10, 10);
  graphic->LayerPreview_Prepare();
  EXPECT_EQ(graphic->GetPageSizeX(), 200);
  EXPECT_EQ(graphic->GetPageSizeY(), 202);
  ASSERT_EQ(Tree()->ElementCount(), 2);
  auto* back = dynamic_cast<TGClass_DrawRectangle*>(Tree()->Element(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetBasic()->ElementRectangle(), (TIntRect{0, -5, 200, 206}));
  EXPECT_EQ(back->GetBasic()->AnchorType(), at_Center);
  TGClass_GraphicElementar* frame = Tree()->Element(1);
  EXPECT_EQ(frame->GetBasic()->GetIdent(), QLOT_SObjectFrame);
  // The log is a member of the frame, which is why the page itself counts two elements and not
  // three.
  TGClass_GraphicObjects* members = TGClass_GraphicObjects::MembersOf(frame);
  ASSERT_EQ(members->ElementCount(), 1);
  EXPECT_EQ(members->Element(0)->GetBasic()->XYPos(), QPoint(15, 0));
  EXPECT_EQ(members->Element(0)->GetBasic()->GetIdent(), QLOT_DrawLog);
}

TEST_F(LayerPreview, EmptyGraphicGivesAnEmptyMacro) {
  EXPECT_EQ(graphic->LayerPreview_GetMacro(3), QString());
  graphic->LayerPreview_Change(nullptr, QString(), QString(), nullptr, 0, 3);  // nothing, no error
  TGClass_PreviewFrame* frame = nullptr;
  FrameWithLog(frame);
  EXPECT_EQ(graphic->LayerPreview_GetMacro(3), QStringLiteral("macro 3"));
}

TEST_F(LayerPreview, ChangePassesTheLayerHeightOfThePage) {
  TGClass_PreviewFrame* frame = nullptr;
  TGClass_PreviewLog* log = FrameWithLog(frame);
  auto location = TGClass_PreviewLocation::CreateRoot();
  frame->Location = location.get();
  // The layer height is the page height less 2, divided by 100: (302 - 2) / 100 = 3.0.
  graphic->GetGraphicPage()->GetPageParams()->SetPageSizeY(302);
  // The document's own unit system gives way to the one the user works in.
  graphic->GetGraphicUnitSystems()->SetDefaultUnitSystem(QStringLiteral("{DOCUMENT-UNITS}"));
  SetCurrentUnitSystemName(QStringLiteral("{SESSION-UNITS}"));
  graphic->LayerPreview_Change(nullptr, QStringLiteral("LAYERS"), QStringLiteral("DRAW"), nullptr, 4, 2);
  // The name is held outside the graphic, so it is cleared again for later tests. The check after
  // it then shows that the graphic took the name over during the change and does not look it up
  // afresh.
  SetCurrentUnitSystemName(QString());
  EXPECT_EQ(graphic->GetUnitSystemName(), QStringLiteral("{SESSION-UNITS}"));
  EXPECT_DOUBLE_EQ(location->LayerHeight, 3.0);
  EXPECT_EQ(location->RecordIndex, 4);
  EXPECT_EQ(log->TextTRC, 2);
  EXPECT_FALSE(ActionTokenClaimed);  // the progress window is free again
}

TEST_F(LayerPreview, InitTakesTheTemplateLogOfTheDrawTable) {
  // A template whose logs are made for other draw tables.
  auto templ = TGClass_Graphic::CreateRoot();
  // The template repeats the preview's structure, a frame with a log inside, and the log's element
  // name says which draw table it serves.
  auto* tframe = AddItemOf<TGClass_PreviewFrame>(templ->GetGraphicObjects());
  tframe->GetBasic()->SetIdentKind(QLOT_SObjectFrame);
  auto* other = AddItemOf<TGClass_PreviewLog>(tframe->GetGroupObjects());
  other->GetBasic()->SetElementName(QStringLiteral("OTHER"));
  const QString file = Path(QStringLiteral("LAYERPREVIEW.QLO"));
  templ->SetIsLayout(true);
  templ->SaveToFile(file);

  TGClass_PreviewFrame* frame = nullptr;
  TGClass_PreviewLog* log = FrameWithLog(frame);
  auto location = TGClass_PreviewLocation::CreateRoot();
  // "OTHER" does not match "layers", so the log is initialised without a template. The frame also
  // gets a fixed scale of 100.
  graphic->LayerPreview_Init(location.get(), QStringLiteral("BH"), QStringLiteral("layers"), 5, file);
  EXPECT_EQ(log->Inits, 1);
  EXPECT_EQ(log->Template, QStringLiteral("none"));
  EXPECT_EQ(log->TextTRC, 5);
  EXPECT_EQ(frame->Bound, location.get());
  EXPECT_EQ(frame->Scale->Scale(), 100u);
  EXPECT_FALSE(frame->Scale->AutoScale());

  // Now the names differ only in case, which still counts as a match.
  other->GetBasic()->SetElementName(QStringLiteral("Layers"));
  templ->SaveToFile(file);
  frame->FailBind = true;  // a copy that cannot be made is no error
  graphic->LayerPreview_Init(location.get(), QStringLiteral("BH"), QStringLiteral("layers"), 5, file);
  EXPECT_EQ(log->Template, QStringLiteral("Layers"));
  // A damaged template is no error either.
  WriteFile(file, QByteArray("damaged"));
  // The name falls back from "Layers" to "none", which shows that the log was initialised again
  // and no template was left over from the call before.
  graphic->LayerPreview_Init(location.get(), QStringLiteral("BH"), QStringLiteral("layers"), 5, file);
  EXPECT_EQ(log->Template, QStringLiteral("none"));
}

}  // namespace

// The preview as the program builds it: its single-object frame shows a run-time copy of the
// location, and a change copies the edited layer into the copy's draw table, as high as the
// page's layer height.
TEST_F(LayerPreview, TheFrameShowsACopyOfTheLocationThatTakesTheEditedLayer) {
  // Only the log is replaced here; the frame stays the real TGClass_SObjectFrame, so the binding
  // really makes a copy.
  RegisterCreatableElement(QLOT_DrawLog, TGClass_PreviewLog::StaticClass());
  graphic->LayerPreview_Prepare();
  ASSERT_EQ(Tree()->ElementCount(), 2);
  auto* frame = dynamic_cast<TGClass_SObjectFrame*>(Tree()->Element(1));
  ASSERT_NE(frame, nullptr) << "the preview's frame is a single-object frame";
  TQuarloPtr<TGClass_QuarloObject> location = objectfixture::MakeObject(
      QStringLiteral("BOREHOLE"),
      {{"GENERAL", 1, {"LOCID", "RECID"}}, {"LAYERS", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO"}}});
  TGClass_Table* layers = location->TABLES_TableNeeded(QStringLiteral("LAYERS"));
  ASSERT_NE(layers, nullptr);
  // Columns count from 0: 2 is DEPTH and 3 is PETRO. The depth of 4 differs from the layer height,
  // so the copied row shows which of the two it holds.
  objectfixture::AddRow(layers, {{2, QStringLiteral("4")}, {3, QStringLiteral("G")}});
  graphic->LayerPreview_Init(location.get(), QStringLiteral("BOREHOLE"), QStringLiteral("LAYERS"), 0,
                             Path(QStringLiteral("no-template.QLO")));
  EXPECT_EQ(frame->ConnectionType(), QLSCon_Data);
  TGClass_LoadedQuarloObject* loaded = frame->FirstLoadedObject();
  ASSERT_NE(loaded, nullptr);
  TGClass_QuarloObject* copy = loaded->LoadedObject;
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, location.get());
  EXPECT_EQ(copy->ProjectID(), location->ProjectID());
  EXPECT_EQ(copy->ObjectID(), location->ObjectID());
  EXPECT_EQ(copy->ObjectDescriptor(), QStringLiteral("BOREHOLE"));

  // Record 0 of the location's LAYERS goes into the same-named table of the copy: PETRO comes over
  // as "G", while DEPTH becomes the layer height 2.0 instead of 4.
  graphic->LayerPreview_Change(location.get(), QStringLiteral("LAYERS"), QStringLiteral("LAYERS"), nullptr, 0, 1);
  TGClass_Table* shown = copy->TABLES_FindTable(QStringLiteral("LAYERS"));
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->RecordCount(), 1);
  EXPECT_EQ(shown->GetRecord(0)->GetValue(3), QStringLiteral("G"));
  EXPECT_DOUBLE_EQ(shown->GetRecord(0)->GetValueReal(2), 2.0);  // (202 - 2) / 100
  EXPECT_EQ(layers->RecordCount(), 1);                           // the location keeps its layer
  EXPECT_FALSE(ActionTokenClaimed);

  // Without a location the frame is left empty.
  EXPECT_FALSE(frame->LayerPreview_Bind(nullptr));
  EXPECT_EQ(frame->FirstLoadedObject(), nullptr);
}
