#pragma once
// The system queries: one query (TGClass_GQQuery) per ".QSQ" file below the query definition
// folder of the core configuration (subfolders too; the extension matched without regard
// to case on every system). The process-wide collection GlobalSystemQueries is filled at
// core start (step "SystemQueries") and freed at core stop; tests reset it.
//
// A file that fails to load stays in the list, marked (LoadError holds the error), and is
// offered neither for running (Usable) nor for saving. Saving writes each file through a
// temporary file renamed into place.

#include <QString>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"
#include "queries/TG_GQQuery.h"

class TGClass_GQSystemQuery : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQSystemQuery, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GQQuery, TGClass_GQQuery))
 public:
  // Run-time members.
  QString FileName;
  QString LoadError;  // empty when the file loaded
  bool Usable() const { return LoadError.isEmpty(); }

  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override;
  TVariant GetSortValue() override { return TVariant(GetUserClassName()); }
  bool CollectionCompareItemID(QString& ID) override;
  qint32 GetImageIndex() override { return 203; }

 protected:
  TGClass_GQSystemQuery() = default;
};

class TGClass_GQSystemQueries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQSystemQueries, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GQSystemQuery))
 public:
  int Count() const { return int(ItemCount()); }
  TGClass_GQSystemQuery* SystemQuery(int Index) const;
  QString Folder() const { return FFolder; }

  void LoadSysQueries(const QString& AFolder);
  void SaveSysQueries(const TStrings& AFileList);
  void SysQueryChanged(TGClass_GQQuery* AnSysQuery, const QString& SysQueryFileName);
  TGClass_GQSystemQuery* FindSystemQueryByFileName(const QString& FileName) const;
  void GetChangedQueryFiles(TStrings& AFileNames, TGClass_GQSystemQueries* AnOldGQSystemQueries) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 192; }
  void InitHelp() override { SetHelpClassID(11496); }
  void AfterInitClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GQSystemQueries() = default;

 private:
  QString FFolder;
};

// The process-wide system queries (nullptr outside core start and stop).
TGClass_GQSystemQueries* GlobalSystemQueries();
// Creates the collection when missing and loads it from the query definition folder.
void LoadGlobalSystemQueries();
// Frees the collection (core stop, between tests).
void FreeGlobalSystemQueries();
