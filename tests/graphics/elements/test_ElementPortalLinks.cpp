// The portal links of an element: the condition link chosen for a frame object with the
// first record of the frame query's result, the link texts expanded against that record, and
// the change-page links of elements without data in the page's link map.
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_ElementPortalLinks.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/World.h"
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
    Asked << AID;
    if (Fail) throw EQuarloError::CreateStr(QStringLiteral("no result for ") + AID);
    Table = TGClass_Table::CreateRoot();
    Table->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("SOIL"), 20);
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
  TG_Quarlo* GetDATA_Database() override { return Database.get(); }
  TG_Quarlo* GetDATA_QueryHelper() override { return Query.get(); }
  qint32 GetDATA_ObjectCount() override { return 2; }
  void GetDATA_ObjectInfo(qint32 AIndex, qint32& AType, QString& AINVID, QString& AMesINVID) override {
    AType = 1;
    AINVID = QStringLiteral("P000120007LOC00") + QString::number(AIndex);
    AMesINVID.clear();
  }
  TG_Quarlo* DATA_GetSourceQuery(const QString& ASourceName) override {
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
  TG_Quarlo* GetFont() override { return Font(); }
  bool PORTAL_GetGraphicPageInfo(TPageInformation& PageInformation) override {
    PageInformation = Info;
    return true;
  }
  TPageInformation Info;

 protected:
  TGClass_PortalElement() = default;
};

class TGClass_PortalGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_PortalGraphic, TG_Quarlo)
 public:
  QString GraphicFileName() const override { return {}; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  bool GetPortalEnabled() override { return Portal; }
  void AddExceptionMessages(const TStringList& AList) override {
    for (int i = 0; i < AList.Count(); ++i) Exceptions << AList[i];
  }
  bool Portal = true;
  QStringList Exceptions;

 protected:
  TGClass_PortalGraphic() = default;
};

class ElementPortalLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterObjectClasses();
    RegisterObjectDataClasses();
    RegisterGraphicElementClasses();
    RegisterQuarloClassTable({{TGClass_PortalFrameQuery::StaticClass(), QuarloNoForms, 60660},
                              {TGClass_PortalElement::StaticClass(), QuarloNoForms, 60661},
                              {TGClass_PortalGraphic::StaticClass(), QuarloNoForms, 60662},
                              {TGClass_PortalFrame::StaticClass(), QuarloNoForms, 60663}});
    graphic = TGClass_PortalGraphic::CreateRoot();
    frame = TGClass_PortalFrame::CreateRoot();
    frame->ParentQuarlo = graphic.get();
    element = TGClass_PortalElement::CreateRoot();
    element->ParentQuarlo = frame.get();
    element->Font()->SetFontColor(TColorRef(0x123456));
  }
  TGClass_QLConditionLink* AddChangePage(TGoToPageAction Action, qint32 Color) {
    TGClass_QLConditionLink* c = element->Links()->AddLink();
    c->SetFontColor(Color);
    c->QLLink()->SetLinkType(glinkt_GoToPage);
    dynamic_cast<TGClass_QLGoToPage*>(c->QLLink()->NeedActionObject())->SetGoToPageAction(Action);
    return c;
  }
  TGClass_QLConditionLink* AddURL(const QString& URL, qint32 Color) {
    TGClass_QLConditionLink* c = element->Links()->AddLink();
    c->SetFontColor(Color);
    c->QLLink()->SetLinkType(glinkt_GoToURL);
    dynamic_cast<TGClass_QLGoToURL*>(c->QLLink()->NeedActionObject())->SetURLMacro(URL);
    return c;
  }

  TQuarloPtr<TGClass_PortalGraphic> graphic;
  TQuarloPtr<TGClass_PortalFrame> frame;
  TQuarloPtr<TGClass_PortalElement> element;
};

TEST_F(ElementPortalLinks, ChangePagesInTheLinkMap) {
  element->Info.CurrentPage = 2;
  element->Info.LinkMapItemsPageNumber = 2;
  element->Info.PageCount = 3;
  element->Info.PortalServiceQuery = QStringLiteral("LAYOUT=W&PORTAL=4&PageNumber=2");
  element->ExtR = TIntRect{10, 20, 110, 70};
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  TQuarloPtr<TGClass_LinkMapItems> items = TGClass_LinkMapItems::CreateRoot();
  AddChangePage(gotopa_next, 7);
  TQuarloPtr<TGClass_QLLinkParams> params;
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
  element->Links()->Links().first()->QLLink()->NeedActionObject()->SetPVByte(1, gotopa_prev);
  AddChangePage(gotopa_next, 9);
  items = TGClass_LinkMapItems::CreateRoot();
  params.reset();
  PORTAL_BasicLinkMap(*element, element->Links(), QString(), world, items.get(), params, color);
  EXPECT_EQ(params, nullptr);
  EXPECT_EQ(items->Items().size(), 0);
  EXPECT_EQ(color, 0x123456);

  // Portal output off: nothing is touched.
  graphic->Portal = false;
  color = -1;
  PORTAL_BasicLinkMap(*element, element->Links(), QString(), world, items.get(), params, color);
  EXPECT_EQ(color, -1);
}

TEST_F(ElementPortalLinks, LinkOfAFrameObjectFromItsRecord) {
  frame->Database = TGClass_Database::CreateRoot();
  TGClass_QLConditionLink* sand = AddURL(QStringLiteral("https://example.org/?soil=$SOIL$"), 5);
  sand->SetConditionLinkType(tcl_recordcondition);
  sand->SetCondition(QStringLiteral("$SOIL$ LIKE 'Sa%'"));
  TGClass_QLConditionLink* other = AddURL(QStringLiteral("https://example.org/other"), 6);

  TQuarloPtr<TGClass_QLLinkParams> params = TGClass_QLLinkParams::CreateRoot();
  qint32 color = 0;
  PORTAL_CalculateLink(*element, QStringLiteral("Q"), 2, element->Links(), QString(), params, color);
  EXPECT_EQ(frame->Query->Asked, QStringList{QStringLiteral("P000120007LOC001")}) << "object 2 is index 1";
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(color, 5);
  EXPECT_EQ(params->URLParams(), QStringLiteral("https://example.org/?soil=Sand"));

  frame->Query->Soil = QStringLiteral("Clay");
  PORTAL_CalculateLink(*element, QStringLiteral("Q"), 1, element->Links(), QString(), params, color);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(color, 6);
  EXPECT_EQ(params->URLParams(), QStringLiteral("https://example.org/other"));

  // A failing frame query is reported; the link is chosen without record.
  frame->Query->Fail = true;
  PORTAL_CalculateLink(*element, QStringLiteral("Q"), 1, element->Links(), QString(), params, color);
  EXPECT_EQ(color, 6);
  EXPECT_FALSE(graphic->Exceptions.isEmpty());

  // A link that gives no request leaves no parameters.
  other->FreeMySelf();
  sand->SetConditionLinkType(tcl_withoutcondition);
  dynamic_cast<TGClass_QLGoToURL*>(sand->QLLink()->ActionObject())->SetURLMacro(QString());
  PORTAL_CalculateLink(*element, QStringLiteral("Q"), 1, element->Links(), QString(), params, color);
  EXPECT_EQ(params, nullptr);
}

TEST_F(ElementPortalLinks, ResultConditionCountsTheFrameObjects) {
  TGClass_QLConditionLink* many = AddURL(QStringLiteral("u"), 3);
  many->SetConditionLinkType(tcl_resultcondition);
  many->SetCondition(QStringLiteral("$%CELLTEXT$ < $%OBJECTcount$"));
  TQuarloPtr<TGClass_QLLinkParams> params;
  qint32 color = 0;
  PORTAL_CalculateLink(*element, QString(), 1, element->Links(), QStringLiteral("1"), params, color);
  ASSERT_NE(params, nullptr) << "1 < 2 objects";
  PORTAL_CalculateLink(*element, QString(), 1, element->Links(), QStringLiteral("2"), params, color);
  EXPECT_EQ(params, nullptr);
}

}  // namespace
