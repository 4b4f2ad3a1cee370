/*
 * Keeps at most one of two section tools visible for a document's master cross-section. Callers
 * start and stop the work directly, while messages from the tools and the section arrive in
 * event(); both ways end in ShowTool or HideTools. The tool windows are made on first use and then
 * only hidden, and the section is fetched from the graphic each time instead of being stored here.
 */
#include "methods/Tool_CrossSection_Host.h"

#include "graphics/documents/TG_Graphic.h"
#include "methods/Tool_CrossSection_Line.h"
#include "methods/Tool_CrossSection_Objects.h"
#include "ui/Quarlo.WindowMessages.h"

namespace {
// The change codes of the section frame this host follows.
constexpr qint64 SEC_Started = 230;
constexpr qint64 SEC_Closed = 231;
// The document's message of the section tools.
constexpr quint32 GMC_SectionTool = 36;
}  // namespace

TCrossSectionToolHost::TCrossSectionToolHost(TGClass_Graphic* AGraphic, QWidget* AToolOwner)
    : FToolOwner(AToolOwner), FGraphic(AGraphic) {}

// Defined here because the unique_ptr members need the complete tool types to delete them, and the
// header only declares those types.
TCrossSectionToolHost::~TCrossSectionToolHost() = default;

qint32 TCrossSectionToolHost::NeededTool(TGClass_Section* ASection) const {
  return ASection->SectionObjects()->Count() == 0 ? ToolObjects : ToolLine;
}

TGClass_Section* TCrossSectionToolHost::StartCrossSection() {
  if (!FGraphic) return nullptr;
  TGClass_Section* section = FGraphic->MasterCrossNeed();
  section->SectionStart();
  // ShowTool looks the section up with GetMasterCross, so it must exist by now.
  ShowTool(NeededTool(section));
  return section;
}

bool TCrossSectionToolHost::StopCrossSection(const TSectionFinishCallback& AFinishDialog) {
  TGClass_Section* section = FGraphic ? FGraphic->GetMasterCross() : nullptr;
  if (!section) return true;
  section->SectionStop(AFinishDialog);
  // SectionStop can leave the work running, for instance when the finish callback declines; the
  // tools then stay open and the caller gets false.
  if (section->WorkStarted) return false;
  HideTools();
  return true;
}

void TCrossSectionToolHost::ShowTool(qint32 ATool) {
  TGClass_Section* section = FGraphic ? FGraphic->GetMasterCross() : nullptr;
  if (!section || (ATool != ToolObjects && ATool != ToolLine)) return;
  TTool_PlanViewForm* shown = nullptr;
  if (ATool == ToolObjects) {
    // The line tool writes its scroll position and window bounds into the section as it hides, so
    // it is hidden before the other tool takes that section.
    if (FLine) FLine->hide();
    if (!FObjects) FObjects = std::make_unique<TTool_CrossSection_Objects>(FToolOwner.data());
    if (FObjects->CurrentSection() != section) FObjects->SetCurrentSection(section);
    shown = FObjects.get();
  } else {
    if (FObjects) FObjects->hide();
    if (!FLine) FLine = std::make_unique<TTool_CrossSection_Line>(FToolOwner.data());
    // A hidden line tool has forgotten its section and gets it again here; one already showing it
    // keeps its view. SetCurrentSection also directs the tool's messages to the graphic's window,
    // so the receiver below must be set after it.
    if (FLine->CurrentSection() != section) FLine->SetCurrentSection(section);
    shown = FLine.get();
  }
  // The tools' change to a sibling comes here.
  shown->SetGraphicMessageReceiver(this);
  shown->show();
  shown->raise();
}

void TCrossSectionToolHost::HideTools() {
  if (FObjects) FObjects->hide();
  if (FLine) FLine->hide();
}

qint32 TCrossSectionToolHost::ShownTool() const {
  if (FObjects && FObjects->isVisible()) return ToolObjects;
  if (FLine && FLine->isVisible()) return ToolLine;
  return 0;
}

bool TCrossSectionToolHost::event(QEvent* AEvent) {
  if (AEvent->type() == GraphicMessageType()) {
    const auto* m = static_cast<TQuarloGraphicMessage*>(AEvent);
    if (m->WParam == GMC_SectionTool) ShowTool(qint32(m->LParam));
    return true;
  }
  if (AEvent->type() == QuarloPropertyChangeMessage()) {
    const auto* m = static_cast<TQuarloWindowMessage*>(AEvent);
    TGClass_Section* section = FGraphic ? FGraphic->GetMasterCross() : nullptr;
    if (m->WParam() == PCM_ObjectChanged && section) {
      // A code counts only while WorkStarted agrees with it: a start handled after the work has
      // ended shows no tool.
      if (m->LParam() == SEC_Started && section->WorkStarted) ShowTool(NeededTool(section));
      if (m->LParam() == SEC_Closed && !section->WorkStarted) HideTools();
    }
    return true;
  }
  return QObject::event(AEvent);
}
