#include <gtest/gtest.h>

#include "base/SignRecords.h"
#include "support/TestSupport.h"

namespace {
TCodeSignRef Sign(qint32 index, quint8 quantity, quint32 back = clWhiteSign, quint32 pen = 0) {
  return TCodeSignRef{index, quantity, back, pen, 0, 0};
}
}  // namespace

TEST(SignRecords, CreateMainSignSkipsEmptySigns) {
  TLayerSign layer;
  layer.MainSigns[0] = Sign(5, 50, 0x123456, 7);
  layer.MainSigns[1] = Sign(0, 1);             // empty: index 0 on white
  layer.MainSigns[2] = Sign(9, 30, 0xABCDEF, 3);
  layer.MainSignsC = 3;
  layer.AddSigns = {4, 0, 0, 0};
  layer.AddSignsC = 1;
  const TDrawSign a = layer.CreateMainSign(1);
  EXPECT_EQ(a.MainSignC, 1);
  EXPECT_EQ(a.MainSign[0].Index, 9);
  EXPECT_EQ(a.BackColor, clWhiteSign);
  EXPECT_EQ(a.SignColor, 0u);
  EXPECT_EQ(a.AddSignC, 1);
  const TDrawSign b = layer.CreateMainSign(0);
  EXPECT_EQ(b.MainSignC, 2);
  EXPECT_EQ(b.BackColor, 0x123456u);
  const TDrawSign c = layer.CreateMainSign(7);
  EXPECT_EQ(c.MainSignC, 0);
  EXPECT_EQ(c.AddSign[0], 4);
}

TEST(SignRecords, SubSignsAndComparison) {
  TLayerSign layer;
  layer.SubSigns[0] = Sign(1, 30);
  layer.SubSigns[1] = Sign(2, 30);
  layer.SubSigns[2] = Sign(3, 20);
  layer.SubSignsC = 3;
  TSubSignsRefs refs;
  EXPECT_EQ(layer.CalcSubSignsRefs(50, refs), 50);
  EXPECT_EQ(refs.SubSignsC, 2);
  EXPECT_EQ(refs.SubSigns[1].Index, 3);

  struct Case {
    quint8 quantity;
    qint32 index;
    quint8 result;
  } cases[] = {{9, 0, 1}, {12, 4, 2}, {40, 4, 1}};
  for (const Case& c : cases) {
    TLayerSign l;
    l.SubSigns[0] = Sign(4, c.quantity);
    l.SubSignsC = 1;
    TDrawSign d;
    d.Reset();
    l.AddSubSign(d);
    EXPECT_EQ(d.SubSign.Index, c.index) << int(c.quantity);
    EXPECT_EQ(d.SubSign.Quantity, c.result) << int(c.quantity);
  }

  TLayerSign a, b;
  a.MainSigns[0] = Sign(5, 100, 0x10);
  a.MainSignsC = 1;
  b = a;
  b.SubSigns[0] = Sign(8, 12);
  b.SubSignsC = 1;
  EXPECT_TRUE(a.EqualWith(b, 100, dlogst_maincols));
  EXPECT_FALSE(a.EqualWith(b, 100, dlogst_merge));
  EXPECT_FALSE(a.EqualWith(b, 100, dlogst_nen));
  EXPECT_TRUE(a.EqualWith(b, 100, dlogst_mainprozent));
  b.MainSigns[0].BackColor = 0x20;
  EXPECT_FALSE(a.EqualWith(b, 100, dlogst_maincols));

  TDrawSign d1, d2;
  d1.Reset();
  d2.Reset();
  d2.Transparent = true;
  EXPECT_TRUE(d1.EqualWith(d2));
  d2.AddSignC = 1;
  EXPECT_FALSE(d1.EqualWith(d2));
  TConsistencyRefs r1, r2;
  ClearConsistencyRefs(r1);
  ClearConsistencyRefs(r2);
  r2[1].LegendText = QStringLiteral("x");
  EXPECT_TRUE(ConsistencyRefsEqual(r1, r2));
  r2[1].SymbolNr = 3;
  EXPECT_FALSE(ConsistencyRefsEqual(r1, r2));
}

TEST(SignRecords, LayerSignFromDrawSignAndMerge) {
  TDrawSign d;
  d.Reset();
  d.MainSign[0] = {3, 60};
  d.MainSign[1] = {-1, 40};
  d.MainSignC = 2;
  d.SubSign = {7, 2};
  d.BackColor = 0x11;
  TLayerSign l;
  l.CreateFromDrawSign(d);
  EXPECT_EQ(l.MainSignsC, 1);
  EXPECT_EQ(l.SubSignsC, 1);
  EXPECT_EQ(l.SubSigns[0].BackColor, 0x11u);
  EXPECT_EQ(l.GetMainBackColor(), 0x11u);
  EXPECT_TRUE(l.MergeSignAndBackColor(0x22));
  EXPECT_EQ(l.MainSigns[0].BackColor, 0x22u);
  TLayerSign empty;
  EXPECT_EQ(empty.GetMainBackColor(), clWhiteSign);
  EXPECT_FALSE(empty.MergeSignAndBackColor(0x33));
  EXPECT_EQ(empty.MainSignsC, 1);
  EXPECT_EQ(empty.MainSigns[0].Percent, 100);
}

TEST(TypeTests, ExtensionsCodesAndMarkers) {
  TGraphImageFormat f = gifmt_png;
  EXPECT_TRUE(ImageFormatFromExt(QStringLiteral("jpg"), f));
  EXPECT_EQ(f, gifmt_jpg);
  EXPECT_TRUE(ImageFormatFromExt(QStringLiteral("JPEG"), f));
  EXPECT_EQ(f, gifmt_jpeg);
  EXPECT_FALSE(ImageFormatFromExt(QString(), f));
  EXPECT_EQ(f, gifmt_unknown);
  EXPECT_TRUE(IsViewableDocumentExt(QStringLiteral("qgm")));
  EXPECT_FALSE(IsGraphicDocumentExt(QStringLiteral("rtf")));
  EXPECT_TRUE(IsLayerDescriptionStandardCode(QStringLiteral("gsanha")));
  EXPECT_FALSE(IsLayerDescriptionStandardCode2(QStringLiteral("GSANHA"), QStringLiteral("X")));
  EXPECT_TRUE(IsLayerDescriptionStandardCode2(QStringLiteral("GSANHA"), QStringLiteral("GSASCHS3")));
  EXPECT_FALSE(IsNoValueMarkerText(QStringLiteral("-99.0")));
  EXPECT_TRUE(IsNoValueMarkerText(QStringLiteral("-77")));
  EXPECT_TRUE(IsNoValueMarker(-99.0));
  EXPECT_FALSE(IsNoValueMarker(-98));
  EXPECT_TRUE(HasListMarkerPrefix(QStringLiteral("-|  item")));
  EXPECT_FALSE(HasListMarkerPrefix(QStringLiteral("-| item")));
  EXPECT_EQ(IntToExtNode(2), gen_None);
  EXPECT_EQ(IntToExtNode(3), gen_ADC);
  EXPECT_EQ(ColorRefToBgr(0x00112233), 0x01332211u);
  TPJ_MiniPrjParam p;
  p.CreateMiniPrjParams(QStringLiteral("x,DB,ID,Name,More"));
  EXPECT_EQ(p.PrjType, 0);
  EXPECT_EQ(p.DBName, QStringLiteral("DB"));
  EXPECT_EQ(p.PrjName, QStringLiteral("Name,More"));
  p.CreateMiniPrjParams(QStringLiteral("3"));
  EXPECT_EQ(p.PrjType, 3);
  EXPECT_EQ(p.PrjName, QString());
  TIntegerList list{1, 5};
  EXPECT_TRUE(list.HasID(5));
  EXPECT_FALSE(list.HasID(2));
}

TEST(SystemRoutines, WaitCursorNestsAndDpiDefaults) {
  BeginWaitCursor();
  BeginWaitCursor();
  EndWaitCursor();
  EXPECT_EQ(WaitCursorCount(), 1);
  EndWaitCursor();
  EndWaitCursor();  // unbalanced End is ignored
  EXPECT_EQ(WaitCursorCount(), 0);
  EXPECT_EQ(AppliedDpi(), 96);  // no screen in this test program
}

TEST(SystemRoutines, UserNameFromTheEnvironment) {
  // The test runs under whatever user CI has: the name is taken from set values here.
  const QByteArray oldUser = qgetenv("USER");
  const QByteArray oldLogName = qgetenv("LOGNAME");
  const bool hadUser = qEnvironmentVariableIsSet("USER");
  const bool hadLogName = qEnvironmentVariableIsSet("LOGNAME");
  const struct {
    const char* user;     // nullptr: not set
    const char* logName;  // nullptr: not set
    QString name;
  } cases[] = {
      {"jdoe", "other", "jdoe"},
      {"  jdoe \t", nullptr, "jdoe"},
      {"", "fallback", "fallback"},
      {nullptr, "fallback", "fallback"},
      {nullptr, nullptr, ""},
      {"a123456789b123456789c123456789d123456789", nullptr, "a123456789b123456789c123456789d123456789"},  // 40
      {"a123456789b123456789c123456789d123456789e", nullptr, ""},  // 41: longer than a Windows user name
  };
  for (const auto& c : cases) {
    if (c.user) qputenv("USER", c.user); else qunsetenv("USER");
    if (c.logName) qputenv("LOGNAME", c.logName); else qunsetenv("LOGNAME");
    EXPECT_EQ(GetWindowsUserName(), c.name) << (c.user ? c.user : "(unset)");
    EXPECT_EQ(GetWindowsUserNameUpper(), c.name.toUpper()) << (c.user ? c.user : "(unset)");
  }
  if (hadUser) qputenv("USER", oldUser); else qunsetenv("USER");
  if (hadLogName) qputenv("LOGNAME", oldLogName); else qunsetenv("LOGNAME");
}

TEST(SystemRoutines, RegularExpressions) {
  EXPECT_EQ(RegExMatchText(QStringLiteral("a sig12 b"), QStringLiteral("sig\\d{1,2}")), QStringLiteral("sig12"));
  EXPECT_EQ(RegExMatchText(QStringLiteral("abc"), QStringLiteral("(")), QString());
  QStringList list{QStringLiteral("old")};
  EXPECT_TRUE(RegExMatchAll(QStringLiteral("a1b22"), QStringLiteral("\\d+"), list, false));
  EXPECT_EQ(list, QStringList({QStringLiteral("old"), QStringLiteral("1"), QStringLiteral("22")}));
  EXPECT_FALSE(RegExMatchAll(QStringLiteral("ab"), QStringLiteral("\\d+"), list, true));
  EXPECT_TRUE(list.isEmpty());
}
