// The DXF colour table: the built-in entries by their rule and its exceptions, the colour
// number of any colour (the compatibility rule first, then the nearest entry), and the lines
// of "ACAD_COLORS.TXT".
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_ACADColors.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

quint32 RGB(int r, int g, int b) { return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16); }

QList<int> Entry(int ANumber) {
  quint8 r = 0, g = 0, b = 0;
  ACADBuiltInColor(ANumber, r, g, b);
  return {r, g, b};
}

TEST(ACADColors, BuiltInEntriesByRuleAndExceptions) {
  const struct {
    int Number;
    QList<int> Colour;
  } cases[] = {{1, {255, 0, 0}},      {7, {0, 0, 0}},         {9, {192, 192, 192}}, {10, {255, 0, 0}},
               {11, {255, 127, 127}}, {21, {255, 159, 127}}, {128, {0, 76, 57}},   {53, {204, 204, 127}},
               {57, {127, 127, 53}},  {65, {133, 153, 176}}, {66, {95, 127, 127}}, {67, {111, 127, 163}},
               {249, {76, 38, 47}},   {250, {51, 51, 51}},   {255, {255, 255, 255}}};
  for (const auto& c : cases) EXPECT_EQ(Entry(c.Number), c.Colour) << c.Number;
}

TEST(ACADColors, ColourNumbers) {
  RegisterPublicationClasses();
  TQuarloPtr<TGClass_ACADColors> t = TGClass_ACADColors::CreateRoot();
  EXPECT_EQ(t->GetDXFColor(RGB(255, 0, 0)), 0);  // empty table
  t->AddBuiltInColors();
  ASSERT_EQ(t->ItemCount(), 255);
  const struct {
    quint32 Colour;
    int Number;
  } cases[] = {{RGB(255, 0, 0), 1},       // entry 1 before entry 10 of the same colour
               {RGB(1, 0, 0), 1},         // the compatibility rule: the packed value 1
               {RGB(9, 0, 0), 9},         // ... up to 9
               {RGB(10, 0, 0), 7},        // then the nearest: black
               {RGB(12, 0, 0), 7},
               {RGB(204, 204, 127), 53},
               {RGB(250, 250, 250), 255},
               {RGB(0, 76, 57), 128}};
  for (const auto& c : cases) EXPECT_EQ(t->GetDXFColor(c.Colour), c.Number) << c.Colour;
  EXPECT_EQ(ACADColorCompatibilityIndex(*t, 10), -1);
}

TEST(ACADColors, FileLines) {
  RegisterPublicationClasses();
  QTemporaryDir dir;
  TQuarloPtr<TGClass_ACADColors> t = TGClass_ACADColors::CreateRoot();
  t->AddBuiltInColors();
  const struct {
    const char* Line;
    int Count;           // entries afterwards
    int Number;          // GetDXFColor of the colour below afterwards
    quint32 Colour;
  } cases[] = {
      {"204, 204, 127 = 200", 255, 200, RGB(204, 204, 127)},  // an existing colour takes the number
      {"1,2,3=77", 256, 77, RGB(1, 2, 4)},                    // a new colour is appended
      {"; 4,5,6 = 78", 256, -1, 0},                           // a comment, even with "="
      {"7,8,9", 256, -1, 0},                                  // no "="
      {"204,204,127=256", 256, 200, RGB(204, 204, 127)},      // number out of range
      {"-1,11,12=5", 256, -1, 0},                             // component out of range
      {"204,204=5", 256, 200, RGB(204, 204, 127)},            // two components only
      {"204,x,127=5", 256, 200, RGB(204, 204, 127)},          // not a number
      {" 20 ,, 21 , 22 = 79 ", 257, 79, RGB(20, 21, 22)},     // empty items dropped, trimmed
  };
  for (const auto& c : cases) {
    t->ApplyColorLine(QLatin1String(c.Line));
    EXPECT_EQ(t->ItemCount(), c.Count) << c.Line;
    if (c.Number >= 0) { EXPECT_EQ(t->GetDXFColor(c.Colour), c.Number) << c.Line; }
  }

  // The file at core start: its lines amend the built-in table; without it the table is the
  // built-in one; an unreadable file changes nothing.
  QFile f(dir.filePath(QStringLiteral("ACAD_COLORS.TXT")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xEF\xBB\xBF; colours\r\n255,0,0=10\r\n3,3,3=3");
  f.close();
  InitACADColors(dir.path());
  ASSERT_NE(ACADColors(), nullptr);
  EXPECT_EQ(ACADColors()->ItemCount(), 256);
  EXPECT_EQ(ACADColors()->GetDXFColor(RGB(255, 0, 0)), 10);
  EXPECT_EQ(ACADColors()->GetDXFColor(RGB(3, 3, 3)), 3);
  f.setPermissions(QFileDevice::Permissions());
  InitACADColors(dir.path());
  if (!QFile(f.fileName()).open(QIODevice::ReadOnly)) { EXPECT_EQ(ACADColors()->ItemCount(), 255); }  // not as root
  QFile::remove(f.fileName());
  InitACADColors(dir.path());
  EXPECT_EQ(ACADColors()->ItemCount(), 255);
  EXPECT_EQ(ACADColors()->GetDXFColor(RGB(255, 0, 0)), 1);
  DoneACADColors();
  EXPECT_EQ(ACADColors(), nullptr);
}

}  // namespace
