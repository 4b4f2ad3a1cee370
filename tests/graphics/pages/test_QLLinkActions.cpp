// The parameter objects of the portal link types, the identifier, query and quick-setting
// lists they hand the target, and the request the link builds from them.
#include <gtest/gtest.h>

#include "base/StringList.h"
#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// A selector class of the quick settings: class 583 (a built class) asks for three values.
qint32 FakeSelectorInfo(quint16 ClassID, QString& Name, qint32& Image, TStringList* AList) {
  if (ClassID != 583) return -1;
  Name = QStringLiteral("Selector");
  Image = 77;
  if (AList) {
    AList->Add(QStringLiteral("Start"));
    AList->Add(QStringLiteral("End"));
    AList->Add(QStringLiteral("Unit"));
  }
  return 3;
}

class QLLinkActions : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGraphicPageClasses();
    SetQLSelectorInfo(nullptr);
    links = TGClass_QLConditionLinks::CreateRoot();
  }
  void TearDown() override { SetQLSelectorInfo(nullptr); }

  TGClass_QLLink* NewLink(TGLinkType Type) {
    TGClass_QLLink* link = links->AddLink()->QLLink();
    link->SetLinkType(Type);
    return link;
  }
  template <class T>
  T* Action(TGClass_QLLink* Link) {
    return dynamic_cast<T*>(Link->NeedActionObject());
  }
  // The full request, "-" when the link answers false.
  static QString Request(TGClass_QLLink* Link) {
    TQuarloPtr<TGClass_QLLinkParams> p = TGClass_QLLinkParams::CreateRoot();
    return Link->GetLinkParams(p.get(), QString(), nullptr) ? p->FullURL() : QStringLiteral("-");
  }
  template <class T>
  static TQuarloPtr<T> ThroughBinary(T& Obj) {
    TQuarloStream s;
    Obj.SaveQuarloClassToStream(s);
    s.SetPosition(0);
    TQuarloPtr<T> copy = T::CreateRoot();
    copy->LoadQuarloClassFromStream(s);
    return copy;
  }

  TQuarloPtr<TGClass_QLConditionLinks> links;
};

TEST_F(QLLinkActions, EachLinkTypeMakesItsOwnParameterObject) {
  const struct {
    TGLinkType type;
    TG_QuarloClass cls;
  } cases[] = {
      {glinkt_GetPortalPage, TGClass_QLGetPortalPage::StaticClass()},
      {glinkt_GoToPage, TGClass_QLGoToPage::StaticClass()},
      {glinkt_GoToURL, TGClass_QLGoToURL::StaticClass()},
      {glinkt_GetPortalReport, TGClass_QLGetPortalReport::StaticClass()},
      {glinkt_ShowDocument, TGClass_QLShowDocument::StaticClass()},
      {glinkt_GetPortalData, TGClass_QLGetPortalData::StaticClass()},
  };
  for (const auto& c : cases) {
    TGClass_QLLink* link = NewLink(c.type);
    TG_Quarlo* action = link->NeedActionObject();
    ASSERT_NE(action, nullptr) << int(c.type);
    EXPECT_EQ(action->ClassType(), c.cls) << int(c.type);
    EXPECT_EQ(link->NeedActionObject(), action) << "made twice for " << int(c.type);
    EXPECT_EQ(action->GetClassChangeMsg(), 203);
  }
  EXPECT_EQ(NewLink(glinkt_None)->NeedActionObject(), nullptr);
}

TEST_F(QLLinkActions, RequestsFromTheStoredParameterObjects) {
  // The page link of the example: image only, layout WELLS, one object, the query's second
  // parameter only.
  TGClass_QLLink* page = NewLink(glinkt_GetPortalPage);
  auto* p = Action<TGClass_QLGetPortalPage>(page);
  p->SetLayoutName(QStringLiteral("WELLS"));
  p->SetPortalPageOption(ppo_CreateImageOnly);
  p->SetObjectIDsFromList({QStringLiteral("4711")});
  TGClass_QLQuery* q1 = p->GetQueries()->AddQuery(QStringLiteral("Q1"));
  q1->GetQueryParams()->AddParam(QString());
  q1->GetQueryParams()->AddParam(QStringLiteral("P"));
  EXPECT_EQ(Request(page), QStringLiteral("/getportalpage?LAYOUT=WELLS&IMAGEONLY=1&ObjectID1=4711&Query1=Q1~Param2=P"));

  // Parameters empty, A, empty, B keep their positions; an unnamed query is written with an
  // empty name; quick settings write every parameter, empty ones too.
  TGClass_QLLink* data = NewLink(glinkt_GetPortalData);
  auto* d = Action<TGClass_QLGetPortalData>(data);
  d->SetLayoutName(QStringLiteral("L"));
  TGClass_QLQuery* q = d->GetQueries()->AddQuery(QString());
  for (const char* v : {"", "A", "", "B"}) q->GetQueryParams()->AddParam(QString::fromLatin1(v));
  q->SetExtendedParams(QStringLiteral("X"));
  TGClass_QLQLSetting* s = d->GetQLSettings()->AddSetting(17);
  s->GetQVCParams()->AddParam(QString());
  s->GetQVCParams()->AddParam(QStringLiteral("7"));
  EXPECT_EQ(Request(data),
            QStringLiteral("/getportaldata?LAYOUT=L&Dataformat=1&Query1=~Param2=A~Param4=B~X&QLConfig1=17~Param1=~Param2=7"));
  EXPECT_EQ(q->GetUserClassName(), QStringLiteral("Query"));
  EXPECT_EQ(q->GetQueryParams()->Params(), QStringList({"", "A", "", "B"}));

  TGClass_QLLink* report = NewLink(glinkt_GetPortalReport);
  auto* r = Action<TGClass_QLGetPortalReport>(report);
  r->SetLayoutListName(QStringLiteral("LL"));
  EXPECT_EQ(Request(report), QStringLiteral("-")) << "a report link needs both names";
  r->SetReportName(QStringLiteral("R"));
  r->GetObjectIDs()->SetFromList({QStringLiteral("B1"), QStringLiteral("B2")});
  EXPECT_EQ(Request(report), QStringLiteral("/getportalreport?LAYOUTLIST=LL&REPORTNAME=R&ObjectID1=B1&ObjectID2=B2"));

  TGClass_QLLink* doc = NewLink(glinkt_ShowDocument);
  Action<TGClass_QLShowDocument>(doc)->SetParams(QStringLiteral("Plan.pdf"));
  EXPECT_EQ(Request(doc), QStringLiteral("/showdocument?DOCUMENT=Plan.pdf"));

  TGClass_QLLink* url = NewLink(glinkt_GoToURL);
  EXPECT_EQ(Request(url), QStringLiteral("-"));
  Action<TGClass_QLGoToURL>(url)->SetURLMacro(QStringLiteral("https://example.org/a?b=c&d=e"));
  EXPECT_EQ(Request(url), QStringLiteral("https://example.org/a?b=c&d=e")) << "a web address is written as given";

  TGClass_QLLink* empty = NewLink(glinkt_GetPortalPage);
  empty->SetHREFMacro(QStringLiteral("H"));
  TQuarloPtr<TGClass_QLLinkParams> params = TGClass_QLLinkParams::CreateRoot();
  EXPECT_FALSE(empty->GetLinkParams(params.get(), QString(), nullptr));
  EXPECT_TRUE(params->HREFMacro().isEmpty());
}

// Values holding the request's own syntax are percent-encoded wherever they stand, so the
// request keeps its entries and each value comes back whole.
TEST_F(QLLinkActions, HostileValuesStayOneValueInEveryPlace) {
  const QString hostile[] = {
      QStringLiteral("A&PORTAL=1"), QStringLiteral("x=y"), QStringLiteral("a~Param9=b"),
      QStringLiteral("%26"),        QStringLiteral("&&=~~"), QStringLiteral("plain value 1/2"),
  };
  for (const QString& v : hostile) {
    TGClass_QLLink* link = NewLink(glinkt_GetPortalPage);
    auto* p = Action<TGClass_QLGetPortalPage>(link);
    p->SetLayoutName(v);
    p->SetObjectIDsFromList({v});
    TGClass_QLQuery* q = p->GetQueries()->AddQuery(v);
    q->GetQueryParams()->AddParam(v);
    p->GetQLSettings()->AddSetting(5)->GetQVCParams()->AddParam(v);
    const QString request = Request(link);
    const QStringList entries = request.mid(request.indexOf(u'?') + 1).split(u'&');
    ASSERT_EQ(entries.size(), 4) << request.toStdString();
    EXPECT_EQ(DecodeLinkParameterValue(entries[0].section(u'=', 1)), v);
    EXPECT_EQ(DecodeLinkParameterValue(entries[1].section(u'=', 1)), v);
    const QStringList query = entries[2].section(u'=', 1).split(u'~');
    ASSERT_EQ(query.size(), 2) << entries[2].toStdString();
    EXPECT_EQ(DecodeLinkParameterValue(query[0]), v);
    EXPECT_EQ(DecodeLinkParameterValue(query[1].section(u'=', 1)), v);
    const QStringList setting = entries[3].section(u'=', 1).split(u'~');
    ASSERT_EQ(setting.size(), 2) << entries[3].toStdString();
    EXPECT_EQ(DecodeLinkParameterValue(setting[1].section(u'=', 1)), v);
    if (!v.contains(u'&') && !v.contains(u'=') && !v.contains(u'~') && !v.contains(u'%')) {
      EXPECT_TRUE(request.contains(QStringLiteral("LAYOUT=") + v)) << "a plain value keeps its bytes";
    }
  }
}

TEST_F(QLLinkActions, NamesOfTheListsAndItems) {
  TQuarloPtr<TGClass_QLQueryParams> params = TGClass_QLQueryParams::CreateRoot();
  EXPECT_EQ(params->AddParam(QString())->GetUserClassName(), QStringLiteral("not defined"));
  EXPECT_FALSE(params->AddParam(QString())->IsDefined());
  EXPECT_EQ(params->AddParam(QStringLiteral("D=1"))->GetUserClassName(), QStringLiteral("D=1"));
  TQuarloPtr<TGClass_QLQueries> queries = TGClass_QLQueries::CreateRoot();
  EXPECT_EQ(queries->AddQuery(QStringLiteral("Q"))->GetUserClassName(), QStringLiteral("Q"));
  EXPECT_EQ(queries->GetUserClassName(), QStringLiteral("Queries"));

  TCollectionOptions o;
  queries->GetCollectionClassInfo(o);
  EXPECT_EQ(o.HintRes, 3256);
  EXPECT_EQ(o.PropsMsg, 203);
  EXPECT_EQ(o.MinItemCount, 0);

  TQuarloPtr<TGClass_QLObjectIDs> ids = TGClass_QLObjectIDs::CreateRoot();
  ids->SetFromList({QStringLiteral("A"), QStringLiteral("B")});
  ids->SetFromList({QStringLiteral("C")});
  EXPECT_EQ(ids->IDs(), QStringList{QStringLiteral("C")}) << "the list replaces the identifiers";
}

TEST_F(QLLinkActions, QuickSettingNamesFollowTheSelectorClass) {
  TQuarloPtr<TGClass_QLQLSettings> settings = TGClass_QLQLSettings::CreateRoot();
  TGClass_QLQLSetting* none = settings->AddSetting(0);
  TGClass_QLQLSetting* unknown = settings->AddSetting(64999);
  EXPECT_EQ(none->GetUserClassName(), QStringLiteral("not defined"));
  EXPECT_EQ(unknown->GetUserClassName(), QStringLiteral("not defined"));

  SetQLSelectorInfo(&FakeSelectorInfo);
  TGClass_QLQLSetting* selector = settings->AddSetting(583);
  EXPECT_EQ(selector->GetUserClassName(), QStringLiteral("Selector (3 Parameters required)"));
  EXPECT_EQ(selector->GetImageIndex(), 77);
  QList<TGClass_QLQLSettingParam*> params;
  for (int i = 0; i < 4; ++i) params << selector->GetQVCParams()->AddParam(QString::number(i));
  EXPECT_EQ(params[1]->GetUserClassName(), QStringLiteral("End"));
  EXPECT_EQ(params[3]->GetUserClassName(), QStringLiteral("Not used")) << "position 4 of three";
  EXPECT_EQ(unknown->QVParamDescription(0), QStringLiteral("Not used"));

  TQuarloPtr<TGClass_QLQLSettingParam> loose = TGClass_QLQLSettingParam::CreateRoot();
  EXPECT_EQ(loose->GetUserClassName(), QStringLiteral("Not used")) << "without an owning setting";

  // A built class that is no selector shows its own name, without a count.
  TQuarloPtr<TGClass_QLGoToURL> plain = TGClass_QLGoToURL::CreateRoot();
  TGClass_QLQLSetting* other = settings->AddSetting(584);
  EXPECT_EQ(other->GetUserClassName(), plain->GetUserClassName());
}

// The get-portal-data object has no property 2: its lists keep the numbers 3 to 5 through
// a stored form.
TEST_F(QLLinkActions, PortalDataListsKeepTheirNumbers) {
  TQuarloPtr<TGClass_QLGetPortalData> d = TGClass_QLGetPortalData::CreateRoot();
  d->SetLayoutName(QStringLiteral("L"));
  d->SetObjectIDsFromList({QStringLiteral("B1")});
  d->GetQueries()->AddQuery(QStringLiteral("Q"));
  d->GetQLSettings()->AddSetting(3);
  TQuarloPtr<TGClass_QLGetPortalData> copy = ThroughBinary(*d);
  EXPECT_EQ(dynamic_cast<TGClass_QLObjectIDs*>(copy->GetChildObject(3))->IDs(), QStringList{QStringLiteral("B1")});
  EXPECT_NE(dynamic_cast<TGClass_QLQueries*>(copy->GetChildObject(4)), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_QLQLSettings*>(copy->GetChildObject(5)), nullptr);
  EXPECT_EQ(copy->GetChildObject(2), nullptr);
  TQLLinkActionValues v;
  copy->GetLinkActionValues(v);
  EXPECT_EQ(v.LayoutName, QStringLiteral("L"));
  ASSERT_EQ(v.Queries.size(), 1);
  EXPECT_EQ(v.QLSettings.value(0).QVClassID, 3);
}

// A link read from its stored form calculates through the parameter object it holds.
TEST_F(QLLinkActions, StoredLinkCalculatesThroughItsParameterObject) {
  TGClass_QLLink* link = NewLink(glinkt_ShowDocument);
  auto* doc = Action<TGClass_QLShowDocument>(link);
  doc->SetParams(QStringLiteral("D"));
  doc->GetObjectIDs()->SetFromList({QStringLiteral("7")});
  TQuarloPtr<TGClass_QLLink> copy = ThroughBinary(*link);
  EXPECT_NE(dynamic_cast<TGClass_QLShowDocument*>(copy->ActionObject()), nullptr);
  EXPECT_EQ(Request(copy.get()), QStringLiteral("/showdocument?DOCUMENT=D&ObjectID1=7"));
}

TEST_F(QLLinkActions, ReportNamesWithoutListFilesAddNothing) {
  TQuarloPtr<TGClass_QLGetPortalReport> r = TGClass_QLGetPortalReport::CreateRoot();
  r->SetLayoutListName(QStringLiteral("NoSuchList"));
  TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
  EXPECT_NO_THROW(r->AddReportNames(tree.get()));
  EXPECT_EQ(tree->Items()->Count(), 0);
}

}  // namespace
