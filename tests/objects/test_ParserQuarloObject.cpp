// The loaded location object as the macro parser reads it: object and project ids, the
// table functions over the object's tables, the fields of its other tables and general
// data, and the parser messages, through a parser that evaluates a sample record.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_ParserQuarloObject.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitionsParser.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_MacroParser.h"

using namespace objectfixture;

namespace {
class TConfigurationDouble : public IQuarloParserDatabase {
 public:
  QString ParserConfigurationParameter(const QString&, const QString&) override { return {}; }
  QString ParserReplaceRootMacro(const QString& APath) override { return APath; }
};

class ParserQuarloObject : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Object = MakeObject(QStringLiteral("B"), {{"GENERAL", 1, {"LOCID", "RECID", "LONGNAME"}},
                                              {"FILTER", 8, {"LOCID", "RECID", "INVZBEG:N", "INVZEND:N"}},
                                              {"LAYERS", 2, {"LOCID", "RECID", "DEPTH:N"}},
                                              {"EMPTY", 16, {"LOCID", "RECID", "GWTIEFEA:N"}}},
                        QStringLiteral("P00123"), 7);
    AddRow(Object->TABLES_TableNeeded(1), {{2, QStringLiteral("Well 7")}});
    TGClass_Table* filters = Object->TABLES_TableNeeded(8);
    for (const char* depth : {"2", "7.5", "5"}) AddRow(filters, {{3, QLatin1String(depth)}});
    Object->TABLES_TableNeeded(16);
    Adapter = std::make_unique<TParserQuarloObject>(Object.get(), &Configuration);
    Adapter->OnParserMessage = [this](const QString& M) { Messages << M; };
    Types = std::make_unique<TParserObjectTypeDefinitions>(Object->QuarloObjectDefinitions());
    // The sample record being evaluated: its own table, not one of the object's.
    Samples = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* f = Samples->TableStructure()->FieldDefs();
    f->AddTextFieldDef(QStringLiteral("INVID"), 40);
    f->AddDoubleFieldDef(QStringLiteral("Y"));
    f->AddIntFieldDef(QStringLiteral("EPSG"));
    Sample = Samples->AppendRecord();
    Sample->SetValue(0, QStringLiteral("P00123-0007"));
    Sample->SetValue(1, QStringLiteral("5.5"));
    Sample->SetValue(2, QStringLiteral("4326"));
    Parser = TGClass_MacroParser::CreateRoot();
    Parser->ObjectTypeDefinitions = Types.get();
    Parser->OnGetQuarloObjectDescriptor = [](const QString&) { return QStringLiteral("B"); };
    Parser->OnGetQuarloObject = [this](const QString& INVID) -> IQuarloParserObject* {
      Asked << INVID;
      return Adapter.get();
    };
  }
  // The formula text calculated for the sample record: its result, or its state when it gave none.
  QString Evaluate(const QString& Formula, bool Text = false) {
    auto parser = TGClass_MacroParser::CreateRoot();
    Parser->AssignParserSettings(parser.get());
    TGClass_CalcFormula* f = parser->InitializeSingleFormula(Formula, true);
    f->SetProvideText(Text);
    parser->CalculateSingleFormula(f, Sample);
    if (f->CalculationState != tfcalcs_Calculated) return QStringLiteral("state %1").arg(f->CalculationState);
    return f->CalculationResult;
  }

  TQuarloPtr<TGClass_QuarloObject> Object;
  TConfigurationDouble Configuration;
  std::unique_ptr<TParserQuarloObject> Adapter;
  std::unique_ptr<TParserObjectTypeDefinitions> Types;
  TQuarloPtr<TGClass_Table> Samples;
  TGClass_Record* Sample = nullptr;
  TQuarloPtr<TGClass_MacroParser> Parser;
  QStringList Messages, Asked;
};
}  // namespace

TEST_F(ParserQuarloObject, AnswersFromTheObject) {
  EXPECT_EQ(Adapter->ParserObjectID(), 7);
  EXPECT_EQ(Adapter->ParserProjectID(), QStringLiteral("P00123"));
  EXPECT_EQ(Adapter->ParserDatabase(), &Configuration);
  EXPECT_EQ(Adapter->ParserFindTable(QStringLiteral("FILTER")), Object->TABLES_FindTableByType(8));
  EXPECT_EQ(Adapter->ParserFindTable(QStringLiteral("NONE")), nullptr);
  EXPECT_EQ(Adapter->ParserGeneralDataContent(QStringLiteral("LONGNAME")), QStringLiteral("Well 7"));
  // A structure of the object's type has its table type; an unknown one none (not type 0).
  EXPECT_EQ(Adapter->ParserTableTypeOf(QStringLiteral("filter")), 8);
  EXPECT_EQ(Adapter->ParserTableTypeOf(QStringLiteral("NONE")), -1);
  // Held are the types of the tables the object has loaded, empty ones too.
  EXPECT_TRUE(Adapter->ParserHoldsTableType(8));
  EXPECT_TRUE(Adapter->ParserHoldsTableType(16));
  EXPECT_FALSE(Adapter->ParserHoldsTableType(2));  // a structure without a loaded table
  EXPECT_FALSE(Adapter->ParserHoldsTableType(-1));
  EXPECT_FALSE(Adapter->ParserHoldsTableType(256));
  EXPECT_EQ(Adapter->ParserMaxTableDepth(8), 7.5);
  EXPECT_EQ(Adapter->ParserTableRecordCount(8), 3);
  EXPECT_EQ(Adapter->ParserTableRecordCount(2), 0);  // no table: no records, not -1
  // Without its event a text is expanded by the object: against the general data for no
  // record, against the record's own structure otherwise.
  TQuarloFieldType type = quardft_Double;
  EXPECT_EQ(Adapter->ParserTranslate(QStringLiteral("[$LONGNAME$]"), nullptr, type), QStringLiteral("[Well 7]"));
  TGClass_Table* filters = Object->TABLES_FindTable(QStringLiteral("FILTER"));
  ASSERT_NE(filters, nullptr);
  EXPECT_EQ(Adapter->ParserTranslate(QStringLiteral("$INVZEND$ m"), filters->GetRecord(2), type),
            QStringLiteral("5 m"));
  Adapter->OnTranslate = [](const QString& T, TGClass_Record*, TQuarloFieldType&) { return T + QStringLiteral("!"); };
  EXPECT_EQ(Adapter->ParserTranslate(QStringLiteral("$X$"), nullptr, type), QStringLiteral("$X$!"));
  EXPECT_EQ(type, quardft_Text);
  // What the object does not offer answers "none" without its event.
  EXPECT_EQ(Adapter->ParserDesignProfileTable(QStringLiteral("P")), nullptr);
  QString result = QStringLiteral("old");
  EXPECT_FALSE(Adapter->ParserLayerQueryValue(QStringLiteral("f.qlq"), 1, 2, Sample, result));
  // An object of no database.
  TParserQuarloObject alone(Object.get());
  EXPECT_EQ(alone.ParserDatabase(), nullptr);
  // Without a listener of its own the adapter's messages go to the object's.
  QStringList objectMessages;
  Object->OnParserMessage = [&](TGClass_QuarloObject*, const QString& M) { objectMessages << M; };
  alone.FireParserMessage(QStringLiteral("to the object"));
  EXPECT_EQ(objectMessages, QStringList{QStringLiteral("to the object")});
  EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ParserQuarloObject, ParametersOfTheLoadedObject) {
  const struct Case {
    const char* Formula;
    bool Text;
    const char* Expected;
  } cases[] = {
      {"$%OBJECTID$*2", false, "14"},
      {"$%PRJ_ID$", true, "P00123"},
      {"$%PRJIDTK25$", false, "123"},  // characters 3 to 6 of the project id
      {"$%MAXDEPTH:FILTER$", false, "7.5"},
      {"$%CHECKTABLECOUNT:VALUEFALSE=0;TABLES=EMPTY,FILTER;VALUETRUE=1$", false, "1"},
      {"$%CHECKTABLECOUNT:VALUEFALSE=0;TABLES=EMPTY;VALUETRUE=1$", false, "0"},
      // A table the object does not hold makes the reference missing.
      {"$%CHECKTABLECOUNT:VALUEFALSE=0;TABLES=LAYERS;VALUETRUE=1$", false, "state 1"},
      {"$GENERAL.LONGNAME$", true, "Well 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula);
    EXPECT_EQ(Evaluate(QString::fromLatin1(c.Formula), c.Text), QString::fromLatin1(c.Expected));
  }
  EXPECT_TRUE(Asked.contains(QStringLiteral("P00123-0007")));
}

TEST_F(ParserQuarloObject, ParserMessagesReachTheListeners) {
  // The point-value function on a record without the X field reports 8472 through the
  // object's listeners.
  EXPECT_EQ(Evaluate(QStringLiteral("$EGIS(Method=GetPointValue X=X Y=Y EPSG=EPSG Source=DGM)$")).left(6),
            QStringLiteral("state "));
  EXPECT_EQ(Messages, QStringList{ResStrFmt(QX_ParserFieldMissing, {QStringLiteral("X")})});
}
