#pragma once
// Shared by the tests of the databases list and the projects: the classes registered, the
// English messages, and a stand-in for the object query that definition items hold.
#include <gtest/gtest.h>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_StringResources.h"
#include "project/ProjectClasses.h"
#include "project/TG_Databases.h"
#include "project/TG_PrjDefItems.h"

#if defined(QUARLO_TESTS_WITH_QUERIES)
// A test program that links the query library registers its object query itself (the
// registration routine of that library, declared here without its header).
void RegisterQueryClasses();
#else
// The object query of the library above, as far as the definition items see it: its class
// is registered under the object query's identifier in this test program only.
class TGClass_GQQuery : public TG_Quarlo, public IQuarloObjectQuery {
  QUARLO_CLASS(TGClass_GQQuery, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ObjectDesc))
 public:
  QString QueryObjectDescriptor() const override { return ObjectDesc(); }

 protected:
  TGClass_GQQuery() = default;
};
#endif

inline void RegisterProjectTestClasses() {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterProjectClasses();
#if defined(QUARLO_TESTS_WITH_QUERIES)
  RegisterQueryClasses();
#else
  RegisterQuarloClassTable({{TGClass_GQQuery::StaticClass(), QuarloNoForms, ObjectQueryClassID}});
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
