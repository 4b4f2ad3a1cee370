/*
 * Each operation gets its name through one helper, which gives the dialog a starting name and the
 * map's group names. The map is changed only after the dialog returns true, using the name then
 * held in the variable.
 */
#include "gui/gis/Quarlo.GisGroupNames.h"

#include <QStringList>

#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_InputName.h"

namespace {
// The existing group names, without regard to case.
class TGroupNames : public IQuarloNameList {
 public:
  explicit TGroupNames(QStringList ANames) : FNames(std::move(ANames)) {}
  bool Find(const QString& AName) const override { return FNames.contains(AName, Qt::CaseInsensitive); }

 private:
  QStringList FNames;
};

bool AskGroupName(TGClass_EGIS_Map& AMap, QString& AName, const QString& AExcept = QString()) {
  QStringList names;
  AMap.Hierarchy_GetGroupNames(names);
  // A group being renamed must not clash with itself: with "Roads" taken out, Find no longer
  // reports "roads" as taken, although it ignores case.
  if (!AExcept.isEmpty()) names.removeAll(AExcept);
  const TGroupNames list(names);
  bool changed = false;
  return ExecuteInputNameDialog(QX_GroupName, AName, &list, true, false, GroupNameMaxLength, changed);
}
}  // namespace

bool GisMap_MoveLayerToNewGroup(TGClass_EGIS_Map& AMap, const std::shared_ptr<TGISLayer>& ALayer) {
  QString name;
  if (!AskGroupName(AMap, name)) return false;
  return AMap.Hierarchy_MoveLayerToGroup(ALayer, name, true);
}

bool GisMap_AddGroupLayer(TGClass_EGIS_Map& AMap) {
  QString name = ResStr(1042);
  if (!AskGroupName(AMap, name)) return false;
  return AMap.Hierarchy_AddGroup(name);
}

bool GisMap_RenameGroupLayer(TGClass_EGIS_Map& AMap, const QString& ASelectedGroup) {
  QStringList names;
  AMap.Hierarchy_GetGroupNames(names);
  // This match is exact, case included; an empty selection or an unknown group ends here, before
  // the dialog opens.
  if (ASelectedGroup.isEmpty() || !names.contains(ASelectedGroup)) return false;
  QString name = ASelectedGroup;
  if (!AskGroupName(AMap, name, ASelectedGroup)) return false;
  return AMap.Hierarchy_RenameGroup(ASelectedGroup, name);
}
