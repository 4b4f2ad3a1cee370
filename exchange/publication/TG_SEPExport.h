#pragma once
// The SEP1 export (1188): the objects of a query as layer-description exchange files, one
// ".HY" file per object or one catalogue with an ".NHY" index. Objects of the SEP3 type and
// objects whose type has no SEP filter are skipped; numbers count every object of the query.

#include <functional>

#include "base/StringList.h"
#include "exchange/publication/TG_PublicationMethods.h"

class TGClass_GQResultObject;
class TGClass_QuarloObject;

enum TExportSEPType : quint8 { texpst_SingleFiles, texpst_Catalog };

class TGClass_PublicationMethodExportSEP : public TGClass_PublicationMethod {
  QUARLO_CLASS(TGClass_PublicationMethodExportSEP, TGClass_PublicationMethod)
  QUARLO_PROPERTIES((Enum, 6, ExportType, TExportSEPType, texpst_SingleFiles))
 public:
  QString OutputDestination;
  // Replaceable steps (the defaults are the program's): loading one object of the query with
  // every table but the data sequences, whether its type has a SEP filter, and its SEP lines.
  std::function<TQuarloPtr<TGClass_QuarloObject>(TGClass_GQResultObject& AResult)> ObjectLoader;
  std::function<bool(const QString& AObjectDescriptor)> HasFilter;
  std::function<void(TGClass_QuarloObject& AObject, TStringList& ALines)> LinesWriter;

  TExportSEPType GetExportType() const { return ExportType(); }
  void SetExportTypeValue(TExportSEPType AType) { SetExportType(AType); }
  void Execute() override;
  qint32 MethodVUID() override { return 65; }
  QString GetUserClassName() override;
  void InitHelp() override { SetHelpClassID(2901); }

 protected:
  TGClass_PublicationMethodExportSEP() = default;
};
