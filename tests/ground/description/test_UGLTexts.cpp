// The layer texts: the layer document, the choice of style, user texts, the default macro,
// failing and unsafe style sheets, the cache of compiled sheets; captions, validation,
// duplication and comparison identities.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "UGLModelTestSupport.h"
#include "support/TestPaths.h"
#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objecttypes/TG_Mask.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include <QUrl>
#include <QFileInfo>

namespace {

QString Sheet(const QString& ABody, const QString& AExtraNamespaces = QString()) {
  return QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" %1>"
                        "<xsl:output method=\"text\"/>%2</xsl:stylesheet>")
      .arg(AExtraNamespaces, ABody);
}

// The message and the detail lines of the error a call raises; empty when none.
template <class F>
QString ErrorOf(F AFunction) {
  try {
    AFunction();
  } catch (const EQuarloError& e) {
    return e.Message() + QStringLiteral("\n") + e.Errors().join(u'\n');
  }
  return QString();
}

TGClass_UGL_Conf_TransStyleSheets* AddStyle(TGClass_UGL_Conf_Standard* AStandard, const char* AMacro, const char* APrefix) {
  auto* style = AddItemOf<TGClass_UGL_Conf_TransStyleSheets>(AStandard->UGL_Conf_ExtendedTransStyleSheets());
  style->SetName(QString::fromUtf8(AMacro).toLower());
  style->SetMacroName(QString::fromUtf8(AMacro));
  style->MainLayerXSL()->SetContent(SimpleSheet(QString::fromUtf8(APrefix)));
  style->SubLayerXSL()->SetContent(SimpleSheet(QString::fromUtf8(APrefix)));
  return style;
}

}  // namespace

TEST_F(UGLModelTest, TheLayerDocumentHoldsTheDepthsAndValues) {
  TGClass_UGL_Layer* first = AddLayer(1);
  (void)first;
  TGClass_UGL_Layer* layer = AddLayer(2.5);
  Value(layer->UGL_Description()->MainGroundType(), 2)->SetPropValue(QStringLiteral("firm"));
  TGClass_UGL_SubLayer* at = AddSubLayer(layer);
  at->SetTop(1.25);
  at->SetTopDefined(true);
  TGClass_UGL_SubLayer* none = AddSubLayer(layer);
  none->SetAtDefined(false);
  TGClass_UGL_SubLayer* range = AddSubLayer(layer);
  range->SetAtDefined(false);
  range->SetBottom(2);
  range->SetBottomDefined(true);
  const QString gt = QStringLiteral(
      "INTERBEDDING(Code=no;Value=no)[GROUNDTYPE(ID=10;Code=C;Name=Clay)[PROPERTY(ID=1;Name=Soil),PROPERTY(ID=2;Name=Remark)");
  EXPECT_EQ(DumpXML(Borehole->LayerXML(layer, 1)),
            QStringLiteral("MAINLAYER(From=1.00;To=2.50;Unit=m)[") + gt +
                QStringLiteral("[CONTENT(Type=Property;Code=;Value=firm)]]],") + QStringLiteral("SUBLAYER(At=1.25;Unit=m)[") +
                gt + QStringLiteral("]]],SUBLAYER[") + gt + QStringLiteral("]]],SUBLAYER(To=2.00;Unit=m)[") + gt +
                QStringLiteral("]]]]"));
  // A ground type the standard does not know gives no element.
  at->UGL_Description()->MainGroundType()->SetGroundTypeID(99);
  EXPECT_EQ(DumpXML(Borehole->LayerXML(at, 1)), QStringLiteral("SUBLAYER(At=1.25;Unit=m)[INTERBEDDING(Code=no;Value=no)]"));
  // Outside a borehole the element stays empty.
  auto loose = TGClass_UGL_Layer::CreateRoot();
  EXPECT_EQ(DumpXML(Borehole->LayerXML(loose.get(), 1)), QStringLiteral("MAINLAYER"));
}

TEST_F(UGLModelTest, TheInterbeddingValueIsThePlainTextOfEachCodeWithItsDelimiters) {
  TGClass_UGL_Layer* layer = AddLayer(2.5);
  layer->UGL_Description()->SetInterbeddedCode(QStringLiteral("G,s-u"));
  const QString xml = DumpXML(Borehole->LayerXML(layer, 1));
  EXPECT_TRUE(xml.startsWith(QStringLiteral("MAINLAYER(From=0.00;To=2.50;Unit=m)[INTERBEDDING(Code=G,s-u;Value=gravel,sand-silt)")))
      << xml.toStdString();
}

TEST_F(UGLModelTest, ALayerOfASampleHasAbsoluteDepthsAndOffsets) {
  auto* sample = AddItemOf<TGClass_UGL_Sample>(Borehole->SampleData()->UGL_Samples());
  sample->SampleTop = 3;
  sample->SampleBottom = 4;
  AddLayer(0.25, 10, sample->LayerData());
  TGClass_UGL_Layer* layer = AddLayer(0.5, 10, sample->LayerData());
  EXPECT_TRUE(DumpXML(Borehole->LayerXML(layer, 1))
                  .startsWith(QStringLiteral("MAINLAYER(From=3.25;To=3.50;Unit=m;Offset_From=0.25;Offset_To=0.50;Offset_Unit=m)[")));
}

TEST_F(UGLModelTest, TheStyleFollowsTheDescriptionTypeAndTheUsersChoice) {
  AddStyle(Standard, "$EXTRA$", "E");
  TGClass_UGL_Layer* layer = AddLayer(2);
  layer->GenerateDescription();
  EXPECT_EQ(layer->Description(), QStringLiteral("M2.00"));
  EXPECT_EQ(layer->UGL_LayerStreamGUID(), QStringLiteral("{STREAM}"));
  Conf->UserTranslationStyles = QStringList({QStringLiteral("1=$extra$")});
  layer->GenerateDescription();
  EXPECT_EQ(layer->Description(), QStringLiteral("E2.00"));
  // A description type naming no further style falls back to the default style.
  auto* type = AddItemOf<TGClass_UGL_Conf_DescriptionType>(Standard->UGL_Conf_DescriptionTypes());
  type->SetDescriptionTypeName(QStringLiteral("Short"));
  type->SetDescriptionTypeDataSourceMacro(QStringLiteral("SHORT"));
  type->SetDescriptionTypeStylesheetRef(QStringLiteral("$NONE$"));
  Borehole->SetDescriptionTypeMacro(QStringLiteral("SHORT"));
  layer->GenerateDescription();
  EXPECT_EQ(layer->Description(), QStringLiteral("M2.00"));
  type->SetDescriptionTypeStylesheetRef(QStringLiteral("$EXTRA$"));
  layer->GenerateDescription();
  EXPECT_EQ(layer->Description(), QStringLiteral("E2.00"));
  EXPECT_EQ(Borehole->FindSpecialTranslationStyle(QStringLiteral("$extra$"))->Name(), QStringLiteral("$extra$"));
  // Only a field named like a further style gets its text.
  auto fields = TGClass_TableStructure::CreateRoot();
  fields->FieldDefs()->AddTextFieldDef(QStringLiteral("OTHER"), 20);
  fields->FieldDefs()->AddTextFieldDef(QStringLiteral("$EXTRA$"), 20);
  auto record = TGClass_Record::CreateRoot();
  Borehole->TranslateSpecialStyles(layer, *fields->FieldDefs(), *record);
  EXPECT_EQ(record->GetValue(0), QString());
  EXPECT_EQ(record->GetValue(1), QStringLiteral("E2.00"));
}

TEST_F(UGLModelTest, UserTextsStayUnlessOverwritten) {
  TGClass_UGL_Layer* layer = AddLayer(2);
  TGClass_UGL_SubLayer* sub = AddSubLayer(layer);
  sub->SetTop(1);
  sub->SetTopDefined(true);
  layer->SetDescription(QStringLiteral("mine"));
  layer->SetUserDefinedDescription(true);
  layer->CheckAutoCalcDescription();
  EXPECT_TRUE(layer->MustCalcDescription);
  Borehole->GenerateDescriptionComplete(false);
  EXPECT_EQ(layer->Description(), QStringLiteral("mine"));
  EXPECT_TRUE(layer->MustCalcDescription);
  EXPECT_EQ(sub->Description(), QStringLiteral("S1.00"));
  TTG_ValidInfo info;
  EXPECT_FALSE(layer->ClassIsValid(layer, info));
  EXPECT_EQ(info.ErrorMessage,
            QStringLiteral("Layer data have been changed. Please correct the user-specified description or click the "
                           "'Generate layer description' button.\r\n\r\nTo keep the existing user-specified layer "
                           "description click the 'Layer description checked' button."));
  Borehole->GenerateDescriptionComplete(true);
  EXPECT_EQ(layer->Description(), QStringLiteral("M2.00"));
  EXPECT_FALSE(layer->MustCalcDescription);
  EXPECT_FALSE(layer->UserDefinedDescription());
}

TEST_F(UGLModelTest, DefaultMacro) {
  EXPECT_EQ(Borehole->GetDefaultMacro(1), QStringLiteral("$GEOLDESC$\\§\\$GEOLDESC$§"));
  auto* macro = AddItemOf<TGClass_UGL_Conf_DefaultMacro>(Standard->UGL_Conf_DefaultMacros());
  macro->SetTranslateLanguage(0);  // the standard's language, 9
  macro->SetFullTextMacro(QStringLiteral("$NINE$"));
  EXPECT_EQ(Borehole->GetDefaultMacro(9), QStringLiteral("$NINE$"));
  auto* type = AddItemOf<TGClass_UGL_Conf_DescriptionType>(Standard->UGL_Conf_DescriptionTypes());
  type->SetDescriptionTypeDataSourceMacro(QStringLiteral("T"));
  type->SetBoreholeFullTextMacro(QStringLiteral("$TYPE$"));
  type->SetTranslateTRC(1);
  Borehole->SetDescriptionTypeMacro(QStringLiteral("T"));
  EXPECT_EQ(Borehole->GetDefaultMacro(1), QStringLiteral("$TYPE$"));
  EXPECT_EQ(Borehole->GetDefaultMacro(9), QStringLiteral("$NINE$"));
  EXPECT_EQ(Borehole->GetDefaultMacro(5), QStringLiteral("$TYPE$"));
}

TEST_F(UGLModelTest, AFailingSheetRaisesWithTheStandardAndTheStyle) {
  TGClass_UGL_Layer* layer = AddLayer(2);
  for (const QString& content : {QString(), QStringLiteral("<xsl:stylesheet"), QStringLiteral("<notxslt/>"),
                                 Sheet(QStringLiteral("<xsl:template match=\"/\"><xsl:message terminate=\"yes\">stop"
                                                      "</xsl:message></xsl:template>"))}) {
    Standard->UGL_Conf_TransStyleSheets()->MainLayerXSL()->SetContent(content);
    const QString error = ErrorOf([&] { layer->GenerateDescription(); });
    EXPECT_TRUE(error.contains(QStringLiteral("The stylesheet \r\n\r\nCoding standard: Std\r\n"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Sub-layer\r\n\r\n has produced the following error:"))) << error.toStdString();
  }
}

// Ten entities, each ten of the one before: a declaration that expands to 10^10 letters.
static QString RunawayEntities() {
  QString text = QStringLiteral("<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">");
  const QString names = QStringLiteral("abcdefghijk");
  for (qsizetype i = 1; i < names.size(); ++i)
    text += QStringLiteral("<!ENTITY %1 \"%2\">").arg(QString(names[i]), QStringLiteral("&%1;").arg(names[i - 1]).repeated(10));
  return text + QStringLiteral("]>");
}

// Style sheets are data: they read and write no file and reach no network.
TEST_F(UGLModelTest, StyleSheetsReachNothingOutsideTheirDocument) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString secret = dir.path() + QStringLiteral("/secret.xml");
  {
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<s>TOPSECRET</s>");
  }
  const QString out = dir.path() + QStringLiteral("/sub/out.txt");
  const QByteArray input("<MAINLAYER/>");
  const QString cases[] = {
      Sheet(QStringLiteral("<xsl:template match=\"/\"><xsl:value-of select=\"document('%1')\"/></xsl:template>")
                .arg(QUrl::fromLocalFile(secret).toString())),
      Sheet(QStringLiteral("<xsl:template match=\"/\"><xsl:value-of select=\"document('%1')\"/></xsl:template>").arg(secret)),
      Sheet(QStringLiteral("<xsl:template match=\"/\"><exsl:document href=\"%1\">x</exsl:document></xsl:template>").arg(out),
            QStringLiteral("xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\"")),
      QStringLiteral("<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                     "<xsl:template match=\"/\"><xsl:document href=\"%1\">x</xsl:document></xsl:template></xsl:stylesheet>")
          .arg(out),
      Sheet(QStringLiteral("<xsl:import href=\"%1\"/>").arg(secret)),
      Sheet(QStringLiteral("<xsl:template match=\"/\"><xsl:value-of select=\"document('http://127.0.0.1:9/x')\"/>"
                           "</xsl:template>")),
      // an external document type declaration or entity names a file
      QStringLiteral("<!DOCTYPE x SYSTEM \"%1\">").arg(secret) + Sheet(QString()),
      QStringLiteral("<!DOCTYPE x [<!ENTITY s SYSTEM \"%1\">]>").arg(QUrl::fromLocalFile(secret).toString()) +
          Sheet(QStringLiteral("<xsl:template match=\"/\">&s;</xsl:template>")),
      // an expansion that runs away
      RunawayEntities() + Sheet(QStringLiteral("<xsl:template match=\"/\">&k;</xsl:template>")),
  };
  for (const QString& sheet : cases) {
    QString result;
    const QString error = ErrorOf([&] { result = UGLTransform(sheet, input); });
    EXPECT_FALSE(error.isEmpty()) << sheet.toStdString() << " gave " << result.toStdString();
    EXPECT_FALSE(result.contains(QStringLiteral("TOPSECRET")));
    EXPECT_FALSE(error.contains(QStringLiteral("TOPSECRET")));
  }
  EXPECT_FALSE(QFileInfo::exists(out));
  EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/sub")));
  // The layer's generation reports the same with the detail line.
  Standard->UGL_Conf_TransStyleSheets()->MainLayerXSL()->SetContent(cases[0]);
  TGClass_UGL_Layer* layer = AddLayer(2);
  EXPECT_TRUE(ErrorOf([&] { layer->GenerateDescription(); }).contains(QStringLiteral("has produced the following error:")));
  EXPECT_EQ(layer->Description(), QString());
}

// A style sheet of the standard may declare its entities in its document type declaration.
TEST_F(UGLModelTest, AStyleSheetMayDeclareItsOwnEntities) {
  const QString sheet =
      QStringLiteral("<!DOCTYPE xsl:stylesheet [<!ENTITY nbsp \"&#160;\"><!ENTITY a \"aa\"><!ENTITY b \"&a;&a;\">]>") +
      Sheet(QStringLiteral("<xsl:template match=\"/\">X&nbsp;&b;Y</xsl:template>"));
  QString result;
  const QString error = ErrorOf([&] { result = UGLTransform(sheet, QByteArray("<MAINLAYER/>")); });
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(result, QStringLiteral("X") + QChar(0xA0) + QStringLiteral("aaaaY"));
  // The layer document the system writes has none.
  EXPECT_FALSE(ErrorOf([&] { UGLTransform(SimpleSheet(), QByteArray("<!DOCTYPE MAINLAYER []><MAINLAYER/>")); }).isEmpty());
}

TEST_F(UGLModelTest, RunawayRecursionFailsInsteadOfExhaustingTheStack) {
  const QString sheet = Sheet(
      QStringLiteral("<xsl:template match=\"/\"><xsl:call-template name=\"r\"/></xsl:template>"
                     "<xsl:template name=\"r\"><xsl:call-template name=\"r\"/></xsl:template>"));
  EXPECT_FALSE(ErrorOf([&] { UGLTransform(sheet, QByteArray("<MAINLAYER/>")); }).isEmpty());
  QByteArray deep;
  for (int i = 0; i < 5000; ++i) deep += "<a>";
  for (int i = 0; i < 5000; ++i) deep += "</a>";
  EXPECT_FALSE(ErrorOf([&] { UGLTransform(SimpleSheet(), deep); }).isEmpty());
}

TEST_F(UGLModelTest, CompiledSheetsAreKeptByContent) {
  UGLStyleSheetCacheClear();
  const QByteArray input("<MAINLAYER To=\"1.00\"/>");
  EXPECT_EQ(UGLTransform(SimpleSheet(), input), QStringLiteral("M1.00"));
  EXPECT_EQ(UGLTransform(SimpleSheet(), input), QStringLiteral("M1.00"));
  EXPECT_EQ(UGLStyleSheetCacheCount(), 1);
  EXPECT_EQ(UGLTransform(SimpleSheet(QStringLiteral("X")), input), QStringLiteral("X1.00"));
  EXPECT_EQ(UGLStyleSheetCacheCount(), 2);
  EXPECT_EQ(UGLTransform(SimpleSheet(QStringLiteral("Y")), input, false), QStringLiteral("Y1.00"));
  EXPECT_EQ(UGLStyleSheetCacheCount(), 2);
  for (int i = 0; i < UGLStyleSheetCacheLimit + 5; ++i) UGLTransform(SimpleSheet(QString::number(i)), input);
  EXPECT_LE(UGLStyleSheetCacheCount(), UGLStyleSheetCacheLimit);
  // A failing sheet is not kept.
  const int count = UGLStyleSheetCacheCount();
  EXPECT_FALSE(ErrorOf([&] { UGLTransform(QStringLiteral("<broken"), input); }).isEmpty());
  EXPECT_EQ(UGLStyleSheetCacheCount(), count);
}

TEST_F(UGLModelTest, Captions) {
  // Captions follow the decimal separator of the format settings: an English one here.
  TFormatSettings english = FormatSettings();
  english.DecimalSeparator = u'.';
  SetFormatSettings(english);
  TGClass_UGL_Layer* layer = AddLayer(1.5);
  TGClass_UGL_SubLayer* sub = AddSubLayer(layer);
  sub->SetAtDefined(false);
  sub->SetTop(1);
  sub->SetTopDefined(true);
  sub->SetBottom(1.5);
  sub->SetBottomDefined(true);
  EXPECT_EQ(sub->DepthCaption(), QStringLiteral("from 1.00 to 1.50m"));
  sub->SetTopDefined(false);
  EXPECT_EQ(sub->DepthCaption(), QStringLiteral("to 1.50m"));
  sub->SetAtDefined(true);
  sub->SetTopDefined(true);
  EXPECT_EQ(sub->DepthCaption(), QStringLiteral("at 1.00m"));
  EXPECT_EQ(sub->GetUserClassName(), QStringLiteral("at 1.00m Clay"));
  EXPECT_EQ(layer->GetUserClassName(), QStringLiteral("to 1.50m Clay"));
  layer->SetDescription(QStringLiteral("a\r\nb\rc"));
  sub->SetDescription(QStringLiteral("d"));
  EXPECT_EQ(layer->DescriptionWithoutLF(), QStringLiteral("a b c"));
  EXPECT_EQ(layer->FullLayerDescription(), QStringLiteral("a b c\r\nd"));
  EXPECT_EQ(layer->LayerPreviewText(), QStringLiteral("to 1.50m a b c\r\nat 1.00m d"));
  EXPECT_EQ(Borehole->LayerData()->GetUserClassName(), QStringLiteral("Borehole log"));
}

TEST_F(UGLModelTest, LayerAndSubLayerValidation) {
  TGClass_UGL_Layer* first = AddLayer(0);
  TTG_ValidInfo info;
  EXPECT_FALSE(first->ClassIsValid(first, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The selected depth may not be zero."));
  first->SetBottom(2);
  TGClass_UGL_Layer* second = AddLayer(1);
  EXPECT_FALSE(second->ClassIsValid(second, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("Depth must be greater than in the previous layer!"));
  second->SetBottom(3);
  second->SetUnitSymbol(QStringLiteral("zzz"));  // not checked while "GroundDescriptionUnitSymbol" is off
  EXPECT_EQ(second->GetUnitSymbolDictionary(), nullptr);
  EXPECT_TRUE(second->ClassIsValid(second, info));
  TGClass_UGL_SubLayer* sub = AddSubLayer(second);
  EXPECT_FALSE(sub->ClassIsValid(sub, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The depth has to be entered!"));
  sub->SetTop(1);
  sub->SetTopDefined(true);
  EXPECT_FALSE(sub->ClassIsValid(sub, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The depth is not within the defined layer."));
  sub->SetTop(2.5);
  EXPECT_TRUE(sub->ClassIsValid(sub, info));
  sub->SetAtDefined(false);
  sub->SetBottom(2.5);
  sub->SetBottomDefined(true);
  EXPECT_FALSE(sub->ClassIsValid(sub, info));
  EXPECT_EQ(info.ErrorMessage,
            QStringLiteral("The depth in field <to> must be greater than in the previous field <from> ."));
  // A sample's layer may not go below the sample.
  auto* sample = AddItemOf<TGClass_UGL_Sample>(Borehole->SampleData()->UGL_Samples());
  sample->SampleTop = 1;
  sample->SampleBottom = 2;
  TGClass_UGL_Layer* deep = AddLayer(1.5, 10, sample->LayerData());
  EXPECT_FALSE(deep->ClassIsValid(deep, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The selected depth is higher than the length of the sample."));
  // Interbedding codes are checked against the standard's dictionary.
  second->UGL_Description()->SetInterbeddedCode(QStringLiteral("G"));
  EXPECT_TRUE(second->ClassIsValid(second, info)) << info.ErrorMessage.toStdString();
  second->UGL_Description()->SetInterbeddedCode(QStringLiteral("zzz"));
  EXPECT_FALSE(second->ClassIsValid(second, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The code for this kind of interbedding is invalid!"));
}

TEST_F(UGLModelTest, GroundTypeValidationAndPropertyLists) {
  TGClass_UGL_Layer* layer = AddLayer(1);
  TGClass_UGL_GroundType* g = layer->UGL_Description()->MainGroundType();
  TTG_ValidInfo info;
  EXPECT_TRUE(g->ClassIsValid(g, info)) << info.ErrorMessage.toStdString();
  ItemsOf<TGClass_UGL_Conf_PropertyLink>(g->UGL_Conf_GroundType()->UGL_Conf_PropertyLinks()).ToList().at(1)->SetMainRequired(true);
  EXPECT_FALSE(g->ClassIsValid(g, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The property 'Remark' is required and has to be entered!"));
  Value(g, 2)->SetPropValue(QStringLiteral("x"));
  EXPECT_TRUE(g->ClassIsValid(g, info));
  Value(g, 1)->SetPropValue(QStringLiteral("G(("));
  EXPECT_FALSE(g->ClassIsValid(g, info));
  g->SetGroundTypeID(99);
  EXPECT_FALSE(g->ClassIsValid(g, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("Choose a ground type."));
  g->SetGroundTypeID(10);
  Value(g, 1)->SetPropValue(QString());
  // Changing from 10 (Soil, Remark) to 20 (Soil, Colour) drops the remark, not an empty soil.
  QString names;
  EXPECT_TRUE(g->CheckLooseProperties(20, names));
  EXPECT_EQ(names, QStringLiteral("Remark\r\n"));
  Value(g, 2)->SetPropValue(QString());
  EXPECT_FALSE(g->CheckLooseProperties(20, names));
  EXPECT_EQ(names, QString());
  // A loaded ground type keeps what its configuration lost and gains the missing values at the end.
  Value(g, 2)->SetPropValue(QStringLiteral("old"));
  auto* links = g->UGL_Conf_GroundType()->UGL_Conf_PropertyLinks();
  links->FreeCollectionItem(ItemsOf<TGClass_UGL_Conf_PropertyLink>(links).ToList().at(1));
  AddItemOf<TGClass_UGL_Conf_PropertyLink>(links)->SetPropertyID(3);
  g->AfterInitClass();
  QStringList order;
  for (const TGClass_UGL_Property* p : ItemsOf<TGClass_UGL_Property>(g->UGL_Properties()))
    order << QString::number(p->PropertyGUID()) + u'=' + p->PropValue();
  EXPECT_EQ(order, QStringList({"1=", "2=old", "3="}));
  g->PrepareNeededProperties(10, true);
  EXPECT_EQ(ItemsOf<TGClass_UGL_Property>(g->UGL_Properties()).ToList().size(), 2);
}

TEST_F(UGLModelTest, DuplicatingAndCollections) {
  auto root = TGClass_UGL_Boreholes::CreateRoot();
  auto* b = AddItemOf<TGClass_UGL_Borehole>(root.get());
  b->FSampleGD_Config_Descriptor = QStringLiteral("BORE1");
  b->SetStandardID(1);
  QuarloUIBridge().SetUIOnDuplicateUGL_Borhole(nullptr);
  EXPECT_FALSE(root->BeforeUserDuplicateCollectionItem(b));
  for (const char* macro : {"A", "B", "C"}) {
    auto* type = AddItemOf<TGClass_UGL_Conf_DescriptionType>(Standard->UGL_Conf_DescriptionTypes());
    type->SetDescriptionTypeName(QString::fromUtf8(macro));
    type->SetDescriptionTypeDataSourceMacro(QString::fromUtf8(macro));
  }
  b->SetDescriptionTypeMacro(QStringLiteral("A"));
  AddItemOf<TGClass_UGL_Borehole>(root.get())->SetDescriptionTypeMacro(QStringLiteral("b"));  // letter case ignored
  QStringList offered;
  QuarloUIBridge().SetUIOnDuplicateUGL_Borhole([&](const QString&, const TStringList& AChoices, QString& AOut) {
    for (int i = 0; i < AChoices.Count(); ++i) offered << AChoices[i];
    AOut = QStringLiteral("C");
    return true;
  });
  EXPECT_TRUE(root->BeforeUserDuplicateCollectionItem(b));
  EXPECT_EQ(offered, QStringList({"Std C [C]"}));
  EXPECT_EQ(b->FDuplicateDescriptionType, QStringLiteral("C"));
  EXPECT_EQ(root->GetFirstAvailableDescriptionType(QStringLiteral("BORE1")), QStringLiteral("C"));
  AddItemOf<TGClass_UGL_Borehole>(root.get())->SetDescriptionTypeMacro(QStringLiteral("C"));
  EXPECT_EQ(root->GetFirstAvailableDescriptionType(QStringLiteral("BORE1")), QString());
  // The names the first borehole may still choose: its own and those no other borehole has
  // (the borehole of "b" names no description type: the standard's macros are exact).
  for (TGClass_UGL_Borehole* other : root->Boreholes()) {
    other->FSampleGD_Config_Descriptor = QStringLiteral("BORE1");
    other->SetStandardID(1);
  }
  QStringList names{QStringLiteral("Std A"), QStringLiteral("Std B"), QStringLiteral("Std C"), QStringLiteral("Other")};
  root->RemoveExistingDescriptionTypesFromList(names, b);
  EXPECT_EQ(names, QStringList({"Std A", "Std B", "Other"}));
  QuarloUIBridge().SetUIOnDuplicateUGL_Borhole(nullptr);
  // Three description types allow at most three boreholes (the collection inside a table).
  auto table = TGClass_Table::CreateRoot();
  table->SetDataDescriptor(QStringLiteral("BORE1"));
  auto inTable = TGClass_UGL_Boreholes::CreateRoot();
  inTable->ParentQuarlo = table.get();
  TCollectionOptions options;
  inTable->GetCollectionClassInfo(options);
  EXPECT_EQ(options.MaxItemCount, 3);
  inTable->ParentQuarlo = nullptr;
  TCollectionOptions loose;
  root->GetCollectionClassInfo(loose);
  EXPECT_EQ(loose.MaxItemCount, 1);
}

// Comparison identities write depths in the locale's general number form.
TEST_F(UGLModelTest, ComparisonIdentitiesWriteDepthsInTheLocalesNumberForm) {
  TGClass_UGL_Layer* layer = AddLayer(1.25);
  TGClass_UGL_SubLayer* sub = AddSubLayer(layer);
  sub->SetTop(0.5);
  TFormatSettings german = FormatSettings();
  german.DecimalSeparator = u',';
  SetFormatSettings(german);
  QString id;
  ASSERT_TRUE(layer->CollectionCompareItemID(id));
  EXPECT_EQ(id, QStringLiteral("1,25"));
  ASSERT_TRUE(sub->CollectionCompareItemID(id));
  EXPECT_EQ(id, QStringLiteral("0,5"));
  ASSERT_TRUE(layer->UGL_Description()->MainGroundType()->CollectionCompareItemID(id));
  EXPECT_EQ(id, QStringLiteral("10"));
  Borehole->SetDescriptionTypeMacro(QStringLiteral("T"));
  ASSERT_TRUE(Borehole->CollectionCompareItemID(id));
  EXPECT_EQ(id, QStringLiteral("T"));
}

TEST_F(UGLModelTest, TheInputMaskShowsThePropertiesOfTheKindOfLayer) {
  TGClass_UGL_Layer* layer = AddLayer(1);
  TGClass_UGL_GroundType* g = layer->UGL_Description()->MainGroundType();
  TGClass_UGL_Conf_GroundType* conf = g->UGL_Conf_GroundType();
  AddItemOf<TGClass_UGL_Conf_PropertyLink>(conf->UGL_Conf_PropertyLinks())->SetPropertyID(3);
  ItemsOf<TGClass_UGL_Conf_PropertyLink>(conf->UGL_Conf_PropertyLinks()).ToList().at(0)->SetSubVisible(false);
  AddItemOf<TGClass_UGL_Conf_MaskHeader>(conf->MaskHeaders())->SetGUID(2);
  for (int width : {100, 180}) {
    TQuarloPtr<TGClass_Mask> mask = g->InputMaskNeeded(true, width);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Height(), 115);
    EXPECT_EQ(mask->Width(), width + 240);
    EXPECT_EQ(mask->Descriptor(), QStringLiteral("$_UGLRT"));
  }
  TQuarloPtr<TGClass_Mask> main = g->InputMaskNeeded(false, 100);
  EXPECT_EQ(main->Height(), 25 * 4 + 40);
  g->SetGroundTypeID(99);
  EXPECT_EQ(g->InputMaskNeeded(false, 100), nullptr);
}

namespace {
// A ground type pasted over another as a whole object: the layer's caption names the new
// type and its generated text is made again; a user-written text is kept and marked stale.
TEST_F(UGLModelTest, APastedGroundTypeRenewsTheCaptionAndTheLayerText) {
  TFormatSettings english = FormatSettings();
  english.DecimalSeparator = u'.';
  SetFormatSettings(english);
  for (const bool userText : {false, true}) {
    SCOPED_TRACE(userText ? "user-written text" : "generated text");
    TGClass_UGL_Layer* layer = AddLayer(1.5);
    TGClass_UGL_GroundType* g = layer->UGL_Description()->MainGroundType();
    EXPECT_EQ(layer->GetUserClassName(), QStringLiteral("to 1.50m Clay"));
    layer->SetDescription(QStringLiteral("old text"));
    layer->SetUserDefinedDescription(userText);
    auto clip = TGClass_UGL_GroundType::CreateRoot();
    clip->SetGroundTypeID(20);
    clip->PrepareNeededProperties(20, true);
    g->ExecutePasteFromClipboard(clip.get(), tclpo_PasteClass);
    EXPECT_EQ(g->GroundTypeID(), 20);
    EXPECT_EQ(layer->GetUserClassName(), QStringLiteral("to 1.50m Sand"));
    EXPECT_EQ(layer->Description(), userText ? QStringLiteral("old text") : QStringLiteral("M1.50"));
    EXPECT_EQ(layer->MustCalcDescription, userText);
  }
}
}  // namespace

namespace {
// The peak resident memory of a process so far, in kB (0 when the system does not say).
qint64 PeakResidentKB(qint64 APid = 0) {
  QFile status(APid ? QStringLiteral("/proc/%1/status").arg(APid) : QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

// What one transformation gave: its text, or its error's number and message, how long it
// took and how much the peak resident memory of this process and of the transformation
// process grew (-1 for the latter when that process was ended on the way).
struct TTransformOutcome {
  QString Text;
  bool Failed = false;
  quint16 Number = 0;
  QString Message;
  qint64 Ms = 0;
  qint64 GrowthKB = 0;
  qint64 ProcessGrowthKB = -1;
};

TTransformOutcome Transform(const QString& ASheet, const QByteArray& AInput) {
  UGLTransform(SimpleSheet(), QByteArray("<MAINLAYER/>"));  // the transformation process runs
  TTransformOutcome outcome;
  const qint64 pid = UGLTransformProcessId();
  const qint64 before = PeakResidentKB(), processBefore = PeakResidentKB(pid);
  QElapsedTimer timer;
  timer.start();
  try {
    outcome.Text = UGLTransform(ASheet, AInput, false);
  } catch (const EQuarloError& e) {
    outcome.Failed = true;
    outcome.Number = e.QXError();
    outcome.Message = e.Message();
  }
  outcome.Ms = timer.elapsed();
  outcome.GrowthKB = PeakResidentKB() - before;
  if (UGLTransformProcessId() == pid) outcome.ProcessGrowthKB = PeakResidentKB(pid) - processBefore;
  return outcome;
}

QString KeptSheet(const QString& AName) {
  QFile file(QuarloFixturesFolder() + QStringLiteral("/ground/style-sheets/") + AName);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The numbers 1 to ACount written one after the other.
QString Numbers(int ACount) {
  QString text;
  for (int i = 1; i <= ACount; ++i) text += QString::number(i);
  return text;
}

constexpr qint64 DescriptionMemoryKB = 512 * 1024;
// A transformation ends at its time limit; its process is ended and started anew on top.
constexpr qint64 DescriptionTimeMs = 2 * qint64(UGLTransformTimeLimitMs) + 2000;
}  // namespace

// The sheets found running without bound (kept as they were found) each end with their clear
// error, or give their whole text, within the memory and the time a description text may take:
// work and memory doubling level by level (1), a text shared by 16,384 copies that is bounded
// where it is written out (2), template matching backtracking for minutes (3), single
// instructions of quadratic work, which end at the time limit or give their right text when
// the machine is fast enough (4), and a text of 10,000,000 characters, past the parser's
// dictionary (which dropped it without a word), beside one just short of it: both come out
// whole (5).
TEST_F(UGLModelTest, AKeptRunawayStyleSheetEndsWithItsErrorOrItsWholeText) {
  const QDir kept(QuarloFixturesFolder() + QStringLiteral("/ground/style-sheets"));
  ASSERT_EQ(kept.entryList({QStringLiteral("*.xsl")}, QDir::Files).size(), 10);
  struct TCase {
    const char* Name;
    QList<quint16> Numbers;  // the errors it may end with (0: the processor's report)
    std::optional<QString> Text;  // or the whole text it may give instead
    const char* InMessage = "";
  };
  const TCase cases[] = {
      {"uglstylesheet-1-doubling-18.xsl", {32140, 32141}, {}},
      {"uglstylesheet-1-oom-minimized.xsl", {32140, 32141}, {}},
      {"uglstylesheet-1-slow-found.xsl", {32140, 32141}, {}},
      {"uglstylesheet-1-slow-found-2.xsl", {32140, 32141}, {}},
      {"uglstylesheet-2-shared-text-oom.xsl", {32142}, {}, "16 MB"},
      {"uglstylesheet-3-pattern-backtracking-timeout.xsl", {32143}, {}, "3 seconds"},
      {"uglstylesheet-4-number-any-23s.xsl", {32143}, Numbers(65536)},
      {"uglstylesheet-4-union-repeated-5s.xsl", {32143}, QString()},
      {"uglstylesheet-5-entity-10MB-text-empty-result.xsl", {}, QString(10'000'000, u'x') + QStringLiteral("|end")},
      {"uglstylesheet-5-entity-9.9MB-text-whole.xsl", {}, QString(9'900'000, u'x') + QStringLiteral("|end")},
  };
  const QByteArray input("<MAINLAYER From=\"0.00\" To=\"1.50\"><GROUNDTYPE Name=\"Clay\"/></MAINLAYER>");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString sheet = KeptSheet(QString::fromLatin1(c.Name));
    ASSERT_FALSE(sheet.isEmpty());
    const TTransformOutcome outcome = Transform(sheet, input);
    if (outcome.Failed) {
      EXPECT_TRUE(c.Numbers.contains(outcome.Number)) << "ended with " << outcome.Number << ": " << outcome.Message.toStdString();
      EXPECT_FALSE(outcome.Message.trimmed().isEmpty());
      EXPECT_TRUE(outcome.Message.contains(QString::fromLatin1(c.InMessage))) << outcome.Message.toStdString();
    } else {
      ASSERT_TRUE(c.Text.has_value()) << "gave a text of " << outcome.Text.size() << " characters: "
                                      << outcome.Text.left(60).toStdString();
      EXPECT_EQ(outcome.Text.size(), c.Text->size());
      EXPECT_TRUE(outcome.Text == *c.Text) << outcome.Text.left(60).toStdString();
    }
    EXPECT_LT(outcome.Ms, DescriptionTimeMs);
    EXPECT_LT(outcome.GrowthKB, DescriptionMemoryKB);
    EXPECT_LT(outcome.ProcessGrowthKB, DescriptionMemoryKB);
  }
  // The process ended at a time limit is started anew, and the sheets are kept again there.
  UGLStyleSheetCacheClear();
  const QByteArray layer("<MAINLAYER To=\"1.00\"/>");
  EXPECT_EQ(UGLTransform(SimpleSheet(), layer), QStringLiteral("M1.00"));
  const TTransformOutcome timedOut = Transform(KeptSheet(QStringLiteral("uglstylesheet-3-pattern-backtracking-timeout.xsl")), input);
  EXPECT_EQ(timedOut.Number, 32143);
  EXPECT_EQ(UGLStyleSheetCacheCount(), 0);
  EXPECT_EQ(UGLTransform(SimpleSheet(), layer), QStringLiteral("M1.00"));
  EXPECT_EQ(UGLStyleSheetCacheCount(), 1);
}

// The bounds of a transformation: its live memory (a text doubling at each of 30 levels ends
// with the memory error, while 800 contents that each make and drop a text of 80 kB, some
// 128 MB in all, still transform; a sheet's entities are expanded within it too), and the
// length of its text where it is written out (a text over 16 MB ends with its error; one of
// 15 MB comes out whole).
TEST_F(UGLModelTest, ATransformationIsBoundedInItsLiveMemoryAndTheLengthOfItsText) {
  const QByteArray input("<MAINLAYER From=\"0.00\" To=\"1.50\"><GROUNDTYPE Name=\"Clay\"/></MAINLAYER>");
  const QString doublingText = Sheet(QStringLiteral(
      "<xsl:template match=\"/\"><xsl:call-template name=\"r\"/></xsl:template>"
      "<xsl:template name=\"r\"><xsl:param name=\"s\" select=\"'ab'\"/><xsl:param name=\"n\" select=\"30\"/>"
      "<xsl:if test=\"$n\"><xsl:call-template name=\"r\"><xsl:with-param name=\"s\" select=\"concat($s,$s)\"/>"
      "<xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template></xsl:if>"
      "<xsl:value-of select=\"string-length($s)\"/></xsl:template>"));
  const TTransformOutcome doubling = Transform(doublingText, input);
  EXPECT_EQ(doubling.Number, 32141) << doubling.Message.toStdString();
  EXPECT_LT(doubling.ProcessGrowthKB, DescriptionMemoryKB);

  // Each content's value doubled 13 times (10 characters: 81,920) and dropped again.
  QString contents;
  for (int i = 0; i < 800; ++i)
    contents += QStringLiteral("<CONTENT Value=\"gravel-%1\"/>").arg(i, 3, 10, QChar(u'0'));
  const QByteArray many = (QStringLiteral("<MAINLAYER><GROUNDTYPE Name=\"Clay\">") + contents +
                           QStringLiteral("</GROUNDTYPE></MAINLAYER>")).toUtf8();
  const QString makeAndDrop = Sheet(QStringLiteral(
      "<xsl:template match=\"/MAINLAYER\"><xsl:for-each select=\"GROUNDTYPE/CONTENT\">"
      "<xsl:variable name=\"big\"><xsl:call-template name=\"grow\"><xsl:with-param name=\"s\" select=\"@Value\"/>"
      "</xsl:call-template></xsl:variable><xsl:value-of select=\"string-length($big)\"/>;</xsl:for-each></xsl:template>"
      "<xsl:template name=\"grow\"><xsl:param name=\"s\"/><xsl:param name=\"n\" select=\"13\"/><xsl:choose>"
      "<xsl:when test=\"$n &gt; 0\"><xsl:call-template name=\"grow\"><xsl:with-param name=\"s\" select=\"concat($s,$s)\"/>"
      "<xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template></xsl:when>"
      "<xsl:otherwise><xsl:value-of select=\"$s\"/></xsl:otherwise></xsl:choose></xsl:template>"));
  const TTransformOutcome dropped = Transform(makeAndDrop, many);
  EXPECT_FALSE(dropped.Failed) << dropped.Number << ": " << dropped.Message.toStdString();
  EXPECT_TRUE(dropped.Text == QStringLiteral("81920;").repeated(800)) << dropped.Text.left(60).toStdString();
  EXPECT_LT(dropped.ProcessGrowthKB, DescriptionMemoryKB);

  // A sheet whose entities write a text of 1,000,000 characters 1,000 times: its parse ends
  // within the memory bound (the parser's own limits let it grow to 1 GB).
  const QString entities = QStringLiteral("<!DOCTYPE xsl:stylesheet [<!ENTITY e \"%1\"><!ENTITY f \"%2\">]>")
                               .arg(QString(10000, u'x'), QStringLiteral("&e;").repeated(100)) +
                           Sheet(QStringLiteral("<xsl:template match=\"/\">%1</xsl:template>")
                                     .arg(QStringLiteral("<xsl:text>&f;</xsl:text>").repeated(1000)));
  const TTransformOutcome expanded = Transform(entities, input);
  EXPECT_EQ(expanded.Number, 32141) << expanded.Message.toStdString();
  EXPECT_LT(expanded.ProcessGrowthKB, DescriptionMemoryKB);

  // A text of ACount times 1 MB: 32 characters doubled 15 times, written ACount times.
  const auto megabytes = [](int ACount) {
    return Sheet(QStringLiteral(
        "<xsl:template match=\"/\"><xsl:variable name=\"k\" select=\"concat('0123456789abcdef','0123456789abcdef')\"/>"
        "<xsl:variable name=\"m\"><xsl:call-template name=\"grow\"><xsl:with-param name=\"s\" select=\"$k\"/>"
        "</xsl:call-template></xsl:variable>"
        "<xsl:call-template name=\"out\"><xsl:with-param name=\"m\" select=\"$m\"/></xsl:call-template>"
        "</xsl:template><xsl:template name=\"out\"><xsl:param name=\"m\"/><xsl:param name=\"n\" select=\"%1\"/>"
        "<xsl:if test=\"$n &gt; 0\"><xsl:value-of select=\"$m\"/><xsl:call-template name=\"out\">"
        "<xsl:with-param name=\"m\" select=\"$m\"/><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
        "</xsl:if></xsl:template><xsl:template name=\"grow\"><xsl:param name=\"s\"/><xsl:param name=\"n\" select=\"15\"/>"
        "<xsl:choose><xsl:when test=\"$n &gt; 0\"><xsl:call-template name=\"grow\"><xsl:with-param name=\"s\" "
        "select=\"concat($s,$s)\"/><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template></xsl:when>"
        "<xsl:otherwise><xsl:value-of select=\"$s\"/></xsl:otherwise></xsl:choose></xsl:template>")
                     .arg(ACount));
  };
  const TTransformOutcome whole = Transform(megabytes(15), input);
  EXPECT_FALSE(whole.Failed) << whole.Number << ": " << whole.Message.toStdString();
  EXPECT_EQ(whole.Text.size(), 15 * 1024 * 1024);
  EXPECT_TRUE(whole.Text.startsWith(QStringLiteral("0123456789abcdef0123")));
  const TTransformOutcome tooLong = Transform(megabytes(17), input);
  EXPECT_EQ(tooLong.Number, 32142) << tooLong.Message.toStdString();
  EXPECT_LT(tooLong.ProcessGrowthKB, DescriptionMemoryKB);
  EXPECT_LT(tooLong.GrowthKB, DescriptionMemoryKB);
}

// An ordinary description sheet over many contents still transforms.
TEST_F(UGLModelTest, AnOrdinarySheetOverManyContentsTransforms) {
  QString contents;
  for (int i = 0; i < 300; ++i)
    contents += QStringLiteral("<PROPERTY Name=\"P%1\"><CONTENT Type=\"Main\" Value=\"gravel %1\"/></PROPERTY>").arg(i);
  const QByteArray many = (QStringLiteral("<MAINLAYER From=\"0.00\" To=\"1.50\"><GROUNDTYPE Name=\"Clay\">") + contents +
                           QStringLiteral("</GROUNDTYPE></MAINLAYER>"))
                              .toUtf8();
  const QString ordinary = Sheet(QStringLiteral(
      "<xsl:template match=\"/MAINLAYER\"><xsl:variable name=\"to\" select=\"@To\"/>"
      "<xsl:value-of select=\"GROUNDTYPE/@Name\"/> to <xsl:value-of select=\"$to\"/>m"
      "<xsl:for-each select=\"GROUNDTYPE/PROPERTY\"><xsl:sort select=\"@Name\"/>"
      "<xsl:if test=\"position() &gt; 1\">, </xsl:if><xsl:apply-templates select=\"CONTENT\"/></xsl:for-each>"
      "</xsl:template><xsl:template match=\"CONTENT\"><xsl:value-of select=\"@Value\"/></xsl:template>"));
  const QString text = UGLTransform(ordinary, many, false);
  EXPECT_TRUE(text.startsWith(QStringLiteral("Clay to 1.50m"))) << text.left(80).toStdString();
  EXPECT_EQ(text.count(QStringLiteral("gravel")), 300);
}

// A copy of the program made by fork() transforms through a transformation process of its
// own and leaves its parent's alone: the parent's answers stay its own, through the same
// process.
TEST_F(UGLModelTest, AForkedCopyTransformsThroughAProcessOfItsOwn) {
  const QByteArray layer("<MAINLAYER To=\"1.00\"/>");
  ASSERT_EQ(UGLTransform(SimpleSheet(), layer), QStringLiteral("M1.00"));
  const qint64 pid = UGLTransformProcessId();
  ASSERT_GT(pid, 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool ok = UGLTransformProcessId() == 0;
    for (int i = 0; i < 200 && ok; ++i)
      ok = UGLTransform(SimpleSheet(QStringLiteral("C")), layer, i % 2 == 0) == QStringLiteral("C1.00");
    ok = ok && UGLTransformProcessId() != pid && UGLTransformProcessId() != 0;
    _exit(ok ? 0 : 1);
  }
  for (int i = 0; i < 200; ++i) EXPECT_EQ(UGLTransform(SimpleSheet(QStringLiteral("P")), layer, i % 2 == 0), QStringLiteral("P1.00"));
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(UGLTransformProcessId(), pid);
  EXPECT_EQ(UGLTransform(SimpleSheet(), layer), QStringLiteral("M1.00"));
}

// Threads that transform at the same time take turns on the transformation process: each
// gets the text of its own sheet, none another's answer.
TEST_F(UGLModelTest, ThreadsTransformingAtOnceGetTheirOwnTexts) {
  const QByteArray layer("<MAINLAYER To=\"1.00\"/>");
  constexpr int kThreads = 4, kRounds = 40;
  std::vector<QString> wrong(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      const QString mark = QStringLiteral("T%1-").arg(t);
      for (int i = 0; i < kRounds && wrong[t].isEmpty(); ++i) try {
          const QString text = UGLTransform(SimpleSheet(mark), layer, i % 2 == 0);
          if (text != mark + QStringLiteral("1.00")) wrong[t] = text;
        } catch (const std::exception& e) {
          wrong[t] = QString::fromUtf8(e.what());
        }
    });
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(wrong[t].isEmpty()) << t << ": " << wrong[t].toStdString();
}
