// The pictures of a loaded object whose layers are a ground description: the layer and
// sub-layer texts from a macro, the layer fill pictures of main layers and interbeddings,
// the plotted sub-layers as components and the symbol-log intervals.
#include <gtest/gtest.h>

#include "GroundDescriptionObject.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeVars.h"

namespace gp = SV_GraphicPics;

namespace {

// Two of these marks enclose the part of a macro that is worked out once per sub-layer; the text
// outside them is worked out once per layer.
const QString Mark = QString(QChar(0x00A7));
const QString Source = QStringLiteral("GD");

// A style sheet that writes the text for main layers and the other for sub-layers.
QString Sheet(const char* AMain, const char* ASub) {
  // Both texts go into a single arg() call, so a "%2" inside AMain would stay as it is; two
  // chained calls would replace it. The templates match different root elements, so one sheet
  // answers for either kind of document and shows by its text which kind it was given.
  return QStringLiteral(
             "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
             "<xsl:output method=\"text\"/>"
             "<xsl:template match=\"/MAINLAYER\">%1</xsl:template>"
             "<xsl:template match=\"/SUBLAYER\">%2</xsl:template>"
             "</xsl:stylesheet>")
      .arg(QLatin1String(AMain), QLatin1String(ASub));
}

// The tests add layers to G, hand its object to Graphics and compare what comes back, mostly as
// short strings. gtest makes a new fixture for each test, so no layer carries over between tests.
// Graphics is declared after G and is therefore released before it.
class GroundDescriptionPictures : public ::testing::Test {
 protected:
  void SetUp() override { Graphics = TGClass_QuarloObjectGraphics::CreateRoot(); }

  QStringList Texts(const gp::TSVO_LayerTexts& ATexts) const {
    QStringList r;
    for (qsizetype i = 0; i < ATexts.Count(); ++i) r << ATexts.At(i)->TheText;
    return r;
  }
  // With AAuto true the range AVon to ABis does not restrict the layers, so the defaults 0 and 0
  // still give the texts of the whole object. ASubs decides where the marked parts go: null joins
  // them into the layer text, a list receives them as texts of their own.
  void CalculateTexts(const QString& AMacro, gp::TSVO_LayerTexts& ATexts, gp::TSVO_SubLayerTexts* ASubs,
                      bool AAuto = true, double AVon = 0, double ABis = 0) {
    Graphics->LAYERS_CalculateMacro(*G.Object, nullptr, Source, 0, QString(), AVon, ABis, AAuto, 0, AMacro, 1.0,
                                    ATexts, ASubs);
  }
  // Writes each main sign as index@quantity, so "1@3 2@3" is sign 1 and sign 2, both with quantity
  // 3. Entries from MainSignsC on do not count and are not read; a picture without main signs
  // gives an empty string.
  static QString Placements(const TLayerSign& ASign) {
    QStringList r;
    for (int i = 0; i < ASign.MainSignsC; ++i)
      r << QStringLiteral("%1@%2").arg(ASign.MainSigns[size_t(i)].Index).arg(ASign.MainSigns[size_t(i)].Quantity);
    return r.join(u' ');
  }
  // Writes each picture as top-bottom:symbols. The two symbol numbers stand side by side without a
  // separator and 0 is an unused place, so "0-2:10" means symbol 1 alone, not symbol 10. This
  // stays readable only with one-digit symbol numbers.
  QString Intervals(const gp::TQOG_SymbolLogPictures& APics) const {
    QStringList r;
    for (qsizetype i = 0; i < APics.Count(); ++i) {
      const gp::TQOG_SymbolLogPicture* p = APics.At(i);
      r << QStringLiteral("%1-%2:%3%4")
               .arg(p->PictureTop)
               .arg(p->PictureBottom)
               .arg(p->ConsistencyRefs[0].SymbolNr)
               .arg(p->ConsistencyRefs[1].SymbolNr);
    }
    return r.join(u' ');
  }
  // The return value is left out on purpose of the comparison: a run without pictures simply gives
  // an empty string. 17 is the symbol group asked for; codes of another group, such as x below,
  // are passed over.
  QString SymbolLog(bool AComponents) {
    gp::TQOG_SymbolLogPictures pics;
    Graphics->LAYERS_CalcSymbolLogPictures(*G.Object, Source, 17, AComponents, pics, G.SignStandard);
    return Intervals(pics);
  }

  // Needed where one test runs several cases on the same object: layers left from the case before
  // would add their own intervals to the next result.
  void ClearLayers() {
    for (TGClass_UGL_Layer* l : G.Borehole->Layers()) G.Borehole->LayerData()->UGL_Layers()->FreeCollectionItem(l);
  }

  TGroundDescriptionObject G;
  TQuarloPtr<TGClass_QuarloObjectGraphics> Graphics;
};

// ---- texts

TEST_F(GroundDescriptionPictures, LayerTextsOfTheLayersReachingIntoTheRange) {
  const char* descriptions[] = {"a", "b", "c"};
  const double bottoms[] = {2, 4, 8};
  for (int i = 0; i < 3; ++i) {
    // A layer is given by its bottom alone, and its top is the bottom of the layer before. The
    // three are therefore 0-2, 2-4 and 4-8, and the order of these calls matters.
    TGClass_UGL_Layer* layer = G.Layer(bottoms[i], "S");
    layer->SetDescription(QLatin1String(descriptions[i]));
    layer->SetGroundUnit(QStringLiteral("U%1").arg(i));
  }
  gp::TSVO_LayerTexts texts;
  // The layer 4-8 counts although it ends below the range, because part of it lies between 2 and
  // 5.
  CalculateTexts(QStringLiteral("$GEOLDESC$/$GROUNDUNIT$"), texts, nullptr, false, 2, 5);
  EXPECT_EQ(Texts(texts), (QStringList{"b/U1", "c/U2"})) << "the layer 0-2 only touches 2-5";
  ASSERT_EQ(texts.Count(), 2);
  EXPECT_DOUBLE_EQ(texts.At(0)->LG, 4);
  // These layers are objects and not rows of a table, so there is no record to point back to;
  // users of LayerRecord must expect null here.
  EXPECT_EQ(texts.At(0)->LayerRecord, nullptr);
  gp::TSVO_LayerTexts all;
  CalculateTexts(QStringLiteral("$GEOLDESC$"), all, nullptr);
  EXPECT_EQ(Texts(all), (QStringList{"a", "b", "c"}));
}

TEST_F(GroundDescriptionPictures, SubLayerPartsAreJoinedOrBecomeSubLayerTexts) {
  TGClass_UGL_Layer* layer = G.Layer(10, "S");
  layer->SetDescription(QStringLiteral("L"));
  layer->SetGroundUnit(QStringLiteral("U1"));
  G.Sub(layer, 2, 4, "T")->SetDescription(QStringLiteral("a"));
  G.Sub(layer, 10, -1, "T")->SetDescription(QStringLiteral("b"));  // only its top, at the layer bottom
  G.Sub(layer, 5, 6, "T");                                         // no text
  gp::TSVO_LayerTexts joined;
  // The marked part is ",$GEOLDESC$", giving ",a", ",b" and, for the sub-layer without a text, a
  // bare ",". Joined behind "L" that is "L,a,b,": the fixed characters of a part stay even if its
  // field is empty.
  CalculateTexts(QStringLiteral("$GEOLDESC$") + Mark + QStringLiteral(",$GEOLDESC$") + Mark, joined, nullptr);
  EXPECT_EQ(Texts(joined), QStringList{"L,a,b,"});
  // A sub-layer has no ground unit of its own.
  gp::TSVO_LayerTexts units;
  CalculateTexts(QStringLiteral("$GROUNDUNIT$") + Mark + QStringLiteral("[$GROUNDUNIT$]") + Mark, units, nullptr);
  EXPECT_EQ(Texts(units), QStringList{"U1[][][]"});

  gp::TSVO_LayerTexts texts;
  gp::TSVO_SubLayerTexts subs;
  // The same sub-layers, but now with a list to receive the parts and no fixed characters in them.
  // The part of the third sub-layer comes out empty and makes no entry, which leaves two.
  CalculateTexts(QStringLiteral("$GEOLDESC$") + Mark + QStringLiteral("$GEOLDESC$") + Mark, texts, &subs);
  EXPECT_EQ(Texts(texts), QStringList{"L"});
  ASSERT_EQ(subs.Count(), 2) << "one per sub-layer with a text";
  struct Expected {
    const char* text;
    double hg, lg, at, sortAt;
  };
  // The sub-layer 2-4 is placed at its middle, (2 + 4) / 2 = 3, and sorted by its top, 2. The
  // other has only the depth 10, which is also the layer bottom, so its text is moved up by 0.001
  // to 9.999 and stays inside the layer, while its sort depth remains 10.
  const Expected expected[] = {{"a", 2, 4, 3, 2}, {"b", 10, 10, 9.999, 10}};
  for (int i = 0; i < 2; ++i) {
    const gp::TSVO_SubLayerText* s = subs.At(i);
    EXPECT_EQ(s->TheText, QLatin1String(expected[i].text)) << i;
    EXPECT_DOUBLE_EQ(s->HG, expected[i].hg) << i;
    EXPECT_DOUBLE_EQ(s->LG, expected[i].lg) << i;
    EXPECT_DOUBLE_EQ(s->BeiTiefe, expected[i].at) << i;
    EXPECT_DOUBLE_EQ(s->SortTiefe, expected[i].sortAt) << i;
  }
}

TEST_F(GroundDescriptionPictures, AStyleFieldOfTheMacroGetsTheTextOfItsStyle) {
  auto* style = AddItemOf<TGClass_UGL_Conf_TransStyleSheets>(G.Standard->UGL_Conf_ExtendedTransStyleSheets());
  // The macro name is what ties the style to a macro field: $SHORT$ below is answered by this
  // style and not by a field of the layer.
  style->SetMacroName(QStringLiteral("SHORT"));
  // Both places get the same sheet, so "main" or "sub" in the result depends on the root element
  // of the document that is transformed, not on which of the two sheets was taken.
  style->MainLayerXSL()->SetContent(Sheet("main", "sub"));
  style->SubLayerXSL()->SetContent(Sheet("main", "sub"));
  TGClass_UGL_Layer* first = G.Layer(2, "S");
  G.Sub(first, 0.5, 1, "T");
  TGClass_UGL_Layer* empty = G.Layer(4, "S");
  empty->RuntimeEmptySampleLayer = true;  // a filler between samples: no text of its own
  G.Sub(empty, 3, 3.5, "T");
  gp::TSVO_LayerTexts texts;
  // The first layer gives "main" and then "(sub)". The filler layer loses only its own text: its
  // sub-layer is still worked out, so "(sub)" remains and the layer keeps its entry in the list.
  CalculateTexts(QStringLiteral("$SHORT$") + Mark + QStringLiteral("($SHORT$)") + Mark, texts, nullptr);
  EXPECT_EQ(Texts(texts), (QStringList{"main(sub)", "(sub)"}));
}

TEST_F(GroundDescriptionPictures, TheLayerQueryAnswerAndTheLayerVariablesReachAVariableMacro) {
  TGClass_UGL_Layer* layer = G.Layer(2, "S");
  G.Layer(5, "T");
  TGClass_UGL_Description* d = layer->UGL_Description();
  d->QLQ_ID = QStringLiteral("7");
  d->QLQ_NAME = QStringLiteral("Sandy");
  d->QLQ_RESULT = QStringLiteral("1.5");
  G.Sub(layer, 0.5, 1, "T")->UGL_Description()->QLQ_NAME = QStringLiteral("Lens");
  // The variable step reads what stands behind the structure's fields and the thickness.
  G.Object->VariableStepHook = [](TGClass_QuarloObject::TTranslateVariableRequest& R, QString& AOutput) {
    // The three pointers are used below, so a request that lacks one of them is turned down before
    // anything is read.
    if (!R.Record || !R.Structure || !R.ValueList) return false;
    const int behind = R.Structure->FieldDefs()->Count();
    QStringList values;
    // The three places after the last field of the structure hold QLQ_ID, QLQ_NAME and QLQ_RESULT,
    // in this order. Their position moves with the number of fields, so it is counted from the
    // structure and not written as a fixed index.
    for (int i = 0; i < 3; ++i) values << R.Record->GetValue(behind + i);
    values << QString::number(R.ValueList->GetValue(2).toDouble());
    AOutput = values.join(u'|');
    return true;
  };
  gp::TSVO_LayerTexts texts;
  CalculateTexts(QStringLiteral("$%QUERY$") + Mark + QStringLiteral("[$%QUERY$]") + Mark, texts, nullptr);
  // The first layer is 0-2, so its thickness is 2; its sub-layer 0.5-1 has a name only, hence two
  // empty values, and the thickness 0.5. The second layer is 2-5 without answers, which leaves
  // three empty values and 3, and without a sub-layer there are no brackets.
  EXPECT_EQ(Texts(texts), (QStringList{"7|Sandy|1.5|2[|Lens||0.5]", "|||3"}));
}

// ---- layer pictures

TEST_F(GroundDescriptionPictures, MainLayersAndInterbeddingsBecomeLayerPictures) {
  G.Layer(2, "S");
  G.Layer(5, "S", "", "T");         // an interbedding of sand and clay
  G.Layer(8, "S", "", nullptr, "", 99);  // a ground type the standard does not know
  // The layers are 0-2, 2-5 and 5-8. With autoRange they come whole and the range 1 to 3 is
  // ignored; without it the first is cut to 1-2, the second to 2-3, and the third is left out.
  for (bool autoRange : {true, false}) {
    gp::TSVO_LayerPics pics;
    pics.ATRCDrv = G.SignStandard;
    pics.MergeLevel = 1;
    pics.AutoRange = autoRange;
    pics.Von = 1;
    pics.Bis = 3;
    ASSERT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(*G.Object, Source, pics));
    EXPECT_EQ(pics.BreakProz, 73);
    ASSERT_EQ(pics.Count(), autoRange ? 3 : 2);
    const gp::TSVO_LayerPic* sand = pics.At(0);
    EXPECT_DOUBLE_EQ(sand->HG, autoRange ? 0 : 1);
    EXPECT_DOUBLE_EQ(sand->LG, 2);
    EXPECT_EQ(sand->DrawType, gp::svoldt_mainlayer);
    EXPECT_EQ(Placements(sand->FillSign), QStringLiteral("1@1"));
    EXPECT_EQ(sand->FillSign.MainSigns[0].BackColor, TGroundDescriptionObject::SandBack);
    // Null and an empty list both mean that there are no components, so code that walks SubPics
    // has to check the pointer first.
    EXPECT_FALSE(sand->SubPics && sand->SubPics->Count() > 0);
    const gp::TSVO_LayerPic* both = pics.At(1);
    EXPECT_DOUBLE_EQ(both->HG, 2);
    EXPECT_DOUBLE_EQ(both->LG, autoRange ? 5 : 3);
    EXPECT_EQ(both->DrawType, gp::svoldt_interbedding);
    EXPECT_EQ(both->FillSign.MainSignsC, 0) << "the interbedding is drawn by its components";
    ASSERT_TRUE(both->SubPics);
    ASSERT_EQ(both->SubPics->Count(), 2);
    for (int j = 0; j < 2; ++j) {
      const gp::TSVO_ComponentPic* c = both->SubPics->At(j);
      EXPECT_EQ(c->DrawType, gp::svocdt_layer) << j;
      // Each component keeps the full depth range of the interbedding. They lie side by side in
      // the band and do not share out its depth.
      EXPECT_DOUBLE_EQ(c->HG, both->HG) << j;
      EXPECT_DOUBLE_EQ(c->LG, both->LG) << j;
      EXPECT_EQ(Placements(c->FillSign), QStringLiteral("%1@1").arg(j + 1)) << j;
      EXPECT_FALSE(c->LegendText.isEmpty()) << j;
    }
    // The third layer exists only in the uncut run. An unknown ground type does not drop the
    // layer: it keeps its picture, without main signs.
    if (autoRange) {
      EXPECT_EQ(pics.At(2)->FillSign.MainSignsC, 0) << "no run-time record, no sign";
    }
  }
}

TEST_F(GroundDescriptionPictures, MergingTakesTheBackColourOfTheOtherLevel) {
  // The fields of a ground type are all of level 1: level 2 has no colour for them.
  G.Layer(2, "S");
  G.Layer(4, "T");
  // Only the level of the back colour changes between the two runs. The sign must stay the same in
  // both, while the colour changes from that of the ground type to white.
  for (qint32 backLevel : {1, 2}) {
    gp::TSVO_LayerPics pics;
    pics.ATRCDrv = G.SignStandard;
    pics.DoMerge = true;
    pics.SignLevel = 1;
    pics.BackColorLevel = backLevel;
    ASSERT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(*G.Object, Source, pics));
    ASSERT_EQ(pics.Count(), 2);
    EXPECT_EQ(Placements(pics.At(1)->FillSign), QStringLiteral("2@1")) << "the signs come from level 1";
    EXPECT_EQ(pics.At(0)->FillSign.MainSigns[0].BackColor, backLevel == 1 ? TGroundDescriptionObject::SandBack : clWhiteSign);
    EXPECT_EQ(pics.At(1)->FillSign.MainSigns[0].BackColor, backLevel == 1 ? TGroundDescriptionObject::ClayBack : clWhiteSign);
  }
}

TEST_F(GroundDescriptionPictures, PlottedSubLayersBecomeComponents) {
  TGClass_UGL_Layer* layer = G.Layer(10, "S");
  TGClass_UGL_SubLayer* plotted = G.Sub(layer, 2, 4, "T");
  plotted->SetPlotToGraphic(true);
  TGClass_UGL_SubLayer* clear = G.Sub(layer, 5, -1, "S");
  clear->SetPlotToGraphic(true);
  clear->SetTransparentGraphic(true);
  G.Sub(layer, 6, 7, "T");                                  // not plotted
  G.Sub(layer, 7, 8, "T", "", 99)->SetPlotToGraphic(true);  // no run-time record
  gp::TSVO_ComponentPics pics;
  pics.ATRCDrv = G.SignStandard;
  pics.MergeLevel = 1;
  pics.AutoRange = true;
  ASSERT_TRUE(Graphics->LAYERS_ComponentsQ1(*G.Object, Source, pics));
  // Two of the four sub-layers remain: 6-7 is not marked for plotting, and 7-8 has a ground type
  // without a run-time record.
  ASSERT_EQ(pics.Count(), 2);
  EXPECT_DOUBLE_EQ(pics.At(0)->HG, 2);
  EXPECT_DOUBLE_EQ(pics.At(0)->LG, 4);
  EXPECT_EQ(Placements(pics.At(0)->FillSign), QStringLiteral("2@1"));
  EXPECT_FALSE(pics.At(0)->Transparent);
  EXPECT_DOUBLE_EQ(pics.At(1)->HG, 5);
  EXPECT_DOUBLE_EQ(pics.At(1)->LG, 10) << "the calculated bottom is the layer's";
  EXPECT_TRUE(pics.At(1)->Transparent);
  // Outside the range nothing is added.
  gp::TSVO_ComponentPics outside;
  outside.MergeLevel = 1;
  outside.AutoRange = false;
  outside.Von = 20;
  outside.Bis = 30;
  // False reports that nothing was added: the layer ends at 10 and the range starts at 20.
  EXPECT_FALSE(Graphics->LAYERS_ComponentsQ1(*G.Object, Source, outside));
}

// The sub-layer is marked for plotting just as in the test before, so the object type given to the
// constructor is the only reason for the empty result.
TEST(GroundDescriptionComponents, AnotherObjectTypeHasNoFirstGenerationComponents) {
  TGroundDescriptionObject g("BOHRUNG");
  g.Sub(g.Layer(10, "S"), 2, 4, "T")->SetPlotToGraphic(true);
  TQuarloPtr<TGClass_QuarloObjectGraphics> graphics = TGClass_QuarloObjectGraphics::CreateRoot();
  gp::TSVO_ComponentPics pics;
  pics.AutoRange = true;
  pics.MergeLevel = 1;
  EXPECT_FALSE(graphics->LAYERS_ComponentsQ1(*g.Object, Source, pics));
  EXPECT_EQ(pics.Count(), 0);
}

// ---- symbol logs

TEST_F(GroundDescriptionPictures, SymbolLogsOfLayersAndTheirDefinedSubLayers) {
  struct Case {
    const char* layer;
    const char* withComponents;
    const char* without;
  };
  // The sub-layers 2-3 and 6-7 show their own symbols, and the layer's symbols fill 0-2, 3-6 and
  // 7-10; without layer symbols these stretches have no picture. From "x,b,a,c" the first two
  // codes of the group are taken in written order, b and then a, which gives "21" and not "12"; c
  // finds no place left.
  for (const Case& c : {Case{"a", "0-2:10 2-3:20 3-6:10 6-7:30 7-10:10", "0-10:10"},
                        Case{"", "2-3:20 6-7:30", ""}, Case{"x,b,a,c", "0-2:21 2-3:20 3-6:21 6-7:30 7-10:21", "0-10:21"}}) {
    ClearLayers();
    TGClass_UGL_Layer* layer = G.Layer(10, "S", c.layer);
    G.Sub(layer, 2, 3, "T", "b");
    G.Sub(layer, 6, 7, "T", "c");
    G.Sub(layer, 7, 8, "T");       // no symbol: the layer's own fill this stretch
    G.Sub(layer, 4, -1, "T", "c");  // not defined at both ends: no picture of its own
    EXPECT_EQ(SymbolLog(true), QLatin1String(c.withComponents)) << c.layer;
    EXPECT_EQ(SymbolLog(false), QLatin1String(c.without)) << c.layer;
  }
}

TEST_F(GroundDescriptionPictures, TheNextGroundTypeIsTriedOnlyWithComponents) {
  // An interbedding whose first ground type has no symbol and whose second has one.
  G.Layer(5, "S", "", "T", "b");
  EXPECT_EQ(SymbolLog(true), QStringLiteral("0-5:20"));
  EXPECT_EQ(SymbolLog(false), QString()) << "without components the first ground type ends the layer";
  // A ground type without run-time record is passed over in both.
  ClearLayers();
  TGClass_UGL_Layer* unknown = G.Layer(5, "S", "", "T", "b");
  // The ground type is given its unknown number after the layer is built, so it stays first in the
  // list but has no run-time record. The second ground type then supplies symbol 2, even without
  // components.
  unknown->UGL_Description()->UGL_GroundTypes()->GroundTypes().at(0)->SetGroundTypeID(99);
  EXPECT_EQ(SymbolLog(false), QStringLiteral("0-5:20"));
}

}  // namespace
