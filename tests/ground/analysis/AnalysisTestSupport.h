/*
 * Stands in for the project database while the analysis code runs. The fixture's data store
 * registers itself through SetKelvorObjectData when it is constructed, before SetUp, and clears
 * that registration when it is destroyed. Class data and data sequences are read from one list,
 * result lookups and child rows from another, and a test fills the two separately. Reads and
 * deletions are also logged, so a test can check what was asked for.
 */
#pragma once
// An in-memory object data access and a location object with an object type, for the tests
// of the geotechnical analysis.
#include "base/FakeDialogs.h"
#include "ground/analysis/AnalysisClasses.h"
#include "ground/analysis/TG_KelvorAnalyseExecute.h"
#include "ground/analysis/TG_KelvorObjectData.h"
#include "ground/description/KelvorObjectsTestSupport.h"

// Both answers come from public fields, so a test can change the object type or project between
// calls.
class TAnalysisTestLocation : public TKelvorTestLocation, public IKelvorAnalysisOwner {
  QUARLO_CLASS(TAnalysisTestLocation, TKelvorTestLocation)
 public:
  QString TypeDescriptor = QStringLiteral("Q1GRANLY");
  QString KelvorObjectTypeDescriptor() override { return TypeDescriptor; }
  QString ProjectID = QStringLiteral("AB12CD");
  QString KelvorProjectID() override { return ProjectID; }

 protected:
  TAnalysisTestLocation() = default;
};

// Owns the objects behind the raw pointers in Objects. The destructor sets the registration to
// null whatever it holds, so two stores must not overlap.
class TMemoryKelvorObjectData : public IKelvorObjectData {
 public:
  struct TObject {
    QString Descriptor;
    bool OwnProject = true;
    int ObjectOpt = 1;
    QString ObjectGUID;
    QString LongName;
    TQuarloPtr<TG_Quarlo> ClassData;
    QList<TKelvorDataSequence> DataSequences;  // the records of its data-sequence list
  };
  QList<TObject*> Objects;
  // Add doesn't fill this list; a test appends the rows itself.
  QList<TKelvorObjectRow> Rows;
  QList<qint64> Deleted;
  QStringList ReadGUIDs;  // every GUID a read was asked for
  QStringList ReadDescriptors;  // the type of every object list read

  TMemoryKelvorObjectData() { SetKelvorObjectData(this); }
  ~TMemoryKelvorObjectData() override {
    SetKelvorObjectData(nullptr);
    qDeleteAll(Objects);
  }
  // The store keeps ownership of the returned data, and changes made through it show in later
  // reads. GUID and name are held twice: filtering and sorting use the copies in TObject, so a
  // later SetName on the data does not move it in the order.
  template <class T>
  T* Add(const QString& Descriptor, const QString& LongName, const QString& Guid, int ObjectOpt = 1) {
    auto* o = new TObject{Descriptor, true, ObjectOpt, Guid, LongName, T::CreateRoot(), {}};
    Objects << o;
    auto* data = static_cast<T*>(o->ClassData.get());
    data->SetGUID(Guid);
    data->SetName(LongName);
    return data;
  }
  // OwnProject false, ObjectOpt 0 and an empty GUID each switch their filter off. Names sort by
  // character code, so "B10" comes before "B2", and equal names keep the order they were added in.
  std::vector<TQuarloPtr<TG_Quarlo>> KELVOR_ReadObjects(const QString& Descriptor, bool OwnProject, int ObjectOpt,
                                                  const QString& ObjectGUID) override {
    ReadDescriptors << Descriptor;
    if (!ObjectGUID.isEmpty()) ReadGUIDs << ObjectGUID;
    QList<TObject*> found;
    for (TObject* o : Objects)
      if (o->Descriptor == Descriptor && (!OwnProject || o->OwnProject) && (ObjectOpt == 0 || o->ObjectOpt == ObjectOpt) &&
          (ObjectGUID.isEmpty() || o->ObjectGUID == ObjectGUID))
        found << o;
    std::stable_sort(found.begin(), found.end(), [](TObject* a, TObject* b) { return a->LongName < b->LongName; });
    std::vector<TQuarloPtr<TG_Quarlo>> list;
    // Callers get copies, so the stored class data stays with the store. ClassData must not be
    // null here.
    for (TObject* o : found) list.push_back(o->ClassData->CreateRootClassCopy());
    return list;
  }
  // The first object KELVOR_ReadObjects would give for that GUID in any project.
  QList<TKelvorDataSequence> KELVOR_ReadDataSequences(const QString& Descriptor, const QString& ObjectGUID) override {
    ReadGUIDs << ObjectGUID;
    QList<TObject*> found;
    for (TObject* o : Objects)
      if (o->Descriptor == Descriptor && o->ObjectGUID == ObjectGUID) found << o;
    std::stable_sort(found.begin(), found.end(), [](TObject* a, TObject* b) { return a->LongName < b->LongName; });
    return found.isEmpty() ? QList<TKelvorDataSequence>() : found.first()->DataSequences;
  }
  // The object added last.
  TObject* Last() const { return Objects.isEmpty() ? nullptr : Objects.last(); }
  // Looks in Rows only: an object that was just added with Add is not found.
  bool KELVOR_HasResultObject(const QString& ObjectGUID) override {
    ReadGUIDs << ObjectGUID;
    for (const TKelvorObjectRow& r : Rows)
      if (r.ObjectGUID == ObjectGUID) return true;
    return false;
  }
  QList<TKelvorObjectRow> KELVOR_ReadChildRows(const QString& ParentGUID) override {
    ReadGUIDs << ParentGUID;
    QList<TKelvorObjectRow> list;
    for (const TKelvorObjectRow& r : Rows)
      if (r.ParentGUID == ParentGUID) list << r;
    return list;
  }
  // Only logs the LocID. Rows and Objects stay as they are, so KELVOR_HasResultObject still finds
  // a deleted row.
  void OBJECT_Delete(const TKelvorObjectRow& Row) override { Deleted << Row.LocID; }
};

class KelvorAnalysisTest : public KelvorObjectsTest {
 protected:
  void SetUp() override {
    KelvorObjectsTest::SetUp();
    RegisterAnalysisClasses();
    Location = TAnalysisTestLocation::CreateRoot();
  }
  void TearDown() override {
    Location.reset();
    KelvorObjectsTest::TearDown();
  }
  // Needs Location, so it works only between SetUp and TearDown.
  TGClass_KelvorO_AnalyseExecute* NewGenerator() { return Location->Create<TGClass_KelvorO_AnalyseExecute>(); }
  static void AddAnalysis(TGClass_KelvorO_Analyses* To, const char* Guid) {
    AddItemOf<TGClass_KelvorO_Analyse>(To)->SetGUID(QString::fromLatin1(Guid));
  }
  // N is written in decimal and padded to twelve digits: 42 ends in 000000000042.
  static QString Guid(int N) { return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(N, 12, 10, QLatin1Char('0')); }

  TQuarloPtr<TAnalysisTestLocation> Location;
  TMemoryKelvorObjectData Data;
  TFakeDialogs Dialogs;
};
