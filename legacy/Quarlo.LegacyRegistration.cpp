// The registration groups of the legacy stream classes. The numbers are part of the stored
// form; within each group the classes stand in their fixed order.
#include "legacy/Quarlo.LegacyRegistration.h"

#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyDictionaries.h"
#include "legacy/Quarlo.LegacyDocumentTrees.h"
#include "legacy/Quarlo.LegacyGraphics.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "legacy/Quarlo.LegacyFilters.h"
#include "legacy/Quarlo.LegacyLocationObjects.h"
#include "legacy/Quarlo.LegacyMasks.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "legacy/Quarlo.LegacyObjectTypes.h"
#include "legacy/Quarlo.LegacyQueries.h"

// Pairs the class descriptor of T with its stored number. Naming the class as a template argument
// makes a misspelt or removed class a compile error, but nothing here checks the number, so a
// wrong one would still compile.
template <class T>
static TSObjectRegistration Row(quint16 AID) {
  return {T::StaticClass(), AID};
}

// TColl has a group of its own because loaders in several other groups read plain collections, for
// example the two lists of TLTO_LTP and the condition lists of the object queries. Its number
// comes from a shared constant instead of a literal.
void RegisterCollectionStreamClass() { RegisterSObjectClasses({Row<TColl>(SObjectID_TColl)}); }

void RegisterValidatorStreamClasses() {
  // The rows do not follow the numbers: 1556 and 1555 stand before 1554. Each number belongs to
  // the class beside it, not to the position in the list.
  RegisterSObjectClasses({Row<TVAL_RangeValid>(1556), Row<TVAL_RealValid>(1555), Row<TVAL_PictureValid>(1554),
                          Row<TVAL_LookUpValid>(1557), Row<TVAL_DictValid>(1558)});
}

// TLTO_StrEntrys has its own number although it adds nothing to TColl. As a derived class it can
// still be held by a TColl pointer such as LocStrDes. The numbers in between, such as 2073, 2082
// and 2083, belong to the filter group, so a gap here does not mean a free number.
void RegisterObjectTypeStreamClasses() {
  RegisterSObjectClasses({Row<TLTO_TblFldEntry>(2070), Row<TLTO_StrEntrys>(2071), Row<TLTO_LocType>(2076),
                          Row<TLTO_LocStrs>(2080), Row<TLTO_LTP>(2081), Row<TLTO_LocTypeVar>(2084)});
}

// Draws on two number areas: 2004 to 2008 continue directly after the location classes at 2000 to
// 2003, while 2073, 2082, 2083, 2085 and 2086 lie among the object type classes.
void RegisterFilterStreamClasses() {
  RegisterSObjectClasses({Row<TLTO_GenericDes>(2073), Row<TLTO_MaskList>(2082), Row<TLTO_MaskReg>(2083),
                          Row<TSVO_SEPEntry>(2004), Row<TSVO_SEPFltr>(2005), Row<TSVO_SEPFltrs>(2006),
                          Row<TSVO_SONFltr>(2007), Row<TSVO_SONFltrs>(2008), Row<TPJO_BasicPrjParam>(2085),
                          Row<TPJO_PrjID>(2086)});
}

void RegisterMaskStreamClasses() {
  RegisterSObjectClasses({Row<TMEntry>(2020), Row<TMaske>(2021), Row<TMasken>(2022)});
}

// Ends at 2003; the next number, 2004, is already taken by the filter group.
void RegisterLocationStreamClasses() {
  RegisterSObjectClasses(
      {Row<TSVO_LOCOBJ>(2000), Row<TSVO_ListEntry>(2001), Row<TSVO_Liste>(2002), Row<TSVO_ListData>(2003)});
}

// TGQ_Object has 3614, away from the others, because 3607 to 3613 are used by the layer-query
// classes. The common base TGQ_BasicObj has no row, as only its derived classes are stored.
void RegisterObjectQueryStreamClasses() {
  RegisterSObjectClasses({Row<TGQ_Location>(3600), Row<TGQ_InvID>(3601), Row<TGQ_AndClausel>(3602),
                          Row<TGQ_OrClausel>(3603), Row<TGQ_VisualField>(3604), Row<TGQ_Abfrage>(3605),
                          Row<TGQ_ObjQuery>(3606), Row<TGQ_Object>(3614)});
}

// The run from 2040 to 2057 skips 2052, which is given to TWBO_DSTransOpt in the graphics group.
void RegisterDictionaryStreamClasses() {
  RegisterSObjectClasses({Row<TWBO_CItem>(2040), Row<TWBO_LItem>(2041), Row<TWBO_CodeC>(2042),
                          Row<TWBO_LongC>(2043), Row<TWBO_LongIdx>(2044), Row<TWBO_DicPar>(2045),
                          Row<TWBO_SignDef>(2046), Row<TWBO_CodeDIN>(2047), Row<TWBO_DINTAB>(2048),
                          Row<TWBO_DIC>(2049), Row<TWBO_DicType>(2050), Row<TWBO_DicReg>(2051),
                          Row<TWBO_TreeClassEntry>(2053), Row<TWBO_TreeClassEntries>(2054),
                          Row<TWBO_TreeEntry>(2055), Row<TWBO_SortedTreeEntries>(2056),
                          Row<TWBO_TreeEntries>(2057)});
}

// TIVO_ExtField has 2118 because the numbers directly after 2104 belong to the comparison lists
// registered in the next function.
void RegisterInventoryStreamClasses() {
  RegisterSObjectClasses({Row<TIVO_GenericDes>(2100), Row<TIVO_ExtField>(2118), Row<TIVO_STFGRP>(2101),
                          Row<TIVO_DATTYP>(2102), Row<TIVO_INVTYP>(2103), Row<TIVO_INV>(2104)});
}

void RegisterCompListStreamClasses() {
  RegisterSObjectClasses({Row<TBWO_CompListEntry>(2105), Row<TBWO_CompList>(2106), Row<TBWO_CompListGroup>(2107),
                          Row<TBWO_DatTypListen>(2108), Row<TBWO_CompListObj>(2109)});
}

// Also serves the object queries: TGQ_ObjQuery::Load reads a TIVO_Selections, number 2132, from
// high version 2 on. The rows run in three blocks, 2130 to 2133, 2127 to 2129 and 2120 to 2126
// with 2134 among them, followed by 2150.
void RegisterSelectionStreamClasses() {
  RegisterSObjectClasses({Row<TIVO_Selector>(2130), Row<TIVO_DatSelection>(2131), Row<TIVO_Selections>(2132),
                          Row<TSVO_InvID>(2133), Row<TIVO_Methode>(2127), Row<TIVO_DatTypMethoden>(2128),
                          Row<TIVO_Methoden>(2129), Row<TDTO_Plausibility>(2134),
                          Row<TDTO_FieldList>(2126), Row<TDTO_Filter>(2120), Row<TDTO_ColorSheme>(2121),
                          Row<TDTO_CalcFormula>(2122), Row<TDTO_DatType>(2123), Row<TDTO_SetOfOptions>(2124),
                          Row<TDTO_DTOptions>(2125), Row<TBAO_ShortCut>(2150)});
}

void RegisterDocumentTreeStreamClasses() {
  RegisterSObjectClasses({Row<TADCTreeEntry>(2092), Row<TADCSortedTreeEntries>(2093), Row<TADCDocumentTree>(2094)});
}

// Uses 1600 to 1607; the palette classes of the graphics group go on from 1608.
void RegisterSymbolStreamClasses() {
  RegisterSObjectClasses({Row<TSymBase>(1600), Row<TSymCiRect>(1601), Row<TSymArc>(1602), Row<TSymPoly>(1603),
                          Row<TSymDraw>(1604), Row<TAllSym>(1605), Row<TSgnDraw>(1606), Row<TAllSgn>(1607)});
}

// The number of a drawing class cannot be worked out from that of its TQLO_E partner.
// TQLO_ERectangle 3012 and TQLO_Rectangle 3032 are 20 apart, but TQLO_EText 3018 and TQLO_Text
// 3037 only 19, since TQLO_EPolyPoint at 3016 has no partner. From 3051 on partners are
// neighbours, as with 3051 and 3052. The group also holds numbers from other areas, such as 71,
// 1559, 2052 and 1608 to 1616.
void RegisterGraphicStreamClasses() {
  RegisterSObjectClasses({Row<TInt16Obj>(71), Row<TSBitmap>(1559), Row<TQL_Coll>(3000), Row<TQLO_Layer>(3001),
                          Row<TQLO_Layers>(3002), Row<TQLO_PrjSystem>(3003), Row<TQLO_Unit>(3004),
                          Row<TQLO_Units>(3005), Row<TQL_LayoutList>(3006), Row<TQL_LayoutGroup>(3007),
                          Row<TQL_LayoutReport>(3008), Row<TQL_LayoutImage>(3009), Row<TQLO_EBasis>(3010),
                          Row<TQLO_EBaseRectangle>(3011), Row<TQLO_GroupElements>(3030), Row<TQLO_EGroup>(3031),
                          Row<TQLO_EText>(3018), Row<TQLO_Text>(3037), Row<TQLO_ESymbol>(3020),
                          Row<TQLO_Symbol>(3039), Row<TQLO_EPolyPoint>(3016), Row<TQLO_EPolyline>(3017),
                          Row<TQLO_PolyLine>(3036), Row<TQLO_ELine>(3015), Row<TQLO_Line>(3035),
                          Row<TQLO_ECircle>(3014), Row<TQLO_Circle>(3034), Row<TQLO_EEllipse>(3013),
                          Row<TQLO_Ellipse>(3033), Row<TQLO_ERectangle>(3012), Row<TQLO_Rectangle>(3032),
                          Row<TQLO_EPicture>(3019), Row<TQLO_Picture>(3038), Row<TQLO_EVarPict>(3068),
                          Row<TQLO_VarPict>(3069), Row<TQLO_EDinCol>(3051), Row<TQLO_DinCol>(3052),
                          Row<TQLO_EMSkala>(3060), Row<TQLO_MSkala>(3061), Row<TQLO_ESCText>(3058),
                          Row<TQLO_SCText>(3059), Row<TQLO_EGGL>(3070), Row<TQLO_GGL>(3071),
                          Row<TQLO_ESondi>(3064), Row<TQLO_Sondi>(3065), Row<TQLO_ESonder>(3066),
                          Row<TQLO_Sonder>(3067), Row<TQLPG_LTableCol>(3072), Row<TQLO_ELTable>(3073),
                          Row<TQLO_LTable>(3074), Row<TQLO_EProben>(3056), Row<TQLO_Proben>(3057),
                          Row<TQLO_Profil>(3053), Row<TQLO_EGrundW>(3062), Row<TQLO_Grundw>(3063),
                          Row<TQLO_PGElement>(3050), Row<TQLO_EAusbau>(3054), Row<TQLO_Ausbau>(3055),
                          Row<TWBO_DSTransOpt>(2052), Row<TQLO_PSBrg>(3102), Row<TQLO_SchnittBrg>(3103),
                          Row<TQLO_SLinePoint>(3104), Row<TQLO_SScene>(3100), Row<TQLO_SScenen>(3101),
                          Row<TQLO_Schnitt>(3105), Row<TQLO_LPBrg>(3106), Row<TQLO_LPBrgL>(3107),
                          Row<TQLO_PScene>(3108), Row<TQLO_PScenen>(3109), Row<TQLO_Plan>(3110),
                          Row<TCTO_QXChartBrush>(3500), Row<TCTO_QXChartPen>(3501), Row<TCTO_QXChartFont>(3502),
                          Row<TCTO_QXSeriesPointer>(3503), Row<TCTO_QXChartWall>(3504),
                          Row<TCTO_QXChartGradient>(3505), Row<TCTO_QXChartTitle>(3506),
                          Row<TCTO_QXChartAxisTitle>(3507), Row<TCTO_QXChartLegend>(3508),
                          Row<TCTO_QXChartAxis>(3509), Row<TCTO_QXBaseSeries>(3550),
                          Row<TCTO_QXPointSeries>(3551), Row<TCTO_QXLineSeries>(3552),
                          Row<TCTO_QXBarSeries>(3553), Row<TCTO_QXAreaSeries>(3554), Row<TCTO_QXChart>(3555),
                          Row<TCTO_QXZeitreihe>(3556), Row<TPALO_UsrFillEntry>(1608),
                          Row<TPALO_UsrFillPal>(1609), Row<TPALO_UsrLineEntry>(1610),
                          Row<TPALO_UsrLinePal>(1611), Row<TPALO_UsrFontEntry>(1612),
                          Row<TPALO_UsrFontPal>(1613), Row<TPALO_UsrSymbEntry>(1614),
                          Row<TPALO_UsrSymbPal>(1615), Row<TPALO_UserPals>(1616)});
}

// Item and list numbers follow no common rule: TSVQ_Layer 3610 comes just before its list 3611,
// TSVQ_Klass 3612 is far from 3620, and TSVQ_Abfolge 3623 comes after its list 3622. The number
// 3614 inside this range belongs to TGQ_Object. The shared bases TSVO_IDNameObj, TSVQ_IDSammlung
// and TSVQ_ObjColl have no row.
void RegisterLayerQueryStreamClasses() {
  RegisterSObjectClasses({Row<TSVQ_Classification>(3613), Row<TSVQ_SearchDef>(3607), Row<TSVQ_Clausel>(3608),
                          Row<TSVQ_Clausels>(3609), Row<TSVQ_Layer>(3610), Row<TSVQ_Layers>(3611),
                          Row<TSVQ_Klass>(3612), Row<TSVQ_Klassen>(3620), Row<TSVQ_Paket>(3615),
                          Row<TSVQ_Pakete>(3616), Row<TSVQ_Folge>(3618), Row<TSVQ_Folgen>(3619),
                          Row<TSVQ_General>(3617), Row<TSVQ_Generals>(3621), Row<TSVQ_Abfolge>(3623),
                          Row<TSVQ_Abfolgen>(3622), Row<TSVQ_Calculation>(3626), Row<TSVQ_Calculations>(3627)});
}

// Registers the groups together because stored objects reach across them: an object query contains
// plain collections and selections, and a classification of an old version contains plain
// collections. A new group must be added here to be covered by this call, and its numbers must
// differ from those of every other group, not just from its own.
void RegisterLegacyStreamGroups() {
  RegisterCollectionStreamClass();
  RegisterValidatorStreamClasses();
  RegisterObjectTypeStreamClasses();
  RegisterFilterStreamClasses();
  RegisterMaskStreamClasses();
  RegisterLocationStreamClasses();
  RegisterObjectQueryStreamClasses();
  RegisterDictionaryStreamClasses();
  RegisterInventoryStreamClasses();
  RegisterCompListStreamClasses();
  RegisterSelectionStreamClasses();
  RegisterDocumentTreeStreamClasses();
  RegisterSymbolStreamClasses();
  RegisterGraphicStreamClasses();
  RegisterLayerQueryStreamClasses();
}
