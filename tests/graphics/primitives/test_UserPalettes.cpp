// User palettes: the palette file, the registry of a folder's palettes and its active
// palette, the selected entries, the library look-ups a palette causes, and the cell
// painter of the choosers.
#include <gtest/gtest.h>

#include "SignLibTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/StringList.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/TG_UserPalettes.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

// Builds palettes in memory, stores them as bytes or files, and checks what comes back through
// direct loading, through the registry of a folder and through the cell painter. The registry
// reads its folder and the active name from the settings, so a test writes palette files and
// settings before it calls InitUserPalettes. The selected entry, the text mode of streams and the
// registries are process-wide state shared by the code under test. The painter tests derive from
// this fixture and record drawing calls instead of producing pixels.
class UserPaletteTest : public SignLibTest {
 protected:
  // The standard pens and brushes are set up here for all tests below; the painter tests read
  // their counts without an Init call of their own.
  void SetUp() override {
    SignLibTest::SetUp();
    InitStdPenStyles();
    InitStdBrushStyles();
  }
  // Writes Palette as a file of the system library folder's parent, in folder Sub.
  QString WritePalette(const QString& Sub, const QString& File, TGClass_UserPalette& Palette) {
    // mkpath also succeeds when the folder exists, so several palettes can be written to the same
    // Sub.
    QDir(Outside()).mkpath(Sub);
    const QString path = Outside() + Sub + u'/' + File;
    Palette.SaveQuarloClassToFile(path);
    return path;
  }
};

// A palette with one entry of each kind that needs no other class: the first named entries are
// the "untitled" entries every new palette holds, renamed; the symbol palette keeps its own.
TQuarloPtr<TGClass_UserPalette> MakePalette(const QString& Name) {
  auto palette = TGClass_UserPalette::CreateRoot();
  palette->SetPaletteName(Name);
  // The back colour flag keeps its default of true, so the two flags differ and a mix-up of them
  // on loading shows.
  palette->SetAssignSignColor(false);
  TGClass_NamedGraphicSign* brush = palette->SignPalette()->Entry(0);
  brush->SetEntryName(QStringLiteral("Grün"));
  brush->GraphicSign()->SignDefs()->MainSign(1)->SetIndex(3);
  brush->GraphicSign()->Colors()->SetSignColor(0x00FF00);
  TGClass_NamedGraphicSign* vector = palette->SignPalette()->AddGraphicSign(QStringLiteral("Sand"));
  vector->GraphicSign()->SetVectorSign(QStringLiteral("QUARDEF"), 2, 0, 0x80FFFF, 0);
  // Colours hold red in the lowest byte: 0x0000FF is red, not blue.
  palette->ColorPalette()->AddColor(QStringLiteral("Rot"), 0x0000FF);
  palette->LinePalette()->Entry(0)->SetEntryName(QStringLiteral("Dick"));
  palette->LinePalette()->Entry(0)->Line()->SetWidthHMM(50);
  palette->FontPalette()->Entry(0)->SetEntryName(QStringLiteral("Titel"));
  palette->FontPalette()->Entry(0)->Font()->SetFontBold(true);
  return palette;
}

// A stream header of the palette's identifier with version VHi.VLo, then Body.
QByteArray PaletteStream(quint8 VHi, quint8 VLo, const QByteArray& Body) {
  // The version bytes are appended as single chars, so a zero byte stays in the data. With an
  // empty Body the result is the bare header, which the tests use as an expected prefix and to
  // measure its length.
  return QByteArray::fromHex("50060D00") + "Quarlo-USRPAL" + char(VHi) + char(VLo) + Body;
}

TEST_F(UserPaletteTest, TheFixtureRoundTripsByteForByte) {
  const QString path = FixturePath(QStringLiteral("palettes/basic.PAL"));
  const QByteArray made = MakePalette(QStringLiteral("Favourites"))->SaveQuarloClassToBytes();
  // The fixture is written only when it is missing and the variable is set, so an existing file is
  // never replaced here. Without the variable a missing file fails at the open below.
  if (!QFile::exists(path) && qEnvironmentVariableIsSet("QUARLO_WRITE_FORM_FIXTURES")) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(made);
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray bytes = f.readAll();
  ASSERT_TRUE(bytes.startsWith(PaletteStream(3, 0, {})));
  // Compares whole files, so a change in item order, item kind or a default that is stored shows
  // up here even if loading still works.
  EXPECT_EQ(bytes, made) << "the stored form of a palette changed";

  auto palette = TGClass_UserPalette::CreateRoot();
  palette->LoadQuarloClassFromFile(path, true);
  EXPECT_EQ(palette->PaletteName(), QStringLiteral("Favourites"));
  EXPECT_EQ(palette->GetUserClassName(), QStringLiteral("Favourites"));
  EXPECT_EQ(palette->PaletteCount(sbsUsrFill), 2);
  EXPECT_EQ(palette->GetEntryNameByIdx(sbsUsrFill, 0), QStringLiteral("Grün"));
  // The symbol palette holds the "untitled" entry of its construction.
  EXPECT_EQ(palette->PaletteCount(sbsUsrSymb), 1);
  EXPECT_EQ(palette->GetEntryNameByIdx(sbsUsrSymb, 0), QStringLiteral("untitled"));
  EXPECT_EQ(palette->PaletteCount(sbsUsrColor), 2);  // the untitled first colour and "Rot"
  EXPECT_TRUE(palette->AssignBackColor());
  EXPECT_FALSE(palette->AssignSignColor());
  // What is saved then reads back to the same bytes.
  for (TSignStyle style : {sbsUsrLine, sbsUsrFont, sbsUsrSymb}) EXPECT_GE(palette->PaletteCount(style), 1) << int(style);
  // Saving the loaded palette and loading that again must reach a stable form. A value that
  // changes on each load would make the second save differ.
  const QByteArray again = palette->SaveQuarloClassToBytes();
  auto reloaded = TGClass_UserPalette::CreateRoot();
  TQuarloStream s(again);
  reloaded->LoadQuarloClassFromStream(s);
  EXPECT_EQ(reloaded->SaveQuarloClassToBytes(), again);
}

TEST_F(UserPaletteTest, APaletteStoredWithoutItsSubPalettesLoadsAsIfTheyWereStoredEmpty) {
  // Object records of class 285 whose sub-palettes (items 2 to 6) are left out, or are
  // items of another kind under those numbers.
  const struct {
    const char* what;
    QByteArray body;
  } cases[] = {
      {"no items", QByteArray::fromHex("01001D0100000000")},
      {"texts at the numbers of the sign and colour palettes",
       QByteArray::fromHex("01001d010300000007014d0b000002021200000075006e00620065006b0061006e006e00740002030e"
                           "00000075006e006b006e006f0077006e00")},
      {"sub-palettes stored empty", QByteArray::fromHex("01001D010400000001021C01000000000104210100000000"
                                                           "01052301000000000106250100000000")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto palette = TGClass_UserPalette::CreateRoot();
    palette->LoadQuarloClassFromBytes(PaletteStream(3, 0, c.body));
    // An absent, mistyped or empty sub-palette is filled with one entry on loading. The colour
    // palette is not part of this loop.
    for (TSignStyle style : {sbsUsrFill, sbsUsrLine, sbsUsrFont, sbsUsrSymb})
      EXPECT_EQ(palette->PaletteCount(style), 1) << int(style);
    const QByteArray written = palette->SaveQuarloClassToBytes();
    auto reloaded = TGClass_UserPalette::CreateRoot();
    reloaded->LoadQuarloClassFromBytes(written);
    // The comparison is with the first save and not with the input body, since loading has added
    // entries that the body lacks.
    EXPECT_EQ(reloaded->SaveQuarloClassToBytes(), written);
  }
  // A palette made new holds one "untitled" entry in each named sub-palette, and stores, loads
  // and stores the same bytes.
  auto made = TGClass_UserPalette::CreateRoot();
  for (TSignStyle style : {sbsUsrFill, sbsUsrLine, sbsUsrFont, sbsUsrSymb}) {
    ASSERT_EQ(made->PaletteCount(style), 1) << int(style);
    EXPECT_EQ(made->GetEntryNameByIdx(style, 0), QStringLiteral("untitled")) << int(style);
  }
  const QByteArray stored = made->SaveQuarloClassToBytes();
  auto loaded = TGClass_UserPalette::CreateRoot();
  loaded->LoadQuarloClassFromBytes(stored);
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), stored);
}

TEST_F(UserPaletteTest, AnEmptyPaletteHasItsDefaults) {
  auto palette = TGClass_UserPalette::CreateRoot();
  EXPECT_EQ(palette->GetUserClassName(), QStringLiteral("untitled"));
  EXPECT_TRUE(palette->AssignBackColor());
  EXPECT_TRUE(palette->AssignSignColor());
  EXPECT_TRUE(palette->AssignSymbolOutLine());
  qint16 old = 0;
  // The call returns the current identifier and also fills old, its reference argument.
  const TSTMIdf idf = palette->GetStmIdf(old);
  EXPECT_EQ(old, 1616);
  EXPECT_EQ(idf.STM_ID, QStringLiteral("Quarlo-USRPAL"));
  EXPECT_EQ(StmIdfVersionValue(idf), 3.0);
}

TEST_F(UserPaletteTest, AVersion2FileReadsEightBitTextsAndTheTextModeIs3Afterwards) {
  // Object record: number 0, class 285, two items: text 1 (8-bit, 16-bit length) and byte 7.
  const QByteArray body = QByteArray::fromHex("01001D0102000000") + QByteArray::fromHex("020105004772FC6E65") +
                          QByteArray::fromHex("030700");
  TQuarloStream s(PaletteStream(2, 0, body));
  auto palette = TGClass_UserPalette::CreateRoot();
  palette->LoadQuarloClassFromStream(s);
  EXPECT_EQ(palette->PaletteName(), QStringLiteral("Grüne"));
  // The default is true, so false proves that the stored byte was read and not skipped.
  EXPECT_FALSE(palette->AssignBackColor());
  // The text mode is process-wide. If the load left the 8-bit mode of version 2 in place, later
  // streams would be read with it.
  EXPECT_EQ(StreamStringMode(), 3);
}

TEST_F(UserPaletteTest, RefusedStreamsRaiseAndLeaveTheTextModeAt3) {
  const QByteArray good = MakePalette(QStringLiteral("x"))->SaveQuarloClassToBytes();
  // Cuts the header off by its length, so the same valid body can follow other versions and
  // identifiers. A refusal in those rows then comes from the header alone.
  const QByteArray body = good.mid(PaletteStream(3, 0, {}).size());
  const struct {
    const char* what;
    QByteArray bytes;
    // An older version, a newer version, a foreign identifier and a body that ends too early each
    // have their own error. The cut is tested for versions 2 and 3, as their texts are read
    // differently.
    quint16 error;
  } cases[] = {
      {"version 1", PaletteStream(1, 0, body), QX_UserPaletteEarlierFormat},
      {"version 0.18", PaletteStream(0, 18, body), QX_UserPaletteEarlierFormat},
      {"version 4", PaletteStream(4, 0, body), 1627},
      {"other identifier", QByteArray::fromHex("50060D00") + "Quarlo-USRPAX" + QByteArray::fromHex("0300") + body, 1633},
      {"version 2 cut short", PaletteStream(2, 0, QByteArray::fromHex("01001D01020000000201")), 1631},
      {"version 3 cut short", good.left(good.size() - 7), 1631},
  };
  for (const auto& c : cases) {
    auto palette = TGClass_UserPalette::CreateRoot();
    // A name set beforehand shows whether a refused load has touched the object; it must survive
    // even when the body breaks off part way.
    palette->SetPaletteName(QStringLiteral("kept"));
    TQuarloStream s(c.bytes);
    // Starts from a mode other than 3, so that finding 3 afterwards can only be the work of the
    // failed load.
    SetStreamStringMode(1);
    EXPECT_EQ(ErrorOf([&] { palette->LoadQuarloClassFromStream(s); }), c.error) << c.what;
    EXPECT_EQ(StreamStringMode(), 3) << c.what;
    EXPECT_EQ(palette->PaletteName(), QStringLiteral("kept")) << c.what;
  }
}

TEST_F(UserPaletteTest, AnEmptyDirectoryGivesOneNewUserPalette) {
  // An empty name and a folder that does not exist are treated alike. The directory is joined to
  // USER.PAL without a separator, so a folder has to end with a slash.
  for (const QString& dir : {QString(), Outside() + QStringLiteral("missing/")}) {
    TGRF_UserPalettesREG reg;
    reg.LoadPalettes(dir, QString());
    ASSERT_EQ(reg.Count(), 1);
    EXPECT_EQ(reg.Palette(0)->PaletteFileName, dir + QStringLiteral("USER.PAL"));
    EXPECT_EQ(reg.Active(), reg.Palette(0));
    EXPECT_EQ(reg.Palette(0)->PaletteCount(sbsUsrFill), 1);  // its "untitled" entry
  }
}

TEST_F(UserPaletteTest, TheLastPaletteNamedLikeTheActiveSettingInSortedOrderIsActive) {
  WritePalette(QStringLiteral("pal"), QStringLiteral("b.pal"), *MakePalette(QStringLiteral("ACTIVE")));
  WritePalette(QStringLiteral("pal"), QStringLiteral("a.PAL"), *MakePalette(QStringLiteral("Active")));
  WritePalette(QStringLiteral("pal"), QStringLiteral("c.PAL"), *MakePalette(QStringLiteral("Other")));
  QFile broken(Outside() + QStringLiteral("pal/0-broken.PAL"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // A valid header with a single byte of body: the file is recognised as a palette and then fails
  // while loading. It must be dropped without stopping the files sorted after it.
  broken.write(PaletteStream(3, 0, "\x01"));
  broken.close();
  // This name matches the setting too and the file would sort last, so it would become active if
  // the extension were not checked.
  WritePalette(QStringLiteral("pal"), QStringLiteral("d.txt"), *MakePalette(QStringLiteral("active")));

  TGRF_UserPalettesREG reg;
  reg.LoadPalettes(Outside() + QStringLiteral("pal/"), QStringLiteral("actIve"));
  ASSERT_EQ(reg.Count(), 3);  // the broken file and the other extension are left out
  EXPECT_TRUE(reg.Palette(0)->PaletteFileName.endsWith(QStringLiteral("/a.PAL")));
  // Sorted order is a.PAL, b.pal, c.PAL. The names of the first two match the setting without
  // regard to case, and the later match wins, which is index 1.
  EXPECT_EQ(reg.Active(), reg.Palette(1));
  EXPECT_EQ(reg.Active()->PaletteName(), QStringLiteral("ACTIVE"));

  TGRF_UserPalettesREG none;
  none.LoadPalettes(Outside() + QStringLiteral("pal/"), QStringLiteral("nobody"));
  // When no name matches, the first palette in sorted order is active.
  EXPECT_EQ(none.Active(), none.Palette(0));
}

TEST_F(UserPaletteTest, InitReadsTheSettingsAndTheResetFreesTheRegistry) {
  WritePalette(QStringLiteral("pal"), QStringLiteral("one.PAL"), *MakePalette(QStringLiteral("One")));
  WritePalette(QStringLiteral("pal"), QStringLiteral("two.PAL"), *MakePalette(QStringLiteral("Two")));
  const QString key = QStringLiteral("ChildWindows\\GRFMAIN"), section = QStringLiteral("UserPalOpt");
  // Both settings have to be written before InitUserPalettes, which reads them.
  RegWriteString(key, section, QStringLiteral("Directory"), Outside() + QStringLiteral("pal/"));
  RegWriteString(key, section, QStringLiteral("Active"), QStringLiteral("one"));
  EXPECT_EQ(ActiveUserPalette(), nullptr);
  InitUserPalettes();
  ASSERT_NE(UserPaletteRegistry(), nullptr);
  EXPECT_EQ(UserPaletteRegistry()->Count(), 2);
  EXPECT_EQ(ActiveUserPalette()->PaletteName(), QStringLiteral("One"));
  // The function returns a reference to the shared selection. It is set to 1 here so that the 0
  // after the reset is a real change.
  SelectedPaletteEntry() = 1;
  ResetProcessState();
  EXPECT_EQ(UserPaletteRegistry(), nullptr);
  EXPECT_EQ(ActiveUserPalette(), nullptr);
  EXPECT_EQ(SelectedPaletteEntry(), 0);
}

TEST_F(UserPaletteTest, SubPalettesBySignStyle) {
  auto palette = MakePalette(QStringLiteral("p"));
  const struct {
    TSignStyle style;
    int count;
    const char* first;
  } cases[] = {{sbsUsrFill, 2, "Grün"}, {sbsUsrLine, 1, "Dick"}, {sbsUsrFont, 1, "Titel"},
               {sbsUsrSymb, 1, "untitled"}, {sbsUsrColor, 2, "untitled"}, {sbsVector, 0, ""},
               {sbsNone, 0, ""},        {sbsColor, 0, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(palette->PaletteCount(c.style), c.count) << int(c.style);
    EXPECT_EQ(palette->GetEntryNameByIdx(c.style, 0), QString::fromUtf8(c.first)) << int(c.style);
    TStringList names;
    palette->GetPaletteEntryNames(c.style, names);
    EXPECT_EQ(names.Count(), c.count) << int(c.style);
  }
  // Names are compared without regard to case, so SAND finds the entry Sand. A missing name, or a
  // style without a sub-palette, gives -1.
  EXPECT_EQ(palette->GetEntryIndexByName(sbsUsrFill, QStringLiteral("SAND")), 1);
  EXPECT_EQ(palette->GetEntryIndexByName(sbsUsrFill, QStringLiteral("none")), -1);
  EXPECT_EQ(palette->GetEntryIndexByName(sbsVector, QStringLiteral("Grün")), -1);
  // Index 2 is one past the two entries; it gives an empty name just as a negative index does.
  EXPECT_EQ(palette->GetEntryNameByIdx(sbsUsrFill, 2), QString());
  EXPECT_EQ(palette->GetEntryNameByIdx(sbsUsrFill, -1), QString());
}

TEST_F(UserPaletteTest, SelectedEntriesAreNothingOrWhiteWithoutAnEntry) {
  auto palette = MakePalette(QStringLiteral("p"));
  // One selection index serves all sub-palettes. Entry 1 exists for signs and colours, which have
  // two entries each, but lies past the single line, font and symbol, so those three give null.
  SelectedPaletteEntry() = 1;
  // The same object is returned, not a copy, so a change made through the pointer changes the
  // palette.
  EXPECT_EQ(palette->SelectedGraphicSign(), palette->SignPalette()->Entry(1)->GraphicSign());
  EXPECT_EQ(palette->SelectedColor(), 0x0000FFu);
  EXPECT_EQ(palette->SelectedLine(), nullptr);
  EXPECT_EQ(palette->SelectedFont(), nullptr);
  EXPECT_EQ(palette->SelectedSymbol(), nullptr);
  for (const int entry : {-1, 5}) {
    SelectedPaletteEntry() = entry;
    EXPECT_EQ(palette->SelectedGraphicSign(), nullptr) << entry;
    // A colour has no null value, so white stands for a missing selection and cannot be told from
    // an entry that is white.
    EXPECT_EQ(palette->SelectedColor(), 0xFFFFFFu) << entry;
  }
  SelectedPaletteEntry() = 0;
  EXPECT_EQ(palette->SelectedLine()->WidthHMM(), 50);
  EXPECT_TRUE(palette->SelectedFont()->FontBold());
}

TEST_F(UserPaletteTest, SelectedGraphicSignToSign) {
  const struct {
    const char* what;
    int entry;
    quint8 objType;
    bool backFlag, signFlag;
    // A vector sign does not hand its definitions to a symbol element, but its colours can still
    // go over. The result is false when nothing is transferred: with no flag set on a symbol, or
    // with no selected entry. On a rectangle the definitions are copied even without flags.
    bool result, defsCopied, backTaken, signTaken;
  } cases[] = {
      {"vector sign on a symbol, no flags", 1, kPaletteSymbolElementKind, false, false, false, false, false, false},
      {"vector sign on a symbol, back colour", 1, kPaletteSymbolElementKind, true, false, true, false, true, false},
      {"vector sign on a rectangle", 1, 21, false, false, true, true, false, false},
      {"brush on a symbol, both flags", 0, kPaletteSymbolElementKind, true, true, true, true, true, true},
      {"brush, sign colour only", 0, 21, false, true, true, true, false, true},
      {"no selected entry", 7, 21, true, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    auto palette = MakePalette(QStringLiteral("p"));
    palette->SetAssignBackColor(c.backFlag);
    palette->SetAssignSignColor(c.signFlag);
    // Entry 7 does not exist, so there are no colours to prepare for that row.
    if (c.entry < 2) {
      TGClass_SignColors* colors = palette->SignPalette()->Entry(c.entry)->GraphicSign()->Colors();
      colors->SetBackColor(0x123456);
      colors->SetTransparent(true);
      colors->SetSignColor(0x654321);
      colors->SetPenWidth(4);
    }
    SelectedPaletteEntry() = c.entry;
    auto dest = TGClass_GraphicSign::CreateRoot();
    // The stored bytes serve as a snapshot of the whole sign; after a false result not one of them
    // may differ.
    const QByteArray before = dest->SaveQuarloClassToBytes();
    EXPECT_EQ(palette->SelectedGraphicSignToSign(dest.get(), c.objType), c.result) << c.what;
    if (!c.result) {
      EXPECT_EQ(dest->SaveQuarloClassToBytes(), before) << c.what;
      continue;
    }
    const TGClass_GraphicSign* source = palette->SignPalette()->Entry(c.entry)->GraphicSign();
    EXPECT_EQ(dest->SignDefs()->MainSign(1)->Index() == source->SignDefs()->MainSign(1)->Index(),
              c.defsCopied) << c.what;
    // The pen width travels with the definitions and not with a colour flag, while transparency
    // goes with the back colour.
    EXPECT_EQ(dest->Colors()->PenWidth() == 4, c.defsCopied) << c.what;
    EXPECT_EQ(dest->Colors()->BackColor() == 0x123456u, c.backTaken) << c.what;
    EXPECT_EQ(dest->Colors()->Transparent(), c.backTaken) << c.what;
    EXPECT_EQ(dest->Colors()->SignColor() == 0x654321u, c.signTaken) << c.what;
    // Either flag marks the colours as user defined. For the brush with only the sign colour flag,
    // the sign colour is taken, the back colour is not, and this is still true.
    EXPECT_EQ(dest->Colors()->UserDefined(), c.backFlag || c.signFlag) << c.what;
  }
}

TEST_F(UserPaletteTest, LibrariesNamedInAPaletteLoadOnlyFromTheSystemLibraryFolder) {
  AddFixture(QStringLiteral("basic.SGN"), QStringLiteral("GOOD.SGN"));
  // This copy lies in the parent of the system library folder, so ../x names a file that really
  // exists there. Its absence from the registry therefore shows that the name was not followed.
  ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("signs/basic.SGN")), Outside() + QStringLiteral("x.SGN")));
  InitSymbolRegistry();
  InitSignRegistry();
  auto palette = MakePalette(QStringLiteral("p"));
  for (const char* table : {"GOOD", "../x", "..\\x", "/tmp/x"})
    palette->SignPalette()->AddGraphicSign(QString::fromLatin1(table))->GraphicSign()->SetVectorSign(
        QString::fromLatin1(table), 1, 0, 0xFFFFFF, 0);
  const QString path = WritePalette(QStringLiteral("pal"), QStringLiteral("p.PAL"), *palette);
  TGRF_UserPalettesREG reg;
  // Nothing here loads a sign library directly. Loading the palette looks up the libraries its
  // signs name, so both registries have to exist before this call.
  reg.LoadPalettes(Outside() + QStringLiteral("pal/"), QString());
  ASSERT_EQ(reg.Count(), 1);
  EXPECT_EQ(reg.Palette(0)->PaletteFileName, path);
  EXPECT_NE(SignRegistry()->FindSignLib(QStringLiteral("GOOD")), nullptr);
  for (int i = 0; i < SignRegistry()->LoadedSignLibCount(); ++i)
    EXPECT_FALSE(SignRegistry()->LoadedSignLib(i)->Descriptor().contains(u'x'));
  EXPECT_EQ(SignRegistry()->FindSignLib(QStringLiteral("../x")), nullptr);
  FreeSignRegistry();
  FreeSymbolRegistry();
}

// --- the cell painter ---------------------------------------------------------------------

class DrawCellTest : public UserPaletteTest {
 protected:
  QStringList Paint(TSignStyle Style, int Index, const QString& Table = QString()) {
    // A new context for each call keeps shapes of earlier cells out of the result. Table is passed
    // for both the sign and the symbol library.
    TRecordingDC dc;
    TGRF_UserPalettesREG::DrawCell(dc, Style, Table, Table, QString(), Index, false, QRect(10, 20, 40, 30));
    return dc.Shapes();
  }
};

TEST_F(DrawCellTest, CellsWithoutAnEntryStayWhite) {
  InitSignRegistry();
  InitUserPalettes();
  // The cell starts at 10,20 and is 40 by 30, so its far corner is 50,50; 16777215 is 0xFFFFFF,
  // white. This fill comes first in each cell, and a cell without an entry has nothing else.
  const QString white = QStringLiteral("FillRect 10 20 50 50 0 0 16777215");
  // The counts serve as the first indexes past the end, so the rows stay valid if standard styles
  // are added.
  const int brushes = StdBrushStylePalette()->Count(), pens = StdPenStylePalette()->Count();
  const struct {
    TSignStyle style;
    int index;
    QString table;
  } cases[] = {
      {sbsBitMap, -1, {}},   {sbsBitMap, brushes, {}}, {sbsLine, pens, {}},
      {sbsColor, 16, {}},    {sbsColor, -1, {}},       {sbsVector, 0, QStringLiteral("NOTLOADED")},
      {sbsSymbol, 0, QStringLiteral("NOTLOADED")},    {sbsNone, 0, {}},  {sbsFont, 0, {}},
      {sbsCharSet, 0, {}},   {sbsUsrFill, 1, {}},      {sbsUsrColor, 1, {}}, {sbsUsrLine, 1, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Paint(c.style, c.index, c.table), QStringList{white}) << int(c.style) << " " << c.index;
  // The new palette's "untitled" entries are painted.
  EXPECT_GE(Paint(sbsUsrFill, 0).size(), 2);
  EXPECT_GE(Paint(sbsUsrLine, 0).size(), 2);
  FreeUserPalettes();
  // Without a registry there is no active palette, and even index 0 paints only the background.
  EXPECT_EQ(Paint(sbsUsrColor, 0), QStringList{white});
}

TEST_F(DrawCellTest, EntriesArePaintedInsideTheCellShrunkByOne) {
  InitSignRegistry();
  const QStringList color = Paint(sbsColor, 9);  // red of the standard colours
  ASSERT_EQ(color.size(), 2);
  // The cell from 10,20 to 50,50 loses one unit on each side. Element 0 is the white fill, so the
  // entry's own shape is element 1.
  EXPECT_EQ(color[1], QStringLiteral("Rectangle 11 21 49 49"));
  TRecordingDC dc;
  TGRF_UserPalettesREG::DrawCell(dc, sbsColor, {}, {}, {}, 9, false, QRect(10, 20, 40, 30));
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SelectBrush 0 0 255"))) << dc.Calls.join(u'\n').toStdString();
  // The painter selects its own brush into a context that belongs to the caller and must restore
  // the previous one before it returns.
  EXPECT_EQ(dc.Brush(), TGdiBrush());  // the context's brush is put back

  const QStringList line = Paint(sbsLine, 1);
  ASSERT_GE(line.size(), 2);
  EXPECT_TRUE(line[1].startsWith(QStringLiteral("LineTo"))) << line.join(u'\n').toStdString();

  EXPECT_GE(Paint(sbsBitMap, 1).size(), 2);

  auto palette = MakePalette(QStringLiteral("p"));
  const QString path = WritePalette(QStringLiteral("pal"), QStringLiteral("p.PAL"), *palette);
  // The palette file and this setting must both be in place before InitUserPalettes reads them.
  RegWriteString(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("UserPalOpt"),
                 QStringLiteral("Directory"), Outside() + QStringLiteral("pal/"));
  InitUserPalettes();
  EXPECT_EQ(Paint(sbsUsrColor, 1).value(1), QStringLiteral("Rectangle 11 21 49 49"));
  EXPECT_GE(Paint(sbsUsrFill, 0).size(), 2);
  EXPECT_GE(Paint(sbsUsrLine, 0).size(), 2);
  const QStringList font = Paint(sbsUsrFont, 0);
  ASSERT_EQ(font.size(), 2);
  // A font cell shows the entry's name as its sample text, starting 4 units right of the cell's
  // left edge at 10.
  EXPECT_TRUE(font[1].startsWith(QStringLiteral("TextOut 14 "))) << font[1].toStdString();
  EXPECT_TRUE(font[1].endsWith(QStringLiteral(" Titel"))) << font[1].toStdString();
}

TEST_F(DrawCellTest, AVectorCellTakesTheSignsBackgroundWhenAsked) {
  InitSignRegistry();
  auto lib = TGClass_SignLib::CreateRoot();
  TGClass_BasicSign* sign = lib->AddSign();
  sign->SetSignNumber(5);
  sign->SetSignType(Sgn4);
  sign->SetBKColor(0x00FFFF);
  // Registers a library built in memory, so no file is needed. Ownership passes to the registry
  // and lib must not be used afterwards; the sign is therefore filled in before this call.
  SignRegistry()->RefreshSignLib(QStringLiteral("TEST"), std::move(lib));
  TRecordingDC dc;
  TGRF_UserPalettesREG::DrawCell(dc, sbsVector, QStringLiteral("TEST"), {}, {}, 0, true, QRect(0, 0, 30, 20));
  // The flag before the rectangle asks for the sign's background. The 30 by 20 cell shrinks to 1,1
  // to 29,19, and 65535 is the 0x00FFFF set above, painted over the white fill.
  EXPECT_EQ(dc.Shapes().value(1), QStringLiteral("FillRect 1 1 29 19 0 0 65535"));
  EXPECT_EQ(Paint(sbsVector, 1, QStringLiteral("TEST")).size(), 1);  // beyond the library
}

TEST_F(DrawCellTest, LibrarySignsAndSymbolsAreDrawnIntoTheCell) {
  InitSymbolRegistry();
  InitSignRegistry();
  for (const TSignStyle style : {sbsVector, sbsSymbol}) {
    TRecordingDC dc;
    TGRF_UserPalettesREG::DrawCell(dc, style, QStringLiteral("QUARDEF"), QStringLiteral("QUARDEF"), {}, 1,
                                   false, QRect(0, 0, 60, 40));
    // Exact shapes depend on the library's contents, so the check is just that something follows
    // the white fill.
    EXPECT_GT(dc.Shapes().size(), 1) << int(style);
  }
  auto palette = TGClass_UserPalette::CreateRoot();
  // The existing entry is changed in place instead of adding one, so after loading the count stays
  // 1 and index 1 lies past the end.
  TGClass_NamedSymbol* entry = palette->SymbolPalette()->Entry(0);  // the entry of the construction
  entry->SetEntryName(QStringLiteral("Kreis"));
  entry->Symbol()->SymbolDefs()->SetSymbTab(QStringLiteral("QUARDEF"));
  WritePalette(QStringLiteral("pal"), QStringLiteral("s.PAL"), *palette);
  RegWriteString(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("UserPalOpt"),
                 QStringLiteral("Directory"), Outside() + QStringLiteral("pal/"));
  InitUserPalettes();
  ASSERT_EQ(ActiveUserPalette()->PaletteCount(sbsUsrSymb), 1);
  EXPECT_GT(Paint(sbsUsrSymb, 0).size(), 1);
  EXPECT_EQ(Paint(sbsUsrSymb, 1).size(), 1);
}

}  // namespace
