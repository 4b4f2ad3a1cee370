// The result import into a live project database on every test server, through the store
// over the object data access: a result file of the test double's format becomes three
// stored objects linked to the generator, its series data sequences read back after a new
// load, its run time the result's; a file without a configured analysis type leaves nothing
// of it, by the deletions and, without them, by the rollback of its one transaction.
#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "../../objectdata/LiveObjectDataDatabase.h"
#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "ground/analysis/AnalysisClasses.h"
#include "ground/analysis/TG_KelvorAnalyseExecute.h"
#include "ground/analysis/TG_KelvorDatabaseObjectData.h"
#include "ground/analysis/TG_KelvorDatabaseResultStore.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorGroundMass.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objecttypes/TG_Tables.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "platform/DateTime.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// Imports small result files through a stored generator analysis, then checks with plain SQL and
// newly loaded objects what the database holds. The fixture defines three object types, stores the
// generator as object 1 and installs the object data and result store that are reached through
// global functions. ResultFile supplies the XML, File puts it on disk, and ReadResult creates the
// objects that Registered, GeneralRows and Load then look at. The expected ids rest on the
// generator being the first object, so another object stored in SetUp would shift them.
const char* const TypeGUID = "{AAAAAAAA-0000-0000-0000-000000000001}";
const QString Project = QStringLiteral("AB0001");

std::string ServerName(const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); }

// A result file as the test double writes it: the analysis with its type, a ground model, a
// foundation, a data set of a depth series and two dependent series (one longer than the
// depths), and a data-point container.
QByteArray ResultFile(const QString& ATypeGUID = QString::fromLatin1(TypeGUID)) {
  // The content is tuned to the checks below: "q" has a unit and "s" has none, the first point
  // writes "z" in lower case for the header "Z", and its "X" belongs to no header. The single
  // placeholder takes the type GUID, so a test can make the import fail by changing only that.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnalysisResult kernel-name=\"kelvorpeer (test double)\" "
             "kernel-version=\"1\" run-date=\"2024-03-05\" run-time=\"14:30:00\">"
             "<Messages><Message>done</Message></Messages>"
             "<Analysis name=\"Run\" variation=\"V1\" full-name=\"Run V1\" tree-name=\"Pile / V1\">"
             "<parameter name=\"analysisType\" type=\"enum\" value=\"pile\" valueGUID=\"%1\"/></Analysis>"
             "<GroundmassModel name=\"G\" variation=\"V1\"><GroundUnit><parameter name=\"groundType\" value=\"Sand\"/>"
             "<parameter name=\"zBot\" value=\"4.5\"/></GroundUnit></GroundmassModel>"
             "<Action name=\"F\" variation=\"V1\"></Action>"
             "<DataSet><parameterSeries name=\"depth1\" unit=\"m\">0,1.5,3</parameterSeries>"
             "<parameterSeries name=\"q\" unit=\"kPa\" independent-parameter-series=\"depth1\">10,20,30</parameterSeries>"
             "<parameterSeries name=\"s\" independent-parameter-series=\"depth1\">1,2,3,4,5</parameterSeries>"
             "</DataSet><DataPointContainers><DataPointContainer name=\"CURVE\" full-name=\"Curve\"><DataPointHeaders>"
             "<DataPointHeader name=\"Z\" type=\"float\" full-name=\"Depth\" unit=\"m\"/><DataPointHeader name=\"N\"/>"
             "</DataPointHeaders><DataPoints><DataPoint><v name=\"z\">1.5</v><v name=\"N\">top</v><v name=\"X\">x</v>"
             "</DataPoint><DataPoint><v name=\"Z\">3</v></DataPoint></DataPoints></DataPointContainer>"
             "</DataPointContainers></AnalysisResult>")
      .arg(ATypeGUID)
      .toUtf8();
}

// A store whose deletions do nothing: only the rollback can remove what a failed file made.
class TNoDeleteStore : public TKelvorDatabaseResultStore {
 public:
  using TKelvorDatabaseResultStore::TKelvorDatabaseResultStore;
  // Counts the requests, so a test can prove that the import asked for the deletions although
  // nothing was deleted.
  int Deletions = 0;
  void DeleteObject(IKelvorResultObject*) override { ++Deletions; }
};

// Holds one database with one stored generator per test. Generator points into GeneratorObject,
// and Install works on Access and the database, so TearDown has to take them down in a fixed
// order.
class LiveKelvorResultStore : public LiveObjectDataDatabase {
 protected:
  // Builds from the bottom up: project, type definitions, configuration, object types, generator
  // and last the install. If the database does not open, nothing else is made and the smart
  // pointers stay empty, which the resets in TearDown accept.
  void SetUp() override {
    if (!OpenObjectDataDatabase()) return;
    auto* p = AddItemOf<TGClass_ProjectParams>(FDB->ProjectList());
    p->SetPrjID(Project);
    p->SetPrjGUID(QStringLiteral("{A1}"));
    CreateSystemObjectTypeDefinitions();
    RegisterAnalysisClasses();
    SetFormatSettings(TFormatSettings::English());
    TGClass_Kelvor_Config* config = CreateKelvorConfiguration();
    // The only analysis type in the configuration. ResultFile names the same GUID by default; a
    // file with another one is refused by ReadResult.
    AddItemOf<TGClass_Kelvor_Analyse>(config->GetKelvor_Analyses())->SetGUID(QString::fromLatin1(TypeGUID));
    // The bottom depth of the ground units.
    auto* depth = AddItemOf<TGClass_InputProperty>(config->GetInputProperties());
    depth->SetPropertyGUID(KelvorBottomDepthPropertyGUID);
    depth->SetMacroName(QStringLiteral("GMM_ZBOT"));
    // The module's types: class data first, the shared general table "Q1GROOPT"; the
    // analysis results keep data sequences (register and values).
    const QStringList general{"OBJECTGUID", "PARENTGUID", "OBJECTOPT:N", "ANTYPEGUID", "RESOBJNAME", "LONGNAME",
                              "SHORTNAME"};
    // "Q1GROOPT" is listed in all three calls, but its structure is made only in the first; the
    // others just name it. Table type 37 is the holder of the dynamic tables, which the data-point
    // test looks up by this number.
    KelvorType("Q1GRANLY", {{"Q1GRANLY", 1, {"GCLASSDATA:B"}, kClassData},
                            {"Q1GROOPT", 1, general},
                            {"Q1GRSNDH", 10, {"SNDID:N", "SNDNAME", "PARDESC", "SNDDATA:B"}, 1},
                            {"Q1GRSNDV", 11, {"SNDID:N", "DEPTH:N", "SNDVALUE"}},
                            {"Q1GRDYDA", 37, {"GCLASSDATA:B"}, kClassData}});
    KelvorType("Q1GRGRM", {{"Q1GRGRM", 1, {"GCLASSDATA:B"}, kClassData}, {"Q1GROOPT", 1, general}});
    KelvorType("Q1GRACTN", {{"Q1GRACTN", 1, {"GCLASSDATA:B"}, kClassData}, {"Q1GROOPT", 1, general}});
    Access = TGClass_DBData_Object::CreateRoot();
    // The generator: a stored analysis with one analysis of the configured type.
    GeneratorObject = TGClass_QuarloObject::Database_Create(FDB);
    QString project = Project;
    // The first object in the registry, so it gets number 1. The same project variable goes into
    // the creation and the load, so both address the same stored object.
    const qint32 id = Access->OBJECT_New(*FDB, QStringLiteral("Q1GRANLY"), project);
    Access->OBJECT_LoadData(*FDB, *GeneratorObject, project, id);
    // A borrowed pointer, valid only as long as GeneratorObject lives. The cast also gives null
    // when there is no class data table, so the assertion below covers both cases.
    Generator = dynamic_cast<TGClass_KelvorO_AnalyseExecute*>(ClassDataOf(*GeneratorObject));
    ASSERT_NE(Generator, nullptr);
    AddItemOf<TGClass_KelvorO_Analyse>(Generator->GetKelvorO_Analyses())->SetGUID(QString::fromLatin1(TypeGUID));
    // The analysis was added through the class data and not through its table, so the table is
    // marked as updated before the save that has to write it.
    GeneratorObject->GENDATA_SetQuarloClassTableUpdated();
    Access->OBJECT_SaveData(*FDB, *GeneratorObject, 0);
    ASSERT_TRUE(Folder.isValid());
    // Comes last because it takes the open database and Access. From here on the global functions
    // return its object data and result store.
    Install = std::make_unique<TKelvorDatabaseInstall>(*FDB, Project, Access.get());
  }
  // The order matters: the install goes first because it uses Access and the database, then the
  // generator object, then Access. The database is closed only when nothing made from it is left,
  // and the type definitions go after everything that was built on them.
  void TearDown() override {
    Install.reset();
    GeneratorObject.reset();
    Access.reset();
    FreeKelvorConfiguration();
    CloseLive();
    FreeSystemObjectTypeDefinitions();
  }
  // The object type in the system definitions, a structure known already shared.
  void KelvorType(const char* AType, std::initializer_list<TLiveTableDef> ADefs) {
    TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
    TGClass_ObjectType* type = defs->GetObjectTypes()->AddObjectType(QLatin1String(AType));
    type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QLatin1String(AType));
    QStringList names;
    for (const TLiveTableDef& d : ADefs) {
      names << QLatin1String(d.Descriptor);
      // A structure is added once per descriptor. For "Q1GROOPT" the second and third type find
      // the one made for "Q1GRANLY", so the field list passed with them is not used.
      if (!defs->FindDefinitionsCoreStructure(QLatin1String(d.Descriptor)))
        AddTestCoreStructure(*defs, QLatin1String(d.Descriptor), d.TableType, d.Options, d.Fields, 80);
    }
    type->SetCoreTableDescriptors(names);
    // Has to follow the descriptors set above, since it prepares the type for this database with
    // its linked types.
    FDB->OBJECT_PrepareLinkedObjectTypes(QLatin1String(AType), nullptr, QString(), otrop_WithoutLoadingDictionaries, {},
                                         {});
  }
  // Gives null for an object without a class data table. Callers cast the result with
  // dynamic_cast, which passes null on, so one null check is enough for a missing table and a
  // wrong class.
  static TG_Quarlo* ClassDataOf(TGClass_QuarloObject& AObject) {
    TGClass_Table* table = AObject.GENDATA_GetQuarloClassTable();
    return table ? table->TableClassData() : nullptr;
  }
  // Each call writes a new file, run_1.xml, run_2.xml and so on, so a test can import twice
  // without overwriting. The file is closed when f goes out of scope on return, so its content is
  // on disk before ReadResult opens it.
  QString File(const QByteArray& AContent) {
    const QString name = Folder.filePath(QStringLiteral("run_%1.xml").arg(++FFiles));
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AContent);
    return name;
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  // Every row of the statement, its columns trimmed and joined by "|" (numbers as numbers).
  QStringList Rows(const QString& ASQL) {
    QStringList out;
    QSqlQuery q(Link().NativeFDConnection());
    if (!q.exec(ASQL)) {
      // A failing statement fails the test and gives an empty list. Without this a check that
      // expects no rows would pass on an SQL error.
      ADD_FAILURE() << q.lastError().text().toStdString() << " " << ASQL.toStdString();
      return out;
    }
    while (q.next()) {
      QStringList row;
      for (int i = 0; i < q.record().count(); ++i) {
        const QVariant v = q.value(i);
        bool number = false;
        const double d = v.toString().trimmed().toDouble(&number);
        // The servers may return the same number in different types or with trailing zeros, so
        // numeric columns go through double: 1 and 1.0 both become "1". Text that looks like a
        // number stays as it is, and a NULL becomes an empty string. Six significant digits are
        // kept, enough for the ids here, but 1234567 would read "1.23457e+06".
        row << (number && v.typeId() != QMetaType::QString ? QString::number(d) : v.toString().trimmed());
      }
      out << row.join(u'|');
    }
    return out;
  }
  // "Q1GROOPT" becomes "LOC_Q1GROOPT" with the schema prefix of the connection in front, so the
  // same statement works on every server.
  QString Table(const char* ADesc) { return Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + QLatin1String(ADesc)); }
  // Has no condition on the project, so objects stored under another project id are listed too.
  // The generator alone gives "1|Q1GRANLY".
  QStringList Registered() {
    return Rows(QStringLiteral("SELECT LOCID, LOCTYPE FROM ") + Table("LOCREG") + QStringLiteral(" ORDER BY LOCID"));
  }
  // Like Registered it covers all projects. The generator reads "1|1||": number 1, OBJECTOPT 1,
  // and no parent or analysis type.
  QStringList GeneralRows() {
    return Rows(QStringLiteral("SELECT LOCID, OBJECTOPT, PARENTGUID, ANTYPEGUID FROM ") + Table("Q1GROOPT") +
                QStringLiteral(" ORDER BY LOCID"));
  }
  // Fills a newly created object, so a test compares what was stored and not what the import still
  // holds in memory. It reads under Project only; objects moved to a further project id are not
  // reached by it.
  TQuarloPtr<TGClass_QuarloObject> Load(qint32 AID) {
    TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
    Access->OBJECT_LoadData(*FDB, *o, Project, AID);
    return o;
  }
  static QString ErrorLines(const std::exception& e) {
    QStringList lines;
    ErrorLinesToStrings(e, lines);
    return lines.join(u'|');
  }

  // Bit 10, the value 1024, given as option to the tables whose one field is the class data blob.
  static constexpr quint32 kClassData = 1u << 10;
  TQuarloPtr<TGClass_DBData_Object> Access;
  TQuarloPtr<TGClass_QuarloObject> GeneratorObject;
  // Owned by GeneratorObject, never deleted here.
  TGClass_KelvorO_AnalyseExecute* Generator = nullptr;
  std::unique_ptr<TKelvorDatabaseInstall> Install;
  QTemporaryDir Folder;
  int FFiles = 0;
};

// Compares addresses, so the global functions must return the very parts of Install and not others
// of the same kind. TearDown resets the install again, which does nothing on an empty pointer.
TEST_P(LiveKelvorResultStore, TheInstallSetsAndRemovesBothTogether) {
  EXPECT_EQ(KelvorObjectData(), &Install->ObjectData());
  EXPECT_EQ(KelvorResultStore(), &Install->ResultStore());
  // The choice of earlier results lists those of the database's project.
  ASSERT_EQ(KelvorResultList(), &Install->ObjectData());
  EXPECT_EQ(KelvorResultList()->DatabaseName(), FDB->DatabaseName());
  // The generator loaded from the database is a basic analysis by its object's type.
  EXPECT_EQ(Generator->AnalysisProcessType(), kanltp_basic);
  Install.reset();
  EXPECT_EQ(KelvorObjectData(), nullptr);
  EXPECT_EQ(KelvorResultStore(), nullptr);
  EXPECT_EQ(KelvorResultList(), nullptr);
}

TEST_P(LiveKelvorResultStore, AResultFileBecomesThreeStoredObjectsLinkedToTheGenerator) {
  Generator->ReadResult(File(ResultFile()));
  EXPECT_FALSE(Link().InTransaction());
  // The numbers follow the order of creation: result analysis, ground model, foundation. The three
  // loads below rely on it.
  EXPECT_EQ(Registered(), (QStringList{"1|Q1GRANLY", "2|Q1GRANLY", "3|Q1GRGRM", "4|Q1GRACTN"}));
  TQuarloPtr<TGClass_QuarloObject> analysis = Load(2), ground = Load(3), foundation = Load(4);
  auto* result = dynamic_cast<TGClass_KelvorO_AnalyseExecute*>(ClassDataOf(*analysis));
  auto* gm = dynamic_cast<TGClass_KelvorO_GroundMass*>(ClassDataOf(*ground));
  auto* fd = dynamic_cast<TGClass_KelvorO_Foundation*>(ClassDataOf(*foundation));
  ASSERT_TRUE(result && gm && fd);
  // The generator (OBJECTOPT 1), its result, the result's ground model and foundation.
  EXPECT_EQ(GeneralRows(), (QStringList{QStringLiteral("1|1||"),
                                        QStringLiteral("2|2|") + Generator->GUID() + u'|' + QLatin1String(TypeGUID),
                                        QStringLiteral("3|2|") + result->GUID() + u'|',
                                        QStringLiteral("4|2|") + result->GUID() + u'|'}));
  // The links run both ways: the ground model and foundation name the result as parent in their
  // general rows, and the result lists their GUIDs in its class data.
  EXPECT_EQ(result->GroundMassGUIDs(), gm->GUID());
  EXPECT_EQ(result->ActionGUIDs(), fd->GUID());
  EXPECT_EQ(result->KernelName(), QStringLiteral("kelvorpeer (test double)"));
  // The file keeps date and time in two attributes, "2024-03-05" and "14:30:00"; the object holds
  // them as one value.
  const QDateTime run = DateTimeToQDateTime(result->KernelRun());
  EXPECT_EQ(run.date(), QDate(2024, 3, 5));
  EXPECT_EQ(run.time(), QTime(14, 30, 0));
  // The name comes from the attribute tree-name; full-name holds "Run V1".
  EXPECT_EQ(analysis->GENDATA_GetFieldContent(QStringLiteral("RESOBJNAME")), QStringLiteral("Pile / V1"));
  ASSERT_EQ(gm->GetKelvorO_GroundUnits()->Units().size(), 1);
  EXPECT_EQ(gm->GetKelvorO_GroundUnits()->Units()[0]->Bottom(), 4.5);
}

// Without an install the generator loaded from the database imports into its own database
// and project, installed only for the import.
TEST_P(LiveKelvorResultStore, WithoutAnInstallTheGeneratorImportsIntoItsOwnProject) {
  // Clears the global functions, so the import has nothing to fall back on but the database and
  // project of the generator's object.
  Install.reset();
  Generator->ReadResult(File(ResultFile()));
  EXPECT_FALSE(Link().InTransaction());
  EXPECT_EQ(Registered(), (QStringList{"1|Q1GRANLY", "2|Q1GRANLY", "3|Q1GRGRM", "4|Q1GRACTN"}));
  EXPECT_TRUE(Generator->HasAnalysisResults());
  // Null again after the import, so what was installed for it has not stayed behind.
  EXPECT_EQ(KelvorObjectData(), nullptr);
  EXPECT_EQ(KelvorResultStore(), nullptr);
  EXPECT_EQ(KelvorResultList(), nullptr);
}

TEST_P(LiveKelvorResultStore, TheSeriesAreStoredDataSequencesReadBackAfterANewLoad) {
  Generator->ReadResult(File(ResultFile()));
  TQuarloPtr<TGClass_QuarloObject> analysis = Load(2);
  // The sequence data are fetched in a step of their own after the object's load; the reads below
  // depend on it.
  Access->OBJECT_CheckLoadDataSeqData(*FDB, *analysis);
  QString q, s;
  // The name is joined with the unit, "q" and "kPa" giving "q [kPa]", while "s" has no unit and
  // keeps its plain name. The second argument receives the descriptor under which the table is
  // found.
  ASSERT_TRUE(analysis->DATASEQ_IsRegistered(QStringLiteral("q [kPa]"), &q));
  ASSERT_TRUE(analysis->DATASEQ_IsRegistered(QStringLiteral("s"), &s));
  // The independent series is no sequence of its own. Its values are the depths of the others, and
  // its name survives in their parameter description.
  EXPECT_FALSE(analysis->DATASEQ_IsRegistered(QStringLiteral("depth1")));
  EXPECT_EQ(analysis->DATASEQ_GetZodezedParamDescription(q), QStringLiteral("KelvorDepthName:depth1 [m]"));
  // Gives each record as depth/value from columns 3 and 4, so depth 1.5 with value 20 reads
  // "1.5/20". A missing table yields a text that matches no expectation, so the test fails instead
  // of using a null pointer.
  const auto values = [&](const QString& ADesc) {
    QStringList out;
    TGClass_Table* table = analysis->DATASEQ_GetTable(ADesc);
    if (!table) return QStringList{QStringLiteral("(no table)")};
    for (int i = 0; i < table->RecordCount(); ++i)
      out << QString::number(table->GetRecord(i)->GetValue(3).toDouble()) + u'/' +
                 QString::number(table->GetRecord(i)->GetValue(4).toDouble());
    return out;
  };
  EXPECT_EQ(values(q), (QStringList{"0/10", "1.5/20", "3/30"}));
  // The two values beyond the depths stand alone: their line holds the value as its depth.
  EXPECT_EQ(values(s).size(), 5);
  EXPECT_EQ(values(s).mid(0, 3), (QStringList{"0/1", "1.5/2", "3/3"}));
}

TEST_P(LiveKelvorResultStore, AFullProjectIdTakesTheResultsToTheProjectsNextIdNotOntoItsObjects) {
  // Number 9998 is taken: the creation moves on to a new id of the project, whose first
  // object has the number the generator has in the first id.
  QSqlQuery q(Link().NativeFDConnection());
  // Written straight into the registry, without an object behind it, because only the highest
  // number matters for the choice of the next id.
  ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO ") + Table("LOCREG") +
                        QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, PHYSFILE) VALUES (?, 9998, "
                                       "'Q1GRGRM', 'AB00019998000000', 0, '20240102')")));
  q.addBindValue(Project);
  ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  Generator->ReadResult(File(ResultFile()));
  // Unlike GeneralRows this shows the project id, which is needed here because the numbers 1 to 3
  // repeat under the new id.
  const auto rows = [&](const char* ACondition) {
    return Rows(QStringLiteral("SELECT PRJ_ID, LOCID, OBJECTOPT FROM ") + Table("Q1GROOPT") + QStringLiteral(" WHERE ") +
                QLatin1String(ACondition) + QStringLiteral(" ORDER BY LOCID"));
  };
  EXPECT_EQ(rows("PRJ_ID = 'AB0001'"), QStringList{QStringLiteral("AB0001|1|1")}) << "the generator stays a generator";
  const QStringList moved = rows("PRJ_ID <> 'AB0001'");
  ASSERT_EQ(moved.size(), 3);
  // The new project id is not known beforehand, so it is taken from the first row and then
  // expected in all three. This also proves that one file's objects stay together under one id.
  const QString next = moved[0].section(u'|', 0, 0);
  EXPECT_EQ(next.size(), 6);
  EXPECT_EQ(moved, (QStringList{next + QStringLiteral("|1|2"), next + QStringLiteral("|2|2"),
                                next + QStringLiteral("|3|2")}));
  // Load reads under the first project id, where number 1 must still be the generator. A result
  // saved as number 1 under that id would have replaced it, and its kernel name would show here.
  TQuarloPtr<TGClass_QuarloObject> generator = Load(1);
  auto* stored = dynamic_cast<TGClass_KelvorO_AnalyseExecute*>(ClassDataOf(*generator));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GUID(), Generator->GUID());
  EXPECT_EQ(stored->KernelName(), QString()) << "no result was read into the generator";
  // The choice of earlier results lists the result under the project's further id.
  const QList<TKelvorResultListRow> listed = Install->ObjectData().ResultRows(Project, {});
  // One row for three stored objects: the ground model and the foundation are not offered as
  // results.
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed[0].AnTypeGUID, QString::fromLatin1(TypeGUID));
  // The generator finds and removes its results under the project's further id.
  EXPECT_TRUE(Generator->HasAnalysisResults());
  // The deletion runs while the generator sits under the first id and its results under another,
  // so it has to cover both ids and still leave the generator's own row alone.
  Generator->DeleteAnalysisResults();
  EXPECT_EQ(rows("PRJ_ID <> 'AB0001'"), QStringList()) << "the results under the further id are removed";
  EXPECT_EQ(rows("PRJ_ID = 'AB0001'"), QStringList{QStringLiteral("AB0001|1|1")}) << "the generator stays";
  EXPECT_FALSE(Generator->HasAnalysisResults());
}

TEST_P(LiveKelvorResultStore, TheDataPointContainerIsAStoredDynamicTable) {
  Generator->ReadResult(File(ResultFile()));
  TQuarloPtr<TGClass_QuarloObject> analysis = Load(2);
  // Type 37 is "Q1GRDYDA" from SetUp. Its class data holds the dynamic tables, one per data-point
  // container.
  TGClass_Table* holder = analysis->TABLES_FindTableByType(37);
  ASSERT_NE(holder, nullptr);
  auto* data = dynamic_cast<TGClass_DynamicMeasurementData*>(holder->TableClassData());
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->DynTables()->Count(), 1);
  TGClass_Table* curve = data->DynTables()->Table(0);
  TGClass_TableStructure* structure = curve->TableStructureInstance();
  EXPECT_EQ(structure->Description()->Tab_Desc(), QStringLiteral("CURVE"));
  EXPECT_EQ(structure->Description()->Tab_Type(), 38);
  EXPECT_EQ(structure->Description()->DisplayName_LocalizeStrings()->GetString(gstr_automatic), QStringLiteral("Curve"));
  TGClass_FieldDefs* fields = structure->FieldDefs();
  ASSERT_EQ(fields->Count(), 2);
  // Joins name, type, length, decimals, long name and unit, so that one comparison covers the
  // whole field.
  const auto field = [&](int i) {
    const TGClass_FieldDef* f = fields->Field(i);
    return QStringList{f->Field_Name(), f->Field_Type(), QString::number(f->Field_Len()), QString::number(f->Field_Dec()),
                       f->Field_Long(), f->Field_Unit()}
        .join(u'|');
  };
  // The header of type "float" becomes a numeric field of length 20 with 4 decimals. The header
  // "N" has no type and becomes text of length 254, with long name and unit empty.
  EXPECT_EQ(field(0), QStringLiteral("Z|N|20|4|Depth|m"));
  EXPECT_EQ(field(1), QStringLiteral("N|C|254|0||"));
  EXPECT_EQ(fields->Field(1)->Field_Fmt(), QStringLiteral("30"));
  // Point values by field name, letter case ignored; a name of no header is left out.
  ASSERT_EQ(curve->RecordCount(), 2);
  EXPECT_EQ(curve->GetRecord(0)->GetValue(0), QStringLiteral("1.5"));
  EXPECT_EQ(curve->GetRecord(0)->GetValue(1), QStringLiteral("top"));
  EXPECT_EQ(curve->GetRecord(1)->GetValue(0), QStringLiteral("3"));
}

TEST_P(LiveKelvorResultStore, AFileWithoutAConfiguredTypeLeavesNothingOfIt) {
  const QStringList before = Registered();
  try {
    // Differs from the configured GUID only in its last digit, so the file is well formed and
    // fails on the type alone.
    Generator->ReadResult(File(ResultFile(QStringLiteral("{AAAAAAAA-0000-0000-0000-00000000000F}"))));
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 4670) << ErrorLines(e).toStdString();
  }
  EXPECT_EQ(Registered(), before);
  // The one row left is the generator's.
  EXPECT_EQ(GeneralRows().size(), 1);
  EXPECT_FALSE(Link().InTransaction());
  // The next file is imported as if nothing had happened.
  Generator->ReadResult(File(ResultFile()));
  EXPECT_EQ(Registered().size(), before.size() + 3);
}

TEST_P(LiveKelvorResultStore, OneFileIsOneTransactionItsRollbackRemovesWhatTheFileMade) {
  TNoDeleteStore store(*FDB, Project, Access.get());
  // Replaces the global store only; the object data of Install stay in use.
  SetKelvorResultStore(&store);
  const QStringList before = Registered();
  EXPECT_THROW(Generator->ReadResult(File(ResultFile(QStringLiteral("no GUID")))), EQuarloError);
  // One request each for the analysis, the ground model and the foundation. As none was carried
  // out, the unchanged registry below can only come from the rollback.
  EXPECT_EQ(store.Deletions, 3);
  EXPECT_EQ(Registered(), before) << "the rows of the three new objects went with the rollback";
  EXPECT_EQ(GeneralRows().size(), 1);
  EXPECT_FALSE(Link().InTransaction());
  // The replacement is a local object, so the global pointer must go back to the installed store
  // before it is destroyed.
  SetKelvorResultStore(&Install->ResultStore());
}

TEST_P(LiveKelvorResultStore, InsideTheCallersTransactionTheImportJoinsIt) {
  TKelvorDatabaseResultStore& store = Install->ResultStore();
  Link().QXO_BeginTransaction();
  // False means that a transaction is already open and the store did not begin one. The import
  // must then neither commit nor roll back, as that would end the caller's work.
  EXPECT_FALSE(store.StartTransaction());
  Generator->ReadResult(File(ResultFile()));
  EXPECT_TRUE(Link().InTransaction()) << "the caller's transaction stays open";
  Link().QXO_RollbackTransaction();
  // Only the generator is left, since SetUp saved it before this transaction began. Had the import
  // committed, four objects would remain.
  EXPECT_EQ(Registered().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveKelvorResultStore,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), ServerName);

}  // namespace
