#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "FakeViewHandlers.h"
#include "support/TestSupport.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"

TEST(ValidInfo, ClearRestoresDefaultsButKeepsTheWarningFlag) {
  TTG_ValidInfo v;
  EXPECT_EQ(v.InFieldIndex, -1);
  EXPECT_EQ(v.InFieldLayerSEP1Dict, 2);
  EXPECT_TRUE(v.WithShowMessage);
  v.IsValid = false;
  v.IsWarning = true;
  v.InFieldIndex = 4;
  v.ErrorNumber = 1855;
  v.ErrorChar = u';';
  v.InFieldDictionaryRestriction->InputCategory = "K";
  v.InFieldDictionaryRestriction->InputCategoryWarning = true;
  v.Clear();
  EXPECT_TRUE(v.IsValid);
  EXPECT_EQ(v.InFieldIndex, -1);
  EXPECT_TRUE(v.IsWarning);
  EXPECT_EQ(v.ErrorNumber, 0);
  EXPECT_TRUE(v.ErrorChar.isNull());
  EXPECT_TRUE(v.InFieldDictionaryRestriction->InputCategory.isEmpty());
  EXPECT_FALSE(v.InFieldDictionaryRestriction->InputCategoryWarning);
}

TEST(ValidInfo, RestrictionAssignLeavesTheCategoryWarning) {
  TDictionaryQueryRestriction a, b;
  a.ClassNodes = "N";
  a.CodeStartsWith = "G";
  a.InputCategory = "C";
  a.InputCategoryName = "Cat";
  a.EmptyClass = true;
  a.InputCategoryWarning = true;
  b.Assign(a);
  EXPECT_EQ(b.ClassNodes, "N");
  EXPECT_EQ(b.InputCategoryName, "Cat");
  EXPECT_TRUE(b.EmptyClass);
  EXPECT_FALSE(b.InputCategoryWarning);
}

TEST(ValidInfo, FindVisibleInvalidClassWalksUpToTheShownObject) {
  TTG_ValidInfo v;
  EXPECT_EQ(v.FindVisibleInvalidClass(), nullptr);
  auto root = TG_Quarlo::CreateRoot();
  auto child = TG_Quarlo::CreateChild(root.get());
  v.InvalidClass = child.get();
  EXPECT_EQ(v.FindVisibleInvalidClass(), nullptr);
  FakeTreeHandler tree;
  root->TreeViewUI_AddRootClassNode(&tree);
  EXPECT_EQ(v.FindVisibleInvalidClass(), root.get());
}

TEST(SpellChecker, MarksStartAtTheirTextAndAreCutAtTheRightEdge) {
  // Every character 7 pixels wide; bounds from 10 to 70 (exclusive), top 5.
  const auto width = [](const QString& s) { return int(s.size()) * 7; };
  const QRect bounds(10, 5, 60, 10);
  TQuarloEditSpellChecker checker;
  checker.SetContent("abc defghijklmnop");
  checker.AddSpellElement(0, mispct_Error, "abc");
  checker.AddSpellElement(4, mispct_InputCategoryWarning, "defghijklmnop");
  checker.AddSpellElement(9, mispct_Error, "x");  // starts at 73: beyond the edge
  const auto lines = checker.SpellMarkLines(width, bounds);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].X1, 10);
  EXPECT_EQ(lines[0].X2, 31);
  EXPECT_EQ(lines[0].Y, 6);
  EXPECT_EQ(lines[0].Color, 255u);
  EXPECT_EQ(lines[1].X1, 38);
  EXPECT_EQ(lines[1].X2, 70);
  EXPECT_EQ(lines[1].Color, 13020235u);
}

TEST(SpellChecker, DrawingKeepsThePenAndUsesTheColours) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    GTEST_SKIP() << "needs a GUI application object";
  QImage img(100, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(QPen(Qt::green));
  TQuarloEditSpellChecker checker;
  checker.SetContent("abc");
  checker.AddSpellElement(0, mispct_InputCategoryWarning, "abc");
  checker.DrawSpellElements(&p, QRect(10, 5, 60, 10));
  EXPECT_EQ(p.pen().color(), QColor(Qt::green));
  p.end();
  EXPECT_EQ(img.pixel(10, 6), qRgb(75, 172, 198));
  EXPECT_EQ(img.pixel(9, 6), qRgb(255, 255, 255));
}

TEST(ValidInfo, MessageByErrorNumber) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  TTG_ValidInfo v;
  v.ErrorNumber = 1855;
  v.ErrorChar = u';';
  EXPECT_EQ(v.ValidMessageByErrorNumber(), "The divider ; may only be used once in this field!");
  v.ErrorNumber = 8894;
  v.InFieldMaxLen = 40;
  EXPECT_EQ(v.ValidMessageByErrorNumber(),
            "The length of the data field exceeds the maximum length of 40 characters.");
  v.ErrorNumber = 1038;
  EXPECT_EQ(v.ValidMessageByErrorNumber(), "Automatic");
  for (qint32 n : {0, -5, 70000}) {
    v.ErrorNumber = n;
    EXPECT_EQ(v.ValidMessageByErrorNumber(), "") << n;
  }
}
