// Arbitrary bytes as a stored object query (a system query file or a definition record):
// the load either refuses with EQuarloError and leaves the query as it was, or gives a query
// whose where clauses build (or refuse a name or a number with EQuarloError), whose writing
// loads into a new query writing the same bytes.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Streams.h"
#include "queries/QueryClasses.h"
#include "queries/TG_GQQuery.h"

namespace {
void BuildClauses(TGClass_GQQuery& AQuery) {
  for (TGClass_GQSingleQueries* list : {AQuery.Queries()->SingleQueries(), AQuery.Queries()->SequenceQueries()})
    for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(list))
      for (const TGQ_QueryBuildSQLOptions o :
           {TGQ_QueryBuildSQLOptions(0), TGQ_QueryBuildSQLOptions(qbusqlo_Preview), TGQ_QueryBuildSQLOptions(qbusqlo_Execute)}) {
        try {
          q->Where()->CheckFinalConditions();
          (void)q->Where()->GetWhereFragment(o, false);
          (void)q->AppendWhere(QString(), o);
          (void)q->Tables()->AddDBOwnerNames(QStringLiteral("dbo."), q->UserSQL()->SQL());
        } catch (const EQuarloError&) {
        }
      }
  (void)AQuery.GetQueryLabelMacro(true);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterQueryClasses();
    return true;
  }();
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  TQuarloPtr<TGClass_GQQuery> query = TGClass_GQQuery::CreateRoot();
  const QByteArray before = query->SaveQuarloClassToBytes();
  TQuarloStream s(bytes);
  try {
    query->LoadQuarloClassFromStream(s);
  } catch (const EQuarloError&) {
    if (query->SaveQuarloClassToBytes() != before) std::abort();
    return 0;
  }
  SetStreamStringMode(3);
  BuildClauses(*query);
  const QByteArray written = query->SaveQuarloClassToBytes();
  TQuarloPtr<TGClass_GQQuery> again = TGClass_GQQuery::CreateRoot();
  TQuarloStream w(written);
  try {
    again->LoadQuarloClassFromStream(w);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (again->SaveQuarloClassToBytes() != written) std::abort();
  return 0;
}
