// The frames of a cross-section's settings, found through the registry: the scales with the
// laid-out size and the smallest paper format, the horizontal scale's look, the labelling of
// the distance ruler, one scene, and the objects that show a scene; what each stores, which
// change code it posts and what it enables; pictures of every frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/FakeDialogs.h"
#include "base/NumberText.h"
#include "../../objects/ObjectFixture.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/sections/TG_DrawSectionElements.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionObjects.h"
#include "graphics/sections/TG_SectionParams.h"
#include "graphics/sections/TG_SectionSceneParams.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "gui/graphics/FRM_Section.h"
#include "gui/graphics/FRM_SectionParams.h"
#include "gui/graphics/FRM_SectionScene.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_ObjectRegistry.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "support/PropertyChangeReceiver.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"
#include "ui/DLG_EditMakro.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"
#include <QTreeWidgetItemIterator>

namespace {

// An element that answers one loaded object, as an object frame with its data does.
class TGClass_SceneObjectsTestFrame : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_SceneObjectsTestFrame, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  // Lends the object without giving it away. An object frame that answers something here counts as
  // having data, which is what Placed needs for a usable object.
  TG_Quarlo* GetDATA_FirstObject() override { return Object.get(); }
  TQuarloPtr<TGClass_LoadedQuarloObject> Object = TGClass_LoadedQuarloObject::CreateRoot();

 protected:
  // Not public, so that instances come from CreateRoot and are held by a counted or owning
  // pointer, as in Placed.
  TGClass_SceneObjectsTestFrame() = default;
};

using quarlo_test::RunPosted;
using quarlo_test::TChangeReceiver;

class SectionSettingFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterGraphicDocumentClasses();
    // The static variable makes the class registration run once per process, although SetUp runs
    // before each test.
    static const bool registered = [] {
      RegisterQuarloClassTable({{TGClass_SceneObjectsTestFrame::StaticClass(), QuarloNoForms, 61042}});
      return true;
    }();
    (void)registered;
    graphic = TGClass_Graphic::CreateRoot();
    section = graphic->MasterCrossNeed();
    handler.MsgHandler = &receiver;
    handler.MsgIdent = QuarloPropertyChangeMessage();
    RegisterGraphicFrames(classes);
  }
  void TearDown() override {
    // Deleted while the graphic and the handler still exist; the messages it left in the queue are
    // then delivered to a receiver that is still there.
    frame.reset();
    RunPosted();
  }
  // The frame the registry gives for the object, filled.
  template <class T>
  T* Open(TG_Quarlo* AObject, const QString& AName) {
    // The class found for the object and the one found by name must agree, which tests the
    // registry as well. A missing class or a frame of another type gives null, so callers check
    // the result before using it.
    TQ3PropertyFrameClass cls = classes.FindClass(AObject, nullptr);
    EXPECT_EQ(cls, GraphicFrameClassByName(AName));
    if (!cls) return nullptr;
    // The fixture holds one frame at a time: opening another deletes the one before, and pointers
    // from the earlier call are no longer valid.
    frame.reset(cls->Create(nullptr));
    auto* f = dynamic_cast<T*>(frame.get());
    EXPECT_NE(f, nullptr);
    if (!f) return nullptr;
    f->SetPropertyClassObject(AObject, &handler);
    f->SetupEdits();
    // Throws away whatever the filling posted, so the first check in a test sees just the codes of
    // its own changes.
    Posted();
    return f;
  }
  QList<qint64> Posted() {
    RunPosted();
    return std::exchange(receiver.Codes, {});
  }
  // A placed object backed by a frame with data; Usable false: placed without a frame.
  TGClass_SectionObject* Placed(qint32 ALocation, const QString& AName, bool Usable = true) {
    auto prj = TGClass_ProjectParams::CreateRoot();
    prj->SetPrjID(QStringLiteral("P00001"));
    TObjectLOCRegistry row;
    // The location also shifts the X coordinate, so objects with different numbers lie at
    // different places: location 2 stands at 3500002.
    row.XCOORD = 3500000 + ALocation, row.YCOORD = 5500000, row.LONGNAME = AName;
    // Goes to whatever section points to at the time of the call. One test turns that pointer to a
    // second document to place an object there.
    TGClass_SectionObject* o = section->AddSectionObject(prj.get(), ALocation, row, QString());
    o->SetPositionType(spt_direct);
    if (Usable) {
      frames.push_back(TGClass_SceneObjectsTestFrame::CreateRoot());
      // Only a plain pointer is stored in the object, so the frames list keeps the element alive
      // for the rest of the test.
      o->ObjectFrame = frames.back().get();
    }
    return o;
  }
  TGClass_SectionScene* Scene(TQL_OType AKind, TSectionSceneObjectsType AUse = ssot_user) {
    return section->AddSectionScene(QStringLiteral("Scene"), AKind, AUse);
  }

  TQuarloPtr<TGClass_Graphic> graphic;
  TGClass_Section* section = nullptr;
  TQuarloFrameClasses classes;
  TQuarloFrameHandler handler;
  TChangeReceiver receiver;
  std::unique_ptr<TQ3PropertyFrame> frame;
  std::vector<TQuarloPtr<TGClass_SceneObjectsTestFrame>> frames;
};

// One decimal, as in the size labels. The expected texts go through the same kind of number
// function and not through literals, so they follow its decimal sign.
QString Cm(double V) { return FloatToStrFixed(V, 1); }

}  // namespace

// --- scales and position

TEST_F(SectionSettingFrames, TheScalesShowTheSizeAndTheSmallestPaperFormat) {
  TGClass_SectionParams* p = section->SectionParams();
  // The scale may have decimals, but its edit shows whole numbers: 2500.4 appears as 2500.
  p->SetHorizontalScale(2500.4);
  p->ScaleParams()->SetScale(200);
  // Positions are stored as centimetres x 100, so 450 appears as 4.5.
  p->SetXPosition(450);
  // The laid-out size uses the same unit: 2500 and 4000 are 25.0 cm and 40.0 cm. That is too large
  // for A4 (21 x 29.7) and fits A3 upright (29.7 x 42), the format expected below.
  section->SchnittLCMM = 2500, section->SchnittHCMM = 4000;
  auto* f = Open<TGFRM_SectionParams>(p, QStringLiteral("TGFRM_SectionParams"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->ST4REHorScale->IntValue(), 2500);
  EXPECT_EQ(f->ST4REVerScale->IntValue(), 200);
  EXPECT_DOUBLE_EQ(f->ST4REPosX->Value(), 4.5);
  EXPECT_EQ(f->ST4LBSLC->text(), QStringLiteral(" = ") + Cm(25) + QStringLiteral(" cm"));
  EXPECT_EQ(f->ST4LBSHC->text(), QStringLiteral(" = ") + Cm(40) + QStringLiteral(" cm"));
  EXPECT_EQ(f->ST4LBMinT->text(), QStringLiteral("A3 Portrait ( ") + Cm(29.7) + QStringLiteral(" x ") + Cm(42) +
                                      QStringLiteral(" cm )"));
  EXPECT_FALSE(f->REScaleAlt->isEnabled()) << "no ground-level scale";
  EXPECT_TRUE(f->CBKPage->isEnabled()) << "the master section may lay out the page";
  // The size display alone is renewed on 8.
  section->SchnittLCMM = 0, section->SchnittHCMM = 0;
  // The section already holds 0 here, but a code other than 8 must leave the labels alone, so the
  // old 25 cm still stands.
  f->RefreshPropertyFrameData(7);
  EXPECT_EQ(f->ST4LBSLC->text(), QStringLiteral(" = ") + Cm(25) + QStringLiteral(" cm"));
  f->RefreshPropertyFrameData(8);
  EXPECT_EQ(f->ST4LBSLC->text(), QStringLiteral(" = ") + Cm(0) + QStringLiteral(" cm"));
  EXPECT_TRUE(Posted().isEmpty());
  // Puts the size back and fills the frame again, so that the picture shows real numbers.
  section->SchnittLCMM = 2500, section->SchnittHCMM = 4000;
  f->SetupEdits();
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_SectionParams")).isEmpty());
}

TEST_F(SectionSettingFrames, TheMinimumFormatText) {
  // Width and height in centimetres x 100. No size at all gives the smallest format offered, A5;
  // 40 x 25 is wider than high and turns A3 to landscape; 200 x 50 is beyond A0 and shows its own
  // size; 2000 cm is refused.
  const struct {
    qint32 W, H;
    QString Want;
  } cases[] = {
      {0, 0, QStringLiteral("A5 Portrait ( ") + Cm(14.8) + QStringLiteral(" x ") + Cm(21) + QStringLiteral(" cm )")},
      {4000, 2500,
       QStringLiteral("A3 Landscape ( ") + Cm(42) + QStringLiteral(" x ") + Cm(29.7) + QStringLiteral(" cm )")},
      {20000, 5000, QStringLiteral(">A0 ( ") + Cm(200) + QStringLiteral(" x ") + Cm(50) + QStringLiteral(" cm )")},
      {200000, 5000, QStringLiteral("Cannot be displayed !")},
  };
  for (const auto& c : cases) EXPECT_EQ(TGFRM_SectionParams::MinFormatText(c.W, c.H), c.Want) << c.W << " x " << c.H;
}

TEST_F(SectionSettingFrames, ScaleEditsStoreAndPostTheLayoutCode) {
  TGClass_SectionParams* p = section->SectionParams();
  auto* f = Open<TGFRM_SectionParams>(p, QStringLiteral("TGFRM_SectionParams"));
  ASSERT_NE(f, nullptr);
  // Remembered so that the check below can tell a value that is merely displayed from one that is
  // stored.
  const quint32 ground = p->GroundLevelScale();
  // With the ground-level scale off, its edit follows the vertical scale; nothing is written.
  f->ST4REVerScale->SetValue(250);
  EXPECT_EQ(p->ScaleParams()->Scale(), 250u);
  EXPECT_EQ(f->REScaleAlt->IntValue(), 250);
  EXPECT_EQ(p->GroundLevelScale(), ground);
  EXPECT_EQ(Posted(), QList<qint64>{228});
  f->CBAltS->click();
  EXPECT_TRUE(p->UseGroundLevelScale());
  EXPECT_TRUE(f->REScaleAlt->isEnabled());
  f->REScaleAlt->SetValue(500);
  EXPECT_EQ(p->GroundLevelScale(), 500u);
  // Now that the ground level has its own scale, a change of the vertical scale must not pull its
  // edit along as it did before.
  f->ST4REVerScale->SetValue(300);
  EXPECT_EQ(f->REScaleAlt->IntValue(), 500) << "a scale of its own stays";
  f->ST4REHorScale->SetValue(25000);
  EXPECT_EQ(p->HorizontalScale(), 25000.0);
  // Stored as centimetres x 100 after rounding: 2.345 becomes 235, where cutting off the third
  // decimal would give 234.
  f->ST4REPosY->SetValue(2.345);
  EXPECT_EQ(p->YPosition(), 235) << "two decimals shown, cm x 100 stored";
  // One code for each of the five steps since the last check: the box, the ground-level scale, the
  // vertical scale, the horizontal scale and the position.
  EXPECT_EQ(Posted(), (QList<qint64>{228, 228, 228, 228, 228}));
  // The page layout: 228 when on, 293 when off.
  p->SetKonfigurePage(true);
  f->SetupEdits();
  f->CBKPage->click();
  EXPECT_FALSE(p->KonfigurePage());
  f->CBKPage->click();
  EXPECT_TRUE(p->KonfigurePage());
  EXPECT_EQ(Posted(), (QList<qint64>{293, 228}));
}

TEST_F(SectionSettingFrames, TheScalesInDemonstrationModeAndWithoutASection) {
  auto* f = Open<TGFRM_SectionParams>(section->SectionParams(), QStringLiteral("TGFRM_SectionParams"));
  ASSERT_NE(f, nullptr);
  // In this mode the frame shows fixed sample values in place of those of its section, and showing
  // them must not count as a change.
  f->SetHelpCtrlClassMode(true);
  EXPECT_EQ(f->ST4REHorScale->IntValue(), 25000);
  EXPECT_EQ(f->ST4LBMinT->text(), QStringLiteral("A3"));
  EXPECT_TRUE(f->CBKPage->isChecked());
  EXPECT_TRUE(Posted().isEmpty());
  // Parameters of no section: no size shown.
  TQuarloPtr<TGClass_SectionParams> alone = TGClass_SectionParams::CreateRoot();
  TGFRM_SectionParams other(nullptr);
  other.SetPropertyClassObject(alone.get(), &handler);
  other.SetupEdits();
  EXPECT_TRUE(other.ST4LBSLC->text().isEmpty());
  EXPECT_TRUE(other.ST4LBMinT->text().isEmpty());
}

// --- the horizontal scale

TEST_F(SectionSettingFrames, TheHorizontalScaleRoundsToWholeMillimetresAndShowsItsUnitMode) {
  TQuarloPtr<TGClass_SectionHorScaleGraphic> g = TGClass_SectionHorScaleGraphic::CreateRoot();
  // The frame has no button for 3, so it shows the nearest choice it offers above, 4.
  g->SetDivisions(3);
  g->SectionEPSG = 31467;
  auto* f = Open<TGFRM_SectionHorScaleGraphic>(g.get(), QStringLiteral("TGFRM_SectionHorScaleGraphic"));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->RBDiv4->isChecked()) << "3 shows as 4 divisions";
  EXPECT_TRUE(f->RBStyleRectangles->isChecked());
  EXPECT_EQ(f->LBAuto->text(), QStringLiteral("EPSG: 31467"));
  // While the unit is automatic it cannot be edited, and the label shows the coordinate system
  // number taken from the graphic.
  EXPECT_FALSE(f->RBUnitMan->isEnabled());
  EXPECT_FALSE(f->EDUnit->isEnabled());
  EXPECT_EQ(f->RBLTop->text(), QStringLiteral("Top"));
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_SectionHorScaleGraphic")).isEmpty());
  // Typed in millimetres, stored in tenths, after rounding to whole millimetres with halves going
  // to the even number: 2.5 gives 2 and so 20, 3.5 gives 4 and so 40, 1.4 gives 10.
  const struct {
    double Typed;
    qint16 Stored;
  } heights[] = {{2.5, 20}, {3.5, 40}, {1.4, 10}, {0, 0}};
  for (const auto& h : heights) {
    f->EDRectH->SetValue(h.Typed);
    EXPECT_EQ(g->RectangleHeight(), h.Stored) << h.Typed;
  }
  f->EDRectH->SetValue(2.5);
  // The edit keeps the typed 2.5 until the frame is filled again; then it shows the stored 2.0.
  f->SetupEdits();
  EXPECT_DOUBLE_EQ(f->EDRectH->Value(), 2.0);
  f->EDTickL->SetValue(3.5);
  EXPECT_EQ(g->TickLength(), 40);
  // Drops the codes of the heights and the tick length, so the list below belongs to the three
  // clicks alone.
  Posted();
  f->RBDiv2->click();
  EXPECT_EQ(g->Divisions(), 2);
  f->RBStyleSimple->click();
  EXPECT_EQ(g->ScaleStyle(), shscales_simple);
  f->RBLBot->click();
  EXPECT_EQ(g->LabelPos(), shscalel_bottom);
  EXPECT_EQ(Posted(), (QList<qint64>{234, 234, 234}));
  // The manual mode: the automatic one cannot be chosen here.
  g->SetUnitType(shscalelu_manual);
  g->SetUnitSymbol(QStringLiteral("ft"));
  // A second frame on the same object, created after the change to manual, because the locks are
  // set while filling.
  TGFRM_SectionHorScaleGraphic manual(nullptr);
  manual.SetPropertyClassObject(g.get(), &handler);
  manual.SetupEdits();
  EXPECT_EQ(manual.LBAuto->text(), QStringLiteral("EPSG: -"));
  EXPECT_FALSE(manual.RBUnitAuto->isEnabled());
  EXPECT_TRUE(manual.EDUnit->isEnabled());
  // Blanks are cut at both ends here, so " km " is stored as "km".
  manual.EDUnit->setText(QStringLiteral(" km "));
  EXPECT_EQ(g->UnitSymbol(), QStringLiteral("km"));
  EXPECT_EQ(Posted(), QList<qint64>{234});
}

// --- the labelling

TEST_F(SectionSettingFrames, TheLabellingStoresCaptionMacroStandardAndPosition) {
  TQuarloPtr<TGClass_SectionObjectInfoOptions> o = TGClass_SectionObjectInfoOptions::CreateRoot();
  auto* f = Open<TGFRM_SectionObjectInfoOptions>(o.get(), QStringLiteral("TGFRM_SectionObjectInfoOptions"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->EDCaption->text(), QStringLiteral("Distance:"));
  EXPECT_EQ(f->EDMacro->text(), QStringLiteral("$%Distance@.2$"));
  EXPECT_TRUE(f->RBBetween->isChecked());
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_SectionObjectInfoOptions")).isEmpty());
  f->EDCaption->setText(QStringLiteral("Dist. "));
  EXPECT_EQ(o->TextCaption(), QStringLiteral("Dist. ")) << "the caption as typed";
  // The macro loses its blanks at both ends, while the caption above keeps its blank, since that
  // one separates it from the value that follows.
  f->EDMacro->setText(QStringLiteral(" $SHORTNAME$ "));
  EXPECT_EQ(o->TextMacro(), QStringLiteral("$SHORTNAME$"));
  f->RBBelow->click();
  EXPECT_EQ(o->TextPositionType(), spoitp_BelowObject);
  // What gets stored is the number attached to the entry, not its text or place in the list. An
  // entry added by hand with the number 7 makes that visible.
  f->CBL_TRC->addItem(QStringLiteral("Standard 7"), 7);
  f->CBL_TRC->setCurrentIndex(f->CBL_TRC->count() - 1);
  EXPECT_EQ(o->TranslateTRC(), 7);
  // Caption, macro, position and standard: one code for each of the four changes, and none for
  // adding the entry to the list.
  EXPECT_EQ(Posted(), (QList<qint64>{233, 233, 233, 233}));
  f->SetHelpCtrlClassMode(true);
  EXPECT_EQ(f->EDCaption->text(), QStringLiteral("Borehole name"));
  EXPECT_EQ(f->EDMacro->text(), QStringLiteral("$SHORTNAME$"));
  EXPECT_TRUE(Posted().isEmpty());
}

// The macro button of a ruler's labelling offers what its texts can show: the tables of
// the ruler's object and the three distances the section computes.
TEST_F(SectionSettingFrames, TheRulersMacroEditorOffersTheObjectsDataAndTheDistances) {
  auto* objectFrame = QuarloDynCast<TGClass_SObjectFrame>(graphic->SECTION_AddObjectFrame(2));
  ASSERT_NE(objectFrame, nullptr);
  objectFrame->SetConnectionType(QLSCon_Data);
  // release() hands the object over to the frame. With the data embedded no database is needed,
  // and its table GEN1 has to turn up among the offered entries.
  objectFrame->SetEmbeddedObject(
      objectfixture::MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID:N", "SHORTNAME"}, "LOC"}}).release());
  auto* ruler = AddItemOf<TGClass_DrawSectionObjectInfo>(TGClass_GraphicObjects::MembersOf(objectFrame));
  ASSERT_NE(ruler, nullptr);
  // The frame gets the options and not the ruler, so it has to find the ruler's object through the
  // owner of the options.
  auto* f = Open<TGFRM_SectionObjectInfoOptions>(ruler->Options(), QStringLiteral("TGFRM_SectionObjectInfoOptions"));
  ASSERT_NE(f, nullptr);
  QStringList offered;
  bool shown = false;
  SetQuarloModalRunner([&](QDialog& d) {
    auto& dialog = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
    shown = true;
    // The iterator visits nested entries too. The texts are copied while the dialog is open, as
    // its tree is not available afterwards.
    for (QTreeWidgetItemIterator it(dialog.FParameterList); *it; ++it) {
      QStringList columns;
      // The columns are joined into one line, so the search below finds a name whichever column it
      // stands in.
      for (int c = 0; c < (*it)->columnCount(); ++c) columns << (*it)->text(c);
      offered << columns.join(u'|');
    }
    return int(QDialog::Rejected);
  });
  // The dialog runs inside this call, so shown and offered are complete when it returns.
  f->EDMacro->DoButtonClick();
  // Taken out right here, because the runner refers to local variables of this test and TearDown
  // of this fixture does not reset it.
  SetQuarloModalRunner(nullptr);
  ASSERT_TRUE(shown);
  const QString all = offered.join(u'\n');
  for (const char* name : {"GEN1", "CALCPARS", "%Distance", "%ObjectDistance", "%ProjectionDistance"})
    EXPECT_TRUE(all.contains(QLatin1String(name))) << name << " not offered in:\n" << all.toStdString();
  EXPECT_EQ(f->EDMacro->text(), QStringLiteral("$%Distance@.2$")) << "a cancelled editor changes nothing";
}

// --- one scene

TEST_F(SectionSettingFrames, ASceneSwitchedToAUserWidthTakesTheProposedWidth) {
  TGClass_SectionScene* s = Scene(QLOT_DrawLog);
  ASSERT_NE(s, nullptr);
  // Widths and offsets of a scene are stored x 10: 250 appears as 25.0 and the offset of -300 as
  // -30.0.
  s->DefaultUserWide = 250;
  s->SetOffsetX(-300);
  auto* f = Open<TGFRM_SectionScene>(s, QStringLiteral("TGFRM_SectionScene"));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->RBWideAuto->isChecked());
  EXPECT_DOUBLE_EQ(f->EDWideUser->Value(), 25.0);
  EXPECT_FALSE(f->EDWideUser->isEnabled());
  EXPECT_FALSE(f->EDHeightUser->isEnabled()) << "a log has no height of its own";
  EXPECT_FALSE(f->EdOY->isEnabled());
  EXPECT_DOUBLE_EQ(f->EdOX->Value(), -30.0);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_SectionScene")).isEmpty());
  // The number shown before the switch is not what is stored.
  s->DefaultUserWide = 320;
  // The proposal became 320 after the frame was filled with 250. The switch must take the scene's
  // current proposal, so 320 is stored and the edit changes from 25.0 to 32.0.
  f->RBWideUser->click();
  EXPECT_EQ(s->UserWide(), 320);
  EXPECT_TRUE(f->EDWideUser->isEnabled());
  EXPECT_DOUBLE_EQ(f->EDWideUser->Value(), 32.0) << "filled again after the switch";
  // 12.34 x 10 is 123.4, which is stored as 123.
  f->EDWideUser->SetValue(12.34);
  EXPECT_EQ(s->UserWide(), 123);
  f->EdOX->SetValue(2.5);
  EXPECT_EQ(s->OffsetX(), 25);
  f->RBWideAuto->click();
  // An automatic width is stored as -1 in the same member, so the width typed before is not kept.
  EXPECT_EQ(s->UserWide(), -1);
  EXPECT_EQ(Posted(), (QList<qint64>{228, 228, 228, 228}));
  f->CBVisible->click();
  EXPECT_FALSE(s->SceneVisible());
  f->RBObjectsLeft->click();
  EXPECT_EQ(s->SceneObjectsType(), ssot_left);
  f->EDName->setText(QStringLiteral("Log  "));
  EXPECT_EQ(s->SceneName(), QStringLiteral("Log"));
  // Visibility and use post 227, the name 293: the code depends on what was changed, in the order
  // of the changes.
  EXPECT_EQ(Posted(), (QList<qint64>{227, 227, 293}));
}

TEST_F(SectionSettingFrames, TheSceneKindDecidesWhatCanBeEdited) {
  // For each kind, whether the automatic width, the user width, the height and the vertical offset
  // can be edited, and whether the two groups are shown at all. A report, for example, has just
  // the automatic width, and a chart just a width given by the user.
  const struct {
    TQL_OType Kind;
    bool Auto, User, Height, OffsetY, Groups;
  } cases[] = {
      {QLOT_DrawReport, true, false, false, true, true},
      {QLOT_DrawQXChart, false, true, true, true, true},
      {QLOT_DrawSymbol, false, true, true, true, true},
      {QLOT_DrawSectionObjectInfo, true, true, true, false, true},
      {QLOT_DrawVarText, true, true, false, true, true},
      {QLOT_DrawDepthScale, true, true, false, false, true},
      {QLOT_DrawPolyLine, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    TGClass_SectionScene* s = Scene(c.Kind);
    ASSERT_NE(s, nullptr) << c.Kind;
    // Made directly and not through Open, so each pass has its own frame, which is gone at the end
    // of the pass.
    TGFRM_SectionScene f(nullptr);
    f.SetPropertyClassObject(s, &handler);
    f.SetupEdits();
    EXPECT_EQ(f.RBWideAuto->isEnabled(), c.Auto) << c.Kind;
    EXPECT_EQ(f.RBWideUser->isEnabled(), c.User) << c.Kind;
    EXPECT_EQ(f.EDHeightUser->isEnabled(), c.Height) << c.Kind;
    EXPECT_EQ(f.EdOY->isEnabled(), c.OffsetY) << c.Kind;
    // isHidden() tells whether the group itself was hidden. isVisible() would be false for both
    // groups in each case, because the frame is not shown on screen.
    EXPECT_EQ(f.GBWide->isHidden(), !c.Groups) << c.Kind;
    EXPECT_EQ(f.GBObjects->isHidden(), !c.Groups) << c.Kind;
    if (c.Kind == QLOT_DrawPolyLine) {
      // Without the two groups the frame ends 5 pixels below the name group, so no empty space is
      // left where they would stand.
      EXPECT_EQ(f.height(), f.GBName->y() + f.GBName->height() + 5);
      EXPECT_FALSE(SaveTestPicture(f, QStringLiteral("FRM_SectionScene_groundlevel")).isEmpty());
    }
  }
  // A use of 3 or more shows as the last object.
  TGClass_SectionScene* s = Scene(QLOT_DrawLog);
  s->SetSceneObjectsType(TSectionSceneObjectsType(3));
  TGFRM_SectionScene f(nullptr);
  f.SetPropertyClassObject(s, &handler);
  f.SetupEdits();
  EXPECT_TRUE(f.RBObjectsRight->isChecked());
  f.SetHelpCtrlClassMode(true);
  EXPECT_EQ(f.EDName->text(), QStringLiteral("Borehole log"));
  EXPECT_DOUBLE_EQ(f.EDWideUser->Value(), 30.0);
  EXPECT_TRUE(Posted().isEmpty());
}

// --- the objects of a scene

TEST_F(SectionSettingFrames, TheObjectsOfASceneAreCheckedByTheirSceneIds) {
  TGClass_SectionScene* s = Scene(QLOT_DrawVarText);
  ASSERT_NE(s, nullptr);
  TGClass_SectionObject* b = Placed(2, QStringLiteral("B2"));
  // Placed after B2 on purpose, and given the smaller distance below. A list in the order of
  // placing would start with B2, one sorted along the line starts with B1.
  TGClass_SectionObject* a = Placed(1, QStringLiteral("B1"));
  Placed(3, QStringLiteral("B3 without frame"), false);
  b->StartDistance = 200, a->StartDistance = 100;  // the list follows the line
  // Sets both objects to a known start, whatever scene ids they received when they were placed: B2
  // does not show the scene and B1 does.
  b->SceneIDs()->DeleteID(s->ID());
  a->SceneIDs()->AddNotExistingID(s->ID());
  // The frame is given the scene's list of objects and finds the scene and the section from there.
  auto* f = Open<TGFRM_SectionSceneObjects>(s->SectionSceneObjects.get(), QStringLiteral("TGFRM_SectionSceneObjects"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->SectionScene, s);
  EXPECT_EQ(f->Section, section);
  ASSERT_EQ(f->ObjectsView->count(), 2) << "only objects that can be drawn";
  EXPECT_EQ(f->ObjectsView->item(0)->text(), QStringLiteral("B1")) << "sorted along the line";
  EXPECT_EQ(f->ObjectsView->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(f->ObjectsView->item(1)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(f->EdOX->isEnabled()) << "no item selected";
  // Checking an object that already shows the scene posts nothing.
  f->ItemChanged(f->ObjectsView->item(0));
  EXPECT_TRUE(Posted().isEmpty());
  // Changing the mark makes the list report the item, and the handler adds the scene's id to the
  // object.
  f->ObjectsView->item(1)->setCheckState(Qt::Checked);
  EXPECT_TRUE(b->SceneIDs()->HasID(s->ID()));
  EXPECT_EQ(Posted(), QList<qint64>{227});
  // A position: 2.5 mm stored as 25, shown as 2 at the next fill.
  f->ObjectsView->setCurrentRow(1);
  EXPECT_TRUE(f->EdOX->isEnabled());
  EXPECT_TRUE(f->EdOY->isEnabled()) << "a text scene has a vertical offset";
  f->EdOX->SetValue(2.5);
  // The entry for this scene has to exist before its X is read, hence the ASSERT; typing the
  // offset must have created it.
  ASSERT_NE(b->ScenePositions()->FindPosition(s->ID()), nullptr);
  EXPECT_EQ(b->ScenePositions()->FindPosition(s->ID())->X(), 25);
  EXPECT_EQ(Posted(), QList<qint64>{228});
  f->SetupEdits();
  // Filling builds the list anew, so the row is selected again before the offset of B2 is read.
  f->ObjectsView->setCurrentRow(1);
  EXPECT_DOUBLE_EQ(f->EdOX->Value(), 2.0);
  f->resize(320, 360);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_SectionSceneObjects")).isEmpty());
  // All off, all on.
  f->SB_Delete->click();
  EXPECT_FALSE(a->SceneIDs()->HasID(s->ID()));
  EXPECT_EQ(f->ObjectsView->item(0)->checkState(), Qt::Unchecked);
  f->SB_Add->click();
  EXPECT_TRUE(a->SceneIDs()->HasID(s->ID()));
  EXPECT_TRUE(b->SceneIDs()->HasID(s->ID()));
  EXPECT_EQ(Posted(), (QList<qint64>{227, 227}));
}

TEST_F(SectionSettingFrames, TheObjectsFrameOfALogSceneHasNoVerticalOffsetAndWithoutASceneFillsNothing) {
  TGClass_SectionScene* s = Scene(QLOT_DrawLog);
  Placed(1, QStringLiteral("B1"));
  TGFRM_SectionSceneObjects f(nullptr);
  f.SetPropertyClassObject(s->SectionSceneObjects.get(), &handler);
  f.SetupEdits();
  f.ObjectsView->setCurrentRow(0);
  EXPECT_TRUE(f.EdOX->isEnabled());
  EXPECT_FALSE(f.EdOY->isEnabled());
  EXPECT_FALSE(f.LBY->isEnabled());
  // Options of another class serve as an object that leads to no scene. The frame must stay empty
  // and ignore input without failing.
  TQuarloPtr<TGClass_SectionObjectInfoOptions> other = TGClass_SectionObjectInfoOptions::CreateRoot();
  TGFRM_SectionSceneObjects none(nullptr);
  none.SetPropertyClassObject(other.get(), &handler);
  none.SetupEdits();
  EXPECT_EQ(none.ObjectsView->count(), 0);
  none.EdOX->SetValue(3);
  EXPECT_TRUE(Posted().isEmpty());
}

// --- the elevation settings

TEST_F(SectionSettingFrames, TheElevationSettingsWorkOnTheOwningSection) {
  TGClass_SectionParams* p = section->SectionParams();
  ASSERT_NE(p->SectionElevationOptions(), nullptr);
  // The values live in the section's parameters, while the frame is opened for the elevation
  // options inside them. It has to find the owning section to read and write them.
  p->SetCalculateAbsoluteVar(QStringLiteral("NN_KORR"));
  p->SetCutGOK(true);
  p->SetCutGOKValue(12.5);
  auto* f = Open<TGFRM_SectionElevationOptions>(p->SectionElevationOptions(),
                                                QStringLiteral("TGFRM_SectionElevationOptions"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Section, section);
  // The absolute cut is off and the cut at ground level on, so each value can be edited just when
  // its own box is checked.
  EXPECT_FALSE(f->EDCut->isEnabled());
  EXPECT_TRUE(f->EDCutGOK->isEnabled());
  EXPECT_DOUBLE_EQ(f->EDCutGOK->Value(), 12.5);
  // The field lists: the empty entry first, the entry whose last brackets hold the field.
  const QStringList fields = {QStringLiteral("Slope [deg] [ANGLE]"), QStringLiteral("Correction [NN_KORR]"),
                              QStringLiteral("Elevation [ZKOORD]")};
  // Called with a fixed list, so no object data has to be loaded to get field names.
  f->FillFieldLists(fields);
  // Three fields and the empty entry in front, which lets the user choose no field. The list for
  // the angle has no such entry and holds 3.
  ASSERT_EQ(f->NNFields->count(), 4);
  EXPECT_TRUE(f->NNFields->itemText(0).isEmpty());
  EXPECT_EQ(f->NNFields->currentText(), QStringLiteral("Correction [NN_KORR]"));
  EXPECT_EQ(f->CBAngle->count(), 3);
  EXPECT_TRUE(Posted().isEmpty());
  // This entry has two pairs of brackets. Taking the first would store "deg"; the last one holds
  // the field.
  f->NNFields->setCurrentIndex(f->NNFields->findText(QStringLiteral("Slope [deg] [ANGLE]")));
  EXPECT_EQ(p->CalculateAbsoluteVar(), QStringLiteral("ANGLE"));
  f->NNFields->setCurrentIndex(0);
  EXPECT_TRUE(p->CalculateAbsoluteVar().isEmpty());
  EXPECT_EQ(Posted(), (QList<qint64>{228, 228}));
  // The box also takes text that is not in its list, and stores it without the blanks around it.
  f->CBAngle->setEditText(QStringLiteral(" NEIGUNG "));
  EXPECT_EQ(p->ScaleParams()->AngleField(), QStringLiteral("NEIGUNG"));
  f->UseAngle->click();
  EXPECT_TRUE(p->ScaleParams()->UseAngleInGraphic());
  f->CBCut->click();
  EXPECT_TRUE(p->CutAbsolute());
  EXPECT_TRUE(f->EDCut->isEnabled());
  // Stored as typed, without a factor, and values below zero are allowed.
  f->EDCut->SetValue(-3.25);
  EXPECT_DOUBLE_EQ(p->CutAbsoluteValue(), -3.25);
  f->CBCutGOK->click();
  EXPECT_FALSE(p->CutGOK());
  EXPECT_FALSE(f->EDCutGOK->isEnabled());
  // The number of codes is left open. What counts is that something was posted and that each code
  // is 225.
  const QList<qint64> codes = Posted();
  ASSERT_FALSE(codes.isEmpty());
  for (qint64 c : codes) EXPECT_EQ(c, 225);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_SectionElevationOptions")).isEmpty());
  // An object of no section: nothing filled, every edit ignored.
  TQuarloPtr<TGClass_SectionParams> alone = TGClass_SectionParams::CreateRoot();
  TGFRM_SectionElevationOptions none(nullptr);
  none.SetPropertyClassObject(alone->SectionElevationOptions(), &handler);
  none.SetupEdits();
  EXPECT_EQ(none.Section, nullptr);
  EXPECT_EQ(none.NNFields->count(), 0);
  // The box itself may change, but with no section behind the frame nothing is written to the
  // parameters and nothing is posted.
  none.CBCut->click();
  EXPECT_FALSE(alone->CutAbsolute());
  EXPECT_TRUE(Posted().isEmpty());
}

// --- the scenes

TEST_F(SectionSettingFrames, ScenesAreSavedToAFileAndLoadedIntoASection) {
  TFakeDialogs dialogs;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("scenes.qsz"));
  TGClass_SectionScenes* scenes = section->SectionScenes();
  scenes->AddScene(QStringLiteral("Log"), QLOT_DrawLog, ssot_user);
  scenes->AddScene(QStringLiteral("Name"), QLOT_DrawVarText, ssot_user);
  // Counted and not assumed to be 2, so scenes the section may already hold do not disturb the
  // test.
  const qsizetype saved = scenes->Count();
  auto* f = Open<TGFRM_SectionScenes>(scenes, QStringLiteral("TGFRM_SectionScenes"));
  ASSERT_NE(f, nullptr);
  f->resize(360, 320);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_SectionScenes")).isEmpty());
  // Answers the next file dialog with this path, so the button runs its whole course without a
  // user.
  dialogs.FileAnswers = {file};
  f->BTSave->click();
  ASSERT_TRUE(QFileInfo::exists(file));
  ASSERT_EQ(dialogs.SaveRequests.size(), 1);
  EXPECT_TRUE(Posted().isEmpty());
  // Another section takes them, and every object uses every scene.
  TQuarloPtr<TGClass_Graphic> other = TGClass_Graphic::CreateRoot();
  TGClass_Section* target = other->MasterCrossNeed();
  TGClass_SectionScene* kept = target->SectionScenes()->AddScene(QStringLiteral("Old"), QLOT_DrawDepthScale, ssot_left);
  ASSERT_NE(kept, nullptr);
  // From here on Placed works on the second document. The object's scene ids are emptied
  // afterwards, so the ids found at the end must come from the load.
  section = target;
  TGClass_SectionObject* o = Placed(1, QStringLiteral("B1"));
  while (o->SceneIDs()->Count() > 0) o->SceneIDs()->DeleteID(o->SceneIDs()->GetID(0));
  auto* g = Open<TGFRM_SectionScenes>(target->SectionScenes(), QStringLiteral("TGFRM_SectionScenes"));
  ASSERT_NE(g, nullptr);
  dialogs.FileAnswers = {file};
  g->BtLoad->click();
  // The loaded scenes replace the existing ones. Had they been added, the count would also include
  // the scene "Old".
  ASSERT_EQ(target->SectionScenes()->Count(), saved);
  EXPECT_EQ(target->SectionScenes()->Scene(saved - 1)->SceneName(), QStringLiteral("Name"));
  for (qsizetype i = 0; i < saved; ++i) {
    EXPECT_NE(target->SectionScenes()->Scene(i)->SceneName(), QStringLiteral("Old")) << i;
    EXPECT_TRUE(o->SceneIDs()->HasID(target->SectionScenes()->Scene(i)->ID())) << i;
  }
  EXPECT_EQ(Posted(), QList<qint64>{226});
  ASSERT_FALSE(dialogs.OpenRequests.isEmpty());
  EXPECT_FALSE(dialogs.SaveRequests.front().Filters.isEmpty());
  EXPECT_EQ(dialogs.SaveRequests.front().Filters, dialogs.OpenRequests.back().Filters)
      << "saving offers the kind of file that loading reads";
  // The second document is a local of this test and would be destroyed before TearDown gets to
  // delete the frame that shows it.
  frame.reset();  // the frames go before the documents they show
}

TEST_F(SectionSettingFrames, AFileWithoutScenesOrADamagedOneLeavesTheScenes) {
  TFakeDialogs dialogs;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TGClass_SectionScenes* scenes = section->SectionScenes();
  scenes->AddScene(QStringLiteral("Log"), QLOT_DrawLog, ssot_user);
  const qsizetype count = scenes->Count();
  auto* f = Open<TGFRM_SectionScenes>(scenes, QStringLiteral("TGFRM_SectionScenes"));
  ASSERT_NE(f, nullptr);
  // No scene in the file.
  const QString empty = dir.filePath(QStringLiteral("empty.qsz"));
  // A valid file that holds an empty list. Loading it must not replace the scenes with nothing,
  // and it reports no change.
  TGClass_SectionScenes::CreateRoot()->SaveQuarloClassToFile(empty);
  dialogs.FileAnswers = {empty};
  f->BtLoad->click();
  EXPECT_EQ(scenes->Count(), count);
  EXPECT_TRUE(Posted().isEmpty());
  // A damaged file: a clear error, the scenes as they were.
  const QString whole = dir.filePath(QStringLiteral("whole.qsz"));
  scenes->SaveQuarloClassToFile(whole);
  QFile in(whole);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  in.close();
  const QString damaged = dir.filePath(QStringLiteral("damaged.qsz"));
  QFile out(damaged);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes.left(bytes.size() / 2));  // cut off in the middle
  out.close();
  dialogs.FileAnswers = {damaged};
  // The handler is called directly so that the exception arrives here. Sent through a click it
  // would have to pass Qt's signal code, which does not support exceptions.
  EXPECT_THROW(f->BtLoadClick(), EQuarloError);
  EXPECT_EQ(scenes->Count(), count);
  // The count alone would not notice scenes that were replaced by the same number of others, so
  // the last name is checked too.
  EXPECT_EQ(scenes->Scene(count - 1)->SceneName(), QStringLiteral("Log"));
  EXPECT_TRUE(Posted().isEmpty());
  // Scenes of no section: Load asks nothing.
  TQuarloPtr<TGClass_SectionScenes> alone = TGClass_SectionScenes::CreateRoot();
  TGFRM_SectionScenes lone(nullptr);
  lone.SetPropertyClassObject(alone.get(), &handler);
  lone.SetupEdits();
  // The number of dialogs asked so far. It must not grow, as the button has to return before it
  // asks for a file when there is no section to load into.
  const qsizetype asked = dialogs.OpenRequests.size();
  lone.BtLoad->click();
  EXPECT_EQ(dialogs.OpenRequests.size(), asked);
}

// The Load button clicked as a user does with a cut scene file: the error box, the scenes
// byte for byte as before, and the next click loads a whole file.
TEST_F(SectionSettingFrames, TheLoadButtonShowsADamagedFileInTheErrorBoxAndTheNextClickLoads) {
  TFakeDialogs dialogs;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TGClass_SectionScenes* scenes = section->SectionScenes();
  scenes->AddScene(QStringLiteral("Log"), QLOT_DrawLog, ssot_user);
  const QString whole = dir.filePath(QStringLiteral("whole.qsz"));
  scenes->SaveQuarloClassToFile(whole);
  // Added after the file was written, so the section holds one scene more than the file. A
  // successful load then shows as a count smaller by one.
  scenes->AddScene(QStringLiteral("Name"), QLOT_DrawVarText, ssot_user);
  QFile in(whole);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  in.close();
  const QString cut = dir.filePath(QStringLiteral("cut.qsz"));
  QFile out(cut);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes.left(bytes.size() / 2));
  out.close();
  auto* f = Open<TGFRM_SectionScenes>(scenes, QStringLiteral("TGFRM_SectionScenes"));
  ASSERT_NE(f, nullptr);
  f->resize(360, 320);
  f->show();
  // The whole section as bytes, not just its scenes, so that a load that fails halfway cannot
  // leave any stored change behind unnoticed.
  const QByteArray model = section->SaveQuarloClassToBytes();
  const qsizetype count = scenes->Count();
  dialogs.FileAnswers = {cut};
  // The error raised while loading must end up in a message box here, and the test goes on after
  // the click.
  ClickAsUser(f->BtLoad);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].DlgType, mtError);
  // The text names the file, so the user can tell which one could not be read.
  EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("cut.qsz"))) << dialogs.Messages[0].Text.toStdString();
  EXPECT_EQ(section->SaveQuarloClassToBytes(), model);
  EXPECT_EQ(scenes->Count(), count);
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_TRUE(f->isVisible());
  dialogs.FileAnswers = {whole};
  ClickAsUser(f->BtLoad);
  // Still the one box from the first click, so the second load reported no error.
  EXPECT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(scenes->Count(), count - 1);
  EXPECT_EQ(Posted(), QList<qint64>{226});
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("ClickedHandlerErrors_SectionScenes")).isEmpty());
}
