// The document's questions about its frames and the layout's special function.
#include "graphics/documents/TG_Graphic.h"

#include "base/Quarlo.Text.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "objectmodel/TG_ValueLists.h"

namespace {
const QString kSpecialFunction = QStringLiteral("SpecialFunction");
const QString kGeothermicFunction = QStringLiteral("RAZUZUDIZODUDA");
}  // namespace

// A missing configuration or parameter list counts as "not set" and gives false. The stored value
// is trimmed first, so blanks around it do not matter.
bool TGClass_Graphic::AdHocSpecialFunctionVIRAGeothermic() const {
  const TGClass_GraphicExtConfig* config = GetGraphicExtConfig();
  const TGClass_StringList* parameters = config ? config->GraphicExtParameters() : nullptr;
  return parameters && SameText(parameters->GetValue(kSpecialFunction).trimmed(), kGeothermicFunction);
}

// Stops at the first frame that reports the connection. Only the elements held directly in the
// document's list are tested; this loop does not go down into groups. Without an object list the
// answer is false.
bool TGClass_Graphic::HasJoinedLoc(const QString& APrjID, qint16 ALocID) const {
  const TGClass_GraphicObjects* objects = GetGraphicObjects();
  if (!objects) return false;
  for (qint32 i = 0; i < objects->ElementCount(); ++i)
    if (auto* frame = dynamic_cast<TGClass_SObjectFrame*>(objects->Element(i)))
      if (frame->DATA_HasConnectedObject(APrjID, ALocID)) return true;
  return false;
}

// Each element works out its own world coordinates, in list order; empty entries are skipped.
void TGClass_Graphic::CalcAllWorldCoord() {
  TGClass_GraphicObjects* objects = GetGraphicObjects();
  if (!objects) return;
  for (qint32 i = 0; i < objects->ElementCount(); ++i)
    if (TGClass_GraphicElementar* element = objects->Element(i)) element->CalcWorldCoord();
}
