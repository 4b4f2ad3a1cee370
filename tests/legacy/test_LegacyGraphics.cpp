// Graphic documents, layout lists and scenario files of earlier versions: each version
// branch read from the fixtures that make_fixtures.py wrote, compared with what it put in.
#include <gtest/gtest.h>

#include "LegacyFixtures.h"
#include "base/EXT_EXC.h"
#include "legacy/Quarlo.LegacyGraphics.h"

using namespace legacytest;

namespace {

// Each test loads stored files into object trees and compares single fields with literal values.
// Most version rules are shown from both sides: one file lacks a field and must yield its
// fallback, and a later one stores the field and must yield the stored value. Elements are
// addressed by their stored index, which differs from file to file, so the numbers here depend on
// the order in which the fixtures were written. The CADGRF stream identifier is shared state that
// a document load changes, and the first and last tests inspect it directly.
class LegacyGraphics : public LegacyFixtureTest {
 protected:
  // Binds the CADGRF identifier so that document tests pass just a file name. Layout lists and
  // scenario files carry other identifiers and therefore call LoadFixture themselves.
  std::unique_ptr<TQL_Coll> Document(const char* AFile) { return LoadFixture<TQL_Coll>(AFile, "Quarlo20-CADGRF"); }
};

// Returns the element as T, or null after recording a failure. EXPECT is used because the fatal
// ASSERT macros need a function returning void, so the test runs on after a mismatch; a caller
// that reads several fields should assert the result first.
template <class T>
T* Element(const TQL_Coll& ADoc, int AIndex) {
  T* e = ADoc.AtAs<T>(AIndex);
  EXPECT_NE(e, nullptr) << "element " << AIndex;
  return e;
}

// The section and plan objects exist even when the file has neither, with a null BrgList inside.
// Code that handles a loaded document has to test the inner list, since a non-null parameter
// object says nothing about stored content.
TEST_F(LegacyGraphics, LowVersionOneHasEmptySectionAndPlanParameters) {
  auto doc = Document("cadgrf_lo1.qgf");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->LongName, QStringLiteral("Low version 1"));
  ASSERT_EQ(doc->Count(), 3);
  ASSERT_TRUE(doc->SchnittParams);
  EXPECT_EQ(doc->SchnittParams->BrgList, nullptr);
  EXPECT_EQ(doc->SchnittParams->Meridian, 0);
  ASSERT_TRUE(doc->PlanParams);
  EXPECT_EQ(doc->PlanParams->BrgList, nullptr);
  EXPECT_EQ(doc->AttributeDef, nullptr);
  auto* r = Element<TQLO_ERectangle>(*doc, 0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->XPos, -5);
  EXPECT_FALSE(r->DrawParam.FillSign.Transparent) << "no transparency before low version 3";
  auto* d = Element<TQLO_EDinCol>(*doc, 1);
  ASSERT_TRUE(d);
  // The fixture stores a kind that this version does not accept, so the field falls back to 0. The
  // version 9 document tested further down keeps its 5 in the same field.
  EXPECT_EQ(d->DrawParam.TrcDrvBSArt, 0) << "a sign kind above 2 before low version 9";
  EXPECT_EQ(d->DrawParam.TXFormel, QStringLiteral("$SEP3$"));
  auto* t = Element<TQLO_EText>(*doc, 2);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->TextParam.TheText, QStringLiteral("old"));
  EXPECT_EQ(t->TextParam.TheFont.lfFaceName, QStringLiteral("Arial"));
  // The version lives in the shared identifier, not in the document object, so this check has to
  // run before another CADGRF load can change it.
  EXPECT_EQ(LegacyCADGRFStmIdf().STM_LVLo, 1) << "the document stores the version it read";
}

// Version 3 lies between two limits: the section list, its scenes and fill transparency are
// already read, while the plan list still stays null.
TEST_F(LegacyGraphics, LowVersionThreeReadsTheSectionButNoPlan) {
  auto doc = Document("cadgrf_lo3.qgf");
  ASSERT_TRUE(doc);
  ASSERT_TRUE(doc->SchnittParams && doc->SchnittParams->BrgList);
  const TQLO_SchnittBrg& brg = *doc->SchnittParams->BrgList;
  ASSERT_EQ(brg.Count(), 2);
  // Stored order stands, although the key (XCoord, descending) would sort it the other way.
  EXPECT_EQ(brg.AtAs<TQLO_PSBrg>(0)->XCoord, 10.0);
  EXPECT_EQ(brg.AtAs<TQLO_PSBrg>(1)->ShortName, QStringLiteral("B2"));
  EXPECT_FALSE(doc->SchnittParams->CutNN);
  ASSERT_TRUE(doc->SchnittParams->Scenen);
  // These scenes are embedded in the document and come in with it, unlike the stand-alone scenario
  // files of the last test, which need a loading scope.
  ASSERT_EQ(doc->SchnittParams->Scenen->SceneList->Count(), 1);
  EXPECT_EQ(doc->PlanParams->BrgList, nullptr) << "plans from low version 4 on";
  EXPECT_TRUE(Element<TQLO_ERectangle>(*doc, 0)->DrawParam.FillSign.Transparent);
}

TEST_F(LegacyGraphics, PositionsAre16BitUpToLowVersion9And32BitFrom10) {
  auto old = Document("cadgrf_lo9.qgf");
  auto now = Document("cadgrf_lo10.qgf");
  ASSERT_TRUE(old && now);
  auto* r9 = Element<TQLO_ERectangle>(*old, 0);
  auto* r10 = Element<TQLO_ERectangle>(*now, 0);
  ASSERT_TRUE(r9 && r10);
  // A negative position shows that the 16-bit value is sign-extended: the same two bytes taken as
  // unsigned would give 65531.
  EXPECT_EQ(r9->XPos, -5);
  EXPECT_EQ(r9->YPos, 300);
  // The inner parentheses are needed because the preprocessor would otherwise split the braced
  // list at its commas into extra macro arguments.
  EXPECT_EQ(r9->GroupRect, (TSRect{1, 2, 3, 4}));
  // Both positions lie outside the 16-bit range of -32768 to 32767, so a narrow read cannot pass
  // by luck: 100000 would wrap to -31072 and -70000 to -4464.
  EXPECT_EQ(r10->XPos, 100000);
  EXPECT_EQ(r10->YPos, -70000);
  EXPECT_EQ(r10->XWide, 50);
  EXPECT_EQ(r10->RXPos, 1.5);
  EXPECT_EQ(old->PrjSystem->PrjParams.PapX, 2100);
  EXPECT_EQ(now->PrjSystem->PageParams.PageFY, 297);
  // The two files do not hold the same elements: the line is at index 2 in the old document and at
  // index 1 in the new one, because the circle is in the old one alone.
  EXPECT_EQ(Element<TQLO_ECircle>(*old, 1)->Radius, 30);
  EXPECT_EQ(Element<TQLO_ELine>(*old, 2)->AttrDS, nullptr);
  EXPECT_EQ(Element<TQLO_ELine>(*now, 1)->DrawParam.PenColor, 0xABCDEFu);
  // The plan and section fields of low version 9 and above.
  EXPECT_TRUE(old->PlanParams->Sueden);
  EXPECT_TRUE(old->SchnittParams->CutNN);
  EXPECT_EQ(old->SchnittParams->CutNNValue, 99.5);
  // An empty string is the fallback here. The version 14 document yields "$NN$" for the same
  // field.
  EXPECT_EQ(old->SchnittParams->CalcNNVar, QString());
  EXPECT_EQ(old->SchnittParams->HorScale, 1000.0);
}

// The version 9 half checks mostly substituted values. The version 10 half reads four of the same
// fields with other numbers, which proves that the defaults are not simply applied to every
// document.
TEST_F(LegacyGraphics, ColumnDefaultsOfOldDocuments) {
  auto doc = Document("cadgrf_lo9.qgf");
  ASSERT_TRUE(doc);
  EXPECT_EQ(Element<TQLO_EDinCol>(*doc, 3)->DrawParam.TrcDrvBSArt, 5) << "kept from low version 9 on";
  const TQLPG_LTableParam& table = Element<TQLO_ELTable>(*doc, 4)->DrawParam;
  // All four margins carry the same 7 in this document, whereas the version 14 table gives 7, 11,
  // 12 and 13, so a mix-up between the sides would show up there and not here.
  EXPECT_EQ(table.TopMargin, 7);
  EXPECT_EQ(table.BottomMargin, 7);
  EXPECT_EQ(table.LeftMargin, 7);
  EXPECT_EQ(table.RightMargin, 7);
  EXPECT_EQ(table.ReportDefs, nullptr);
  ASSERT_EQ(table.ColDefs->Count(), 1);
  EXPECT_EQ(table.ColDefs->AtAs<TQLPG_LTableCol>(0)->TrcNumb, 2) << "the second of the two bytes";
  ASSERT_TRUE(table.MessSelections);
  EXPECT_EQ(table.MessSelections->Count(), 1) << "a new selection collection gets one selection";
  const TQLPG_EProbenDP& samples = Element<TQLO_EProben>(*doc, 5)->DrawParam;
  EXPECT_EQ(samples.TrcDrvPBWide, 20);
  EXPECT_EQ(samples.TrcDrvTxAlign, 3);
  EXPECT_EQ(Element<TQLO_EMSkala>(*doc, 6)->DrawParam.MSFact, 1.0);
  const TQLPG_ESondiDP& sounding = Element<TQLO_ESondi>(*doc, 7)->DrawParam;
  EXPECT_EQ(sounding.SOPointWideX, 10);
  EXPECT_EQ(sounding.SOPointWideY, 6);
  // The caption font has no value of its own in this version and follows another font of the
  // element. In version 14 it reads "Times".
  EXPECT_EQ(sounding.SOCaptFont.lfFaceName, QStringLiteral("Courier")) << "a copy of the grid font";
  EXPECT_EQ(sounding.SymbParam.SymbTab, QStringLiteral("QUARDEF"));
  EXPECT_EQ(sounding.GittFill.PenInd, 0);
  EXPECT_EQ(sounding.MessSelections->Count(), 1);
  EXPECT_EQ(sounding.SecMessSelections->Count(), 1);
  auto* picture = Element<TQLO_EPicture>(*doc, 8);
  EXPECT_EQ(picture->PictParam.BildType, 5);
  EXPECT_EQ(picture->PictParam.AnName, QStringLiteral("LOGO.BMP"));
  EXPECT_EQ(picture->PictParam.MonoColor, 0x808080u);

  // The same element types sit at lower indexes in this file: samples at 2 instead of 5, the scale
  // at 3 instead of 6 and the sounding at 4 instead of 7.
  auto now = Document("cadgrf_lo10.qgf");
  ASSERT_TRUE(now);
  EXPECT_EQ(Element<TQLO_EProben>(*now, 2)->DrawParam.TrcDrvPBWide, 25);
  EXPECT_EQ(Element<TQLO_EProben>(*now, 2)->DrawParam.TrcDrvTxAlign, 2);
  EXPECT_EQ(Element<TQLO_EMSkala>(*now, 3)->DrawParam.MSFact, 2.5);
  EXPECT_EQ(Element<TQLO_ESondi>(*now, 4)->DrawParam.SOPointWideX, 4);
}

TEST_F(LegacyGraphics, LowVersion14ReadsAttributesMarginsSelectionsChartsAndProfiles) {
  auto doc = Document("cadgrf_lo14.qgf");
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->Count(), 7);
  // The attribute is held through a base pointer. dynamic_cast gives null both for a missing
  // object and for one of another class, so the single assertion after it covers both cases.
  auto* attr = dynamic_cast<TInt16Obj*>(doc->AttributeDef.get());
  ASSERT_TRUE(attr);
  EXPECT_EQ(attr->Wert, 14);
  auto* lineAttr = dynamic_cast<TInt16Obj*>(Element<TQLO_ELine>(*doc, 0)->AttrDS.get());
  ASSERT_TRUE(lineAttr);
  EXPECT_EQ(lineAttr->Wert, 4711);
  const TQLPG_LTableParam& table = Element<TQLO_ELTable>(*doc, 1)->DrawParam;
  // Comparing the margins as one list shows all four values together when one is wrong, which
  // makes swapped sides easy to recognise.
  EXPECT_EQ((QList<int>{table.TopMargin, table.BottomMargin, table.LeftMargin, table.RightMargin}),
            (QList<int>{7, 11, 12, 13}));
  EXPECT_EQ(table.PBArten, QStringLiteral("KP"));
  const TQLPG_ESondiDP& sounding = Element<TQLO_ESondi>(*doc, 2)->DrawParam;
  // A newer document normally supplies its own width, as the 4 from version 10 shows. A stored
  // value that is too small is replaced by the same 10 that version 9 documents get.
  EXPECT_EQ(sounding.SOPointWideX, 10) << "below 1";
  EXPECT_EQ(sounding.SecSondiName, QStringLiteral("CPT2"));
  EXPECT_EQ(sounding.SODiffKomma, 3);
  EXPECT_EQ(sounding.SOCaptFont.lfFaceName, QStringLiteral("Times"));
  // Both selection collections end up with one entry, but for different reasons: this one was
  // stored, as its name proves, while the secondary one was stored empty and filled up on reading.
  ASSERT_EQ(sounding.MessSelections->Count(), 1);
  EXPECT_EQ(sounding.MessSelections->AtAs<TIVO_DatSelection>(0)->IV_Name, QStringLiteral("Groundwater"));
  EXPECT_EQ(sounding.SecMessSelections->Count(), 1) << "a stored empty one gets one selection";
  const TQLBT_PictParam& bitmap = Element<TQLO_EPicture>(*doc, 3)->PictParam;
  EXPECT_EQ(bitmap.BildType, 1);
  ASSERT_TRUE(bitmap.AnBitmap);
  EXPECT_EQ(bitmap.AnBitmap->FSize, 5);
  EXPECT_EQ(bitmap.AnBitmap->FImage, QByteArray("BM\x01\x02\x03", 5));

  auto* gl = Element<TQLO_EGGL>(*doc, 4);
  ASSERT_TRUE(gl);
  // GRFChartType names the kind of chart and GRFChart holds the object through a base pointer. The
  // tag and the class must agree, so the cast below is asserted before its fields are read.
  EXPECT_EQ(gl->GRFChartParam.GRFChartType, grf_GGLChart);
  auto* chart = dynamic_cast<TCTO_QXZeitreihe*>(gl->GRFChartParam.GRFChart.get());
  ASSERT_TRUE(chart);
  // The two dates lie on either side of a limit. 693595 is moved down by 693594 to 1, while 693594
  // itself is left alone; if the limit were included, LastDate would become 0.
  EXPECT_EQ(chart->FirstDate, 1.0) << "693595 reads 1";
  EXPECT_EQ(chart->LastDate, 693594.0) << "693594 stays";
  EXPECT_EQ(chart->ChartType, 2);
  ASSERT_TRUE(chart->Foot && chart->Foot->Font);
  // Style flags are separate bytes, and being nonzero is not enough to set one. Bold and
  // strike-out arrive, and the byte holding 2 adds no third flag to the set.
  EXPECT_EQ(chart->Foot->Font->Style, fsBold | fsStrikeOut) << "a style byte 2 sets nothing";
  ASSERT_TRUE(chart->Foot->Text);
  EXPECT_EQ(chart->Foot->Text->Count(), 1);
  EXPECT_EQ(chart->Gradient->Direction, gdFromCenter);
  ASSERT_EQ(chart->SeriesList->Count(), 1);
  auto* series = chart->SeriesList->AtAs<TCTO_QXLineSeries>(0);
  ASSERT_TRUE(series);
  EXPECT_EQ(series->DatTypDesc, QStringLiteral("GW"));
  EXPECT_EQ(series->InvId, QStringLiteral("P01000100010001"));
  EXPECT_TRUE(series->Stairs);
  EXPECT_EQ(chart->Comment, QStringLiteral("chart comment"));

  auto* profile = Element<TQLO_Profil>(*doc, 5);
  ASSERT_TRUE(profile && profile->PGParams.ThePrjID);
  EXPECT_EQ(profile->PGParams.ThePrjID->PrjId, QStringLiteral("P01"));
  EXPECT_EQ(profile->PGParams.ThePrjID->DBIdent, QStringLiteral("C:\\data\\p.mdb"));
  // The list object is present although it holds no entries, so it can be used without a null
  // test.
  EXPECT_EQ(profile->PGParams.ThePrjID->ExtPrjInfo->Count(), 0);
  EXPECT_EQ(profile->PGParams.ActLocID, 77);
  EXPECT_EQ(profile->PGParams.ActINVID, QStringLiteral("P01000770010001"));
  EXPECT_EQ(profile->PGParams.ScaleVon, QStringLiteral("GOK"));
  EXPECT_FALSE(profile->PGParams.VertAlign);
  EXPECT_TRUE(profile->PGParams.UserBreak);
  EXPECT_EQ(profile->PGParams.UserBreakD, 2.5);
  ASSERT_TRUE(profile->TheObjects);
  EXPECT_EQ(profile->TheObjects->Count(), 1);
  // A group keeps its children in its own TheObjects, where the index starts again at 0. They are
  // not part of the document's count of 7.
  auto* group = Element<TQLO_Rectangle>(*doc, 6);
  ASSERT_TRUE(group && group->TheObjects);
  EXPECT_NE(group->TheObjects->AtAs<TQLO_ERectangle>(0), nullptr);
  EXPECT_EQ(doc->SchnittParams->CalcNNVar, QStringLiteral("$NN$"));
}

// The layer query fields are read from the version 15 file first, then the version 9 file shows
// what they hold when nothing was stored: the query is off and its sign has default colours.
TEST_F(LegacyGraphics, LowVersion15ReadsLayerQuerySignsAndPictureTypes) {
  auto doc = Document("cadgrf_lo15.qgf");
  ASSERT_TRUE(doc);
  const TQLPG_EDinColDP& layers = Element<TQLO_EDinCol>(*doc, 0)->DrawParam;
  EXPECT_TRUE(layers.SignSVQuery);
  EXPECT_EQ(layers.SVQueryField, QStringLiteral("FIELD"));
  EXPECT_EQ(layers.SVQuerySign.SignNr1, 4);
  EXPECT_EQ(layers.SVQueryFile, QStringLiteral("QUERY.QLQ"));
  EXPECT_EQ(layers.SVQueryID, 33);
  // BildType tells which member holds the picture: kind 1 filled AnBitmap in the version 14
  // document, and kind 4 fills AnJPG here. PictureType is a separate number inside AnJPG.
  const TQLBT_PictParam& jpg = Element<TQLO_EPicture>(*doc, 1)->PictParam;
  EXPECT_EQ(jpg.BildType, 4);
  EXPECT_EQ(jpg.AnJPG.PictureType, 2);
  // The length comes from the terminating zero, which works because the data has no zero byte. The
  // second hex escape ends before J, since J is not a hex digit.
  EXPECT_EQ(jpg.AnJPG.Data, QByteArray("\xff\xd8JPEG"));

  auto old = Document("cadgrf_lo9.qgf");
  ASSERT_TRUE(old);
  const TQLPG_EDinColDP& plain = Element<TQLO_EDinCol>(*old, 3)->DrawParam;
  EXPECT_FALSE(plain.SignSVQuery);
  EXPECT_EQ(plain.SVQuerySign.BackCol, 16777215u) << "the default query sign";
}

TEST_F(LegacyGraphics, LayersKeepTheStoredOrderAndRefuseADuplicateOnInsert) {
  auto doc = Document("cadgrf_lo9.qgf");
  ASSERT_TRUE(doc && doc->GraphLayer);
  TQLO_Layers& layers = *doc->GraphLayer;
  ASSERT_EQ(layers.Count(), 3);
  EXPECT_EQ(layers.AtAs<TQLO_Layer>(0)->Name, QStringLiteral("Top"));
  EXPECT_EQ(layers.AtAs<TQLO_Layer>(1)->Name, QStringLiteral("Hidden"));
  EXPECT_TRUE(layers.AtAs<TQLO_Layer>(0)->IsVisible());
  EXPECT_FALSE(layers.AtAs<TQLO_Layer>(1)->IsVisible());
  EXPECT_FALSE(layers.AllowDups());
  auto* again = new TQLO_Layer();
  again->Name = QStringLiteral("Hidden");
  // A refused insert destroys the object passed in, so the pointer must be neither deleted nor
  // used after this call.
  EXPECT_FALSE(layers.Insert(again)) << "freed, not kept";
  EXPECT_EQ(layers.Count(), 3);
  // Units keep their stored order (a larger factor sorts first).
  ASSERT_EQ(doc->PrjSystem->PosUnits->Count(), 2);
  EXPECT_EQ(doc->PrjSystem->PosUnits->AtAs<TQLO_Unit>(0)->ProjectionUnitName, QStringLiteral("km"));
  // Search gets a pointer to the bare key, here the factor, instead of a unit object. Starting at
  // -1 makes sure that the 1 was written by Search: the larger "km" is at 0 and the metre follows
  // it.
  int index = -1;
  const double metre = 1.0;
  EXPECT_TRUE(doc->PrjSystem->PosUnits->Search(&metre, index));
  EXPECT_EQ(index, 1);
}

// BildType tells later code which picture member to use, so it must not keep the kind from the
// stream once loading the data has failed. The bytes are built by hand and read straight into the
// parameter object, with no file header.
TEST_F(LegacyGraphics, APictureWhoseDataFailsLeavesNoPictureKind) {
  // Kind 4, two ignored bytes, then a picture length beyond the data.
  QByteArray bytes("\x04\x00\x00", 3);
  // The four length bytes are little-endian and give 16, but just 3 bytes follow. The explicit
  // sizes are needed because the literals contain zero bytes that would otherwise end them.
  bytes += QByteArray("\x10\x00\x00\x00", 4) + QByteArray("abc");
  TQuarloStream s(bytes);
  TSReader r(s);
  TQLBT_PictParam picture;
  // Checking that the read raised comes first, because a BildType of 0 alone could also mean that
  // nothing had been read yet.
  EXPECT_NE(ErrorOf([&] { picture.Read(r); }), 0);
  EXPECT_EQ(picture.BildType, 0);
  // Kind 1 with a bitmap whose size is beyond the data.
  QByteArray bitmap("\x01\x17\x06", 3);
  // This size is 2147483647, the largest signed 32-bit value, with no data behind it, so the
  // reader has to fail on the missing bytes.
  bitmap += QByteArray("\xff\xff\xff\x7f", 4);
  TQuarloStream s2(bitmap);
  TSReader r2(s2);
  TQLBT_PictParam picture2;
  EXPECT_NE(ErrorOf([&] { picture2.Read(r2); }), 0);
  EXPECT_EQ(picture2.BildType, 0);
}

// Versions 12 and 13 lie on either side of the limit. The older list still owns three real, empty
// collections, so callers can count them without a null test.
TEST_F(LegacyGraphics, LayoutListsOfLowVersion12HaveEmptyGroupsReportsAndImages) {
  auto old = LoadFixture<TQL_LayoutList>("laylst_lo12.qll", "Quarlo20-LAYLST");
  auto now = LoadFixture<TQL_LayoutList>("laylst_lo13.qll", "Quarlo20-LAYLST");
  ASSERT_TRUE(old && now);
  EXPECT_EQ(old->CodeWord1, 7);
  EXPECT_EQ(old->CodeWord2, 8);
  ASSERT_TRUE(old->LayoutGroups && old->LayoutReports && old->LayoutImages);
  EXPECT_EQ(old->LayoutGroups->Count() + old->LayoutReports->Count() + old->LayoutImages->Count(), 0);
  ASSERT_EQ(now->LayoutGroups->Count(), 1);
  EXPECT_EQ(now->LayoutGroups->AtAs<TQL_LayoutGroup>(0)->GroupName, QStringLiteral("Group A"));
  EXPECT_EQ(now->LayoutReports->AtAs<TQL_LayoutReport>(0)->ReportName, QStringLiteral("Report A"));
  const TQL_LayoutImage* image = now->LayoutImages->AtAs<TQL_LayoutImage>(0);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Image.PictureType, 1);
  EXPECT_EQ(image->Image.Data, QByteArray("PNG"));
}

TEST_F(LegacyGraphics, AScenarioFileReadOnItsOwnReadsByItsOwnVersion) {
  // The shared document version is set to 18 as a marker. If a version 4 scenario were read by it,
  // the branches for old scenes would be skipped and the fallback values below would not appear.
  TSTMIdf& cadgrf = LegacyCADGRFStmIdf();
  cadgrf.STM_LVHi = 0;
  cadgrf.STM_LVLo = 18;
  {
    // The scope must be alive during every scenario load in this block. Its end at the closing
    // brace is part of the test, because the flag is checked right after it.
    TLegacySceneLoadingScope loading;
    auto old = LoadFixture<TQLO_SScenen>("sscene_lo4.qss", "Quarlo20-SSCENE");
    ASSERT_TRUE(old && old->SceneList);
    ASSERT_EQ(old->SceneList->Count(), 2);
    const TQLO_SScene* scene = old->SceneList->AtAs<TQLO_SScene>(1);
    EXPECT_EQ(scene->ScName, QStringLiteral("Scene B"));
    EXPECT_EQ(scene->SonderP.SpezCode, 16) << "the default special column of old scenes";
    EXPECT_EQ(scene->SonderP.TXFont.lfFaceName, QStringLiteral("Arial"));
    // Automatic distances are switched on because none were stored. The version 18 plan below does
    // store them, and its last checked entry, index 8, reads 9.
    EXPECT_TRUE(scene->Columns.AusbauP.ASBAutoDist) << "no distances before low version 8";
    EXPECT_EQ(scene->Columns.AusbauP.ASBDistanzen[0], 0);
    ASSERT_TRUE(scene->Columns.AusbauP.TXTransOpt);
    EXPECT_EQ(scene->Columns.AusbauP.TXTransOpt->AtAs<TWBO_DSTransOpt>(0)->TransKey, QStringLiteral("KEY"));
    EXPECT_EQ(scene->Columns.ProbenP.TrcDrvPBWide, 20);
    EXPECT_EQ(cadgrf.STM_LVLo, 18) << "the document version is back after the read";
    auto now = LoadFixture<TQLO_SScenen>("sscene_lo5.qss", "Quarlo20-SSCENE");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->SceneList->AtAs<TQLO_SScene>(0)->SonderP.SpezCode, 21);
    auto plan = LoadFixture<TQLO_PScenen>("pscene_lo18.qps", "Quarlo20-PSCENE");
    ASSERT_TRUE(plan && plan->SceneList);
    const TQLO_PScene* p = plan->SceneList->AtAs<TQLO_PScene>(0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ScName, QStringLiteral("Plan A"));
    EXPECT_EQ(p->LPSymP.SymFld, QStringLiteral("SYMFLD"));
    EXPECT_EQ(p->LPRahmP.GittStep, 100.0);
    EXPECT_EQ(p->Columns.AusbauP.ASBDistanzen[8], 9);
  }
  // Leaving the block has cleared the flag, and three loads with different file versions have left
  // the document version at its marker value.
  EXPECT_FALSE(LegacySceneLoadingFlag());
  EXPECT_EQ(cadgrf.STM_LVLo, 18);
}

}  // namespace
