// The link target frames: the layout, layout-list, report and query names trimmed, a URL,
// document or object identifier kept with its blanks; the page option and page action shown
// and stored; a layout interface stored by its bracketed identifier; every cancelled chooser
// stores and posts nothing.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTreeWidgetItem>

#include "ElementFrameTestSupport.h"
#include "StoredFormFrames.h"
#include "frames/elements/FRM_QLLinkTargetFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

class LinkTargetFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    page = TGClass_QLGetPortalPage::CreateRoot();
    goTo = TGClass_QLGoToPage::CreateRoot();
    url = TGClass_QLGoToURL::CreateRoot();
    document = TGClass_QLShowDocument::CreateRoot();
    ids = TGClass_QLObjectIDs::CreateRoot();
  }
  template <class TFrame>
  std::unique_ptr<TFrame> Frame(TG_Quarlo* Object, const char* Name) {
    return MakeRegisteredFrame<TFrame>(Object, nullptr, Name, Host);
  }
  TGClass_QLObjectID* FirstID() const {
    for (TGClass_QLObjectID* id : ItemsOf<TGClass_QLObjectID>(ids.get())) return id;
    return nullptr;
  }
  TQuarloPtr<TGClass_QLGetPortalPage> page;
  TQuarloPtr<TGClass_QLGoToPage> goTo;
  TQuarloPtr<TGClass_QLGoToURL> url;
  TQuarloPtr<TGClass_QLShowDocument> document;
  TQuarloPtr<TGClass_QLObjectIDs> ids;
  TFrameHost Host;
};

// Cancels every dialog shown while Action runs; the number shown.
template <class F>
int WithDialogsCancelled(F Action) {
  int shown = 0;
  TModalAnswer answer([&](QDialog& dlg) {
    ++shown;
    ClickCancel(dlg);
    return dlg.result();
  });
  Action();
  return shown;
}

}  // namespace

TEST_F(LinkTargetFrames, StoredFormsWriteNothing) {
  ExpectStoredFormsWriteNothing(*page, {{[this] { return page.get(); }, "TGClass_QLGetPortalPage",
                                         "TGFRM_QLGetPortalPage"}},
                                Host);
  ExpectStoredFormsWriteNothing(*goTo, {{[this] { return goTo.get(); }, "TGClass_QLGoToPage", "TGFRM_QLGoToPage"}},
                                Host);
  ExpectStoredFormsWriteNothing(*url, {{[this] { return url.get(); }, "TGClass_QLGoToURL", "TGFRM_QLGoToURL"}}, Host);
  ExpectStoredFormsWriteNothing(
      *document, {{[this] { return document.get(); }, "TGClass_QLShowDocument", "TGFRM_QLShowDocument"}}, Host);
  ids->SetFromList({QStringLiteral("1")});
  ExpectStoredFormsWriteNothing(
      *ids, {{[this] { return static_cast<TG_Quarlo*>(FirstID()); }, "TGClass_QLObjectID", "TGFRM_QLObjectID"}}, Host);
}

// A layout name is trimmed; a URL, a document parameter and an object identifier keep their
// blanks (203 each).
TEST_F(LinkTargetFrames, TextsTrimmedOrKept) {
  auto pf = Frame<TGFRM_QLGetPortalPage>(page.get(), "TGFRM_QLGetPortalPage");
  ASSERT_TRUE(pf);
  pf->EDName->setText(QStringLiteral("  Plan A  "));
  EXPECT_EQ(page->LayoutName(), QStringLiteral("Plan A"));
  auto uf = Frame<TGFRM_QLGoToURL>(url.get(), "TGFRM_QLGoToURL");
  ASSERT_TRUE(uf);
  uf->Edit->setText(QStringLiteral(" http://x/$A$ "));
  EXPECT_EQ(url->URLMacro(), QStringLiteral(" http://x/$A$ "));
  auto df = Frame<TGFRM_QLShowDocument>(document.get(), "TGFRM_QLShowDocument");
  ASSERT_TRUE(df);
  df->Edit->setText(QStringLiteral(" DOC "));
  EXPECT_EQ(document->Params(), QStringLiteral(" DOC "));
  ids->SetFromList({QStringLiteral("1")});
  TGClass_QLObjectID* id = FirstID();
  ASSERT_TRUE(id);
  auto of = Frame<TGFRM_QLObjectID>(id, "TGFRM_QLObjectID");
  ASSERT_TRUE(of);
  of->Edit->setText(QStringLiteral(" 12 "));
  EXPECT_EQ(id->ObjectID(), QStringLiteral(" 12 "));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203}));
  EXPECT_FALSE(SaveTestPicture(*pf, QStringLiteral("TGFRM_QLGetPortalPage")).isEmpty());
  EXPECT_FALSE(SaveTestPicture(*uf, QStringLiteral("TGFRM_QLGoToURL")).isEmpty());
}

// Stored page option → checked button (none above 2); clicks store 2, 1, 0.
TEST_F(LinkTargetFrames, PageOptionShownAndStored) {
  const std::pair<quint8, int> rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}};
  for (const auto& [stored, checked] : rows) {
    SCOPED_TRACE(int(stored));
    page->SetPortalPageOption(TPortalPageOption(stored));
    auto f = Frame<TGFRM_QLGetPortalPage>(page.get(), "TGFRM_QLGetPortalPage");
    ASSERT_TRUE(f);
    const TQuarloRadioButton* b[] = {f->RB_CreateHTMLPage, f->RB_CreateImageOnly, f->RB_CreatePDF};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b[i]->isChecked(), i == checked) << i;
  }
  auto f = Frame<TGFRM_QLGetPortalPage>(page.get(), "TGFRM_QLGetPortalPage");
  ASSERT_TRUE(f);
  const std::pair<TQuarloRadioButton*, TPortalPageOption> clicks[] = {
      {f->RB_CreatePDF, ppo_CreatePDF}, {f->RB_CreateImageOnly, ppo_CreateImageOnly},
      {f->RB_CreateHTMLPage, ppo_CreateHTMLPage}};
  for (const auto& [button, option] : clicks) {
    button->click();
    EXPECT_EQ(page->PortalPageOption(), option) << button->objectName().toStdString();
  }
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
}

// Stored page action → checked button (any value above 2 "Last page"); clicks and the image
// switch store their values.
TEST_F(LinkTargetFrames, PageActionShownAndStored) {
  const std::pair<quint8, const char*> rows[] = {{0, "RBFirst"}, {1, "RBPrev"}, {2, "RBNext"}, {3, "RBLast"},
                                                 {7, "RBLast"}};
  for (const auto& [stored, name] : rows) {
    SCOPED_TRACE(int(stored));
    goTo->SetGoToPageAction(TGoToPageAction(stored));
    auto f = Frame<TGFRM_QLGoToPage>(goTo.get(), "TGFRM_QLGoToPage");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->findChild<TQuarloRadioButton*>(QLatin1String(name))->isChecked());
  }
  auto f = Frame<TGFRM_QLGoToPage>(goTo.get(), "TGFRM_QLGoToPage");
  ASSERT_TRUE(f);
  const std::pair<TQuarloRadioButton*, TGoToPageAction> clicks[] = {
      {f->RBNext, gotopa_next}, {f->RBFirst, gotopa_first}, {f->RBPrev, gotopa_prev}, {f->RBLast, gotopa_last}};
  for (const auto& [button, action] : clicks) {
    button->click();
    EXPECT_EQ(goTo->GoToPageAction(), action) << button->objectName().toStdString();
  }
  const bool was = goTo->CreateImageOnly();
  f->CBImage->click();
  EXPECT_NE(goTo->CreateImageOnly(), was);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203, 203}));
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("TGFRM_QLGoToPage")).isEmpty());
}

// Every chooser cancelled: nothing stored, nothing posted; the website and document edits
// open theirs on entering.
TEST_F(LinkTargetFrames, CancelledChoosersStoreNothing) {
  page->SetLayoutName(QStringLiteral("Plan"));
  url->SetURLMacro(QStringLiteral("u"));
  document->SetParams(QStringLiteral("d"));
  auto pf = Frame<TGFRM_QLGetPortalPage>(page.get(), "TGFRM_QLGetPortalPage");
  auto uf = Frame<TGFRM_QLGoToURL>(url.get(), "TGFRM_QLGoToURL");
  auto df = Frame<TGFRM_QLShowDocument>(document.get(), "TGFRM_QLShowDocument");
  ASSERT_TRUE(pf && uf && df);
  EXPECT_EQ(WithDialogsCancelled([&] { pf->EDName->DoButtonClick(); }), 1);
  EXPECT_EQ(WithDialogsCancelled([&] { uf->Edit->DoButtonClick(); }), 1);
  EXPECT_EQ(WithDialogsCancelled([&] { df->Edit->DoButtonClick(); }), 1);
  EXPECT_EQ(FocusWithDialogsCancelled(uf->Edit), 1);
  EXPECT_EQ(FocusWithDialogsCancelled(df->Edit), 1);
  EXPECT_EQ(page->LayoutName(), QStringLiteral("Plan"));
  EXPECT_EQ(url->URLMacro(), QStringLiteral("u"));
  EXPECT_EQ(document->Params(), QStringLiteral("d"));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// A query or setting parameter is trimmed and the node text follows; an emptied query parameter
// shows "not defined"; a cancelled macro dialog stores nothing.
TEST_F(LinkTargetFrames, ParametersTrimmedAndNodeTextFollows) {
  TQuarloPtr<TGClass_QLQueryParam> query = TGClass_QLQueryParam::CreateRoot();
  TQuarloPtr<TGClass_QLQLSettingParam> setting = TGClass_QLQLSettingParam::CreateRoot();
  auto qf = Frame<TGFRM_QLQueryParam>(query.get(), "TGFRM_QLQueryParam");
  auto sf = Frame<TGFRM_QLQLSettingParam>(setting.get(), "TGFRM_QLQLSettingParam");
  ASSERT_TRUE(qf && sf);
  qf->Edit->setText(QStringLiteral("  $A$  "));
  EXPECT_EQ(query->Param(), QStringLiteral("$A$"));
  EXPECT_TRUE(query->GetUserClassName().contains(QStringLiteral("$A$")));
  sf->Edit->setText(QStringLiteral(" 5 "));
  EXPECT_EQ(setting->Param(), QStringLiteral("5"));
  qf->Edit->setText(QStringLiteral("   "));
  EXPECT_EQ(query->Param(), QString());
  EXPECT_EQ(query->GetUserClassName(), ResStr(3469));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
  Host.Clear();
  EXPECT_EQ(WithDialogsCancelled([&] { sf->Edit->DoButtonClick(); }), 1);
  EXPECT_EQ(setting->Param(), QStringLiteral("5"));
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*qf, QStringLiteral("TGFRM_QLQueryParam")).isEmpty());
}

namespace {

// A layout-interface setting that counts the rebuilds of its parameter nodes.
class TGClass_TestQLSetting : public TGClass_QLQLSetting {
  QUARLO_CLASS(TGClass_TestQLSetting, TGClass_QLQLSetting)
 public:
  int ChildRebuilds = 0;
  void TreeViewUI_RefreshChildNodes(bool) override { ++ChildRebuilds; }

 protected:
  TGClass_TestQLSetting() = default;
};

// The caption and label of the macro dialogs shown while Action runs (each one cancelled).
template <class F>
QList<std::pair<QString, QString>> MacroDialogTexts(F Action) {
  QList<std::pair<QString, QString>> texts;
  TModalAnswer answer([&](QDialog& d) {
    auto& dlg = static_cast<TGFRM_DLG_EditMakro&>(d);
    texts.append({dlg.windowTitle(), dlg.LBFields->text()});
    ClickCancel(dlg);
    return dlg.result();
  });
  Action();
  return texts;
}

}  // namespace

TEST_F(LinkTargetFrames, ReportQueryAndSettingStoredFormsWriteNothing) {
  TQuarloPtr<TGClass_QLGetPortalReport> report = TGClass_QLGetPortalReport::CreateRoot();
  ExpectStoredFormsWriteNothing(
      *report, {{[&] { return report.get(); }, "TGClass_QLGetPortalReport", "TGFRM_QLGetPortalReport"}}, Host);
  page->Queries()->AddQuery(QStringLiteral("Q"));
  page->QLSettings()->AddSetting(0);
  ExpectStoredFormsWriteNothing(
      *page,
      {{[this] { return static_cast<TG_Quarlo*>(ItemsOf<TGClass_QLQuery>(page->Queries()).ToList().value(0)); },
        "TGClass_QLQuery", "TGFRM_QLQuery"},
       {[this] {
          return static_cast<TG_Quarlo*>(ItemsOf<TGClass_QLQLSetting>(page->QLSettings()).ToList().value(0));
        },
        "TGClass_QLQLSetting", "TGFRM_QLQLSetting"}},
      Host);
}

// Both names of a portal report are trimmed (203 each); the two choosers name their lists and,
// cancelled, store and post nothing.
TEST_F(LinkTargetFrames, PortalReportNamesTrimmedAndChoosersCancelled) {
  TQuarloPtr<TGClass_QLGetPortalReport> report = TGClass_QLGetPortalReport::CreateRoot();
  auto f = Frame<TGFRM_QLGetPortalReport>(report.get(), "TGFRM_QLGetPortalReport");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->LBLLName->text(), ResStr(1552) + u':');
  EXPECT_EQ(f->LBRepName->text(), ResStr(3033) + u':');
  f->EDLLName->setText(QStringLiteral("  Wells  "));
  f->EDRepName->setText(QStringLiteral(" Levels "));
  EXPECT_EQ(report->LayoutListName(), QStringLiteral("Wells"));
  EXPECT_EQ(report->ReportName(), QStringLiteral("Levels"));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
  Host.Clear();
  const auto texts = MacroDialogTexts([&] {
    f->EDLLName->DoButtonClick();
    f->EDRepName->DoButtonClick();
  });
  const QString fields = ResStr(1143) + QStringLiteral(" / ");
  EXPECT_EQ(texts, (QList<std::pair<QString, QString>>{{ResStr(5929), fields + ResStr(5930) + u':'},
                                                       {ResStr(5929), fields + ResStr(5944) + u':'}}));
  EXPECT_EQ(report->LayoutListName(), QStringLiteral("Wells"));
  EXPECT_EQ(report->ReportName(), QStringLiteral("Levels"));
  EXPECT_TRUE(Host.Codes().isEmpty());
  f->SetupEdits();
  EXPECT_EQ(f->EDLLName->text(), QStringLiteral("Wells"));
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("TGFRM_QLGetPortalReport")).isEmpty());
}

// A query's name is trimmed and becomes its node text; the parameter extension is trimmed; the
// chooser of the destination layout's queries, cancelled, stores nothing.
TEST_F(LinkTargetFrames, QueryNameAndExtensionTrimmed) {
  TGClass_QLQuery* query = page->Queries()->AddQuery(QString());
  auto f = Frame<TGFRM_QLQuery>(query, "TGFRM_QLQuery");
  ASSERT_TRUE(f);
  EXPECT_EQ(query->GetUserClassName(), ResStr(2384));
  f->EDName->setText(QStringLiteral("  Wells by depth "));
  EXPECT_EQ(query->QueryName(), QStringLiteral("Wells by depth"));
  EXPECT_EQ(query->GetUserClassName(), QStringLiteral("Wells by depth"));
  f->ExtParams->setPlainText(QStringLiteral(" A=1 \n"));
  EXPECT_EQ(query->ExtendedParams(), QStringLiteral("A=1"));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
  Host.Clear();
  EXPECT_EQ(MacroDialogTexts([&] { f->EDName->DoButtonClick(); }),
            (QList<std::pair<QString, QString>>{{QStringLiteral("Wells by depth"), ResStr(2991) + u':'}}));
  EXPECT_EQ(query->QueryName(), QStringLiteral("Wells by depth"));
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("TGFRM_QLQuery")).isEmpty());
}

// The identifier in the last square brackets of the interface text is stored, 0 without one;
// every change builds the parameter nodes anew.
TEST_F(LinkTargetFrames, LayoutInterfaceIdentifierFromItsText) {
  struct Row {
    const char* Text;
    quint16 Stored;
  };
  const Row rows[] = {{"Depth plot [1215]", 1215}, {"Depth plot", 0},        {"Plot [7] of [x]", 0},
                      {"[ 42 ]", 42},              {"Too large [70000]", 0}, {"Negative [-3]", 0},
                      {"Nested [a [9]]", 0},       {"", 0}};
  for (const Row& r : rows) EXPECT_EQ(LayoutInterfaceIDOfText(QString::fromUtf8(r.Text)), r.Stored) << r.Text;

  TQuarloPtr<TGClass_TestQLSetting> setting = TGClass_TestQLSetting::CreateRoot();
  setting->SetQVClassID(99);
  TGFRM_QLQLSetting f(nullptr);
  f.SetPropertyClassObject(setting.get(), &Host.Handler);
  f.SetupEdits();
  EXPECT_EQ(setting->ChildRebuilds, 0);
  EXPECT_TRUE(Host.Codes().isEmpty());
  int rebuilds = 0;
  for (const Row& r : {rows[0], rows[1], rows[3]}) {
    f.EDQVC->setText(QString::fromUtf8(r.Text));
    EXPECT_EQ(setting->QVClassID(), r.Stored) << r.Text;
    EXPECT_EQ(setting->ChildRebuilds, ++rebuilds) << r.Text;
  }
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
}

// The edits that open their chooser when entered (a URL, a document's parameters, the layout
// interface) open it once for the user's click, Tab or Backtab, after the focus event; the focus
// coming back from the closed chooser, from a window activated again or moved by the program
// opens none.
TEST_F(LinkTargetFrames, ChoosersOpenOnTheUsersFocusOnly) {
  url->SetURLMacro(QStringLiteral("u"));
  document->SetParams(QStringLiteral("d"));
  TGClass_QLQLSetting* setting = page->QLSettings()->AddSetting(0);
  auto uf = Frame<TGFRM_QLGoToURL>(url.get(), "TGFRM_QLGoToURL");
  auto df = Frame<TGFRM_QLShowDocument>(document.get(), "TGFRM_QLShowDocument");
  auto sf = Frame<TGFRM_QLQLSetting>(setting, "TGFRM_QLQLSetting");
  ASSERT_TRUE(uf && df && sf);
  Host.Clear();
  for (QWidget* edit : std::initializer_list<QWidget*>{uf->Edit, df->Edit, sf->EDQVC})
    ExpectDialogOnUsersFocusOnly(edit);
  EXPECT_EQ(url->URLMacro(), QStringLiteral("u"));
  EXPECT_EQ(document->Params(), QStringLiteral("d"));
  EXPECT_EQ(setting->QVClassID(), 0);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// The interface chosen in the select-table dialog shows its text and picture and stores its
// identifier; the dialog also opens on entering the edit; cancelled, nothing changes.
TEST_F(LinkTargetFrames, LayoutInterfaceChosenOrCancelled) {
  TGClass_QLQLSetting* setting = page->QLSettings()->AddSetting(0);
  auto f = Frame<TGFRM_QLQLSetting>(setting, "TGFRM_QLQLSetting");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->EDQVC->text().isEmpty()) << "no interface chosen yet";
  EXPECT_EQ(FocusWithDialogsCancelled(f->EDQVC), 1);
  EXPECT_EQ(WithDialogsCancelled([&] { f->EDQVC->DoButtonClick(); }), 1);
  EXPECT_EQ(setting->QVClassID(), 0);
  EXPECT_TRUE(Host.Codes().isEmpty());
  QString caption, label;
  {
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TGFRM_DLG_SelectTable&>(d);
      caption = dlg.windowTitle();
      label = dlg.LBTables->text();
      auto* item = new QTreeWidgetItem(dlg.TableView);
      item->setText(0, QStringLiteral("Depth plot [1215]"));
      item->setData(0, Qt::UserRole, 5);
      item->setSelected(true);
      ClickOK(dlg);
      return dlg.result();
    });
    f->EDQVC->DoButtonClick();
  }
  EXPECT_EQ(caption, ResStr(3512));
  EXPECT_EQ(label, ResStr(3512) + u':');
  EXPECT_EQ(f->EDQVC->text(), QStringLiteral("Depth plot [1215]"));
  EXPECT_EQ(f->Leg1->ImageIndex(), 5);
  EXPECT_EQ(setting->QVClassID(), 1215);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203}));
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("TGFRM_QLQLSetting")).isEmpty());
}
