#pragma once
// The picture records a layer query hands to the column drawing: one per sample (its depth
// range, fill sign, sample type, line type, texts and symbol number) and one per groundwater
// level (its depth, kind, texts, colour and source field), one per layer of a queried log
// and the texts beside them. Plain values, shared by the object model and the drawing
// primitives.

#include <QList>
#include <QString>
#include <algorithm>

#include "base/SignRecords.h"

class TGClass_FieldDef;
class TGClass_Record;

struct TSVO_SamplePic {
  double HG = 0;  // depth of the sample's top
  double LG = 0;  // depth of the sample's bottom
  TDrawSign FillSign{};
  quint8 DrawType = 0;  // sample type 0..21
  qint32 LineType = 0;
  QString TheText;
  QString LegendText;
  qint32 SymbolNr = 0;

  TSVO_SamplePic() = default;
  // The sample type is kept in its byte: the low eight bits of ADrawType.
  TSVO_SamplePic(double AHG, double ALG, const TDrawSign& AFillSign, qint32 ADrawType,
                 qint32 ALineType, const QString& AText, const QString& ALegendText,
                 qint32 ASymbolNr)
      : HG(AHG),
        LG(ALG),
        FillSign(AFillSign),
        DrawType(quint8(ADrawType)),
        LineType(ALineType),
        TheText(AText),
        LegendText(ALegendText),
        SymbolNr(ASymbolNr) {}
};

// One groundwater mark of a log: its depth (in the unit of the source field), its kind, the
// kind's long text, the texts beside the mark (often beginning with a carriage return), the
// index of the source record (-1 for general data), its colour (-1 for the default) and the
// field definition the depth came from (not owned; it gives the depth's unit).
struct TSVO_GWaterPic {
  double LG = 0;
  quint8 GWType = 0;  // groundwater type
  QString GWTypeText;
  QString Txt;
  QString Txt2;
  qint32 SNumb = -1;
  qint32 GWColor = -1;  // colour, -1 for none
  TGClass_FieldDef* DBFieldDef = nullptr;

  TSVO_GWaterPic() = default;
  TSVO_GWaterPic(double ALG, qint32 AGWType, const QString& AGWTypeText, const QString& ATxt, const QString& ATxt2,
                 qint32 ASNumb, qint32 AGWColor, TGClass_FieldDef* ADBFieldDef)
      : LG(ALG),
        GWType(quint8(AGWType)),
        GWTypeText(AGWTypeText),
        Txt(ATxt),
        Txt2(ATxt2),
        SNumb(ASNumb),
        GWColor(AGWColor),
        DBFieldDef(ADBFieldDef) {}
};

// The groundwater pictures in the order they were made; SortByDepth orders them by LG.
class TSVO_GWaterPics {
 public:
  void Insert(const TSVO_GWaterPic& APic) { FItems.append(APic); }
  const TSVO_GWaterPic& At(int AIndex) const { return FItems.at(AIndex); }
  TSVO_GWaterPic& At(int AIndex) { return FItems[AIndex]; }
  int Count() const { return int(FItems.size()); }
  bool IsEmpty() const { return FItems.isEmpty(); }
  void Clear() { FItems.clear(); }
  void SortByDepth() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const TSVO_GWaterPic& A, const TSVO_GWaterPic& B) { return A.LG < B.LG; });
  }

 private:
  QList<TSVO_GWaterPic> FItems;
};

// One layer of a queried log: its bottom depth and the layer query's result record of that
// layer (fields 3 and 4 its top and bottom; not owned, nullptr when none).
struct TSVO_LayerPic {
  double LG = 0;
  TGClass_Record* QLQParams = nullptr;
};

// A text beside one layer of a log, at the layer's bottom depth LG.
struct TSVO_LayerText {
  double LG = 0;
  TGClass_Record* LayerRecord = nullptr;  // not owned
  QString TheText;

  TSVO_LayerText() = default;
  TSVO_LayerText(double ALG, TGClass_Record* ALayerRecord) : LG(ALG), LayerRecord(ALayerRecord) {}
};

using TSVO_LayerPics = QList<TSVO_LayerPic>;

class TSVO_LayerTexts {
 public:
  void Insert(const TSVO_LayerText& AText) { FItems.append(AText); }
  const TSVO_LayerText& At(int AIndex) const { return FItems.at(AIndex); }
  int Count() const { return int(FItems.size()); }
  bool IsEmpty() const { return FItems.isEmpty(); }

 private:
  QList<TSVO_LayerText> FItems;
};
