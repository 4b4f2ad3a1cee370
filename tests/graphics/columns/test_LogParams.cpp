// The stored parameters of a borehole log: the data source's document rule, the defaults of
// a new log, the sub-layer selectors per configuration type with the codes that choose
// them, the selection list against the system's object types, the defaults that apply to
// new children only, the operation parameters emptied before storing, and the text macro
// per language (the user-interface language pinned in each case).
#include <gtest/gtest.h>

#include "base/StringList.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "objectmodel/FakeViewHandlers.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "support/TestSupport.h"

namespace {

// Base of the tests here. SetUp runs before every test case, so registering the column classes has
// to tolerate being repeated within one process.
class LogParams : public ::testing::Test {
 protected:
  void SetUp() override { RegisterGraphicColumnClasses(); }
  // Stores A as bytes and reads them into a newly created root of the same type, so a caller can
  // tell a stored value from a default by setting something the defaults don't contain. The load
  // is checked with EXPECT because gtest's ASSERT macros need a function returning void; after a
  // failed load the test carries on with the copy as it stands.
  template <class T>
  static TQuarloPtr<T> RoundTrip(T& A) {
    const QByteArray bytes = A.SaveQuarloClassToBytes();
    TQuarloPtr<T> copy = T::CreateRoot();
    EXPECT_TRUE(copy->LoadQuarloClassFromBytes(bytes));
    return copy;
  }
};

// The match is a case-sensitive prefix test: ">DOCPICS" passes because it begins with ">DOC",
// while ">doc" fails on case, " >DOC" on its leading blank and the empty string for want of a
// prefix.
TEST_F(LogParams, OnlyADataSourceBeginningWithTheExactLettersBuildsFromDocuments) {
  const struct {
    const char* Source;
    bool Documents;
  } cases[] = {{">DOC", true}, {">DOCPICS", true}, {">doc", false}, {" >DOC", false}, {"LAYERS", false}, {"", false}};
  TQuarloPtr<TGClass_LogDataSource> ds = TGClass_LogDataSource::CreateRoot();
  EXPECT_EQ(ds->MFrameObjIndex(), 1);
  for (const auto& c : cases) {
    ds->SetDataSource(QString::fromLatin1(c.Source));
    EXPECT_EQ(ds->BuildFromDocuments(), c.Documents) << c.Source;
  }
}

TEST_F(LogParams, ANewLogDrawsLayersMainLayersAndConsistencyOnly) {
  TQuarloPtr<TGClass_Log> log = TGClass_Log::CreateRoot();
  TGClass_LogGraphic* g = log->LogGraphic();
  EXPECT_EQ(g->DrawType(), dlogdt_Borhole);
  EXPECT_TRUE(g->LogLayers()->DrawLayers());
  EXPECT_TRUE(g->MainLayers()->DrawMainLayers());
  EXPECT_TRUE(g->LogSpecialElements()->LogPlasticity()->DrawPlasticity());
  EXPECT_FALSE(g->SubLayers()->DrawSubLayers());
  EXPECT_FALSE(g->LogSpecialElements()->LogLines()->DrawLines());
  EXPECT_FALSE(g->LogSpecialElements()->LogFilters()->DrawFilters());
  EXPECT_TRUE(g->LogLayers()->LogWidthAuto());
  EXPECT_EQ(log->LogText()->LogTextMacro()->TextType(), TWB_WhatText::Klartext);
  EXPECT_EQ(log->LogText()->LogTextOptions()->Decimals(), 2);
  // Property 1 of the root stays unused.
  EXPECT_EQ(log->GetChildObject(1), nullptr);
  EXPECT_NE(log->GetChildObject(2), nullptr);
}

TEST_F(LogParams, EachConfigurationTypeAnswersFromItsFamily) {
  TQuarloPtr<TGClass_SubLayers> sub = TGClass_SubLayers::CreateRoot();
  // The five offsets differ, so the number that comes back shows which family answered; 33, for
  // example, can only have come from the Q3 layers. The symbol offsets are left alone, so the 80
  // and 0 expected for them are defaults.
  sub->SubLayersRAVO()->SubLayersRAVOLayers()->SetXOffset(11);
  sub->SubLayersQ1()->SubLayersQ1Layers()->SetXOffset(22);
  sub->SubLayersQ3()->SubLayersQ3Layers()->SetXOffset(33);
  sub->SubLayersR1()->SubLayersR1Layers()->SetXOffset(44);
  sub->SubLayersZ1()->SubLayersZ1Layers()->SetXOffset(55);
  const struct {
    TSubLayerConfigType Type;
    qint32 AreaOffset;        // -1: no area column
    qint32 SymbolOffset;      // -1: no symbols
  } cases[] = {
      {slcft_empty, -1, -1}, {slcft_ravo, 11, 80},   {slcft_bisbay, -1, -1},   {slcft_q1, 22, -1},
      {slcft_q3, 33, -1},    {slcft_r1, 44, -1},     {slcft_z1, 55, 0},        {slcft_rivazuzo, 55, 0},
      {slcft_ENISO, 55, 0},  {slcft_sep3, 55, 0},    {slcft_me, 33, -1},       {slcft_OENB4400, 55, 0},
      {slcft_ENISO002, 55, 0},
  };
  // One object passes through all the types, so a selector has to follow the type set last while
  // the families keep their offsets. Several types share a family: slcft_me answers 33 from Q3,
  // and slcft_rivazuzo, slcft_ENISO, slcft_sep3, slcft_OENB4400 and slcft_ENISO002 answer 55 from
  // Z1.
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Type));
    sub->SetConfigType(c.Type);
    EXPECT_EQ(sub->GetDrawAreaComponents(), c.AreaOffset >= 0);
    // A type without an area column gives offset 0, not -1, so the offset alone can't tell a
    // missing column from one at the left edge; GetDrawAreaComponents decides that.
    EXPECT_EQ(sub->GetAreaXOffset(), std::max(0, c.AreaOffset));
    // The borders are a null pointer for types without an area column, so code using them must
    // test the pointer or ask GetDrawAreaComponents first. The sign outline of the symbols follows
    // the same rule.
    EXPECT_EQ(sub->GetAreaLayerBorders() != nullptr, c.AreaOffset >= 0);
    EXPECT_EQ(sub->GetDrawSymbolComponents(), c.SymbolOffset >= 0);
    EXPECT_EQ(sub->GetSymbolSignOutLine() != nullptr, c.SymbolOffset >= 0);
    // For slcft_z1 the 0 is a real offset with symbols present; for slcft_q1 it means there are
    // none. The width tells them apart, 40 against 0.
    EXPECT_EQ(sub->GetSymbolXOffset(), std::max(0, c.SymbolOffset));
    EXPECT_EQ(sub->GetSymbolXWide(), c.SymbolOffset >= 0 ? 40 : 0);
  }
}

TEST_F(LogParams, ObjectTypeCodesChooseTheirConfigurationWithoutRegardToCase) {
  const struct {
    const char* Code;
    TSubLayerConfigType Type;
  } cases[] = {{"ABDBHLUG", slcft_ravo}, {"abdbhlug", slcft_ravo},    {"AlgBrLp", slcft_ravo},
               {"BOBISBAY", slcft_bisbay}, {"GTBORLOG", slcft_q1},    {"UGBORLOG", slcft_q1},
               {"MEBORLOG", slcft_me},   {"RIVAZUZO", slcft_rivazuzo}, {"GSANHA", slcft_sep3},
               {"ABDBSEP3", slcft_sep3}, {"OENB4400", slcft_OENB4400}, {"ENISO002", slcft_ENISO002},
               {"UNKNOWN", slcft_empty}, {"", slcft_empty}};
  TQuarloPtr<TGClass_SubLayers> sub = TGClass_SubLayers::CreateRoot();
  for (const auto& c : cases) {
    // No code in the table leads to slcft_z1, so setting it first proves that an unknown or empty
    // code yields slcft_empty and does not fall back to the type currently set.
    sub->SetConfigType(slcft_z1);
    EXPECT_EQ(sub->GetConfigTypeByDesc(QString::fromLatin1(c.Code)), c.Type) << c.Code;
  }
}

TEST_F(LogParams, TheSelectionListOffersTheDefinedTypesAndPointsAtTheLastOfTheCurrentType) {
  CreateSystemObjectTypeDefinitions();
  // The definitions are global, so the guard frees them on every way out, including the early
  // return of a failing ASSERT, and later tests don't inherit them.
  const auto freeDefinitions = qScopeGuard([] { FreeSystemObjectTypeDefinitions(); });
  TQuarloPtr<TGClass_SubLayers> sub = TGClass_SubLayers::CreateRoot();
  sub->SetConfigType(slcft_ravo);
  {
    TStringList list;
    // With no types defined yet, the list still holds one empty entry, and the index points at it
    // even though the current type is slcft_ravo.
    EXPECT_EQ(sub->GetConfigTypeList(list), 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], QString());
  }
  // ALGBRLP is deliberately added before ABDBHLUG, the reverse of the order expected in the list,
  // so a list that merely followed the definitions would fail.
  for (const char* code : {"ALGBRLP", "ABDBHLUG", "ABDBSEP3", "GSANHA", "GTBORLOG"}) {
    TGClass_ObjectType* t = SystemObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(QLatin1String(code));
    t->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Type ") + QLatin1String(code));
  }
  TStringList list;
  // Five types are defined and four are offered, which with the empty entry at 0 makes a count of
  // 5. ABDBHLUG at 1 and ALGBRLP at 2 both stand for slcft_ravo, and the later one wins, so the
  // index is 2.
  const qint32 index = sub->GetConfigTypeList(list);
  // The list order, not the order of definition; GTBORLOG is accepted but not offered.
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list[1], QStringLiteral("Type ABDBHLUG [ABDBHLUG]"));
  EXPECT_EQ(list[2], QStringLiteral("Type ALGBRLP [ALGBRLP]"));
  EXPECT_EQ(index, 2);
  // GSANHA and ABDBSEP3 both stand for slcft_sep3; ABDBSEP3 comes later in the list, so the index
  // is 4.
  sub->SetConfigType(slcft_sep3);
  TStringList sep3;
  EXPECT_EQ(sub->GetConfigTypeList(sep3), 4);
  EXPECT_EQ(sep3[4], QStringLiteral("Type ABDBSEP3 [ABDBSEP3]"));
}

TEST_F(LogParams, FamilyDefaultsApplyToNewChildrenAndLoadedOnesKeepTheirValues) {
  TQuarloPtr<TGClass_SubLayers> sub = TGClass_SubLayers::CreateRoot();
  // New: the RAVO area column without sides, the Q1 one without boundaries.
  EXPECT_EQ(sub->SubLayersRAVO()->SubLayersRAVOLayers()->LayerBorders()->Sides()->Style(), 0);
  EXPECT_EQ(sub->SubLayersRAVO()->SubLayersRAVOLayers()->LayerBorders()->Boundaries()->Style(), 1);
  EXPECT_EQ(sub->SubLayersQ1()->SubLayersQ1Layers()->LayerBorders()->Sides()->Style(), 1);
  EXPECT_EQ(sub->SubLayersQ1()->SubLayersQ1Layers()->LayerBorders()->Boundaries()->Style(), 0);
  EXPECT_EQ(sub->SubLayersQ3()->SubLayersQ3Layers()->LayerBorders()->Sides()->Style(), 0);
  EXPECT_EQ(sub->SubLayersQ3()->SubLayersQ3Layers()->LayerBorders()->Boundaries()->Style(), 0);
  EXPECT_EQ(sub->SubLayersBISBAY()->SubLayersBISBAYLines()->Wechselfolge()->Style(), 3);
  EXPECT_EQ(sub->SubLayersBISBAY()->SubLayersBISBAYLines()->Abfolge()->Style(), 0);
  EXPECT_EQ(sub->SubLayersBISBAY()->SubLayersBISBAYParams()->MinBlockHeight(), 200);
  EXPECT_EQ(sub->SubLayersZ1()->SubLayersZ1Symbols()->XOffset(), 0);
  EXPECT_EQ(sub->SubLayersRAVO()->SubLayersRAVOSymbols()->XOffset(), 80);

  // Each value set here differs from its family default: the sides go from 0 to 2, Abfolge from 0
  // to 1 and the Z1 symbol offset from 0 to 7. If the defaults were applied after loading, the
  // copy would show 0 again in all three places.
  sub->SubLayersRAVO()->SubLayersRAVOLayers()->LayerBorders()->Sides()->SetStyle(2);
  sub->SubLayersBISBAY()->SubLayersBISBAYLines()->Abfolge()->SetStyle(1);
  sub->SubLayersZ1()->SubLayersZ1Symbols()->SetXOffset(7);
  TQuarloPtr<TGClass_SubLayers> loaded = RoundTrip(*sub);
  EXPECT_EQ(loaded->SubLayersRAVO()->SubLayersRAVOLayers()->LayerBorders()->Sides()->Style(), 2);
  EXPECT_EQ(loaded->SubLayersBISBAY()->SubLayersBISBAYLines()->Abfolge()->Style(), 1);
  EXPECT_EQ(loaded->SubLayersZ1()->SubLayersZ1Symbols()->XOffset(), 7);
}

TEST_F(LogParams, AnOperationOtherThanGeothermicIsStoredWithEmptyParameters) {
  // Both runs store one parameter value and differ only in the operation type, so the sizes 0 and
  // 1 after loading depend on the type alone.
  for (TLayerQueryOperationType type : {dloglct_classification, dloglct_geothermic}) {
    TQuarloPtr<TGClass_LogLayerQueryOperation> op = TGClass_LogLayerQueryOperation::CreateRoot();
    op->OperationParams()->AddClassToCollection(TGClass_InputPropertyValue::StaticClass());
    // Makes sure there is something to lose; without it an empty list after loading would prove
    // nothing about the emptying.
    ASSERT_EQ(op->OperationParams()->Values().size(), 1);
    op->SetOperationType(type);
    TQuarloPtr<TGClass_LogLayerQueryOperation> loaded = RoundTrip(*op);
    EXPECT_EQ(loaded->OperationParams()->Values().size(), type == dloglct_geothermic ? 1 : 0) << int(type);
  }
  // The engine's numbers are written out as literals, so a changed mapping from the operation
  // types shows up here.
  EXPECT_EQ(LayerQueryEngineOperation(dloglct_geothermic), 4);
  EXPECT_EQ(LayerQueryEngineOperation(dloglct_profiletype), 2);
}

TEST_F(LogParams, AMacroStoredWithoutLanguagesBecomesTheMacroOfTheLanguageInUse) {
  QByteArray bytes;
  {
    // Builds the old form: the text stands only in property 2 and the language strings are empty.
    // The object is gone before loading begins, so just the bytes carry over.
    TQuarloPtr<TGClass_LogTextMacro> old = TGClass_LogTextMacro::CreateRoot();
    old->SetPVString(2, QStringLiteral("%OLD"));  // as a version without languages wrote it
    old->TextMacro_LocalizeStrings()->ClearContent();
    bytes = old->SaveQuarloClassToBytes();
  }
  // The language has to be pinned before the load, because loading files the bare text under the
  // language in use at that moment. Here that is German, so the English entry stays empty.
  TUserLanguageScope german(gstr_german);
  TQuarloPtr<TGClass_LogTextMacro> loaded = TGClass_LogTextMacro::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  EXPECT_EQ(loaded->GetTextMacro(), QStringLiteral("%OLD"));
  EXPECT_EQ(loaded->TextMacro_LocalizeStrings()->GetString(gstr_german), QStringLiteral("%OLD"));
  EXPECT_EQ(loaded->TextMacro_LocalizeStrings()->GetString(gstr_english), QString());
  {
    // Another language falls back to the German text.
    TUserLanguageScope english(gstr_english);
    EXPECT_EQ(loaded->GetTextMacro(), QStringLiteral("%OLD"));
    // Setting the macro writes to the language in use, so English gets its own text and no longer
    // falls back. Once the inner scope closes, German applies again and still has its old text.
    loaded->SetTextMacro(QStringLiteral("%EN"));
    EXPECT_EQ(loaded->GetTextMacro(), QStringLiteral("%EN"));
  }
  EXPECT_EQ(loaded->GetTextMacro(), QStringLiteral("%OLD"));
}

TEST_F(LogParams, AMacroReadWithARussianFontIsDecodedAsCyrillic) {
  const QByteArray raw("\xcf\xf0\xe8", 3);  // Cyrillic "Pri" in Windows-1251
  struct Case {
    quint8 StreamMode;
    quint8 CharSet;
    bool Decoded;
  };
  // Decoding needs both conditions: stream mode 0 and the Russian character set 204. The second
  // case breaks only the mode and the third only the character set, and each must leave the text
  // as it was.
  for (const Case& c : {Case{0, 204, true}, Case{3, 204, false}, Case{0, 1, false}}) {
    TQuarloPtr<TGClass_LogText> text = TGClass_LogText::CreateRoot();
    TGClass_LogTextMacro* macro = text->LogTextMacro();
    // The property carries a readable text and raw bytes side by side. The "x" is what must remain
    // when the bytes are not decoded, which makes the two outcomes easy to tell apart.
    macro->SetPVString(2, QStringLiteral("x"));
    // The cast is unchecked and relies on property 2 of the macro being a TG_PropertyString.
    static_cast<TG_PropertyString*>(macro->FindProperty(2))->SetAnsiValue(raw);
    // With the language strings empty, the macro text has to be derived from property 2 during the
    // initialisation below.
    macro->TextMacro_LocalizeStrings()->ClearContent();
    text->Schriftart()->SetFontCharSet(c.CharSet);
    {
      // The mode must be in force during both AfterInitClass calls. They run child first: the
      // macro, then the text, which holds both the macro and the font whose character set matters.
      TStreamStringModeScope mode(c.StreamMode);
      macro->AfterInitClass();
      text->AfterInitClass();
    }
    // The UTF-8 literal spells the same three Cyrillic letters as the raw bytes, two bytes for
    // each letter.
    const QString expected = c.Decoded ? QString::fromUtf8("\xd0\x9f\xd1\x80\xd0\xb8") : QStringLiteral("x");
    // The stored property and the text for the language in use must agree; decoding just one of
    // them would leave the macro with two different contents.
    EXPECT_EQ(macro->GetPVString(2), expected) << int(c.StreamMode) << " " << int(c.CharSet);
    EXPECT_EQ(macro->GetTextMacro(), expected) << int(c.StreamMode) << " " << int(c.CharSet);
  }
}

TEST_F(LogParams, TheMacroOptionWordCarriesTheTwoSwitches) {
  TQuarloPtr<TGClass_LogTextMacro> m = TGClass_LogTextMacro::CreateRoot();
  // A new macro already has the lowest bit set. The first switch adds 2, giving 3, and the second
  // adds 256, giving 259, so neither disturbs the other bits.
  EXPECT_EQ(m->MacroOptions(), 1u);
  m->SetIgnoreBackSlashInDBFields(true);
  EXPECT_EQ(m->MacroOptions(), 3u);
  m->SetIgnoreUnknownFields(true);
  EXPECT_EQ(m->MacroOptions(), 259u);
}

TEST_F(LogParams, DocumentPicturesAreCutAndPlacedByTheirCalibration) {
  TQuarloPtr<TGClass_LogBoreholeDocuments> docs = TGClass_LogBoreholeDocuments::CreateRoot();
  // The calibration maps 0 to 10 m onto rows 100 to 1100, which is 100 rows a metre starting at
  // row 100.
  TADCPicLogInfo info;
  info.DepthTop = 0;
  info.DepthBottom = 10;
  info.PixTop = 100;
  info.PixBottom = 1100;
  // The page runs from 5 to 15 m; the picture shares 5 to 10 m with it.
  info.OverFrom = 5;
  info.OverTo = 10;
  qint32 y1 = 0, y2 = 0;
  // The shared range of 5 to 10 m becomes rows 100 + 5 * 100 = 600 and 100 + 10 * 100 = 1100, both
  // inside the picture height of 1200.
  ASSERT_TRUE(TGClass_LogBoreholeDocuments::SourceRows(info, 1200, y1, y2));
  EXPECT_EQ(y1, 600);
  EXPECT_EQ(y2, 1100);
  TIntRect dest;
  // The page puts 10 m on 1000 units, 100 a metre, measured from its own top at 5 m. So 5 m lands
  // on 0 and 10 m on 500.
  TGClass_LogBoreholeDocuments::FitVertical(dest, info, 1000, 5, 15);
  EXPECT_EQ(dest.Top, 0);
  EXPECT_EQ(dest.Bottom, 500);
  // PixRight 0 becomes the width the first time.
  qint32 left = 0, right = 0;
  // This call also changes its argument: the width of 640 is written into info.PixRight, and the
  // calls below work with that completed calibration.
  docs->GetLeftRight(info, left, right, 640);
  EXPECT_EQ(info.PixRight, 640);
  EXPECT_EQ(right, 640);
  // A static cut that leaves nothing is ignored.
  docs->SetDisplayStatic(true);
  docs->SetPosLeft(400);
  docs->SetPosRight(300);
  // The static positions 400 and 300 leave no width in a picture of 640, so the full range from 0
  // to 640 is returned instead of an empty or reversed one.
  docs->GetLeftRight(info, left, right, 640);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 640);
  // A calibration without a depth range gives no rows and no page image.
  TADCPicLogInfo flat = info;
  flat.DepthBottom = flat.DepthTop;
  // With top and bottom at the same depth there is no rows-per-metre scale to compute, so both
  // functions report failure through their return value, which callers must test before using the
  // outputs.
  EXPECT_FALSE(TGClass_LogBoreholeDocuments::SourceRows(flat, 1200, y1, y2));
  qint32 w = 0, h = 0;
  EXPECT_FALSE(docs->PageImageSize(flat, 640, 1200, 0, 10, w, h));
}

TEST_F(LogParams, APageImageStaysWithinItsPixelCapAndKeepsItsProportions) {
  TQuarloPtr<TGClass_LogBoreholeDocuments> docs = TGClass_LogBoreholeDocuments::CreateRoot();
  // Only the depths are set; the pixel limits keep their initial values, and the scale then comes
  // from the whole picture height: 1000 rows over 1 m.
  TADCPicLogInfo info;
  info.DepthTop = 0;
  info.DepthBottom = 1;
  qint32 w = 0, h = 0;
  // 1000 rows a metre over 5 m of a 400-pixel picture: 2,000,000 pixels fit.
  ASSERT_TRUE(docs->PageImageSize(info, 400, 1000, 0, 5, w, h));
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 5000);
  // Over 1000 m: 400 million pixels are cut down to about 150 million, same proportion.
  ASSERT_TRUE(docs->PageImageSize(info, 400, 1000, 0, 1000, w, h));
  // Uncapped, the image would be 400 by 1,000,000. Both sides have to shrink by the same factor,
  // the root of 150 / 400 or about 0.61, which gives roughly 245 by 612,000.
  EXPECT_LE(double(w) * h, kMaxPageImagePixels * 1.001);
  EXPECT_GT(double(w) * h, kMaxPageImagePixels * 0.99);
  // The tolerance of one per cent leaves room for whole pixels: at a width of about 245, one pixel
  // already shifts the proportion by some 0.4 per cent.
  EXPECT_NEAR(double(h) / w, 1000000.0 / 400, 1000000.0 / 400 * 0.01);
}

}  // namespace

namespace {

// Returns the data objects directly below AData's node in tree order, so comparing lists checks
// the order too. An object without a node gives an empty list, the same as a node without
// children.
QList<TG_Quarlo*> TreeChildren(TG_Quarlo* AData) {
  QList<TG_Quarlo*> out;
  if (auto* node = FakeTreeHandler::N(AData->TreeViewUI_TreeNode()))
    for (const FakeTreeHandler::Node* c : node->Children) out << c->Data;
  return out;
}

}  // namespace

TEST_F(LogParams, TheEditingTreeShowsOnlyTheNodesTheChosenSettingsUse) {
  TQuarloPtr<TGClass_LogDataSource> source = TGClass_LogDataSource::CreateRoot();
  // These pointers are used to the end of the source checks, so changing a setting must hide or
  // show the child objects and not replace them.
  TGClass_LogLayerQuery* query = source->LayerQuery();
  TGClass_LogLayerQueryOperation* op = query->LayerQueryOperation();
  TGClass_LogLayerSingleQuery* single = query->LayerSingleQuery();
  // The settings are changed between trees, and each check builds a new tree, so what is compared
  // is the result of a fresh build and not of an update.
  auto show = [&](TG_Quarlo* ARoot, FakeTreeHandler& ATree) {
    ARoot->TreeViewUI_AddRootClassTree(&ATree);
  };
  {
    FakeTreeHandler tree;
    show(source.get(), tree);
    EXPECT_TRUE(TreeChildren(source.get()).isEmpty()) << "signs from the data: no layer query";
    // The source outlives the tree, which ends with this block, so the connection is cleared
    // first; otherwise the source would still refer to nodes of a destroyed tree.
    source->TreeViewUI_ClearConnection();
  }
  source->SetSignSourceType(dlogsst_query);
  {
    FakeTreeHandler tree;
    show(source.get(), tree);
    EXPECT_EQ(TreeChildren(source.get()), QList<TG_Quarlo*>{query});
    EXPECT_EQ(TreeChildren(query), QList<TG_Quarlo*>{op});
    EXPECT_TRUE(TreeChildren(op).isEmpty()) << "a classification has no parameters to show";
    source->TreeViewUI_ClearConnection();
  }
  op->SetOperationType(dloglct_geothermic);
  {
    FakeTreeHandler tree;
    show(source.get(), tree);
    // The geothermic operation is also the one whose parameters survive storing, so the tree
    // offers the parameters just where they are kept.
    EXPECT_EQ(TreeChildren(op), (QList<TG_Quarlo*>{op->OperationParams(), op->GeothermicOptions()}));
    source->TreeViewUI_ClearConnection();
  }
  // The single query takes the place of the operation below the query; the operation keeps its
  // geothermic type but no longer appears.
  query->SetLayerQueryType(dloglqt_singlequery);
  {
    FakeTreeHandler tree;
    show(source.get(), tree);
    EXPECT_EQ(TreeChildren(query), QList<TG_Quarlo*>{single});
    EXPECT_EQ(TreeChildren(single), QList<TG_Quarlo*>{single->QuerySign()});
    source->TreeViewUI_ClearConnection();
  }
  // Back to the data: the query is kept, only hidden.
  source->SetSignSourceType(dlogsst_data);
  // The stored copy must still know the single query, although the source now takes its signs from
  // the data and the query has no node.
  EXPECT_EQ(RoundTrip(*source)->LayerQuery()->LayerQueryType(), dloglqt_singlequery);

  TQuarloPtr<TGClass_MainLayers> main = TGClass_MainLayers::CreateRoot();
  for (const bool drawn : {true, false}) {
    SCOPED_TRACE(drawn);
    main->SetDrawMainLayers(drawn);
    FakeTreeHandler tree;
    show(main.get(), tree);
    EXPECT_EQ(TreeChildren(main.get()),
              drawn ? (QList<TG_Quarlo*>{main->LayerSign(), main->LayerSignLevel(), main->LayerBorders()})
                    : QList<TG_Quarlo*>{});
    main->TreeViewUI_ClearConnection();
  }

  // The sub-layers show the family of the configuration type: the Q1 interbedding always,
  // the rest only while the sub-layers are drawn; the symbols show their sign outline.
  TQuarloPtr<TGClass_SubLayers> sub = TGClass_SubLayers::CreateRoot();
  TGClass_SubLayersRAVO* ravo = sub->SubLayersRAVO();
  TGClass_SubLayersZ1* z1 = sub->SubLayersZ1();
  TGClass_SubLayersQ1* q1 = sub->SubLayersQ1();
  const struct {
    // The lists hold the child objects themselves, so types sharing a family are compared with the
    // same pointers: slcft_me with the Q3 layers, slcft_sep3 with the Z1 symbols and layers.
    TSubLayerConfigType Type;
    QList<TG_Quarlo*> Drawn, NotDrawn;
  } families[] = {
      {slcft_empty, {}, {}},
      {slcft_ravo, {ravo->SubLayersRAVOSymbols(), ravo->SubLayersRAVOLayers()}, {}},
      {slcft_bisbay, {sub->SubLayersBISBAY()}, {}},
      {slcft_q1, {q1->SubLayersQ1Interbedding(), q1->SubLayersQ1Layers()}, {q1->SubLayersQ1Interbedding()}},
      {slcft_q3, {sub->SubLayersQ3()->SubLayersQ3Layers()}, {}},
      {slcft_me, {sub->SubLayersQ3()->SubLayersQ3Layers()}, {}},
      {slcft_r1, {sub->SubLayersR1()->SubLayersR1Layers()}, {}},
      {slcft_z1, {z1->SubLayersZ1Symbols(), z1->SubLayersZ1Layers()}, {}},
      {slcft_sep3, {z1->SubLayersZ1Symbols(), z1->SubLayersZ1Layers()}, {}},
  };
  for (const auto& f : families)
    for (const bool drawn : {true, false}) {
      SCOPED_TRACE(QStringLiteral("type %1, drawn %2").arg(int(f.Type)).arg(drawn).toStdString());
      sub->SetConfigType(f.Type);
      sub->SetDrawSubLayers(drawn);
      FakeTreeHandler tree;
      show(sub.get(), tree);
      EXPECT_EQ(TreeChildren(sub.get()), drawn ? f.Drawn : f.NotDrawn);
      sub->TreeViewUI_ClearConnection();
    }
  // The two symbol classes are cast to their common base because a braced list in a range-for
  // needs elements of one type. Each object serves as the root of its own tree here, although it
  // belongs to the sub-layers.
  for (TGClass_SubLayersSymbolsBase* symbols :
       {static_cast<TGClass_SubLayersSymbolsBase*>(ravo->SubLayersRAVOSymbols()),
        static_cast<TGClass_SubLayersSymbolsBase*>(z1->SubLayersZ1Symbols())}) {
    FakeTreeHandler tree;
    show(symbols, tree);
    EXPECT_EQ(TreeChildren(symbols), QList<TG_Quarlo*>{symbols->SymbolsSignOutLine()});
    symbols->TreeViewUI_ClearConnection();
  }

  TQuarloPtr<TGClass_Log> log = TGClass_Log::CreateRoot();
  for (const char* data : {"", ">DOC"}) {
    SCOPED_TRACE(data);
    log->LogDataSource()->SetDataSource(QString::fromUtf8(data));
    FakeTreeHandler tree;
    show(log.get(), tree);
    // The first character of the data source picks the expectation: an empty string ends at once
    // and expects graphic and text, while ">DOC" expects the documents in their place.
    EXPECT_EQ(TreeChildren(log.get()),
              *data ? (QList<TG_Quarlo*>{log->LogDataSource(), log->LogBoreholeDocuments()})
                    : (QList<TG_Quarlo*>{log->LogDataSource(), log->LogGraphic(), log->LogText()}));
    if (*data) {
      // The documents: their header, then only the outline line of the column's frame.
      TGClass_LogBoreholeDocuments* docs = log->LogBoreholeDocuments();
      EXPECT_EQ(TreeChildren(docs),
                (QList<TG_Quarlo*>{docs->LogBoreholeDocumentsHeader(), docs->SignOutLine()->OutLine()}));
      EXPECT_EQ(docs->HelpClassID(), 6816);
      EXPECT_EQ(docs->LogBoreholeDocumentsHeader()->HelpClassID(), 6826);
      EXPECT_EQ(docs->SignOutLine()->OutLine()->HelpClassID(), 7078);
    }
    log->TreeViewUI_ClearConnection();
  }

  // The drawing type: a column shows its layer column and special elements, a table its
  // table node, whose lines or frame follow its kind; the layers only while drawn; the texts
  // their macro, font and tag line.
  log->LogDataSource()->SetDataSource(QString());
  // The loop above left the data source at ">DOC", which hides the graphic and the text; with it
  // emptied again, both are back in the tree for the rows below.
  TGClass_LogGraphic* graphic = log->LogGraphic();
  TGClass_LogTable* table = graphic->LogTable();
  const struct {
    TLogDrawType Draw;
    TLogTableType Table;
    bool Layers;
    // A row fills in only what its drawing type can show: BelowLayers is compared for a column and
    // BelowTable for a table. The list left over is not checked, so an empty one there states
    // nothing.
    QList<TG_Quarlo*> BelowGraphic, BelowLayers, BelowTable;
  } rows[] = {
      {dlogdt_Borhole, dlogtt_table, true, {graphic->LogLayers(), graphic->LogSpecialElements()},
       {graphic->MainLayers(), graphic->SubLayers()}, {}},
      {dlogdt_Borhole, dlogtt_table, false, {graphic->LogLayers(), graphic->LogSpecialElements()}, {}, {}},
      {dlogdt_table, dlogtt_table, true, {table}, {}, {table->Boundaries(), table->Sides(), table->Ticks()}},
      {dlogdt_table, dlogtt_circle, true, {table}, {}, {table->SignOutLine()}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(int(row.Draw) * 10 + int(row.Table));
    graphic->SetDrawType(row.Draw);
    table->SetTableType(row.Table);
    graphic->LogLayers()->SetDrawLayers(row.Layers);
    FakeTreeHandler tree;
    show(log.get(), tree);
    EXPECT_EQ(TreeChildren(graphic), row.BelowGraphic);
    if (row.Draw == dlogdt_Borhole) {
      EXPECT_EQ(TreeChildren(graphic->LogLayers()), row.BelowLayers);
    } else {
      EXPECT_EQ(TreeChildren(table), row.BelowTable);
    }
    TGClass_LogText* text = log->LogText();
    // The text node is compared for every row, since its children must not depend on the drawing
    // type. The ticks belong to the text options but hang directly below the text, with no node
    // for the options between them.
    EXPECT_EQ(TreeChildren(text),
              (QList<TG_Quarlo*>{text->LogTextMacro(), text->Schriftart(), text->LogTextOptions()->TextTicks()}));
    log->TreeViewUI_ClearConnection();
  }
}
