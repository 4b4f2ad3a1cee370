// Portal links: the request of each link type, the choice of the condition link, the
// encoding of values that hold request syntax, the collection's rules.
#include <gtest/gtest.h>

#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/pages/TG_QLLinks.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The parameter object of a link type, as the action classes offer it.
class TTestLinkAction : public TG_Quarlo, public IQLLinkAction {
  // Instances come from CreateRoot, as the constructor is protected; the test then sets V
  // directly.
  QUARLO_CLASS(TTestLinkAction, TG_Quarlo)
 public:
  // Copies V out on each call, so a test can change V between two requests of one link and the
  // second request is built from the new values.
  void GetLinkActionValues(TQLLinkActionValues& Values) const override { Values = V; }
  TQLLinkActionValues V;

 protected:
  TTestLinkAction() = default;
};

// The element owning the links: its page state and macro parameters.
class TTestLinkElement : public TG_Quarlo, public IQLLinkElement {
  QUARLO_CLASS(TTestLinkElement, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Links, TGClass_QLConditionLinks))
 public:
  // Hands out Info in either case; the answer alone says whether there is page state. With
  // HasPages false a change-page link gives no request.
  bool QLLink_GetPageInformation(TPageInformation& PageInformation) override {
    PageInformation = Info;
    return HasPages;
  }
  // One line in the form NAME=value. TTestSource splits it at the first "=", so "$ELEM$" in a link
  // text becomes "E1".
  void QLLink_AppendMacroParameters(QStringList& Values) override { Values << QStringLiteral("ELEM=E1"); }
  TPageInformation Info;
  bool HasPages = true;

 protected:
  TTestLinkElement() = default;
};

// Owners of a link list under the names and identifiers of a map layout (884), a time-line
// axis (384) and a picture element (148), whose libraries lie above this one, and any other
// element.
#define TEST_LINK_OWNER(Name)                                        \
  class Name : public TG_Quarlo {                                    \
    QUARLO_CLASS(Name, TG_Quarlo)                                    \
    QUARLO_PROPERTIES((Child, 1, Links, TGClass_QLConditionLinks))   \
   protected:                                                        \
    Name() = default;                                                \
  };
// All four owners get the same Links child, so in the frame test they differ only in their class
// and registered identifier.
TEST_LINK_OWNER(TGClass_EGIS_MapLayout)
TEST_LINK_OWNER(TGClass_QXTimeLineAxis)
TEST_LINK_OWNER(TGClass_DrawPicture)
TEST_LINK_OWNER(TTestOtherOwner)
#undef TEST_LINK_OWNER

// Expands "$ID$" to the frame object's identifier and "$ELEM$" from the element's list.
class TTestSource : public IQLLinkTextSource {
 public:
  // Replaces the identifier first, then each parameter line. The part before the first "=" is the
  // name and everything after it the value, so a value may itself hold "=".
  QString ExpandLinkText(const QString& Text, const QStringList& ElementParameters) override {
    QString out = Text;
    out.replace(QStringLiteral("$ID$"), ID);
    for (const QString& line : ElementParameters)
      out.replace(u'$' + line.section(u'=', 0, 0) + u'$', line.section(u'=', 1));
    return out;
  }
  QString ID;
};

// Gives each test its own element with an empty link list. AddLink puts links into it, Request
// turns one into text, and lastHREF and lastJump keep what the request left besides that text.
class QLLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Names such as "Portal link" and "Calculated parameters" are compared in English, so the
    // texts are loaded and the language is fixed before a test runs.
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGraphicPageClasses();
    element = TTestLinkElement::CreateRoot();
  }
  // A condition link of the element with a link of that type and its parameter object.
  TGClass_QLConditionLink* AddLink(TGLinkType Type, TTestLinkAction** Action = nullptr) {
    TGClass_QLConditionLink* c = element->Links()->AddLink();
    c->QLLink()->SetLinkType(Type);
    // release() gives up the smart pointer's ownership, because SetObject then places the object
    // in the link, under the child identifier of the same type that was set above.
    TTestLinkAction* a = TTestLinkAction::CreateRoot().release();
    c->QLLink()->SetObject(TGClass_QLLink::ActionChildIdent(Type), a);
    if (Action) *Action = a;
    return c;
  }
  // The full request of the link, "-" when GetLinkParams answers false.
  QString Request(TGClass_QLLink* Link, IQLLinkTextSource* Source = nullptr) {
    // A new parameter object for each call, so nothing carries over from an earlier request.
    TQuarloPtr<TGClass_QLLinkParams> p = TGClass_QLLinkParams::CreateRoot();
    const bool ok = Link->GetLinkParams(p.get(), QStringLiteral("4711"), Source);
    // Kept even when the answer is false, since p is gone on return and a test may want to see
    // that a refused link left the macro empty.
    lastHREF = p->HREFMacro();
    lastJump = p->ClientJumpPageNumber;
    return ok ? p->FullURL() : QStringLiteral("-");
  }
  TQuarloPtr<TTestLinkElement> element;
  QString lastHREF;
  qint32 lastJump = 0;
};

// Compares the whole request text, so the order of the fields counts too: the type's own fields
// come first, then object identifiers, queries and quick settings. A page, URL, report or document
// link without its main value gives no request.
TEST_F(QLLinks, RequestOfEachLinkType) {
  TTestLinkAction* a = nullptr;
  TGClass_QLLink* link = AddLink(glinkt_GetPortalPage, &a)->QLLink();
  a->V.LayoutName = QStringLiteral("WELLS");
  // Image only keeps the page request and adds IMAGEONLY=1, whereas ppo_CreatePDF further down
  // changes the request to getimage with ImageType=PDF.
  a->V.PortalPageOption = ppo_CreateImageOnly;
  a->V.ObjectIDs = {QStringLiteral("4711")};
  // The undefined first parameter is not written but still counts: P is in the second place and so
  // becomes Param2.
  a->V.Queries = {{QStringLiteral("Q1"), {QString(), QStringLiteral("P")}, QString()}};
  EXPECT_EQ(Request(link), QStringLiteral("/getportalpage?LAYOUT=WELLS&IMAGEONLY=1&ObjectID1=4711&Query1=Q1~Param2=P"));

  // Undefined query parameters leave gaps; quick settings give every parameter.
  a->V.PortalPageOption = ppo_CreatePDF;
  a->V.ObjectIDs.clear();
  // Places 2 and 4 are defined and give Param2=A and Param4=B. The last member follows them as one
  // more part with its "=" encoded, so X=1 is written as X%3D1.
  a->V.Queries = {{QStringLiteral("Q"), {QString(), QStringLiteral("A"), QString(), QStringLiteral("B")}, QStringLiteral("X=1")}};
  // Unlike in the query above, the undefined first value appears here, as an empty Param1= between
  // 613 and Param2=Z.
  a->V.QLSettings = {{613, {QString(), QStringLiteral("Z")}}};
  EXPECT_EQ(Request(link), QStringLiteral("/getimage?LAYOUT=WELLS&ImageType=PDF&Query1=Q~Param2=A~Param4=B~X%3D1"
                                          "&QLConfig1=613~Param1=~Param2=Z"));

  // An empty layout name: false, and the HREFMacro is not expanded.
  link->SetHREFMacro(QStringLiteral("H"));
  // The macro was set just before, so an empty lastHREF below means it was left out and not that
  // there was none.
  a->V.LayoutName.clear();
  EXPECT_EQ(Request(link), QStringLiteral("-"));
  EXPECT_EQ(lastHREF, QString());

  // From here on a points to the parameters of the new link; the page link keeps its own object.
  TGClass_QLLink* url = AddLink(glinkt_GoToURL, &a)->QLLink();
  // The URL macro is still empty, so there is no address to go to.
  EXPECT_EQ(Request(url), QStringLiteral("-"));
  // The address is expanded but not encoded: its own "&" and "=" must keep their meaning, and only
  // $ID$ changes, to B7.
  a->V.URLMacro = QStringLiteral("https://example.org/?a=1&b=$ID$");
  TTestSource source;
  source.ID = QStringLiteral("B7");
  EXPECT_EQ(Request(url, &source), QStringLiteral("https://example.org/?a=1&b=B7"));

  TGClass_QLLink* report = AddLink(glinkt_GetPortalReport, &a)->QLLink();
  a->V.LayoutListName = QStringLiteral("LL");
  // A layout list name alone is not enough; the request needs the report name as well.
  EXPECT_EQ(Request(report), QStringLiteral("-"));
  a->V.ReportName = QStringLiteral("R");
  // Each identifier is expanded by itself: $ID$ gives B7, while "2" holds no macro and stays. The
  // numbering follows the list and starts at 1.
  a->V.ObjectIDs = {QStringLiteral("$ID$"), QStringLiteral("2")};
  EXPECT_EQ(Request(report, &source),
            QStringLiteral("/getportalreport?LAYOUTLIST=LL&REPORTNAME=R&ObjectID1=B7&ObjectID2=2"));

  TGClass_QLLink* doc = AddLink(glinkt_ShowDocument, &a)->QLLink();
  EXPECT_EQ(Request(doc), QStringLiteral("-"));
  // $ELEM$ is not known to the source itself. The link collects ELEM=E1 from its element and hands
  // the list to the source, which makes E1.pdf of it.
  a->V.Params = QStringLiteral("$ELEM$.pdf");
  doc->SetHREFMacro(QStringLiteral("$ID$"));
  EXPECT_EQ(Request(doc, &source), QStringLiteral("/showdocument?DOCUMENT=E1.pdf"));
  // With a successful request the HREF macro is expanded through the same source, the counterpart
  // of the empty one after the refused page request.
  EXPECT_EQ(lastHREF, QStringLiteral("B7"));

  TGClass_QLLink* data = AddLink(glinkt_GetPortalData, &a)->QLLink();
  a->V.LayoutName = QStringLiteral("L");
  // Dataformat=1 is written although the test sets no format.
  EXPECT_EQ(Request(data), QStringLiteral("/getportaldata?LAYOUT=L&Dataformat=1"));
  // The start value differs from L, so the first call must have written it. The document link then
  // answers false and has to leave the argument untouched.
  QString layout = QStringLiteral("old");
  EXPECT_TRUE(data->GetDestinationLayout(layout));
  EXPECT_EQ(layout, QStringLiteral("L"));
  EXPECT_FALSE(doc->GetDestinationLayout(layout));
  EXPECT_EQ(layout, QStringLiteral("L"));

  TGClass_QLLink* none = AddLink(glinkt_None)->QLLink();
  EXPECT_EQ(Request(none), QStringLiteral("-"));
}

// A value holding "&", "=", "~" or "%" stays one value: encoded in the request, the same
// text after decoding; plain values keep their bytes.
TEST_F(QLLinks, ValuesWithRequestSyntaxStayOneValue) {
  TTestLinkAction* a = nullptr;
  TGClass_QLLink* link = AddLink(glinkt_GetPortalPage, &a)->QLLink();
  // Written as it is, this name would end at W and add a PORTAL field to the request. Encoded, it
  // is W%26PORTAL%3D9.
  a->V.LayoutName = QStringLiteral("W&PORTAL=9");
  // "~" separates the parts within a query, and "%" begins an encoded character. The latter has to
  // be encoded too, or a receiver could not tell a real percent sign from an escape.
  a->V.ObjectIDs = {QStringLiteral("A~B"), QStringLiteral("50%")};
  // One value that, left plain, would read as another Param2 and a whole second query.
  a->V.Queries = {{QStringLiteral("Q"), {QStringLiteral("x~Param2=y&Query2=Z")}, QString()}};
  const QString request = Request(link);
  EXPECT_EQ(request, QStringLiteral("/getportalpage?LAYOUT=W%26PORTAL%3D9&ObjectID1=A%7EB&ObjectID2=50%25"
                                    "&Query1=Q~Param1=x%7EParam2%3Dy%26Query2%3DZ"));
  // Taken apart as a receiver must do it: split at "&", then at "~", and decode last. Decoding
  // first would bring the separators back and cut the values in pieces.
  const QStringList fields = request.mid(request.indexOf(u'?') + 1).split(u'&');
  ASSERT_EQ(fields.size(), 4);
  EXPECT_EQ(DecodeLinkParameterValue(fields[0].section(u'=', 1)), QStringLiteral("W&PORTAL=9"));
  // The parts are "Query1=Q" and "Param1=..."; the value sought is therefore in the second one.
  const QStringList query = fields[3].split(u'~');
  ASSERT_EQ(query.size(), 2);
  EXPECT_EQ(DecodeLinkParameterValue(query[1].section(u'=', 1)), QStringLiteral("x~Param2=y&Query2=Z"));
  // Decoding needs two hexadecimal digits after "%": %25 becomes "%", while %zz and the cut-off %4
  // at the end stay as they are.
  EXPECT_EQ(DecodeLinkParameterValue(QStringLiteral("50%25 %zz %4")), QStringLiteral("50% %zz %4"));
  // Spaces, slashes and umlauts pass unchanged, as only characters with a meaning in the request
  // syntax are encoded.
  EXPECT_EQ(EncodeLinkParameterValue(QStringLiteral("Wells 1/2 ÄÖ")), QStringLiteral("Wells 1/2 ÄÖ"));
}

// A change-page link repeats the element's current request with the target page in it.
// CheckCanGoToPage tells whether the action leads anywhere from the page shown, and
// FindTrueCondition passes over a link for which it does not.
TEST_F(QLLinks, ChangePageLinks) {
  element->Info.PageCount = 3;
  element->Info.CurrentPage = 3;
  element->Info.LinkMapItemsPageNumber = 3;
  // The repeated request is tidied: the portal field goes in spite of its lower case and the
  // spaces around it, the empty field between "&&" goes, and PageNumber keeps its place before
  // X=1.
  element->Info.PortalServiceQuery = QStringLiteral("LAYOUT=W& portal=2 &&PageNumber=3&X=1");
  TTestLinkAction* next = nullptr;
  TGClass_QLConditionLink* nextLink = AddLink(glinkt_GoToPage, &next);
  // Next on page 3 of 3 stays at 3, in the request as in the jump page, so the link is reported as
  // one that cannot go on.
  next->V.GoToPageAction = gotopa_next;
  next->V.CreateImageOnly = true;
  EXPECT_EQ(Request(nextLink->QLLink()), QStringLiteral("/getportalpage?LAYOUT=W&PageNumber=3&X=1&IMAGEONLY=1"));
  EXPECT_EQ(lastJump, 3);
  EXPECT_FALSE(nextLink->CheckCanGoToPage());
  TGClass_QLConditionLink* plain = AddLink(glinkt_None);
  // The blocked link comes first in the list, yet the plain one behind it is chosen.
  EXPECT_EQ(element->Links()->FindTrueCondition(QString(), nullptr, nullptr, 0), plain);

  element->Info.CurrentPage = 1;
  element->Info.LinkMapItemsPageNumber = 1;
  // Previous on page 1 is blocked in the same way; last leads from 1 to 3 and is allowed.
  next->V.GoToPageAction = gotopa_prev;
  EXPECT_FALSE(nextLink->CheckCanGoToPage());
  next->V.GoToPageAction = gotopa_last;
  EXPECT_TRUE(nextLink->CheckCanGoToPage());
  // Now that its check passes, the link that comes first wins over the plain one again.
  EXPECT_EQ(element->Links()->FindTrueCondition(QString(), nullptr, nullptr, 0), nextLink);
  EXPECT_EQ(Request(nextLink->QLLink()), QStringLiteral("/getportalpage?LAYOUT=W&PageNumber=3&X=1&IMAGEONLY=1"));

  // A tiled quick layout counts objects; the request has no page number yet.
  element->Info.IsTiledQuickLayout = true;
  element->Info.Tiled_CurrentPage = 2;
  element->Info.Tiled_MaxPageCount = 5;
  element->Info.Tiled_ObjectStartIndex = 8;
  element->Info.Tiled_SingleFrameCount = 4;
  element->Info.Tiled_QOMObjectCount = 12;
  element->Info.PortalServiceQuery = QStringLiteral("LAYOUT=W");
  next->V.GoToPageAction = gotopa_next;
  // The objects decide here: start index 8 plus 4 in the frame reaches all 12, so there is no next
  // page, although page 2 of 5 alone would leave room.
  EXPECT_FALSE(nextLink->CheckCanGoToPage());
  next->V.GoToPageAction = gotopa_first;
  EXPECT_TRUE(nextLink->CheckCanGoToPage());
  // Counted from Tiled_CurrentPage, page 2 leads back to 1. The query held no PageNumber, so the
  // field is added at its end, and IMAGEONLY goes with the cleared option.
  next->V.GoToPageAction = gotopa_prev;
  next->V.CreateImageOnly = false;
  EXPECT_EQ(Request(nextLink->QLLink()), QStringLiteral("/getportalpage?LAYOUT=W&PageNumber=1"));

  // Without the element's page state a change-page link adds nothing and is never hidden.
  element->HasPages = false;
  EXPECT_EQ(Request(nextLink->QLLink()), QStringLiteral("-"));
  EXPECT_TRUE(nextLink->CheckCanGoToPage());
  // The change-page type is offered only while the element has page state; the data request does
  // not depend on it.
  EXPECT_FALSE(nextLink->QLLink()->LinkTypeAvailable(glinkt_GoToPage));
  EXPECT_TRUE(nextLink->QLLink()->LinkTypeAvailable(glinkt_GetPortalData));
  EXPECT_FALSE(nextLink->QLLink()->LinkTypeAvailable(7));
}

// FindTrueCondition gets the cell text, the record, its structure and the object count, and tries
// the links in list order until one passes. A link without a condition always passes, so it works
// as a default only in the last place.
TEST_F(QLLinks, ConditionChoice) {
  auto table = TGClass_Table::CreateRoot();
  table->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("SOIL"), 20);
  TGClass_Record* record = table->AppendRecord();
  record->SetValue(0, QStringLiteral("Sand"));

  TGClass_QLConditionLink* byRecord = AddLink(glinkt_None);
  byRecord->SetConditionLinkType(tcl_recordcondition);
  // "%" matches any rest of the text: Sand fits, and Clay further down does not.
  byRecord->SetCondition(QStringLiteral("$SOIL$ LIKE 'Sa%'"));
  TGClass_QLConditionLink* byCount = AddLink(glinkt_None);
  byCount->SetConditionLinkType(tcl_resultcondition);
  // Compares the cell text with the object count. The mixed case of the second name shows that
  // case does not matter in parameter names.
  byCount->SetCondition(QStringLiteral("$%CELLTEXT$ > $%objectCOUNT$"));
  TGClass_QLConditionLink* fallback = AddLink(glinkt_None);
  TGClass_QLConditionLinks* links = element->Links();

  EXPECT_EQ(links->FindTrueCondition(QStringLiteral("1"), record, table->TableStructure(), 5), byRecord);
  // Without a structure the record condition never passes: the next item is tried.
  EXPECT_EQ(links->FindTrueCondition(QStringLiteral("7,5"), record, nullptr, 5), byCount);
  EXPECT_EQ(links->FindTrueCondition(QStringLiteral("4"), record, nullptr, 5), fallback);
  record->SetValue(0, QStringLiteral("Clay"));
  // The structure is there again, so the record condition is really evaluated, and fails on Clay.
  EXPECT_EQ(links->FindTrueCondition(QStringLiteral("4"), record, table->TableStructure(), 5), fallback);
  // Takes the link out of the list and destroys it; the pointer must not be used afterwards. With
  // no unconditional link left, a search in which nothing passes ends in nullptr.
  fallback->FreeMySelf();
  EXPECT_EQ(links->FindTrueCondition(QStringLiteral("4"), record, table->TableStructure(), 5), nullptr);

  QStringList names;
  byRecord->QLLink()->SetHREFMacro(QStringLiteral("$bor:depth$ $SOIL$"));
  // Fields come from the conditions and the HREF macros. SOIL is listed once although it occurs in
  // both, $bor:depth$ becomes BOR.DEPTH, and the calculated %CELLTEXT and %objectCOUNT are left
  // out because they are no table fields.
  links->AddQueryFieldNames(names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("SOIL"), QStringLiteral("BOR.DEPTH")}));
}

TEST_F(QLLinks, NamesTypesAndCollection) {
  TGClass_QLConditionLink* c = AddLink(glinkt_None);
  c->SetCondition(QStringLiteral("$DEPTH$ > 10 AND $SOIL$='S'"));
  // Without a name the condition is shown, cut to its first 15 characters and three dots. A name
  // set later takes precedence over the condition.
  EXPECT_EQ(c->GetUserClassName(), QString::number(c->SortID) + QStringLiteral(".) $DEPTH$ > 10 AN..."));
  c->SetConditionLinkName(QStringLiteral("Deep"));
  EXPECT_EQ(c->GetUserClassName(), QString::number(c->SortID) + QStringLiteral(".) Deep"));
  // The format codes 2, 4 and 8 have a type of their own; the other values tried, 0 and 3, are
  // treated as text.
  const std::pair<quint8, TQuarloFieldType> types[] = {
      {2, quardft_Double}, {4, quardft_Date}, {8, quardft_TimeStamp}, {0, quardft_Text}, {3, quardft_Text}};
  for (const auto& [format, type] : types) {
    c->SetCellTextFormat(format);
    EXPECT_EQ(c->CellFieldType(), type) << int(format);
  }
  EXPECT_EQ(c->QLLink()->GetUserClassName(), QStringLiteral("Portal link"));
  EXPECT_EQ(element->Links()->GetUserClassName(), QStringLiteral("Portal links"));

  TCollectionOptions options;
  element->Links()->GetCollectionClassInfo(options);
  EXPECT_EQ(options.MaxItemCount, 0);
  EXPECT_EQ(options.HintRes, 3256);

  auto tree = TGClass_QuarloTree::CreateRoot();
  // Fills the tree with the parameters a condition can use besides the table fields. The name in
  // brackets is what goes between the dollar signs, as in $%CELLTEXT$.
  c->BuildCellTextParameters(tree.get());
  TGClass_QuarloTreeNode* root = tree->RootNode();
  // Asserted, not just expected: the lines below use the pointer, and a null one would crash the
  // test program.
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), QStringLiteral("Calculated parameters   [CALCPARS]"));
  EXPECT_EQ(root->NodeImage(), 46);
  ASSERT_NE(root->GetFirstChild(), nullptr);
  EXPECT_EQ(root->GetFirstChild()->Text(), QStringLiteral("Cell contents   [%CELLTEXT]"));
  ASSERT_NE(root->GetLastChild(), nullptr);
  EXPECT_EQ(root->GetLastChild()->Text(), QStringLiteral("Object count   [%ObjectCount]"));
  EXPECT_EQ(root->GetLastChild()->NodeImage(), 110);
}

}  // namespace

// The condition link's frame follows what it lies under: the simple frame in a map layout, the
// name alone on a time-line axis or a picture element, the link's own frame elsewhere.
TEST_F(QLLinks, TheFrameOfAConditionLinkFollowsItsOwner) {
  // The other owner is registered like the rest, so its result speaks for an ordinary known class
  // and not for an unregistered one.
  RegisterQuarloClassTable({{TGClass_EGIS_MapLayout::StaticClass(), QuarloNoForms, 884},
                            {TGClass_QXTimeLineAxis::StaticClass(), QuarloNoForms, 384},
                            {TGClass_DrawPicture::StaticClass(), QuarloNoForms, 148},
                            {TTestOtherOwner::StaticClass(), QuarloNoForms, 60990}});
  // The owner is taken by value. A CreateRoot result therefore dies with its link when the lambda
  // returns, which is why only the class is handed back; with element.get() it is a plain pointer
  // and the element lives on.
  const auto frameUnder = [](auto owner) {
    TGClass_QLConditionLink* link = owner->Links()->AddLink();
    return link->GetFrameClass(nullptr);
  };
  // A link without an owner gives the frame to compare with. It must differ from both special
  // frames, or the last two comparisons below would prove nothing.
  const TG_QuarloClass plain = TGClass_QLConditionLink::CreateRoot()->GetFrameClass(nullptr);
  EXPECT_NE(plain, TGFrame_QLConditionLink_Simple::StaticClass());
  EXPECT_NE(plain, TGFrame_QLConditionLink_NameOnly::StaticClass());
  EXPECT_EQ(frameUnder(TGClass_EGIS_MapLayout::CreateRoot()), TGFrame_QLConditionLink_Simple::StaticClass());
  EXPECT_EQ(frameUnder(TGClass_QXTimeLineAxis::CreateRoot()), TGFrame_QLConditionLink_NameOnly::StaticClass());
  EXPECT_EQ(frameUnder(TGClass_DrawPicture::CreateRoot()), TGFrame_QLConditionLink_NameOnly::StaticClass());
  EXPECT_EQ(frameUnder(TTestOtherOwner::CreateRoot()), plain);
  EXPECT_EQ(frameUnder(element.get()), plain);
}

namespace {
// The class JSON form names a link's parameter object by its member and reads it back.
TEST_F(QLLinks, TheParameterObjectOfALinkTravelsInTheClassJSONFormUnderItsMember) {
  TQuarloPtr<TGClass_QLLink> link = TGClass_QLLink::CreateRoot();
  link->SetLinkType(glinkt_GoToURL);
  // The type has to be set before this call, as it decides which class of parameter object the
  // link gives. Nothing was attached by hand, so the object is made on demand.
  auto* url = dynamic_cast<TGClass_QLGoToURL*>(link->NeedActionObject());
  ASSERT_NE(url, nullptr);
  url->SetURLMacro(QStringLiteral("https://example.org/$ID$"));
  const QString json = SaveToClassJSONString(*link);
  EXPECT_TRUE(json.contains(QStringLiteral("\"LinkGoToURL\""))) << json.toStdString();
  TQuarloPtr<TGClass_QLLink> back = TGClass_QLLink::CreateRoot();
  LoadFromClassJSONString(*back, json);
  EXPECT_EQ(back->LinkType(), glinkt_GoToURL);
  // Asks with ActionObject and not NeedActionObject, so that the object must come from the JSON
  // text and is not made by the question itself.
  auto* read = dynamic_cast<TGClass_QLGoToURL*>(back->ActionObject());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->URLMacro(), QStringLiteral("https://example.org/$ID$"));
}
}  // namespace
