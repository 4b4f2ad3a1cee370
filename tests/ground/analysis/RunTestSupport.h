/*
 * Lets the calculation run and the result import be tested without a database. TMemoryResultStore
 * registers itself as the global result store and hands out TMemoryResultObject instances, each
 * with its own TRunTestLocation for fields and tables. Calls such as Save, Commit and Rollback are
 * only counted, so tests check that they were made and not their effect. KelvorRunTest combines
 * the store with a temporary folder and resets the global settings and environment variables
 * around each test.
 */
#pragma once
// An in-memory store of result objects and a generator location with one table per
// descriptor, for the tests of the run of the calculation program and the result import.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "AnalysisTestSupport.h"
#include "base/Quarlo.Progress.h"
#include "ground/analysis/TG_KelvorRunData.h"
#include "ground/analysis/TG_KelvorXmlTree.h"
#include "objectmodel/TG_QuarloTree.h"
#include "tables/TG_Record.h"

// A location with the fields of the module's general table and one table per descriptor
// (the general table "Q1GROOPT" with one record; the others start empty).
class TRunTestLocation : public TAnalysisTestLocation {
  QUARLO_CLASS(TRunTestLocation, TAnalysisTestLocation)
 public:
  std::map<QString, TQuarloPtr<TGClass_Table>> Tables;
  // Looked at before Tables, so a descriptor put here gives null even when its table was made
  // earlier.
  QStringList Missing;  // descriptors the object type has no table for
  TGClass_Table* KelvorGeneralTable(const QString& ADescriptor) override {
    if (Missing.contains(ADescriptor)) return nullptr;
    // The lookup creates an empty slot, which is filled on the first request. Later requests get
    // the same table, so records written by the import can be read afterwards.
    TQuarloPtr<TGClass_Table>& table = Tables[ADescriptor];
    if (!table) {
      table = TGClass_Table::CreateRoot();
      if (ADescriptor == QStringLiteral("Q1GROOPT")) table->AppendRecord();
    }
    return table.get();
  }
  // Does not create a table, unlike KelvorGeneralTable: null tells that the descriptor was never
  // asked for.
  TGClass_Table* TableOf(const QString& ADescriptor) {
    const auto it = Tables.find(ADescriptor);
    return it == Tables.end() ? nullptr : it->second.get();
  }

 protected:
  TRunTestLocation() {
    Fields.insert(QStringLiteral("PARENTGUID"), QString());
    Fields.insert(QStringLiteral("ANTYPEGUID"), QString());
  }
};

// Tables and records are addressed by their list index. An index must come from AddTable or
// AppendRecord and loses its meaning after RemoveAllTables.
class TMemoryDynamicTables : public IKelvorDynamicTables {
 public:
  struct TTable {
    QString Desc, Display;
    int Type = 0;
    QList<TKelvorDynamicField> Fields;
    QList<QMap<QString, QString>> Records;
  };
  QList<TTable> Tables;
  void RemoveAllTables() override { Tables.clear(); }
  int AddTable(const QString& TabDesc, const QString& DisplayName, int TabType) override {
    Tables.append(TTable{TabDesc, DisplayName, TabType, {}, {}});
    return int(Tables.size()) - 1;
  }
  void AddField(int Table, const TKelvorDynamicField& Field) override { Tables[Table].Fields << Field; }
  int AppendRecord(int Table) override {
    Tables[Table].Records.append(QMap<QString, QString>());
    return int(Tables[Table].Records.size()) - 1;
  }
  bool SetFieldValue(int Table, int Record, const QString& FieldName, const QString& Value) override {
    for (const TKelvorDynamicField& f : Tables[Table].Fields)
      if (f.Name.compare(FieldName, Qt::CaseInsensitive) == 0) {
        // Stored under the declared name and not the given one: a value for "z" with a field "Z"
        // is found under "Z". A name without a field stores nothing and returns false.
        Tables[Table].Records[Record][f.Name] = Value;
        return true;
      }
    return false;
  }
};

class TMemoryResultObject : public IKelvorResultObject {
 public:
  struct TSequence {
    QString Name;
    QStringList Rows;
    QString ParamDescription;
  };
  qint64 Id = 0;
  QString Descriptor;
  TQuarloPtr<TRunTestLocation> Loc = TRunTestLocation::CreateRoot();
  QList<TSequence> Sequences;
  // Set by a test to choose what HasProfileTable answers; HasDynamic does the same for an object
  // type without dynamic tables, which then gets null.
  bool ProfileTable = false;
  int SummaryUpdates = 0;
  int Saves = 0;
  TMemoryDynamicTables Dynamic;
  bool HasDynamic = true;

  qint64 LocID() const override { return Id; }
  TG_Quarlo* ClassData() override { return Loc->GetChildObject(1); }
  IKelvorLocationObject* Location() override { return Loc.get(); }
  void RemoveAllDataSequences() override { Sequences.clear(); }
  void AddDataSequence(const QString& AName, const QStringList& ARows, const QString& AParamDescription) override {
    Sequences.append({AName, ARows, AParamDescription});
  }
  bool HasProfileTable() override { return ProfileTable; }
  void UpdateSummaryTable() override { ++SummaryUpdates; }
  IKelvorDynamicTables* DynamicMeasurementData() override { return HasDynamic ? &Dynamic : nullptr; }
  void Save() override { ++Saves; }
};

class TMemoryResultStore : public IKelvorResultStore {
 public:
  // Held by pointer, so the addresses returned by NewObject stay valid while the list grows.
  std::vector<std::unique_ptr<TMemoryResultObject>> Objects;
  QList<qint64> Deleted;
  qint64 NextId = 100;
  // False makes StartTransaction answer as it does when no transaction of its own was begun.
  bool Transactions = true;
  int Starts = 0, Commits = 0, Rollbacks = 0;

  // The registration is global and the destructor sets it to null without restoring an earlier
  // store, so only one such store should live at a time.
  TMemoryResultStore() { SetKelvorResultStore(this); }
  ~TMemoryResultStore() override { SetKelvorResultStore(nullptr); }

  // Ids count up from 100. Any descriptor other than the two named below gets analysis class data.
  // The store keeps ownership of the returned object.
  IKelvorResultObject* NewObject(const QString& Descriptor) override {
    auto object = std::make_unique<TMemoryResultObject>();
    object->Id = NextId++;
    object->Descriptor = Descriptor;
    object->Loc->TypeDescriptor = Descriptor;
    if (Descriptor == QStringLiteral("Q1GRGRM"))
      object->Loc->Create<TGClass_KelvorO_GroundMass>();
    else if (Descriptor == QStringLiteral("Q1GRACTN"))
      object->Loc->Create<TGClass_KelvorO_Foundation>();
    else
      object->Loc->Create<TGClass_KelvorO_AnalyseExecute>();
    Objects.push_back(std::move(object));
    return Objects.back().get();
  }
  void DeleteObject(IKelvorResultObject* AObject) override {
    // The id is noted before the erase, which destroys the object; the caller's pointer must not
    // be used afterwards.
    Deleted << AObject->LocID();
    for (auto it = Objects.begin(); it != Objects.end(); ++it)
      if (it->get() == AObject) {
        Objects.erase(it);
        return;
      }
  }
  bool StartTransaction() override {
    ++Starts;
    return Transactions;
  }
  void Commit() override { ++Commits; }
  // Removes nothing: objects leave the list only through DeleteObject.
  void Rollback() override { ++Rollbacks; }

  QList<TMemoryResultObject*> OfType(const QString& Descriptor) const {
    QList<TMemoryResultObject*> list;
    for (const auto& o : Objects)
      if (o->Descriptor == Descriptor) list << o.get();
    return list;
  }
  // Gives null when the class data are of another class.
  template <class T>
  static T* Data(TMemoryResultObject* O) {
    return dynamic_cast<T*>(O->ClassData());
  }
};

// Analysis types of the tests (GUIDs in the stored form).
inline constexpr const char* TypeA = "{AAAAAAAA-0000-0000-0000-000000000001}";
inline constexpr const char* TypeB = "{BBBBBBBB-0000-0000-0000-000000000002}";

class KelvorRunTest : public KelvorAnalysisTest {
 protected:
  // The location made here replaces the one of the base class, so the base has to be set up first.
  // The variable is removed so that a value from the surrounding shell cannot change the test
  // double's behaviour.
  void SetUp() override {
    KelvorAnalysisTest::SetUp();
    Location = TRunTestLocation::CreateRoot();
    ASSERT_TRUE(Folder.isValid());
    ActionCancelRequested = false;
    SetKelvorRunTimeOut(0);
    qunsetenv("QUARLO_KELVORPEER");
  }
  void TearDown() override {
    qunsetenv("QUARLO_KELVORPEER");
    // Three states: null means SharedTemp was not called and TMPDIR is left alone, empty means
    // there was no value to restore, and anything else is put back.
    if (FOldTmp.isNull()) {
    } else if (FOldTmp.isEmpty()) {
      qunsetenv("TMPDIR");
    } else {
      qputenv("TMPDIR", FOldTmp);
    }
    SetKelvorRunNotification({});
    SetKelvorRunTimeOut(0);
    ActionCancelRequested = false;
    KelvorAnalysisTest::TearDown();
  }
  // The unchecked cast holds because SetUp put a TRunTestLocation there.
  TRunTestLocation* RunLocation() const { return static_cast<TRunTestLocation*>(Location.get()); }
  // An analysis type run by the test double.
  TGClass_Kelvor_Analyse* PeerType(const char* Guid, const char* Name, const char* XMLName, const char* DependsOn = "") {
    TGClass_Kelvor_Analyse* type = Definition(Guid, Name, DependsOn);
    type->SetXMLName(QString::fromLatin1(XMLName));
    type->SetExecuteApplication(QStringLiteral(QUARLO_KELVORPEER_PATH));
    return type;
  }
  // A generator with one analysis of that type, one ground model and one foundation.
  TGClass_KelvorO_AnalyseExecute* PeerGenerator(const char* TypeGuid) {
    TGClass_KelvorO_AnalyseExecute* g = NewGenerator();
    g->SetName(QStringLiteral("Run"));
    AddAnalysis(g->GetKelvorO_Analyses(), TypeGuid);
    Data.Add<TGClass_KelvorO_GroundMass>(QStringLiteral("Q1GRGRM"), QStringLiteral("G1"), Guid(1));
    // Must be the GUID the ground model was added under, as it is the generator's only link to it.
    g->SetGroundMassGUIDs(Guid(1));
    return g;
  }
  // Passed through the environment, which a started process inherits. TearDown removes it again.
  static void PeerOptions(const QString& AOptions) { qputenv("QUARLO_KELVORPEER", AOptions.toUtf8()); }
  QString Path(const QString& AName) const { return Folder.filePath(AName); }
  // A file that cannot be opened gives an empty array, the same as an empty file.
  static QByteArray ReadAll(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static TQuarloPtr<TGClass_QuarloTree> Tree(const QByteArray& AXml) {
    TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
    tree->LoadXMLText(AXml);
    return tree;
  }
  // Counts 0 for a table that was never requested, without creating it.
  int RecordCount(const QString& ADescriptor) {
    TGClass_Table* t = RunLocation()->TableOf(ADescriptor);
    return t ? t->RecordCount() : 0;
  }

  // The shared temporary folder for this test only.
  QString SharedTemp() {
    FOldTmp = qgetenv("TMPDIR");
    // qgetenv returns null for an unset variable. It is turned into an empty value because null
    // already means that nothing was changed. Call this once per test, since a second call would
    // save the shared folder as the old value.
    if (FOldTmp.isNull()) FOldTmp = QByteArray("");
    QDir(Folder.path()).mkpath(QStringLiteral("shared"));
    qputenv("TMPDIR", QFile::encodeName(Path(QStringLiteral("shared"))));
    return Path(QStringLiteral("shared"));
  }

  // Removed with its content when the test object is destroyed, which is after TearDown has
  // restored TMPDIR.
  QTemporaryDir Folder;
  TMemoryResultStore Store;
  QByteArray FOldTmp;
};
