#pragma once
// The picture records a layer query hands to the column drawing: one per sample (its depth
// range, fill sign, sample type, line type, texts and symbol number) and one per groundwater
// level (its type and colour). Plain values, shared by the object model and the drawing
// primitives.

#include <QString>

#include "base/SignRecords.h"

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

struct TSVO_GWaterPic {
  quint8 GWType = 0;    // groundwater type
  qint32 GWColor = -1;  // colour, -1 for none
};
