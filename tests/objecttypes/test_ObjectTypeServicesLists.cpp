// The parameter trees, field and table lists and the read-only queries of the object type
// definitions.
#include "ObjectTypeServicesTestSupport.h"
#include "objecttypes/Quarlo.SystemLibraryRegistries.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

class ServiceLists : public ObjectTypeServices {
 protected:
  // "T": general data GEN (main) and GEN2, layers LAY (hidden), calculated CALC, samples
  // Q1SAMPLE; "U": GEN2 only.
  void SetUp() override {
    ObjectTypeServices::SetUp();
    Table(QStringLiteral("GEN"), 1, {"LOCID", "RECID", "NAME", "DEPTH"}, kTabMain, QStringLiteral("General"));
    Table(QStringLiteral("GEN2"), 1, {"LOCID", "RECID", "OWNER"});
    Table(QStringLiteral("LAY"), 2, {"LOCID", "RECID", "TOP", "SOIL"}, kTabUnVisible);
    Table(QStringLiteral("CALC"), 3, {"LOCID", "RECID", "VALUE"}, kTabCalculated);
    Table(QStringLiteral("Q1SAMPLE"), 9, {"LOCID", "RECID", "SAMPLE"});
    Type(QStringLiteral("T"), {"GEN", "GEN2", "LAY", "CALC", "Q1SAMPLE"}, QStringLiteral("Type T"));
    Type(QStringLiteral("U"), {"GEN2"}, QStringLiteral("Type U"));
  }
  QStringList TableNames(const QString& type, const TLTO_TabSet& tabs, TLTO_BuildTableListOptions options) {
    TStringList l;
    Defs->AddTableNames(type, l, tabs, options);
    return Lines(l);
  }
};

TEST_F(ServiceLists, TableNameLinesFollowTheOptions) {
  const QString gen = QString::number(Defs->FindDefinitionsCoreStructure(QStringLiteral("GEN"))->GetImageIndex());
  const QString gen2 = QString::number(Defs->FindDefinitionsCoreStructure(QStringLiteral("GEN2"))->GetImageIndex());
  const struct {
    TLTO_TabSet tabs;
    TLTO_BuildTableListOptions options;
    QStringList lines;
  } cases[] = {
      {TabSetOf({1}), lbtlo_Descriptor | lbtlo_AddImageIndex, {gen + "\tGEN", gen2 + "\tGEN2"}},
      {TabSetOf({1}), 0, {"General [GEN]", "GEN2 table [GEN2]"}},
      {AllTableTypes(), lbtlo_Descriptor | lbtlo_ExcludeUnvisible, {"GEN", "GEN2", "CALC", "Q1SAMPLE"}},
      {AllTableTypes(), lbtlo_Descriptor | lbtlo_OnlyCalculatedTables, {"CALC"}},
      {TabSetOf({2, 9}), lbtlo_Descriptor | lbtlo_CoreTablesOnly, {"LAY", "Q1SAMPLE"}},
      {TLTO_TabSet(), lbtlo_Descriptor, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TableNames(QStringLiteral("T"), c.tabs, c.options), c.lines) << c.options;
  TStringList withObjects;
  Defs->AddTableNames(QStringLiteral("T"), withObjects, TabSetOf({1}), 0);
  EXPECT_EQ(withObjects.Objects(0), Defs->FindDefinitionsCoreStructure(QStringLiteral("GEN")));
  // Without an object type: the tables of all definitions.
  EXPECT_EQ(TableNames(QString(), TabSetOf({1}), lbtlo_Descriptor), (QStringList{"GEN", "GEN2"}));
  EXPECT_EQ(Defs->CountTables(QStringLiteral("unknown"), AllTableTypes(), 0), 0);
}

TEST_F(ServiceLists, AGeneralDataTableDerivedAtRunTimeIsNoCoreTable) {
  TGClass_ObjectType* t = Defs->FindObjectType(QStringLiteral("T"), false);
  TGClass_TableStructure* derived = t->DerivativeTablesStructures()->AddTableStructure(QStringLiteral("GENX"));
  derived->Description()->SetTab_Type(1);
  EXPECT_EQ(Defs->CountTables(QStringLiteral("T"), TabSetOf({1}), 0), 3);
  EXPECT_EQ(Defs->CountGeneralDataCoreTables(QStringLiteral("T")), 2);
  Defs->FindObjectType(QStringLiteral("T"), false)->DeleteCoreTableDescriptor(QStringLiteral("GEN2"));
  EXPECT_EQ(Defs->CountGeneralDataCoreTables(QStringLiteral("T")), 1);
}

TEST_F(ServiceLists, CalculatedParametersOfferTheChosenKindsSortedAndNeverTheDate) {
  TGClass_ObjectTypeVars* vars = Defs->FindObjectTypeVars(QStringLiteral("T"));
  vars->AddVar(QStringLiteral("ZETA"), 5, QStringLiteral("2"), QStringLiteral("Zeta"));
  vars->AddVar(QStringLiteral("ALPHA"), 5, QStringLiteral("0"), QStringLiteral("Alpha"));
  vars->AddVar(QStringLiteral("DATUM"), 5, QStringLiteral("2"), QStringLiteral("Date"));
  vars->AddVar(QStringLiteral("OTHER"), 6, QStringLiteral("15"), QStringLiteral("Other"));
  const struct {
    qint32 kind1, kind2;
    TLTO_BuildFieldListOptions extra;
    QStringList children;
  } cases[] = {
      {-1, -1, 0, {}},  // both kinds none: the node stays empty
      {5, -1, 0, {"Alpha   [%ALPHA]", "Zeta   [%ZETA]"}},
      {-1, 6, 0, {"Other   [%OTHER]"}},
      {5, 6, 0, {"Alpha   [%ALPHA]", "Other   [%OTHER]", "Zeta   [%ZETA]"}},
      {-1, -1, LtoBit(lbtvo_glqlocvars), {"Other   [%OTHER]", "Zeta   [%ZETA]"}},  // by value
  };
  for (const auto& c : cases) {
    auto tree = TGClass_QuarloTree::CreateRoot();
    Defs->BuildObjectTypeParameters(tree.get(), nullptr, QStringLiteral("T"), QString(), c.kind1, c.kind2,
                                    LtoBit(lbtvo_locvars) | c.extra);
    ASSERT_EQ(Children(*tree, nullptr), QStringList{ResStr(3308) + QStringLiteral("   [CALCPARS]")});
    EXPECT_EQ(Children(*tree, tree->Items()->Node(0)), c.children) << c.kind1 << " " << c.kind2;
  }
}

TEST_F(ServiceLists, ATableNodeListsItsFieldsFromTheThirdWithThePseudoFieldsOfSamples) {
  auto tree = TGClass_QuarloTree::CreateRoot();
  Defs->BuildObjectTypeParameters(tree.get(), nullptr, QStringLiteral("T"), QStringLiteral("Q1SAMPLE"), -1, -1,
                                  LtoBit(lbtvo_addsingletable) | LtoBit(lbtvo_AddBegOffsetField) |
                                      LtoBit(lbtvo_AppendTabDesc));
  ASSERT_EQ(tree->Items()->Count(), 1);
  TGClass_QuarloTreeNode* table = tree->Items()->Node(0);
  EXPECT_EQ(table->Text(), QStringLiteral("Q1SAMPLE table   [Q1SAMPLE]"));
  QStringList descriptors;
  for (int i = 0; i < table->Items()->Count(); ++i) {
    const QString text = table->Items()->Node(i)->Text();
    descriptors << text.mid(text.lastIndexOf(u'[') + 1).chopped(1);
  }
  descriptors.sort();
  EXPECT_EQ(descriptors, (QStringList{"%GEOLDESC", "%GEOLDESC_FROM", "%GEOLDESC_GROUNDUNIT", "%GEOLDESC_TO",
                                      "Q1SAMPLE.SAMPLE", "___:%BEG+OFF"}));

  // With a ground-description object structure its configuration adds its special
  // translation styles to a sample table.
  struct TStyles : IQuarloGroundDescriptionConfigs {
    void FreeAll() override {}
    void CheckLoadUGL(const QString&, const QString&) override {}
    void AddSpecialTranslationStyleFieldNames(const QString& ADescriptor, QStringList& AList) const override {
      if (ADescriptor == QStringLiteral("UGLA")) AList << QStringLiteral("-}   Brief [$BRIEF$]");
    }
  } styles;
  TGClass_TableStructure* ugl = Defs->AddCoreTableStructure(QStringLiteral("UGLA"));
  ugl->Description()->SetTab_Type(2);
  ugl->Description()->SetTab_Opt(1u << 10);  // class data: a ground-description table
  SetSystemGroundDescriptionConfigs(&styles);
  auto styled = TGClass_QuarloTree::CreateRoot();
  Defs->BuildObjectTypeParameters(styled.get(), nullptr, QStringLiteral("T"), QStringLiteral("Q1SAMPLE"), -1, -1,
                                  LtoBit(lbtvo_addsingletable) | LtoBit(lbtvo_AddBegOffsetField));
  SetSystemGroundDescriptionConfigs(nullptr);
  QStringList styledTexts;
  for (int i = 0; i < styled->Items()->Node(0)->Items()->Count(); ++i)
    styledTexts << styled->Items()->Node(0)->Items()->Node(i)->Text();
  EXPECT_TRUE(styledTexts.join(u'|').contains(QStringLiteral("$BRIEF$"))) << styledTexts.join(u'|').toStdString();
  // Another table gets only the summary depth.
  auto other = TGClass_QuarloTree::CreateRoot();
  Defs->BuildObjectTypeParameters(other.get(), nullptr, QStringLiteral("T"), QStringLiteral("GEN"), -1, -1,
                                  LtoBit(lbtvo_addsingletable) | LtoBit(lbtvo_AddBegOffsetField));
  EXPECT_EQ(other->Items()->Node(0)->Items()->Count(), 3);  // NAME, DEPTH, summary depth
}

TEST_F(ServiceLists, ATableNodeSortsItsEntriesWithRegardToLetterCase) {
  // Capitals stand before small letters: "Beta" before "alpha", "Zinc" before "depth".
  Table(QStringLiteral("MIX"), 4, {"LOCID", "RECID", "alpha", "Zinc", "Beta", "depth"});
  Type(QStringLiteral("M"), {"MIX"});
  auto tree = TGClass_QuarloTree::CreateRoot();
  Defs->BuildObjectTypeParameters(tree.get(), nullptr, QStringLiteral("M"), QStringLiteral("MIX"), -1, -1,
                                  LtoBit(lbtvo_addsingletable));
  ASSERT_EQ(tree->Items()->Count(), 1);
  QStringList fields;
  for (const QString& text : Children(*tree, tree->Items()->Node(0)))
    fields << text.mid(text.lastIndexOf(u'[') + 1).chopped(1);
  EXPECT_EQ(fields, (QStringList{"Beta", "Zinc", "alpha", "depth"}));
}

TEST_F(ServiceLists, HeadTablesAndTheSummaryNode) {
  auto tree = TGClass_QuarloTree::CreateRoot();
  Defs->BuildObjectTypeParameters(tree.get(), nullptr, QStringLiteral("T"), QString(), -1, -1,
                                  LtoBit(lbtvo_addallheadtables) | LtoBit(lbtvo_addsummaryheadtable) |
                                      LtoBit(lbtvo_AppendTabDesc));
  const QStringList top = Children(*tree, nullptr);
  ASSERT_EQ(top.size(), 4) << top.join(u'|').toStdString();
  EXPECT_EQ(top[0], QStringLiteral("General   [GEN]"));
  EXPECT_EQ(top[1], QStringLiteral("GEN2 table   [GEN2]"));
  EXPECT_TRUE(top[2].endsWith(QStringLiteral("[PRJMGR]")));
  EXPECT_EQ(top[3], ResStr(3318) + QStringLiteral("   [LOCREGHD]"));
  // The summary node holds the fields of both general-data tables under one prefix.
  const QStringList summary = Children(*tree, tree->Items()->Node(3));
  ASSERT_EQ(summary.size(), 3);
  for (const QString& s : summary) EXPECT_TRUE(s.contains(QStringLiteral("[LOCREGHD."))) << s.toStdString();
}

TEST_F(ServiceLists, InvestigationTypeParametersOfATableTypeTheTypeLacks) {
  auto tree = TGClass_QuarloTree::CreateRoot();
  EXPECT_EQ(Defs->BuildInvTypeParameters(tree.get(), QStringLiteral("T"), 8, LtoBit(lbtvo_AddInvTables)), QString());
  EXPECT_EQ(tree->Items()->Count(), 0);
  Defs->FindDefinitionsCoreStructure(QStringLiteral("Q1SAMPLE"))->Description()->SetTab_InvestigationType("PRB");
  EXPECT_EQ(Defs->BuildInvTypeParameters(tree.get(), QStringLiteral("T"), 9, 0), QStringLiteral("PRB"));
  EXPECT_EQ(tree->Items()->Count(), 0) << "without lbtvo_AddInvTables nothing is built";
  EXPECT_EQ(Defs->BuildInvTypeParameters(tree.get(), QStringLiteral("T"), 9, LtoBit(lbtvo_AddInvTables)),
            QStringLiteral("PRB"));
  EXPECT_EQ(Children(*tree, nullptr), QStringList{QStringLiteral("Q1SAMPLE table   [Q1SAMPLE]")});
}

TEST_F(ServiceLists, UserSQLFieldMappingByPeriods) {
  Defs->FindDefinitionsCoreStructure(QStringLiteral("GEN"))->FieldDefs()->FindFieldDef("NAME")->SetField_Unit("m");
  auto target = TGClass_TableStructure::CreateRoot();
  Fields(target.get(), {"A", "B", "C", "D", "X.E"});
  Defs->UserSQLFieldMapping(QStringLiteral("A=NAME\r\n"            // no period: skipped
                                           "B=GEN.NAME\r\n"        // one period: GEN's NAME
                                           "C=GEN.IGNORED.NAME\r\n"  // two periods: the middle part ignored
                                           "D=GEN.MISSING\r\n"     // no such field
                                           "Q.E=GEN.NAME\r\n"),    // the name after its first period
                            *target);
  auto unit = [&](const char* f) { return target->FieldDefs()->FindFieldDef(QLatin1String(f))->Field_Unit(); };
  EXPECT_EQ(unit("A"), QString());
  EXPECT_EQ(unit("B"), QStringLiteral("m"));
  EXPECT_EQ(unit("C"), QStringLiteral("m"));
  EXPECT_EQ(unit("D"), QString());
  EXPECT_EQ(target->FieldDefs()->Field(1)->Field_Name(), QStringLiteral("B")) << "the target keeps its name";
  EXPECT_EQ(target->FieldDefs()->Field(1)->Field_Long(), QStringLiteral("NAME~"));
  EXPECT_EQ(unit("X.E"), QString()) << "E is not a field of the target";
}

TEST_F(ServiceLists, ObjectTypeNamesByFilterList) {
  TStringList l;
  Defs->GetObjectTypeNames(l, -1, -1, true, QStringLiteral(" t ,NOPE,,"));
  EXPECT_EQ(Lines(l), QStringList{QStringLiteral("Type T [T]")});
  EXPECT_EQ(l.Objects(0), Defs->FindObjectType(QStringLiteral("T"), false));
  EXPECT_EQ(Defs->CountObjectTypes(-1), 2);
  Defs->FindObjectType(QStringLiteral("U"), false)->SetOption(7, true);
  EXPECT_EQ(Defs->CountObjectTypes(7), 1);
  EXPECT_TRUE(Defs->HasADCTypes());
  EXPECT_FALSE(Defs->HasLayerQueryObjectTypes());
  Type(QStringLiteral("abdbsep3"), {});
  EXPECT_TRUE(Defs->HasLayerQueryObjectTypes());
  EXPECT_TRUE(Defs->HasQLQTypes());
}

TEST_F(ServiceLists, ObjectTypesByTables) {
  QStringList types;
  const struct {
    QStringList tables;
    int from;
    bool all;
    QString result;
  } cases[] = {
      {{"GEN2"}, 0, true, "Type T, Type U"},
      {{"GEN", "GEN2"}, 0, true, "Type T"},
      {{"GEN", "GEN2"}, 0, false, "Type T, Type U"},
      {{"GEN"}, 5, true, "Type T, Type U"},  // nothing to look at, all required: every type
      {{"GEN"}, 5, false, ""},                // nothing to look at, any required: none
  };
  for (const auto& c : cases)
    EXPECT_EQ(Defs->GetObjectTypesByTabList(c.tables, &types, c.from, c.all), c.result) << c.from << c.all;
  EXPECT_EQ(Defs->FindObjectTypeDescByTable(QStringLiteral("gen2")), QStringLiteral("T"));
}

TEST_F(ServiceLists, ACycleOfTwoLinkedTypesEndsWithEachOnce) {
  Defs->FindObjectType(QStringLiteral("T"), false)->LinkedObjectTypes()->AddString(QStringLiteral("U"));
  Defs->FindObjectType(QStringLiteral("T"), false)->LinkedObjectTypes()->AddString(QStringLiteral("MISSING"));
  Defs->FindObjectType(QStringLiteral("U"), false)->LinkedObjectTypes()->AddString(QStringLiteral("T"));
  QStringList linked;
  Defs->GetLinkedObjectTypes(QStringLiteral("T"), linked);
  EXPECT_EQ(linked, (QStringList{"U", "T"}));
}

TEST_F(ServiceLists, RegisterTypesByInvestigationCode) {
  Table(QStringLiteral("HEADINV"), 1, {"LOCID"})->Description()->SetTab_InvestigationType("HDX");
  Table(QStringLiteral("FILINV"), 8, {"LOCID"})->Description()->SetTab_InvestigationType("FLX1");
  Table(QStringLiteral("PRBINV"), 9, {"LOCID"})->Description()->SetTab_InvestigationType("pbx");
  Type(QStringLiteral("V"), {"HEADINV", "FILINV", "PRBINV"});
  EXPECT_EQ(Defs->GetRegisterType(QStringLiteral("HDX")), 0) << "a code used only by a table of type 1";
  EXPECT_EQ(Defs->GetRegisterType(QStringLiteral("FLX")), 1);
  EXPECT_EQ(Defs->GetRegisterType(QStringLiteral("PBX")), 2);
  EXPECT_EQ(Defs->GetRegisterType(QStringLiteral("NONE")), 0);
  TStringList inv;
  Defs->GetObjectTypeInvTypes(QStringLiteral("V"), inv);
  EXPECT_EQ(Lines(inv), (QStringList{"HDX", "pbx"})) << "only codes of exactly three characters";
}

TEST_F(ServiceLists, NeedLinkWantsTheOptionAndALinkTable) {
  TGClass_ObjectType* t = Defs->FindObjectType(QStringLiteral("T"), false);
  t->SetOption(3, true);
  QString link = QStringLiteral("before"), inv = QStringLiteral("before");
  EXPECT_FALSE(Defs->ObjectTypeNeedLink(QStringLiteral("T"), link, inv));
  EXPECT_EQ(link, QStringLiteral("before"));
  EXPECT_EQ(inv, QStringLiteral("before"));
  Table(QStringLiteral("LNK"), 12, {"LOCID"})->Description()->SetTab_InvestigationType("LNKA");
  t->AddCoreTableDescriptor(QStringLiteral("LNK"));
  EXPECT_TRUE(Defs->ObjectTypeNeedLink(QStringLiteral("T"), link, inv));
  EXPECT_EQ(link, QStringLiteral("LNK"));
  EXPECT_EQ(inv, QStringLiteral("LNK"));
  t->SetOption(3, false);
  EXPECT_FALSE(Defs->ObjectTypeNeedLink(QStringLiteral("T"), link, inv));
}

TEST_F(ServiceLists, EditorsByTableTypes) {
  Table(QStringLiteral("SNDR"), 10, {"LOCID"});
  Type(QStringLiteral("DS"), {"SNDR"});
  EXPECT_FALSE(Defs->ObjectType_AllowEditor(QStringLiteral("DS"), DataSeq_Editor)) << "type 10 alone";
  Table(QStringLiteral("SNDD"), 11, {"LOCID"});
  Defs->FindObjectType(QStringLiteral("DS"), false)->AddCoreTableDescriptor(QStringLiteral("SNDD"));
  EXPECT_TRUE(Defs->ObjectType_AllowEditor(QStringLiteral("DS"), DataSeq_Editor));
  EXPECT_TRUE(Defs->ObjectType_AllowEditor(QStringLiteral("T"), Sample_Editor));
  EXPECT_FALSE(Defs->ObjectType_AllowEditor(QStringLiteral("T"), GenData_Editor));
  EXPECT_FALSE(Defs->ObjectType_AllowEditor(QStringLiteral("unknown"), Sample_Editor));
}

TEST_F(ServiceLists, ConditionsOnObjectTypes) {
  auto conditions = TGClass_StringList::CreateRoot();
  EXPECT_TRUE(Defs->CheckObjectTypeConditions(*conditions)) << "no LOCTYPE entry";
  conditions->AddString(QStringLiteral("LOCTYPE=NOPE,U"));
  conditions->AddString(QStringLiteral("loctype=T"));
  conditions->AddString(QStringLiteral("OTHER=X"));
  EXPECT_TRUE(Defs->CheckObjectTypeConditions(*conditions));
  conditions->SetString(1, QStringLiteral("LOCTYPE=NOPE"));
  EXPECT_FALSE(Defs->CheckObjectTypeConditions(*conditions));
  conditions->SetString(1, QStringLiteral("LOCTYPE= T"));
  EXPECT_FALSE(Defs->CheckObjectTypeConditions(*conditions)) << "parts are not trimmed";
}

TEST_F(ServiceLists, QueryTablesPutTheMainTablesAndTheRegisterFirst) {
  TStringList l;
  l.Add(QStringLiteral("old"));
  Defs->AddQueryObjectTypeTables(QStringLiteral("T"), l, AllTableTypes(), QStringLiteral("P"));
  EXPECT_EQ(Lines(l),
            (QStringList{"P_LOC_GEN", "P_LOC_LOCREG", "P_LOC_GEN2", "P_LOC_LAY", "P_LOC_CALC", "P_LOC_Q1SAMPLE"}));
  Table(QStringLiteral("LNK"), 12, {"LOCID"});
  Defs->FindObjectType(QStringLiteral("T"), false)->AddCoreTableDescriptor(QStringLiteral("LNK"));
  Defs->AddQueryObjectTypeTables(QStringLiteral("T"), l, TabSetOf({1, 12}), QString());
  EXPECT_EQ(Lines(l), (QStringList{"_LOC_GEN", "_LOC_LOCREG", "_LOC_GEN2"})) << "type 12 is no query table type";
  Defs->AddQueryObjectTypeTables(QStringLiteral("unknown"), l, AllTableTypes(), QString());
  EXPECT_EQ(l.Count(), 0);
}

}  // namespace
