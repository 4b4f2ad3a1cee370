#include "controller/FRM_SQLParamsDefValues.h"

#include <QGroupBox>

#include "exchange/publication/TG_PublicationElements.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr int kDesignWidth = 420;
// The group's inner margins: its title above, a small border at the sides and below.
constexpr int kMarginTop = 20, kMarginSide = 6, kMarginBottom = 6;
// Below the last parameter the frame keeps this much room.
constexpr int kRoomBelow = 20;

TGClass_SQLParamsDef* ParamsDefOf(TG_Quarlo* Object) {
  if (auto* element = dynamic_cast<TGClass_PublicationElementSQLExecute*>(Object))
    return element->GetSQLExecute() ? element->GetSQLExecute()->GetSQLParamsDef() : nullptr;
  return dynamic_cast<TGClass_SQLParamsDef*>(Object);
}
}  // namespace

TGFRM_SQLParamsDefValues::TGFRM_SQLParamsDefValues(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(kDesignWidth, kMarginTop + kMarginBottom + kRoomBelow);
  GBParams = new QGroupBox(panel);
  GBParams->setObjectName(QStringLiteral("GBParams"));
  GBParams->setTitle(ResStr(5209));
  GBParams->setContentsMargins(kMarginSide, kMarginTop, kMarginSide, kMarginBottom);
  GBParams->setGeometry(0, 0, kDesignWidth, panel->height());
}

TGFRM_SQLParamsDefValues::~TGFRM_SQLParamsDefValues() { FreeSubFrames(); }

void TGFRM_SQLParamsDefValues::FreeSubFrames() {
  for (QPointer<TQ3PropertyFrame>& sub : FSubFrames) delete sub.data();
  FSubFrames.clear();
}

void TGFRM_SQLParamsDefValues::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  FreeSubFrames();
  const QMargins margins = GBParams->contentsMargins();
  int sum = 0;
  TGClass_SQLParamsDef* defs = ParamsDefOf(AProperty);
  TQ3PropertyFrameClass frameClass = QuarloFrameClasses().FindClassType(TGFrame_SQLParamValue::StaticClass());
  if (defs && defs->GetSQLParams() && frameClass) {
    const int width = GBParams->width() - margins.left() - margins.right();
    int i = 0;
    for (TG_Object* item : defs->GetSQLParams()->Items()) {
      TG_Quarlo* param = item->AsQuarlo();
      TQ3PropertyFrame* sub = TQ3PropertyFrame::CreateSubFrame(frameClass, GBParams,
                                                               QStringLiteral("SubFrame%1").arg(i++),
                                                               margins.left(), margins.top() + sum);
      sub->SetNewWidth(width);
      sub->SetPropertyClassObject(param, AParentFrameHandler);
      sub->show();
      FSubFrames.emplace_back(sub);
      sum += sub->height();
    }
  }
  TQuarloPanel* panel = FindFramePanel();
  panel->resize(panel->width(), sum + margins.top() + margins.bottom() + kRoomBelow);
  GBParams->setGeometry(0, 0, panel->width(), panel->height());
  resize(width(), panel->height());
}

void TGFRM_SQLParamsDefValues::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  for (QPointer<TQ3PropertyFrame>& sub : FSubFrames)
    if (sub) sub->SetupEdits();
}

void TGFRM_SQLParamsDefValues::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  // The group fills the frame panel; the parameters fill the group's width.
  TQuarloPanel* panel = FindFramePanel();
  if (!panel) return;
  GBParams->setGeometry(0, 0, panel->width(), panel->height());
  const QMargins margins = GBParams->contentsMargins();
  for (QPointer<TQ3PropertyFrame>& sub : FSubFrames)
    if (sub) sub->resize(panel->width() - margins.left() - margins.right(), sub->height());
}
