/*
 * Shows the two offsets of a site-plan frame in spin boxes and writes the user's edits straight
 * back to it. SetupEdits carries values from the frame to the controls and OffsetChange carries
 * them the other way, with the setup state keeping the first from setting off the second. The
 * functions at the end enter the page in a frame registry and find its class by name.
 */
#include "gui/gis/FRM_SitePlanFrameOffset.h"

#include "gui/gis/Quarlo.GeometryEditor.h"

#include "gis/layout/TG_SitePlanFrame.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
// "Frame offset X (1/10 mm)" and "Frame offset Y (1/10 mm)".
constexpr quint16 QX_FrameOffsetX = 20380;
constexpr quint16 QX_FrameOffsetY = 20381;
constexpr quint16 SitePlanFrameChangeMsg = 201;
}  // namespace

TGFRM_SitePlanFrameOffset::TGFRM_SitePlanFrameOffset(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(320, 96);
  LBOffsetX = FrameLabel(FramePanel, QStringLiteral("LBOffsetX"), ResStrColon(QX_FrameOffsetX), 8, 12);
  EDOffsetX = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDOffsetX"), 220, 8, 90, 22);
  LBOffsetY = FrameLabel(FramePanel, QStringLiteral("LBOffsetY"), ResStrColon(QX_FrameOffsetY), 8, 48);
  EDOffsetY = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDOffsetY"), 220, 44, 90, 22);
  // Both boxes take exactly the qint16 range that OffsetChange writes. At 0.1 mm per step, 25
  // means 2.5 mm.
  for (TQuarloSpinEdit* e : {EDOffsetX, EDOffsetY}) {
    e->SetMinValue(-32768);
    e->SetMaxValue(32767);
    QuarloConnect(e, &TQuarloSpinEdit::UserChanged, this, [this] { OffsetChange(); });
  }
}

// Null when the property object is absent or of another type; SetupEdits and OffsetChange both
// test for it.
TGClass_SitePlanFrame* TGFRM_SitePlanFrameOffset::Frame() const {
  return QuarloDynCast<TGClass_SitePlanFrame>(FPropQuarlo);
}

void TGFRM_SitePlanFrameOffset::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Until this guard goes out of scope, OffsetChange returns at its InSetup() test, so filling X
  // cannot write a stale Y back.
  const TFrameSetup setup(FInSetup);
  if (TGClass_SitePlanFrame* f = Frame()) {
    EDOffsetX->SetValue(f->OffsetX());
    EDOffsetY->SetValue(f->OffsetY());
  }
}

void TGFRM_SitePlanFrameOffset::OffsetChange() {
  TGClass_SitePlanFrame* f = Frame();
  if (InSetup() || !f) return;
  // Both offsets are written whichever box changed. The bound comes before the narrowing cast:
  // 40000 becomes 32767.
  f->SetOffsetX(qint16(qBound(-32768.0, EDOffsetX->CheckedValue(), 32767.0)));
  f->SetOffsetY(qint16(qBound(-32768.0, EDOffsetY->CheckedValue(), 32767.0)));
  PropertyChange(SitePlanFrameChangeMsg);
}

void RegisterGISFrames(TQuarloFrameClasses& Registry) {
  Registry.Register<TGFRM_SitePlanFrameOffset>(TGFrame_SitePlanFrameOffset::StaticClass());
  // The digitising assistant's geometry step edits in the map window with this library's
  // geometry editor.
  RegisterDigitisingGeometryEditor();
}

TQ3PropertyFrameClass GISFrameClassByName(const QString& FrameClassName) {
  if (FrameClassName == QLatin1String("TGFRM_SitePlanFrameOffset")) return FrameClassOf<TGFRM_SitePlanFrameOffset>();
  return nullptr;
}
