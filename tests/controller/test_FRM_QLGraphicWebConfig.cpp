// The property frame of a layout document's web settings, on a stand-in object with the
// same numbered properties as the document's web configuration, and on the web settings of a
// layout document whose folder holds (or lacks) template files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include "ServiceFrameTestSupport.h"
#include "controller/FRM_QLGraphicWebConfig.h"
#include "service/QuarloServiceClasses.h"
#include "controller/ServiceFrames.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/primitives/TG_Colors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "ui/DLG_EditMakro.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"

namespace {

// 1 Resolution, 2 RefreshIntervall (16-bit), 3 BKColor (GDI colour), 4 HTMLTemplateFile,
// 7 UseWebCache; counts the rebuilds of its child nodes.
class TGClass_TestWebConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestWebConfig, TG_Quarlo)
 public:
  int ChildRebuilds = 0;
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    if (InitProperty<TG_PropertyInt16>(1)) SetPVInt16(1, 800);
    InitProperty<TG_PropertyInt16>(2);
    if (InitProperty<TG_PropertyInt32>(3)) SetPVInt32(3, 0xFFFFFF);
    InitProperty<TG_PropertyString>(4);
    InitProperty<TG_PropertyByte>(7);
  }
  void TreeViewUI_RefreshChildNodes(bool) override { ++ChildRebuilds; }

 protected:
  TGClass_TestWebConfig() = default;
};

}  // namespace

TEST(WebConfigFrame, FillsWritesAndRebuildsTheCacheNode) {
  RegisterControllerClasses();
  InitStdColorPalette();
  if (!StringResources()) LoadAllStringResources();
  UserLanguage = gstr_english;
  EXPECT_EQ(ServiceFrameClassByName(QStringLiteral("TGFRM_QLGraphicWebConfig")),
            FrameClassOf<TGFRM_QLGraphicWebConfig>());
  TQuarloPtr<TGClass_TestWebConfig> web = TGClass_TestWebConfig::CreateRoot();
  web->SetPVInt16(2, 30);
  web->SetPVInt32(3, 0x123456);  // no standard colour: listed as its own item
  web->SetPVString(4, QStringLiteral("page.html"));
  TFrameHost host;
  TGFRM_QLGraphicWebConfig frame(nullptr);
  host.Show(&frame, web.get());
  EXPECT_EQ(frame.LBRes->text(), ResStr(2637) + QLatin1Char(':'));
  EXPECT_EQ(frame.Check_UseWebCache->text(), ResStr(10181));
  EXPECT_EQ(frame.EDResolution->IntValue(), 800);
  EXPECT_EQ(frame.EDRefresh->IntValue(), 30);
  EXPECT_EQ(frame.BKColorBox->GDIColor(), TColorRef(0x123456));
  EXPECT_EQ(frame.BKColorBox->GDIStyle(), sbsColor);
  EXPECT_TRUE(frame.BKColorBox->CustomColorStyle());
  EXPECT_EQ(frame.Edit_Template->text(), QStringLiteral("page.html"));
  EXPECT_FALSE(frame.Check_UseWebCache->isChecked());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_QLGraphicWebConfig"));

  auto expectCodes = [&] {
    const QList<qint32> codes = host.TakeCodes();
    EXPECT_FALSE(codes.isEmpty());
    for (qint32 c : codes) EXPECT_EQ(c, 299);
  };
  frame.EDResolution->selectAll();
  TypeText(frame.EDResolution, "9999");
  EXPECT_EQ(web->GetPVInt16(1), 5000);  // limited
  expectCodes();
  frame.EDRefresh->selectAll();
  TypeText(frame.EDRefresh, "0");
  EXPECT_EQ(web->GetPVInt16(2), 0);
  expectCodes();
  frame.BKColorBox->setCurrentIndex(1);
  frame.BKColorBox->UserSelect(1);
  EXPECT_EQ(web->GetPVInt32(3), qint32(frame.BKColorBox->GDIColor()));
  EXPECT_NE(web->GetPVInt32(3), 0x123456);
  expectCodes();
  frame.Edit_Template->selectAll();
  TypeText(frame.Edit_Template, " other.html ");
  EXPECT_EQ(web->GetPVString(4), QStringLiteral("other.html"));  // trimmed
  expectCodes();
  frame.Check_UseWebCache->click();
  EXPECT_TRUE(web->GetPVBoolean(7));
  EXPECT_EQ(web->ChildRebuilds, 1);
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{299});
}

namespace {

// A layout document with its file name (property 1) and its extended settings (child 2).
class TTestWebLayout : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TTestWebLayout, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitQuarloClass(TGClass_GraphicExtConfig::StaticClass(), 2);
  }
  QString GraphicFileName() const override { return GetPVString(1); }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  TGClass_QLGraphicWebConfig* Web() const { return ChildAs<TGClass_GraphicExtConfig>(this, 2)->WebConfig(); }

 protected:
  TTestWebLayout() = default;
};

// What the template dialog showed: its texts, the tree, and whether OK was enabled for the
// nodes the answer selected.
struct TTemplateDialogView {
  QString Caption, Label;
  bool MemoShown = true;
  QStringList TopLevel, Files;
  bool OkOnRoot = true, OkOnFile = false;
  bool Expanded = false;
};

class WebTemplateChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    AttachQuarloClass(TTestWebLayout::StaticClass());
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    InitStdColorPalette();
    ASSERT_TRUE(dir.isValid());
    layout = TTestWebLayout::CreateRoot();
    layout->SetPVString(1, dir.path() + QStringLiteral("/site.qlo"));
    layout->Web()->SetHTMLTemplateFile(QStringLiteral("old.html"));
    // Made after the captions are loaded.
    owned = std::make_unique<TGFRM_QLGraphicWebConfig>(nullptr);
    host.Show(owned.get(), layout->Web());
  }
  void Touch(const char* Name) {
    QFile f(dir.path() + u'/' + QLatin1String(Name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // Runs the chooser; the answer selects the root, then the file named Pick (if any) and
  // double-clicks it, else cancels.
  TTemplateDialogView Choose(const QString& Pick) {
    TTemplateDialogView view;
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dlg = static_cast<TGFRM_DLG_EditMakro&>(d);
      dlg.FormActivate();
      view.Caption = dlg.windowTitle();
      view.Label = dlg.LBFields->text();
      view.MemoShown = !dlg.MemoPanel->isHidden() || !dlg.RTFPanel->isHidden();
      TQuarloCxTreeList* tree = dlg.FParameterList;
      QTreeWidgetItem* chosen = nullptr;
      for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        view.TopLevel << root->text(0);
        view.Expanded = root->isExpanded();
        tree->clearSelection();
        root->setSelected(true);
        view.OkOnRoot = dlg.ButtonOK->isEnabled();
        dlg.OnNodeDblClick();  // a group is never taken
        for (int c = 0; c < root->childCount(); ++c) {
          view.Files << root->child(c)->text(0);
          if (root->child(c)->text(0) == Pick) chosen = root->child(c);
        }
      }
      if (dlg.result() == QDialog::Accepted || !chosen) return int(QDialog::Rejected);
      tree->clearSelection();
      chosen->setSelected(true);
      view.OkOnFile = dlg.ButtonOK->isEnabled();
      SaveTestPicture(dlg, QStringLiteral("FRM_QLGraphicWebConfig_TemplateDialog"));
      dlg.OnNodeDblClick();
      return dlg.result();
    });
    frame().Edit_Template->DoButtonClick();
    SetQuarloModalRunner(nullptr);
    return view;
  }
  QTemporaryDir dir;
  TQuarloPtr<TTestWebLayout> layout;
  TFrameHost host;
  std::unique_ptr<TGFRM_QLGraphicWebConfig> owned;
  TGFRM_QLGraphicWebConfig& frame() { return *owned; }
};

}  // namespace

// The dialog shows only the tree of the template files beside the layout; the folder is never
// a choice; a double click on a file takes it, and the edit stores it (299).
TEST_F(WebTemplateChooser, ADoubleClickedFileBecomesTheTemplate) {
  for (const char* name : {"b.PHP", "a.html", "notes.txt"}) Touch(name);
  const TTemplateDialogView view = Choose(QStringLiteral("b.PHP"));
  EXPECT_EQ(view.Caption, ResStr(5915));
  EXPECT_EQ(view.Label, ResStr(3538));
  EXPECT_FALSE(view.MemoShown);
  EXPECT_EQ(view.TopLevel, QStringList{ResStr(3538)});
  EXPECT_EQ(view.Files, (QStringList{QStringLiteral("a.html"), QStringLiteral("b.PHP")}));
  EXPECT_TRUE(view.Expanded) << "the files are shown at once";
  EXPECT_FALSE(view.OkOnRoot);
  EXPECT_TRUE(view.OkOnFile);
  EXPECT_EQ(frame().Edit_Template->text(), QStringLiteral("b.PHP"));
  EXPECT_EQ(layout->Web()->HTMLTemplateFile(), QStringLiteral("b.PHP"));
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{299});
  frame().show();
  SaveTestPicture(frame(), QStringLiteral("FRM_QLGraphicWebConfig_Template"));
}

// No file matches the seven patterns: only "Available files", which OK never takes; the
// cancelled dialog leaves the template and posts nothing.
TEST_F(WebTemplateChooser, NoTemplateFileOnlyTheEmptyFolder) {
  Touch("notes.txt");
  Touch("page.htmlx");
  const TTemplateDialogView view = Choose(QString());
  EXPECT_EQ(view.TopLevel, QStringList{ResStr(3538)});
  EXPECT_TRUE(view.Files.isEmpty());
  EXPECT_FALSE(view.OkOnRoot) << "the empty folder is no file";
  EXPECT_EQ(frame().Edit_Template->text(), QStringLiteral("old.html"));
  EXPECT_EQ(layout->Web()->HTMLTemplateFile(), QStringLiteral("old.html"));
  EXPECT_TRUE(host.TakeCodes().isEmpty());
}
