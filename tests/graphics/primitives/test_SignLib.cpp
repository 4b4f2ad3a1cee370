// Sign libraries (.SGN) and the sign registry: stored form, refused files, lookups,
// descriptors that may not reach a file, the default library and sign colours, and where the
// registries find the system library folder and the sign table of the language.
#include <gtest/gtest.h>

#include "SignLibTestSupport.h"
#include "base/EXT_INIT.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

// Loads sign and symbol libraries, first as single objects from a file or stream, then by
// descriptor through the registries, which turn the descriptor into a file of the system library
// folder and keep the loaded library for lookups by index, number or name. The tests share
// process-wide state: the stream text mode, the folder and language hooks, the stored settings and
// the sign registry. That state has to be set before the load or the registry start that reads it.
// Two properties recur: a refused file or descriptor leaves no entry behind, and a lookup that
// finds nothing still returns a usable value.
TEST_F(SignLibTest, LibraryFilesLoadAndSaveByteIdentical) {
  {
    const QByteArray bytes = FixtureBytes(QStringLiteral("basic.SGN"));
    // Checks the fixture itself. With a file of another format the byte comparison below would say
    // nothing about the present one.
    ASSERT_TRUE(bytes.startsWith(QByteArray::fromHex("47060F00") + "Quarlo20-SGNLIB" + QByteArray::fromHex("0202")));
    auto lib = TGClass_SignLib::CreateRoot();
    lib->LoadQuarloClassFromFile(FixturePath(QStringLiteral("signs/basic.SGN")), true);
    EXPECT_EQ(lib->SignCount(), 3);
    // Comparing the whole stream also catches a field that is lost, reordered or defaulted on
    // loading, which the sign count cannot show.
    EXPECT_EQ(lib->SaveQuarloClassToBytes(), bytes);
  }
  {
    const QByteArray bytes = FixtureBytes(QStringLiteral("basic.SYM"));
    ASSERT_TRUE(bytes.startsWith(QByteArray::fromHex("45060F00") + "Quarlo20-SYMLIB" + QByteArray::fromHex("0200")));
    auto lib = TGClass_SymbolLib::CreateRoot();
    lib->LoadQuarloClassFromFile(FixturePath(QStringLiteral("signs/basic.SYM")), true);
    EXPECT_EQ(lib->SymbolCount(), 2);
    EXPECT_EQ(lib->SaveQuarloClassToBytes(), bytes);
  }
}

// A library file of the earlier format (major version 1) opens converted: descriptor, name,
// every sign or symbol with its values and its drawing commands by part.
TEST_F(SignLibTest, LibrariesOfTheEarlierFormatOpenConverted) {
  // Has to come before the load, because reading the earlier format needs its classes to be known
  // to the streams.
  RegisterLegacyStreamGroups();
  // Starts from a mode other than 3, so that the 3 expected after the load is the work of the load
  // and not a leftover.
  SetStreamStringMode(1);
  auto signs = TGClass_SignLib::CreateRoot();
  signs->LoadQuarloClassFromFile(FixturePath(QStringLiteral("legacy/sgnlib_hi1.sgn")), true);
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_EQ(signs->Descriptor(), QStringLiteral("QUARSIGN"));
  EXPECT_EQ(signs->DisplayName(), QStringLiteral("Signs"));
  ASSERT_EQ(signs->SignCount(), 2);
  const TGClass_BasicSign* wa = signs->Sign(0);
  EXPECT_EQ(wa->SignNumber(), 1);
  EXPECT_EQ(wa->SignName(), QStringLiteral("1"));
  EXPECT_EQ(wa->SignType(), SgnWA);
  EXPECT_EQ(wa->SignHWide(), 150);
  EXPECT_EQ(wa->SignVWide(), 75);
  EXPECT_EQ(wa->BKColor(), 0xFFFFFF);
  EXPECT_EQ(wa->SYColor(), 0x00AA00);
  EXPECT_EQ(wa->DrawExt()->Rect(), (TIntRect{0, 0, 100, 100}));
  // Every part has two command lists, chosen by the flag. The second must exist even though it is
  // empty, so callers get a list with count 0 and not a null pointer.
  for (int part = 0; part < 3; ++part) {
    ASSERT_TRUE(wa->GetCommands(part, false) && wa->GetCommands(part, true)) << part;
    ASSERT_EQ(wa->GetCommands(part, false)->CommandCount(), 1) << part;
    EXPECT_EQ(wa->GetCommands(part, false)->Command(0)->CommandType(), SymEllipse) << part;
    EXPECT_EQ(wa->GetCommands(part, true)->CommandCount(), 0) << part;
  }
  EXPECT_EQ(signs->Sign(1)->SignName(), QStringLiteral("Clay"));
  // Sign numbers and positions differ: number 2 sits at position 1. Both calls must give the same
  // object, so the index refers to the library's own signs.
  EXPECT_EQ(signs->GetSignByNumber(2), signs->Sign(1)) << "the number index is built";
  ASSERT_TRUE(signs->Colors());
  EXPECT_EQ(signs->Colors()->GetColor(1), TColorRef(0xFFFFFF)) << "the colour table is built";

  auto symbols = TGClass_SymbolLib::CreateRoot();
  symbols->LoadQuarloClassFromFile(FixturePath(QStringLiteral("legacy/symlib_hi1.sym")), true);
  EXPECT_EQ(symbols->Descriptor(), QStringLiteral("RUSYMB"));
  // A name outside ASCII shows that the old text is converted to Unicode and not just copied byte
  // by byte.
  EXPECT_EQ(symbols->DisplayName(), QString::fromUtf8("Условные"));
  ASSERT_EQ(symbols->SymbolCount(), 2);
  const TGClass_BasicSymbol* first = symbols->Symbol(0);
  EXPECT_EQ(first->SymbolNumber(), 7);
  ASSERT_EQ(first->EmptyDrawCommands()->CommandCount(), 2);
  const TGClass_BasicDrawCommand* circle = first->EmptyDrawCommands()->Command(0);
  EXPECT_EQ(circle->CommandType(), SymCircle);
  // The point count follows the kind of command, here 2 for the circle and 4 for the arc. Checking
  // the last coordinate of each (Y2 is 4, Y4 is 8) shows that the points were read to their end
  // and the next command starts at the right place.
  EXPECT_EQ(circle->PointCount(), 2);
  EXPECT_EQ(circle->Y2(), 4);
  const TGClass_BasicDrawCommand* arc = first->EmptyDrawCommands()->Command(1);
  EXPECT_EQ(arc->PointCount(), 4);
  EXPECT_EQ(arc->Y4(), 8);
  ASSERT_EQ(first->FillDrawCommands()->CommandCount(), 1);
  const TGClass_BasicDrawCommand* poly = first->FillDrawCommands()->Command(0);
  EXPECT_EQ(poly->CommandType(), SymPoly);
  ASSERT_EQ(poly->PointCount(), 2);
  EXPECT_EQ(poly->X2(), 20);
  // The negative value shows that coordinates keep their sign in the conversion.
  EXPECT_EQ(poly->Y2(), -20);
  EXPECT_EQ(symbols->Symbol(1)->SymbolName(), QString::fromUtf8("Круг"));
  EXPECT_EQ(symbols->GetSymbolByNumber(8), symbols->Symbol(1));
}

TEST_F(SignLibTest, RefusedLibraryStreamsRaiseAndLeaveTheTextModeAt3) {
  RegisterLegacyStreamGroups();  // as at the core start: the earlier format's classes are known
  const struct {
    const char* file;
    quint16 error;
  } cases[] = {{"newer.SGN", 1627},           {"other-identifier.SGN", 1633},
               // The header of the earlier format before the body of the present one: a
               // damaged object of the earlier format.
               {"legacy.SGN", 1631},          {"truncated.SGN", 1631},
               {"newer.SYM", 1627},           {"other-identifier.SYM", 1633},
               {"legacy.SYM", 1631}};
  for (const auto& c : cases) {
    const QString name = QString::fromLatin1(c.file);
    TQuarloStream s(FixtureBytes(name));
    // Reset for each file, since the load before has left the mode at 3. Without it only the first
    // case would prove that a failing load sets the mode.
    SetStreamStringMode(1);
    // ErrorOf gives the number of the raised error, or 0 when nothing was raised, so a file that
    // loads by mistake fails the comparison below.
    const quint16 error = ErrorOf([&] {
      if (name.endsWith(QStringLiteral(".SGN"))) {
        auto lib = TGClass_SignLib::CreateRoot();
        lib->LoadQuarloClassFromStream(s);
      } else {
        auto lib = TGClass_SymbolLib::CreateRoot();
        lib->LoadQuarloClassFromStream(s);
      }
    });
    EXPECT_EQ(error, c.error) << c.file;
    EXPECT_EQ(StreamStringMode(), 3) << c.file;
  }
}

TEST_F(SignLibTest, RefusedLibraryFilesThroughTheRegistryKeepNothingLoaded) {
  AddFixture(QStringLiteral("legacy.SGN"), QStringLiteral("LEGACY.SGN"));
  AddFixture(QStringLiteral("newer.SGN"), QStringLiteral("NEWER.SGN"));
  TSGN_SgnReg reg;
  for (const QString& d : {QStringLiteral("LEGACY"), QStringLiteral("NEWER")}) {
    SetStreamStringMode(0);
    try {
      // With false as second argument a failed load raises an error. The next line is reached only
      // if it did not.
      reg.LoadSignLib(d, false);
      ADD_FAILURE() << "no error for " << d.toStdString();
    } catch (const EQuarloError& e) {
      // The message is searched and not compared as a whole, as the registry's text with the
      // descriptor may be only a part of it.
      EXPECT_TRUE(e.Message().contains(Format(ResStr(QX_SignLibNotLoaded), {d}))) << e.Message().toStdString();
    }
    EXPECT_EQ(StreamStringMode(), 3);
    EXPECT_EQ(reg.FindSignLib(d), nullptr);
  }
}

TEST_F(SignLibTest, AFreshRegistryHoldsTheEmptyLibrary) {
  TSGN_SgnReg reg;
  EXPECT_EQ(reg.GetSignCount(QStringLiteral("$TSISYTB")), 1);
  EXPECT_EQ(reg.GetSignName(QStringLiteral("$TSISYTB"), 0), QStringLiteral("Empty"));
  // The lower-case spelling checks that the built-in library, too, is found ignoring case.
  EXPECT_EQ(reg.GetSignType(QStringLiteral("$tsisytb"), 0), SgnNull);
  EXPECT_EQ(reg.GetColorByIndex(QStringLiteral("$TSISYTB"), 0), 0xFFFFFFu);
}

TEST_F(SignLibTest, TheSignListHoldsShortNamesOnly) {
  for (const char* name : {"SEVEN77.SGN", "EIGHT888.sgn", "NINE99999.SGN", "bad name.SGN", "OTHER.SYM"})
    AddFile(QString::fromLatin1(name));
  TSGN_SgnReg reg;
  reg.ReadSignList();
  // The limit is 8 characters: SEVEN77 has 7, EIGHT888 and "bad name" with its blank have 8,
  // NINE99999 has 9 and is left out. OTHER.SYM is no sign library. The order ignores case; by
  // character codes the lower-case "bad name" would come last.
  EXPECT_EQ(reg.SGN_List, QStringList({QStringLiteral("bad name"), QStringLiteral("EIGHT888"), QStringLiteral("QUARDEF"),
                                       QStringLiteral("SEVEN77")}));
}

TEST_F(SignLibTest, LookupsFindLibrariesIgnoringCaseAndAnswerNeutrallyOtherwise) {
  InitSignRegistry();
  TSGN_SgnReg* reg = SignRegistry();
  ASSERT_NE(reg, nullptr);
  ASSERT_NE(reg->FindSignLib(QStringLiteral("quardef")), nullptr);
  EXPECT_EQ(reg->FindSignLib(QStringLiteral("quardef"))->Descriptor(), QStringLiteral("QUARDEF"));
  EXPECT_GT(reg->GetSignCount(QStringLiteral("QUARDEF")), 1);

  const QString none = QStringLiteral("NOTLOADED");
  EXPECT_EQ(reg->GetSignCount(none), 0);
  // An unknown library answers with the standard palette and not with null, so its colour count is
  // that of the palette although its sign count is 0.
  EXPECT_EQ(reg->GetColorTable(none), StdColorPalette());
  EXPECT_EQ(reg->GetUniqueColorTable(none), StdColorPalette());
  EXPECT_EQ(reg->GetColorCount(none), StdColorPalette()->Count());
  // By number the answer is 0, by name it is -1. As 0 is also a valid position, a caller that must
  // know whether the sign exists has to ask GetSignByNumber, which returns null.
  EXPECT_EQ(reg->GetSignIndexByNumber(none, 3), 0);
  EXPECT_EQ(reg->GetSignIndexByName(none, QStringLiteral("Sand")), -1);
  EXPECT_EQ(reg->GetSignNumberByIndex(none, 0), -1);
  EXPECT_EQ(reg->GetSignByNumber(none, 3), nullptr);
  EXPECT_EQ(reg->GetSignType(none, 0), SgnNull);
  EXPECT_EQ(reg->GetSignName(none, 0), QString());
}

TEST_F(SignLibTest, NumberLookupsOfALoadedLibrary) {
  AddFixture(QStringLiteral("basic.SGN"), QStringLiteral("Basic.sgn"));
  TSGN_SgnReg reg;
  reg.LoadSignLib(QStringLiteral("BASIC"), false);  // found in the listing ignoring case
  const TGClass_SignLib* lib = reg.FindSignLib(QStringLiteral("basic"));
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->Descriptor(), QStringLiteral("BASIC"));
  // Two signs numbered 7: the first wins.
  EXPECT_EQ(reg.GetSignByNumber(QStringLiteral("BASIC"), 7)->SignName(), QStringLiteral("Sand"));
  // The library holds three signs: the two numbered 7 at positions 0 and 1, and number 12 at
  // position 2.
  EXPECT_EQ(reg.GetSignIndexByNumber(QStringLiteral("BASIC"), 12), 2);
  EXPECT_EQ(reg.GetSignTypeByNumber(QStringLiteral("BASIC"), 12), Sgn1A);
  // An unknown number: 0 publicly, -1 inside, no sign.
  EXPECT_EQ(reg.GetSignIndexByNumber(QStringLiteral("BASIC"), 99), 0);
  EXPECT_EQ(lib->FindSignIndexByNumber(99), -1);
  // The position 0 given for number 99 is that of Sand. Only the null pointer tells an unknown
  // number from the first sign.
  EXPECT_EQ(reg.GetSignByNumber(QStringLiteral("BASIC"), 99), nullptr);
  EXPECT_EQ(reg.GetSignTypeByNumber(QStringLiteral("BASIC"), 99), SgnNull);
  EXPECT_EQ(reg.GetSignIndexByName(QStringLiteral("BASIC"), QStringLiteral("CLAY")), 2);
  // Position 3 is one past the last of the three signs and is answered with -1, not read.
  EXPECT_EQ(reg.GetSignNumberByIndex(QStringLiteral("BASIC"), 3), -1);
  // One colour per sign; each colour once, named after its first sign.
  EXPECT_EQ(reg.GetColorCount(QStringLiteral("BASIC")), 3);
  EXPECT_EQ(reg.GetColorByIndex(QStringLiteral("BASIC"), 1), 0x0000FFu);
  // Three signs give three entries in the colour table but only two different colours, so two of
  // the signs share one.
  EXPECT_EQ(reg.GetUniqueColorCount(QStringLiteral("BASIC")), 2);
  EXPECT_EQ(reg.GetUniqueColorName(QStringLiteral("BASIC"), 0), QStringLiteral("Sand"));
}

TEST_F(SignLibTest, MissingFilesLeaveNoEntry) {
  TSGN_SgnReg reg;
  // With true the missing file is passed over without an error; the caller has to look for the
  // library to learn that it failed.
  reg.LoadSignLib(QStringLiteral("MISSING"), true);
  EXPECT_EQ(reg.FindSignLib(QStringLiteral("MISSING")), nullptr);
  // The one library left is the empty one that a fresh registry holds.
  EXPECT_EQ(reg.LoadedSignLibCount(), 1);
  try {
    reg.LoadSignLib(QStringLiteral("MISSING"), false);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(Format(ResStr(QX_SignLibNotLoaded), {QStringLiteral("MISSING")})));
  }
  EXPECT_EQ(reg.LoadedSignLibCount(), 1);
}

TEST_F(SignLibTest, DescriptorsThatAreNoPlainNameNeverReachAFile) {
  // A library beside the system library folder, and one below it.
  ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("signs/basic.SGN")), Outside() + QStringLiteral("x.SGN")));
  // The files really exist, so a descriptor taken as a path would load a library here. Without
  // them the checks would pass merely because nothing was found.
  QDir(Folder()).mkpath(QStringLiteral("sub"));
  ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("signs/basic.SGN")), Folder() + QStringLiteral("sub/y.SGN")));
  TSGN_SgnReg sgn;
  TSGN_SymReg sym;
  // Covers both kinds of slash, an absolute path, a drive prefix, the bare parent folder, a
  // leading blank and the empty text.
  for (const char* d : {"..\\x", "../x", "sub/y", "/tmp/x", "C:x", "..", " QUARDEF", ""}) {
    const QString descriptor = QString::fromLatin1(d);
    EXPECT_FALSE(IsValidLibraryDescriptor(descriptor)) << d;
    sgn.LoadSignLib(descriptor, true);
    sym.LoadSymbolLib(descriptor, true);
    EXPECT_EQ(sgn.FindSignLib(descriptor), nullptr) << d;
    EXPECT_EQ(sgn.GetSignCount(descriptor), 0) << d;
    EXPECT_EQ(sgn.GetSignIndexByNumber(descriptor, 7), 0) << d;
    // The symbol registry answers -1 for an unknown library where the sign registry answers 0, so
    // the two results cannot be tested in the same way.
    EXPECT_EQ(sym.GetSymbolIndexByNumber(descriptor, 7), -1) << d;
    // The empty descriptor is checked with the quiet load only.
    if (!descriptor.isEmpty()) {
      EXPECT_NE(ErrorOf([&] { sgn.LoadSignLib(descriptor, false); }), 0) << d;
    }
  }
  EXPECT_EQ(sgn.LoadedSignLibCount(), 1);
  EXPECT_EQ(sym.LoadedSymbolLibCount(), 4);
  EXPECT_TRUE(IsValidLibraryDescriptor(QStringLiteral("A_b-9$")));
}

// Names longer than 8 characters, with a blank or with letters beyond ASCII are not listed,
// but they load and their signs are there to fill with.
TEST_F(SignLibTest, LongAndUnusualLibraryNamesLoad) {
  for (const QString& d : {QStringLiteral("NINECHARS"), QStringLiteral("My Signs"), QStringLiteral("Bodenarten_Süd"),
                           QStringLiteral("x.v2")}) {
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("signs/basic.SGN")), Folder() + d + QStringLiteral(".SGN")))
        << d.toStdString();
    EXPECT_TRUE(IsValidLibraryDescriptor(d)) << d.toStdString();
    // For "x.v2" the extension has to be appended, giving "x.v2.SGN". Treating ".v2" as an
    // extension to be replaced would look for "x.SGN".
    EXPECT_FALSE(FindLibraryFile(d, QStringLiteral("SGN")).isEmpty()) << d.toStdString();
    TSGN_SgnReg reg;
    EXPECT_EQ(ErrorOf([&] { reg.LoadSignLib(d, false); }), 0) << d.toStdString();
    ASSERT_NE(reg.FindSignLib(d), nullptr) << d.toStdString();
    EXPECT_EQ(reg.GetSignByNumber(d, 7)->SignName(), QStringLiteral("Sand")) << d.toStdString();
  }
  TSGN_SgnReg reg;
  reg.ReadSignList();
  // "My Signs" is exactly 8 characters long, blank included, and is listed; NINECHARS has 9 and is
  // not, though both load.
  EXPECT_TRUE(reg.SGN_List.contains(QStringLiteral("My Signs")));
  EXPECT_FALSE(reg.SGN_List.contains(QStringLiteral("NINECHARS")));
}

TEST_F(SignLibTest, ALinkOutOfTheFolderIsNotFollowed) {
  ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("signs/basic.SGN")), Outside() + QStringLiteral("x.SGN")));
  // The name LINKED is a plain one, so checking the descriptor is not enough: the lookup has to
  // consider where the file really lies.
  ASSERT_TRUE(QFile::link(Outside() + QStringLiteral("x.SGN"), Folder() + QStringLiteral("LINKED.SGN")));
  EXPECT_EQ(FindLibraryFile(QStringLiteral("LINKED"), QStringLiteral("SGN")), QString());
  TSGN_SgnReg reg;
  reg.LoadSignLib(QStringLiteral("LINKED"), true);
  EXPECT_EQ(reg.FindSignLib(QStringLiteral("LINKED")), nullptr);
}

TEST_F(SignLibTest, UnloadRefreshAndStore) {
  AddFixture(QStringLiteral("basic.SGN"), QStringLiteral("BASIC.SGN"));
  TSGN_SgnReg reg;
  reg.LoadSignLib(QStringLiteral("BASIC"), false);
  const QString stored = Folder() + QStringLiteral("COPY.SGN");
  reg.StoreSignLib(QStringLiteral("BASIC"), stored);
  QFile f(stored);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), FixtureBytes(QStringLiteral("basic.SGN")));

  auto replacement = TGClass_SignLib::CreateRoot();
  int line = 0;
  replacement->CreateFromASCII({QStringLiteral("[Only#1] [TYP1A]"), QStringLiteral("Line=0,0,5,0")}, QString(), 0, line);
  // Ownership passes to the registry, and the local pointer must not be used afterwards. The
  // single sign of the text replaces the three loaded from the file, while the entry stays under
  // its descriptor.
  reg.RefreshSignLib(QStringLiteral("BASIC"), std::move(replacement));
  EXPECT_EQ(reg.GetSignCount(QStringLiteral("BASIC")), 1);
  EXPECT_EQ(reg.FindSignLib(QStringLiteral("BASIC"))->Descriptor(), QStringLiteral("BASIC"));
  reg.UnLoadSignLib(QStringLiteral("basic"));
  EXPECT_EQ(reg.FindSignLib(QStringLiteral("BASIC")), nullptr);
}

TEST_F(SignLibTest, DefaultSignColorsComeFromAKnownSignOnly) {
  AddFixture(QStringLiteral("basic.SGN"), QStringLiteral("BASIC.SGN"));
  TSGN_SgnReg reg;
  reg.LoadSignLib(QStringLiteral("BASIC"), false);
  const struct {
    TQLBT_FillType type;
    const char* table;
    quint16 number;
    TColorRef back;
  } cases[] = {{FTQL_Vector, "BASIC", 12, 0x00FFFF},
               {FTQL_Vector, "BASIC", 7, 0x00FFFF},
               {FTQL_Vector, "BASIC", 99, 0xFFFFFF},  // unknown: not the first sign's colour
               {FTQL_Vector, "NOTLOADED", 0, 0xFFFFFF},
               {FTQL_Brush, "BASIC", 12, 0xFFFFFF}};
  for (const auto& c : cases) {
    auto sign = TGClass_GraphicSign::CreateRoot();
    sign->SignDefs()->SetSignType(c.type);
    sign->SignDefs()->SetSignTab(QString::fromLatin1(c.table));
    // The index set here is matched as a sign number: 12 finds the sign at position 2, though the
    // library has only three signs.
    sign->SignDefs()->MainSign(1)->SetIndex(c.number);
    // Neither colour is expected to be 1, so both must have been written by the call, also for an
    // unknown sign or a brush.
    TColorRef back = 1, fore = 1;
    reg.GetDefaultSignColors(sign.get(), back, fore);
    EXPECT_EQ(back, c.back) << c.table << " " << c.number;
    EXPECT_EQ(fore, 0u);
  }
}

TEST_F(SignLibTest, TheDefaultLibraryComesFromTheSettingsOrFallsBackToQUARDEF) {
  AddFixture(QStringLiteral("basic.SGN"), QStringLiteral("BASIC.SGN"));
  // This file is present but cannot be read, unlike NOPE, which has no file. Both must end at
  // QUARDEF.
  AddFixture(QStringLiteral("truncated.SGN"), QStringLiteral("BROKEN.SGN"));
  const QString key = QStringLiteral("ChildWindows\\GRFMAIN"), section = QStringLiteral("UserPalOpt"),
                value = QStringLiteral("DefaultSignLIB");
  const struct {
    const char* setting;
    const char* language;
    const char* expected;
  } cases[] = {{"BASIC", "", "BASIC"},   {"basic", "", "basic"},  {"NOPE", "", "QUARDEF"},
               {"BROKEN", "", "QUARDEF"}, {"", "BASIC", "BASIC"}, {"", "", "QUARDEF"},
               {"../BASIC", "", "QUARDEF"}};
  for (const auto& c : cases) {
    RegWriteString(key, section, value, QString::fromLatin1(c.setting));
    const QString language = QString::fromLatin1(c.language);
    // The lambda holds its own copy of the text, so the hook stays usable after this round of the
    // loop has ended.
    SetUILanguageSignTableHook([language] { return language; });
    // The default is chosen when the registry starts. Setting and hook are therefore in place
    // first, and the registry of the previous round is freed so that a new start takes place.
    FreeSignRegistry();
    InitSignRegistry();
    EXPECT_EQ(DefaultSignTableName(), QString::fromLatin1(c.expected)) << c.setting;
    // The chosen name is also written back: "NOPE" becomes "QUARDEF" in the settings, and an empty
    // setting is filled with the table of the language.
    EXPECT_EQ(RegReadString(key, section, value, QString()), QString::fromLatin1(c.expected)) << c.setting;
  }
}

// Without hooks the registries read the core configuration's system library folder and the
// symbol standards' sign table of the user-interface language; a set hook wins, also with an
// empty answer, and an empty hook returns to the plain read.
TEST_F(SignLibTest, TheFolderAndTheLanguageTableComeFromTheCoreConfigurationUnlessAHookIsSet) {
  AddFixture(QStringLiteral("basic.SGN"), QStringLiteral("DIN4023.SGN"));  // the German standard's
  SetSystemLibraryFolderHook(nullptr);
  SetUILanguageSignTableHook(nullptr);
  TUserLanguageScope german(gstr_german);
  // Neither a core configuration nor symbol standards.
  EXPECT_EQ(SignSystemLibraryFolder(), QString());
  EXPECT_EQ(UILanguageSignTable(), QStringLiteral("QUARDEF"));

  SetQuarloCommandLine({Outside() + QStringLiteral("BIN/prog")});
  InitQuarloConfig(QString());
  ASSERT_NE(QuarloConfig(), nullptr);
  // The folder is stored without its final slash but must come back with it, as file names are
  // appended to it directly.
  QuarloConfig()->GetConfigSystem()->SyslibFolder = Folder().chopped(1);  // without its "/"
  CreateTranslationTypesInstance();
  EXPECT_EQ(SignSystemLibraryFolder(), Folder());
  EXPECT_EQ(UILanguageSignTable(), QStringLiteral("DIN4023"));
  InitSignRegistry();
  EXPECT_TRUE(SignRegistry()->SGN_List.contains(QStringLiteral("DIN4023")));
  EXPECT_EQ(DefaultSignTableName(), QStringLiteral("DIN4023"));
  // No load is requested here; the start of the registry has already loaded the default library
  // with its three signs.
  EXPECT_EQ(SignRegistry()->GetSignCount(QStringLiteral("DIN4023")), 3);
  FreeSignRegistry();

  SetSystemLibraryFolderHook([] { return QString(); });
  SetUILanguageSignTableHook([] { return QStringLiteral("OTHER"); });
  EXPECT_EQ(SignSystemLibraryFolder(), QString());
  // The file still lies in the configured folder. It is not found because the empty answer of the
  // hook counts as no folder and does not lead back to the configuration.
  EXPECT_EQ(FindLibraryFile(QStringLiteral("DIN4023"), QStringLiteral("SGN")), QString());
  EXPECT_EQ(UILanguageSignTable(), QStringLiteral("OTHER"));
  SetSystemLibraryFolderHook(nullptr);
  SetUILanguageSignTableHook(nullptr);
  EXPECT_EQ(SignSystemLibraryFolder(), Folder());
  EXPECT_EQ(UILanguageSignTable(), QStringLiteral("DIN4023"));

  FreeTranslationTypesInstance();
  DoneQuarloConfig();
  // Both answers are read anew at each call, so they return to the empty folder and QUARDEF as
  // soon as the configuration and the standards are gone.
  EXPECT_EQ(SignSystemLibraryFolder(), QString());
  EXPECT_EQ(UILanguageSignTable(), QStringLiteral("QUARDEF"));
}

TEST_F(SignLibTest, TheRegistryIsProcessWideAndFreed) {
  // Relies on a clean start: a registry left behind by an earlier test in the same process would
  // fail here.
  EXPECT_EQ(SignRegistry(), nullptr);
  InitSignRegistry();
  EXPECT_NE(SignRegistry(), nullptr);
  FreeSignRegistry();
  EXPECT_EQ(SignRegistry(), nullptr);
}

}  // namespace
