// The fifteen registration groups: every legacy class under its number, in the fixed order
// of the groups and of the classes within each; the registry's refusals.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "base/EXT_EXC.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

namespace {

// Supplies fixed English texts for the message numbers these tests can raise, so the expected
// messages do not depend on loaded string resources. The %s in a text is filled when the error is
// raised: with the class name for 3209, with the class number for 3208. Another number gives a
// null QString.
QString Messages(int ident) {
  switch (ident) {
    case 1631: return QStringLiteral("The file has an internal error (bad block).");
    case 3208: return QStringLiteral("Class %s not found.");
    case 3209: return QStringLiteral("A class named %s already exists.");
    default: return {};
  }
}

// One row of the expected table. The number is 16 bits wide, like the class number that stands in
// front of a stored object record.
struct TExpected {
  const char* Name;
  quint16 ID;
};

// The stored form's table of classes and numbers, in registration order.
const TExpected kClasses[] = {
    // RegisterCollectionStreamClass
    {"TColl", 50},
    // RegisterValidatorStreamClasses
    {"TVAL_RangeValid", 1556},
    {"TVAL_RealValid", 1555},
    {"TVAL_PictureValid", 1554},
    {"TVAL_LookUpValid", 1557},
    {"TVAL_DictValid", 1558},
    // RegisterObjectTypeStreamClasses
    {"TLTO_TblFldEntry", 2070},
    {"TLTO_StrEntrys", 2071},
    {"TLTO_LocType", 2076},
    {"TLTO_LocStrs", 2080},
    {"TLTO_LTP", 2081},
    {"TLTO_LocTypeVar", 2084},
    // RegisterFilterStreamClasses
    {"TLTO_GenericDes", 2073},
    {"TLTO_MaskList", 2082},
    {"TLTO_MaskReg", 2083},
    {"TSVO_SEPEntry", 2004},
    {"TSVO_SEPFltr", 2005},
    {"TSVO_SEPFltrs", 2006},
    {"TSVO_SONFltr", 2007},
    {"TSVO_SONFltrs", 2008},
    {"TPJO_BasicPrjParam", 2085},
    {"TPJO_PrjID", 2086},
    // RegisterMaskStreamClasses
    {"TMEntry", 2020},
    {"TMaske", 2021},
    {"TMasken", 2022},
    // RegisterLocationStreamClasses
    {"TSVO_LOCOBJ", 2000},
    {"TSVO_ListEntry", 2001},
    {"TSVO_Liste", 2002},
    {"TSVO_ListData", 2003},
    // RegisterObjectQueryStreamClasses
    {"TGQ_Location", 3600},
    {"TGQ_InvID", 3601},
    {"TGQ_AndClausel", 3602},
    {"TGQ_OrClausel", 3603},
    {"TGQ_VisualField", 3604},
    {"TGQ_Abfrage", 3605},
    {"TGQ_ObjQuery", 3606},
    {"TGQ_Object", 3614},
    // RegisterDictionaryStreamClasses
    {"TWBO_CItem", 2040},
    {"TWBO_LItem", 2041},
    {"TWBO_CodeC", 2042},
    {"TWBO_LongC", 2043},
    {"TWBO_LongIdx", 2044},
    {"TWBO_DicPar", 2045},
    {"TWBO_SignDef", 2046},
    {"TWBO_CodeDIN", 2047},
    {"TWBO_DINTAB", 2048},
    {"TWBO_DIC", 2049},
    {"TWBO_DicType", 2050},
    {"TWBO_DicReg", 2051},
    {"TWBO_TreeClassEntry", 2053},
    {"TWBO_TreeClassEntries", 2054},
    {"TWBO_TreeEntry", 2055},
    {"TWBO_SortedTreeEntries", 2056},
    {"TWBO_TreeEntries", 2057},
    // RegisterInventoryStreamClasses
    {"TIVO_GenericDes", 2100},
    {"TIVO_ExtField", 2118},
    {"TIVO_STFGRP", 2101},
    {"TIVO_DATTYP", 2102},
    {"TIVO_INVTYP", 2103},
    {"TIVO_INV", 2104},
    // RegisterCompListStreamClasses
    {"TBWO_CompListEntry", 2105},
    {"TBWO_CompList", 2106},
    {"TBWO_CompListGroup", 2107},
    {"TBWO_DatTypListen", 2108},
    {"TBWO_CompListObj", 2109},
    // RegisterSelectionStreamClasses
    {"TIVO_Selector", 2130},
    {"TIVO_DatSelection", 2131},
    {"TIVO_Selections", 2132},
    {"TSVO_InvID", 2133},
    {"TIVO_Methode", 2127},
    {"TIVO_DatTypMethoden", 2128},
    {"TIVO_Methoden", 2129},
    {"TDTO_Plausibility", 2134},
    {"TDTO_FieldList", 2126},
    {"TDTO_Filter", 2120},
    {"TDTO_ColorSheme", 2121},
    {"TDTO_CalcFormula", 2122},
    {"TDTO_DatType", 2123},
    {"TDTO_SetOfOptions", 2124},
    {"TDTO_DTOptions", 2125},
    {"TBAO_ShortCut", 2150},
    // RegisterDocumentTreeStreamClasses
    {"TADCTreeEntry", 2092},
    {"TADCSortedTreeEntries", 2093},
    {"TADCDocumentTree", 2094},
    // RegisterSymbolStreamClasses
    {"TSymBase", 1600},
    {"TSymCiRect", 1601},
    {"TSymArc", 1602},
    {"TSymPoly", 1603},
    {"TSymDraw", 1604},
    {"TAllSym", 1605},
    {"TSgnDraw", 1606},
    {"TAllSgn", 1607},
    // RegisterGraphicStreamClasses
    {"TInt16Obj", 71},
    {"TSBitmap", 1559},
    {"TQL_Coll", 3000},
    {"TQLO_Layer", 3001},
    {"TQLO_Layers", 3002},
    {"TQLO_PrjSystem", 3003},
    {"TQLO_Unit", 3004},
    {"TQLO_Units", 3005},
    {"TQL_LayoutList", 3006},
    {"TQL_LayoutGroup", 3007},
    {"TQL_LayoutReport", 3008},
    {"TQL_LayoutImage", 3009},
    {"TQLO_EBasis", 3010},
    {"TQLO_EBaseRectangle", 3011},
    {"TQLO_GroupElements", 3030},
    {"TQLO_EGroup", 3031},
    {"TQLO_EText", 3018},
    {"TQLO_Text", 3037},
    {"TQLO_ESymbol", 3020},
    {"TQLO_Symbol", 3039},
    {"TQLO_EPolyPoint", 3016},
    {"TQLO_EPolyline", 3017},
    {"TQLO_PolyLine", 3036},
    {"TQLO_ELine", 3015},
    {"TQLO_Line", 3035},
    {"TQLO_ECircle", 3014},
    {"TQLO_Circle", 3034},
    {"TQLO_EEllipse", 3013},
    {"TQLO_Ellipse", 3033},
    {"TQLO_ERectangle", 3012},
    {"TQLO_Rectangle", 3032},
    {"TQLO_EPicture", 3019},
    {"TQLO_Picture", 3038},
    {"TQLO_EVarPict", 3068},
    {"TQLO_VarPict", 3069},
    {"TQLO_EDinCol", 3051},
    {"TQLO_DinCol", 3052},
    {"TQLO_EMSkala", 3060},
    {"TQLO_MSkala", 3061},
    {"TQLO_ESCText", 3058},
    {"TQLO_SCText", 3059},
    {"TQLO_EGGL", 3070},
    {"TQLO_GGL", 3071},
    {"TQLO_ESondi", 3064},
    {"TQLO_Sondi", 3065},
    {"TQLO_ESonder", 3066},
    {"TQLO_Sonder", 3067},
    {"TQLPG_LTableCol", 3072},
    {"TQLO_ELTable", 3073},
    {"TQLO_LTable", 3074},
    {"TQLO_EProben", 3056},
    {"TQLO_Proben", 3057},
    {"TQLO_Profil", 3053},
    {"TQLO_EGrundW", 3062},
    {"TQLO_Grundw", 3063},
    {"TQLO_PGElement", 3050},
    {"TQLO_EAusbau", 3054},
    {"TQLO_Ausbau", 3055},
    {"TWBO_DSTransOpt", 2052},
    {"TQLO_PSBrg", 3102},
    {"TQLO_SchnittBrg", 3103},
    {"TQLO_SLinePoint", 3104},
    {"TQLO_SScene", 3100},
    {"TQLO_SScenen", 3101},
    {"TQLO_Schnitt", 3105},
    {"TQLO_LPBrg", 3106},
    {"TQLO_LPBrgL", 3107},
    {"TQLO_PScene", 3108},
    {"TQLO_PScenen", 3109},
    {"TQLO_Plan", 3110},
    {"TCTO_QXChartBrush", 3500},
    {"TCTO_QXChartPen", 3501},
    {"TCTO_QXChartFont", 3502},
    {"TCTO_QXSeriesPointer", 3503},
    {"TCTO_QXChartWall", 3504},
    {"TCTO_QXChartGradient", 3505},
    {"TCTO_QXChartTitle", 3506},
    {"TCTO_QXChartAxisTitle", 3507},
    {"TCTO_QXChartLegend", 3508},
    {"TCTO_QXChartAxis", 3509},
    {"TCTO_QXBaseSeries", 3550},
    {"TCTO_QXPointSeries", 3551},
    {"TCTO_QXLineSeries", 3552},
    {"TCTO_QXBarSeries", 3553},
    {"TCTO_QXAreaSeries", 3554},
    {"TCTO_QXChart", 3555},
    {"TCTO_QXZeitreihe", 3556},
    {"TPALO_UsrFillEntry", 1608},
    {"TPALO_UsrFillPal", 1609},
    {"TPALO_UsrLineEntry", 1610},
    {"TPALO_UsrLinePal", 1611},
    {"TPALO_UsrFontEntry", 1612},
    {"TPALO_UsrFontPal", 1613},
    {"TPALO_UsrSymbEntry", 1614},
    {"TPALO_UsrSymbPal", 1615},
    {"TPALO_UserPals", 1616},
    // RegisterLayerQueryStreamClasses
    {"TSVQ_Classification", 3613},
    {"TSVQ_SearchDef", 3607},
    {"TSVQ_Clausel", 3608},
    {"TSVQ_Clausels", 3609},
    {"TSVQ_Layer", 3610},
    {"TSVQ_Layers", 3611},
    {"TSVQ_Klass", 3612},
    {"TSVQ_Klassen", 3620},
    {"TSVQ_Paket", 3615},
    {"TSVQ_Pakete", 3616},
    {"TSVQ_Folge", 3618},
    {"TSVQ_Folgen", 3619},
    {"TSVQ_General", 3617},
    {"TSVQ_Generals", 3621},
    {"TSVQ_Abfolge", 3623},
    {"TSVQ_Abfolgen", 3622},
    {"TSVQ_Calculation", 3626},
    {"TSVQ_Calculations", 3627},
};

// Both tests need a registry that is empty when they start: one compares the row count exactly,
// the other makes a first registration that must not collide.
class LegacyRegistration : public ::testing::Test {
 protected:
  // The lookup has to be installed before an error is raised, because the message texts compared
  // below come from it.
  void SetUp() override { SetResStrLookup(Messages); }
};

// Compares the registry row by row with kClasses, so a class that is missing, added, renumbered or
// moved shows up here. The numbers do not ascend (1556 comes before 1555, and 3037 before 3020),
// so sorting the table would break the comparison.
TEST_F(LegacyRegistration, TheGroupsRegister206ClassesInTheirOrder) {
  RegisterLegacyStreamGroups();
  const QList<TSObjectRegistration> rows = RegisteredSObjectClasses();
  // Fatal on purpose: the loop runs over the registered rows and indexes kClasses with the same
  // counter, so a longer registry would read past the end of the array.
  ASSERT_EQ(rows.size(), int(std::size(kClasses)));
  // The published count is held against the same rows, so a new class means changing the constant
  // and the table together.
  ASSERT_EQ(rows.size(), LegacyStreamClassCount);
  for (int i = 0; i < rows.size(); ++i) {
    // Adds the expected class name to a failure message in the loop, which would otherwise show
    // just two differing numbers.
    SCOPED_TRACE(kClasses[i].Name);
    EXPECT_EQ(rows[i].ID, kClasses[i].ID);
    // The name comes from the class object itself, so a row that pairs the right number with the
    // wrong class fails here although its ID matches.
    EXPECT_EQ(rows[i].Class->ClassName(), QString::fromLatin1(kClasses[i].Name));
    // Every class makes an empty instance of itself.
    std::unique_ptr<TSObject> object(rows[i].Class->Construct());
    // The unique_ptr owns the instance and destroys it before the next row is constructed. The
    // check asks for a non-null pointer; it does not compare the type of the instance.
    EXPECT_NE(object, nullptr);
  }
}

// Covers the registry's two refusals, a number already in use and a number nobody has, through
// direct calls and through the reading of an object.
TEST_F(LegacyRegistration, ANumberTakenTwiceNamesTheClassAndAnUnknownOneItsNumber) {
  // Stands outside the try block because this first registration must succeed. TColl with number
  // 50 is also the first row of the full set, so the later run of all groups meets a taken number
  // at its very first class.
  RegisterCollectionStreamClass();
  try {
    RegisterCollectionStreamClass();
    // Reached only when the call above did not throw; without it a registry that silently accepted
    // the duplicate would pass the test.
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_LegacyClassAlreadyExists);
    EXPECT_EQ(e.Message(), QStringLiteral("A class named TColl already exists."));
  }
  // The whole set refuses a second run as well.
  EXPECT_EQ(ErrorOf([] { RegisterLegacyStreamGroups(); }), QX_LegacyClassAlreadyExists);
  try {
    // 4242 lies above the highest number in kClasses, 3627. A class registered under 4242 would
    // make this check and the stream check below fail.
    GetSObjectClass(4242);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_LegacyClassNotFound);
    // The same text that can carry a class name carries the number here, since an unknown number
    // has no name to show.
    EXPECT_EQ(e.Message(), QStringLiteral("Class 4242 not found."));
  }
  // An object record of an unknown number stops the read with the same error.
  TQuarloStream s(QByteArray("\x92\x10", 2));
  // The bytes 92 10 are the number with its low byte first: 0x1092 is 4242. Nothing follows them,
  // so the lookup has to fail before any object data is asked for; otherwise the error would be
  // one about the stream's end.
  EXPECT_EQ(ErrorOf([&] { GetSObject(s); }), QX_LegacyClassNotFound);
}

}  // namespace
