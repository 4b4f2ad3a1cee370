#pragma once
// The user's behaviour settings of the map window: scale bar, selection, search marker,
// quick search, distances and object maps.
#include <QString>
#include <QStringList>

#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValidInfo.h"

enum TTargetModeEnum : quint8 { tm_AllLayers = 0, tm_ActiveOnly = 1, tm_TopMost = 2 };
enum TScaleUnitOptionEnum : quint8 { suo_UseMapUnitsystem = 0, suo_UseMetric = 1, suo_UseImperial = 2 };

class TGClass_EGIS_BehaviorSelection : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_BehaviorSelection, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, InsertMode), (Enum, 2, TargetMode, TTargetModeEnum, tm_AllLayers), (Byte, 3, Geometry),
                    (Int32, 4, Color, qint32(CurrentFixedSelectionColor())), (Bool, 5, ShowOnlySelectionOutline))
 public:
  void InitHelp() override { SetHelpClassID(7484); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 179; }
  TTargetModeEnum GetTargetMode() const { return TargetMode(); }
  // The three texts of the target modes in index order (messages 4998, 4997, 4872).
  static void FillSelectionTargets(QStringList& AList);
  // The mode whose text equals AName without regard to case; tm_AllLayers when none does.
  static TTargetModeEnum GetTargetModeEnumByName(const QString& AName);
  qint32 GetCurrentTargetModeIndex() const;
  // The program-wide selection colour of fixed graphic elements (a Windows colour value).
  static quint32 CurrentFixedSelectionColor();

 protected:
  TGClass_EGIS_BehaviorSelection() = default;
};

class TGClass_EGIS_BehaviorSearchMarker : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_BehaviorSearchMarker, TG_Quarlo)
  QUARLO_PROPERTIES((Word32, 1, CrossColor, 255))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 313; }

 protected:
  TGClass_EGIS_BehaviorSearchMarker() = default;
};

class TGClass_EGIS_BehaviorQuickSearch : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_BehaviorQuickSearch, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseFlash, true), (Bool, 2, UseSelect), (Bool, 3, UseZoom, true),
                    (Byte, 4, ZoomPercent, 75))
 public:
  void InitHelp() override { SetHelpClassID(7485); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 322; }

 protected:
  TGClass_EGIS_BehaviorQuickSearch() = default;
};

class TGClass_EGIS_BehaviorScaleOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_BehaviorScaleOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ScaleUnitOption, TScaleUnitOptionEnum, suo_UseMapUnitsystem))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 67; }

 protected:
  TGClass_EGIS_BehaviorScaleOptions() = default;
};

// The core configuration's special function that switches the object maps on: the
// customer switch CustomerH of [SpecialFunctions].
inline constexpr TCustomerSwitch EGISObjectMapsSwitch = cs_CustomerH;

// The object maps: offered and checked only while the core configuration switches them on
// (EGISObjectMapsSwitch); off, or without a core configuration, the group is never shown and
// always valid.
class TGClass_EGIS_BehaviorObkSubMap : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_BehaviorObkSubMap, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SourceFolder), (String, 2, MappingShape), (String, 3, MappingField))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 10; }
  // The folder must exist (8212), the shape file must exist (3692), a field must be named
  // (8213), checked in that order.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  static bool ObjectMapsEnabled();

 protected:
  TGClass_EGIS_BehaviorObkSubMap() = default;
};

class TGClass_EGIS_Behavior : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_Behavior, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, ShowScalebar, true),
                    (Child, 2, EGIS_BehaviorSelection, TGClass_EGIS_BehaviorSelection, 1),
                    (Child, 3, EGIS_BehaviorSeachMarker, TGClass_EGIS_BehaviorSearchMarker),
                    (Child, 4, EGIS_BehaviorQuickSearch, TGClass_EGIS_BehaviorQuickSearch),
                    (Bool, 5, AntiAliasing), (Bool, 6, FlashOnQOMHit, true),
                    (Child, 7, EGIS_BehaviorObkSubMap, TGClass_EGIS_BehaviorObkSubMap),
                    (Child, 8, EGIS_BehaviorScaleOptions, TGClass_EGIS_BehaviorScaleOptions),
                    (Bool, 9, InvertMouseWheel))
 public:
  void InitHelp() override { SetHelpClassID(7479); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  // Scale options, selection, quick search, search marker; the object maps only while the
  // configuration switches them on.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_EGIS_Behavior() = default;
};
