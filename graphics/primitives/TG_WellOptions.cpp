/*
 * Gives the well line and drawing settings their display names from the string resources, plus
 * fixed image and change message numbers; the setting values themselves live in the numbered
 * properties of the classes.
 */
#include "graphics/primitives/TG_WellOptions.h"

#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 kMsgLineTypes = 1164;
constexpr quint16 kMsgGraphicProperties = 3240;
}  // namespace

QString TGClass_WellGraphicLines::GetUserClassName() { return ResStr(kMsgLineTypes); }
qint32 TGClass_WellGraphicLines::GetImageIndex() { return 31; }
quint16 TGClass_WellGraphicLines::GetClassChangeMsg() { return 201; }

QString TGClass_WellGraphicOptions::GetUserClassName() { return ResStr(kMsgGraphicProperties); }
qint32 TGClass_WellGraphicOptions::GetImageIndex() { return 70; }
quint16 TGClass_WellGraphicOptions::GetClassChangeMsg() { return 203; }
