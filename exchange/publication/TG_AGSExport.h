#pragma once
// The AGS export (1273): the objects of a query, or the node's object, written as AGS 4.0 or
// 4.1 files. A layout list (the AGS export configuration) names in its report "AGSExport" one
// layout per group; each layout writes its own group, while the method writes the
// transmission group TRAN and builds the layer-description group DETL from the objects'
// ground descriptions. Every field is quoted with embedded quotes doubled; lines end in CR LF.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "base/StringList.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "exchange/publication/TG_XMLExport.h"  // TExportMode

class TGClass_Graphic;
class TGClass_GQResultObject;
class TGClass_LayoutList;
class TGClass_QuarloObject;

// One field list as an AGS line: every field between double quotes, an embedded double
// quote doubled, the fields separated by ",".
QString AGSLine(const QStringList& AFields);

// One row of the DETL group.
struct TAGSLayerRow {
  double Top = 0;
  double Bottom = 0;
  QString Description;
};

// What the DETL group needs of one object: its key (the general-data field LONGNAME), its
// sub-layers, and the legend check's message (empty when the check passed).
struct TAGSObjectLayers {
  bool HasLayerData = false;
  QString LongName;
  QList<TAGSLayerRow> Rows;
  QString LegendMessage;
};

// A test seam: while set, it gives the main message number of a layer-query problem kind
// (the classification sign; 0 when the kind has none). Unset, the layer queries' own table of
// problem messages answers (GetLayerQueryProblemMsgNumbers).
std::function<quint16(qint32 ASign)>& LayerQueryProblemMainMessage();
// The legend check's message for a classification sign: empty for 0, else the main message of
// that problem kind (the sign itself when the kind has none). An error of the check counts as 1.
QString AGSLegendMessage(qint32 ASign);

class TGClass_PublicationMethodExportAGS : public TGClass_PublicationMethod {
  QUARLO_CLASS(TGClass_PublicationMethodExportAGS, TGClass_PublicationMethod)
 public:
  QString ExportFileName;
  TQuarloPtr<TGClass_Table> TRANTable;
  QString UsedConfigFile;
  bool UseSingleFiles = false;
  bool UseBlockList = false;
  qint32 DescriptionItemIndex = -1;
  QString DescriptionTypeDesc;
  TExportMode ExportMode = em_Query;
  TStringList BlockList;

  // Replaceable steps (the defaults are the program's): the AGS lines of one layout for its
  // data (a query result or the one-object holder), and the DETL content of one object.
  std::function<void(TGClass_Graphic& ALayout, TG_Quarlo* AData, const QString& ADataSource, TStringList& ALines)>
      LayoutWriter;
  std::function<TAGSObjectLayers(TGClass_GQResultObject& AResult)> LayerReader;
  // The moment TRAN_DATE starts with; tests set it.
  static std::function<QDateTime()>& Clock();

  void InitMethod() override;
  bool GetExecuteEnabled() override;
  void Execute() override;
  qint32 MethodVUID() override { return 73; }
  QString GetUserClassName() override;
  void InitHelp() override { SetHelpClassID(56); }
  void InitRuntime() override;
  void FreeRuntime() override;

  void SetAGSVersion(const QString& AConfigFileName);
  void PrepareBlockList();
  bool GroupAllowed(const QString& AGroup) const;
  // The five TRAN lines of the record.
  QStringList TRANLines() const;
  // Writes the files; answers the warning text (empty without one).
  QString WriteFiles(TGClass_GQQuery& AQuery, const QString& APrjID, qint32 ALocID);

 protected:
  TGClass_PublicationMethodExportAGS() = default;

 private:
  TAGSObjectLayers ReadLayers(TGClass_GQResultObject& AResult);
  void AddDETL(TG_Quarlo* AData, QStringList& AOut, QString& AWarning);
};
