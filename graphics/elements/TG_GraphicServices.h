#pragma once
// What the graphic document (and the portal, for the report rows) asks of element kinds,
// each a narrow interface the element answers: the map picture (the variable picture,
// graphics/columns/pictures), the report element evaluated for one object (the report
// table, graphics/reports), and the chart that computes its data series for one object
// (graphics/charts). They lie here, below all three, so that the elements implement them.

#include <QString>
#include <QStringList>

#include "objectmodel/TG_OBJ.h"

class TGClass_QuarloObject;
class TGClass_Table;
class TStringList;

// A variable picture that shows a map document.
class IQuarloMapPicture {
 public:
  static constexpr const char* IID = "{0B7D3A52-6C1E-4F0A-9E47-2D8B5A1C6F93}";
  virtual ~IQuarloMapPicture() = default;
  // Picture source: a document ("gpt_adc", "gvps_adc") named by AMacro; map extent: the
  // user's centre when AUseUserCenter.
  virtual void MapPicture_SetMapSource(const QString& AMacro, bool AUseUserCenter) = 0;
  // Adds the picture's map frame.
  virtual void EGIS_AddSingleFrame() = 0;
};

// A report element evaluated for the object of its frame.
class IQuarloReportResults {
 public:
  static constexpr const char* IID = "{4E91C0D7-2A6B-4B3F-8C15-7F0D9E2A3B64}";
  virtual ~IQuarloReportResults() = default;
  virtual void Report_SetDataSource(const QString& ADataSourceDesc) = 0;
  virtual void Report_DefineCols(const QStringList& AMacros) = 0;
  // The rows, each as its field texts in column order.
  virtual QList<QStringList> Report_GetContentRows() = 0;
  // The captions of the report's columns, in column order (columns without a caption left
  // out), as the report's own separated export heads its lines.
  virtual QStringList Report_GetColumnCaptions() = 0;
  virtual void Report_GetContentTable(TGClass_Table* ATable) = 0;
};

// A chart that calculates its data series for one object.
class IQuarloChartSeries {
 public:
  static constexpr const char* IID = "{9A2F6E13-0D4C-4E7B-B8A1-3C5D7E9F1A20}";
  virtual ~IQuarloChartSeries() = default;
  // Whether a series was calculated.
  virtual bool CalculateDataSequence(TGClass_QuarloObject* AQuarloObject) = 0;
};
