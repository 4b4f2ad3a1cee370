// The page frame and the paper format frame on the page of a graphic loaded from its saved
// form: picking a format and the orientation, a custom size through its dialog, saving a
// custom format into the system's format file (and what stays when that fails), the locked
// system configuration, and a format shown in inches.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <memory>

#include "frames/elements/CancelAsUser.h"
#include "base/FakeDialogs.h"
#include "config/TG_QuarloConfig.h"
#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_DLG_PageSizes.h"
#include "frames/pages/FRM_Graphic_PaperSizes.h"
#include "frames/pages/FRM_PageParams.h"
#include "frames/pages/FRM_PaperSize.h"
#include "frames/pages/PageFrames.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "graphics/pages/TG_SystemPaperSizes.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloCxTreeList.h"

using namespace element_frames_test;

namespace {

constexpr qint64 PCC_PageSize = 263;

class PageFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    ASSERT_TRUE(Folder.isValid());
    InitQuarloConfig(Folder.path());
    SetSyslib(Folder.path());
    Graphic = TGClass_Graphic::CreateRoot();
    LoadFormFixture(*Graphic, QStringLiteral("TGClass_Graphic"));
    Page = Graphic->GetGraphicPage()->GetPageParams();
    ASSERT_NE(Page, nullptr);
    TGClass_PaperSize* a4 = Page->GetPaperSize();
    a4->SetName(QStringLiteral("A4"));
    a4->SetWidth(21);
    a4->SetHeight(29.7);
    a4->SetIsUserDefined(false);
  }
  void TearDown() override {
    RunPosted();
    FreeSystemPaperSizes();
    DoneQuarloConfig();
    UserLanguage = gstr_english;
  }
  void SetSyslib(const QString& Path) {
    QuarloConfig()->ConfigSystem()->SyslibFolder = Path;
    LoadSystemPaperSizes(Path);
  }
  QString SysFile() const { return Folder.filePath(QLatin1String(SystemPaperSizesFileName)); }
  std::unique_ptr<TGFRM_PageParams> MakeFrame() {
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(Page, nullptr);
    EXPECT_EQ(cls, FrameClassOf<TGFRM_PageParams>());
    EXPECT_EQ(cls, PageFrameClassByName(QStringLiteral("TGFRM_PageParams")));
    auto frame = std::make_unique<TGFRM_PageParams>(nullptr);
    frame->SetPropertyClassObject(Page, &Host.Handler);
    frame->SetupEdits();
    Host.Clear();
    return frame;
  }
  // Enters a custom size through the size dialog (width and height in cm).
  void EnterSize(TGFRM_PageParams& Frame, double W, double H) {
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TGRF_PageSizes&>(d);
      dlg.REX->SetValue(W);
      dlg.REY->SetValue(H);
      ClickOK(dlg);
      return d.result();
    });
    Frame.EditCustomSize(1);
  }
  // Answers the name dialog of "Save format" with Name.
  void SaveAs(TGFRM_PageParams& Frame, const QString& Name) {
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TFRM_Dlg_String&>(d);
      dlg.EDString->setText(Name);
      ClickOK(dlg);
      return d.result();
    });
    Frame.btn_AddToSystemClick();
  }
  int OfferedNamed(const QString& Name) const {
    int n = 0;
    for (TGClass_PaperSize* s : Page->GetPaperSizes()->Sizes()) n += s->Name() == Name;
    return n;
  }
  // The paper-format list frame on the offered formats: A4 (the page's own) and a format
  // that only the graphic knows.
  std::unique_ptr<TGFRM_Graphic_PaperSizes> MakeListFrame() {
    TGClass_PaperSizes* offered = Page->GetPaperSizes();
    for (TGClass_PaperSize* s : offered->Sizes()) offered->FreeCollectionItem(s);
    offered->AddPaperSize(QStringLiteral("A4"), 21, 29.7);
    offered->AddPaperSize(QStringLiteral("Odd"), 33, 44);
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    EXPECT_EQ(classes.FindClass(offered, nullptr), FrameClassOf<TGFRM_Graphic_PaperSizes>());
    // Edited as a quick-view setting the list asks for another key, which no frame here takes.
    offered->IsQVC = true;
    EXPECT_EQ(offered->GetFrameClass(nullptr), TGFrame_QVC_PaperSizes::StaticClass());
    EXPECT_NE(classes.FindClass(offered, nullptr), FrameClassOf<TGFRM_Graphic_PaperSizes>());
    offered->IsQVC = false;
    auto frame = std::make_unique<TGFRM_Graphic_PaperSizes>(nullptr);
    frame->SetPropertyClassObject(offered, &Host.Handler);
    frame->SetupEdits();
    Host.Clear();
    return frame;
  }
  static QTreeWidgetItem* Node(TGFRM_Graphic_PaperSizes& Frame, const QString& Name) {
    for (QTreeWidgetItem* n : AllViewItems(Frame.PaperSizesList))
      if (n->text(0) == Name) return n;
    return nullptr;
  }
  QTemporaryDir Folder;
  TQuarloPtr<TGClass_Graphic> Graphic;
  TGClass_PageParams* Page = nullptr;
  TFrameHost Host;
  TFakeDialogs Boxes;
};

TEST_F(PageFrames, FormatAndOrientation) {
  auto frame = MakeFrame();
  EXPECT_EQ(frame->ddl_PaperSizes->currentText(), QStringLiteral("A4"));
  EXPECT_TRUE(frame->rbt_AlignPortrait->isChecked());
  frame->rbt_AlignLandscape->click();
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_PageSize});
  Host.Clear();
  frame->ddl_PaperSizes->setCurrentIndex(frame->ddl_PaperSizes->findText(QStringLiteral("A3")));
  EXPECT_DOUBLE_EQ(Page->GetPaperSize()->Width(), 42);
  EXPECT_DOUBLE_EQ(Page->GetPaperSize()->Height(), 29.7);
  EXPECT_EQ(Page->GetPageSizeX(), 4200);
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_PageSize});
  Host.Clear();
  frame->rbt_AlignPortrait->click();
  EXPECT_DOUBLE_EQ(Page->GetPaperSize()->Width(), 29.7);
  EXPECT_DOUBLE_EQ(Page->GetPaperSize()->Height(), 42);
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_PageSize});
  Host.Clear();
  frame->rbt_AlignPortrait->click();
  EXPECT_TRUE(Host.Codes().isEmpty()) << "the selected orientation changes nothing";
}

// A size no format has becomes the one "User-defined" entry of the offered formats; a listed
// size takes that format's name.
TEST_F(PageFrames, CustomSizeThroughItsDialog) {
  auto frame = MakeFrame();
  EXPECT_FALSE(frame->btn_AddToSystem->isEnabled());
  EnterSize(*frame, 20, 20);
  TGClass_PaperSize* size = Page->GetPaperSize();
  EXPECT_TRUE(size->IsUserDefined());
  EXPECT_EQ(size->Name(), QStringLiteral("User-defined"));
  EXPECT_EQ(Page->GetPageSizeX(), 2000);
  EXPECT_TRUE(frame->btn_AddToSystem->isEnabled());
  EXPECT_TRUE(frame->cbx_UserDefined->isChecked());
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_PageSize});
  EnterSize(*frame, 20, 25);
  EXPECT_EQ(OfferedNamed(QStringLiteral("User-defined")), 1) << "the earlier custom entry is replaced";
  EXPECT_DOUBLE_EQ(Page->GetPaperSizes()->Find(20, 25) ? 1 : 0, 1);
  EnterSize(*frame, 21, 29.7);
  EXPECT_FALSE(size->IsUserDefined());
  EXPECT_EQ(size->Name(), QStringLiteral("A4"));
  EXPECT_FALSE(frame->btn_AddToSystem->isEnabled());
}

// "Make available as quick setting" offers the page's own format in the quick settings; it
// tells nothing about the format itself: a listed format stays a listed one (its list entry
// and no "Save format"), a custom one stays custom, whatever the offered formats held before.
TEST_F(PageFrames, QuickSettingOffersThePageFormatAndKeepsItsKind) {
  constexpr qint64 PCC_NoRecalc = 293;
  struct TCase {
    const char* Name;
    double W, H;  // 0: the fixture's A4
    bool Custom;
  };
  for (const TCase& c : {TCase{"A4", 0, 0, false}, TCase{"custom", 20, 20, true}}) {
    SCOPED_TRACE(c.Name);
    Page->SetAllowQuickConfig(false);
    TGClass_PaperSizes* offered = Page->GetPaperSizes();
    auto frame = MakeFrame();
    if (c.W > 0) EnterSize(*frame, c.W, c.H);
    for (TGClass_PaperSize* s : offered->Sizes()) offered->FreeCollectionItem(s);
    Host.Clear();
    ASSERT_FALSE(frame->cbx_AsQuicksetting->isChecked());
    frame->cbx_AsQuicksetting->click();
    EXPECT_TRUE(Page->AllowQuickConfig());
    const TGClass_PaperSize* size = Page->GetPaperSize();
    EXPECT_NE(offered->Find(size->Width(), size->Height()), nullptr) << "the page's format is offered";
    EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_NoRecalc});
    EXPECT_EQ(size->IsUserDefined(), c.Custom);
    // The host fills the frame again after the change.
    frame->RefreshPropertyFrameData(0);
    EXPECT_EQ(frame->cbx_UserDefined->isChecked(), c.Custom);
    EXPECT_EQ(frame->ddl_PaperSizes->isEnabled(), !c.Custom);
    EXPECT_EQ(frame->btn_AddToSystem->isEnabled(), c.Custom);
    EXPECT_TRUE(frame->cbx_AsQuicksetting->isChecked());
    Host.Clear();
    frame->cbx_AsQuicksetting->click();
    EXPECT_FALSE(Page->AllowQuickConfig());
    EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_NoRecalc});
    EXPECT_EQ(Page->GetPaperSize()->IsUserDefined(), c.Custom);
  }
}

TEST(PageSizesDialog, OkWithoutChangeOrOutOfRange) {
  PrepareElementFrameTests();
  TFakeDialogs boxes;
  qint32 x = 2100, y = 2970;
  {
    TModalAnswer same([](QDialog& d) {
      ClickOK(static_cast<TGRF_PageSizes&>(d));
      return d.result();
    });
    EXPECT_FALSE(ExecutePageSizesDialog(x, y, 2, QPoint()));
  }
  EXPECT_EQ(x, 2100);
  {
    TModalAnswer tooLarge([](QDialog& d) {
      auto& dlg = static_cast<TGRF_PageSizes&>(d);
      dlg.REX->setText(QStringLiteral("2000"));
      ClickOK(dlg);
      EXPECT_EQ(d.result(), 0) << "the dialog stays open";
      return int(mrCancel);
    });
    EXPECT_FALSE(ExecutePageSizesDialog(x, y, 1, QPoint()));
  }
  ASSERT_EQ(boxes.Messages.size(), 1);
  EXPECT_EQ(x, 2100);
  EXPECT_EQ(y, 2970);
}

// Each of the two size spins at and beyond both of its limits, the other spin holding a new
// size within them: a size beyond a limit keeps the dialog open with message 1054 once and
// stores neither size; a size on a limit is taken together with the other one.
TEST(PageSizesDialog, EachSizeIsCheckedAgainstBothLimits) {
  PrepareElementFrameTests();
  TFakeDialogs boxes;
  struct Row {
    const char* Name;
    bool Width;         // the size typed is the width, else the height
    const char* Typed;  // whole centimetres (no decimal separator in any locale)
    bool Accepted;
  };
  const Row rows[] = {
      {"width below", true, "0", false},     {"width above", true, "1001", false},
      {"height below", false, "0", false},   {"height above", false, "1001", false},
      {"width on the lower limit", true, "1", true}, {"width on the upper limit", true, "1000", true},
      {"height on the lower limit", false, "1", true}, {"height on the upper limit", false, "1000", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    boxes.Messages.clear();
    bool stayedOpen = false;
    qint32 fx = -1, fy = -1;
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TGRF_PageSizes&>(d);
      // The other size gets a new value of its own within the limits.
      (r.Width ? dlg.REY : dlg.REX)->setText(QStringLiteral("25"));
      (r.Width ? dlg.REX : dlg.REY)->setText(QLatin1String(r.Typed));
      ClickOK(dlg);
      stayedOpen = d.result() == 0;
      fx = dlg.FX;
      fy = dlg.FY;
      return stayedOpen ? int(mrCancel) : d.result();
    });
    qint32 x = 2100, y = 2970;
    EXPECT_EQ(ExecutePageSizesDialog(x, y, r.Width ? 1 : 2, QPoint()), r.Accepted);
    const qint32 typed = QByteArray(r.Typed).toInt() * 100;
    if (r.Accepted) {
      EXPECT_FALSE(stayedOpen);
      EXPECT_TRUE(boxes.Messages.isEmpty());
      EXPECT_EQ(x, r.Width ? typed : 2500);
      EXPECT_EQ(y, r.Width ? 2500 : typed);
    } else {
      EXPECT_TRUE(stayedOpen) << "the dialog stays open";
      EXPECT_EQ(boxes.Messages.size(), 1);
      if (!boxes.Messages.isEmpty()) {
        EXPECT_EQ(boxes.Messages[0].Text.simplified(), ResStr(1054));
        EXPECT_EQ(boxes.Messages[0].Caption, ResStr(1635));
      }
      EXPECT_EQ(fx, 2100) << "neither size stored";
      EXPECT_EQ(fy, 2970);
      EXPECT_EQ(x, 2100);
      EXPECT_EQ(y, 2970);
    }
  }
}

// The custom size opened on entering the width or the height box, sizes typed and then
// cancelled (by the Cancel button and by Escape): the page keeps its size, nothing is posted.
TEST_F(PageFrames, ACustomSizeCancelledAfterTypingStoresNothing) {
  auto frame = MakeFrame();
  for (int field : {1, 2}) {
    for (bool escape : {false, true}) {
      SCOPED_TRACE(QStringLiteral("field %1%2").arg(field).arg(escape ? " Escape" : " Cancel").toStdString());
      Host.Clear();
      int opened = 0;
      TModalAnswer answer([&](QDialog& d) {
        ++opened;
        auto& dlg = static_cast<TGRF_PageSizes&>(d);
        EXPECT_EQ(dlg.DefField, field);
        dlg.REX->setText(QStringLiteral("30"));
        dlg.REY->setText(QStringLiteral("40"));
        CancelAsUser(dlg, escape);
        return d.result();
      });
      frame->EditCustomSize(field);
      EXPECT_EQ(opened, 1);
      EXPECT_EQ(Page->GetPageSizeX(), 2100);
      EXPECT_EQ(Page->GetPageSizeY(), 2970);
      EXPECT_EQ(Page->GetPaperSize()->Name(), QStringLiteral("A4"));
      EXPECT_FALSE(Page->GetPaperSize()->IsUserDefined());
      EXPECT_TRUE(Host.Codes().isEmpty());
    }
  }
}

// Clicking or tabbing into the width or the height opens the size dialog, after the focus event;
// the focus coming back to the box from the closed dialog (or any other program move) opens
// none, so the dialog does not open itself again when it closes over the box.
TEST_F(PageFrames, EnteringASizeOpensTheDialogOnlyOnTheUsersMove) {
  auto frame = MakeFrame();
  for (TQuarloNumericEdit* edit : {frame->EDX, frame->EDY}) {
    SCOPED_TRACE(edit->objectName().toStdString());
    int opened = 0;
    TModalAnswer answer([&](QDialog& d) {
      ++opened;
      EXPECT_EQ(static_cast<TGRF_PageSizes&>(d).DefField, edit == frame->EDX ? 1 : 2);
      ClickCancel(d);
      return d.result();
    });
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::OtherFocusReason}) {
      QFocusEvent back(QEvent::FocusIn, reason);
      QCoreApplication::sendEvent(edit, &back);
      RunPosted();
      EXPECT_EQ(opened, 0) << int(reason);
    }
    int expected = 0;
    for (Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason}) {
      QFocusEvent enter(QEvent::FocusIn, reason);
      QCoreApplication::sendEvent(edit, &enter);
      EXPECT_EQ(opened, expected) << "not inside the focus event " << int(reason);
      RunPosted();
      EXPECT_EQ(opened, ++expected) << int(reason);
    }
  }
  EXPECT_EQ(Page->GetPageSizeX(), 2100);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// "Save format": a name differing only in case is refused with 1036 and nothing is written;
// a new name goes into the file and the global list, and the page format carries it.
TEST_F(PageFrames, SaveFormatIntoTheSystemFile) {
  auto frame = MakeFrame();
  EnterSize(*frame, 20, 20);
  SaveAs(*frame, QStringLiteral("a4"));
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_TRUE(Boxes.Messages[0].Text.contains(QStringLiteral("'a4'")));
  EXPECT_FALSE(QFile::exists(SysFile()));
  EXPECT_TRUE(Page->GetPaperSize()->IsUserDefined());

  SaveAs(*frame, QStringLiteral("Square  "));
  EXPECT_EQ(Boxes.Messages.size(), 1);
  ASSERT_TRUE(QFile::exists(SysFile()));
  EXPECT_EQ(Page->GetPaperSize()->Name(), QStringLiteral("Square"));
  EXPECT_FALSE(Page->GetPaperSize()->IsUserDefined());
  EXPECT_EQ(SystemPaperSizes()->PaperSizes()->Sizes().size(), 1);
  EXPECT_EQ(OfferedNamed(QStringLiteral("Square")), 1);
  EXPECT_EQ(frame->ddl_PaperSizes->currentText(), QStringLiteral("Square"));
  auto reread = TGClass_SystemPaperSizes::CreateRoot();
  reread->LoadQuarloClassFromFile(SysFile(), true);
  ASSERT_EQ(reread->PaperSizes()->Sizes().size(), 1);
  EXPECT_EQ(reread->PaperSizes()->Sizes()[0]->Name(), QStringLiteral("Square"));
}

// A folder that cannot be written (a path below a plain file, which even root cannot create):
// the error is shown, no file appears, and the global list and the page keep what they had.
TEST_F(PageFrames, AFailedSaveChangesNothing) {
  QFile plain(Folder.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const QString unwritable = Folder.filePath(QStringLiteral("plain/syslib"));
  SetSyslib(unwritable);
  auto frame = MakeFrame();
  EnterSize(*frame, 20, 20);
  SaveAs(*frame, QStringLiteral("Square"));
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(Boxes.Messages[0].DlgType, mtError);
  EXPECT_EQ(SystemPaperSizes()->PaperSizes()->Sizes().size(), 0) << "the global list is unchanged";
  EXPECT_FALSE(QFile::exists(unwritable + QStringLiteral("/PAPERSIZES.SYS")));
  EXPECT_TRUE(Page->GetPaperSize()->IsUserDefined());
  EXPECT_EQ(Page->GetPaperSize()->Name(), QStringLiteral("User-defined"));
}

// While the system configuration is locked "Save format" stays disabled with hint 8689 and
// its action writes nothing.
TEST_F(PageFrames, LockedSystemConfiguration) {
  QuarloConfig()->ConfigSystem()->SystemEdit = false;
  auto frame = MakeFrame();
  EnterSize(*frame, 20, 20);
  EXPECT_FALSE(frame->btn_AddToSystem->isEnabled());
  EXPECT_EQ(frame->btn_AddToSystem->toolTip(), ResStr(8689));
  bool asked = false;
  TModalAnswer answer([&](QDialog&) {
    asked = true;
    return int(mrCancel);
  });
  frame->btn_AddToSystemClick();
  EXPECT_FALSE(asked);
  EXPECT_FALSE(QFile::exists(SysFile()));
}

// Inches only change what is shown: the format keeps centimetres, also for a typed value.
TEST_F(PageFrames, PaperSizeInInches) {
  TGClass_PaperSize* size = Page->GetPaperSize();
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  EXPECT_EQ(classes.FindClass(size, nullptr), FrameClassOf<TGFRM_PaperSize>());
  TGFRM_PaperSize frame(nullptr);
  frame.SetPropertyClassObject(size, &Host.Handler);
  frame.SetupEdits();
  frame.rbt_Us->click();
  EXPECT_DOUBLE_EQ(frame.tbx_Width->Value(), 8.27);
  EXPECT_DOUBLE_EQ(frame.tbx_Height->Value(), 11.69);
  EXPECT_DOUBLE_EQ(size->Width(), 21);
  EXPECT_DOUBLE_EQ(size->Height(), 29.7);
  EXPECT_TRUE(frame.FrameIsValid(false));
  EXPECT_DOUBLE_EQ(size->Width(), 21) << "a validation converts nothing";
  frame.rbt_Metric->click();
  EXPECT_DOUBLE_EQ(frame.tbx_Width->Value(), 21);
  EXPECT_DOUBLE_EQ(frame.tbx_Height->Value(), 29.7);
  frame.rbt_Us->click();
  Type(frame.tbx_Width, QLocale().toString(10.0, 'f', 2));
  EXPECT_NEAR(size->Width(), 25.4, 1e-9);
}

// The offered formats: the page's own cannot be unchecked, a checked one is offered, and the
// graphic's unknown format is added to the system's file by "Add paper format".
TEST_F(PageFrames, OfferedPaperFormats) {
  auto frame = MakeListFrame();
  QTreeWidgetItem* a4 = Node(*frame, QStringLiteral("A4"));
  QTreeWidgetItem* odd = Node(*frame, QStringLiteral("Odd"));
  QTreeWidgetItem* a3 = Node(*frame, QStringLiteral("A3"));
  ASSERT_TRUE(a4 && odd && a3);
  EXPECT_FALSE(a4->flags() & Qt::ItemIsEnabled) << "the page's own format";
  EXPECT_TRUE(a3->flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(frame->PaperSizesList->ItemImage(odd), 420);
  EXPECT_TRUE(frame->pan_Bottom->isVisibleTo(frame.get()));
  EXPECT_EQ(a3->text(2), QStringLiteral("42.00")) << "with a point in every locale";
  frame->PaperSizesList->SetChecked(a3, true);
  EXPECT_EQ(Host.Codes(), QList<qint64>{293});
  EXPECT_NE(Page->GetPaperSizes()->Find(29.7, 42), nullptr);
  EXPECT_EQ(Page->GetPaperSizes()->Sizes().size(), 3);

  frame->btn_WarningClick();
  EXPECT_TRUE(Boxes.Messages.isEmpty());
  ASSERT_EQ(SystemPaperSizes()->PaperSizes()->Sizes().size(), 1);
  EXPECT_EQ(SystemPaperSizes()->PaperSizes()->Sizes()[0]->Name(), QStringLiteral("Odd"));
  EXPECT_TRUE(QFile::exists(SysFile()));
  EXPECT_FALSE(frame->pan_Bottom->isVisibleTo(frame.get()));
}

TEST_F(PageFrames, AddPaperFormatThatCannotBeWritten) {
  QFile plain(Folder.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  SetSyslib(Folder.filePath(QStringLiteral("plain/syslib")));
  auto frame = MakeListFrame();
  frame->btn_WarningClick();
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(Boxes.Messages[0].DlgType, mtError);
  EXPECT_TRUE(SystemPaperSizes()->PaperSizes()->Sizes().isEmpty()) << "the global list is unchanged";
  EXPECT_TRUE(frame->pan_Bottom->isVisibleTo(frame.get()));
}

TEST_F(PageFrames, AddPaperFormatWhileLocked) {
  QuarloConfig()->ConfigSystem()->SystemEdit = false;
  auto frame = MakeListFrame();
  EXPECT_FALSE(frame->btn_Warning->isEnabled());
  EXPECT_EQ(frame->btn_Warning->toolTip(), ResStr(8689));
  frame->btn_WarningClick();
  EXPECT_FALSE(QFile::exists(SysFile()));
  EXPECT_TRUE(SystemPaperSizes()->PaperSizes()->Sizes().isEmpty());
}

TEST_F(PageFrames, Pictures) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    UserLanguage = language;
    auto frame = MakeFrame();
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_PageParams_") + QLatin1String(suffix)).isEmpty());
    TGFRM_PaperSize paper(nullptr);
    paper.SetPropertyClassObject(Page->GetPaperSize(), nullptr);
    paper.SetupEdits();
    EXPECT_FALSE(SaveTestPicture(paper, QStringLiteral("TGFRM_PaperSize_") + QLatin1String(suffix)).isEmpty());
    auto list = MakeListFrame();
    EXPECT_FALSE(SaveTestPicture(*list, QStringLiteral("TGFRM_Graphic_PaperSizes_") + QLatin1String(suffix)).isEmpty());
    TGRF_PageSizes dlg(nullptr);
    dlg.FX = 2100;
    dlg.FY = 2970;
    dlg.FormActivate();
    EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("TGRF_PageSizes_") + QLatin1String(suffix)).isEmpty());
  }
}

}  // namespace
