// A portal link's request read back by the service: values that hold "&", "=", "~" or "%"
// arrive as the link gave them, one value each.
#include <gtest/gtest.h>

#include "graphics/pages/TG_PortalData.h"
#include "graphics/pages/TG_QLLinks.h"
#include "service/QuarloServiceClasses.h"
#include "service/RequestParams_U.h"

namespace {

class TLinkValuesAction : public TG_Quarlo, public IQLLinkAction {
  QUARLO_CLASS(TLinkValuesAction, TG_Quarlo)
 public:
  void GetLinkActionValues(TQLLinkActionValues& Values) const override {
    Values.LayoutListName = QStringLiteral("Wells & Springs");
    Values.ReportName = QStringLiteral("A=B~C 100%");
  }

 protected:
  TLinkValuesAction() = default;
};

// A page link whose objects and query parameters hold request syntax.
class TPageLinkValuesAction : public TG_Quarlo, public IQLLinkAction {
  QUARLO_CLASS(TPageLinkValuesAction, TG_Quarlo)
 public:
  void GetLinkActionValues(TQLLinkActionValues& Values) const override {
    Values.LayoutName = QStringLiteral("WELLS");
    Values.ObjectIDs = {QStringLiteral("A~B"), QStringLiteral("50%"), QStringLiteral("B1")};
    Values.Queries = {{QStringLiteral("Q&1"), {QStringLiteral("x~Param2=y&Query2=Z"), QString(), QStringLiteral("AB%")},
                       QString()}};
  }

 protected:
  TPageLinkValuesAction() = default;
};

TEST(RequestLinkValues, ValuesWithRequestSyntaxArriveWhole) {
  RegisterControllerClasses();
  auto link = TGClass_QLLink::CreateRoot();
  link->SetLinkType(glinkt_GetPortalReport);
  link->SetObject(TGClass_QLLink::ActionChildIdent(glinkt_GetPortalReport), TLinkValuesAction::CreateRoot().release());
  auto params = TGClass_QLLinkParams::CreateRoot();
  ASSERT_TRUE(link->GetLinkParams(params.get(), QString(), nullptr));
  TWebRequest request;
  request.QueryFields = (params->URLParams() + QStringLiteral("&PORTAL=2")).split(u'&');
  ASSERT_EQ(request.QueryFields.size(), 3);
  const TRequestParams read(&request);
  EXPECT_EQ(read.QueryValue(QStringLiteral("LAYOUTLIST")), QStringLiteral("Wells & Springs"));
  EXPECT_EQ(read.ReportName(), QStringLiteral("A=B~C 100%"));
  EXPECT_EQ(read.QueryValue(QStringLiteral("PORTAL")), QStringLiteral("2"));
}

// The portal request the service hands the layout: the objects and the queries of a link
// arrive as the link gave them, however their values are encoded in the address.
TEST(RequestLinkValues, ObjectsAndQueriesArriveWholeInThePortalRequest) {
  RegisterControllerClasses();
  auto link = TGClass_QLLink::CreateRoot();
  link->SetLinkType(glinkt_GetPortalPage);
  link->SetObject(TGClass_QLLink::ActionChildIdent(glinkt_GetPortalPage),
                  TPageLinkValuesAction::CreateRoot().release());
  auto params = TGClass_QLLinkParams::CreateRoot();
  ASSERT_TRUE(link->GetLinkParams(params.get(), QString(), nullptr));
  TWebRequest request;
  request.QueryFields = (params->URLParams() + QStringLiteral("&PORTAL=2")).split(u'&');
  TRequestParams read(&request);
  read.PrepareQuarloAdditionalSettings();
  TQO_PortalData data;
  data.InitFromRequestString(read.ToCOMIniParameterString(QStringLiteral("ProducePortalImage"), QString()));
  EXPECT_EQ(data.ObjectIDs, (QStringList{QStringLiteral("A~B"), QStringLiteral("50%"), QStringLiteral("B1")}));
  ASSERT_EQ(data.PortalQueries.size(), 1u);
  EXPECT_EQ(data.PortalQueries[0]->QueryName, QStringLiteral("Q&1"));
  EXPECT_EQ(data.PortalQueries[0]->QueryParams,
            (QStringList{QStringLiteral("Param1=x~Param2=y&Query2=Z"), QStringLiteral("Param3=AB%")}));
}

// Encoded bytes are UTF-8, as a browser sends the letters of a link; a "%" without two
// hexadecimal digits stays.
TEST(RequestLinkValues, EncodedLettersAreReadAsUTF8) {
  const std::pair<const char*, QString> cases[] = {
      {"Bohrl%C3%B6cher", QStringLiteral("Bohrl\u00f6cher")},
      {"%E2%82%AC%26%3D%7E%25", QStringLiteral("\u20ac&=~%")},
      {"100%", QStringLiteral("100%")},
      {"%4", QStringLiteral("%4")},
      {"%zz%41", QStringLiteral("%zzA")},
      {"Stra\xc3\x9f" "e", QStringLiteral("Stra\u00dfe")},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DecodeLinkParameterValue(QString::fromUtf8(in)), out) << in;
  // What a link encodes comes back as it was.
  const QString value = QStringLiteral("Wells & Springs = 100% ~ \u00e4");
  EXPECT_EQ(DecodeLinkParameterValue(EncodeLinkParameterValue(value)), value);
}

}  // namespace
