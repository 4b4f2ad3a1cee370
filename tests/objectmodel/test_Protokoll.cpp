#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "objectmodel/LoadedRecords.h"
#include "objectmodel/Quarlo.Protokoll.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "support/TestSupport.h"

namespace {

using loadedtest::Messages;

class ProtokollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    SetResStrLookup(Messages);
  }
  void TearDown() override {
    SetResStrLookup(nullptr);
    ResetProcessState();
  }
};

}  // namespace

// --- text protocol ---------------------------------------------------------------------

TEST_F(ProtokollTest, ProtocolUnderlinesAndInsertions) {
  TPTO_Protokoll p;
  p.AddUnderline(u'-');  // nothing to measure yet: an empty line, no failure
  p.Add(QString(80, u'x'));
  p.AddUnderline(u'=');
  p.AddEmptyLine();
  p.AddUnderEmptyLine(u'=');
  p.AddEmptyLines(-2);
  EXPECT_EQ(p.Lines().ToStringList(),
            (QStringList{"", QString(80, u'x'), QString(50, u'='), "", "", ""}));

  TPTO_Protokoll q;
  q.Add("tail");
  TStringList three(QStringList{"1", "2", "3"});
  q.InserList(0, three);
  q.AddListDown(three, "> ");
  q.InsertWithUnderline(0, u'~', "Title", true);
  q.Add(1661);
  EXPECT_EQ(q.Lines().ToStringList(), (QStringList{"Title", "~~~~~", "", "1", "2", "3", "tail",
                                                   "> 3", "> 2", "> 1", "Create document"}));
  q.Clear();
  EXPECT_EQ(q.GetCount(), 0);
}

TEST_F(ProtokollTest, ProtocolConvertsLineBreaksOnce) {
  QTemporaryDir dir;
  TPTO_Protokoll p;
  p.Add(QStringLiteral("a\nb"));
  p.Add(QStringLiteral("c\r\nd"));
  p.SetSaveName(dir.filePath("protocol.txt"));
  p.SaveToFile();
  QFile f(p.SaveName);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("a\r\nb\r\nc\r\nd\r\n"));

  int shown = 0;
  QStringList seen;
  p.Show("caption", "comment");  // no handler: nothing happens
  QuarloUIBridge().SetUIOnShowProtokoll([&](TStringList& lines, const QString& caption, const QString&) {
    ++shown;
    seen = lines.ToStringList();
    EXPECT_EQ(caption, QStringLiteral("caption"));
  });
  p.Show("caption", "comment");
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(seen, (QStringList{"a\r\nb", "c\r\nd"}));

  p.SetSaveName(dir.filePath("no/such/folder/x.txt"));
  EXPECT_THROW(p.SaveToFile(), EQuarloError);
}

