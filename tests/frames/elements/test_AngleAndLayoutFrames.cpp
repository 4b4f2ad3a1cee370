// The angle parameter frame (divisions held in one byte) and the favoured layout frame (the
// program-data folder stored as a macro only below it on whole path components).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>

#include "ElementFrameTestSupport.h"
#include "frames/elements/FRM_AngleAndLayoutFrames.h"
#include "base/FakeDialogs.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/pages/TG_Layers.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/Quarlo.ContainerControls.h"
#include "queries/TG_GQConfig.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/DLG_EditMakro.h"
#include "ui/QuarloCxTreeList.h"

using namespace element_frames_test;

namespace {
// Host is a member, so it is built before the test body and outlives the frames made there, which
// hold a pointer to its handler. Each test gets a fresh receiver, and no codes carry over from the
// test before.
class AngleAndLayout : public ::testing::Test {
 protected:
  void SetUp() override { PrepareElementFrameTests(); }
  TFrameHost Host;
};
}  // namespace

TEST_F(AngleAndLayout, AngleParamRoundTrip) {
  auto angle = TGClass_AngleParam::CreateRoot();
  LoadFormFixture(*angle, QStringLiteral("TGClass_AngleParam"));
  // The bytes are taken after the form is loaded and before the frame exists. Comparing them again
  // once the frame is filled shows that filling the edits writes nothing back into the object.
  const QByteArray before = angle->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_AngleParam>(angle.get(), nullptr, "TGFRM_AngleParam", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(angle->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // isHidden tells whether the row itself was hidden. isVisible would also depend on the parent
  // window being shown, so it could not tell the two cases apart here.
  EXPECT_FALSE(frame->pan_ShowName->isHidden()) << "not in a circle chart";
  // Walks down from the angle object at each call, so the count is read from what is stored at
  // that moment and not from a pointer kept from before the edit.
  auto count = [&] { return int(angle->GetSegmentDef()->SimpleSegmentDef()->SegmentCount()); };
  // (typed divisions, stored count): above a byte the count is held at 255, never wrapped.
  const std::pair<const char*, int> rows[] = {{"12", 12}, {"255", 255}, {"256", 255}, {"1000", 255}, {"2", 4}};
  // Cut to one byte, 256 would become 0 and 1000 would become 232; both must give 255 instead. At
  // the lower end 2 is raised to 4. The rows 256 and 1000 leave the stored 255 as it was and still
  // expect one 203, so the code follows the user's edit and not a change of the value.
  for (const auto& [typed, stored] : rows) {
    SCOPED_TRACE(typed);
    Host.Clear();
    Type(frame->ED_DividerCount, QString::fromLatin1(typed));
    EXPECT_EQ(count(), stored);
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
  // Codes() returns the list without emptying it. Without this call the 203 of the last row would
  // stand in front of the three codes expected below.
  Host.Clear();
  // Setting the text is enough to store the title, while the spin edits go through Type, which
  // also emits their user-change signal. The title posts 202; direction and zero position post 203
  // each.
  frame->Edt_ShowName->setText(QStringLiteral("Wind"));
  EXPECT_EQ(angle->Title(), QStringLiteral("Wind"));
  frame->RB_Positiv->click();
  EXPECT_EQ(angle->Direction(), rot_positiv);
  Type(frame->ED_ZeroPos, QStringLiteral("90"));
  EXPECT_EQ(angle->ZeroPosition(), 90);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 203, 203}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_AngleParam")).isEmpty());
  // No object is attached to this frame. Help mode alone has to fill the edits with sample values.
  TGFRM_AngleParam help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.Edt_Formula->text(), QStringLiteral("$WDS:WINDDIR$"));
  EXPECT_EQ(help.ED_ZeroPos->IntValue(), 270);
}

// The parameter's button opens the formula editor: OK stores the edited formula and posts 203,
// Cancel changes nothing.
TEST_F(AngleAndLayout, AngleFormulaThroughTheMacroEditor) {
  auto angle = TGClass_AngleParam::CreateRoot();
  LoadFormFixture(*angle, QStringLiteral("TGClass_AngleParam"));
  auto frame = MakeRegisteredFrame<TGFRM_AngleParam>(angle.get(), nullptr, "TGFRM_AngleParam", Host);
  ASSERT_TRUE(frame);
  // Kept for the last check of the test: the formula must differ from the fixture's at the end, or
  // the OK row could pass without having stored anything.
  const QString before = angle->Formula();
  struct Row {
    const char* Typed;  // the text in the editor
    bool Ok;
  };
  // The two blanks at the end of the first text must be gone once it is stored. The second row
  // starts from the formula the first one left, "$WDS:WINDDIR$ + 10", and Cancel must keep exactly
  // that.
  const Row rows[] = {{"$WDS:WINDDIR$ + 10  ", true}, {"ignored", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Ok);
    Host.Clear();
    const QString old = angle->Formula();
    int shown = 0;
    // The lambda holds references to shown, old and r. The answer is declared after them inside
    // the loop, so its destructor takes the runner away before they go out of scope.
    TModalAnswer answer([&](QDialog& d) {
      // A cast to a reference throws std::bad_cast if some other dialog is run, so a wrong dialog
      // cannot pass unnoticed.
      auto& dlg = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
      ++shown;
      EXPECT_EQ(dlg.FMacro, old);
      EXPECT_TRUE(dlg.windowTitle().endsWith(angle->GetUserClassName()));
      dlg.Makro->setPlainText(QString::fromUtf8(r.Typed));
      if (r.Ok) ClickOK(dlg);
      else ClickCancel(dlg);
      return dlg.result();
    });
    // The handler is called directly with the edit as its sender. The dialog runs within this
    // call, which is why shown is checked at once without running posted events.
    frame->Edt_Formula->OnButtonClick(frame->Edt_Formula);
    EXPECT_EQ(shown, 1);
    const QString expected = r.Ok ? QStringLiteral("$WDS:WINDDIR$ + 10") : old;
    EXPECT_EQ(angle->Formula(), expected);
    EXPECT_EQ(frame->Edt_Formula->text(), expected);
    if (r.Ok) EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    else EXPECT_TRUE(Host.Codes().isEmpty());
  }
  EXPECT_NE(angle->Formula(), before);
}

// Entering the formula edit by mouse or Tab opens the macro editor after the focus event and
// stores what it returns; focus coming back from a closed window opens nothing. The edit takes
// no typing of its own, so that no formula is shown that is not stored.
TEST_F(AngleAndLayout, EnteringTheFormulaEditOpensTheMacroEditor) {
  auto angle = TGClass_AngleParam::CreateRoot();
  LoadFormFixture(*angle, QStringLiteral("TGClass_AngleParam"));
  auto frame = MakeRegisteredFrame<TGFRM_AngleParam>(angle.get(), nullptr, "TGFRM_AngleParam", Host);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->Edt_Formula->isReadOnly());
  int shown = 0;
  // One answer serves the whole loop, so shown counts across all the reasons. The number goes into
  // the formula, so each opening stores a different text and a missed store shows up.
  TModalAnswer answer([&](QDialog& d) {
    auto& dlg = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
    ++shown;
    dlg.Makro->setPlainText(QStringLiteral("$WDS:WINDDIR$ + %1").arg(shown));
    dlg.ButtonOKClick();
    return dlg.result();
  });
  int opened = 0;
  // Traced through: mouse, Tab and Backtab leave the formula ending in 1, 2 and 3. The two reasons
  // after them open nothing, so it must still end in 3 and no code may arrive.
  for (const auto& [reason, opens] : {std::pair{Qt::MouseFocusReason, true}, {Qt::TabFocusReason, true},
                                      {Qt::BacktabFocusReason, true}, {Qt::ActiveWindowFocusReason, false},
                                      {Qt::OtherFocusReason, false}}) {
    Host.Clear();
    QFocusEvent focus(QEvent::FocusIn, reason);
    QCoreApplication::sendEvent(frame->Edt_Formula, &focus);
    // opened has not been raised yet at this point, so the check fails if the editor runs while
    // the focus event is still being delivered. RunPosted below lets the deferred opening happen.
    EXPECT_EQ(shown, opened) << "not inside the focus event";
    RunPosted();
    if (opens) ++opened;
    EXPECT_EQ(shown, opened) << int(reason);
    const QString expected = QStringLiteral("$WDS:WINDDIR$ + %1").arg(opened);
    if (opened) {
      EXPECT_EQ(angle->Formula(), expected) << int(reason);
    }
    if (opens) EXPECT_EQ(Host.Codes(), QList<qint64>{203}) << int(reason);
    else EXPECT_TRUE(Host.Codes().isEmpty()) << int(reason);
  }
}

// Inside a circle chart the labelling row is hidden and the rows below move up into its place.
TEST_F(AngleAndLayout, AngleParamHidesTheLabellingInsideACircleChart) {
  auto circle = TGClass_QXChartCircle::CreateRoot();
  // A plain pointer to the chart's own parameter: circle must stay alive as long as angle and the
  // frame are used.
  TGClass_AngleParam* angle = circle->AngleParam();
  ASSERT_TRUE(angle);
  auto frame = MakeRegisteredFrame<TGFRM_AngleParam>(angle, nullptr, "TGFRM_AngleParam", Host);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->pan_ShowName->isHidden());
  // The three checks together leave no gap: the first panel starts at 0, the second where the
  // first ends, and the frame is as high as the two. A row hidden without moving the rest would
  // fail the first one.
  EXPECT_EQ(frame->PNBasic->y(), 0);
  EXPECT_EQ(frame->Panel_AngleSetttings->y(), frame->PNBasic->height());
  EXPECT_EQ(frame->FramePanel->height(), frame->PNBasic->height() + frame->Panel_AngleSetttings->height());
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_AngleParam_Circle")).isEmpty());
}

TEST(FavouredLayoutFile, TheProgramDataFolderOnWholePathComponents) {
  struct Row {
    const char* File;
    const char* Folder;
    const char* Stored;
  };
  // The folder matches without regard to case, with or without a slash at its end, and with either
  // kind of separator; the separator after it is kept as written. "/srv/QuarloData2" merely begins
  // with the same letters, and in "/other/srv/QuarloData" the folder is not at the start, so both
  // stay unchanged. So does a path when the folder is empty.
  const Row rows[] = {
      {"/srv/QuarloData/layouts/a.qll", "/srv/QuarloData", "$%QUARLOROOT$/layouts/a.qll"},
      {"/SRV/quarlodata/a.qlo", "/srv/QuarloData/", "$%QUARLOROOT$/a.qlo"},
      {"/srv/QuarloData2/x.qll", "/srv/QuarloData", "/srv/QuarloData2/x.qll"},
      {"C:\\Data\\Quarlo\\l.qlo", "c:\\data\\quarlo", "$%QUARLOROOT$\\l.qlo"},
      {"/other/srv/QuarloData/x.qll", "/srv/QuarloData", "/other/srv/QuarloData/x.qll"},
      {"/srv/QuarloData/x.qll", "", "/srv/QuarloData/x.qll"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.File);
    EXPECT_EQ(FavouredLayoutFileWithRoot(QString::fromUtf8(r.File), QString::fromUtf8(r.Folder)),
              QString::fromUtf8(r.Stored));
  }
}

TEST_F(AngleAndLayout, FavouredLayoutRoundTrip) {
  auto fav = TGClass_FavouredLayout::CreateRoot();
  LoadFormFixture(*fav, QStringLiteral("TGClass_FavouredLayout"));
  const QByteArray before = fav->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_FavouredLayout>(fav.get(), nullptr, "TGFRM_FavouredLayout", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(fav->SaveQuarloClassToBytes(), before);
  // The blanks around the file name are not stored. The ending decides about the name edit: a .qll
  // file enables it, and the .qlo file set further down disables it again.
  frame->EDFile->setText(QStringLiteral(" lists.qll "));
  EXPECT_EQ(fav->FavLayoutFile(), QStringLiteral("lists.qll"));
  EXPECT_TRUE(frame->EDName->isEnabled());
  frame->EDName->setText(QStringLiteral("LAYOUT:Log "));
  EXPECT_EQ(fav->FavLayoutName(), QStringLiteral("LAYOUT:Log"));
  frame->EDFile->setText(QStringLiteral("single.qlo"));
  EXPECT_FALSE(frame->EDName->isEnabled());
  // A click flips whatever state the fixture brought, so the stored flag is compared with the box
  // and not with a fixed value.
  frame->CBStart->click();
  EXPECT_EQ(fav->IsStartLayout(), frame->CBStart->isChecked());
  EXPECT_TRUE(Host.Codes().isEmpty()) << "the favoured layout frame posts no code";
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_FavouredLayout")).isEmpty());
  TGFRM_FavouredLayout help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.EDFile->text(), QStringLiteral("Borehole log.qlo"));
}

namespace {
// A layout list with two layouts (unsorted) and one report.
class TFakeLayoutList : public IQuarloLayoutListDocument {
 public:
  void LoadFromFile(const QString&) override {}
  QStringList LayoutNames() const override { return {QStringLiteral("Log B"), QStringLiteral("Log A")}; }
  QStringList ReportNames() const override { return {QStringLiteral("Summary")}; }
};
}  // namespace

// The name's button offers the layouts and reports of the list in the macro editor's choice; OK
// puts the chosen entry into the name, Cancel leaves it.
TEST_F(AngleAndLayout, FavouredLayoutNameChosenFromTheList) {
  // The factory stays set beyond the frame and is taken back at the end of the test, so that other
  // tests do not get the fake list.
  SetLayoutListDocumentFactory([] { return std::make_unique<TFakeLayoutList>(); });
  auto fav = TGClass_FavouredLayout::CreateRoot();
  LoadFormFixture(*fav, QStringLiteral("TGClass_FavouredLayout"));
  auto frame = MakeRegisteredFrame<TGFRM_FavouredLayout>(fav.get(), nullptr, "TGFRM_FavouredLayout", Host);
  ASSERT_TRUE(frame);
  frame->EDFile->setText(QStringLiteral("lists.qll"));
  // This name is not in the list, so the first row has to replace it to pass.
  frame->EDName->setText(QStringLiteral("LAYOUT:Old"));
  struct Row {
    const char* Choice;  // the entry chosen; empty: Cancel
    const char* Stored;
  };
  // The prefix comes from the group of the chosen entry, LAYOUT: or REPORT:. The rows build on
  // each other: Cancel in the last one must leave the name the second one stored.
  const Row rows[] = {{"Log A", "LAYOUT:Log A"}, {"Summary", "REPORT:Summary"}, {"", "REPORT:Summary"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Choice);
    int shown = 0;
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
      ++shown;
      EXPECT_EQ(dlg.windowTitle(), fav->GetUserClassName());
      EXPECT_EQ(dlg.LBFields->text(), QStringLiteral("Available layouts / Available reports:"));
      QTreeWidgetItem* a = dlg.FParameterList->FindNode(QStringLiteral("Log A"), 0, stst_IgnoreCase);
      QTreeWidgetItem* b = dlg.FParameterList->FindNode(QStringLiteral("Log B"), 0, stst_IgnoreCase);
      // The index comparison is reached when both nodes are found under the same parent; the order
      // of && keeps a missing node from being dereferenced.
      EXPECT_TRUE(a && b && a->parent() == b->parent() &&
                  a->parent()->indexOfChild(a) < b->parent()->indexOfChild(b))
          << "the layouts sorted by name";
      if (*r.Choice == 0) {
        ClickCancel(dlg);
        return dlg.result();
      }
      QTreeWidgetItem* n = dlg.FParameterList->FindNode(QString::fromUtf8(r.Choice), 0, stst_IgnoreCase);
      EXPECT_TRUE(n);
      if (n) {
        // Any earlier selection is dropped first, then the node is made both current and selected,
        // so the choice does not depend on which of the two the dialog reads or on the tree's
        // selection mode.
        dlg.FParameterList->clearSelection();
        dlg.FParameterList->setCurrentItem(n);
        n->setSelected(true);
      }
      ClickOK(dlg);
      return dlg.result();
    });
    frame->EDName->OnButtonClick(frame->EDName);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(frame->EDName->text(), QString::fromUtf8(r.Stored));
    EXPECT_EQ(fav->FavLayoutName(), QString::fromUtf8(r.Stored));
  }
  // Host is not cleared anywhere in this test, so this covers the file and name edits as well as
  // all three dialogs.
  EXPECT_TRUE(Host.Codes().isEmpty());
  SetLayoutListDocumentFactory(nullptr);
}

// --- the graphic description and layout snippets ----------------------------------------------

namespace {
// Graphic owns the document; Snippet and Layer are plain pointers into it and are good only while
// it lives. Both are made anew for each test.
class SnippetFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Graphic = TGClass_Graphic::CreateRoot();
    // Gives the document the folder "/data/layouts/", against which chosen snippet files are
    // shortened to their bare names.
    Graphic->SetClassFileName(QStringLiteral("/data/layouts/site.qlo"));
    TGClass_EmbeddedLayouts* list =
        Graphic->GetGraphicExtConfig()->EmbeddedLayoutsConfig()->EmbeddedLayouts();
    Snippet = AddItemOf<TGClass_EmbeddedLayout>(list);
    LoadFormFixture(*Snippet, QStringLiteral("TGClass_EmbeddedLayout"));
    Layer = Graphic->GetGraphicLayers()->GetLayers()->AddNewLayer(QStringLiteral("snippet"));
    Layer->SetEmbeddedLayoutLayer(true);
    // The number ties the snippet to its document layer, and through it a rename or a flag set on
    // the snippet reaches Layer. It is set last, after the form is loaded and the layer has its
    // number.
    Snippet->CurrentLayerID = Layer->Number();
  }
  TQuarloPtr<TGClass_Graphic> Graphic;
  TGClass_EmbeddedLayout* Snippet = nullptr;
  TGClass_Layer* Layer = nullptr;
  TFrameHost Host;
  TFakeDialogs Boxes;
};
}  // namespace

TEST_F(SnippetFrames, GraphicDescriptionAndPreview) {
  // A graphic of its own, since the stored form is loaded over the whole object; the member
  // Graphic with its snippet and layer is left alone.
  auto graphic = TGClass_Graphic::CreateRoot();
  LoadFormFixture(*graphic, QStringLiteral("TGClass_Graphic"));
  graphic->GetQVConfig()->SetComments(QString());
  // A document that can be edited (a quick layout answers the read-only frame).
  for (int bit : {gob_IsQuickLayout, gob_IsLodeportPrint}) graphic->SetGraphicOption(bit, false);
  const QByteArray before = graphic->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_Graphic>(graphic.get(), nullptr, "TGFRM_Graphic", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(graphic->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // The hint is hidden exactly when a preview is stored. The fixture's state is read here and not
  // assumed, and the button below must lead to a stored preview from either one.
  const bool stored = graphic->QView_HasStoredThumbNeeded();
  EXPECT_EQ(frame->LBHint->isHidden(), stored);
  // The description loses its blanks at the end, while the comments keep theirs. The codes differ
  // too: 295 for the description, 293 for the comments.
  frame->EDName->setText(QStringLiteral("North site  "));
  EXPECT_EQ(graphic->Description(), QStringLiteral("North site"));
  frame->EDComments->setPlainText(QStringLiteral("as typed  "));
  EXPECT_EQ(graphic->GetQVConfig()->Comments(), QStringLiteral("as typed  "));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{295, 293}));
  Host.Clear();
  frame->BTThumb->click();
  EXPECT_TRUE(graphic->QView_HasStoredThumbNeeded());
  EXPECT_TRUE(frame->LBHint->isHidden());
  EXPECT_FALSE(frame->ThumbImage->isHidden());
  EXPECT_EQ(Host.Codes(), QList<qint64>{293});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_Graphic")).isEmpty());
}

TEST_F(SnippetFrames, RenamingASnippetRenamesItsLayer) {
  const QByteArray before = Snippet->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_EmbeddedLayout>(Snippet, nullptr, "TGFRM_EmbeddedLayout", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(Snippet->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->EDName->setText(QStringLiteral("Header  "));
  EXPECT_EQ(Snippet->Name(), QStringLiteral("Header"));
  EXPECT_EQ(Layer->Name(), QStringLiteral("Header"));
  // The file name is set before the name is emptied because an unnamed snippet is called after its
  // file. The layer must then take "head.qlo" and not an empty name. Setting it directly on the
  // object posts nothing, so just the two edits count.
  Snippet->SetLayoutFileName(QStringLiteral("head.qlo"));
  frame->EDName->setText(QString());
  EXPECT_EQ(Layer->Name(), Snippet->GetUserClassName());
  EXPECT_EQ(Layer->Name(), QStringLiteral("head.qlo"));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{293, 293}));
  // A file in the document's folder: its bare name, the full path as hint.
  Host.Clear();
  // The answer has to be queued before the click, since the file dialog is asked for within the
  // call.
  Boxes.FileAnswers.push_back(QStringLiteral("/data/layouts/footer.qlo"));
  frame->EDFileButtonClick();
  EXPECT_EQ(Snippet->LayoutFileName(), QStringLiteral("footer.qlo"));
  EXPECT_EQ(frame->EDFile->toolTip(), QStringLiteral("/data/layouts/footer.qlo"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{300});
  // Entering the file edit by mouse or Tab opens the file dialog too; the edit takes no typing
  // of its own, so that no file name is shown that is not stored.
  EXPECT_TRUE(frame->EDFile->isReadOnly());
  for (const auto& [reason, file] : {std::pair{Qt::MouseFocusReason, "/data/layouts/side.qlo"},
                                     {Qt::TabFocusReason, "/data/layouts/top.qlo"}}) {
    Host.Clear();
    Boxes.FileAnswers.push_back(QLatin1String(file));
    QFocusEvent focus(QEvent::FocusIn, reason);
    QCoreApplication::sendEvent(frame->EDFile, &focus);
    RunPosted();
    EXPECT_EQ(frame->EDFile->toolTip(), QLatin1String(file));
    // "/data/layouts/" is 14 characters long, so mid(14) leaves "side.qlo" and "top.qlo".
    EXPECT_EQ(Snippet->LayoutFileName(), QLatin1String(file).mid(14));
    EXPECT_EQ(Host.Codes(), QList<qint64>{300});
  }
  Host.Clear();
  // Requests from the openings above are already recorded, so the number is kept and compared
  // instead of expecting an empty list.
  const qsizetype dialogs = Boxes.OpenRequests.size();
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(frame->EDFile, &back);
  RunPosted();
  EXPECT_EQ(Boxes.OpenRequests.size(), dialogs);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // An unsaved document takes no snippet file.
  Graphic->SetClassFileName(QString());
  Host.Clear();
  frame->EDFileButtonClick();
  ASSERT_FALSE(Boxes.Messages.isEmpty());
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->CBFit->click();
  EXPECT_EQ(Snippet->FitToDestination(), frame->CBFit->isChecked());
  EXPECT_EQ(Host.Codes(), QList<qint64>{300});
  // Refresh 11 brings the snippet's messages.
  Snippet->CurrentMessage = QStringLiteral("File not found");
  frame->RefreshPropertyFrameData(11);
  EXPECT_EQ(frame->MeInfo->toPlainText(), QStringLiteral("File not found"));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EmbeddedLayout")).isEmpty());
}

TEST_F(SnippetFrames, TheSnippetsLayerFlagsReachItsDocumentLayer) {
  // The frame edits the snippet's own layer object, while the checks read Layer, the one in the
  // document, so they show that the flags are passed on.
  auto frame = MakeRegisteredFrame<TGFRM_EmbeddedLayoutLayer>(Snippet->LayoutLayer(), nullptr,
                                                              "TGFRM_EmbeddedLayoutLayer", Host);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // setChecked brings the box to a known state and click then flips it as a user would. Checked
  // becomes unchecked, and that must set the no-screen flag: the box says the opposite of the
  // flag. The printer box works the same way.
  frame->CBScreen->setChecked(true);
  frame->CBScreen->click();
  EXPECT_TRUE(Layer->GetNoScreen());
  frame->CBPrinter->setChecked(true);
  frame->CBPrinter->click();
  EXPECT_TRUE(Layer->GetNoPrinter());
  // Here the flag follows the box directly: from unchecked, the click checks it and the quick
  // setting becomes true.
  frame->CBQV->setChecked(false);
  frame->CBQV->click();
  EXPECT_TRUE(Layer->GetQuickSetting());
  // Three codes for three clicks: the setChecked calls before them must post nothing.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{271, 271, 271}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EmbeddedLayoutLayer")).isEmpty());
}
