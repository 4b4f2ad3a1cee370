/*
 * Supplies the behaviour settings of the map window with their display texts, the check of the
 * object map settings and the child nodes of the settings tree. The target mode methods share one
 * table of message numbers, and both the check and the tree depend on the same configuration
 * switch.
 */
#include "gis/map/TG_EGIS_Behavior.h"

#include <QDir>
#include <QFileInfo>

#include "config/TG_QuarloConfig.h"
#include "graphics/primitives/World.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// Positions are the values of TTargetModeEnum, so the list, the search by name and the index all
// rely on this order.
constexpr quint16 kTargetModeTexts[3] = {4998, 4997, 4872};
}

QString TGClass_EGIS_BehaviorSelection::GetUserClassName() { return ResStr(5077); }

quint32 TGClass_EGIS_BehaviorSelection::CurrentFixedSelectionColor() {
  return quint32(GraphicOptions().FixedSelectionColor);
}

void TGClass_EGIS_BehaviorSelection::FillSelectionTargets(QStringList& AList) {
  AList.clear();
  for (quint16 text : kTargetModeTexts) AList.append(ResStr(text));
}

// A match with message 4997, at position 1, gives tm_ActiveOnly.
TTargetModeEnum TGClass_EGIS_BehaviorSelection::GetTargetModeEnumByName(const QString& AName) {
  for (int i = 0; i < 3; ++i)
    if (AName.compare(ResStr(kTargetModeTexts[i]), Qt::CaseInsensitive) == 0) return TTargetModeEnum(i);
  return tm_AllLayers;
}

// A stored value outside the list, such as 7, gives -1 and so selects no entry.
qint32 TGClass_EGIS_BehaviorSelection::GetCurrentTargetModeIndex() const {
  const int mode = int(TargetMode());
  return mode >= 0 && mode < 3 ? mode : -1;
}

QString TGClass_EGIS_BehaviorSearchMarker::GetUserClassName() { return ResStr(10061); }
QString TGClass_EGIS_BehaviorQuickSearch::GetUserClassName() { return ResStr(8164); }
QString TGClass_EGIS_BehaviorScaleOptions::GetUserClassName() { return ResStr(10231); }
QString TGClass_EGIS_BehaviorObkSubMap::GetUserClassName() { return ResStr(8211); }
bool TGClass_EGIS_BehaviorObkSubMap::ObjectMapsEnabled() {
  TGClass_QuarloConfig* config = QuarloConfig();
  TGClass_QuarloConfigSpecialFunctions* special = config ? config->ConfigSpecialFunctions() : nullptr;
  return special && special->CustomerSwitch(EGISObjectMapsSwitch);
}

// Objects of another class pass, as does everything while the switch is off; ValidInfo is then
// left untouched. Checking stops at the first failure, so one message is reported.
bool TGClass_EGIS_BehaviorObkSubMap::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  const auto* maps = QuarloDynCast<TGClass_EGIS_BehaviorObkSubMap>(AClass);
  if (!maps || !ObjectMapsEnabled()) return true;
  auto invalid = [&ValidInfo](quint16 message, const QString& text) {
    ValidInfo.IsValid = false;
    ValidInfo.ErrorNumber = message;
    ValidInfo.ErrorMessage = text;
    return false;
  };
  const QString folder = maps->SourceFolder();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return invalid(8212, ResStrFmt(8212, {folder}));
  const QString shape = maps->MappingShape();
  if (shape.isEmpty() || !QFileInfo(shape).isFile()) return invalid(3692, ResStrFmt(3692, {shape}));
  // A name of blanks only counts as missing.
  if (maps->MappingField().trimmed().isEmpty()) return invalid(8213, ResStr(8213));
  return true;
}

QString TGClass_EGIS_Behavior::GetUserClassName() { return ResStr(1545); }

void TGClass_EGIS_Behavior::TreeViewUI_CreateChildNodes() {
  // The casts give the braced list one common element type; its order is the order of the nodes.
  for (TG_Quarlo* child : {static_cast<TG_Quarlo*>(EGIS_BehaviorScaleOptions()),
                           static_cast<TG_Quarlo*>(EGIS_BehaviorSelection()),
                           static_cast<TG_Quarlo*>(EGIS_BehaviorQuickSearch()),
                           static_cast<TG_Quarlo*>(EGIS_BehaviorSeachMarker())})
    if (child) TreeViewUI_AddChildClass(child);
  // The child is requested only while the switch is on.
  if (TGClass_EGIS_BehaviorObkSubMap::ObjectMapsEnabled())
    if (TG_Quarlo* maps = EGIS_BehaviorObkSubMap()) TreeViewUI_AddChildClass(maps);
}
