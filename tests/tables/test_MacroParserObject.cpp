// The macro parser's parameters from the loaded object and the measurement data types, read
// through the stand-ins of the subsystems above the tables: object fields and translations,
// design profiles, table functions, the GIS functions with their configuration namespace,
// the layout function, data-type values and child statistics.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "MacroParserDoubles.h"
#include "TableTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_TableDescription.h"

namespace {
// Indices of the record's fields, in the order in which SetUp adds them. SetValue takes the bare
// number, so a name put in between here needs its field at the same place there: fB is 2, so B
// must be added third.
enum : int { fINVID, fA, fB, fT, fDEST, fDEPTH, fX, fY, fEPSG };

// Keeps one configured Parser, whose settings Evaluate copies to a fresh parser for a formula. A
// test therefore changes Parser, Object, Types or Database first and evaluates afterwards.
class MacroParserObject : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    Fields()->AddTextFieldDef(QStringLiteral("INVID"), 40);
    // In a measurement field without this permission a negative number is read as a value below
    // the detection limit and -99 as empty. A and DEST have it, so a minus sign there is part of
    // the number.
    Fields()->AddDoubleFieldDef(QStringLiteral("A"))->SetMesParamNegativeAllowed(true);
    Fields()->AddIntFieldDef(QStringLiteral("B"));
    Fields()->AddTextFieldDef(QStringLiteral("T"), 80);
    Fields()->AddDoubleFieldDef(QStringLiteral("DEST"))->SetMesParamNegativeAllowed(true);
    Fields()->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    Fields()->AddDoubleFieldDef(QStringLiteral("X"));
    Fields()->AddDoubleFieldDef(QStringLiteral("Y"));
    Fields()->AddIntFieldDef(QStringLiteral("EPSG"));
    Rec = Record();
    Rec->SetValue(fINVID, QStringLiteral("P1"));
    Rec->SetValue(fA, QStringLiteral("2"));
    Rec->SetValue(fB, QStringLiteral("7"));
    Rec->SetValue(fDEPTH, QStringLiteral("2"));
    Rec->SetValue(fX, QStringLiteral("100"));
    Rec->SetValue(fY, QStringLiteral("200"));
    Rec->SetValue(fEPSG, QStringLiteral("4326"));
    Object.Database = &Database;
    Parser = TGClass_MacroParser::CreateRoot();
    Parser->ObjectTypeDefinitions = &Types;
    Parser->GIS = &GIS;
    // An empty descriptor means that there is no object for the id; DesignProfileValuesAndAreas
    // swaps this function for one that returns it.
    Parser->OnGetQuarloObjectDescriptor = [](const QString&) { return QStringLiteral("BH"); };
    Parser->OnGetQuarloObject = [this](const QString& INVID) {
      Asked << INVID;
      return &Object;
    };
  }
  // A table of its own structure: fields by name (double unless named in TextNames).
  static TQuarloPtr<TGClass_Table> MakeTable(const QString& Descriptor, quint16 TableType, const QStringList& Names,
                                             const QStringList& TextNames = {}) {
    // A field's number is its position in Names, and the tests fill records by that number, so the
    // order of the list counts. The caller has to keep the table while a double refers to it.
    auto t = TGClass_Table::CreateRoot();
    t->TableStructure()->Description()->SetTab_Desc(Descriptor);
    t->TableStructure()->Description()->SetTab_Type(TableType);
    for (const QString& n : Names)
      if (TextNames.contains(n)) t->TableStructure()->FieldDefs()->AddTextFieldDef(n, 80);
      else t->TableStructure()->FieldDefs()->AddDoubleFieldDef(n);
    return t;
  }
  // One formula text calculated for the record; its first reference afterwards.
  struct TResult {
    // The defaults stand when the formula has no parameter reference, so mpast_undefined comes
    // back for that as well as for a reference that was left unresolved.
    TMacroParameterState State = mpast_undefined;
    QString Value;
    TFormulaCalculationState FormulaState = tfcalcs_Unknown;
    QString Result, Error;
  };
  TResult Evaluate(const QString& Formula, bool Text = false) {
    // A parser of its own keeps formulas and references of earlier calls out of the result.
    // Functions and subsystems are taken from Parser as they are at this moment, before the
    // formula is initialized.
    auto parser = TGClass_MacroParser::CreateRoot();
    Parser->AssignParserSettings(parser.get());
    TGClass_CalcFormula* f = parser->InitializeSingleFormula(Formula, false);
    f->SetProvideText(Text);
    parser->CalculateSingleFormula(f, Rec);
    TResult r;
    if (TGClass_MacroParameter* p = parser->ParameterReferences()->MacroParameter(0)) {
      r.State = p->ParameterState();
      r.Value = p->RecordValue();
    }
    r.FormulaState = f->CalculationState;
    r.Result = f->CalculationResult;
    r.Error = f->CalculationError;
    return r;
  }

  // Takes the expected name from the formula itself, so the check of message 3692 does not have to
  // repeat the naming rule.
  static QString RequiredFile(const QString& Formula) {
    auto f = TGClass_CalcFormula::CreateRoot();
    f->SetFormula(Formula);
    return f->GetRequiredFileName();
  }

  TGClass_Record* Rec = nullptr;
  TParserDatabaseDouble Database;
  TParserObjectDouble Object;
  TParserObjectTypesDouble Types;
  TParserGISDouble GIS;
  QStringList Asked;
  // Declared last and so destroyed first, while the doubles it points to still exist.
  TQuarloPtr<TGClass_MacroParser> Parser;
};
}  // namespace

TEST_F(MacroParserObject, DesignProfileValuesAndAreas) {
  auto profile = MakeTable(QStringLiteral("DP"), 11, {QStringLiteral("DEPTH"), QStringLiteral("V")});
  for (const auto& [d, v] : {std::pair{"1", "10"}, std::pair{"3", "20"}}) {
    TGClass_Record* r = profile->AppendRecord();
    r->SetValue(0, QString::fromLatin1(d));
    r->SetValue(1, QString::fromLatin1(v));
  }
  // The value is interpolated between the rows (1, 10) and (3, 20): at depth 2 it is 10 + 10 * 1/2
  // = 15. The area adds up from the first row: (10 + 15) / 2 * 1 = 12.5 at depth 2 and (10 + 20) /
  // 2 * 2 = 30 at depth 3; at the first row itself it is 0. Above the first row there is no value,
  // and below the last one neither value nor area.
  const struct Case {
    double Depth;
    const char* Value;
    const char* Area;
  } cases[] = {
      {2, "15", "12.5"}, {1, "10", "0"}, {3, "20", "30"}, {0.5, "", "4.375"}, {5, "", ""},
  };
  for (const TTableLocale& l : kTableLocales) {
    // The decimal separator of the locale must not get into the returned text: 12.5 is expected
    // with a point under each of them.
    SetFormatSettings(l.Settings);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(l.Name) + " " + std::to_string(c.Depth));
      EXPECT_EQ(TGClass_MacroParser::DesignProfileValueAt(profile.get(), 0, 1, c.Depth), QString::fromLatin1(c.Value));
      if (c.Depth >= 1) { EXPECT_EQ(TGClass_MacroParser::DesignProfileAreaTo(profile.get(), 0, 1, c.Depth),
                                  QString::fromLatin1(c.Area));
      }
    }
  }
  // Through the parser at the record's depth 2.
  Object.Profile = profile.get();
  Object.ProfileName = QStringLiteral("PROF");
  EXPECT_EQ(Evaluate(QStringLiteral("$%DP_V:PROF$"), true).Result, QStringLiteral("15"));
  EXPECT_EQ(Evaluate(QStringLiteral("$%DP_V:PROF@AREA$"), true).Result, QStringLiteral("12.5"));
  EXPECT_EQ(Object.DataSequenceLoads, 2);
  // The shared progress window is held while the data sequences load, and free afterwards.
  EXPECT_TRUE(Object.WindowClaimedAtLoad);
  EXPECT_FALSE(ActionTokenClaimed);
  // An unknown profile name and an unknown field both end as an empty value, not as a missing
  // parameter, as long as the object is there.
  EXPECT_EQ(Evaluate(QStringLiteral("$%DP_V:OTHER$")).State, mpast_EmptyValue);
  EXPECT_EQ(Evaluate(QStringLiteral("$%DP_NOFIELD:PROF$")).State, mpast_EmptyValue);
  // Without the object no design profile is read, and nothing is asked.
  Parser->OnGetQuarloObjectDescriptor = [](const QString&) { return QString(); };
  Asked.clear();
  EXPECT_EQ(Evaluate(QStringLiteral("$%DP_V:PROF$")).State, mpast_undefined);
  EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(MacroParserObject, TableFunctions) {
  Object.ObjectID = 42;
  // Short names lead to table types, and the other maps are keyed by type: MAXDEPTH:LAY goes from
  // LAY to 2 and from there to the depth 12.5. NOPE has no type, so the parameter is missing.
  Object.TableTypes = {{QStringLiteral("LAY"), 2}, {QStringLiteral("A"), 20}, {QStringLiteral("B"), 21}};
  Object.HeldTypes = {2, 20, 21};
  Object.MaxDepths = {{2, 12.5}};
  const QString check = QStringLiteral("$%CHECKTABLECOUNT:VALUEFALSE=0;TABLES=A,B;VALUETRUE=1$");
  // PRJIDTK25 takes 1234 out of AB1234XY; AB12CD34 has no four digits in a row and gives 9999. For
  // CHECKTABLECOUNT, three records in A give VALUETRUE, and no records in A and B give VALUEFALSE.
  const struct Case {
    const char* ProjectID;
    QMap<int, int> Counts;
    QSet<int> Held;
    QString Formula;
    TMacroParameterState State;
    const char* Value;
  } cases[] = {
      {"AB12CD34", {}, {2}, QStringLiteral("$%OBJECTID$"), mpast_RecordValue, "42"},
      {"AB12CD34", {}, {2}, QStringLiteral("$%PRJIDTK25$"), mpast_RecordValue, "9999"},
      {"AB1234XY", {}, {2}, QStringLiteral("$%prjidtk25$"), mpast_RecordValue, "1234"},
      {"AB1234XY", {}, {2}, QStringLiteral("$%PRJ_ID$"), mpast_RecordValue, "AB1234XY"},
      {"", {}, {2}, QStringLiteral("$%MAXDEPTH:LAY$"), mpast_RecordValue, "12.5"},
      {"", {}, {2}, QStringLiteral("$%MAXDEPTH:NOPE$"), mpast_ParameterMissing, ""},
      {"", {{20, 3}}, {20, 21}, check, mpast_RecordValue, "1"},
      {"", {}, {20, 21}, check, mpast_RecordValue, "0"},
      {"", {{21, 3}}, {21}, check, mpast_ParameterMissing, ""},  // A not held: B is not looked at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula.toStdString());
    Object.ProjectID = QString::fromLatin1(c.ProjectID);
    Object.RecordCounts = c.Counts;
    Object.HeldTypes = c.Held;
    const TResult r = Evaluate(c.Formula);
    EXPECT_EQ(r.State, c.State);
    EXPECT_EQ(r.Value, QString::fromLatin1(c.Value));
  }
}

TEST_F(MacroParserObject, LayerQueries) {
  // Table type 2 has to be held by the object: with type 1 alone the same configured query is a
  // missing parameter at the end of this test.
  Object.HeldTypes = {2};
  // The name after the equals sign is the key of the file, and the two options hang on the same
  // key with OPERATION and OPERATIONID appended. %ROOT% gives way to the database's root and the
  // blanks around 3 are cut off, which makes /root/q.qlq|3|4.
  Database.Set(QStringLiteral("QLQ"), QStringLiteral("K"), QStringLiteral("%ROOT%/q.qlq"));
  Database.Set(QStringLiteral("QLQ"), QStringLiteral("KOPERATION"), QStringLiteral(" 3 "));
  Database.Set(QStringLiteral("QLQ"), QStringLiteral("KOPERATIONID"), QStringLiteral("4"));
  Database.Root = QStringLiteral("/root");
  Object.LayerQueryResult = QStringLiteral("5.5");
  EXPECT_EQ(Evaluate(QStringLiteral("$%QLQ=K$")).Value, QStringLiteral("5.5"));
  EXPECT_EQ(Object.LayerQueriesAsked, QStringList{QStringLiteral("/root/q.qlq|3|4")});
  for (const char* formula : {"$%QLQ=OTHER$", "$%QLQ$"}) {
    SCOPED_TRACE(formula);
    EXPECT_EQ(Evaluate(QString::fromLatin1(formula)).State, mpast_ParameterMissing);
  }
  Object.HeldTypes = {1};
  EXPECT_EQ(Evaluate(QStringLiteral("$%QLQ=K$")).State, mpast_ParameterMissing);
}

TEST_F(MacroParserObject, PointValuesReadTheirOwnNamespaceOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The file has to exist, or the call ends with message 11207 as it does for GONE. The expected
  // value does not come from its content but from Types.PointValue.
  const QString file = dir.filePath(QStringLiteral("dgm.geojson"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{}");
  f.close();
  Database.Set(QStringLiteral("EGIS"), QStringLiteral("DGM"), file);
  Database.Set(QStringLiteral("EGIS"), QStringLiteral("DGMFIELD"), QStringLiteral("HEIGHT"));
  Database.Set(QStringLiteral("EGIS"), QStringLiteral("GONE"), QStringLiteral("/nowhere/missing-path.geojson"));
  // Stored outside the EGIS namespace, so Source=PASSWORD must end as an unknown key. The message
  // may name the key but not the value behind it.
  Database.Set(QString(), QStringLiteral("PASSWORD"), QStringLiteral("s3cr3t"));
  Types.PointValue = QStringLiteral("123.5");
  const QString call = QStringLiteral("$EGIS(Method=GetPointValue X=X Y=Y EPSG=EPSG Source=%1)$");
  // A success leaves no message. The failures in this table leave exactly one, which names what
  // was not found: the key, the file or the record field.
  const struct Case {
    QString Formula;
    TMacroParameterState State;
    const char* Value;
    QString Message;
  } cases[] = {
      {call.arg(QStringLiteral("DGM")), mpast_RecordValue, "123.5", QString()},
      // The connection password is in no namespace the function reads.
      {call.arg(QStringLiteral("PASSWORD")), mpast_ParameterMissing, "", ResStrFmt(11206, {QStringLiteral("PASSWORD")})},
      // A configured file that does not exist: 11207 names the key and the file to put right.
      {call.arg(QStringLiteral("GONE")), mpast_ParameterMissing, "",
       ResStrFmt(11207, {QStringLiteral("GONE"), QStringLiteral("/nowhere/missing-path.geojson")})},
      {QStringLiteral("$EGIS(Method=GetPointValue X=XX Y=Y EPSG=EPSG Source=DGM)$"), mpast_ParameterMissing, "",
       ResStrFmt(8472, {QStringLiteral("XX")})},
      // Without Source the file named after the formula's destination.
      {QStringLiteral("$EGIS(Method=GetPointValue X=X Y=Y EPSG=EPSG)$"), mpast_ParameterMissing, "",
       ResStrFmt(3692, {RequiredFile(QStringLiteral("$EGIS(Method=GetPointValue X=X Y=Y EPSG=EPSG)$"))})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula.toStdString());
    Object.Messages.clear();
    const TResult r = Evaluate(c.Formula);
    EXPECT_EQ(r.State, c.State);
    EXPECT_EQ(r.Value, QString::fromLatin1(c.Value));
    EXPECT_EQ(Object.Messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
    for (const QString& m : Object.Messages) {
      EXPECT_FALSE(m.contains(QStringLiteral("s3cr3t")));
      EXPECT_FALSE(m.contains(QStringLiteral("secret-path")));
    }
  }
  // One read for five cases: the four failures end before a point file is read.
  EXPECT_EQ(Types.PointFilesRead, QStringList{file + QStringLiteral("|HEIGHT")});
  for (const QString& asked : Database.Asked) EXPECT_TRUE(asked.startsWith(QStringLiteral("EGIS|"))) << asked.toStdString();
  // An object of no database: no value, no message.
  Object.Database = nullptr;
  Object.Messages.clear();
  EXPECT_EQ(Evaluate(call.arg(QStringLiteral("DGM"))).State, mpast_ParameterMissing);
  EXPECT_TRUE(Object.Messages.isEmpty());
}

TEST_F(MacroParserObject, CoordinateFunctions) {
  // The GIS double's arithmetic shows in the numbers: X is 100 + 25832 = 25932 and Y is 200 -
  // 25832 = -25632. DestEPSG is a number written in the formula, whereas EPSG names a record
  // field, which is why NOFIELD is a missing parameter. The method name and the Result letter are
  // accepted in lower case too; Result=Z and an unknown method are missing parameters.
  const struct Case {
    const char* Formula;
    TMacroParameterState State;
    const char* Value;
  } cases[] = {
      {"$EGIS(Method=TransformCoord X=X Y=Y EPSG=EPSG DestEPSG=25832 Result=X)$", mpast_RecordValue, "25932"},
      {"$EGIS(Method=transformcoord X=X Y=Y EPSG=EPSG DestEPSG=25832 Result=y)$", mpast_RecordValue, "-25632"},
      {"$EGIS(Method=TransformCoord X=X Y=Y EPSG=EPSG DestEPSG=25832 Result=Z)$", mpast_ParameterMissing, ""},
      {"$EGIS(Method=TransformCoord X=X Y=Y EPSG=NOFIELD DestEPSG=25832 Result=X)$", mpast_ParameterMissing, ""},
      {"$EGIS(Method=ValidateEPSGBounding X=X Y=Y EPSG=EPSG)$", mpast_RecordValue, "1"},
      {"$EGIS(Method=Unknown X=X Y=Y EPSG=EPSG)$", mpast_ParameterMissing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula);
    const TResult r = Evaluate(QString::fromLatin1(c.Formula));
    EXPECT_EQ(r.State, c.State);
    EXPECT_EQ(r.Value, QString::fromLatin1(c.Value));
  }
  // A target code that is no integer is an error of the formula.
  auto formulas = TGClass_CalcFormulas::CreateRoot();
  TGClass_CalcFormula* f = formulas->AddCalcFormula();
  f->SetFormula(QStringLiteral("$EGIS(Method=TransformCoord X=X Y=Y EPSG=EPSG DestEPSG=abc Result=X)$"));
  f->SetDestination(QStringLiteral("DEST"));
  f->SetActive(true);
  Parser->CalculateRecordFormulas(formulas.get(), Rec, -1);
  ASSERT_EQ(Parser->Formulas()->Count(), 1);
  EXPECT_EQ(Parser->Formulas()->CalcFormula(0)->CalculationState, tfcalcs_CalculatedError);
  EXPECT_TRUE(Parser->Formulas()->CalcFormula(0)->CalculationError.contains(QStringLiteral("abc")));
}

TEST_F(MacroParserObject, ObjectFieldsAndTranslations) {
  auto general = MakeTable(QStringLiteral("LOC"), 1, {QStringLiteral("NAME")}, {QStringLiteral("NAME")});
  auto samples = MakeTable(QStringLiteral("SMP"), 9, {QStringLiteral("INVID"), QStringLiteral("TOP")},
                           {QStringLiteral("INVID")});
  // P0 stands first, so taking the first record would give 1.5 where 4.25 is expected.
  for (const auto& [id, top] : {std::pair{"P0", "1.5"}, std::pair{"P1", "4.25"}}) {
    TGClass_Record* r = samples->AppendRecord();
    r->SetValue(0, QString::fromLatin1(id));
    r->SetValue(1, QString::fromLatin1(top));
  }
  // LOCREG and PRBREG reach their structure by table type, SAMPLES by its name. The descriptor of
  // the structure, LOC or SMP, is also the key of the table in Object.Tables.
  Types.ByType = {{1, general->TableStructure()}, {9, samples->TableStructure()}};
  Types.ByName = {{QStringLiteral("SAMPLES"), samples->TableStructure()}};
  Object.Tables = {{QStringLiteral("LOC"), general.get()}, {QStringLiteral("SMP"), samples.get()}};
  Object.GeneralData = {{QStringLiteral("NAME"), QStringLiteral("Well 7")}};
  // The sample of P1 gives 4.25 * 2 = 8.5 and 4.25 + 1 = 5.25. A reference without a value enters
  // a numeric formula as 0, so 0 + 2 still gives 2 and the state alone tells the cases apart:
  // missing for an unknown field or table, undefined for a name without a point.
  const struct Case {
    const char* Formula;
    bool Text;
    TMacroParameterState State;
    const char* Result;
  } cases[] = {
      {"$LOCREG.NAME$", true, mpast_RecordValue, "Well 7"},
      {"$locreg.NAME$", true, mpast_RecordValue, "Well 7"},
      {"$PRBREG.TOP$*2", false, mpast_RecordValue, "8.5"},   // the record of the same id
      {"$SAMPLES.TOP$+1", false, mpast_RecordValue, "5.25"},
      {"$LOCREG.NOFIELD$+$A$", false, mpast_ParameterMissing, "2"},
      {"$FILREG.X$+$A$", false, mpast_ParameterMissing, "2"},
      {"$NODOT$+$A$", false, mpast_undefined, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula);
    const TResult r = Evaluate(QString::fromLatin1(c.Formula), c.Text);
    EXPECT_EQ(r.State, c.State);
    EXPECT_EQ(r.Result, QString::fromLatin1(c.Result));
  }
  // A rule over a name without "." is not calculated; one over an object field is.
  auto rules = TGClass_Plausibilities::CreateRoot();
  for (const char* condition : {"$NODOT$=1", "$LOCREG.NAME$='Well 7'"}) {
    TGClass_Plausibility* p = rules->AddPlausibility();
    p->SetFormula(QString::fromLatin1(condition));
    p->SetPlausiMode(pm_Plausible);
  }
  Parser->InitializePlausibilities(rules.get(), PlausiTypeBit(pt_Error));
  Parser->CalculateRecordPlausibilities(Rec, 0);
  EXPECT_EQ(Parser->Plausibilities()->Rule(0)->PlausiState, pstate_notCalculated);
  EXPECT_EQ(Parser->Plausibilities()->Rule(1)->PlausiState, pstate_Calculated);
  EXPECT_TRUE(Parser->Plausibilities()->Rule(1)->IsPlausible);
  // Translation: the whole parameter expanded by the object.
  Parser->InitializePlausibilities(rules.get(), PlausiTypeBit(pt_Error));
  // With this option rule 0, left uncalculated in the run before, can be calculated although its
  // name has no point.
  Parser->CalculateRecordPlausibilities(Rec, PlausibilityOption(tplclcopt_ObjectTranslateMacro));
  EXPECT_TRUE(Object.Translated.contains(QStringLiteral("$NODOT$")));
  EXPECT_EQ(Parser->Plausibilities()->Rule(0)->PlausiState, pstate_Calculated);
}

TEST_F(MacroParserObject, LayoutFunction) {
  class TLayouts : public IQuarloParserLayouts {
   public:
    QStringList Files;
    bool ParserLayoutAreaClassification(const QString& F, TGClass_Record*, QString& R) override {
      Files << F;
      R = QStringLiteral("Zone B");
      return true;
    }
  } layouts;
  // Parser keeps a bare pointer to a local of this test, so it must not calculate a layout
  // function once the test body has ended.
  Parser->Layouts = &layouts;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile f(dir.filePath(QStringLiteral("area.qgl")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // The folder setting reaches beyond this test and is put back at the end. The ASSERT lines come
  // before the change, because a failing one leaves the function and would skip the restoring.
  const QString folder = ProgramDataFolder();
  SetProgramDataFolder(dir.path());
  const TResult found = Evaluate(QStringLiteral("$%LAYOUT(Method=AreaClassification LAYOUT=%quarloroot\\area.qgl)$"), true);
  EXPECT_EQ(found.Result, QStringLiteral("Zone B"));
  EXPECT_EQ(layouts.Files.size(), 1);
  const TResult missing = Evaluate(QStringLiteral("$%LAYOUT(Method=AreaClassification LAYOUT=%QuarloRoot\\gone.qgl)$"), true);
  EXPECT_EQ(missing.FormulaState, tfcalcs_CalculatedError);
  // Formatted with an empty name, the message yields its fixed beginning. Nine characters of it
  // are compared, so neither the wording nor the full path has to be written here.
  EXPECT_TRUE(missing.Error.startsWith(ResStrFmt(3692, {QString()}).left(9)));
  EXPECT_TRUE(missing.Error.contains(QStringLiteral("gone.qgl")));
  SetProgramDataFolder(folder);
}

TEST_F(MacroParserObject, DataTypeValuesAndChildStatistics) {
  TParserMeasurementsDouble types;
  auto child = MakeTable(QStringLiteral("CHD"), 9, {QStringLiteral("INVID"), QStringLiteral("PARSMPID"), QStringLiteral("V")},
                         {QStringLiteral("INVID")});
  // Without negatives the signs in V get a meaning: -3 is a value below the limit 3, and -99 is
  // empty.
  child->TableStructure()->FieldDefs()->Field(2)->SetMesParamNegativeAllowed(false);
  // Three children belong to the record through the 7 in PARSMPID. The 100 belongs to parent 8 and
  // would win both maxima if it were let in.
  for (const auto& [id, v] : {std::pair{"7", "5"}, std::pair{"7", "-3"}, std::pair{"8", "100"}, std::pair{"7", "-99"}}) {
    TGClass_Record* r = child->AppendRecord();
    // INVID, field 0, stays empty, so the children can be matched by PARSMPID alone.
    r->SetValue(1, QString::fromLatin1(id));
    r->SetValue(2, QString::fromLatin1(v));
  }
  types.Types = {{QStringLiteral("ABC"), Fields()}, {QStringLiteral("CHD"), child->TableStructure()->FieldDefs()}};
  types.Parents = {{QStringLiteral("CHD"), QStringLiteral("ABC")}};
  Parser->MeasurementDescription = &types;
  Parser->DataTypeDescriptor = QStringLiteral("ABC");
  Parser->OnGetDataTypeData = [&](const QString&, const QString& Related) {
    return Related.compare(QStringLiteral("CHD"), Qt::CaseInsensitive) == 0 ? child.get() : nullptr;
  };
  // $ABC:A$ reads the record itself, 2 * 3 = 6. For CHD the usable values are 5 and -3, so the
  // count is 2 and the maximum 5; with @B(2) the limit enters as 3 * 2 = 6 and becomes the
  // maximum.
  const struct Case {
    const char* Formula;
    const char* Result;
  } cases[] = {
      {"$ABC:A$*3", "6"},
      {"$MAX>CHD:V$", "5"},       // -3 is below the limit 3; -99 is no value
      {"$MAX>CHD:V@B(2)$", "6"},  // the limit times the factor
      {"$COUNT>CHD:V$", "2"},
      {"$MAX>XYZ:V$+1", ""},      // no child type: missing, no value to calculate with
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula);
    EXPECT_EQ(Evaluate(QString::fromLatin1(c.Formula)).Result, QString::fromLatin1(c.Result));
  }
  // Without child data types the child statistic is not resolved.
  Parser->FormulaCalculationOptions = FormulaOption(trecfcopt_WithoutChildDataTypes);
  // The statistic enters as 0, which leaves 0 + 2 = 2; resolved, it would give 5 + 2 = 7.
  EXPECT_EQ(Evaluate(QStringLiteral("$MAX>CHD:V$+$ABC:A$")).Result, QStringLiteral("2"));
}

TEST_F(MacroParserObject, RelatedDataTypeByTimeStamp) {
  // The record's own data type MES, whose fields 4 and 5 hold the time stamp, and the related
  // type REL of no parent: its record of the same INVID is chosen by time stamp.
  auto own = MakeTable(QStringLiteral("MES"), 9,
                       {QStringLiteral("INVID"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                        QStringLiteral("SMPDATE"), QStringLiteral("SMPTIME")},
                       {QStringLiteral("INVID"), QStringLiteral("SMPDATE"), QStringLiteral("SMPTIME")});
  auto related = MakeTable(QStringLiteral("REL"), 9,
                           {QStringLiteral("INVID"), QStringLiteral("V"), QStringLiteral("SMPDATE"), QStringLiteral("SMPTIME")},
                           {QStringLiteral("INVID"), QStringLiteral("SMPDATE"), QStringLiteral("SMPTIME")});
  TGClass_Record* sample = own->AppendRecord();
  sample->SetValue(0, QStringLiteral("P1"));
  sample->SetValue(4, QStringLiteral("10.01.2024"));
  sample->SetValue(5, QStringLiteral("12:00"));
  // The P2 row has the sample's own time stamp, so a 99 would show that INVID was not compared.
  // Two rows lie later, on the 11th and the 12th, so the nearer can be told from the farther.
  const struct Row {
    const char* INVID;
    const char* Date;
    const char* Value;
  } rows[] = {{"P1", "09.01.2024 12:00", "1"}, {"P2", "10.01.2024 12:00", "99"}, {"P1", "10.01.2024 12:00", "2"},
              {"P1", "11.01.2024 12:00", "3"}, {"P1", "12.01.2024 12:00", "4"}};
  for (const Row& row : rows) {
    TGClass_Record* r = related->AppendRecord();
    r->SetValue(0, QString::fromLatin1(row.INVID));
    r->SetValue(1, QString::fromLatin1(row.Value));
    const QString stamp = QString::fromLatin1(row.Date);
    r->SetValue(2, stamp.left(10));
    r->SetValue(3, stamp.mid(11));
  }
  TParserMeasurementsDouble types;
  types.Types = {{QStringLiteral("MES"), own->TableStructure()->FieldDefs()},
                 {QStringLiteral("REL"), related->TableStructure()->FieldDefs()}};
  Parser->MeasurementDescription = &types;
  Parser->DataTypeDescriptor = QStringLiteral("MES");
  Parser->OnGetDataTypeData = [&](const QString&, const QString& Related) {
    return Related.compare(QStringLiteral("REL"), Qt::CaseInsensitive) == 0 ? related.get() : nullptr;
  };
  // Evaluate calculates for Rec, this function for sample. Returning "none" unless the formula was
  // calculated separates a reference that found no record from a real value.
  const auto value = [&](const char* Formula) {
    auto parser = TGClass_MacroParser::CreateRoot();
    Parser->AssignParserSettings(parser.get());
    TGClass_CalcFormula* f = parser->InitializeSingleFormula(QString::fromLatin1(Formula), true);
    parser->CalculateSingleFormula(f, sample);
    return f->CalculationState == tfcalcs_Calculated ? f->CalculationResult : QStringLiteral("none");
  };
  // No bracket means the same time stamp, like [=SMPDATE]. The signs < and > take the nearest
  // record on their side, 1 and 3 but not 4. With <= and >= the equal record goes first, 2; once
  // it is gone they fall back to 1 and 3.
  const struct Case {
    const char* Formula;
    const char* Exact;    // with the record at the same time stamp
    const char* Without;  // after it is gone
  } cases[] = {
      {"$REL:V$", "2", "none"},           {"$REL:V[=SMPDATE]$", "2", "none"}, {"$REL:V[<SMPDATE]$", "1", "1"},
      {"$REL:V[<=SMPDATE]$", "2", "1"},   {"$REL:V[>SMPDATE]$", "3", "3"},    {"$REL:V[>=SMPDATE]$", "2", "3"},
      {"$REL:V[SMPDATE]$", "none", "none"},  // no choice of that name
  };
  for (const Case& c : cases) EXPECT_EQ(value(c.Formula), QString::fromLatin1(c.Exact)) << c.Formula;
  // Index 2 is P1's row at the equal time stamp, since the P2 row counts too. The P2 row stays and
  // must still not be found.
  related->DeleteRecord(2);
  for (const Case& c : cases) EXPECT_EQ(value(c.Formula), QString::fromLatin1(c.Without)) << c.Formula;
  // A record without a time stamp finds nothing before it.
  sample->SetValue(4, QString());
  sample->SetValue(5, QString());
  EXPECT_EQ(value("$REL:V[<SMPDATE]$"), QStringLiteral("none"));
}
