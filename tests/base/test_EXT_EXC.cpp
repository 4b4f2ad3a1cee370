/*
 * Checks the texts, numbers and categories an EQuarloError carries when it is built from a number,
 * a format or a list, and how the two re-raise routines stack further lines on an error already
 * caught. Texts for numbers come through a lookup function set with SetResStrLookup. FakeTable is
 * that function for one test, while the nested re-raise counts on an empty string for 1631 and so
 * needs FakeTable not to be in force.
 */
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "support/TestSupport.h"

namespace {
QString FakeTable(int ident) {
  switch (ident) {
    case 1631: return QStringLiteral("The file has an internal error (bad block).");
    case 1686: return QStringLiteral("Unable to open file %s.");
    default: return {};
  }
}
}  // namespace

TEST(EQuarloError, CreateResOfUnknownNumberIsEmpty) {
  EQuarloError e = EQuarloError::CreateRes(4711);
  EXPECT_EQ(e.QXError(), 4711);
  EXPECT_EQ(e.Message(), QString());
  ASSERT_EQ(e.Errors().size(), 1);
  EXPECT_EQ(e.Errors()[0], QString());
  EXPECT_EQ(e.ErrorHelpClassID(), -1);
}

TEST(EQuarloError, CreateResFmtUsesTheTable) {
  SetResStrLookup(FakeTable);
  EQuarloError e = EQuarloError::CreateResFmt(1686, {QStringLiteral("a.cfg")}, EC_IOError);
  EXPECT_EQ(e.Message(), QStringLiteral("Unable to open file a.cfg."));
  EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
}

TEST(EQuarloError, ForeignExceptionWrappedWithDetail) {
  try {
    ReRaiseWithDetail(std::runtime_error("Disk full"), 1, QStringLiteral("Saving failed"));
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 2000);
    // Errors() runs from the first cause to the latest detail, Message() the other way round with
    // CR LF after each line. The foreign text also gains its full stop here.
    EXPECT_EQ(e.Errors(), (QStringList{QStringLiteral("Disk full."), QStringLiteral("Saving failed")}));
    EXPECT_EQ(e.Message(), QStringLiteral("Saving failed\r\nDisk full.\r\n"));
    return;
  }
  FAIL() << "nothing raised";
}

TEST(EQuarloError, NestedReRaiseKeepsNumberAndGrows) {
  try {
    try {
      ReRaiseWithDetail(EQuarloError::CreateStrFmt(1627, QStringLiteral("v%d"), {3}), 1,
                        QStringLiteral("B"));
    } catch (const EQuarloError& e) {
      ReRaiseWithDetailRes(e, 1, 1631, {}, EC_IOError);
    }
  } catch (const EQuarloError& e) {
    // The number stays that of the innermost error, but the category is the one given last.
    EXPECT_EQ(e.QXError(), 1627);
    EXPECT_EQ(e.Errors().size(), 3);
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("\r\nB")));  // no table: line 3 is ""
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
    return;
  }
  FAIL() << "nothing raised";
}

TEST(EQuarloError, OneLineAndADOErrors) {
  EQuarloError e = EQuarloError::CreateList({QStringLiteral("A"), QStringLiteral("B")});
  // Newest line first, as in Message(), with a space after each line, the last included.
  EXPECT_EQ(ErrorTextOneLine(e), QStringLiteral("B A "));
  EQuarloError ado = EQuarloError::CreateList(
      {QStringLiteral("80004005: provider failed"), QStringLiteral("code 80004005")});
  EXPECT_TRUE(ado.HasADOError(QStringLiteral("80004005")));
  // Without a colon after the code the line does not count.
  EQuarloError noColon = EQuarloError::CreateList({QStringLiteral("80004005 provider failed")});
  EXPECT_FALSE(noColon.HasADOError(QStringLiteral("80004005")));
}

TEST(EQuarloError, InternalErrorIsPlainException) {
  EXPECT_THROW(RaiseInternalError("ParentLayouts"), std::logic_error);
  try {
    RaiseInternalError("LayoutListID");
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "IERR:LayoutListID");
  }
}
