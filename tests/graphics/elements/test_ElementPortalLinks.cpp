// The portal links of an element: the condition link chosen for a frame object with the
// first record of the frame query's result, the link texts expanded against that record, and
// the change-page links of elements without data in the page's link map.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>

#include "base/EXT_EXC.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_ElementPortalLinks.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/World.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"
#include "project/TG_Database.h"
#include "support/TestSupport.h"
#include "tables/TG_Table.h"

namespace {

// The frame query's result for every object: one record with the object's soil, or an error.
class TGClass_PortalFrameQuery : public TG_Quarlo, public IQuarloFrameQueryResults {
  QUARLO_CLASS(TGClass_PortalFrameQuery, TG_Quarlo)
 public:
  TG_Quarlo* CurrentFrameResultNeeded(TGClass_Database*, TG_Quarlo*, qint32, const QString& AID, const TStringList*,
                                      bool, const QString&, bool) override {
    // The object is noted before the failure is thrown, so a failed request is logged as well.
    Asked << AID;
    if (Fail) throw EQuarloError::CreateStr(QStringLiteral("no result for ") + AID);
    // Each call builds a new table and lets go of the last one. The caller gets a borrowed pointer
    // that holds until the next call or the end of this object.
    Table = TGClass_Table::CreateRoot();
    Table->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("SOIL"), 20);
    // SOIL is the first and only field, so its value goes to index 0. Soil is read at each call,
    // so a test can change it between two requests.
    Table->AppendRecord()->SetValue(0, Soil);
    return Table.get();
  }
  TQuarloPtr<TGClass_Table> Table;
  QString Soil = QStringLiteral("Sand");
  QStringList Asked;
  bool Fail = false;

 protected:
  TGClass_PortalFrameQuery() = default;
};

// The object frame: a database, the frame query and two objects.
class TGClass_PortalFrame : public TG_Quarlo, public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_PortalFrame, TG_Quarlo)
 public:
  // Null until a test assigns a database, which is how the tests choose between the way with a
  // record and the way without one.
  TG_Quarlo* GetDATA_Database() override { return Database.get(); }
  TG_Quarlo* GetDATA_QueryHelper() override { return Query.get(); }
  qint32 GetDATA_ObjectCount() override { return 2; }
  void GetDATA_ObjectInfo(qint32 AIndex, qint32& AType, QString& AINVID, QString& AMesINVID) override {
    // Both objects get the same type and differ in the last digit of their ID, which is the index
    // from 0: object 1 of a link is ...LOC000 and object 2 is ...LOC001.
    AType = 1;
    AINVID = QStringLiteral("P000120007LOC00") + QString::number(AIndex);
    AMesINVID.clear();
  }
  TG_Quarlo* DATA_GetSourceQuery(const QString& ASourceName) override {
    // Only the name Q leads to the query; any other name, the empty one included, gives null and
    // so no record.
    return ASourceName == QStringLiteral("Q") ? Query.get() : nullptr;
  }
  TQuarloPtr<TGClass_Database> Database;
  TQuarloPtr<TGClass_PortalFrameQuery> Query = TGClass_PortalFrameQuery::CreateRoot();

 protected:
  TGClass_PortalFrame() = default;
};

// An element of a paged portal layout: its page state, its font and its links.
// The element base answers the links itself; its page state comes from PORTAL_GetGraphicPageInfo.
class TGClass_PortalElement : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_PortalElement, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic),
                    (Child, 2, Links, TGClass_QLConditionLinks),
                    (Child, 3, Font, TGClass_Font))
 public:
  // The font's colour is what the link functions fall back to when no link applies.
  TG_Quarlo* GetFont() override { return Font(); }
  bool PORTAL_GetGraphicPageInfo(TPageInformation& PageInformation) override {
    // The page state is whatever the test wrote into Info; returning true says that there is one.
    PageInformation = Info;
    return true;
  }
  // The values of the frames around it (here its object count, as an object frame gives it).
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars* CalcVars) override {
    TGClass_GraphicElementar::INFO_AppendMacroParameters(CalcVars);
    // The parameter is added after those of the base class, and its value is what $%OBJECTCOUNT$
    // expands to. With the default of -1 nothing is added, and 0 would still be a count.
    if (ObjectCount >= 0) CalcVars->Add(new TLTO_CalculatedLocTypeVar(69, QString::number(ObjectCount)));
  }
  TPageInformation Info;
  qint32 ObjectCount = -1;

 protected:
  TGClass_PortalElement() = default;
};

// The graphic document: its file, and the query and quick-view names of the layouts beside
// it (LayoutQueries, LayoutQVCs by layout name); the layouts asked for are logged.
class TGClass_PortalGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_PortalGraphic, TG_Quarlo)
 public:
  QString GraphicFileName() const override { return FileName; }
  void PORTAL_GetLayoutQueryTree(const QString& ALayoutName, TG_Quarlo* ATree) override {
    // The layout is logged even if the tree turns out to be of another class or the layout is
    // unknown. For an unknown name value() gives an empty list, so no node is added.
    AskedLayouts << ALayoutName;
    if (auto* tree = QuarloDynCast<TGClass_QuarloTree>(ATree))
      for (const QString& name : LayoutQueries.value(ALayoutName)) tree->AddNameDescriptorNode(nullptr, name, name, 90, nullptr);
  }
  void PORTAL_GetLayoutSelectorList(const QString& ALayoutName, QList<std::pair<QString, qint32>>& AList) override {
    AskedLayouts << ALayoutName;
    // Appends to what the caller's list already holds, and an unknown layout appends nothing.
    AList += LayoutQVCs.value(ALayoutName);
  }
  QString FileName;
  QMap<QString, QStringList> LayoutQueries;
  QMap<QString, QList<std::pair<QString, qint32>>> LayoutQVCs;
  QStringList AskedLayouts;
  // This function and the two below it belong to the interface but play no part in the tests, so
  // they answer with nothing.
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  bool GetPortalEnabled() override { return Portal; }
  void AddExceptionMessages(const TStringList& AList) override {
    // Collects the messages over all calls, so a test can see that a failure was reported and not
    // swallowed.
    for (int i = 0; i < AList.Count(); ++i) Exceptions << AList[i];
  }
  bool Portal = true;
  QStringList Exceptions;

 protected:
  TGClass_PortalGraphic() = default;
};

// The functions under test get the element alone and reach the frame and the graphic through its
// parents. The fixture therefore builds the chain graphic, frame, element, and the tests change
// what each of them answers.
class ElementPortalLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Texts and classes are registered before the first object is made. The language is fixed to
    // English because the captions of the trees are compared as text.
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterObjectClasses();
    RegisterObjectDataClasses();
    RegisterGraphicElementClasses();
    // The classes of this test join the same table as the real ones, so their numbers must differ
    // from each other and from all those registered above.
    RegisterQuarloClassTable({{TGClass_PortalFrameQuery::StaticClass(), QuarloNoForms, 60660},
                              {TGClass_PortalElement::StaticClass(), QuarloNoForms, 60661},
                              {TGClass_PortalGraphic::StaticClass(), QuarloNoForms, 60662},
                              {TGClass_PortalFrame::StaticClass(), QuarloNoForms, 60663}});
    graphic = TGClass_PortalGraphic::CreateRoot();
    frame = TGClass_PortalFrame::CreateRoot();
    frame->ParentQuarlo = graphic.get();
    element = TGClass_PortalElement::CreateRoot();
    element->ParentQuarlo = frame.get();
    // An unusual colour, so that finding it later proves that it came from the element's font and
    // not from a link.
    element->Font()->SetFontColor(TColorRef(0x123456));
  }
  // The colour marks the link: each one gets its own, and the colour that comes back tells which
  // link was chosen.
  TGClass_QLConditionLink* AddChangePage(TGoToPageAction Action, qint32 Color) {
    TGClass_QLConditionLink* c = element->Links()->AddLink();
    c->SetFontColor(Color);
    // The type is set first because it decides which action object NeedActionObject makes. With
    // another type the cast would give null.
    c->QLLink()->SetLinkType(glinkt_GoToPage);
    dynamic_cast<TGClass_QLGoToPage*>(c->QLLink()->NeedActionObject())->SetGoToPageAction(Action);
    return c;
  }
  // Works like AddChangePage, but with an address text whose placeholders are filled in when the
  // link is calculated.
  TGClass_QLConditionLink* AddURL(const QString& URL, qint32 Color) {
    TGClass_QLConditionLink* c = element->Links()->AddLink();
    c->SetFontColor(Color);
    c->QLLink()->SetLinkType(glinkt_GoToURL);
    dynamic_cast<TGClass_QLGoToURL*>(c->QLLink()->NeedActionObject())->SetURLMacro(URL);
    return c;
  }

  // Members are destroyed in reverse order, so the element goes first, then the frame, then the
  // graphic. Keep the parents declared before the children that point to them.
  TQuarloPtr<TGClass_PortalGraphic> graphic;
  TQuarloPtr<TGClass_PortalFrame> frame;
  TQuarloPtr<TGClass_PortalElement> element;
};

TEST_F(ElementPortalLinks, ChangePagesInTheLinkMap) {
  // Page 2 of 3 has a page on either side, so the link to the next page is possible and must lead
  // to page 3.
  element->Info.CurrentPage = 2;
  element->Info.LinkMapItemsPageNumber = 2;
  element->Info.PageCount = 3;
  // The request is made from this query: LAYOUT is kept, PORTAL is dropped and PageNumber=2
  // becomes PageNumber=3.
  element->Info.PortalServiceQuery = QStringLiteral("LAYOUT=W&PORTAL=4&PageNumber=2");
  // Left, top, right and bottom in page units, not position and size. The map item holds the same
  // four edges converted to pixels by world.
  element->ExtR = TIntRect{10, 20, 110, 70};
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  TQuarloPtr<TGClass_LinkMapItems> items = TGClass_LinkMapItems::CreateRoot();
  AddChangePage(gotopa_next, 7);
  TQuarloPtr<TGClass_QLLinkParams> params;
  // No link has the colour -1, so any other value afterwards was written by the call.
  qint32 color = -1;
  PORTAL_BasicLinkMap(*element, element->Links(), QStringLiteral("next"), world, items.get(), params, color);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(color, 7);
  ASSERT_EQ(items->Items().size(), 1);
  TGClass_LinkMapItem* item = items->Items().first();
  EXPECT_EQ(item->QuarloServiceAction(), QStringLiteral("/getportalpage?"));
  EXPECT_EQ(item->URLParams(), QStringLiteral("LAYOUT=W&PageNumber=3"));
  EXPECT_EQ(item->HintText(), QStringLiteral("next"));
  EXPECT_EQ(item->ClientJumpPageNumber(), 3);
  TIntRect rect;
  ASSERT_TRUE(item->GetRectangle(rect));
  EXPECT_EQ(rect, (TIntRect{world.ConWX(10), world.ConWY(20), world.ConWX(110), world.ConWY(70)}));

  // On the last page a second, impossible link drops the first one's parameters: no item,
  // and the element's own font colour.
  element->Info.CurrentPage = 3;
  element->Info.LinkMapItemsPageNumber = 3;
  // Property 1 of the action is the page it goes to. The first link now leads back, which is
  // possible from page 3, while the link added next leads past the last page.
  element->Links()->Links().first()->QLLink()->NeedActionObject()->SetPVByte(1, gotopa_prev);
  AddChangePage(gotopa_next, 9);
  // A new list and empty parameters, so nothing left from the first part can be mistaken for a
  // result of this call.
  items = TGClass_LinkMapItems::CreateRoot();
  params.reset();
  PORTAL_BasicLinkMap(*element, element->Links(), QString(), world, items.get(), params, color);
  EXPECT_EQ(params, nullptr);
  EXPECT_EQ(items->Items().size(), 0);
  EXPECT_EQ(color, 0x123456);

  // Portal output off: nothing is touched.
  graphic->Portal = false;
  // The last call left the font's colour here; with -1 in its place an untouched value can be told
  // from one written again.
  color = -1;
  PORTAL_BasicLinkMap(*element, element->Links(), QString(), world, items.get(), params, color);
  EXPECT_EQ(color, -1);
}

TEST_F(ElementPortalLinks, LinkOfAFrameObjectFromItsRecord) {
  // With a database and the query name Q, the link is calculated against the record that the frame
  // query returns.
  frame->Database = TGClass_Database::CreateRoot();
  TGClass_QLConditionLink* sand = AddURL(QStringLiteral("https://example.org/?soil=$SOIL$"), 5);
  sand->SetConditionLinkType(tcl_recordcondition);
  // Sand meets the pattern Sa% and Clay doesn't. The second link has no condition and is taken
  // when this one fails.
  sand->SetCondition(QStringLiteral("$SOIL$ LIKE 'Sa%'"));
  TGClass_QLConditionLink* other = AddURL(QStringLiteral("https://example.org/other"), 6);

  TQuarloPtr<TGClass_QLLinkParams> params = TGClass_QLLinkParams::CreateRoot();
  qint32 color = 0;
  // The object number counts from 1, while the frame counts its objects from 0.
  PORTAL_CalculateLink(*element, QStringLiteral("Q"), 2, element->Links(), QString(), params, color);
  EXPECT_EQ(frame->Query->Asked, QStringList{QStringLiteral("P000120007LOC001")}) << "object 2 is index 1";
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(color, 5);
  // The placeholder $SOIL$ is replaced by the record's value, so the condition and the address
  // text read the same record.
  EXPECT_EQ(params->URLParams(), QStringLiteral("https://example.org/?soil=Sand"));

  frame->Query->Soil = QStringLiteral("Clay");
  // The parameters and the colour of the previous call are passed in again and must be replaced,
  // not added to.
  PORTAL_CalculateLink(*element, QStringLiteral("Q"), 1, element->Links(), QString(), params, color);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(color, 6);
  EXPECT_EQ(params->URLParams(), QStringLiteral("https://example.org/other"));

  // A failing frame query is reported; the link is chosen without record.
  frame->Query->Fail = true;
  // Without a record the condition on SOIL can't hold, so the unconditional link with colour 6 is
  // taken again. The exception doesn't reach the caller; it ends up in the messages of the
  // graphic.
  PORTAL_CalculateLink(*element, QStringLiteral("Q"), 1, element->Links(), QString(), params, color);
  EXPECT_EQ(color, 6);
  EXPECT_FALSE(graphic->Exceptions.isEmpty());

  // A link that gives no request leaves no parameters.
  other->FreeMySelf();
  // The condition is lifted so that the link is certainly chosen; the missing parameters then come
  // from its address text and not from a condition that failed.
  sand->SetConditionLinkType(tcl_withoutcondition);
  dynamic_cast<TGClass_QLGoToURL*>(sand->QLLink()->ActionObject())->SetURLMacro(QString());
  PORTAL_CalculateLink(*element, QStringLiteral("Q"), 1, element->Links(), QString(), params, color);
  EXPECT_EQ(params, nullptr);
}

TEST_F(ElementPortalLinks, LinkTextsNameTheElementsMacroParameters) {
  // The frame itself counts 2 objects. The 12 in the address can therefore come only from the
  // parameters that the element adds.
  element->ObjectCount = 12;
  AddURL(QStringLiteral("https://example.org/?n=$%OBJECTCOUNT$"), 5);
  TQuarloPtr<TGClass_QLLinkParams> params;
  qint32 color = 0;
  // Without a database (no record, no object) and with a record of the frame query.
  PORTAL_CalculateLink(*element, QString(), 1, element->Links(), QString(), params, color);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->URLParams(), QStringLiteral("https://example.org/?n=12"));
  frame->Database = TGClass_Database::CreateRoot();
  // Now a record is there as well, and the element's parameters must still be known beside its
  // fields.
  PORTAL_CalculateLink(*element, QStringLiteral("Q"), 1, element->Links(), QString(), params, color);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->URLParams(), QStringLiteral("https://example.org/?n=12"));
}

TEST_F(ElementPortalLinks, ResultConditionCountsTheFrameObjects) {
  TGClass_QLConditionLink* many = AddURL(QStringLiteral("u"), 3);
  many->SetConditionLinkType(tcl_resultcondition);
  // The cell text passed to the call is compared with the number of objects, and the odd spelling
  // OBJECTcount shows that case doesn't matter in a name. The element adds no count here, so the 2
  // is the frame's own.
  many->SetCondition(QStringLiteral("$%CELLTEXT$ < $%OBJECTcount$"));
  TQuarloPtr<TGClass_QLLinkParams> params;
  qint32 color = 0;
  PORTAL_CalculateLink(*element, QString(), 1, element->Links(), QStringLiteral("1"), params, color);
  ASSERT_NE(params, nullptr) << "1 < 2 objects";
  // 2 < 2 is false, so no link applies, and the parameters left by the call before must be
  // cleared.
  PORTAL_CalculateLink(*element, QString(), 1, element->Links(), QStringLiteral("2"), params, color);
  EXPECT_EQ(params, nullptr);
}

// Each node of a tree as "caption   [descriptor]" with its image, children indented by two
// blanks.
QStringList TreeLines(const TGClass_QuarloTree& ATree) {
  QStringList out;
  // A std::function, since the lambda calls itself and has to be known by name inside its own
  // body.
  const std::function<void(TGClass_QuarloTreeNode*, const QString&)> add = [&](TGClass_QuarloTreeNode* n,
                                                                              const QString& indent) {
    out << indent + n->Text() + QStringLiteral(" #") + QString::number(n->NodeImage());
    for (TGClass_QuarloTreeNode* c = n->GetFirstChild(); c; c = c->GetNextSibling())
      add(c, indent + QStringLiteral("  "));
  };
  // The loop starts from the top nodes, and add goes down to their children. If Items() listed the
  // children too, they would appear twice.
  for (int i = 0; i < ATree.Items()->Count(); ++i) add(ATree.Items()->Node(i), QString());
  return out;
}

TEST_F(ElementPortalLinks, PortalInformationListsTheLayoutsAndLayoutListsBesideTheGraphic) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The separator is part of the name, both for joining the file names and because the caption of
  // the top node shows the folder with it.
  const QString folder = dir.path() + u'/';
  // Extensions in either case; a folder named like a layout and other files are no layouts.
  for (const char* name : {"B.QLO", "a.qlo", "Reports.QLL", "collection.qlc", "notes.txt", "Old.QLO.bak"}) {
    // Opening for writing is enough to create an empty file, and it is closed at the end of each
    // pass. The contents don't matter; the names alone decide.
    QFile f(folder + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Sub.QLO")));
  struct Case {
    const char* Name;
    QString FileName;
    qint32 What;
    QStringList Expected;
  };
  // This file is not created, so it is missing from the expected layouts. The graphic's file name
  // serves only to find the folder.
  const QString main = folder + QStringLiteral("Main.QLO");
  // Kind 1 lists the layouts and kind 2 the layout lists and collections. In plain character order
  // B would come before a and Reports before collection, so the expected order shows the sorting
  // without case. Old.QLO.bak is left out because its last extension counts.
  const Case cases[] = {
      {"the layouts of the folder, sorted without regard to case", main, 1,
       {QStringLiteral("Available layouts   [%1] #145").arg(folder), QStringLiteral("  a   [a] #145"),
        QStringLiteral("  B   [B] #145")}},
      {"the layout lists and collections", main, 2,
       {QStringLiteral("Available layout lists   [%1] #144").arg(folder),
        QStringLiteral("  collection   [collection] #144"), QStringLiteral("  Reports   [Reports] #144")}},
      {"another kind: nothing", main, 3, {}},
      {"a graphic without a file: no layouts", QString(), 1, {}},
      {"a graphic without a file: no layout lists", QString(), 2, {}},
  };
  for (const Case& c : cases) {
    // With an empty name there is no folder to look in, and then even the top node is missing.
    graphic->FileName = c.FileName;
    TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
    PORTAL_AddPortalInformation(*element, tree.get(), c.What);
    EXPECT_EQ(TreeLines(*tree), c.Expected) << c.Name;
  }
}

TEST_F(ElementPortalLinks, LayoutNamesComeFromTheDestinationLayoutOfTheEnclosingLink) {
  // Only the layout Target has names, so a result that isn't empty proves that this layout was
  // asked for.
  graphic->LayoutQueries[QStringLiteral("Target")] = {QStringLiteral("Wells"), QStringLiteral("Samples")};
  graphic->LayoutQVCs[QStringLiteral("Target")] = {{QStringLiteral("Depth range"), 189}};
  TQuarloPtr<TGClass_QLLink> page = TGClass_QLLink::CreateRoot();
  page->SetLinkType(glinkt_GetPortalPage);
  auto* pageAction = dynamic_cast<TGClass_QLGetPortalPage*>(page->NeedActionObject());
  ASSERT_NE(pageAction, nullptr);
  pageAction->SetLayoutName(QStringLiteral("Target"));
  // The query and the setting lie at different places below the action. From either one the
  // functions have to find their way up to the link that names the layout.
  TGClass_QLQuery* pageQuery = pageAction->GetQueries()->AddQuery(QStringLiteral("Q"));
  TGClass_QLQLSetting* pageSetting = pageAction->GetQLSettings()->AddSetting(0);
  // A report link has no destination layout; an empty layout name names none.
  TQuarloPtr<TGClass_QLLink> report = TGClass_QLLink::CreateRoot();
  report->SetLinkType(glinkt_GetPortalReport);
  auto* reportAction = dynamic_cast<TGClass_QLGetPortalReport*>(report->NeedActionObject());
  ASSERT_NE(reportAction, nullptr);
  TGClass_QLQuery* reportQuery = reportAction->GetQueries()->AddQuery(QStringLiteral("Q"));
  TQuarloPtr<TGClass_QLLink> unnamed = TGClass_QLLink::CreateRoot();
  unnamed->SetLinkType(glinkt_GetPortalData);
  TG_Quarlo* unnamedAction = unnamed->NeedActionObject();
  // A query with no link around it, so the way up ends without finding a layout.
  TQuarloPtr<TGClass_QLQuery> loose = TGClass_QLQuery::CreateRoot();
  // Asked holds the layouts that the graphic was asked for. Target stands there twice, once for
  // the tree of queries and once for the list; where no layout is named, the graphic must not be
  // asked at all.
  struct Case {
    const char* Name;
    TG_Quarlo* Part;
    QStringList Tree;
    QStringList List;
    QStringList Asked;
  };
  const Case cases[] = {
      {"a query and a quick setting of a page link", pageQuery,
       {QStringLiteral("Wells   [Wells] #90"), QStringLiteral("Samples   [Samples] #90")},
       {QStringLiteral("189\tDepth range")}, {QStringLiteral("Target"), QStringLiteral("Target")}},
      {"the setting itself", pageSetting,
       {QStringLiteral("Wells   [Wells] #90"), QStringLiteral("Samples   [Samples] #90")},
       {QStringLiteral("189\tDepth range")}, {QStringLiteral("Target"), QStringLiteral("Target")}},
      {"a query of a report link", reportQuery, {}, {}, {}},
      {"a link without layout name", unnamedAction, {}, {}, {}},
      {"a query of no link", loose.get(), {}, {}, {}},
      {"no object", nullptr, {}, {}, {}},
  };
  for (const Case& c : cases) {
    // The log grows with each call, so it is emptied for each case.
    graphic->AskedLayouts.clear();
    TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
    PORTAL_AddLayoutQueryNames(*element, c.Part, tree.get());
    TStringList list;
    // An entry of the list is the number, a tab and the name, as in 189, tab, Depth range.
    PORTAL_AddLayoutQVCNames(*element, c.Part, list);
    EXPECT_EQ(TreeLines(*tree), c.Tree) << c.Name;
    QStringList items;
    for (int i = 0; i < list.Count(); ++i) items << list[i];
    EXPECT_EQ(items, c.List) << c.Name;
    EXPECT_EQ(graphic->AskedLayouts, c.Asked) << c.Name;
  }
}

TEST_F(ElementPortalLinks, TheLinkPartBeingEditedChoosesItsParameterTree) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + u'/';
  // One layout and one layout list, so the tree shows at once which of the two kinds was looked
  // for.
  for (const char* name : {"Target.QLO", "Reports.QLL"}) {
    QFile f(folder + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  graphic->FileName = folder + QStringLiteral("Main.QLO");
  graphic->LayoutQueries[QStringLiteral("Target")] = {QStringLiteral("Wells")};
  // The two links differ in their kind of condition: one on a record, which offers fields, and one
  // left as AddLink made it, which offers the calculated parameters.
  TGClass_QLConditionLink* record = element->Links()->AddLink();
  record->SetConditionLinkType(tcl_recordcondition);
  TGClass_QLConditionLink* plain = element->Links()->AddLink();
  TQuarloPtr<TGClass_QLLink> page = TGClass_QLLink::CreateRoot();
  page->SetLinkType(glinkt_GetPortalPage);
  auto* pageAction = dynamic_cast<TGClass_QLGetPortalPage*>(page->NeedActionObject());
  ASSERT_NE(pageAction, nullptr);
  pageAction->SetLayoutName(QStringLiteral("Target"));
  // The tree for the query comes from the layout named in the action around it, so it shows Wells
  // from the graphic and not the files of the folder.
  TGClass_QLQuery* query = pageAction->GetQueries()->AddQuery(QStringLiteral("Q"));
  TQuarloPtr<TGClass_QLLink> data = TGClass_QLLink::CreateRoot();
  data->SetLinkType(glinkt_GetPortalData);
  TQuarloPtr<TGClass_QLLink> report = TGClass_QLLink::CreateRoot();
  report->SetLinkType(glinkt_GetPortalReport);
  TG_Quarlo* reportAction = report->NeedActionObject();
  TQuarloPtr<TGClass_QLLink> url = TGClass_QLLink::CreateRoot();
  url->SetLinkType(glinkt_GoToURL);
  TQuarloPtr<TGClass_QLObjectID> id = TGClass_QLObjectID::CreateRoot();
  const QStringList cells = {QStringLiteral("Calculated parameters   [CALCPARS] #46"),
                             QStringLiteral("  Cell contents   [%CELLTEXT] #110"),
                             QStringLiteral("  Object count   [%ObjectCount] #110")};
  const QStringList layouts = {QStringLiteral("Available layouts   [%1] #145").arg(folder),
                               QStringLiteral("  Target   [Target] #145")};
  const QStringList lists = {QStringLiteral("Available layout lists   [%1] #144").arg(folder),
                             QStringLiteral("  Reports   [Reports] #144")};
  // Part is the object being edited and PropID its property. The same part can need different
  // trees: property 1 of the report action offers the layout lists, property 2 the reports of the
  // chosen list.
  struct Case {
    const char* Name;
    TG_Quarlo* Part;
    qint32 PropID;
    QStringList Tree;
  };
  // Without an object and a database the object's and the query's fields are left out.
  const Case cases[] = {
      {"a condition on the record: the query's fields only", record, 0, {}},
      {"another condition: the cell-text placeholders", plain, 0, cells},
      {"a portal page: the layouts", pageAction, 1, layouts},
      {"portal data: the layouts", data->NeedActionObject(), 1, layouts},
      {"a portal report's list: the layout lists", reportAction, 1, lists},
      {"a portal report's report of a list without name: nothing", reportAction, 2, {}},
      {"a query: the destination layout's queries", query, 1, {QStringLiteral("Wells   [Wells] #90")}},
      {"an object id without object: nothing", id.get(), 1, {}},
      {"a web address without object: nothing", url->NeedActionObject(), 1, {}},
      {"no part", nullptr, 1, {}},
  };
  for (const Case& c : cases) {
    TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
    // The object is null and the frame has no database, so neither can add fields of its own to
    // the tree.
    PORTAL_BuildLinkParameters(*element, nullptr, QStringLiteral("Q"), c.Part, c.PropID, tree.get());
    EXPECT_EQ(TreeLines(*tree), c.Tree) << c.Name;
  }
  PORTAL_BuildLinkParameters(*element, nullptr, QString(), plain, 0, nullptr);  // no tree: nothing
}

}  // namespace
