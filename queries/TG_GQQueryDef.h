#pragma once
// A stored query definition: number, descriptor, name and owner of an object query, and the
// query itself as child 5 once one is set. A list of them. Data only.

#include "objectmodel/Quarlo.Declare.h"

class TGClass_GQQuery;

class TGClass_GQQueryDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQQueryDef, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, ID), (String, 2, Descriptor), (String, 3, Name), (String, 4, Owner))
 public:
  static constexpr quint16 ClassID = 1077;
  static constexpr int QueryIdent = 5;
  // The query (child 5); nullptr when none is set.
  TGClass_GQQuery* GQQuery() const;
  // AQuery takes the place of child 5 (an earlier one is freed) and is owned from now on.
  void SetGQQuery(TGClass_GQQuery* AQuery);

 protected:
  TGClass_GQQueryDef() = default;
};

class TGClass_GQQueryDefs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQQueryDefs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GQQueryDef))
 public:
  static constexpr quint16 ClassID = 1078;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GQQueryDefs() = default;
};
