// Symbol and sign libraries, user palettes and project identifiers of earlier versions, read
// from the fixtures that make_fixtures.py wrote.
#include <gtest/gtest.h>

#include <QFile>

#include "LegacyFixtures.h"
#include "legacy/Quarlo.LegacyLibraries.h"

using namespace legacytest;

namespace {

// Each test loads a library, palette file or identifier list and follows its nested collections
// down to single entries. Values missing from an old file must come out as usable replacements,
// such as a name made from a number or a width of 100, and a newer file or entry beside it shows
// the stored value being kept. The last test opens its file by hand and also copies one identifier
// into another.
class LegacyLibraries : public LegacyFixtureTest {};

TEST_F(LegacyLibraries, SymbolsAreNamedByTheirNumberAndPolygonsReadTheirPoints) {
  auto lib = LoadFixture<TAllSym>("symlib_hi2.sym", "Quarlo20-SYMLIB");
  ASSERT_TRUE(lib && lib->Symbole);
  EXPECT_EQ(lib->Descriptor, QStringLiteral("RUSYMB"));
  EXPECT_EQ(lib->DisplayName, QString::fromUtf8("Условные")) << "the Cyrillic library reads code page 1251";
  EXPECT_EQ(lib->SymOptions, 5);
  ASSERT_EQ(lib->Symbole->Count(), 2);
  const TSymDraw* nameless = lib->Symbole->AtAs<TSymDraw>(0);
  ASSERT_TRUE(nameless && nameless->EmptyDraw && nameless->FullDraw);
  // The stored name is empty, so the symbol's number 7 becomes its name as text. The second symbol
  // has a name and keeps it.
  EXPECT_EQ(nameless->SymName, QStringLiteral("7"));
  const auto* circle = nameless->EmptyDraw->AtAs<TSymCiRect>(0);
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->DrawType, SymCircle);
  EXPECT_EQ(circle->Y2, 4);
  EXPECT_EQ(nameless->EmptyDraw->AtAs<TSymArc>(1)->Y4, 8);
  const auto* poly = nameless->FullDraw->AtAs<TSymPoly>(0);
  ASSERT_TRUE(poly);
  EXPECT_EQ(poly->PPolP, (QList<QPoint>{QPoint(10, -10), QPoint(20, -20)}));
  const TSymDraw* named = lib->Symbole->AtAs<TSymDraw>(1);
  EXPECT_EQ(named->SymName, QString::fromUtf8("Круг"));
  // A point count of zero or less gives an empty polygon. A negative count must be caught before
  // it is used as a size or loop limit.
  EXPECT_TRUE(named->EmptyDraw->AtAs<TSymPoly>(0)->PPolP.isEmpty()) << "PCount 0";
  EXPECT_TRUE(named->EmptyDraw->AtAs<TSymPoly>(1)->PPolP.isEmpty()) << "PCount below 0";
  EXPECT_EQ(StreamStringMode(), 3);
}

TEST_F(LegacyLibraries, SignWidthsAre100UnlessANewerLibraryStoresThem) {
  auto old = LoadFixture<TAllSgn>("sgnlib_lo0.sgn", "Quarlo20-SGNLIB");
  auto now = LoadFixture<TAllSgn>("sgnlib_lo2.sgn", "Quarlo20-SGNLIB");
  ASSERT_TRUE(old && now);
  for (const TAllSgn* lib : {old.get(), now.get()}) ASSERT_EQ(lib->Signaturen->Count(), 2);
  const TSgnDraw* o = old->Signaturen->AtAs<TSgnDraw>(0);
  EXPECT_EQ(o->SgnName, QStringLiteral("1"));
  EXPECT_EQ(o->SgnType, SgnWA);
  EXPECT_EQ(o->SgnHWide, 100);
  EXPECT_EQ(o->SgnVWide, 100);
  EXPECT_EQ(o->SgnVwCol, 0u);
  // The extent matches the default widths of 100 by 100.
  EXPECT_EQ(o->DrawExt, (TSRect{0, 0, 100, 100}));
  // The drawing slots are independent of each other: slot 2 is filled for the empty form and null
  // for the full one, so each needs its own null test.
  ASSERT_TRUE(o->EmptyDraw[2]);
  EXPECT_EQ(o->FullDraw[2], nullptr);
  const TSgnDraw* wa = now->Signaturen->AtAs<TSgnDraw>(0);
  EXPECT_EQ(wa->SgnHWide, 150);
  EXPECT_EQ(wa->SgnVWide, 75);
  EXPECT_EQ(wa->SgnVwCol, 0x00AA00u);
  const TSgnDraw* clay = now->Signaturen->AtAs<TSgnDraw>(1);
  EXPECT_EQ(clay->SgnName, QStringLiteral("Clay"));
  // Width depends on the sign type as well as on the library version, so this sign keeps 100
  // although its file is new. The colour on the next line has no such condition.
  EXPECT_EQ(clay->SgnHWide, 100) << "only SgnWA and SgnWB store widths";
  EXPECT_EQ(clay->SgnVwCol, 0x00AA00u);
}

TEST_F(LegacyLibraries, PalettesOfEachKindAndTheirBounds) {
  auto pals = LoadFixture<TPALO_UserPals>("usrpal_hi3.pal", "Quarlo-USRPAL");
  ASSERT_TRUE(pals);
  TPALO_UsrFillPal* fill = pals->GetFillPal(0);
  ASSERT_TRUE(fill && fill->Signaturen());
  EXPECT_EQ(fill->DisplayName, QStringLiteral("User palette"));
  const auto* sand = fill->Signaturen()->AtAs<TPALO_UsrFillEntry>(0);
  ASSERT_TRUE(sand);
  EXPECT_EQ(sand->FillName, QStringLiteral("Sand fill"));
  EXPECT_EQ(sand->FillParam.SignTab, QStringLiteral("QUARFILL"));
  EXPECT_EQ(sand->FillParam.FillSign.NebenSign.SIdx, 9);
  EXPECT_EQ(pals->GetLinePal(0)->Linien()->AtAs<TPALO_UsrLineEntry>(0)->LineParam.PenWidth, 5);
  EXPECT_EQ(pals->GetFontPal(0)->Texte()->AtAs<TPALO_UsrFontEntry>(0)->TextParam.TheText, QStringLiteral("Heading"));
  EXPECT_EQ(pals->GetSymbPal(0)->Symbole()->AtAs<TPALO_UsrSymbEntry>(0)->SymbParam.SymbNr, 12);
  // Valid indexes run from 0 to the count minus 1. With one palette of each kind, -1 and 1 are
  // both outside and return null instead of raising an error.
  EXPECT_EQ(pals->GetFillPal(-1), nullptr);
  EXPECT_EQ(pals->GetFillPal(1), nullptr) << "Count";
  EXPECT_EQ(pals->GetSymbPal(1), nullptr);
}

TEST_F(LegacyLibraries, ProjectIdentifiersTakeTheirDatabaseFromTheRightText) {
  QFile f(LegacyFixture("prjparams.bin"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  TQuarloStream s(f.readAll());
  // The bare stream is read here without LoadFixture, so the test must set string mode 0 itself.
  // The scope has to exist before the list is read, and it puts the former mode back at the end.
  TStreamStringModeScope mode(0);
  TSReader reader(s);
  auto list = GetTypedSObject<TColl>(reader);
  ASSERT_TRUE(list);
  const QStringList expected = {"C:\\x\\y.mdb", "Server1", "A_PDB_", "OnlyC", "OnlyA", "D:\\z"};
  ASSERT_EQ(list->Count(), expected.size());
  for (int i = 0; i < list->Count(); ++i) {
    const auto* p = list->AtAs<TPJO_BasicPrjParam>(i);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->DBIdent, expected[i]) << i;
  }
  const auto* p = list->AtAs<TPJO_BasicPrjParam>(0);
  EXPECT_EQ(p->PrjId, QStringLiteral("P01"));
  EXPECT_EQ(p->PrjName, QStringLiteral("Project one"));
  EXPECT_EQ(p->PrjType, 'B');
  EXPECT_EQ(p->PrjOpt, 3);
  EXPECT_EQ(p->PrjAutor, QStringLiteral("Author"));
  EXPECT_EQ(p->PrjDate, 45000.5);
  // Entry 5 was accepted as a TPJO_BasicPrjParam in the loop and is also a TPJO_PrjID, so one list
  // can mix both classes.
  const auto* id = list->AtAs<TPJO_PrjID>(5);
  ASSERT_TRUE(id && id->ExtPrjInfo);
  // A new identifier already owns its ExtPrjInfo list. FillFromV2PrjParams overwrites the database
  // and alias but leaves that list alone, so the one entry added before the call is still there
  // after it.
  TPJO_PrjID copy;
  copy.ExtPrjInfo->Add(QStringLiteral("kept"));
  copy.FillFromV2PrjParams(*p);
  EXPECT_EQ(copy.DBIdent, QStringLiteral("C:\\x\\y.mdb"));
  EXPECT_EQ(copy.PrjAlias, QStringLiteral("Alias"));
  EXPECT_EQ(copy.ExtPrjInfo->Count(), 1);
}

}  // namespace
