/*
 * Keeps empty attribute nodes out of a stored element: Detach lifts such a node from the item list
 * before writing, and Reattach returns it to its old index.
 */
#include "graphics/elements/TG_GraphicElementAttributes.h"

#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

QString TGClass_OutLine::GetUserClassName() { return ResStr(2494); }

QString TGClass_GraphicElementAttributes::GetUserClassName() { return ResStr(2751); }

void TGClass_GraphicElementAttributes::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_GraphicElementAttributes::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // AttributeType is a plain run-time field, not a declared property, so it is carried over by
  // hand here.
  if (auto* source = QuarloDynCast<TGClass_GraphicElementAttributes>(Source)) AttributeType = source->AttributeType;
}

bool TGClass_GraphicElementAttributes::IsEmpty() const {
  const TGClass_Record* record = GetAttributeRecord();
  return !record || record->IsEmpty();
}

void TGClass_GraphicElementAttributes::ClearRecord() {
  if (TGClass_Record* record = GetAttributeRecord()) record->Clear();
}

void TDetachedAttributes::Detach(TG_Quarlo& Element, TGClass_GraphicElementAttributes* Attributes) {
  FSaved = nullptr;
  FIndex = -1;
  if (!Attributes || !Attributes->IsEmpty()) return;
  const int index = Element.IndexOf(Attributes);
  if (index < 0) return;
  Element.AtDelete(index);
  FSaved = Attributes;
  FIndex = index;
}

void TDetachedAttributes::Reattach(TG_Quarlo& Element) {
  if (!FSaved) return;
  // The index is capped at the current count: a node taken from index 3 goes back at 2 if only two
  // items remain.
  Element.AtInsert(std::min(FIndex, Element.Count()), FSaved);
  FSaved = nullptr;
  FIndex = -1;
}
