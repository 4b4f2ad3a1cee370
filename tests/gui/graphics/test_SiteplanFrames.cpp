// The site-plan scenario frames, found through the registry on a plan of a graphic: one
// scene's name, visibility and offset (held within its 16-bit field, tenths cut off when
// shown), loading and saving a plan scenario file (a damaged file raises and changes
// nothing), and the labelling options.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/FakeDialogs.h"
#include "base/SysFormat.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "gui/graphics/FRM_Section.h"
#include "gui/graphics/FRM_SitePlan.h"
#include "gui/graphics/FRM_SitePlanParams.h"
#include "gui/graphics/FRM_SiteplanCalculationOptions.h"
#include "gui/graphics/FRM_SiteplanScene.h"
#include "gui/graphics/FRM_SiteplanScenes.h"
#include "objectmodel/TG_StringResources.h"
#include "support/PropertyChangeReceiver.h"
#include "support/TestPaths.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"

namespace {

using quarlo_test::RunPosted;
using quarlo_test::TChangeReceiver;

// Opens the property frames of a site plan, acts on them as a user would, and checks what reaches
// the model objects and which change codes are posted. Open looks up the frame class for an object
// in the registry, creates the frame, binds it to the object and the shared handler, and fills its
// edits. A test then clicks or types, reads the model back and collects the codes with Posted,
// which also empties the list for the next step. The member frame holds one open frame at a time,
// so a second Open destroys the first.
class SiteplanFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded only when no earlier test in the process has already done so.
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterGraphicDocumentClasses();
    graphic = TGClass_Graphic::CreateRoot();
    plan = graphic->MasterSitePlanNeed();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use plan without
    // checking it again.
    ASSERT_NE(plan, nullptr);
    handler.MsgHandler = &receiver;
    handler.MsgIdent = QuarloPropertyChangeMessage();
    RegisterGraphicFrames(classes);
  }
  // The frame goes first, while the objects and the handler it is bound to still exist. Messages
  // still queued are then delivered while receiver is alive. The language is put back because the
  // picture tests end in German.
  void TearDown() override {
    frame.reset();
    RunPosted();
    UserLanguage = gstr_english;
  }
  // T has to be the class that the registry picks for AObject, because the static_cast below
  // relies on it. The pointer returned belongs to the member frame and is valid only until the
  // next Open or reset.
  template <class T>
  T* Open(TG_Quarlo* AObject, const char* AName) {
    TQ3PropertyFrameClass cls = classes.FindClass(AObject, nullptr);
    EXPECT_EQ(cls, GraphicFrameClassByName(QString::fromLatin1(AName))) << AName;
    EXPECT_EQ(cls, FrameClassOf<T>()) << AName;
    if (!cls) return nullptr;
    frame.reset(cls->Create(nullptr));
    auto* f = static_cast<T*>(frame.get());
    f->SetPropertyClassObject(AObject, &handler);
    f->SetupEdits();
    // Throws away whatever creating and filling the frame posted, so a test starts from an empty
    // list.
    Posted();
    return f;
  }
  // Codes arrive through the event queue, so the queue is run before the list is read. The
  // exchange leaves the list empty, and a check therefore sees only the codes since the previous
  // call.
  QList<qint64> Posted() {
    RunPosted();
    return std::exchange(receiver.Codes, {});
  }
  static void LoadForm(TG_Quarlo& AObject, const QString& AClass) {
    const QString file = QuarloFixturesFolder() + QStringLiteral("/forms/") + AClass + QStringLiteral("/object.bin");
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    AObject.LoadQuarloClassFromFile(file, true);
  }
  // A new collection brings its default scenes: this one holds none.
  static TQuarloPtr<TGClass_SitePlanScenes> Emptied(TQuarloPtr<TGClass_SitePlanScenes> AScenes) {
    while (AScenes->Count() > 0) AScenes->FreeCollectionItem(AScenes->Scene(0));
    // The collection is passed in and handed back, so a new one can be emptied and stored in a
    // single expression.
    return AScenes;
  }
  // Tests write numbers with a point; it becomes the decimal separator in force, so "2.5" is typed
  // as "2,5" where that is a comma. Setting the text is not typing, hence the signal is emitted by
  // hand.
  static void Type(TQuarloSpinEdit* E, const QString& Text) {
    E->setText(QString(Text).replace(u'.', FormatSettings().DecimalSeparator));
    emit E->UserChanged();
  }
  TQuarloPtr<TGClass_Graphic> graphic;
  TGClass_SitePlan* plan = nullptr;
  TChangeReceiver receiver;
  TQuarloFrameHandler handler;
  TQuarloFrameClasses classes;
  // Declared last and so destroyed first, before the handler and the graphic that an open frame
  // refers to.
  std::unique_ptr<TQ3PropertyFrame> frame;
};

TEST_F(SiteplanFrames, OneSceneFromItsStoredForm) {
  TGClass_SitePlanScene* scene = plan->Scenes()->AddScene(QStringLiteral("Symbols"), QLOT_DrawSymbol);
  ASSERT_NE(scene, nullptr);
  LoadForm(*scene, QStringLiteral("TGClass_SitePlanScene"));
  scene->PrepareScene(QLOT_DrawSymbol);
  // Taken after PrepareScene, so that the comparison below covers only what opening the frame
  // does.
  const QByteArray before = scene->SaveQuarloClassToBytes();
  auto* f = Open<TGFRM_SiteplanScene>(scene, "TGFRM_SiteplanScene");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(scene->SaveQuarloClassToBytes(), before) << "filling stores nothing";
  EXPECT_EQ(f->EDName->text(), scene->SceneName());
  scene->SetOffsetX(5);
  scene->SetOffsetY(-27);
  // The offsets were set on the scene directly; the edits show them only after being filled again.
  f->SetupEdits();
  // Offsets are stored in tenths of a millimetre. 5 is 0.5 mm and shows as 0; -27 is -2.7 mm and
  // shows as -2, cut towards zero, where rounding down would give -3.
  EXPECT_EQ(f->EdOX->Value(), 0) << "0.5 mm shows as 0";
  EXPECT_EQ(f->EdOY->Value(), -2);
  EXPECT_TRUE(Posted().isEmpty());
  // 2.5 gives 25 and 3276.7 gives 32767, the largest value that fits. 5000 would be 50000 and
  // stops at 32767; -10000 would be -100000 and stops at -32768. -0.25 gives -2.5, stored as -2.
  struct Case {
    const char* typed;
    qint16 stored;
  } cases[] = {{"2.5", 25}, {"-0.25", -2}, {"3276.7", 32767}, {"5000", 32767}, {"-10000", -32768}};
  for (const Case& c : cases) {
    Type(f->EdOX, QString::fromLatin1(c.typed));
    EXPECT_EQ(scene->OffsetX(), c.stored) << c.typed << ": ten times the millimetres, held within 16 bits";
  }
  // One code for each of the five typed values, also for those held at a limit.
  EXPECT_EQ(Posted(), QList<qint64>(5, 240));
  f->CBVisible->click();
  // The starting state comes from the stored form, so the scene is compared with the box and not
  // with a fixed value.
  EXPECT_EQ(scene->Visible(), f->CBVisible->isChecked());
  EXPECT_EQ(Posted(), QList<qint64>{241});
  f->EDName->setText(QStringLiteral("Wells  "));
  EXPECT_EQ(scene->SceneName(), QStringLiteral("Wells"));
  EXPECT_EQ(Posted(), QList<qint64>{293});
}

// The offset fields depend on the kind of scene: the symbol scene of the test before accepts typed
// offsets, a line scene has both fields disabled.
TEST_F(SiteplanFrames, LineScenesHaveNoOffset) {
  TGClass_SitePlanScene* line = plan->Scenes()->AddScene(QStringLiteral("Line"), QLOT_DrawLine);
  ASSERT_NE(line, nullptr);
  auto* f = Open<TGFRM_SiteplanScene>(line, "TGFRM_SiteplanScene");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->EdOX->isEnabled());
  EXPECT_FALSE(f->EdOY->isEnabled());
}

TEST_F(SiteplanFrames, LoadingAScenarioFile) {
  TFakeDialogs dialogs;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TGClass_SitePlanScenes* scenes = plan->Scenes();
  while (scenes->Count() > 0) scenes->FreeCollectionItem(scenes->Scene(0));
  // One known scene, so that a failed load which cleared or added anything would show in the saved
  // bytes.
  scenes->AddScene(QStringLiteral("Kept"), QLOT_DrawSymbol);
  auto* f = Open<TGFRM_SiteplanScenes>(scenes, "TGFRM_SiteplanScenes");
  ASSERT_NE(f, nullptr);
  const QByteArray kept = scenes->SaveQuarloClassToBytes();
  // A file of two scenes, written by the frame.
  TQuarloPtr<TGClass_SitePlanScenes> other = Emptied(TGClass_SitePlanScenes::CreateRoot());
  // The layer number 9 goes into the file on purpose: only then does the 0 found after loading
  // show that the stored number was not taken over.
  other->AddScene(QStringLiteral("Frame"), QLOT_DrawRectangle)->SetGraphicLayerID(9);
  other->AddScene(QStringLiteral("Text"), QLOT_DrawText);
  const QString file = dir.filePath(QStringLiteral("two.qpz"));
  other->SaveQuarloClassToFile(file);
  // A damaged file: a clear error, the scenes as they were.
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  in.close();
  // A file of 200 bytes would be cut to 100, 9 and 199 bytes; even one missing byte at the end has
  // to be noticed. The 9 is cast because the braced list needs a single element type.
  for (qsizetype cut : {bytes.size() / 2, qsizetype(9), bytes.size() - 1}) {
    const QString damaged = dir.filePath(QStringLiteral("damaged.qpz"));
    // Opening for writing only empties an existing file, so the same name serves all three cuts.
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(cut));
    out.close();
    dialogs.FileAnswers = {damaged};
    // Called directly instead of through click(), because an exception must not pass through Qt's
    // signal delivery.
    EXPECT_THROW(f->BtLoadClick(), EQuarloError) << cut;
    EXPECT_EQ(scenes->SaveQuarloClassToBytes(), kept) << "a damaged file changes nothing: " << cut;
  }
  EXPECT_TRUE(Posted().isEmpty());
  dialogs.FileAnswers = {file};
  f->BtLoad->click();
  // Two and not three: the load replaces "Kept" instead of adding to it.
  ASSERT_EQ(scenes->Count(), 2);
  EXPECT_EQ(scenes->Scene(0)->SceneName(), QStringLiteral("Frame"));
  EXPECT_EQ(scenes->Scene(0)->GraphicLayerID(), 0) << "the loaded scenes get their layers anew";
  // The whole load posts a single code, not one per scene.
  EXPECT_EQ(Posted(), QList<qint64>{238});
  // Saving writes the collection that a load reads back.
  const QString saved = dir.filePath(QStringLiteral("saved.qpz"));
  dialogs.FileAnswers = {saved};
  f->BTSave->click();
  // Not emptied first, so the load also has to replace the default scenes of a new collection.
  TQuarloPtr<TGClass_SitePlanScenes> back = TGClass_SitePlanScenes::CreateRoot();
  back->LoadQuarloClassFromFile(saved, true);
  EXPECT_EQ(back->Count(), 2);
  // back() must not be called on an empty list, so this check has to stop the test.
  ASSERT_FALSE(dialogs.SaveRequests.isEmpty());
  EXPECT_FALSE(dialogs.SaveRequests.back().Filters.isEmpty());
  EXPECT_EQ(dialogs.SaveRequests.back().Filters, dialogs.OpenRequests.back().Filters)
      << "saving offers the kind of file that loading reads";
  // Scenes of no plan: Load asks nothing.
  TQuarloPtr<TGClass_SitePlanScenes> alone = TGClass_SitePlanScenes::CreateRoot();
  // A second frame on the stack, apart from the member frame. It is declared after the collection
  // it shows and so is destroyed before it.
  TGFRM_SiteplanScenes lone(nullptr);
  lone.SetPropertyClassObject(alone.get(), &handler);
  lone.SetupEdits();
  // Earlier loads have already left requests in the list, so only a change in its size tells
  // whether the click asked for a file.
  const qsizetype asked = dialogs.OpenRequests.size();
  lone.BtLoad->click();
  EXPECT_EQ(dialogs.OpenRequests.size(), asked);
}

TEST_F(SiteplanFrames, LabellingOptions) {
  TGClass_SitePlanParams* params = plan->Params();
  LoadForm(*params, QStringLiteral("TGClass_SitePlanParams"));
  params->SetCTPMaxTickLen(15);
  // The options object stands between the frame and the parameters: the frame is bound to options,
  // while the checks below read the values from params.
  auto options = TGClass_SiteplanCalculationOptions::CreateRuntime(params);
  auto* f = Open<TGFRM_SiteplanCalculationOptions>(options.get(), "TGFRM_SiteplanCalculationOptions");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->CBIgnoreLimits->isChecked(), params->CTPIgnoreLimits());
  EXPECT_EQ(f->EDML->IntValue(), int(params->CTPMaxTickLen()));
  // prop is the number under which GetPVBoolean reads the parameter that belongs to the box.
  struct Case {
    TQuarloCheckBox* box;
    int prop;
  } cases[] = {{f->CBIgnoreLimits, 6}, {f->CBIgnoreOverlapping, 7}, {f->CBTickToSymbolCenter, 9},
               {f->CBTextAlignToTick, 14}};
  for (const Case& c : cases) {
    c.box->click();
    EXPECT_EQ(params->GetPVBoolean(c.prop), c.box->isChecked()) << c.prop;
  }
  Type(f->EDML, QStringLiteral("99"));
  // The typed 99 is held at the upper limit of 50.
  EXPECT_EQ(params->CTPMaxTickLen(), 50);
  // Four box clicks and one typed length make five codes.
  EXPECT_EQ(Posted(), QList<qint64>(5, 243));
  // Without parameters: nothing filled, nothing stored, the code still posted.
  TQuarloPtr<TGClass_SiteplanCalculationOptions> lone = TGClass_SiteplanCalculationOptions::CreateRoot();
  TGFRM_SiteplanCalculationOptions g(nullptr);
  g.SetPropertyClassObject(lone.get(), &handler);
  g.SetupEdits();
  g.CBIgnoreLimits->click();
  EXPECT_EQ(Posted(), QList<qint64>{243});
}

TEST_F(SiteplanFrames, Pictures) {
  TGClass_SitePlanScene* scene = plan->Scenes()->AddScene(QStringLiteral("Symbols"), QLOT_DrawSymbol);
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    UserLanguage = language;
    const QString s = QLatin1String(suffix);
    // Opened anew after the language is set, so the frame is built and filled in that language.
    // The pointer is dead as soon as the next Open replaces the frame.
    auto* one = Open<TGFRM_SiteplanScene>(scene, "TGFRM_SiteplanScene");
    EXPECT_FALSE(SaveTestPicture(*one, QStringLiteral("TGFRM_SiteplanScene_") + s).isEmpty());
    auto* all = Open<TGFRM_SiteplanScenes>(plan->Scenes(), "TGFRM_SiteplanScenes");
    EXPECT_FALSE(SaveTestPicture(*all, QStringLiteral("TGFRM_SiteplanScenes_") + s).isEmpty());
    auto options = TGClass_SiteplanCalculationOptions::CreateRuntime(plan->Params());
    auto* opt = Open<TGFRM_SiteplanCalculationOptions>(options.get(), "TGFRM_SiteplanCalculationOptions");
    EXPECT_FALSE(SaveTestPicture(*opt, QStringLiteral("TGFRM_SiteplanCalculationOptions_") + s).isEmpty());
    // options ends with this pass of the loop, so the frame bound to it has to go before that.
    frame.reset();
  }
}

}  // namespace

namespace {

// Adds nothing to the fixture; the separate suite name lets both groups have a test called
// Pictures.
class SitePlanMainFrames : public SiteplanFrames {};

TEST_F(SitePlanMainFrames, DefiningWidthAndHeightTakesThePlanSize) {
  TGClass_SitePlanParams* params = plan->Params();
  LoadForm(*params, QStringLiteral("TGClass_SitePlanParams"));
  params->SetDefineMapSize(false);
  // Differs from the plan size set below, so the copying done by the click can be seen.
  params->SetMapSizeX(1000);
  params->SetMapSizeY(1000);
  plan->PlanLCMM = 1500;
  plan->PlanHCMM = 2250;
  auto* f = Open<TGFRM_SitePlanParams>(params, "TGFRM_SitePlanParams");
  ASSERT_NE(f, nullptr);
  // The frame itself is never shown, so isVisible() would be false for both panels; isVisibleTo
  // tells which one would appear with the frame.
  EXPECT_TRUE(f->PNScale->isVisibleTo(f));
  EXPECT_FALSE(f->PNSize->isVisibleTo(f));
  f->RBSizePaper->click();
  EXPECT_TRUE(params->DefineMapSize());
  EXPECT_EQ(params->MapSizeX(), 1500) << "the plan's present size becomes the defined one";
  EXPECT_EQ(params->MapSizeY(), 2250);
  // Sizes are stored in hundredths of a centimetre: 1500 shows as 15 cm.
  EXPECT_DOUBLE_EQ(f->EDWidth->Value(), 15);
  EXPECT_TRUE(f->PNSize->isVisibleTo(f));
  EXPECT_FALSE(f->PNScale->isVisibleTo(f));
  EXPECT_EQ(Posted(), QList<qint64>{235});
  Type(f->EDHeight, QStringLiteral("12.345"));
  // 12.345 times 100 is 1234.5; rounding the half upwards would store 1235.
  EXPECT_EQ(params->MapSizeY(), 1234) << "centimetres times 100, halves to even";
  EXPECT_EQ(Posted(), QList<qint64>{235});
}

TEST_F(SitePlanMainFrames, ATypedScaleIsStoredWhenConfirmed) {
  TGClass_SitePlanParams* params = plan->Params();
  params->SetDefineMapSize(false);
  params->SetMapScale(25000);
  auto* f = Open<TGFRM_SitePlanParams>(params, "TGFRM_SitePlanParams");
  ASSERT_NE(f, nullptr);
  f->EdMapScale->setText(QStringLiteral("5000"));
  emit f->EdMapScale->UserChanged();
  EXPECT_DOUBLE_EQ(params->MapScale(), 25000) << "keystrokes alone store nothing";
  EXPECT_TRUE(Posted().isEmpty());
  // The frame is not on screen and has no real focus to lose, so the event is sent to the field
  // directly. sendEvent returns after it was handled, and the value can be checked at once.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(f->EdMapScale, &out);
  EXPECT_DOUBLE_EQ(params->MapScale(), 5000) << "leaving the field stores it";
  EXPECT_EQ(Posted(), QList<qint64>{235});
}

TEST_F(SitePlanMainFrames, ThePositionCountsTowardsTheSmallestFormat) {
  TGClass_SitePlanParams* params = plan->Params();
  params->SetXPosition(0);
  params->SetYPosition(0);
  // 20.5 by 28 cm, which fits A4 (21 by 29.7 cm) with 0.5 cm to spare in width. A position of X =
  // 1 cm makes it 21.5 cm, too wide for A4.
  plan->PlanLCMM = 2050;
  plan->PlanHCMM = 2800;
  auto* f = Open<TGFRM_SitePlanParams>(params, "TGFRM_SitePlanParams");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->ST4LBMinT->text().startsWith(QLatin1String("A4 "))) << f->ST4LBMinT->text().toStdString();
  EXPECT_EQ(f->ST4LBSLC->text(), QStringLiteral(" = ") + QString::number(20.5, 'f', 1).replace(u'.', FormatSettings().DecimalSeparator) + QStringLiteral(" cm"));
  Type(f->ST4REPosX, QStringLiteral("1"));
  EXPECT_EQ(params->XPosition(), 100);
  EXPECT_FALSE(f->ST4LBMinT->text().startsWith(QLatin1String("A4 "))) << "an A4 plan at X = 1 cm no longer fits A4";
  EXPECT_EQ(Posted(), QList<qint64>{293});
}

TEST_F(SitePlanMainFrames, ThePlanFrame) {
  auto* f = Open<TGFRM_SitePlan>(plan, "TGFRM_SitePlan");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->BTS->text(), QStringLiteral("Start"));
  EXPECT_FALSE(f->BTA->isEnabled()) << "no objects: nothing to break up";
  // Switched off first so that the click below switches it on; the box learns of it through
  // SetupEdits.
  plan->Params()->SetKonfigurePage(false);
  f->SetupEdits();
  // click() does nothing on a disabled button, so the box is enabled by hand for a plan without
  // objects.
  f->CBKPage->setEnabled(true);
  f->CBKPage->click();
  EXPECT_TRUE(plan->Params()->KonfigurePage());
  EXPECT_EQ(Posted(), QList<qint64>{293}) << "a plan without objects needs no new page";
  f->EDName->setText(QStringLiteral("Plan A  "));
  EXPECT_EQ(plan->SitePlanName(), QStringLiteral("Plan A"));
  EXPECT_EQ(Posted(), QList<qint64>{293});
  f->CBUseInLayoutOverview->click();
  EXPECT_EQ(plan->UseInLayoutOverview(), f->CBUseInLayoutOverview->isChecked());
  EXPECT_EQ(Posted(), QList<qint64>{293});
  TFakeDialogs dialogs;
  // Enabled by hand, since the plan has no objects; whether the button stays enabled then tells
  // the No answer from the Yes answer.
  f->BTA->setEnabled(true);
  dialogs.MessageAnswers = {mrNo};
  f->BTAClick();
  EXPECT_TRUE(Posted().isEmpty()) << "No breaks nothing up";
  EXPECT_TRUE(f->BTA->isEnabled());
  dialogs.MessageAnswers = {mrYes};
  f->BTAClick();
  EXPECT_EQ(Posted(), QList<qint64>{242});
  EXPECT_FALSE(f->BTA->isEnabled());
}

TEST_F(SitePlanMainFrames, Pictures) {
  plan->SetSitePlanName(QStringLiteral("Site plan A"));
  plan->PlanLCMM = 1800;
  plan->PlanHCMM = 2400;
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    UserLanguage = language;
    const QString s = QLatin1String(suffix);
    auto* main = Open<TGFRM_SitePlan>(plan, "TGFRM_SitePlan");
    EXPECT_FALSE(SaveTestPicture(*main, QStringLiteral("TGFRM_SitePlan_") + s).isEmpty());
    auto* params = Open<TGFRM_SitePlanParams>(plan->Params(), "TGFRM_SitePlanParams");
    EXPECT_FALSE(SaveTestPicture(*params, QStringLiteral("TGFRM_SitePlanParams_") + s).isEmpty());
    // Closes the last frame before the language changes for the next pass.
    frame.reset();
  }
}

}  // namespace
