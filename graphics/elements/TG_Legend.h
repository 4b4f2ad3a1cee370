#pragma once
// The legend model: an item is a text with one or more small symbols (a line, a filled sign
// with outline, a symbol of a symbol table, or a short text used as symbol); the item
// collection builds items from what data elements have drawn, removes duplicates, merges
// items with identical symbols and lays them out in a grid. The settings of a legend element
// (options, item structure, background) live here too.

#include <QString>

#include "base/SignRecords.h"
#include "base/TSVO_Pictures.h"
#include "base/Ext_math.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "objectmodel/Quarlo.Declare.h"

// A symbol of a symbol table with its size in page units (-1: the size of the symbol box
// of a legend).
class TGClass_DataSeqSymbol : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqSymbol, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Symbol, TGClass_GraphicSymbol, 1), (Int16, 2, XWide, 20), (Int16, 3, YWide, 20))
 public:
  // "Symbol" below a curve visual result, else "Symbols".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override { return 201; }
  void InitHelp() override;
  void TreeViewUI_CreateChildNodes() override;
  TGClass_GraphicSymbol* GetSymbol() const { return Symbol(); }

 protected:
  TGClass_DataSeqSymbol() = default;
};

// A short text drawn in the symbol box of a legend item.
class TGClass_SymbolText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SymbolText, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseRTFText, false), (Child, 2, SymbolString, TGClass_String))
 public:
  QString Text() const { return SymbolString() ? SymbolString()->StringValue() : QString(); }
  void SetText(const QString& AText);

 protected:
  TGClass_SymbolText() = default;
};

// The symbols of one legend item, in drawing order: lines, sign outlines, data-sequence
// symbols and symbol texts (any class may be held; others draw nothing).
class TGClass_LegendSymbols : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LegendSymbols, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo))
 public:
  // A data-sequence symbol of the list has SearchSymbol's table (without case) and index.
  bool HasSymbol(const TGClass_SingleSymbol* SearchSymbol) const;

 protected:
  TGClass_LegendSymbols() = default;
};

enum TLegendItemType : quint8 {
  legit_NotSpecified = 0,
  legit_LayerMainSign = 1,
  legit_LayerSubSign = 2,
  legit_Consistency = 3,
  legit_Samples = 4,
  legit_Groundwater = 5,
  legit_LayerComponent = 6,
  legit_MeasurementPoint = 7,
};
// A set of item types: bit n for type n.
constexpr quint8 LegendItemTypeBit(TLegendItemType T) { return quint8(1u << T); }

class TGClass_LegendItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LegendItem, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Text), (Child, 2, LegendSymbols, TGClass_LegendSymbols),
                    (Enum, 3, ItemType, TLegendItemType, legit_NotSpecified))
 public:
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  TVariant GetSortValue() override { return TVariant(DrawOrder); }

  // Each appends a copy to the symbols and returns it.
  TGClass_Line* AddLineLegendSymbol(const TGClass_Line* ALine);
  TGClass_SignOutLine* AddSignOutLineFromSignOutLine(const TGClass_SignOutLine* ASignOutLine);
  TGClass_DataSeqSymbol* AddSymbolLegendSymbol(const TGClass_DataSeqSymbol* ASymbol);
  // A copy of the sign outline's outline line.
  TGClass_Line* AddLineFromSignOutLine(const TGClass_SignOutLine* ASignOutLine);
  // A line when the sign is empty, else the whole sign outline.
  TG_Quarlo* AddCurveLegendSymbol(const TGClass_SignOutLine* ASignOutLine);
  // A data-sequence symbol holding a copy of the graphic symbol, of that size.
  TGClass_DataSeqSymbol* AddLegendSymbol(const TGClass_GraphicSymbol* ASymbol, qint32 XWide, qint32 YWide);
  TGClass_SymbolText* AddSymbolText(const QString& AText);
  // The first symbol is a symbol text.
  bool HasTextSymbol() const;
  TGClass_SymbolText* FirstSymbolText() const;
  TGClass_DataSeqSymbol* NewDataSeqSymbol(qint32 XWide, qint32 YWide);

  // --- run-time (page units; rectangles relative to the legend's top-left corner)
  qint32 TextSizeX = 0, TextSizeY = 0;
  qint32 SymbolTextSizeX = 0, SymbolTextSizeY = 0;
  qint32 DrawOrder = 0;
  TIntRect SymbolRect;
  TIntRect TextRect;

 protected:
  TGClass_LegendItem() = default;
};

class TGClass_GraphicLegend;

// What a well picture gives its filter item: the legend text and the fill sign.
struct TLegendWellPic {
  QString LegendText;
  TDrawSign FillSign{};
};

class TGClass_LegendItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LegendItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_LegendItem))
 public:
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  // While a groundwater text is chosen: the translation type asked for.
  qint32 GetLanguageID() override;

  qint32 ItemCount() const { return Count(); }
  TGClass_LegendItem* Item(qint32 Index) const;
  TGClass_LegendItem* AddItem(const QString& AText, TLegendItemType AType);
  bool HasSymbol(const TGClass_SingleSymbol* SearchSymbol) const;
  bool HasTextSymbol() const;

  // The factory operations (each returns what it made, nullptr when nothing).
  TGClass_SignOutLine* AddSignOutLineItem(const QString& ItemText, TLegendItemType ItemType,
                                          const QString& SgnTabDesc, const TLegendSign& LegendSign);
  TGClass_LegendItem* AddComponentLegendSymbol(const QString& SymTabDesc, const QString& ItemText, qint32 Index,
                                               qint32 XWide, qint32 YWide, const TGClass_SignOutLine* SignOutLine);
  // One item per reference whose draw type is neither 0 nor 42; the number added.
  qint32 AddConsistencyLegendSymbol(const TConsistencyRefs& Consistency, const QString& SgnTabDesc,
                                    const TGClass_Line* LineType);
  TGClass_LegendItem* AddFilterLegendSymbol(const TLegendWellPic& WellPic, const QString& SgnTabDesc);
  TGClass_LegendItem* AddSampleLegendSymbol(const TSVO_SamplePic& SamplePic, const QString& SgnTabDesc,
                                            const QString& SymTabDesc, const TGClass_Line* LineType);
  // Types 8 and 9 add nothing. The text is taken in the language of the translation type
  // Language; the message language is put back also when this fails.
  TGClass_LegendItem* AddGroundwaterLegendSymbol(const TSVO_GWaterPic& GWaterPic, qint32 Language,
                                                 const TGClass_Line* LineType, bool SymbolColorFromDictionary);
  // The message number of a groundwater type's text; 0 for "-" (type 5) and the empty text.
  static quint16 GroundwaterTextMessage(quint8 GWType);

  // Duplicates out, sorted by draw order, items with identical symbols merged.
  void Compact();
  // The grid layout; ASizeX in: the width available, out: the legend's width; ASizeY out.
  // A column pitch of 0 lays the items out in one column.
  void CalculatePositions(TGClass_GraphicLegend* ALegendStructure, qint32& ASizeX, qint32& ASizeY,
                          qint32 AMaxSizeX, qint32 AMaxSizeY);

  qint32 TextSymbolX = 0, TextSymbolY = 0;  // run-time: the largest text-symbol size

 protected:
  TGClass_LegendItems() = default;

 private:
  qint32 FTextLanguage = -1;
};

class TGClass_LegendItemStructure : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LegendItemStructure, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, TextAlign, 1), (Int32, 2, SymbolWidth, 100), (Int32, 3, SymbolHeight, 50),
                    (Child, 4, Font, TGClass_Font), (Child, 5, TextFrame, TGClass_TextFrame))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 187; }
  quint16 GetClassChangeMsg() override { return 202; }

 protected:
  TGClass_LegendItemStructure() = default;
};

inline const QString ObjectFrameLegendName = QStringLiteral("%ObjectFrameLegend");

class TGClass_LegendOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LegendOptions, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SourceElementName), (Int32, 2, ElementSpaceX, 50), (Int32, 3, ElementSpaceY, 50),
                    (Byte, 4, Align, 1), (Int32, 5, BorderSpaceX, 30), (Int32, 6, BorderSpaceY, 20),
                    (Bool, 7, UseFixedWidth, false), (Word16, 8, FixedWidth, 500))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  quint16 GetClassChangeMsg() override { return 202; }
  // The stored "%ObjectFrameLegend" shows as "Object frame" in the current language, and
  // that text (without case) stores "%ObjectFrameLegend".
  QString DisplaySourceElementName() const;
  void SetDisplaySourceElementName(const QString& AValue);

 protected:
  TGClass_LegendOptions() = default;
};

class TGClass_GraphicLegend : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicLegend, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, LegendOptions, TGClass_LegendOptions, 1),
                    (Child, 2, LegendItemStructure, TGClass_LegendItemStructure, 2),
                    (Child, 3, SignOutline, TGClass_SignOutLine, 3), (Int16, 4, LegendStartOffsetX, -200),
                    (Int16, 5, LegendEndOffsetX, 200))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 203; }
  void InitHelp() override;

 protected:
  TGClass_GraphicLegend() = default;
};
