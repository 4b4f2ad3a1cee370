// Arbitrary bytes as a layer query file (".QLQ" or ".QLS"): the load either refuses with
// EQuarloError and leaves the query as it was, or gives a query whose items check, answer
// the delete question and evaluate their clauses without failing, and whose writing loads
// into a new query writing the same bytes. The text mode of old streams is 3 afterwards
// either way.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "objectmodel/Quarlo.Streams.h"
#include "queries/QueryClasses.h"
#include "queries/TG_SVQ_LayerQuery.h"

namespace {
void Exercise(TGClass_SVQ_LayerQuery& AQuery) {
  AQuery.Definitions()->Clausels()->Prepare();
  auto tree = TQuarloTreeSEP3::CreateRoot();
  for (TGClass_SVQ_Clausel* c : ItemsOf<TGClass_SVQ_Clausel>(AQuery.Definitions()->Clausels()))
    for (const char* text : {"G,s-u(fs)", "", "(G-s)(fs),x"})
      (void)c->ClauselTrue(*tree, QStringLiteral("S3PETRO"), QString::fromLatin1(text), true);
  AQuery.ProcessClass(TG_Quarlo::StaticClass(), [&](TG_Quarlo* item) {
    TTG_ValidInfo info;
    (void)item->ClassIsValid(item, info);
    QString text;
    if (item->ParentQuarlo) (void)item->ParentQuarlo->CanDeleteCollectionItem(item, text);
    (void)AQuery.TreeViewUI_CanAddChildClass(item);
  });
  for (TGClass_SVQ_Layer* l : ItemsOf<TGClass_SVQ_Layer>(AQuery.Definitions()->Layers())) {
    bool error = false;
    (void)l->CalculateFormel(l->LayerResult()->ResultExpression(), nullptr, error);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterQueryClasses();
    return true;
  }();
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  TQuarloPtr<TGClass_SVQ_LayerQuery> query = TGClass_SVQ_LayerQuery::CreateRoot();
  const QByteArray before = query->SaveQuarloClassToBytes();
  TQuarloStream s(bytes);
  try {
    query->LoadQuarloClassFromStream(s);
  } catch (const EQuarloError&) {
    if (StreamStringMode() != 3) std::abort();
    if (query->SaveQuarloClassToBytes() != before) std::abort();
    return 0;
  }
  if (StreamStringMode() != 3) std::abort();
  Exercise(*query);
  const QByteArray written = query->SaveQuarloClassToBytes();
  TQuarloPtr<TGClass_SVQ_LayerQuery> again = TGClass_SVQ_LayerQuery::CreateRoot();
  TQuarloStream w(written);
  try {
    again->LoadQuarloClassFromStream(w);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (again->SaveQuarloClassToBytes() != written) std::abort();
  return 0;
}
