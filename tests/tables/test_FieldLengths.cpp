// Text values against the length of their field: a text of exactly the field's length fits,
// one character more does not.
#include <gtest/gtest.h>

#include "FieldDefTestSupport.h"

#include "base/FormatSettings.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"

namespace {
class FieldLengths : public FieldDefListTest {};
}  // namespace

TEST_F(FieldLengths, ATextFitsUpToTheFieldLengthInclusive) {
  const struct {
    int Length;
    QString Value;
    bool Fits;
  } cases[] = {
      {3, QString(), true},
      {3, QStringLiteral("abc"), true},
      {3, QStringLiteral("abcd"), false},
      {3, QStringLiteral("äöü"), true},  // characters, not bytes of UTF-8
      {3, QStringLiteral("äöüß"), false},
      {1, QStringLiteral("a"), true},
      {1, QStringLiteral("ab"), false},
      {254, QString(254, u'x'), true},
      {254, QString(255, u'x'), false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("length %1, %2 characters").arg(c.Length).arg(c.Value.size()).toStdString());
    TGClass_FieldDef* field = List->AddField(QStringLiteral("T%1").arg(++n), QStringLiteral("C"), c.Length, 0);
    ASSERT_TRUE(field);
    ASSERT_EQ(field->Field_Len(), c.Length);
    for (const TFormatSettings& settings : {TFormatSettings::English(), TFormatSettings::German()}) {
      QString error;
      EXPECT_EQ(field->CheckValue(c.Value, error, settings), c.Fits);
      if (!c.Fits) {
        EXPECT_EQ(error, ResStrFmt(7771, {c.Length}));
      }
    }
  }
}
