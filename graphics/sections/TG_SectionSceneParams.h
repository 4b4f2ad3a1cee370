/*
 * Declares what the section scenes hold as their parameter object, as nested property trees: the
 * ruler owns its texts, options, font and frame line, the scale bar a position part and a graphic
 * part. The property macros number the slots and give the default values of new objects, so a slot
 * number identifies its property. Constructors are protected; a scene gets its object from the
 * class's CreateRoot, called in TGClass_SectionScene::PrepareScene. That scene also reaches into
 * these objects to build its tree nodes and to load their symbol tables.
 */
#pragma once
// The parameter objects of four kinds of section scene: the symbol at each object, the
// ground-level line across the section, the distance ruler with its texts per object and
// the horizontal scale bar.
#include <QString>

#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "objectmodel/Quarlo.Declare.h"

// PrepareScene gives a new symbol scene a size of 20 by 20 and chooses the symbol through
// SymbolDefs. In the tree the scene shows the symbol's definitions and its sign-out line directly,
// without a node for this object.
class TGClass_SectionSymbol : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionSymbol, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GraphicSymbol, TGClass_GraphicSymbol))
 public:
  // The symbol never scales with its rotation here: switched off after every creation and load.
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 19; }
  void LoadSgnSymTabs();

 protected:
  TGClass_SectionSymbol() = default;
};

// Only one kind exists, and its value 0 is also the default of property 1. A further kind needs a
// number of its own, so that 0 keeps its meaning.
enum TSectionGroundLevelType : quint8 { secglt_objectpoints = 0 };

class TGClass_SectionGroundLevel : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionGroundLevel, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, GroundLevelType, TSectionGroundLevelType, secglt_objectpoints),
                    (Child, 2, LineStyle, TGClass_Line), (Child, 3, PolyCurve, TGClass_PolyCurve))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 421; }

 protected:
  TGClass_SectionGroundLevel() = default;
};

// The ruler's default is spoitp_BetweenObjects, which is 1 and not the zero value, so a zeroed
// field does not equal a new object's setting.
enum TSectionObjectInfoTextPosition : quint8 { spoitp_BelowObject = 0, spoitp_BetweenObjects = 1 };

// Pairs one text with the position of the object it belongs to. Neither property names a default,
// so AddText takes both values from its caller.
class TGClass_SectionObjectText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionObjectText, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, ObjectPosition), (String, 2, ObjectText))
 protected:
  TGClass_SectionObjectText() = default;
};

class TGClass_SectionObjectTexts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionObjectTexts, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SectionObjectText))
 public:
  qsizetype Count() const { return ItemCount(); }
  TGClass_SectionObjectText* Text(qsizetype AIndex) const;
  TGClass_SectionObjectText* AddText(qint32 APosition, const QString& AText);

 protected:
  TGClass_SectionObjectTexts() = default;
};

// The default caption: "Distance" with a colon, in the user-interface language.
QString DefaultSectionRulerCaption();

// The line offsets start out symmetric, -200 and 200, and are 16-bit, which limits them to -32768
// to 32767.
class TGClass_SectionObjectInfoOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionObjectInfoOptions, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, TextCaption, DefaultSectionRulerCaption()), (Int16, 2, TextLineStartOffsetX, -200),
                    (Int16, 3, TextLineEndOffsetX, 200), (String, 4, TextMacro, QStringLiteral("$%Distance@.2$")),
                    (Byte, 5, TranslateTRC),
                    (Enum, 6, TextPositionType, TSectionObjectInfoTextPosition, spoitp_BetweenObjects))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 50; }
  void InitHelp() override { SetHelpClassID(10726); }
  // The graphic element the options belong to (inside a scene: the element that answers for
  // the scene), which offers the macro parameters of the ruler's texts.
  TG_Quarlo* GetFrameInfoHandler() override;

 protected:
  TGClass_SectionObjectInfoOptions() = default;
};

// The tree of a ruler scene lists options, font and frame line but not child 1, the collected
// texts, so these have no node there.
class TGClass_SectionObjectInfo : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionObjectInfo, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SectionObjectTexts, TGClass_SectionObjectTexts),
                    (Child, 2, SectionObjectInfoOptions, TGClass_SectionObjectInfoOptions),
                    (Child, 3, ObjectsFont, TGClass_Font), (Child, 4, FrameStyle, TGClass_SignOutLine))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 407; }
  void TreeViewUI_CreateChildNodes() override;
  void LoadSgnSymTabs();

 protected:
  TGClass_SectionObjectInfo() = default;
};

enum TSectionHorScaleStyle : quint8 { shscales_simple = 0, shscales_rectangles = 1 };
enum TSectionHorScaleLabelPos : quint8 { shscalel_top = 0, shscalel_bottom = 1 };
enum TSectionHorScaleUnitType : quint8 { shscalelu_auto = 0, shscalelu_manual = 1 };

class TGClass_SectionHorScalePosition : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionHorScalePosition, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, SectionHorScale), (Int16, 2, StartOffsetX, -200), (Int16, 3, EndOffsetX, 200),
                    (Int16, 4, MinWidth, 500), (Int16, 5, RelativeHorPosition, 100))
 protected:
  TGClass_SectionHorScalePosition() = default;
};

// UnitType starts as automatic, and that mode relies on SectionEPSG. This field is not in the
// property list, so it starts at 0 in each new object and has to be set again at run time before
// the unit is worked out.
class TGClass_SectionHorScaleGraphic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionHorScaleGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Int16, 1, Divisions, 2), (Int16, 2, TickLength, 20),
                    (Enum, 3, ScaleStyle, TSectionHorScaleStyle, shscales_rectangles), (Int16, 4, RectangleHeight, 10),
                    (Enum, 5, LabelPos, TSectionHorScaleLabelPos, shscalel_top),
                    (Enum, 6, UnitType, TSectionHorScaleUnitType, shscalelu_auto),
                    (String, 7, UnitSymbol, QStringLiteral("m")), (Child, 8, Line, TGClass_Line),
                    (Child, 9, Font, TGClass_Font))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 27; }
  void TreeViewUI_CreateChildNodes() override;

  // Run time: the section's coordinate system for the automatic unit.
  qint32 SectionEPSG = 0;

 protected:
  TGClass_SectionHorScaleGraphic() = default;
};

// A scale scene shows only the graphic part in the tree; the position part gets no node there,
// although DrawScale depends on it.
class TGClass_SectionHorScale : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionHorScale, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SectionHorScalePosition, TGClass_SectionHorScalePosition),
                    (Child, 2, SectionHorScaleGraphic, TGClass_SectionHorScaleGraphic))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 6; }
  // World units per paper unit: SectionHorScale / 10000.
  double DrawScale() const;

 protected:
  TGClass_SectionHorScale() = default;
};
