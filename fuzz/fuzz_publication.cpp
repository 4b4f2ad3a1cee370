// Arbitrary bytes into the publication reader: a publication file or, when bit 1 of the first
// byte is set, an SQL text whose parameters are bound. Every failure must be an EQuarloError;
// a publication that loads is checked, offered or not on a node, its icon decoded, its
// parameters prepared, bound into every command and released, and what it writes must read
// again and then write the same bytes.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_Publications.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

class TNode : public IQuarloPublicationNode {
 public:
  quint16 NodeClassID() const override { return QOM_ObjectQueryNodeID; }
  TPublicationNodeKind NodeKind() const override { return pnk_ObjectQuery; }
  bool IsObjectManagerNode() const override { return true; }
  QString PRJ_ID() const override { return QStringLiteral("P00001"); }
  qint32 LOC_ID() const override { return 7; }
  QString INV_ID() const override { return QStringLiteral("P000010007000000"); }
  int ChildCount() const override { return 0; }
  IQuarloPublicationNode* Child(int) const override { return nullptr; }
  bool Publication_Can(TPublicationCapability) const override { return false; }
  void Expand(bool) override {}
  bool PrepareObjectQuery(TGClass_GQQuery&) override { return false; }
  TGClass_GQQuery* ExecutedObjectQuery() override { return nullptr; }
  TGClass_Database* Database() const override { return nullptr; }
};

void Bind(TGClass_SQLParamsDef* ADefs, const QString& ASQL) {
  TBoundSQL st{ASQL, {}};
  try {
    BindSQLParamsDef(st, ADefs);
  } catch (const EQuarloError&) {
    return;
  }
  if (st.SQL.count(u'?') < st.Values.size()) std::abort();
}

void Publication(const QByteArray& bytes) {
  auto p = TGClass_Publication::CreateRoot();
  try {
    if (!p->LoadQuarloClassFromBytes(bytes)) return;
  } catch (const EQuarloError&) {
    return;
  }
  TNode node;
  p->CheckPublicationConditions(nullptr, &node);
  TTG_ValidInfo info;
  p->ClassIsValid(p.get(), info);
  p->GetMethodIconImage();
  p->GetUserClassName();
  for (TG_Object* item : p->Elements()->Items()) {
    auto* e = QuarloDynCast<TGClass_PublicationElementSQLExecute>(item->AsQuarlo());
    if (!e || !e->SQLExecute()) continue;
    TGClass_SQLParamsDef* defs = e->SQLExecute()->SQLParamsDef();
    PrepareSQLParamsInput(defs, nullptr, nullptr);
    for (TGClass_SQLCommand* c : ItemsOf<TGClass_SQLCommand>(e->SQLExecute()->SQLCommands())) {
      Bind(defs, c->SQL());
      AssignSQLParamsDef(c->SQL(), defs, nullptr);
      try {
        TGClass_PublicationElement::ParseIDs(&node, c->SQL());
      } catch (const EQuarloError&) {
      }
    }
    ReleaseSQLParamsInput(defs);
  }
  // What was written must read again, and from then on write the same bytes (a class that
  // a changed identifier brings in may put its own stored defaults in order once).
  const QByteArray written = p->SaveQuarloClassToBytes();
  auto again = TGClass_Publication::CreateRoot();
  auto third = TGClass_Publication::CreateRoot();
  QByteArray second;
  try {
    again->LoadQuarloClassFromBytes(written);
    second = again->SaveQuarloClassToBytes();
    third->LoadQuarloClassFromBytes(second);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (third->SaveQuarloClassToBytes() != second) std::abort();
}

void Statement(const QByteArray& bytes) {
  static TQuarloPtr<TGClass_SQLParamsDef> defs = [] {
    auto d = TGClass_SQLParamsDef::CreateRoot();
    const char* names[] = {"A", "AB", "DEPTH", "DAY", "AT", "COLS"};
    const TSQLParamType types[] = {SQLParamType_String, SQLParamType_String, SQLParamType_Numeric,
                                   SQLParamType_Date, SQLParamType_DateTime, SQLParamType_Replace};
    const char* values[] = {"x'y", "", "1,5", "31.12.2024", "31.12.2024 23:05", "DEPTH"};
    for (int i = 0; i < 6; ++i) {
      TGClass_SQLParam* p = d->SQLParams()->AddParam(types[i], QString::fromLatin1(names[i]));
      p->SetDefaultValue(QString::fromLatin1(values[i]));
      if (types[i] == SQLParamType_Replace) p->EnumerationValues()->AddValue(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
    }
    PrepareSQLParamsInput(d.get(), nullptr, nullptr);
    return d;
  }();
  Bind(defs.get(), QString::fromUtf8(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterPublicationClasses();
    if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if (data[0] & 2) {
    Statement(bytes);
    return 0;
  }
  Publication(bytes);
  return 0;
}
