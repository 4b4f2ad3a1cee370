#pragma once
// The single queries of a query (the ordinary list and the sequence queries that narrow the
// result down one after another), how the result is sorted, and the named pre-selections.

#include <QString>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objecttypes/TG_Selectors.h"
#include "queries/TG_GQSingleQuery.h"

enum TGQ_SingleQueriesSort : quint8 { gqsqs_NoSort = 0, gqsqs_AscSort = 1, gqsqs_DescSort = 2 };

class TGClass_GQSingleQueries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQSingleQueries, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GQSingleQuery))
 public:
  static constexpr quint16 ClassID = 414;

  int Count() const { return int(ItemCount()); }
  TGClass_GQSingleQuery* Query(int Index) const;
  TGClass_GQSingleQuery* AddQuery();
  bool HasParams() const;
  void ClearParams();
  void ClearLoadedResults();
  TGClass_GQSingleQuery* FindQuery(const QString& AName) const;
  void GetFrameQueryDataSources(TStrings& List) const;
  TGClass_GQSingleQuery* FindByGraphicDataSourceName(const QString& AName) const;
  void RemoveEmbeddedLayoutQueries(qint32 EmbeddedLayoutLayer);

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }
  quint16 GetClassChangeMsg() override { return GQQueryChangeMsg; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) override;

 protected:
  TGClass_GQSingleQueries() = default;
};

class TGClass_GQQueries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQQueries, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SingleQueries, TGClass_GQSingleQueries),
                    (Enum, 2, SortType, TGQ_SingleQueriesSort, gqsqs_NoSort),
                    (Bool, 3, ExecuteSequence),
                    (Child, 4, SequenceQueries, TGClass_GQSingleQueries))
 public:
  static constexpr quint16 ClassID = 415;
  quint16 GetClassChangeMsg() override { return GQQueryChangeMsg; }

 protected:
  TGClass_GQQueries() = default;
};

class TGClass_PreSelections : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PreSelections, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_PreSelection))
 public:
  static constexpr quint16 ClassID = 425;
  int Count() const { return int(ItemCount()); }
  QString GetUserClassName() override;
  quint16 GetClassChangeMsg() override { return SelectorChangeCode; }

 protected:
  TGClass_PreSelections() = default;
};
