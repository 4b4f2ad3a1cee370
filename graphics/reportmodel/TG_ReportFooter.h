#pragma once
// The footer lines of a report (below the data rows) and its header lines (above them): a
// fixed text or a statistic computed over the values of each column, per group of rows when
// asked.

#include <QString>

#include "graphics/primitives/TG_Fonts.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

enum TRepFooterLineType : quint8 {
  trfoolt_text = 0,
  trfoolt_count,
  trfoolt_min,
  trfoolt_max,
  trfoolt_sum,
  trfoolt_mean,
  trfoolt_median,
  trfoolt_stddev,
  trfoolt_variance,
  trfoolt_varianceCoefficient,
  trfoolt_PAlpha,
  trfoolt_CoefficientYg,
  trfoolt_NumberX,
};

class TGClass_ReportFooterLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportFooterLine, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(String), 1, FooterLineName),
                    (Enum, 2, FooterLineType, TRepFooterLineType, trfoolt_count),
                    (Byte, 3, Decimals, 2),
                    (Byte, 4, CellJoin, 1),
                    (Child, 5, Font, TGClass_Font, 2),
                    (Bool, 6, UseConfidenceInterval),
                    (Real, 7, Probability_Alpha, 0.95),
                    (Child, 8, FooterLineName_LocalizeStrings, TGClass_LocalizeStrings, 1))
 public:
  void AfterInitClass() override;
  void InitHelp() override;
  // The sort identifier, ": " and the caption.
  QString GetUserClassName() override { return QString::number(SortID) + QStringLiteral(": ") + FooterLineName(); }
  qint32 GetImageIndex() override { return FooterLineType() == trfoolt_text ? 21 : 46; }
  quint16 GetClassChangeMsg() override { return 203; }
  QString FooterLineName() const;
  void SetFooterLineName(const QString& Value);

 protected:
  TGClass_ReportFooterLine() = default;
};

class TGClass_ReportFooterLines : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportFooterLines, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ReportFooterLine))
 public:
  QList<TGClass_ReportFooterLine*> Lines() const { return ItemsOf<TGClass_ReportFooterLine>(this).ToList(); }
  TGClass_ReportFooterLine* AddLine() { return AddItemOf<TGClass_ReportFooterLine>(this); }
  QString GetUserClassName() override { return ResStr(3684); }
  qint32 GetImageIndex() override { return 58; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // Some line is not a text line.
  bool HasStatisticLines() const;

 protected:
  TGClass_ReportFooterLines() = default;
};

class TGClass_ReportFooter : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportFooter, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, FooterLines, TGClass_ReportFooterLines, 1),
                    (Bool, 2, GroupRecords),
                    (Int16, 3, GroupColumn))
 public:
  // "Footers" as child 16 of its report, "Headers" otherwise (child 17).
  QString GetUserClassName() override { return ResStr(Ident() == 16 ? 4164 : 4224); }
  qint32 GetImageIndex() override { return 46; }
  quint16 GetClassChangeMsg() override { return 203; }
  // Some line is not a text line.
  bool HasStatisticLines() const;

 protected:
  TGClass_ReportFooter() = default;
};
