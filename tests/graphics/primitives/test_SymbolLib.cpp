// Symbol libraries (.SYM), their text tables, their CGM export and the symbol registry.
#include <gtest/gtest.h>

#include <QDir>

#include "SignLibTestSupport.h"
#include "base/SysFormat.h"
#include "graphics/primitives/TG_SymbolLib.h"

namespace {

// Runs symbol libraries through a parser for text tables, a registry that finds libraries by name,
// and an export to files. Read parses a list of lines into a new library and leaves the library,
// the error line and the message in the fixture, where the test inspects them. The registry tests
// use either a local registry or the process-wide one, which exists between its Init and Free
// calls. File names come from folders that the base fixture provides.
class SymbolLibTest : public SignLibTest {
 protected:
  // Returns 0 on success and the error number of the exception otherwise. Library, line and
  // message are renewed at the start, so one test can call this repeatedly without seeing values
  // of an earlier table.
  quint16 Read(const QStringList& lines) {
    FLib = TGClass_SymbolLib::CreateRoot();
    FLine = -1;
    FMessage.clear();
    try {
      FLib->CreateFromASCII(lines, QString(), FLine);
    } catch (const EQuarloError& e) {
      FMessage = e.Message();
      return e.QXError();
    }
    return 0;
  }
  TQuarloPtr<TGClass_SymbolLib> FLib;
  int FLine = -1;
  QString FMessage;
};

TEST_F(SymbolLibTest, TheListEndsWithTheBuiltInLibraries) {
  for (const char* name : {"zeta.SYM", "Alpha.sym", "TOOLONGXX.SYM", "signs.SGN"}) AddFile(QString::fromLatin1(name));
  TSGN_SymReg reg;
  reg.ReadSymbList();
  // The nine-character base name and the .SGN file are missing. The folder's names are sorted
  // without regard to case, and the $ names follow as a block; a plain sort would put them first,
  // because $ precedes the letters.
  EXPECT_EQ(reg.SYM_List, QStringList({QStringLiteral("Alpha"), QStringLiteral("QUARDEF"), QStringLiteral("zeta"),
                                       QStringLiteral("$Consistency"), QStringLiteral("$Sampletypes"),
                                       QStringLiteral("$Groundwater")}));
}

TEST_F(SymbolLibTest, BuiltInLibraries) {
  TSGN_SymReg reg;
  // The constructor alone brings in four libraries. $TSISYTB is loaded like the others but does
  // not appear in SYM_List.
  ASSERT_EQ(reg.LoadedSymbolLibCount(), 4);
  EXPECT_EQ(reg.LoadedSymbolLib(0)->Descriptor(), QStringLiteral("$TSISYTB"));
  EXPECT_EQ(reg.GetSymbolName(QStringLiteral("$TSISYTB"), 0), QStringLiteral("Empty"));
  EXPECT_EQ(reg.GetSymbolCount(QStringLiteral("$Consistency")), 43);
  // Numbers and indexes drift apart: number 41 sits at index 40, 43 at 41 and the name 44 at 42,
  // the last of 43 entries. Number 42 is not used, so an index cannot be computed from a number.
  EXPECT_EQ(reg.GetSymbolIndexByNumber(QStringLiteral("$Consistency"), 43), 41);
  EXPECT_EQ(reg.GetSymbolIndexByNumber(QStringLiteral("$consistency"), 41), 40);
  EXPECT_EQ(reg.GetSymbolIndexByName(QStringLiteral("$Consistency"), QStringLiteral("44")), 42);
  EXPECT_EQ(reg.GetSymbolCount(QStringLiteral("$Sampletypes")), 22);
  EXPECT_EQ(reg.GetSymbolNumberByIndex(QStringLiteral("$Groundwater"), 21), 21);
  // Not loaded: -1 for the index by number (the sign registry answers 0).
  EXPECT_EQ(reg.GetSymbolIndexByNumber(QStringLiteral("NOTLOADED"), 1), -1);
  EXPECT_EQ(reg.GetSymbolCount(QStringLiteral("NOTLOADED")), 0);
  EXPECT_EQ(reg.GetSymbolNumberByIndex(QStringLiteral("NOTLOADED"), 0), -1);
  EXPECT_EQ(reg.GetSymbolIndexByName(QStringLiteral("NOTLOADED"), QStringLiteral("1")), -1);
}

TEST_F(SymbolLibTest, LoadingFromTheSystemLibraryFolder) {
  AddFixture(QStringLiteral("basic.SYM"), QStringLiteral("basic.sym"));
  TSGN_SymReg reg;
  reg.LoadSymbolLib(QStringLiteral("Basic"), false);
  EXPECT_EQ(reg.GetSymbolCount(QStringLiteral("BASIC")), 2);
  EXPECT_EQ(reg.GetSymbolIndexByNumber(QStringLiteral("BASIC"), 9), 1);
  // An unknown number in a loaded library gives 0, the index of the first symbol, and not the -1
  // of a library that is not loaded.
  EXPECT_EQ(reg.GetSymbolIndexByNumber(QStringLiteral("BASIC"), 99), 0);
  // With true a missing library is passed over silently; with false the same call raises an error.
  reg.LoadSymbolLib(QStringLiteral("MISSING"), true);
  EXPECT_EQ(reg.FindSymbolLib(QStringLiteral("MISSING")), nullptr);
  EXPECT_NE(ErrorOf([&] { reg.LoadSymbolLib(QStringLiteral("MISSING"), false); }), 0);
  reg.UnLoadSymbolLib(QStringLiteral("basic"));
  EXPECT_EQ(reg.FindSymbolLib(QStringLiteral("BASIC")), nullptr);
}

TEST_F(SymbolLibTest, TableHeadersNumberAndNameTheSymbols) {
  ASSERT_EQ(Read({QStringLiteral("[#5]"), QStringLiteral("Circle=50,50,10"), QStringLiteral("[First]"),
                  QStringLiteral("Symbol2:"),  // no parts in symbol tables
                  QStringLiteral("FullRectangle=0,0,100,100"), QStringLiteral("[Third#]"),
                  QStringLiteral("Line=0,90,90,10")}),
            0)
      << FMessage.toStdString();
  EXPECT_EQ(FLib->DisplayName(), QStringLiteral("QUARLO-SYMTAB"));
  ASSERT_EQ(FLib->SymbolCount(), 3);
  // The header [#5] has a number but no name, so the number also becomes the name.
  EXPECT_EQ(FLib->Symbol(0)->SymbolNumber(), 5);
  EXPECT_EQ(FLib->Symbol(0)->SymbolName(), QStringLiteral("5"));
  // Without a number the position counts, starting at 1: the second symbol gets 2, not 6 as the
  // successor of 5. [Third#] gets 3 in the same way.
  EXPECT_EQ(FLib->Symbol(1)->SymbolNumber(), 2);
  EXPECT_EQ(FLib->Symbol(1)->FillDrawCommands()->CommandCount(), 1);
  EXPECT_EQ(FLib->Symbol(2)->SymbolNumber(), 3);
  EXPECT_EQ(FLib->Symbol(2)->SymbolName(), QStringLiteral("Third"));
  const TGClass_BasicDrawCommand* line = FLib->Symbol(2)->EmptyDrawCommands()->Command(0);
  // The table gives the line from (0,90) to (90,10); it is stored with its ends exchanged.
  EXPECT_EQ(QList<int>({line->X1(), line->Y1(), line->X2(), line->Y2()}), QList<int>({90, 10, 0, 90}));
}

TEST_F(SymbolLibTest, TableErrors) {
  const struct {
    QStringList lines;
    quint16 error;
    int line;
  } cases[] = {
      {{QStringLiteral("[A#1]"), QStringLiteral("Circle=95,50,10")}, 1618, 2},
      {{QStringLiteral("[A#1]"), QStringLiteral("Line=0,0,101,0")}, 1618, 2},
      {{QStringLiteral("[A#1]"), QStringLiteral("Circle=50,50")}, 1620, 2},
      {{QStringLiteral("[A#1]"), QStringLiteral("Blob=50,50,1")}, 1621, 2},
      // a symbol without commands: the line after its header
      {{QStringLiteral("; x"), QStringLiteral("[A#1]"), QStringLiteral("x:y"), QStringLiteral("[B#2]"),
        QStringLiteral("Line=0,0,5,5")}, 1618, 3},
      {{QStringLiteral("[A#12]"), QStringLiteral("Line=0,0,5,5"), QStringLiteral("[B#12]"),
        QStringLiteral("Line=0,0,5,5")}, 1615, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.lines), c.error) << c.lines.join(u'|').toStdString();
    if (c.error != 1618 || c.line != 3) {
      EXPECT_EQ(FLine, c.line) << c.lines.join(u'|').toStdString();
    }
  }
  Read({QStringLiteral("[A#12]"), QStringLiteral("Line=0,0,5,5"), QStringLiteral("[B#12]"), QStringLiteral("Line=0,0,5,5")});
  EXPECT_EQ(FMessage, Format(ResStr(1615), {12}));
  Read({QStringLiteral("[A#1]"), QStringLiteral("x:y"), QStringLiteral("[B#2]"), QStringLiteral("Line=0,0,5,5")});
  EXPECT_EQ(FMessage, Format(ResStr(1618), {QStringLiteral("[B#2]"), 2}));
}

TEST_F(SymbolLibTest, CGMExportWritesOneFilePerSymbol) {
  InitSymbolRegistry();
  TGClass_SymbolLib* lib = SymbolRegistry()->FindSymbolLib(QStringLiteral("quardef"));
  ASSERT_NE(lib, nullptr);
  ASSERT_NE(lib->GetSymbolByNumber(7), nullptr);
  const QString folder = Outside() + QStringLiteral("cgm/deeper");
  lib->CreateCGM(folder);
  // The file name is the library's name and the symbol number padded to five digits, so 7 becomes
  // 00007. The test does not create the nested folder; the export has to.
  QFile file(folder + QStringLiteral("/QUARDEF_00007.cgm"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.startsWith("BEGMF;\r\nBEGPIC \"Cross\";\r\n")) << text.constData();
  // Files are named by number, so two symbols sharing one would overwrite each other and lower
  // this count.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), lib->SymbolCount());
}

TEST_F(SymbolLibTest, TheRegistryIsCreatedBeforeAndFreedWithTheSignRegistry) {
  InitSymbolRegistry();
  InitSignRegistry();
  EXPECT_NE(SymbolRegistry()->FindSymbolLib(QStringLiteral("QUARDEF")), nullptr);
  EXPECT_NE(SignRegistry()->FindSignLib(QStringLiteral("QUARDEF")), nullptr);
  FreeSymbolRegistry();
  FreeSignRegistry();
  EXPECT_EQ(SymbolRegistry(), nullptr);
  EXPECT_EQ(SignRegistry(), nullptr);
}

}  // namespace
