// The display options of the geometry editor: the defaults of a new set under each owner,
// a stored set (XML class form fixture) that keeps its values, damaged stored forms, and the
// colour as the GIS kit takes it.
#include <gtest/gtest.h>

#include <QFile>

#include "base/EXT_EXC.h"
#include "gis/GISClasses.h"
#include "gis/editor/TG_GeoEditorDisplay.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPaths.h"

namespace {

QByteArray Fixture(const QString& name) {
  QFile f(QuarloFixturesFolder() + QStringLiteral("/../gis/fixtures/") + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct TSet {
  int Size;
  qint32 Color;
  bool Visible;
};

void ExpectSet(TGClass_GeoEditor_DisplaySet* s, const TSet& want) {
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Size(), want.Size);
  EXPECT_EQ(s->Color(), want.Color);
  EXPECT_EQ(s->Visible(), want.Visible);
}

class GISEditorDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
  }
};

TEST_F(GISEditorDisplay, NewOptionsTakeTheirOwnersDefaults) {
  TQuarloPtr<TGClass_GeoEditor_Behavior> b = TGClass_GeoEditor_Behavior::CreateRoot();
  IEditorProperties* props = b.get();
  ExpectSet(props->GetGeoEditor_Line()->GeoEditor_DisplaySet(), {2, 0xEE0000, true});
  ExpectSet(props->GetGeoEditor_Marker()->GeoEditor_DisplaySet(), {8, 255, true});
  ExpectSet(props->GetGeoEditor_VirtualMarker()->GeoEditor_DisplaySet(), {6, 65314, true});
  // A set on its own keeps the plain defaults.
  ExpectSet(TGClass_GeoEditor_DisplaySet::CreateRoot().get(), {2, 0xEE0000, true});
  EXPECT_EQ(b->GetUserClassName(), ResStr(2416));
  EXPECT_EQ(props->GetGeoEditor_Marker()->GetUserClassName(), ResStr(1331));
}

TEST_F(GISEditorDisplay, StoredOptionsKeepTheirValues) {
  // Nodal points stored with size 3 and colour 4660, help nodes hidden.
  const QByteArray xml = Fixture("geoeditor_behavior.xml");
  ASSERT_FALSE(xml.isEmpty());
  TQuarloPtr<TGClass_GeoEditor_Behavior> b = TGClass_GeoEditor_Behavior::CreateRoot();
  LoadFromClassXMLBytes(*b, xml);
  ExpectSet(b->GeoEditor_Marker()->GeoEditor_DisplaySet(), {3, 4660, true});
  ExpectSet(b->GeoEditor_VirtualMarker()->GeoEditor_DisplaySet(), {6, 65314, false});
  ExpectSet(b->GeoEditor_Line()->GeoEditor_DisplaySet(), {2, 0xEE0000, true});
  // The same through the binary class stream.
  TQuarloPtr<TGClass_GeoEditor_Behavior> copy = TGClass_GeoEditor_Behavior::CreateRoot();
  ASSERT_TRUE(copy->LoadQuarloClassFromBytes(b->SaveQuarloClassToBytes()));
  ExpectSet(copy->GeoEditor_Marker()->GeoEditor_DisplaySet(), {3, 4660, true});
  // The written form is the fixture's.
  EXPECT_EQ(SaveToClassXMLBytes(*b).toStdString(), xml.toStdString());
}

TEST_F(GISEditorDisplay, DamagedStoredOptionsAreRefused) {
  QByteArray xml = Fixture("geoeditor_behavior.xml");
  ASSERT_FALSE(xml.isEmpty());
  for (const QByteArray& bad : {xml.left(xml.size() / 2), QByteArray("<not xml"), QByteArray("\x01\x02\x03", 3)}) {
    TQuarloPtr<TGClass_GeoEditor_Behavior> b = TGClass_GeoEditor_Behavior::CreateRoot();
    EXPECT_THROW(LoadFromClassXMLBytes(*b, bad), EQuarloError);
  }
}

TEST(GISEditorDisplayColor, WindowsColourToKitColour) {
  const QColor c = TGClass_GeoEditor_DisplaySet::KitColor(65314);
  EXPECT_EQ(c.red(), 34);
  EXPECT_EQ(c.green(), 255);
  EXPECT_EQ(c.blue(), 0);
  EXPECT_EQ(c.alpha(), 255);
  EXPECT_EQ(TGClass_GeoEditor_DisplaySet::KitColor(0xEE0000), QColor(0, 0, 0xEE, 255));
  EXPECT_EQ(TGClass_GeoEditor_DisplaySet::KitColor(qint32(0xFF123456)), QColor(0x56, 0x34, 0x12, 255));
}

}  // namespace
