#include "graphics/elements/TG_SectionTool.h"

#include <QMutex>

#include "base/Ext_math.h"

namespace {
// The live tools; a tool registers itself on construction and leaves on destruction. The list
// and its lock are never destroyed: a tool of a graphic that is freed at the program's exit
// (after the function statics are gone) still leaves the list.
QList<TQO_SectionTool*>& LiveTools() {
  static auto* tools = new QList<TQO_SectionTool*>;
  return *tools;
}
QMutex& LiveToolsLock() {
  static auto* lock = new QMutex;
  return *lock;
}
}  // namespace

int TQO_SectionToolItemComparer::Compare(const TQO_SectionToolItem* A, const TQO_SectionToolItem* B) const {
  return CompareFloatNaN(double(A->RightInfo.RightRect.Left), double(B->RightInfo.RightRect.Left), 0);
}

TQO_SectionTool::TQO_SectionTool() {
  QMutexLocker locker(&LiveToolsLock());
  LiveTools().append(this);
}

TQO_SectionTool::~TQO_SectionTool() {
  Reset();
  QMutexLocker locker(&LiveToolsLock());
  LiveTools().removeOne(this);
}

void TQO_SectionTool::Reset() {
  SectionToolItems.FreeAll();
  ToolStarted = false;
}

TQO_SectionToolItem* TQO_SectionTool::FindItem(const TG_Quarlo* AElement) const {
  for (int i = 0; i < SectionToolItems.Count(); ++i)
    if (SectionToolItems.At(i)->GraphicElement == AElement) return SectionToolItems.At(i);
  return nullptr;
}

void TQO_SectionTool::ForgetElement(const TG_Quarlo* AElement) {
  if (!AElement) return;
  QMutexLocker locker(&LiveToolsLock());
  for (TQO_SectionTool* tool : LiveTools())
    while (TQO_SectionToolItem* item = tool->FindItem(AElement)) tool->SectionToolItems.FreeItem(item);
}
