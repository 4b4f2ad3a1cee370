#pragma once
// Legend labels of a chart series, a time-line series or a data-sequence series: each label
// is a text macro (per language) that the owning element expands into its run-time
// LegendText when it computes its legend; the first label is the master label.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_LegendMacro : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LegendMacro, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(String), 1, Macro),
                    (Byte, 2, Translation),
                    (Child, 3, Macro_LocalizeStrings, TGClass_LocalizeStrings, 1))
 public:
  QString Macro() const;
  void SetMacro(const QString& Value);
  void AfterInitClass() override;
  void InitHelp() override;
  // Sort identifier, ": ", the macro cut to 15 characters and "..." when longer.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 50; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString LegendText;  // run-time: the expanded label

 protected:
  TGClass_LegendMacro() = default;
};

class TGClass_LegendMacros : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LegendMacros, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_LegendMacro))
 public:
  QList<TGClass_LegendMacro*> Labels() const;
  TGClass_LegendMacro* AddLabel(const QString& AMacro);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 50; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // "?" for an index below 0 or not below the count.
  QString GetLegendText(qint32 MacroIndex) const;
  QString GetMasterLegendText() const { return GetLegendText(0); }
  QString GetMasterLegendMacro() const;
  void ResetLegendTexts();

 protected:
  TGClass_LegendMacros() = default;
};
