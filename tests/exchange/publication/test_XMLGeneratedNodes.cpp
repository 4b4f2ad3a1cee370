// Generated nodes of the XML transformation on a SEP3 borehole: the layer and sub-layer
// generators, the rock components of a SEP3 petrography with their shares, the colour and
// genesis terms through key lists, and the code-tree dictionaries of the tree match.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "XMLTemplateSupport.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_DictionaryTree.h"
#include "ground/description/SEP3TestSupport.h"
#include "tables/TG_Table.h"

using namespace xmlfixture;

namespace {

constexpr quint32 WithComponents = 1u << 8;

// A layer table "LAYERS" (type 2, with components) whose fields 9, 10 and 11 are the
// petrography, genesis and colour codes. AComponentsOf: the main layer (1-based) that gets
// two components.
TQuarloPtr<TG_Quarlo> LayerObject(const QString& AType, const QList<std::array<const char*, 3>>& ALayers,
                                  int AComponentsOf = 0) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(AType, {{"LAYERS", 2,
                          {"LOCID", "RECID", "LAYERID:N", "LAYERCNTR:N", "DEPTHFROM:N", "DEPTHTO:N", "A", "B", "C",
                           "PETRO", "GENESE", "FARBE"},
                          "", WithComponents}});
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("LAYERS"));
  int id = 0;
  for (const auto& [petro, genesis, colour] : ALayers) {
    ++id;
    AddRow(t, {{2, QString::number(id)}, {3, QStringLiteral("0")}, {5, QString::number(id)},
               {9, QLatin1String(petro)}, {10, QLatin1String(genesis)}, {11, QLatin1String(colour)}});
    if (id == AComponentsOf)
      for (int c = 1; c <= 2; ++c)
        AddRow(t, {{2, QString::number(id)}, {3, QString::number(c)}, {9, QStringLiteral("K%1").arg(c)}});
  }
  return TQuarloPtr<TG_Quarlo>(object.release());
}

// The SEP3 dictionaries: S3PETRO with main (option 2), secondary (option 7) and an excluded
// type, S3FARBE with the colour and pure-colour types, S3GENES.
class SEP3Dictionaries {
 public:
  SEP3Dictionaries() {
    const QString delims = QStringLiteral(",-()+/");
    Petro = Dics.Add(QStringLiteral("S3PETRO"), delims,
                     {{"G", "gravel", "G"}, {"S", "sand", "S"}, {"u", "silty", "u"}, {"s", "sandy", "s"},
                      {"d", "different", "d"}});
    Petro->Description()->SetUseExtIntCodes(true);
    Petro->TypeParams()->AddTypeParam(1, QStringLiteral("Main"), 2);
    Petro->TypeParams()->AddTypeParam(2, QStringLiteral("Secondary"), 7);
    Petro->TypeParams()->AddTypeParam(3, QStringLiteral("PetN_dif"), 0);
    SetCodeTypes(Petro, "G", {1}, {}, {});
    SetCodeTypes(Petro, "S", {1}, {}, {});
    SetCodeTypes(Petro, "u", {2}, {}, {});
    SetCodeTypes(Petro, "s", {2}, {}, {});
    SetCodeTypes(Petro, "d", {2, 3}, {}, {});
    for (const char* c : {"u", "s"}) CodeOf(Petro, c)->SetTranslateNumberType(dctnu_Anteil1);
    Farbe = Dics.Add(QStringLiteral("S3FARBE"), delims, {{"gr", "grey", "gr"}, {"br", "brown", "br"}, {"rt", "red", "rt"}});
    Farbe->TypeParams()->AddTypeParam(1, QStringLiteral("Farbe_G"), 0);
    Farbe->TypeParams()->AddTypeParam(2, QStringLiteral("Farbe_rein"), 0);
    SetCodeTypes(Farbe, "gr", {1}, {}, {});
    SetCodeTypes(Farbe, "br", {1}, {}, {});
    SetCodeTypes(Farbe, "rt", {2}, {}, {});
    Genes = Dics.Add(QStringLiteral("S3GENES"), delims, {{"f", "fluvial", "f"}, {"g", "glacial", "g"}});
  }
  TInMemoryDictionaries Dics;
  TGClass_Dictionary* Petro = nullptr;
  TGClass_Dictionary* Farbe = nullptr;
  TGClass_Dictionary* Genes = nullptr;
};

// layer (one per layer record) > genesis, rock (one per rock component) > name, share, colour.
TQuarloPtr<TGClass_XML_Document> RockTemplate(TSEP3ColorTarget ATarget = s3ct_Color) {
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  TGClass_XML_Node* layer = AddTableNode(doc->RootNode(), QStringLiteral("layer"), QStringLiteral("LAYERS"), gt_multiplyMyself);
  TGClass_XML_Node* genesis = AddNode(layer, QStringLiteral("genesis"), Transform_GeneseSEP3, QStringLiteral("-"));
  TGClass_XML_TransformNodes* g = genesis->XML_TransformItem()->XML_TransformItem_GeneseSEP3()->RuntimeNodes();
  g->AddTransformNode(QStringLiteral("f"), QStringLiteral("fluvial"));
  TGClass_XML_Node* rock = AddNode(layer, QStringLiteral("rock"), Transform_LithoSEP3);
  AddMacroNode(rock, QStringLiteral("name"), QStringLiteral("$ROCKNAME$"));
  AddAttribute(rock, QStringLiteral("share"), QString(), QStringLiteral("$PERCENTAGE$"));
  TGClass_XML_Node* colour = AddNode(rock, QStringLiteral("colour"), Transform_ColorSEP3, QStringLiteral("none"));
  TGClass_XML_TransformItem_ColorSEP3* c = colour->XML_TransformItem()->XML_TransformItem_ColorSEP3();
  c->SetTarget(ATarget);
  c->RuntimeNodes()->AddTransformNode(QStringLiteral("gr"), QStringLiteral("GREY"));
  c->RuntimeNodes()->AddTransformNode(QStringLiteral("rt"), QStringLiteral("RED"));
  return doc;
}

struct TRunResult {
  QString XML;
  QStringList Errors;  // type:node:description
};

TRunResult RunSEP3(TGClass_XML_Document& ATemplate, TQuarloPtr<TG_Quarlo> AObject) {
  TQuarloPtr<TGClass_XML_Document> copy = RunCopy(ATemplate, std::move(AObject));
  copy->RunTransformation();
  TRunResult r;
  QString text = QString::fromUtf8(copy->SaveToXMLBytes());
  r.XML = text.mid(text.indexOf(QStringLiteral("?>")) + 2).trimmed();
  for (TG_Object* o : copy->ExportErrorList()->Items()) {
    auto* e = QuarloDynCast<TGClass_XML_ExportError>(o);
    r.Errors << QStringLiteral("%1:%2:%3").arg(int(e->ErrorType())).arg(e->NodeName(), e->Description());
  }
  return r;
}

QString Wrong(const char* AText, const char* ACode) {
  return ResStrFmt(8291, {QString::fromLatin1(AText)}) + QStringLiteral("\r\n  ") + ResStrFmt(QX_XMLErrorAtCode, {QString::fromLatin1(ACode)});
}

TEST(XMLSEP3Nodes, RockComponentsWithTheirSharesMainFirst) {
  Prepare();
  SEP3Dictionaries dics;
  TQuarloPtr<TGClass_XML_Document> doc = RockTemplate();
  struct Case {
    const char* Petro;
    const char* Rocks;  // the rock elements of the one layer
    QStringList Errors;
  };
  // Without a colour text the colour node keeps its stored text.
  const Case cases[] = {
      {"G", "<rock share=\"100\"><name>G</name><colour>none</colour></rock>", {}},
      // A secondary component without a number counts 3: 100 / 2.2 x 3 / 5.
      {"u,G", "<rock share=\"72.73\"><name>G</name><colour>none</colour></rock>"
              "<rock share=\"27.27\"><name>u</name><colour>none</colour></rock>", {}},
      // With its number 2: 18.18; the main gets the rest.
      {"G,s2", "<rock share=\"81.82\"><name>G</name><colour>none</colour></rock>"
               "<rock share=\"18.18\"><name>s</name><colour>none</colour></rock>", {}},
      // Two main components share the rest equally; an excluded type is no secondary one.
      {"G,S,d", "<rock share=\"50\"><name>G</name><colour>none</colour></rock>"
                "<rock share=\"50\"><name>S</name><colour>none</colour></rock>", {}},
      // A code not in the dictionary is recorded and skipped.
      {"G,xx", "<rock share=\"100\"><name>G</name><colour>none</colour></rock>", {"1:rock:" + Wrong("G,xx", "xx")}},
  };
  for (const Case& c : cases) {
    const TRunResult r = RunSEP3(*doc, LayerObject(QStringLiteral("ABDBSEP3"), {{c.Petro, "", ""}}));
    EXPECT_EQ(r.XML, QStringLiteral("<root><layer><genesis>-</genesis>") + QLatin1String(c.Rocks) +
                         QStringLiteral("</layer></root>"))
        << c.Petro;
    EXPECT_EQ(r.Errors, c.Errors) << c.Petro;
  }
}

TEST(XMLSEP3Nodes, WithoutSEP3ObjectDictionaryOrTextTheNodeStays) {
  Prepare();
  TQuarloPtr<TGClass_XML_Document> doc = RockTemplate();
  // The node stays: only its attributes are transformed (on the layer record, which has no
  // such field), its sub-nodes are not.
  const QString unchanged =
      QStringLiteral("<root><layer><genesis>-</genesis><rock share=\"$PERCENTAGE$\"><colour>none</colour></rock></layer></root>");
  {
    SEP3Dictionaries dics;
    EXPECT_EQ(RunSEP3(*doc, LayerObject(QStringLiteral("BOREHOLE"), {{"G", "f", "gr"}})).XML, unchanged);
    EXPECT_EQ(RunSEP3(*doc, LayerObject(QStringLiteral("ABDBSEP3"), {{"", "", ""}})).XML, unchanged);
  }
  EXPECT_EQ(RunSEP3(*doc, LayerObject(QStringLiteral("ABDBSEP3"), {{"G", "f", "gr"}})).XML, unchanged)
      << "no dictionary is loaded on demand";
}

TEST(XMLSEP3Nodes, ColourAndGenesisTermsThroughTheirKeyLists) {
  Prepare();
  SEP3Dictionaries dics;
  struct Case {
    TSEP3ColorTarget Target;
    const char* Colour;
    const char* Genesis;
    const char* ColourText;
    const char* GenesisText;
    QStringList Errors;
  };
  const Case cases[] = {
      // The first code of the target's type with a translation; unknown codes one error each.
      {s3ct_Color, "br,gr", "g,f", "GREY", "fluvial", {}},
      {s3ct_Color, "rt", "", "none", "-", {}},
      {s3ct_Mixture, "gr,rt", "f", "RED", "fluvial", {}},
      {s3ct_Color, "zz,yy", "qq", "none", "-",
       {"6:genesis:" + Wrong("qq", "qq"), "7:colour:" + Wrong("zz,yy", "zz"), "7:colour:" + Wrong("zz,yy", "yy")}},
  };
  for (const Case& c : cases) {
    TQuarloPtr<TGClass_XML_Document> doc = RockTemplate(c.Target);
    const TRunResult r = RunSEP3(*doc, LayerObject(QStringLiteral("ABDBSEP3"), {{"G", c.Genesis, c.Colour}}));
    EXPECT_EQ(r.XML, QStringLiteral("<root><layer><genesis>%1</genesis><rock share=\"100\"><name>G</name><colour>%2</colour>"
                                    "</rock></layer></root>")
                         .arg(QLatin1String(c.GenesisText), QLatin1String(c.ColourText)))
        << c.Colour;
    EXPECT_EQ(r.Errors, c.Errors) << c.Colour;
  }
  // The summary report names the node of each error.
  TQuarloPtr<TGClass_XML_Document> doc = RockTemplate();
  TQuarloPtr<TGClass_XML_Document> copy = RunCopy(*doc, LayerObject(QStringLiteral("ABDBSEP3"), {{"G", "", "zz"}}));
  copy->RunTransformation();
  EXPECT_EQ(copy->CreateSummaryErrorReport(),
            (QStringList{"PRJ_ID=P00012", "LOCID=7", ResStrFmt(8292, {QStringLiteral("colour")}), "  " + Wrong("zz", "zz")}));
}

TEST(XMLGeneratedNodes, LayersAndTheirComponents) {
  Prepare();
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  TGClass_XML_Node* holder = AddNode(doc->RootNode(), QStringLiteral("layers"));
  TGClass_XML_Node* layer = AddNode(holder, QStringLiteral("layer"), Transform_LayerGenerator);
  layer->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable(QStringLiteral("LAYERS"));
  AddAttribute(layer, QStringLiteral("to"), QString(), QStringLiteral("$DEPTHTO$"));
  TGClass_XML_Node* sub = AddNode(layer, QStringLiteral("part"), Transform_SubLayer);
  AddMacroNode(sub, QStringLiteral("p"), QStringLiteral("$PETRO$"));
  const QString xml = RunXML(*doc, LayerObject(QStringLiteral("BOREHOLE"), {{"A", "", ""}, {"B", "", ""}, {"C", "", ""}}, 2));
  EXPECT_EQ(xml, QStringLiteral("<root><layers><layer to=\"1\"/>"
                                "<layer to=\"2\"><part><p>K1</p></part><part><p>K2</p></part></layer>"
                                "<layer to=\"3\"/></layers></root>"));
  // A table of another type generates nothing: the node stays, only its attributes are
  // transformed (no record: the macro stays as it is), its sub-node is not.
  layer->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable(QStringLiteral("SAMPLES"));
  layer->SetNodeText(QStringLiteral("kept"));
  EXPECT_EQ(RunXML(*doc), QStringLiteral("<root><layers><layer to=\"$DEPTHTO$\">kept<part/></layer></layers></root>"));
}

// The source-field list of an item under a table node: the fields of the table as the
// object type describes it, also when the object holds no such table yet (the template
// editor's object holds none).
TEST(XMLGeneratedNodes, AnItemUnderATableNodeOffersTheFieldsOfTheSourceTablesStructure) {
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  doc->SetLocObj(TQuarloPtr<TG_Quarlo>(
      MakeObject(QStringLiteral("BOREHOLE"), {{"LAYERS", 2, {"LOCID", "RECID", "SOIL"}}}).release()));
  ASSERT_EQ(doc->LocObj()->TABLES_FindTable(QStringLiteral("LAYERS")), nullptr);
  TGClass_XML_Node* table = AddNode(doc->RootNode(), QStringLiteral("layers"), Transform_Table);
  table->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable(QStringLiteral("LAYERS"));
  TGClass_XML_Node* soil = AddNode(table, QStringLiteral("soil"), Transform_SingleLayerQuery);
  QStringList fields{QStringLiteral("stale")};
  soil->XML_TransformItem()->GetPossibleFieldNames(fields);
  ASSERT_EQ(fields.size(), 3) << fields.join(u'|').toStdString();
  EXPECT_TRUE(fields[2].endsWith(QStringLiteral("[SOIL]"))) << fields[2].toStdString();
}

TEST(XMLGeneratedNodes, OnePiezometerNodePerFilledPipeStringAndOneCasingPerRecord) {
  Prepare();
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("WELL"), {{"INSTALL", 6, {"LOCID", "RECID", "TOURID", "ELBEG:N"}}});
  TGClass_Table* install = object->TABLES_TableNeeded(QStringLiteral("INSTALL"));
  AddRow(install, {{2, QStringLiteral("4")}, {3, QStringLiteral("7")}});
  AddRow(install, {{2, QStringLiteral("2")}, {3, QStringLiteral("1")}});
  AddRow(install, {{2, QStringLiteral("2")}, {3, QStringLiteral("3")}});
  object->TTABS_CreateTempTableSet(CatT_Piezometer);
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  AddNode(doc->RootNode(), QStringLiteral("first"), Transform_Nothing, QStringLiteral("1"));
  TGClass_XML_Node* piezo = AddNode(doc->RootNode(), QStringLiteral("piezo"), Transform_PiezoGenerator);
  AddAttribute(piezo, QStringLiteral("id"), QString(), QStringLiteral("$TOURID$"));
  TGClass_XML_Node* casing = AddNode(piezo, QStringLiteral("casing"), Transform_Piezo);
  AddMacroNode(casing, QStringLiteral("from"), QStringLiteral("$ELBEG$"));
  AddNode(doc->RootNode(), QStringLiteral("last"), Transform_Nothing, QStringLiteral("9"));
  // The pipe strings of versions 2 and 4 hold records; the copies stand at the node's place
  // in category order, numbered version + 1, one casing per record in record order.
  EXPECT_EQ(RunXML(*doc, TQuarloPtr<TG_Quarlo>(object.release())),
            QStringLiteral("<root><first>1</first><piezo id=\"3\"><casing><from>1</from></casing><casing><from>3</from></casing>"
                           "</piezo><piezo id=\"5\"><casing><from>7</from></casing></piezo><last>9</last></root>"));
}

// A dictionary of the registry with a code tree: all > ground > rock > A1, ground > B1.
TGClass_Dictionary* TreeDictionary(TGClass_DictionaryRegistration& ARegistry, const QString& ADesc, bool AWithTree) {
  const QStringList codes{QStringLiteral("A1\tA one"), QStringLiteral("B1\tB one"), QStringLiteral("C1\tC one")};
  TGClass_Dictionary* dic = ARegistry.CreateInMemDic(ADesc, QStringLiteral("Tree ") + ADesc, 1, &codes);
  ARegistry.AddRegistrationItem(ADesc, QStringLiteral("Tree ") + ADesc, QStringLiteral(","), 0, 1);
  if (!AWithTree) return dic;
  TGClass_DictionaryTreeNode* all = dic->DictionaryTree()->RootNode()->AddNode(dicttn_class, QStringLiteral("all"));
  TGClass_DictionaryTreeNode* ground = all->AddNode(dicttn_class, QStringLiteral("Ground"));
  ground->AddNode(dicttn_class, QStringLiteral("rock"))->AddNode(dicttn_code, QStringLiteral("A1"));
  ground->AddNode(dicttn_code, QStringLiteral("B1"));
  all->AddNode(dicttn_code, QStringLiteral("C1"));
  return dic;
}

TEST(XMLTransformItems, TreeMatchFindsTheCommonParentInTheRegistrysDictionary) {
  Prepare();
  TQuarloPtr<TGClass_XML_Document> doc = Document();
  auto add = [&](const char* ATag, const char* ACodes, const char* ADic = "TREE") {
    TGClass_XML_Node* n = AddNode(doc->RootNode(), QLatin1String(ATag), Transform_TreeMatch);
    TGClass_XML_TransformItem_TreeMatch* t = n->XML_TransformItem()->XML_TransformItem_TreeMatch();
    t->SetMacroText(QLatin1String(ACodes));
    t->SetDicDescriptor(QLatin1String(ADic));
    for (const char* c : {"a", "b", "c", "x"}) t->RuntimeNodes()->AddTransformNode(QLatin1String(c), QString::fromLatin1(c).toUpper() + u'1');
    n->AfterInitClass();
  };
  add("one", "q, a ,");
  add("two", "a,b,c");    // the third code is not used
  add("far", "a,c");      // the nearest shared name of A1 is "all"
  add("nonode", "a,x");   // X1 has no tree node
  add("notree", "a,b", "FLAT");
  add("nodic", "a,b", "NONE");
  // Without a registry a single code still translates and two codes raise 8506.
  {
    const QString xml = RunXML(*doc);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<root><one>A1</one><two>invalid inputdata: (") +
                               ResStrFmt(8506, {QStringLiteral("TREE")})))
        << xml.toStdString();
  }
  TGClass_DictionaryRegistration* registry = CreateDictionaryRegistrationRoot();
  TreeDictionary(*registry, QStringLiteral("TREE"), true);
  TreeDictionary(*registry, QStringLiteral("FLAT"), false);
  const auto error = [](const QString& AText) { return QStringLiteral("invalid inputdata: (") + AText + QStringLiteral(") "); };
  EXPECT_EQ(RunXML(*doc), QStringLiteral("<root><one>A1</one><two>Ground</two><far>all</far><notree>%1</notree>"
                                         "<nodic>%2</nodic></root>")
                              .arg(error(ResStrFmt(8507, {QStringLiteral("Tree FLAT [FLAT]")})),
                                   error(ResStrFmt(8506, {QStringLiteral("NONE")}))));
  // The preparation with raising asks for the dictionary of every tree match.
  TQuarloPtr<TGClass_XML_Document> single = Document();
  TGClass_XML_Node* n = AddNode(single->RootNode(), QStringLiteral("t"), Transform_TreeMatch);
  n->XML_TransformItem()->XML_TransformItem_TreeMatch()->SetDicDescriptor(QStringLiteral("NONE"));
  EXPECT_THROW(n->XML_TransformItem()->XML_TransformItem_TreeMatch()->PrepareTransformItem(true), EQuarloError);
  EXPECT_NO_THROW(n->XML_TransformItem()->XML_TransformItem_TreeMatch()->PrepareTransformItem(false));

  // The frames' list: the dictionaries with a code tree, loaded ones as they are.
  QStringList list{QStringLiteral("old")};
  n->XML_TransformItem()->LoadPossibleDictionaries(list);
  EXPECT_EQ(list, QStringList{QStringLiteral("Tree TREE [TREE]")});
  EXPECT_NE(registry->GetDictionaryByDescriptor(QStringLiteral("FLAT")), nullptr) << "a loaded dictionary stays loaded";
  // One that is not loaded is read from the system library folder for the look, then unloaded.
  QTemporaryDir folder;
  registry->SaveDictionary(QStringLiteral("TREE"), folder.path() + u'/');
  registry->UnLoadDictionary(QStringLiteral("TREE"));
  registry->AddRegistrationItem(QStringLiteral("GONE"), QStringLiteral("No file"), QStringLiteral(","), 0, 1);
  SetDictionarySystemFolderHook([&] { return folder.path(); });
  n->XML_TransformItem()->LoadPossibleDictionaries(list);
  EXPECT_EQ(list, QStringList{QStringLiteral("Tree TREE [TREE]")});
  EXPECT_EQ(registry->GetDictionaryByDescriptor(QStringLiteral("TREE")), nullptr);
  SetDictionarySystemFolderHook(nullptr);
}

}  // namespace
