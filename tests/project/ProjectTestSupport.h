#pragma once
// Shared by the tests of the databases list and the projects: the classes registered, the
// English messages, and a stand-in for the object query that definition items hold.
#include <gtest/gtest.h>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_StringResources.h"
#include "project/ProjectClasses.h"
#include "project/TG_Databases.h"
#include "project/Quarlo.ObjectGroupQuery.h"
#include "project/TG_PrjDefItems.h"

#if defined(QUARLO_TESTS_WITH_QUERIES)
// A test program that links the query library registers its object query itself (the
// registration routine of that library, declared here without its header).
void RegisterQueryClasses();
#else
// The object query of the library above, as far as the definition items see it: its class
// is registered under the object query's identifier in this test program only. The class
// keeps the registered name but lives in a namespace of its own, so that a test program
// that also links the query library never holds two classes of one name (the linker would
// keep one of their inline functions for both).
namespace test_support {
class TGClass_GQQuery : public TG_Quarlo, public IQuarloObjectQuery, public IQuarloObjectGroupQuery {
  QUARLO_CLASS(TGClass_GQQuery, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ObjectDesc), (String, 2, Name), (Int32, 3, ExecuteKind), (Int32, 4, ResultKind),
                    (String, 5, ProjectID), (String, 6, GroupDatabase), (String, 7, Members))
 public:
  QString QueryObjectDescriptor() const override { return ObjectDesc(); }
  QString QueryObjectName() const override { return Name(); }
  quint8 QueryExecuteKind() const override { return quint8(ExecuteKind()); }
  quint8 QueryResultKind() const override { return quint8(ResultKind()); }
  void SetQueryKind(quint8 AExecuteKind, quint8 AResultKind, const QString& AName) override {
    SetExecuteKind(qint32(AExecuteKind));
    SetResultKind(qint32(AResultKind));
    SetName(AName);
  }
  void ChangeQueryProjectID(const QString& AOldProjectID, const QString& ANewProjectID) override {
    if (ProjectID() == AOldProjectID) SetProjectID(ANewProjectID);
  }
  void ChangeGroupProject(const QString& ANewDatabaseName, const QString& ANewProjectID) override {
    SetGroupDatabase(ANewDatabaseName);
    SetProjectID(ANewProjectID);
  }
  // Members: "project/number" entries joined by ",".
  bool DeleteResultObject(const QString& AProjectID, qint32 AObjectID) override {
    QStringList members = Members().split(u',', Qt::SkipEmptyParts);
    const qsizetype before = members.size();
    members.removeIf([&](const QString& m) {
      return m.section(u'/', 0, 0) == AProjectID && (AObjectID == -1 || m.section(u'/', 1).toInt() == AObjectID);
    });
    SetMembers(members.join(u','));
    return members.size() != before;
  }

 protected:
  TGClass_GQQuery() = default;
};
}  // namespace test_support
#endif

inline void RegisterProjectTestClasses() {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterProjectClasses();
#if defined(QUARLO_TESTS_WITH_QUERIES)
  RegisterQueryClasses();
#else
  // A test that registered the real query classes before (through the graphic documents, say)
  // keeps them: a class name stands for one class in a process.
  const TG_QuarloClass attached = FindAttachedQuarloClass(QStringLiteral("TGClass_GQQuery"));
  if (!attached || attached == test_support::TGClass_GQQuery::StaticClass())
    RegisterQuarloClassTable({{test_support::TGClass_GQQuery::StaticClass(), QuarloNoForms, ObjectQueryClassID}});
#endif
}

// The message of the EQuarloError that f raises; empty when it raises none.
template <typename F>
QString MessageOf(F&& f) {
  try {
    f();
  } catch (const EQuarloError& e) {
    return e.Message();
  }
  return QString();
}
