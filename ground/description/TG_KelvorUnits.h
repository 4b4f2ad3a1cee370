#pragma once
// The geotechnical module's own catalogue of units and unit systems, kept in its
// configuration: a unit is a named symbol with a GUID (no conversion between units), a unit
// system a named choice that numeric input parameter definitions list. The GUID lists of
// the module (one text, items separated by ",") and the process-wide unit configuration of
// the loaded module configuration live here too.

#include <QString>
#include <QStringList>

#include "base/Codes.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"

// --- GUID and value lists ----------------------------------------------------------------

// The items of a list text: split at ",", each trimmed, empty items dropped.
QStringList KelvorListItems(const QString& AList);
// Appends one item by the module's joining rule: result := (result + "," when result is not
// empty, else empty) + item. An empty first item gives no leading separator; an empty later
// item leaves a trailing ",".
void KelvorJoinListItem(QString& AResult, const QString& AItem);
// Membership of AGUID in a GUID list text, ignoring A to Z case.
bool KelvorListHasItem(const QString& AList, const QString& AItem);

// --- units -------------------------------------------------------------------------------

class TGClass_Kelvor_Unit : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Unit, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID, NewGuidText()),
                    (String, 2, LongName),
                    (String, 3, ShortName))
 public:
  // The long name (message 3469 when empty), then " [" + short name + "]" (" [???]" when
  // the short name is empty).
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 274; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // A fresh GUID; a copy taken with AddClassCopyToCollection gets its source's afterwards.
  void AfterAddCollectionItem() override;

 protected:
  TGClass_Kelvor_Unit() = default;
};

class TGClass_Kelvor_Units : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Units, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_Unit, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 275; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // The first unit whose GUID equals AUnitGUID exactly; nullptr when none.
  TGClass_Kelvor_Unit* FindUnit(const QString& AUnitGUID) const;
  // The short name of the unit with that GUID (the argument is a unit GUID); empty when no
  // unit carries it.
  QString GetUnitSymbol(const QString& AUnitSystemGUID) const;

 protected:
  TGClass_Kelvor_Units() = default;
};

// --- unit systems ------------------------------------------------------------------------

class TGClass_Kelvor_UnitSystem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_UnitSystem, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID, NewGuidText()),
                    (String, 2, Name),
                    (String, 3, Comment),
                    (Bool, 4, ValidForGroundmass),
                    (Bool, 5, ValidForFoundation),
                    (Bool, 6, ValidForAnalysis))
 public:
  // The name; message 3469 when it is empty.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 345; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void AfterAddCollectionItem() override;

 protected:
  TGClass_Kelvor_UnitSystem() = default;
};

class TGClass_Kelvor_UnitSystems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_UnitSystems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_UnitSystem, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 344; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // The first unit system whose GUID equals AGUID exactly; nullptr when none.
  TGClass_Kelvor_UnitSystem* FindUnitSystem(const QString& AGUID) const;
  // Appends (not cleared, between BeginUpdate and EndUpdate) the user class name and the
  // object of every unit system valid for the purpose: 1 ground mass, 2 foundation,
  // 3 analysis; any other value adds nothing.
  void GetValidUnitSystems(TStrings& List, quint8 ValidFor) const;
  // Appends a copy of every unit system to Items.
  void GetKelvorUnitSystems(TG_Quarlo* Items) const;
  // Appends copies of the unit systems the GUID list names, in list order: an unknown GUID
  // is skipped, a GUID listed twice is copied twice.
  void GetKelvorUnitSystems(const QString& UnitSystemGUIDs, TG_Quarlo* Items) const;
  // The names (not the user class names) of the unit systems the GUID list names, joined
  // by the module's rule.
  QString GetKelvorUnitSystemsNames(const QString& UnitSystemGUIDs) const;
  // The GUID list of Item's items (property 1), in their order.
  static QString GetKelvorUnitSystemsGUIDs(const TG_Quarlo* Item);

 protected:
  TGClass_Kelvor_UnitSystems() = default;
};

// --- the unit configuration -------------------------------------------------------------

class TGClass_Kelvor_UnitConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_UnitConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, KelvorUnits, TGClass_Kelvor_Units, 1),
                    (Child, 2, KelvorUnitSystems, TGClass_Kelvor_UnitSystems, 2))
 public:
  TGClass_Kelvor_Units* GetKelvorUnits() const { return KelvorUnits(); }
  TGClass_Kelvor_UnitSystems* GetKelvorUnitSystems() const { return KelvorUnitSystems(); }

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 385; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_Kelvor_UnitConfig() = default;
};

// The unit configuration of the module configuration the program has loaded (not owned):
// set by that configuration while it lives, nullptr until then and after a process-state
// reset. Values and definitions find their unit symbols through it.
TGClass_Kelvor_UnitConfig* KelvorGlobalUnitConfig();
void SetKelvorGlobalUnitConfig(TGClass_Kelvor_UnitConfig* AConfig);
// Its units; nullptr without a configuration.
TGClass_Kelvor_Units* KelvorGlobalUnits();

// The class identifier of the module configuration: lookups that need it work only inside
// an object of that class.
inline constexpr int KelvorConfigClassID = 793;
