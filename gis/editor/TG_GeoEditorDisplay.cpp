/*
 * Gives a display set its starting values in two stages: general ones while its properties are
 * created, then, once its owner can be looked up, those of the marker class it belongs to.
 * FSizeIsNew carries the outcome of the first stage to the second, so InitProperties has to run
 * before AfterInitClass.
 */
#include "gis/editor/TG_GeoEditorDisplay.h"

#include "objectmodel/TG_StringResources.h"

void TGClass_GeoEditor_DisplaySet::InitProperties() {
  TG_Quarlo::InitProperties();
  // The rows by hand: whether the size is new decides the owner's defaults afterwards.
  FSizeIsNew = InitProperty<TG_PropertyByte>(1);
  if (FSizeIsNew) SetSize(2);
  if (InitProperty<TG_PropertyInt32>(2)) SetColor(0xEE0000);
  if (InitProperty<TG_PropertyByte>(3)) SetVisible(true);
}

void TGClass_GeoEditor_DisplaySet::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (!FSizeIsNew) return;
  // A set with neither marker class above it keeps size 2 and 0xEE0000.
  for (TG_Quarlo* owner = ParentQuarlo; owner; owner = owner->ParentQuarlo) {
    if (QuarloDynCast<TGClass_GeoEditor_Marker>(owner)) {
      SetSize(8);
      SetColor(255);
      return;
    }
    if (QuarloDynCast<TGClass_GeoEditor_VirtualMarker>(owner)) {
      SetSize(6);
      SetColor(65314);
      return;
    }
  }
}

QString TGClass_GeoEditor_DisplaySet::GetUserClassName() { return ResStr(1342); }

QColor TGClass_GeoEditor_DisplaySet::KitColor(qint32 AColor) {
  const quint32 c = quint32(AColor);
  // 65314 is 0x00FF22, which gives red 34, green 255, blue 0.
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF), 255);
}

QColor TGClass_GeoEditor_DisplaySet::KitColor() const { return KitColor(Color()); }

QString TGClass_GeoEditor_Line::GetUserClassName() { return ResStr(1027); }
QString TGClass_GeoEditor_Marker::GetUserClassName() { return ResStr(1331); }
QString TGClass_GeoEditor_VirtualMarker::GetUserClassName() { return ResStr(10362); }
QString TGClass_GeoEditor_Behavior::GetUserClassName() { return ResStr(2416); }
