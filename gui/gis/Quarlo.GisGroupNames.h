#pragma once
// The questions for the name of a legend group of a map: the shared name dialog (caption
// "Group name", the existing group names as names not to repeat, at most 100 characters),
// then the map's own group operation.

#include <QString>
#include <memory>

class TGClass_EGIS_Map;
class TGISLayer;

inline constexpr quint16 QX_GroupName = 1957;
inline constexpr int GroupNameMaxLength = 100;

// Moves the layer into a group of the name asked for (made when missing); false on cancel
// or when the map moves nothing.
bool GisMap_MoveLayerToNewGroup(TGClass_EGIS_Map& AMap, const std::shared_ptr<TGISLayer>& ALayer);
// A new group of the name asked for ("untitled" offered); false on cancel.
bool GisMap_AddGroupLayer(TGClass_EGIS_Map& AMap);
// Renames the group selected in the legend to the name asked for (its name offered);
// false without a selected group or on cancel.
bool GisMap_RenameGroupLayer(TGClass_EGIS_Map& AMap, const QString& ASelectedGroup);
