// Portal requests parsed into their database, objects, queries and quick settings; jump
// items; the picture-log pages and the documents of a borehole element.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/EXT_INIT.h"
#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/TG_PortalData.h"
#include "project/TG_DocumentItem.h"
#include "support/TestSupport.h"

namespace {

QStringList QueryNames(const TQO_PortalData& D) {
  QStringList out;
  for (const auto& q : D.PortalQueries) out << q->QueryName + u'|' + q->QueryParams.join(u'|');
  return out;
}

const char* const kRequest =
    "[Params]\r\nServiceQuery=LAYOUT=W&ObjectID1=B1\r\nScale=500\r\n"
    "[Database]\r\nName=DB1\r\nUsername=U\r\nPassword=P\r\n"
    "[Objects]\r\nobjectid1=B1\r\nObj1=X\r\nOBJECTID2=B2\r\n"
    "[QueryParams]\r\nQuery1=Q+A+B\r\nQuery2=Q~A+B\r\nQuery3= ~ ~\r\nQuery4=Q~Param1=X=5\r\n"
    "[QLConfigs]\r\nQLConfig1=17~Param1=3\r\n"
    "[DOCUMENT]\r\nName=Doc\r\n";

TEST(PortalData, RequestSectionsAndTheirSplits) {
  TQO_PortalData d;
  d.InitFromRequestString(QString::fromLatin1(kRequest));
  EXPECT_EQ(d.DataBase, QStringLiteral("DB1"));
  EXPECT_EQ(d.UserName, QStringLiteral("U"));
  EXPECT_EQ(d.Password, QStringLiteral("P"));
  EXPECT_EQ(d.Scale, 500);
  EXPECT_EQ(d.DocumentName, QStringLiteral("Doc"));
  EXPECT_EQ(d.ObjectIDs, QStringList({"B1", "B2"})) << "both cases of the key count, Obj1 does not";
  // Q+A+B: two parameters; Q~A+B: one; a value of blanks and tildes gives no query; a
  // parameter keeps its own "=".
  EXPECT_EQ(QueryNames(d), QStringList({"Q|A|B", "Q|A+B", "Q|Param1=X=5"}));
  EXPECT_EQ(d.QLConfigs, QStringList{QStringLiteral("17~Param1=3")});
  EXPECT_TRUE(d.ReportName.isEmpty());
  EXPECT_FALSE(d.ClientCall);

  // A second read keeps one set of identifiers and appends the queries.
  d.InitFromRequestString(QString::fromLatin1(kRequest));
  EXPECT_EQ(d.ObjectIDs.size(), 2);
  EXPECT_EQ(d.PortalQueries.size(), 6u);
}

TEST(PortalData, MissingSectionsReadEmpty) {
  TQO_PortalData d;
  d.InitFromRequestString(QStringLiteral("[Params]\r\nScale=abc\r\n"));
  EXPECT_TRUE(d.DataBase.isEmpty());
  EXPECT_EQ(d.Scale, 0);
  EXPECT_TRUE(d.ObjectIDs.isEmpty());
  EXPECT_TRUE(d.PortalQueries.empty());
  EXPECT_NO_THROW(d.InitFromRequestString(QStringLiteral("\x01garbage=\r\n[[[")));
}

TEST(PortalData, AssignDoublesIdentifiersNotQueries) {
  TQO_PortalData source;
  source.InitFromRequestString(QString::fromLatin1(kRequest));
  source.ReportName = QStringLiteral("R");
  TQO_PortalData d;
  d.AssignPortalData(source);
  d.AssignPortalData(source);
  EXPECT_EQ(d.ObjectIDs, QStringList({"B1", "B2", "B1", "B2"}));
  EXPECT_EQ(d.QLConfigs.size(), 2);
  EXPECT_EQ(d.PortalQueries.size(), 3u);
  EXPECT_EQ(d.DataBase, QStringLiteral("DB1"));
  EXPECT_EQ(d.Scale, 500);
  EXPECT_TRUE(d.ReportName.isEmpty()) << "report and document names are not copied";
  EXPECT_TRUE(d.DocumentName.isEmpty());
  source.PortalQueries.front()->QueryName = QStringLiteral("changed");
  EXPECT_EQ(d.PortalQueries.front()->QueryName, QStringLiteral("Q")) << "copies, not shared queries";
}

TEST(PortalData, SelectedObjectPlaceholder) {
  TQO_PortalData d;
  EXPECT_TRUE(d.ObjectIsSelectedQOMObject(QStringLiteral("[Objects]\r\nObjectID1=selectedqomobject\r\n")));
  EXPECT_FALSE(d.ObjectIsSelectedQOMObject(QStringLiteral("[Objects]\r\nObjectID1=B1\r\nObjectID2=SelectedQOMObject\r\n")));
  EXPECT_FALSE(d.ObjectIsSelectedQOMObject(QString()));
}

TEST(PortalData, JumpItemLinkTypeFromThePath) {
  const struct {
    const char* path;
    TGLinkType type;
  } cases[] = {{"/getportalpage?", glinkt_GetPortalPage}, {"/GetPortalData?", glinkt_GetPortalData},
               {"/getportalreport?", glinkt_GetPortalReport}, {"/SHOWDOCUMENT?", glinkt_ShowDocument},
               {"/getimage?", glinkt_GoToURL}, {"https://example.org", glinkt_GoToURL}};
  for (const auto& c : cases) EXPECT_EQ(TQO_LinkJumpItem::LinkTypeOfPath(QString::fromLatin1(c.path)), c.type) << c.path;
  const TQO_LinkJumpItem item;
  EXPECT_EQ(item.LinkType, glinkt_None);
  EXPECT_EQ(item.ClientJumpPageNumber, 0);
}

TEST(PortalData, PictureLogPagesMatchExactDepths) {
  const double undefined = std::numeric_limits<double>::quiet_NaN();
  TADCPictureLogPages pages;
  TADCPictureLogPage* p = pages.AddPage(2, 10, 20.0001);
  EXPECT_TRUE(p->PageImage && p->PageImage->IsEmpty());
  EXPECT_EQ(pages.FindPage(2, 10, 20), nullptr);
  EXPECT_EQ(pages.FindPage(2, 10, 20.0001), p);
  EXPECT_EQ(pages.FindPage(3, 10, 20.0001), nullptr);
  TADCPictureLogPage* u = pages.AddPage(4, undefined, undefined);
  EXPECT_EQ(pages.FindPage(4, undefined, undefined), u) << "two undefined depths are equal";
  EXPECT_EQ(pages.FindPage(4, undefined, 1), nullptr);
  pages.Header = std::make_unique<TADCPictureLogHeader>();
  pages.Clear();
  EXPECT_EQ(pages.Count(), 0);
  EXPECT_EQ(pages.Header, nullptr);
}

TEST(PortalData, DocumentsOfTheElement) {
  RegisterGraphicPageClasses();
  TQuarloPtr<TGClass_DocumentItems> list = TGClass_DocumentItems::CreateRoot();
  const struct {
    const char* type;
    int width;  // -1: no prepared picture; 0: a picture without height
  } docs[] = {{"JPG", 4}, {"pdf", 4}, {"png", 0}, {"Tif", 3}, {"PCX", -1}};
  for (const auto& d : docs) {
    TGClass_DocumentItem* item = list->AddDocumentName(QString::fromLatin1(d.type));
    item->SetADC_TYPE(QString::fromLatin1(d.type));
    if (d.width >= 0) {
      auto picture = std::make_unique<TSJPGImage>();
      QImage image(d.width ? d.width : 1, d.width ? 2 : 0, QImage::Format_RGB32);
      image.fill(Qt::red);
      picture->BitmapToImage(image);
      item->SetPreparedPicture(std::move(picture));
    }
  }
  const auto types = [&] {
    QStringList out;
    for (TGClass_DocumentItem* item : ItemsOf<TGClass_DocumentItem>(list.get())) out << item->ADC_TYPE();
    return out;
  };
  ADC_KeepImagesOnly(*list);
  EXPECT_EQ(types(), QStringList({"JPG", "png", "Tif", "PCX"}));
  ADC_RemoveEmptyPictures(*list);
  EXPECT_EQ(types(), QStringList({"JPG", "Tif"})) << "no picture and a picture without height go";

  TGClass_DocumentItem* first = ItemsOf<TGClass_DocumentItem>(list.get()).ToList().first();
  TGClass_DocumentItem* second = ItemsOf<TGClass_DocumentItem>(list.get()).ToList().last();
  first->ADC_PicLogInfo = std::make_unique<TADCPicLogInfo>();
  first->ADC_PicLogInfo->Angle = 90;
  second->ADC_PicLogInfo = std::make_unique<TADCPicLogInfo>();
  ADC_RotateImages(*list);
  EXPECT_EQ(first->PreparedPicture()->Width(), 2);
  EXPECT_EQ(first->PreparedPicture()->Height(), 4);
  EXPECT_EQ(second->PreparedPicture()->Width(), 3) << "angle 0 turns nothing";
}

}  // namespace
