/*
 * Keeps the position in a list of steps and moves it on request. A step finds its assistant by
 * climbing the chain of owners and reaches the session, map and message handler through it.
 * InitRuntime must have run before the session is available. DoStep calls the step's own DoStep,
 * but neither BeforeStep nor AfterStep.
 */
#include "gis/editor/TG_Assistent.h"

#include "gis/editor/EGIS_DigitisingSession.h"

bool TGClass_AssistentStepElementar::StepValid() {
  Messages.clear();
  return true;
}

TGClass_Assistent* TGClass_AssistentStepElementar::OwningAssistent() const {
  for (TG_Quarlo* owner = ParentQuarlo; owner; owner = owner->ParentQuarlo)
    if (auto* assistent = QuarloDynCast<TGClass_Assistent>(owner)) return assistent;
  return nullptr;
}

QObject* TGClass_AssistentStepElementar::MessageHandler() const {
  TGClass_Assistent* a = OwningAssistent();
  return a ? a->MessageHandler.data() : nullptr;
}

TGeometryEditorSessionVariables* TGClass_AssistentStepElementar::EditorSession() const {
  TGClass_Assistent* a = OwningAssistent();
  return a ? a->EditorSession() : nullptr;
}

TGClass_EGIS_Map* TGClass_AssistentStepElementar::QuarloMap() const {
  TGeometryEditorSessionVariables* s = EditorSession();
  return s ? s->QuarloMap() : nullptr;
}

void TGClass_Assistent::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FStepIndex = -1;
  FEditorSession = std::make_unique<TGeometryEditorSessionVariables>();
}

void TGClass_Assistent::FreeRuntime() {
  // The steps are gone already (items first): the session last.
  FEditorSession.reset();
  TG_Quarlo::FreeRuntime();
}

TG_Quarlo* TGClass_Assistent::RegisterStep(quint16 AQuarloClassGUID) {
  return AssistentSteps()->AddClassToCollection(qint32(AQuarloClassGUID));
}

qint32 TGClass_Assistent::StepCount() const { return AssistentSteps()->Count(); }

TG_Quarlo* TGClass_Assistent::CurrentStep() const { return AssistentSteps()->At(FStepIndex)->AsQuarlo(); }

TGClass_AssistentStepElementar* TGClass_Assistent::CurrentStepElementar() const {
  return QuarloDynCast<TGClass_AssistentStepElementar>(CurrentStep());
}

void TGClass_Assistent::Start(qint32 AIndex) {
  FStepIndex = AIndex;
  if (StepCount() > 0 && OnStepEvent) OnStepEvent(-1, FStepIndex, tsd_next);
}

bool TGClass_Assistent::CanStepNext() {
  // Any index below 0 (not only -1) has no step to ask.
  if (FStepIndex < 0 || FStepIndex > StepCount() - 1) return false;
  TGClass_AssistentStepElementar* step = CurrentStepElementar();
  // StepValid refills the step's Messages, so asking whether a move is possible also renews the
  // texts to show.
  return step && step->StepValid();
}

bool TGClass_Assistent::CanStepPrev() const {
  return FStepIndex >= 1 && FStepIndex <= StepCount() - 1 && FStepIndex <= 255;
}

// Also true for an empty list at index -1, since 0 == -1 + 1; DoStep does not get that far because
// CanStepNext refuses first.
bool TGClass_Assistent::IsLastStep() const { return StepCount() == FStepIndex + 1; }

void TGClass_Assistent::DoStep(TStepDirection ADirection) {
  const qint32 old = FStepIndex;
  if (ADirection == tsd_prev) {
    if (!CanStepPrev()) return;
    --FStepIndex;
    if (OnStepEvent) OnStepEvent(old, FStepIndex, tsd_prev);
    return;
  }
  if (!CanStepNext()) return;
  // Runs before the index changes, so the step is still the current one during its work. With four
  // steps, index 2 then goes to 3, while index 3 stays and fires OnFinish.
  CurrentStepElementar()->DoStep();
  if (!IsLastStep()) {
    ++FStepIndex;
    if (OnStepEvent) OnStepEvent(old, FStepIndex, tsd_next);
  } else if (OnFinish) {
    OnFinish(this);
  }
}
