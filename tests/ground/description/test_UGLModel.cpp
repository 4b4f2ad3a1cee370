// The ground description of a borehole: depth rules and look-ups, ground-type counts,
// configuration resolution, depths and units, identities, loading a single borehole,
// samples, layer rows, selection and search.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "UGLModelTestSupport.h"
#include "objectmodel/FakeViewHandlers.h"
#include "base/EXT_INIT.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

// A layer stores just its bottom. Its top is read from the bottom of the layer before it in
// collection order, and the first layer starts at 0, so moving an item changes tops without any
// setter being called.
TEST_F(UGLModelTest, TopsFollowTheLayerBefore) {
  TGClass_UGL_Layer* a = AddLayer(1.5);
  TGClass_UGL_Layer* b = AddLayer(4);
  TGClass_UGL_Layer* c = AddLayer(6);
  EXPECT_EQ(a->Top(), 0);
  EXPECT_EQ(b->Top(), 1.5);
  EXPECT_EQ(c->Top(), 4);
  // The last layer moves to the front, which leaves the bottoms in the order 6, 1.5, 4. The depths
  // are not sorted again: a now starts at 6, below its own bottom of 1.5.
  Borehole->LayerData()->UGL_Layers()->MoveItem(Borehole->LayerData()->UGL_Layers()->IndexOf(c),
                                                Borehole->LayerData()->UGL_Layers()->IndexOf(a));
  EXPECT_EQ(c->Top(), 0);
  EXPECT_EQ(a->Top(), 6);
  // The maximum depth is the bottom of the last layer in the collection, here 4, and not the
  // largest bottom, which would be 6.
  EXPECT_EQ(Borehole->LayerData()->GetMaxDepth(), 4);
  // A layer outside any collection has no layer before it, so its top is 0.
  auto loose = TGClass_UGL_Layer::CreateRoot();
  loose->SetBottom(3);
  EXPECT_EQ(loose->Top(), 0);
}

// The remark depth of a sub-layer depends on which of its ends are marked as defined; the stored
// numbers alone do not count. The main layer runs from 1 to 3, because the layer before it ends at
// 1.
TEST_F(UGLModelTest, SubLayerDepths) {
  TGClass_UGL_Layer* first = AddLayer(1);
  TGClass_UGL_Layer* main = AddLayer(3);
  (void)first;
  TGClass_UGL_SubLayer* s = AddSubLayer(main);
  s->SetAtDefined(false);
  s->SetBottom(3);
  s->SetBottomDefined(true);
  // With just a bottom, the remark lies 0.001 above it, 3 - 0.001 = 2.999, which keeps it inside
  // the layer instead of on the boundary.
  EXPECT_DOUBLE_EQ(s->RemarkDepth(), 2.999);
  s->SetBottomDefined(false);
  s->SetTop(1);
  s->SetTopDefined(true);
  EXPECT_DOUBLE_EQ(s->RemarkDepth(), 1);
  s->SetBottomDefined(true);
  s->SetBottom(2);
  // With both ends defined the remark sits in the middle: (1 + 2) / 2 = 1.5.
  EXPECT_DOUBLE_EQ(s->RemarkDepth(), 1.5);
  // Clearing the flags leaves the numbers 1 and 2 stored. The calculated bottom is still 3, the
  // main layer's, so an undefined end falls back to the main layer and the stored value is
  // ignored.
  s->SetTopDefined(false);
  s->SetBottomDefined(false);
  EXPECT_EQ(s->TopCalculated(), 1);
  EXPECT_EQ(s->BottomCalculated(), 3);
  s->SetAtDefined(true);
  EXPECT_EQ(s->BottomCalculated(), 2);
}

// A depth on a boundary belongs to the layer above it: 1 finds the layer from 0 to 1, not the one
// that starts there. The depth 0 still finds the first layer, and a depth below the last bottom
// finds none.
TEST_F(UGLModelTest, FindMainLayerByDepth) {
  TGClass_UGL_Layer* a = AddLayer(1);
  TGClass_UGL_Layer* b = AddLayer(2);
  const TGClass_UGL_LayerData* data = Borehole->LayerData();
  EXPECT_EQ(data->FindMainLayerByDepth(0), a);
  EXPECT_EQ(data->FindMainLayerByDepth(1), a);
  // This depth is 1e-13 below the boundary and still finds the upper layer. The comparison must
  // keep a small tolerance, since a plain "depth <= bottom" would answer b for mere rounding
  // noise.
  EXPECT_EQ(data->FindMainLayerByDepth(1.0000000000001), a);
  EXPECT_EQ(data->FindMainLayerByDepth(1.5), b);
  EXPECT_EQ(data->FindMainLayerByDepth(2.5), nullptr);
}

// The interbedding code decides whether a description holds one ground type or two. A saved and
// reloaded layer has the number that fits its code, and going back to one ground type must keep
// the main one with its values.
TEST_F(UGLModelTest, InterbeddingDecidesTheNumberOfGroundTypes) {
  TGClass_UGL_Layer* layer = AddLayer(1);
  Value(layer->UGL_Description()->MainGroundType(), 2)->SetPropValue(QStringLiteral("kept"));
  layer->UGL_Description()->SetInterbeddedCode(QStringLiteral("G"));
  auto copy = TGClass_UGL_Layer::CreateRoot();
  TQuarloStream s;
  layer->SaveQuarloClassToStream(s);
  // Saving leaves the stream at its end, so it is set back to the start before the copy reads from
  // it.
  s.SetPosition(0);
  copy->LoadQuarloClassFromStream(s);
  EXPECT_EQ(copy->UGL_Description()->UGL_GroundTypes()->GroundTypes().size(), 2);
  copy->UGL_Description()->SetInterbeddedCode(UGLNotInterbedded);
  // Setting the code is followed by this call, which brings the number of ground types in line
  // with it. The second ground type goes and the first stays, as the value "kept" shows.
  copy->UGL_Description()->CheckGroundTypeCount();
  ASSERT_EQ(copy->UGL_Description()->UGL_GroundTypes()->GroundTypes().size(), 1);
  EXPECT_EQ(copy->UGL_Description()->MainGroundType()->UGL_Properties()->FindProperty(2)->PropValue(),
            QStringLiteral("kept"));
  // An empty code is not the same as UGLNotInterbedded: it counts as interbedded. Code that wants
  // to switch interbedding off must set the constant.
  copy->UGL_Description()->SetInterbeddedCode(QString());
  EXPECT_TRUE(copy->UGL_Description()->IsInterbedded());
}

TEST_F(UGLModelTest, ConfigurationResolution) {
  EXPECT_EQ(Borehole->UGL_Config(), Conf);
  EXPECT_EQ(Borehole->UGL_Config_Standard(), Standard);
  EXPECT_EQ(Borehole->UGL_StandardID(), 1);
  EXPECT_EQ(Borehole->GetUserClassName(), QStringLiteral("Std"));
  // No standard of the configuration has the number 7. The look-up then gives null, the display
  // name falls back to the general "Borehole", and the validity check fails with a message.
  Borehole->SetStandardID(7);
  EXPECT_EQ(Borehole->UGL_Config_Standard(), nullptr);
  EXPECT_EQ(Borehole->GetUserClassName(), QStringLiteral("Borehole"));
  TTG_ValidInfo info;
  EXPECT_FALSE(Borehole->ClassIsValid(Borehole.get(), info));
  EXPECT_TRUE(info.ErrorMessage.startsWith(QStringLiteral("No valid input standard is selected."))) << info.ErrorMessage.toStdString();
  // A borehole without a configuration answers null and an empty descriptor, so callers have to
  // test the result before using it.
  auto free = TGClass_UGL_Borehole::CreateRoot();
  EXPECT_EQ(free->UGL_Config(), nullptr);
  EXPECT_EQ(free->UGL_Config_Descriptor(), QString());
}

// Stored depths are written with "." whatever the locale, while depths for display follow the
// current decimal separator. If the two were mixed up, a file written under one locale could not
// be read under another.
TEST_F(UGLModelTest, DepthsAsStoredInEveryLocale) {
  TFormatSettings german = FormatSettings();
  german.DecimalSeparator = u',';
  SetFormatSettings(german);
  EXPECT_EQ(Borehole->DepthValueToXML(2.5, false), QStringLiteral("2.50"));
  EXPECT_EQ(Borehole->DepthValueToViewString(2.5, false), QStringLiteral("2,50"));
  // The format settings are shared state and stay in force until they are set again, so the point
  // has to be put back before the second half.
  TFormatSettings english = FormatSettings();
  english.DecimalSeparator = u'.';
  SetFormatSettings(english);
  EXPECT_EQ(Borehole->DepthValueToXML(2.5, false), QStringLiteral("2.50"));
  EXPECT_EQ(Borehole->DepthValueToViewString(2.5, true), QStringLiteral("2.50"));
  EXPECT_EQ(Borehole->UnitSystemSymbol(false, -1), QStringLiteral("m"));
  EXPECT_EQ(Borehole->DepthValueDisplayDecimals(true), 2);
  // The conversion to and from the view keeps the full value: 1.234 stays 1.234 although two
  // decimals are displayed. Rounding belongs to the text form alone.
  EXPECT_EQ(Borehole->DepthValueToView(1.234, false), 1.234);
  EXPECT_EQ(Borehole->DepthValueFromView(1.234, true), 1.234);
}

// Renewing identities has to reach layers, sub-layers and their ground types. With false each one
// gets a new value, with true they are emptied.
TEST_F(UGLModelTest, IdentitiesAreRenewedAtEveryLevel) {
  TGClass_UGL_Layer* layer = AddLayer(1);
  TGClass_UGL_SubLayer* sub = AddSubLayer(layer);
  // The old identities are copied first, because BuildGUIDS changes them in place on the same
  // objects.
  const QString l = layer->UGL_LayerGUID(), s = sub->UGL_SubLayerGUID(),
                g = layer->UGL_Description()->MainGroundType()->UGL_GroundTypeID();
  Borehole->BuildGUIDS(false);
  EXPECT_NE(layer->UGL_LayerGUID(), l);
  EXPECT_NE(sub->UGL_SubLayerGUID(), s);
  EXPECT_NE(layer->UGL_Description()->MainGroundType()->UGL_GroundTypeID(), g);
  Borehole->BuildGUIDS(true);
  EXPECT_TRUE(layer->UGL_LayerGUID().isEmpty());
  EXPECT_TRUE(sub->UGL_Description()->MainGroundType()->UGL_GroundTypeID().isEmpty());
}

// The loader accepts two document roots: a single borehole, which it wraps in a collection of one,
// and a whole ground description. Both must end in the same structure.
TEST_F(UGLModelTest, AStreamOfOneBoreholeLoadsAsACollectionOfOne) {
  AddLayer(2.5);
  TQuarloStream s;
  const QByteArray one = SaveToClassXMLString(*Borehole).toUtf8();
  // The size passed is that of the UTF-8 bytes, not of the string's characters. The stream goes to
  // the loader as the write left it, without a call that sets the position back.
  s.WriteBuffer(one.constData(), one.size());
  auto root = TGClass_UGL_ObjectGroundDescription::CreateRoot();
  root->LoadFromClassXMLStream(s);
  const QList<TGClass_UGL_Borehole*> list = root->UGL_Boreholes()->Boreholes();
  ASSERT_EQ(list.size(), 1);
  ASSERT_EQ(list.first()->Layers().size(), 1);
  EXPECT_EQ(list.first()->Layers().first()->Bottom(), 2.5);
  // A collection loads as itself.
  TQuarloStream again;
  const QByteArray all = SaveToClassXMLString(*root).toUtf8();
  again.WriteBuffer(all.constData(), all.size());
  auto second = TGClass_UGL_ObjectGroundDescription::CreateRoot();
  second->LoadFromClassXMLStream(again);
  EXPECT_EQ(second->UGL_Boreholes()->Boreholes().size(), 1);
}

// Layers of a sample store their bottom relative to the top of the sample. In the sample from 1 to
// 2, the bottoms 0.5 and 1 therefore mean 1 to 1.5 and 1.5 to 2 in the borehole.
TEST_F(UGLModelTest, SampleLayersAndINVIDs) {
  auto* samples = Borehole->SampleData()->UGL_Samples();
  auto* first = AddItemOf<TGClass_UGL_Sample>(samples);
  first->SetINVID(QStringLiteral("PRJ001000100001X"));
  first->SampleTop = 1;
  first->SampleBottom = 2;
  TGClass_UGL_Layer* a = AddLayer(0.5, 10, first->LayerData());
  TGClass_UGL_Layer* b = AddLayer(1, 10, first->LayerData());
  auto* second = AddItemOf<TGClass_UGL_Sample>(samples);
  second->SetINVID(QStringLiteral("PRJ001000100002X"));
  second->SampleTop = 3;
  second->SampleBottom = 4;
  AddLayer(1, 10, second->LayerData());
  const TGClass_UGL_SampleData* data = Borehole->SampleData();
  // The identifier is compared without regard to case. Unlike in FindMainLayerByDepth, a boundary
  // belongs to the layer that starts there: 1.5 finds b, and 2, the bottom of the last layer,
  // finds nothing.
  EXPECT_EQ(data->FindLayerByFromDepth(QStringLiteral("prj001000100001x"), 1.5, false), b);
  EXPECT_EQ(data->FindLayerByFromDepth(QStringLiteral("PRJ001000100001X"), 1.2, false), a);
  EXPECT_EQ(data->FindLayerByFromDepth(QStringLiteral("PRJ001000100001X"), 1.5, true), b);
  EXPECT_EQ(data->FindLayerByFromDepth(QStringLiteral("PRJ001000100001X"), 2, false), nullptr);
  EXPECT_EQ(a->TopSampleLayer(), 1);
  EXPECT_EQ(b->BottomSampleLayer(), 2);
  a->SetDescription(QStringLiteral("A"));
  b->SetDescription(QStringLiteral("B"));
  EXPECT_EQ(first->SampleDescriptionText(), QStringLiteral("A. B."));
  // A gap between the samples becomes a filler layer.
  auto log = TGClass_UGL_Borehole::CreateRoot();
  Borehole->CreateSampleBorelogLayers(*log);
  const QList<TGClass_UGL_Layer*> layers = log->Layers();
  ASSERT_EQ(layers.size(), 5);
  QStringList bottoms;
  // The star marks filler layers. Here they cover 0 to 1 above the first sample and 2 to 3 between
  // the samples; the other bottoms are borehole depths, such as 1 + 0.5 = 1.5.
  for (const TGClass_UGL_Layer* l : layers) bottoms << QString::number(l->Bottom()) + (l->RuntimeEmptySampleLayer ? u'*' : u' ');
  EXPECT_EQ(bottoms, QStringList({"1*", "1.5 ", "2 ", "3*", "4 "}));
  // The first six characters are replaced by the new project and the next four by the number
  // padded with zeros. The last six, "00001X", stay, so PRJ001 0001 00001X becomes NEWPRJ 0007
  // 00001X.
  samples->ChangeINVID(QStringLiteral("NEWPRJ"), 7);
  EXPECT_EQ(first->INVID(), QStringLiteral("NEWPRJ000700001X"));
  EXPECT_EQ(first->INVID().mid(6, 4), QStringLiteral("0007"));
}

TEST_F(UGLModelTest, OverlappingSampleLayersAreLeftOutOfTheLog) {
  auto* samples = Borehole->SampleData()->UGL_Samples();
  auto* first = AddItemOf<TGClass_UGL_Sample>(samples);
  first->SampleTop = 0;
  first->SampleBottom = 2;
  AddLayer(2, 10, first->LayerData());
  auto* second = AddItemOf<TGClass_UGL_Sample>(samples);
  second->SampleTop = 1;
  second->SampleBottom = 3;
  AddLayer(0.5, 10, second->LayerData());  // 1 .. 1.5, above the running depth
  // This bottom, 1 + 2 = 3, lies below the depth of 2 already reached, so the layer is kept. In
  // the log it follows the layer that ends at 2 and so begins there, not at 1.5.
  AddLayer(2, 10, second->LayerData());    // 1.5 .. 3
  auto log = TGClass_UGL_Borehole::CreateRoot();
  Borehole->CreateSampleBorelogLayers(*log);
  ASSERT_EQ(log->Layers().size(), 2);
  EXPECT_EQ(log->Layers()[1]->Bottom(), 3);
}

// Rows come in the order of the main layers, each followed by its sub-layers, which gives four
// rows here. LayerID counts the main layers from 0, and a sub-layer repeats the number of its main
// layer with its own LayerCntr.
TEST_F(UGLModelTest, LayerRowsSelectionAndGroundUnits) {
  TGClass_UGL_Layer* a = AddLayer(1);
  Value(a->UGL_Description()->MainGroundType(), 1)->SetPropValue(QStringLiteral("G"));
  TGClass_UGL_Layer* b = AddLayer(2);
  b->UGL_Description()->SetInterbeddedCode(QStringLiteral("G"));
  b->UGL_Description()->CheckGroundTypeCount();
  Value(b->UGL_Description()->MainGroundType(), 1)->SetPropValue(QStringLiteral("s"));
  TGClass_UGL_Layer* c = AddLayer(3);
  TGClass_UGL_SubLayer* sub = AddSubLayer(c);
  Value(sub->UGL_Description()->MainGroundType(), 1)->SetPropValue(QStringLiteral("u"));
  const QList<TGClass_UGL_Borehole::TLayerRow> rows = Borehole->CreateLayerRows();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].Columns.value(QStringLiteral("UGL_0001_0001")), QStringLiteral("G"));
  EXPECT_EQ(rows[0].DepthTo, QStringLiteral("1.00"));
  // The main ground type of b does hold the value "s", but one row cannot show two ground types,
  // so an interbedded layer leaves its property columns out altogether.
  EXPECT_TRUE(rows[1].Columns.isEmpty());  // interbedded
  EXPECT_EQ(rows[3].LayerID, 2);
  EXPECT_EQ(rows[3].LayerCntr, 1);
  // No top was defined for the sub-layer, so its start stays empty instead of showing the top of
  // its main layer.
  EXPECT_TRUE(rows[3].DepthFrom.isEmpty());
  EXPECT_EQ(rows[3].Columns.value(QStringLiteral("UGL_0001_0001")), QStringLiteral("u"));
  EXPECT_EQ(rows[3].Tag, sub->UGL_Description());

  a->SetGroundUnit(QStringLiteral("U1"));
  c->SetGroundUnit(QStringLiteral("U1"));
  // The selection sees the layer at the depth through the one-record form, depths with ".".
  const QString isU1 = QStringLiteral("$GROUNDUNIT$ = 'U1'");
  EXPECT_TRUE(Borehole->CalulateLayerSelection(2.5, isU1));
  EXPECT_FALSE(Borehole->CalulateLayerSelection(1.5, isU1));
  EXPECT_TRUE(Borehole->CalulateLayerSelection(2.5, QStringLiteral("($DEPTHFROM$ = 2) AND ($DEPTHTO$ = 3)")));
  // The condition is true for any record, yet the answer is false, because there is no layer at
  // 3.5 to test it on.
  EXPECT_FALSE(Borehole->CalulateLayerSelection(3.5, QStringLiteral("1 = 1")));  // below the last layer
  QList<QStringList> units;
  EXPECT_TRUE(Borehole->LayerData()->FindAllLayerByGroundUnitName(QStringLiteral("U1"), units));
  // Each entry holds top, bottom and unit name as text. The layer from 1 to 2 has no unit and
  // appears in neither entry.
  EXPECT_EQ(units, QList<QStringList>({{"0", "1", "U1"}, {"2", "3", "U1"}}));
}

TEST_F(UGLModelTest, TheLayerTableHoldsARecordPerLayerAndSubLayer) {
  TGClass_UGL_Layer* a = AddLayer(1);
  Value(a->UGL_Description()->MainGroundType(), 1)->SetPropValue(QStringLiteral("G"));
  AddLayer(2);
  TGClass_UGL_Layer* c = AddLayer(3);
  TGClass_UGL_SubLayer* sub = AddSubLayer(c);
  sub->SetTop(2.25);
  sub->SetTopDefined(true);
  Value(sub->UGL_Description()->MainGroundType(), 1)->SetPropValue(QStringLiteral("u"));
  auto table = TGClass_Table::CreateRoot();
  table->AppendRecord();  // an old record goes
  // Without the legend file the table is made all the same.
  QTemporaryDir dir;
  Borehole->LayerData()->CreateQuarloLayerTable(*table, dir.path() + u'/', false);
  ASSERT_EQ(table->RecordCount(), 4);
  const auto cell = [&](int ARecord, const char* AField) {
    const int field = table->FindFieldIndex(QLatin1String(AField));
    return field < 0 ? QStringLiteral("<none>") : table->GetRecord(ARecord)->GetValue(field);
  };
  EXPECT_EQ(cell(0, "LAYERID"), QStringLiteral("0"));
  EXPECT_EQ(cell(0, "LAYERCNTR"), QStringLiteral("0"));
  // Depths are compared as numbers, so the test does not depend on how many decimals the table
  // stores.
  EXPECT_EQ(cell(0, "DEPTHTO").toDouble(), 1.0);
  EXPECT_EQ(cell(0, "UGL_0001_0001"), QStringLiteral("G"));
  EXPECT_EQ(cell(1, "UGL_0001_0001"), QString());
  EXPECT_EQ(cell(3, "LAYERID"), QStringLiteral("2"));
  EXPECT_EQ(cell(3, "LAYERCNTR"), QStringLiteral("1"));
  EXPECT_EQ(cell(3, "DEPTHFROM").toDouble(), 2.25);
  EXPECT_EQ(cell(3, "DEPTHTO"), QString());  // no bottom given
  EXPECT_EQ(cell(3, "UGL_0001_0001"), QStringLiteral("u"));
  EXPECT_EQ(table->GetRecord(0)->QuarloTag, a->UGL_Description());
  EXPECT_EQ(table->GetRecord(3)->QuarloTag, sub->UGL_Description());

  // Outside a borehole with a configuration nothing happens.
  auto free = TGClass_UGL_LayerData::CreateRoot();
  auto untouched = TGClass_Table::CreateRoot();
  untouched->AppendRecord();
  // Without a configuration the method leaves before it clears the table, so the old record is
  // still there.
  free->CreateQuarloLayerTable(*untouched, dir.path() + u'/', true);
  EXPECT_EQ(untouched->RecordCount(), 1);

  const TQuarloPtr<TGClass_TableStructure> layout = Borehole->CreateLayerTableStructure();
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->FieldDefs()->Count(), 9);  // no property columns
}

TEST_F(UGLModelTest, AnInterbeddedLayerCaptionNamesItsInterbeddingInPlainText) {
  TGClass_UGL_Layer* layer = AddLayer(1.5);
  layer->UGL_Description()->SetInterbeddedCode(QStringLiteral("G"));
  layer->UGL_Description()->CheckGroundTypeCount();
  const QString caption = layer->UGL_Description()->LayerUserClassName();
  EXPECT_TRUE(caption.startsWith(QStringLiteral("gravel "))) << caption.toStdString();
  layer->UGL_Description()->SetInterbeddedCode(UGLNotInterbedded);
  // CheckGroundTypeCount is not called in between: the caption follows the code itself and not the
  // number of ground types.
  EXPECT_FALSE(layer->UGL_Description()->LayerUserClassName().contains(QStringLiteral("gravel")));
}

// The tree leaves out levels that carry no choice. A plain layer shows its one ground type
// directly, an interbedded layer shows the collection of both, and the samples hang directly under
// the borehole without a node for the sample data.
TEST_F(UGLModelTest, TheTreeShowsGroundTypesOnlyWhereTheyMatter) {
  TGClass_UGL_Layer* plain = AddLayer(1);
  TGClass_UGL_Layer* interbedded = AddLayer(2);
  interbedded->UGL_Description()->SetInterbeddedCode(QStringLiteral("G"));
  interbedded->UGL_Description()->CheckGroundTypeCount();
  TGClass_UGL_Sample* sample = AddItemOf<TGClass_UGL_Sample>(Borehole->SampleData()->UGL_Samples());
  TGClass_UGL_Layer* sampleLayer = AddLayer(0.5, 10, sample->LayerData());
  FakeTreeHandler tree;
  Borehole->TreeViewUI_AddRootClassTree(&tree);
  ASSERT_EQ(tree.Roots.size(), 1);
  const auto childData = [](const FakeTreeHandler::Node* ANode) {
    QList<TG_Quarlo*> out;
    for (const FakeTreeHandler::Node* c : ANode->Children) out << c->Data;
    return out;
  };
  const auto nodeOf = [&](TG_Quarlo* AData) {
    auto* node = FakeTreeHandler::N(AData->TreeViewUI_TreeNode());
    // The ASSERT macros return without a value and cannot be used in a lambda that gives back a
    // node. The exception ends the test as a failure instead of passing a null pointer on.
    if (!node) throw std::runtime_error("no tree node");
    return node;
  };
  EXPECT_EQ(childData(tree.Roots[0]),
            (QList<TG_Quarlo*>{Borehole->LayerData(), Borehole->SampleData()->UGL_Samples()}));
  EXPECT_EQ(childData(nodeOf(Borehole->LayerData())), (QList<TG_Quarlo*>{Borehole->LayerData()->UGL_Layers()}));
  EXPECT_EQ(childData(nodeOf(plain)),
            (QList<TG_Quarlo*>{plain->UGL_Description()->MainGroundType(), plain->UGL_SubLayers()}));
  EXPECT_EQ(childData(nodeOf(interbedded)),
            (QList<TG_Quarlo*>{interbedded->UGL_Description()->UGL_GroundTypes(), interbedded->UGL_SubLayers()}));
  EXPECT_EQ(childData(nodeOf(sample)), (QList<TG_Quarlo*>{sample->LayerData()->UGL_Layers()}));
  // A sample layer has no sub-layers of its own in the tree.
  EXPECT_EQ(childData(nodeOf(sampleLayer)), (QList<TG_Quarlo*>{sampleLayer->UGL_Description()->MainGroundType()}));
  // The tree handler is local to this test while the borehole belongs to the fixture and lives
  // longer, so the objects must let go of their nodes before the handler is destroyed.
  Borehole->TreeViewUI_ClearConnection();
}

TEST_F(UGLModelTest, AMissingLegendFileIsNamed) {
  QTemporaryDir dir;
  // The folder needs its closing slash, because the file name is appended to it as it is.
  const QString folder = dir.path() + u'/';
  const QString text = Borehole->LayerData()->ClassifyAGSLegend(folder);
  EXPECT_EQ(text, QStringLiteral("The file %1 does not exist.").arg(folder + QStringLiteral("AGSLEGEND.QLQ")));
  EXPECT_EQ(UGLLayerQueryProblemMessage(2), 4404);
  EXPECT_EQ(UGLLayerQueryProblemMessage(9), 0);
}

// The result counts the changed layers. Descriptions are searched in the borehole's layers and in
// those of the samples, ground units just in the borehole's own, which is why the same text gives
// 2 for one field and 1 for the other.
TEST_F(UGLModelTest, SearchAndReplace) {
  TGClass_UGL_Layer* a = AddLayer(1);
  a->SetDescription(QStringLiteral("sand, sand"));
  a->SetGroundUnit(QStringLiteral("sand unit"));
  a->SetUserDefinedDescription(true);
  auto* sample = AddItemOf<TGClass_UGL_Sample>(Borehole->SampleData()->UGL_Samples());
  TGClass_UGL_Layer* inSample = AddLayer(1, 10, sample->LayerData());
  inSample->SetDescription(QStringLiteral("sand"));
  inSample->SetGroundUnit(QStringLiteral("sand unit"));
  // The search text is case-sensitive: "Sand" does not match "sand".
  EXPECT_EQ(Borehole->SearchAndReplace(QStringLiteral("geoldesc"), QStringLiteral("Sand"), QStringLiteral("x")), 0);
  EXPECT_EQ(Borehole->SearchAndReplace(QStringLiteral("OTHER"), QStringLiteral("sand"), QStringLiteral("x")), 0);
  EXPECT_EQ(Borehole->SearchAndReplace(QStringLiteral("GROUNDUNIT"), QStringLiteral("sand"), QStringLiteral("clay")), 1);
  EXPECT_EQ(a->GroundUnit(), QStringLiteral("clay unit"));
  EXPECT_EQ(inSample->GroundUnit(), QStringLiteral("sand unit"));
  EXPECT_EQ(Borehole->SearchAndReplace(QStringLiteral("GeolDesc"), QStringLiteral("sand"), QStringLiteral("silt")), 2);
  // One call replaces the first match in a text and leaves the rest, so "sand, sand" becomes
  // "silt, sand". The mark for a user-defined description survives the change.
  EXPECT_EQ(a->Description(), QStringLiteral("silt, sand"));
  EXPECT_EQ(inSample->Description(), QStringLiteral("silt"));
  EXPECT_TRUE(a->UserDefinedDescription());
}
