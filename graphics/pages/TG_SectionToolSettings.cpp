#include "graphics/pages/TG_SectionToolSettings.h"

#include "base/EXT_INIT.h"

namespace {
const QString kKey = QStringLiteral("ChildWindows\\GRFMAIN");
const QString kSection = QStringLiteral("SectionTool");
}  // namespace

quint8 SectionToolConnectionBorder() {
  const TSectionToolSettings defaults;
  const qint32 border = RegReadInteger(kKey, kSection, QStringLiteral("ConnectionBorder"), defaults.ConnectionBorder);
  return border >= 0 && border <= 255 ? quint8(border) : defaults.ConnectionBorder;
}

bool SectionToolAutoConnect() {
  return RegReadBool(kKey, kSection, QStringLiteral("AutoConnect2"), TSectionToolSettings().AutoConnect);
}

bool SectionToolAutoFillSign() {
  return RegReadBool(kKey, kSection, QStringLiteral("AutoFillSign"), TSectionToolSettings().AutoFillSign);
}

TSectionToolSettings ReadSectionToolSettings() {
  TSectionToolSettings s;
  s.ConnectionBorder = SectionToolConnectionBorder();
  s.AutoConnect = SectionToolAutoConnect();
  s.AutoFillSign = SectionToolAutoFillSign();
  return s;
}
