#pragma once
// Placed symbols: a reference to a symbol of a symbol library or of one of the three
// built-in families (consistency, sample-type and groundwater symbols) with its rotation,
// and the sign outline (fill and outline line) it is drawn with. Symbol elements, legend
// entries and user palettes store one; DrawSymbolToWorld (TG_SymbolDraw.h) draws it. A
// graphic symbol can be prepared from the sample, consistency and groundwater pictures of a
// layer query.

#include <array>

#include "base/SignRecords.h"
#include "base/TSVO_Pictures.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_Line;

// Descriptors of the built-in symbol families.
inline const QString SymTabConsistency = QStringLiteral("$Consistency");
inline const QString SymTabSampletypes = QStringLiteral("$Sampletypes");
inline const QString SymTabGroundwater = QStringLiteral("$Groundwater");

// One built-in groundwater symbol: its drawing offset and the (symbol standard, groundwater
// type) pairs it stands for; the first pair is the one it is drawn in.
struct TGroundwaterSymbolRow {
  quint8 Number = 0;
  qint32 DX = 0;
  qint32 DY = 0;
  quint8 PairCount = 0;
  std::array<quint8, 3> Standard{};
  std::array<quint8, 3> GWType{};
};
inline constexpr int GroundwaterSymbolCount = 22;
extern const std::array<TGroundwaterSymbolRow, GroundwaterSymbolCount> GroundwaterSymbolTable;

class TGClass_SingleSymbol : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SingleSymbol, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, Index, 1),
                    (String, 2, SymbTab, QStringLiteral("QUARDEF")),
                    (Word16, 3, SymbolAngle, 0),
                    (Bool, 4, ScaleRotatedSymbol, true))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

  // The table is one of the built-in families (A to Z compared without case).
  bool IsConsistencySymbol() const;
  bool IsSampleTypesSymbol() const;
  bool IsGroundwaterSymbol() const;
  // False for the built-in families, true for library symbols.
  bool UseSymbolAngle() const;
  // An angle in tenths of a degree brought into 0 .. 3599.
  static quint16 ConvertAngleToWord(qint32 AAngle);

 protected:
  TGClass_SingleSymbol() = default;
};

class TGClass_GraphicSymbol : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicSymbol, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, SymbolDefs, TGClass_SingleSymbol, 1),
                        (Child, 2, SignOutLine, TGClass_SignOutLine, 2))
 public:
  // A new sign outline is prepared for symbols (full brush, transparent).
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  void TreeViewUI_CreateChildNodes() override;

  // A sample-type symbol for the sample picture; the outline line becomes a copy of
  // LineType (nullptr leaves it).
  void PrepareFromSample(const TSVO_SamplePic& SamplePic, const QString& SgnTabDesc,
                         const QString& SymTabDesc, const TGClass_Line* LineType);
  // A consistency symbol for the consistency reference.
  void PrepareFromConsistency(const TConsistencyRef& ConsistencyRef, const QString& SgnTabDesc,
                              const TGClass_Line* LineType);
  // The groundwater symbol of the symbol standard Language for the picture's type; 0 when
  // the table has none.
  void PrepareFromGroundwater(const TSVO_GWaterPic& GWaterPic, qint32 Language,
                              const TGClass_Line* LineType, bool SymbolColorFromDictionary);

  // The number of the groundwater symbol of (Language, GWType), else of (0, GWType), else 0.
  static quint16 GroundwaterSymbolIndex(qint32 Language, quint8 GWType);

 protected:
  TGClass_GraphicSymbol() = default;
};
