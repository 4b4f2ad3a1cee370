// The read-only text window: the lines as given (CR LF inside a line is one line break),
// the comment above them, the memo read-only, the show hook answering instead of the
// window, and without a hook the modal runner.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/DLG_ShowText.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"

TEST(ShowTextDialog, ShowsTheLinesReadOnlyThroughTheHookOrTheRunner) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  QStringList seen;
  QString caption, comment, close;
  bool readOnly = false;
  TTextDialogShowHook old = SetTextDialogShowHook([&](TDlgShowText& d) {
    seen = d.Lines();
    caption = d.windowTitle();
    comment = d.LBComment->text();
    close = d.ButtonClose->text();
    readOnly = d.Memo->isReadOnly();
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("DlgShowText")).isEmpty());
  });
  ShowTextDialog({QStringLiteral("SELECT A"), QStringLiteral("FROM B\r\nWHERE C"), QString()}, QStringLiteral("SQL"),
                 QStringLiteral("Sub-query: X"));
  EXPECT_EQ(seen, QStringList({"SELECT A", "FROM B", "WHERE C", ""}));
  EXPECT_EQ(caption, QStringLiteral("SQL"));
  EXPECT_EQ(comment, QStringLiteral("Sub-query: X"));
  EXPECT_EQ(close, QStringLiteral("&Close"));
  EXPECT_TRUE(readOnly);
  EXPECT_TRUE(SetTextDialogShowHook(nullptr) != nullptr);
  int runs = 0;
  SetQuarloModalRunner([&](QDialog& d) {
    ++runs;
    EXPECT_NE(dynamic_cast<TDlgShowText*>(&d), nullptr);
    return int(QDialog::Accepted);
  });
  ShowTextDialog({QStringLiteral("x")}, QStringLiteral("SQL"), QString());
  SetQuarloModalRunner(nullptr);
  EXPECT_EQ(runs, 1);
  SetTextDialogShowHook(old);
}
