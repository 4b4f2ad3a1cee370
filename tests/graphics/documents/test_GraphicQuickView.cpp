// What the document answers its elements beyond layers and pages: the selectors the frames'
// members offer, the "$%SELECTORCONTENT:" fields of texts, the calculated values of text
// macros, the small queries over the top-level elements and the print frame of a zoomed
// cross-section.
#include <QBuffer>
#include <QImage>
#include <QRegion>

#include "DocumentTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/primitives/TG_RtfText.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reports/TG_DrawReport.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "objecttypes/TG_Selectors.h"

namespace doctest {
namespace {

// The document offers this class by its id, and a portal list shows the same number in brackets
// after the class text, as the literal " [500]" in the linked layout test. The two have to be
// changed together.
constexpr quint16 kSelectionConfigID = 500;  // TGClass_QVC_SelectionSelElement

// A member that takes every selector's new parameter.
class TGClass_SelectorMember : public TGClass_DocElement {
  QUARLO_CLASS(TGClass_SelectorMember, TGClass_DocElement)
 public:
  // Returning true reports the parameter as taken, and the document then calculates the member
  // again. The entry keeps name and parameter in one string, such as "Depth=9", so one comparison
  // covers both values and the number of calls.
  bool QView_SelectorParamChange(const QString& AName, const QString& AParam) override {
    Taken << AName + u'=' + AParam;
    return true;
  }
  // One entry for each call, in call order.
  QStringList Taken;

 protected:
  TGClass_SelectorMember() = default;
};

// Fixture for tests that need selectors inside frames. A test first builds its frames with
// FrameWithSelectors, then makes the selection selector live with OfferSelection; the order
// counts, because the refresh looks at what the reports in the frames can handle.
class GraphicQuickView : public DocumentTest {
 protected:
  void TearDown() override {
    // One test replaces the clock with a fixed time. The empty function removes it again, so that
    // later tests do not run at that time.
    SetNowClock({});
    DocumentTest::TearDown();
  }
  // A single-object frame with a report whose pre-selection offers the selectors (name,
  // expression, parameter) for quick configuration.
  TGClass_SObjectFrame* FrameWithSelectors(std::initializer_list<std::array<const char*, 3>> ASelectors) {
    // Frame and report have the same place on every call. Several frames therefore lie on top of
    // each other, which does not matter to the queries tested here.
    auto* frame = Add<TGClass_SObjectFrame>(100, 100, 1000, 1000, QLOT_SObjectFrame);
    // The report becomes a member of the frame, since the selectors are gathered from the members
    // of frames.
    auto* report = Add<TGClass_DrawReport>(110, 110, 500, 300, QLOT_DrawReport, frame->GroupObjects());
    TGClass_PreSelection* pre = report->Report()->ReportDataSource()->PreSelection();
    for (const auto& s : ASelectors) {
      TGClass_Selector* sel = pre->Selectors()->AddSelector(QString::fromUtf8(s[0]), QString::fromUtf8(s[1]),
                                                            QString(), QString::fromUtf8(s[2]));
      // The selector has to allow quick configuration to be among those the frame offers.
      sel->SetAllowQuickConfig(true);
      Selectors << sel;
    }
    return frame;
  }
  // The document offers the selection selector; the live one after the refresh.
  TGClass_QVC_SelectionSelElement* OfferSelection() {
    // The class is entered in the offered list first; the refresh then builds the live selectors
    // from that list. Without an offered class there is no live one to find, so callers check the
    // result against null before they use it.
    AddItemOf<TGClass_GraphicQVClass>(graphic->GetQVConfig()->GetGraphicQVClasses())->SetQVClassID(kSelectionConfigID);
    graphic->QView_RefreshClasses();
    return static_cast<TGClass_QVC_SelectionSelElement*>(
        graphic->QView_FindLiveConfig(TGClass_QVC_SelectionSelElement::StaticClass()));
  }
  // Plain pointers in order of creation across all frames of a test, so index 0 is the first
  // selector of the first frame. The list does not own them; they belong to the pre-selections of
  // the reports.
  QList<TGClass_Selector*> Selectors;
};

TEST_F(GraphicQuickView, TheFramesOfferTheirSelectorsSortedAndOnceEach) {
  // Selectors holds Depth, area and DEPTH at 0, 1 and 2. Sorting without regard to case puts area
  // before Depth, whereas a comparison by character code would put "D" (68) before "a" (97).
  FrameWithSelectors({{{"Depth", "DEPTH > 3", ""}}, {{"area", "AREA = 'A'", ""}}});
  FrameWithSelectors({{{"DEPTH", "DEPTH > 9", ""}}});
  TGClass_QVC_SelectionSelElement* config = OfferSelection();
  ASSERT_NE(config, nullptr) << "handled by the reports";
  config->SetSelectorName(QStringLiteral("depth"));
  TStringList list;
  // The entry left from before shows that the call replaces the content of the list: two names are
  // expected afterwards, not three.
  list.Add(QStringLiteral("old"));
  // Besides filling the list, the call looks up the configuration's own selector name and stores
  // the match in SelectorInstance.
  graphic->QView_GetQVSelectorNames(config, list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], QStringLiteral("area"));
  EXPECT_EQ(list[1], QStringLiteral("Depth")) << "of names differing in case the first stays";
  // The object beside each name is the selector itself. Index 0 here means the one of the first
  // frame, not the DEPTH of the second.
  EXPECT_EQ(list.Objects(1), static_cast<void*>(Selectors[0]));
  EXPECT_EQ(config->SelectorInstance, Selectors[0]) << "found without regard to case";
  // A name without a match has to clear the instance found before; otherwise the configuration
  // would go on pointing to Depth.
  config->SetSelectorName(QStringLiteral("none"));
  graphic->QView_GetQVSelectorNames(config, list);
  EXPECT_EQ(config->SelectorInstance, nullptr);

  EXPECT_EQ(graphic->QView_GetSelectorByName(QStringLiteral("AREA")), Selectors[1]);
  EXPECT_EQ(graphic->QView_GetSelectorByName(QStringLiteral("nowhere")), nullptr);
  // An element reaches it through its document.
  auto* text = Add<TGClass_DocElement>(0, 0, 10, 10, QLOT_DrawText);
  // The text stands outside the frames, so it can find the selector through the document alone.
  EXPECT_EQ(text->QView_FindSelectorInstance(QStringLiteral("Depth")), Selectors[0]);
}

// 263 is the page frame's change: whatever config comes with it, the new page is laid out
// and the document is current afterwards; the selectors are left alone.
TEST_F(GraphicQuickView, ThePageChangeCodeLaysOutTheNewPageOnly) {
  // The comma operator evaluates its left side first, so the frame with its report exists before
  // the selector is offered and the document refreshed. The value kept is that of OfferSelection.
  TGClass_QVC_SelectionSelElement* config = (FrameWithSelectors({{"Depth", "DEPTH > %P", "3"}}), OfferSelection());
  ASSERT_NE(config, nullptr);
  config->SetSelectorName(QStringLiteral("Depth"));
  // The 9 differs from the selector's default 3, so a parameter passed on by mistake would show in
  // the checks below.
  config->SetParam(QStringLiteral("9"));
  TGClass_PageParams* page = graphic->GetGraphicPage()->GetPageParams();
  // The old size starts as the present one. The new size found there after the call was therefore
  // put there by laying out the page.
  page->OldPageSizeX = page->GetPageSizeX();
  page->OldPageSizeY = page->GetPageSizeY();
  page->SetPageSizeX(4200);
  page->SetPageSizeY(2970);
  // Set once before the loop: the first pass, with the configuration, has to clear it, and the
  // pass with the null pointer has to leave it cleared.
  graphic->IsBadGraph = true;
  // Both values are cast to the base pointer because the elements of a braced list in a range loop
  // need one common type.
  for (TG_Quarlo* with : {static_cast<TG_Quarlo*>(config), static_cast<TG_Quarlo*>(nullptr)}) {
    graphic->QView_DoPropChange(with, 263);
    EXPECT_EQ(page->OldPageSizeX, 4200) << "the new page is applied";
    EXPECT_EQ(page->OldPageSizeY, 2970);
    EXPECT_FALSE(graphic->IsBadGraph);
    EXPECT_EQ(Selectors[0]->ExpressionMacro(), QStringLiteral("DEPTH > %P")) << "the selector is left alone";
    EXPECT_EQ(Selectors[0]->SelectorDefaultParam(), QStringLiteral("3"));
  }
}

// A member that takes the selection selector's new parameter is calculated again with its new
// pictures, so that its extent and pages follow the new selection.
TEST_F(GraphicQuickView, AMemberTakingTheNewSelectionIsCalculatedAgain) {
  RegisterQuarloClassTable({{TGClass_SelectorMember::StaticClass(), QuarloNoForms, 60313}});
  TGClass_SObjectFrame* frame = FrameWithSelectors({{"Depth", "DEPTH > %P", "3"}});
  // The member sits beside the report in the same frame, as the parameter is handed to the members
  // of the frames.
  auto* member = Add<TGClass_SelectorMember>(700, 110, 100, 100, QLOT_DrawText, frame->GroupObjects());
  TGClass_QVC_SelectionSelElement* config = OfferSelection();
  ASSERT_NE(config, nullptr);
  config->SetSelectorName(QStringLiteral("Depth"));
  config->SetParam(QStringLiteral("9"));
  // Read just before the change, because adding the member and refreshing the classes may already
  // have calculated it. The check below counts from here.
  const int before = member->Calcs;
  // Code 0 takes the ordinary way and hands name and parameter to the members, unlike the page
  // change code 263.
  graphic->QView_DoPropChange(config, 0);
  // A list with exactly one entry also shows that the member was asked once.
  EXPECT_EQ(member->Taken, QStringList{QStringLiteral("Depth=9")});
  EXPECT_EQ(member->Calcs, before + 1) << "not calculated with its new pictures";
}

TEST_F(GraphicQuickView, WithoutTheSelectionSelectorNothingIsReplaced) {
  FrameWithSelectors({{{"Depth", "DEPTH > 3", ""}}});
  // Nothing was offered, so the refresh leaves no live selection selector, although the frame does
  // hold a selector named Depth.
  graphic->QView_RefreshClasses();
  // Starts as true, so the false expected below has to be written by the call.
  bool had = true;
  const QString text = QStringLiteral("a $%SELECTORCONTENT:Depth$");
  EXPECT_EQ(graphic->QView_ReplaceSelectorContent(text, false, had), text);
  EXPECT_FALSE(had);
  // The lookup by name goes through the live selection selector as well and finds nothing without
  // it.
  EXPECT_EQ(graphic->QView_GetSelectorByName(QStringLiteral("Depth")), nullptr);
}

TEST_F(GraphicQuickView, SelectorContentFieldsOfAPlainText) {
  // The three selectors cover the kinds of content: Depth has no parameter and gives its
  // expression, Name gives its parameter B12 in place of the whole expression, and Loop has a
  // content that is itself a field.
  FrameWithSelectors({{{"Depth", "DEPTH > 3", ""}},
                      {{"Name", "NAME = %STRINGPARAM", "B12"}},
                      {{"Loop", "$%SELECTORCONTENT:Loop$", ""}}});
  ASSERT_NE(OfferSelection(), nullptr);
  // Had tells whether at least one field was replaced, not whether all were. With Depth, Nope,
  // Depth the first field is replaced and the scan stops at Nope, so Had is true while two fields
  // remain. The Loop case is true as well, though the text looks unchanged: the field was replaced
  // by an equal one.
  struct {
    const char* Text;
    const char* Result;
    bool Had;
  } const cases[] = {
      {"Top $%SELECTORCONTENT:Depth$ m", "Top DEPTH > 3 m", true},
      {"$%selectorcontent:depth$", "DEPTH > 3", true},
      {"Hole $%SELECTORCONTENT:Name@C$", "Hole B12", true},  // the parameter's display text
      {"$%SELECTORCONTENT:Name$/$%SELECTORCONTENT:Depth$", "B12/DEPTH > 3", true},
      // An unknown name ends the replacing: the rest stays as it is.
      {"$%SELECTORCONTENT:Nope$ $%SELECTORCONTENT:Depth$", "$%SELECTORCONTENT:Nope$ $%SELECTORCONTENT:Depth$", false},
      {"$%SELECTORCONTENT:Depth$ $%SELECTORCONTENT:Nope$ $%SELECTORCONTENT:Depth$",
       "DEPTH > 3 $%SELECTORCONTENT:Nope$ $%SELECTORCONTENT:Depth$", true},
      {"open $%SELECTORCONTENT:Depth", "open $%SELECTORCONTENT:Depth", false},
      // A content holding a field is not expanded again.
      {"[$%SELECTORCONTENT:Loop$]", "[$%SELECTORCONTENT:Loop$]", true},
      {"no fields", "no fields", false},
  };
  for (const auto& c : cases) {
    // The flag starts with the opposite of the expected value, so a call that leaves it untouched
    // fails in either direction.
    bool had = !c.Had;
    EXPECT_EQ(graphic->QView_ReplaceSelectorContent(QString::fromUtf8(c.Text), false, had), QString::fromUtf8(c.Result))
        << c.Text;
    EXPECT_EQ(had, c.Had) << c.Text;
  }
  // An element's text passes the document and notes that it shows selector content.
  auto* text = Add<TGClass_DocElement>(0, 0, 10, 10, QLOT_DrawVarText);
  EXPECT_EQ(text->QView_ParseQVSelectors(QStringLiteral("$%SELECTORCONTENT:Depth$"), false), QStringLiteral("DEPTH > 3"));
  // The flag is a side effect of the parsing and stays on the element after the text has been
  // returned.
  EXPECT_TRUE(text->HasSelectorContent);
}

TEST_F(GraphicQuickView, SelectorContentFieldsOfARichText) {
  FrameWithSelectors({{{"Depth", "DEPTH > 3", ""}}});
  ASSERT_NE(OfferSelection(), nullptr);
  TQuarloRTF source;
  // The field is written as plain text and then read back as RTF source, so the replacing has to
  // find it between the control words.
  source.SetPlainText(QStringLiteral("Range: $%SELECTORCONTENT:Depth$ (m)"));
  bool had = false;
  // The second argument says that the text is RTF; the result has to be a complete RTF document
  // again.
  const QString out = graphic->QView_ReplaceSelectorContent(source.RTFString(), true, had);
  EXPECT_TRUE(had);
  EXPECT_TRUE(out.startsWith(QStringLiteral("{\\rtf"))) << out.left(40).toStdString();
  TQuarloRTF back;
  back.SetRTFString(out);
  // Compared as plain text, because the exact RTF source is of no interest here. Trimming drops
  // the white space and line end that the way through RTF can add at the end.
  EXPECT_EQ(back.PlainText().trimmed(), QStringLiteral("Range: DEPTH > 3 (m)"));
}

TEST_F(GraphicQuickView, ThePageAndDocumentValuesOfTextMacros) {
  // The fraction .75 is three quarters of a day, 18 hours. Day and time are separate values: 46000
  // for id 11 and 0.75 for id 12.
  SetNowClock([] { return 46000.75; });  // a day number and six o'clock in the evening
  graphic->SetClassFileName(QStringLiteral("C:\\Data\\Logs\\site.QLO"));
  graphic->SetDescription(QStringLiteral("Site plan"));
  graphic->Q4_ActPrnPage = 3;
  TPageInformation& page = graphic->GetGraphicPage()->PageInformation;
  // The page shown to the reader is 10 + 2 = 12, the folder's start plus the current page.
  page.CurrentPage = 2;
  page.FFolderPageStartsAt = 10;
  page.PageCount = 4;
  // The scales are given with fractions to show the rounding to whole numbers: 25000.4 becomes
  // 25000 and 1234.6 becomes 1235.
  graphic->MasterSitePlanNeed()->Params()->SetMapScale(25000.4);
  TGClass_Section* section = graphic->MasterCrossNeed();
  section->SectionParams()->SetHorizontalScale(1234.6);
  section->SectionParams()->ScaleParams()->SetScale(200);
  TGClass_QVConfigs* live = graphic->GetQVConfig()->GetGraphicQVClasses()->QVConfigs();
  // The time range is put straight into the live list, without being offered first; its start
  // 46000 is read back as id 55.
  auto* range = AddItemOf<TGClass_QVC_TimeLineAxisRange>(live);
  range->SetStartAbsolute(46000);
  range->SetEndAbsolute(46010);

  TLTO_CalculatedLocTypeVars vars;
  // A new list may already hold values of its own. Counting from here leaves the ones that the
  // document appended.
  const qsizetype before = vars.List().size();
  graphic->GetPageMacroValues(&vars);
  QList<qint32> ids;
  for (qsizetype i = before; i < vars.List().size(); ++i) ids << vars.List()[i]->ID;
  // The order is part of the check, not just the set, so a value added or moved in the document
  // needs a change here.
  EXPECT_EQ(ids, (QList<qint32>{7, 8, 33, 11, 12, 13, 14, 39, 55, 56, 65, 66, 57, 58, 59, 60, 72, 73, 71, 76, 77}));
  EXPECT_EQ(vars.GetValue(7), QStringLiteral("12")) << "current page after the folder's first";
  EXPECT_EQ(vars.GetValue(8), QStringLiteral("4"));
  EXPECT_EQ(vars.GetValue(33), QStringLiteral("3"));
  EXPECT_EQ(vars.GetValue(11), QStringLiteral("46000"));
  // The expected text follows the separator in force when the values were fetched, so the test
  // does not depend on the settings it is started with.
  EXPECT_EQ(vars.GetValue(12), FormatSettings().DecimalSeparator == u',' ? QStringLiteral("0,75") : QStringLiteral("0.75"));
  // The time of day in the program's number format.
  {
    // The settings are global to the program. A copy is kept and put back before the check, so
    // that the rest of the test and later tests see the former ones.
    const TFormatSettings was = FormatSettings();
    SetFormatSettings(TFormatSettings::German());
    TLTO_CalculatedLocTypeVars german;
    graphic->GetPageMacroValues(&german);
    SetFormatSettings(was);
    EXPECT_EQ(german.GetValue(12), QStringLiteral("0,75"));
  }
  EXPECT_EQ(vars.GetValue(13), QStringLiteral("site.QLO"));
  // The folder value has character 17 where the file name has a backslash, including the one at
  // its end, while the file name itself goes into the separate id 13.
  const QChar c17(17);
  EXPECT_EQ(vars.GetValue(14), QStringLiteral("C:") + c17 + QStringLiteral("Data") + c17 + QStringLiteral("Logs") + c17);
  EXPECT_EQ(vars.GetValue(39), QStringLiteral("Site plan"));
  EXPECT_EQ(vars.GetValue(55), QStringLiteral("46000"));
  EXPECT_EQ(vars.GetValue(72), QStringLiteral("1235"));
  EXPECT_EQ(vars.GetValue(73), QStringLiteral("200"));
  EXPECT_EQ(vars.GetValue(71), QStringLiteral("25000"));

  // A document file of this system's own form: the folder keeps its slashes.
  graphic->SetClassFileName(QStringLiteral("/srv/layouts/logs.QLO"));
  // A fresh list, so the values of the first file name cannot be found in place of the new ones.
  TLTO_CalculatedLocTypeVars own;
  graphic->GetPageMacroValues(&own);
  EXPECT_EQ(own.GetValue(13), QStringLiteral("logs.QLO"));
  EXPECT_EQ(own.GetValue(14), QStringLiteral("/srv/layouts/"));
}

TEST_F(GraphicQuickView, AMemberGetsItsFramesValuesThenTheDocumentsOnce) {
  graphic->SetDescription(QStringLiteral("Logs"));
  auto* frame = Add<TGClass_DocFrame>(100, 100, 1000, 1000, QLOT_SObjectFrame);
  frame->Scale->SetScale(250);
  // The range is fixed by hand from 2 to 12.5, and these two numbers come back as ids 9 and 10.
  frame->Scale->SetAutoRange(false);
  frame->Scale->SetRangeFrom(2);
  frame->Scale->SetRangeTo(12.5);
  auto* member = Add<TGClass_DocElement>(110, 110, 100, 100, QLOT_DrawText, frame->GroupObjects());
  TLTO_CalculatedLocTypeVars vars;
  const qsizetype before = vars.List().size();
  member->INFO_AppendMacroParameters(&vars);
  QList<qint32> ids;
  for (qsizetype i = before; i < vars.List().size(); ++i) ids << vars.List()[i]->ID;
  ASSERT_GE(ids.size(), 4);
  // The frame's four values have to come before those of the document.
  EXPECT_EQ(ids.mid(0, 4), (QList<qint32>{69, 3, 9, 10}));
  // Both the member and its frame belong to the document, so its values could be appended along
  // either way; one description has to remain.
  EXPECT_EQ(ids.count(39), 1) << "the document's values once";
  EXPECT_EQ(vars.GetValue(3), QStringLiteral("1:250"));
  // Depths are written with two decimals: 2 becomes 2.00 and 12.5 becomes 12.50.
  EXPECT_EQ(vars.GetValue(9), QStringLiteral("2.00"));
  EXPECT_EQ(vars.GetValue(10), QStringLiteral("12.50"));
  EXPECT_EQ(vars.GetValue(39), QStringLiteral("Logs"));
}

// The frame asks its members for their own values: a well column its horizontal scale and
// borehole percentage, a list-comparison report its list group and name.
TEST_F(GraphicQuickView, AMemberGetsTheValuesOfTheFramesOtherMembers) {
  auto* frame = Add<TGClass_DocFrame>(100, 100, 1000, 1000, QLOT_SObjectFrame);
  auto* text = Add<TGClass_DocElement>(110, 110, 100, 100, QLOT_DrawText, frame->GroupObjects());
  auto* well = Add<TGClass_DrawWell>(300, 110, 300, 800, 0, frame->GroupObjects());
  well->WellParams()->GetWellHorScale()->SetScale(5);
  well->WellParams()->GetWellHorScale()->SetBoreHolePercent(10);
  auto* report = Add<TGClass_DrawReport>(700, 110, 300, 300, 0, frame->GroupObjects());
  TGClass_Report* r = report->Report();
  // The list group and name are values of a calculated report of the comparison kind, so both
  // types are set before the comparison is filled.
  r->SetReportType(grfrp_calculated);
  r->SetCalcReportType(grfcrp_ListCompare);
  r->ListComparison()->Base()->SetListGroup(QStringLiteral("Soil"));
  r->ListComparison()->Base()->SetListname(QStringLiteral("LAGA"));
  TLTO_CalculatedLocTypeVars vars;
  // The text has no scale or list of its own, so the values checked below come from its neighbours
  // in the frame.
  text->INFO_AppendMacroParameters(&vars);
  EXPECT_EQ(vars.GetValue(4), QStringLiteral("1:5"));
  EXPECT_EQ(vars.GetValue(5), QStringLiteral("10"));
  EXPECT_EQ(vars.GetValue(40), QStringLiteral("Soil"));
  EXPECT_EQ(vars.GetValue(41), QStringLiteral("LAGA"));
}

TEST_F(GraphicQuickView, PictureAndReportElementsAreFoundTwoLevelsDeep) {
  // Build fills a new document; Picture and Report are the answers expected from it. The search
  // covers the top-level elements and the members of their groups, so a picture in a group within
  // a group is not found.
  struct {
    const char* Name;
    std::function<void(TGClass_Graphic&)> Build;
    bool Picture, Report;
  } const cases[] = {
      {"empty", [](TGClass_Graphic&) {}, false, false},
      {"top-level picture", [](TGClass_Graphic& g) { AddItemOf<TGClass_DrawPicture>(g.GetGraphicObjects()); }, true, false},
      {"variable picture in a group",
       [](TGClass_Graphic& g) {
         auto* group = AddItemOf<TGClass_GraphicGroup>(g.GetGraphicObjects());
         AddItemOf<TGClass_DrawVarPicture>(group->GroupObjects());
       },
       true, false},
      {"picture two groups deep",
       [](TGClass_Graphic& g) {
         auto* outer = AddItemOf<TGClass_GraphicGroup>(g.GetGraphicObjects());
         auto* inner = AddItemOf<TGClass_GraphicGroup>(outer->GroupObjects());
         AddItemOf<TGClass_DrawPicture>(inner->GroupObjects());
       },
       false, false},
      {"report in a frame",
       [](TGClass_Graphic& g) {
         auto* frame = AddItemOf<TGClass_SObjectFrame>(g.GetGraphicObjects());
         AddItemOf<TGClass_DrawReport>(frame->GroupObjects());
       },
       false, true},
  };
  for (const auto& c : cases) {
    // Each case gets a document of its own, since elements of an earlier case would change the
    // answers.
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    c.Build(*g);
    EXPECT_EQ(g->INFO_HasPictureElement(), c.Picture) << c.Name;
    EXPECT_EQ(g->INFO_HasReportElement(), c.Report) << c.Name;
  }
}

TEST_F(GraphicQuickView, SiteplanLinksByNameAndTheSelectedObjectOfTheFrames) {
  TStringList names;
  // Asking for the names must not create a site plan, so the list stays empty until the master is
  // requested.
  graphic->LINK_GetSitePlanNames(names);
  EXPECT_EQ(names.Count(), 0);
  graphic->MasterSitePlanNeed()->SetSitePlanName(QStringLiteral("Overview"));
  auto* sub = AddItemOf<TGClass_SitePlan>(graphic->SubSiteplansNeed());
  sub->SetSitePlanName(QStringLiteral("Detail"));
  graphic->LINK_GetSitePlanNames(names);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names[0], QStringLiteral("Overview")) << "the master first";
  // Both lookups ignore case, and the master and the sub site plans are searched alike.
  EXPECT_EQ(graphic->LINK_FindSitePlan(QStringLiteral("DETAIL")), sub);
  EXPECT_EQ(graphic->LINK_FindSitePlan(QStringLiteral("overview")), graphic->GetMasterSitePlan());
  EXPECT_EQ(graphic->LINK_FindSitePlan(QStringLiteral("none")), nullptr);
  EXPECT_EQ(graphic->LINK_GetSectionOfLayer(3), nullptr) << "no section holds the layer";

  auto* m1 = Add<TGClass_MObjectFrame>(0, 0, 500, 500, QLOT_MObjectFrame);
  auto* s1 = Add<TGClass_SObjectFrame>(0, 600, 500, 500, QLOT_SObjectFrame);
  auto* m2 = Add<TGClass_MObjectFrame>(600, 0, 500, 500, QLOT_MObjectFrame);
  (void)s1;
  // The call has to reach both TGClass_MObjectFrame elements, although a frame of another class
  // was added between them.
  graphic->QView_SetSelectedObjectIDsToMFrames(QStringLiteral("P000010001000"));
  EXPECT_EQ(m1->FrameParams()->CurrentSelectedObjectINVID, QStringLiteral("P000010001000"));
  EXPECT_EQ(m2->FrameParams()->CurrentSelectedObjectINVID, QStringLiteral("P000010001000"));
}

TEST_F(GraphicQuickView, SelectionQueriesAndStatusTexts) {
  auto* a = Add(0, 0, 100, 100, QLOT_DrawRectangle);
  auto* group = Add<TGClass_GraphicGroup>(200, 0, 300, 300, QLOT_GraphicGroup);
  auto* member = Add(210, 10, 50, 50, QLOT_DrawText, group->GroupObjects());
  auto* c = Add(600, 0, 100, 100, QLOT_DrawText);
  EXPECT_EQ(graphic->GetFirstUnselectedObject(), a);
  EXPECT_EQ(graphic->GetLastUnselectedObject(), c);
  EXPECT_EQ(graphic->Q4_GetSingleSelectedObject(), nullptr);
  // A member can be selected while its group is not. The single selected object is then the
  // member, and there is no single selected group.
  member->SetSelectionFlag(true);
  EXPECT_EQ(graphic->Q4_GetSingleSelectedObject(), member);
  EXPECT_EQ(graphic->Q4_GetSingleSelectedGroup(), nullptr);
  // This count leaves out selected elements that may not be deleted from their group, so the
  // expected number follows the member's own answer.
  EXPECT_EQ(graphic->CountSelectedOnlyDelAV(), member->CanDeleteInGroup() ? 1 : 0);
  a->SetSelectionFlag(true);
  EXPECT_EQ(graphic->Q4_GetSingleSelectedObject(), nullptr) << "two selected";
  EXPECT_EQ(graphic->Q4_CountSelectedObjects(), 2);
  // With a selected, the next candidate is the group: its own flag is not set, even though its
  // member is selected.
  EXPECT_EQ(graphic->GetFirstUnselectedObject(), group);
  graphic->SetAllSelectionFlag(false);
  group->SetSelectionFlag(true);
  EXPECT_EQ(graphic->Q4_GetSingleSelectedGroup(), group);
  EXPECT_EQ(graphic->Q4_GetSingleSelectedObject(), group) << "a selected group stands for its members";
  graphic->SetAllSelectionFlag(false);
  EXPECT_EQ(graphic->Q4_CountSelectedObjects(), 0);

  TGraphicMessageRecorder window;
  graphic->SetMsgWinHandle(&window);
  // The count is set by hand, independent of the flags, so the status text is known to come from
  // this field.
  graphic->Q4_CountSelected = 3;
  graphic->RefreshStatusBarText();
  EXPECT_EQ(graphic->GetStatusText(), ResStrFmt(1060, {3}) + u'\t');
  // The selected element has to be set before the notification, which brings the count from 3 down
  // to 1.
  graphic->Q4_SelectedElement = a;
  graphic->Q4_SelectionChangedToOne();
  EXPECT_EQ(graphic->Q4_CountSelected, 1);
  EXPECT_TRUE(graphic->Q4_SelectedElementHasType(QLOT_DrawRectangle));
  EXPECT_FALSE(graphic->Q4_SelectedElementHasType(QLOT_DrawText));
  (void)window.Take();
  // The message depends on whether an element is selected: 3/1 with one, 3/3 without.
  graphic->Q4_CoordChangedUnknown();
  EXPECT_EQ(window.Take(), QStringList{QStringLiteral("3/1")});
  graphic->Q4_SelectedElement = nullptr;
  graphic->Q4_CoordChangedUnknown();
  EXPECT_EQ(window.Take(), QStringList{QStringLiteral("3/3")});
  // The recorder is a local object. The document has to let go of it before the test ends, or it
  // would keep a pointer to a destroyed window.
  graphic->SetMsgWinHandle(nullptr);

  // The two rectangles lie far apart, so their region keeps two parts; one rectangle around both
  // would also cover the untouched area between them.
  graphic->Q4_UpdRectOld = TIntRect{0, 0, 100, 100};
  graphic->Q4_UpdRectNew = TIntRect{1000, 1000, 1100, 1100};
  QRegion region;
  graphic->CalcInvRgn(TWO_System::CreatePage(2100, 2970), region);
  EXPECT_EQ(region.rectCount(), 2);
}

TEST_F(GraphicQuickView, ThePrintFrameOfAZoomedCrossSection) {
  TMemIniFile other{QString()};
  other.WriteString(QStringLiteral("Method"), QStringLiteral("Name"), QStringLiteral("Print"));
  EXPECT_EQ(graphic->COM_OpenGraphicFile(other), nullptr);
  // A request with another method must leave no trace: neither a frame nor the layer for it.
  EXPECT_EQ(graphic->LAYER_GetNumber(QStringLiteral("system print frame")), -1) << "no layer for another method";

  // The name marks this line as the upper edge. The frame starts at its height of 300 and, without
  // a lower line, reaches to the end of the page; a page 2970 high would give it a height of 2670.
  auto* top = Add(0, 300, 2100, 0, QLOT_DrawLine);
  top->GetBasic()->SetElementName(QStringLiteral("system print frame Top"));
  TMemIniFile zoom{QString()};
  zoom.WriteString(QStringLiteral("Method"), QStringLiteral("Name"), QStringLiteral("zoomcrosssection"));
  zoom.WriteString(QStringLiteral("Method"), QStringLiteral("Resolution"), QStringLiteral("300"));
  TGClass_GraphicElementar* frame = graphic->COM_OpenGraphicFile(zoom);
  ASSERT_NE(frame, nullptr);
  const qint32 layer = graphic->LAYER_GetNumber(QStringLiteral("system print frame"));
  EXPECT_GE(layer, 0);
  // The new layer also becomes the active one.
  EXPECT_EQ(graphic->ActLayer(), layer);
  EXPECT_EQ(frame->GetBasic()->ElementName(), QStringLiteral("system print frame"));
  EXPECT_EQ(frame->GetBasic()->YPos(), 300);
  EXPECT_EQ(frame->GetBasic()->YPos() + frame->GetBasic()->YWide(), graphic->GetPageSizeY()) << "no bottom line";
  EXPECT_EQ(frame->GetBasic()->XWide(), graphic->GetPageSizeX()) << "no section: the page width";
  EXPECT_EQ(graphic->PrintFrameResolution, 300);
  auto* line = QuarloDynCast<TGClass_Line>(frame->GetOutLine());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(quint32(line->Color()), 255u);
  EXPECT_EQ(line->WidthHMM(), 100);
  EXPECT_EQ(graphic->Q4_SelectedElement, frame);
  // Asked again, the same rectangle is placed anew.
  EXPECT_EQ(graphic->COM_OpenGraphicFile(zoom), frame);
  EXPECT_EQ(graphic->Q4_CountElementsByType(QLOT_DrawRectangle), 1);
}

TEST_F(GraphicQuickView, APictureElementOfImageBytes) {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  // The buffer writes into the byte array without owning it, and has to be open for writing before
  // the image is saved to it.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  IQuarloGraphicImages* images = graphic.get();
  // With no target list given, the picture goes to the top-level list. The numbers are left, top,
  // width and height, followed by the layer 2.
  auto* picture = QuarloDynCast<TGClass_DrawPicture>(images->OBJECTS_AddImage(nullptr, 100, 200, 300, 400, 2, png));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(Tree()->ElementCount(), 1) << "appended to the top-level list";
  EXPECT_EQ(picture->GetBasic()->XPos(), 100);
  EXPECT_EQ(picture->GetBasic()->YWide(), 400);
  EXPECT_EQ(picture->GetBasic()->Layer(), 2);
  ASSERT_NE(picture->Source()->PictureData(), nullptr);
  // The bytes are kept exactly as they were given, not encoded anew.
  EXPECT_EQ(picture->Source()->PictureData()->Bytes(), png);
  EXPECT_EQ(images->OBJECTS_AddImage(nullptr, 0, 0, 10, 10, 1, QByteArrayLiteral("not an image")), nullptr);
  EXPECT_EQ(Tree()->ElementCount(), 1) << "nothing added for bytes that are no image";
}

TEST_F(GraphicQuickView, PreparedForAQuickViewListAndMarkedByADescriptorChange) {
  auto* e = Add(0, 0, 100, 100, QLOT_DrawRectangle);
  e->SetSelectionFlag(true);
  // Read before the preparation, since the check counts the one thumbnail drawn by it.
  const qint32 draws = graphic->ThumbDraws;
  graphic->QView_PrepareGraphic();
  EXPECT_TRUE(graphic->IsQuickLayout());
  EXPECT_FALSE(e->GetBasic()->Selected()) << "the selection is reset";
  EXPECT_EQ(graphic->ThumbDraws, draws + 1) << "a new thumbnail";
  // A pending update rectangle is set so that its reset by the redraw can be seen.
  graphic->Q4_UpdRectNew = TIntRect{0, 0, 10, 10};
  graphic->QView_RedrawAllMFrameDataSequences();
  EXPECT_EQ(graphic->Q4_UpdRectNew, TIntRect{});
  // Cleared first, so the true below can come from the descriptor change alone.
  graphic->IsBadGraph = false;
  graphic->ATTRIBUTES_ChangeLTPDescriptor(QStringLiteral("NONE"));
  EXPECT_TRUE(graphic->IsBadGraph);
}

TEST_F(GraphicQuickView, TheSelectorsAndQueriesOfALinkedLayout) {
  TQuarloPtr<TGClass_Graphic> other = TGClass_Graphic::CreateRoot();
  other->SetIsLayout(true);
  // The casts give both ids the same type, as the braced list requires. The second id belongs to
  // no registered class.
  for (quint16 id : {quint16(kSelectionConfigID), quint16(64999)})
    AddItemOf<TGClass_GraphicQVClass>(other->GetQVConfig()->GetGraphicQVClasses())->SetQVClassID(id);
  other->SaveToFile(Path(QStringLiteral("Other.QLO")));
  QList<std::pair<QString, qint32>> list;
  graphic->PORTAL_GetLayoutSelectorList(QStringLiteral("Other"), list);
  EXPECT_TRUE(list.isEmpty()) << "a document without a file name looks nowhere";
  // Saving gives the document a file name. The layout is then found by its bare name "Other" in
  // the same folder, where Other.QLO was saved.
  graphic->SaveToFile(Path(QStringLiteral("Main.QGF")));
  graphic->PORTAL_GetLayoutSelectorList(QStringLiteral("Other"), list);
  ASSERT_EQ(list.size(), 1) << "the unknown class id is left out";
  EXPECT_TRUE(list[0].first.endsWith(QStringLiteral(" [500]"))) << list[0].first.toStdString();
  auto tree = TGClass_QuarloTree::CreateRoot();
  graphic->PORTAL_GetLayoutQueryTree(QStringLiteral("Other"), tree.get());
  // The tree has one node for the layout even without queries; the frame queries would hang below
  // it.
  ASSERT_EQ(tree->Items()->Count(), 1);
  EXPECT_TRUE(tree->Items()->Node(0)->Text().startsWith(ResStr(2991))) << tree->Items()->Node(0)->Text().toStdString();
  EXPECT_EQ(tree->Items()->Node(0)->Items()->Count(), 0) << "the layout has no frame queries";
}

}  // namespace
}  // namespace doctest
