// The measuring-point identifier taken apart: project, location, type and number, the number
// written back, and the condition that selects the identifier's location.
#include <gtest/gtest.h>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_Invid.h"

namespace {
TQuarloPtr<TGClass_Invid> Invid(const QString& AText) {
  RegisterImportClasses();
  auto i = TGClass_Invid::CreateRoot();
  i->SetInvid(AText);
  return i;
}
}  // namespace

TEST(Invid, PartsOfSixteenFifteenTenAndShortIdentifiers) {
  struct TCase {
    const char* Text;
    const char* Prj;
    const char* Typ;
    qint32 Loc;
  };
  for (const TCase& c : {TCase{"P000010042PRB007", "P00001", "PRB", 42}, TCase{"P000010042PRB07", "P00001", "", 42},
                         TCase{"P000010042", "P00001", "", 42}, TCase{"P00001004", "P00001", "", -1}, TCase{"", "", "", -1}, TCase{"P00001AB12PRB001", "P00001", "PRB", -1}}) {
    auto i = Invid(QString::fromLatin1(c.Text));
    EXPECT_EQ(i->GetPrjId(), QString::fromLatin1(c.Prj)) << c.Text;
    EXPECT_EQ(i->GetInvTyp(), QString::fromLatin1(c.Typ)) << c.Text;
    EXPECT_EQ(i->GetLocid(), c.Loc) << c.Text;
  }
  // Fifteen characters: no type, but project, location and number.
  EXPECT_EQ(Invid(QStringLiteral("P000010042PRB07"))->GetNr(), 7);
  EXPECT_THROW(Invid(QStringLiteral("P000010042PRBxx"))->GetNr(), EQuarloError);
}

// A project stored with a shorter id, noted as its project list notes it: its identifiers are
// shorter by as much, and their parts stand after the id.
TEST(Invid, PartsAndNumberOfAShortIdProjectsIdentifier) {
  NoteProjectID(QStringLiteral("AB12"));
  auto i = Invid(QStringLiteral("AB120042PRB001"));
  EXPECT_EQ(i->GetPrjId(), QStringLiteral("AB12"));
  EXPECT_EQ(i->GetInvTyp(), QStringLiteral("PRB"));
  EXPECT_EQ(i->GetLocid(), 42);
  EXPECT_EQ(i->GetNr(), 1);
  i->SetNr(7);
  EXPECT_EQ(i->Invid(), QStringLiteral("AB120042PRB007"));
  EXPECT_EQ(i->GetClauselPrjIDLocId(), QStringLiteral("PRJ_ID = 'AB12' AND LOCID = 42"));
  ForgetProjectIDs();
}

TEST(Invid, TheNumberIsWrittenWithAtLeastThreeDigits) {
  auto i = Invid(QStringLiteral("P000010042PRB001"));
  i->SetNr(7);
  EXPECT_EQ(i->Invid(), QStringLiteral("P000010042PRB007"));
  i->SetNr(-3);
  EXPECT_EQ(i->Invid(), QStringLiteral("P000010042PRB007"));
  i->SetNr(1234);
  EXPECT_EQ(i->Invid(), QStringLiteral("P000010042PRB1234"));
  EXPECT_EQ(i->Invid().size(), 17);
  EXPECT_TRUE(i->HasSameInvid(QStringLiteral("P000010042PRB1234")));
  EXPECT_FALSE(i->HasSameInvid(QStringLiteral("p000010042PRB1234")));
}

TEST(Invid, TheLocationConditionBindsItsValuesAndQuotesItsLiteral) {
  QString prj;
  qint32 loc = 0;
  EXPECT_EQ(Invid(QString())->GetClauselPrjIDLocId(prj, loc), QStringLiteral("PRJ_ID = :PRJ_ID AND LOCID = :LOCID"));
  EXPECT_EQ(loc, -1);
  EXPECT_EQ(Invid(QString())->GetClauselPrjIDLocId(), QStringLiteral("PRJ_ID = '' AND LOCID = -1"));
  // A quote of the identifier stays inside the literal.
  EXPECT_EQ(Invid(QStringLiteral("P0'; D0042PRB001"))->GetClauselPrjIDLocId(),
            QStringLiteral("PRJ_ID = 'P0''; D' AND LOCID = 42"));
  Invid(QStringLiteral("P0'; D0042PRB001"))->GetClauselPrjIDLocId(prj, loc);
  EXPECT_EQ(prj, QStringLiteral("P0'; D"));
  EXPECT_EQ(loc, 42);
}
