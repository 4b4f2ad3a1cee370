#pragma once
// An assistant: a dialog of several steps that the user walks through forward and back. The
// steps are persistent objects in an ordered list; the assistant keeps the index of the
// current step, moves only when the current step declares itself valid, and reports every
// move and the end of the walk through events to the window that shows the steps. The one
// assistant of the system, the digitising assistant, shares its editor session among its
// steps: the assistant owns it.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"

class TGeometryEditorSessionVariables;
class TGClass_EGIS_Map;
class TGClass_Assistent;

enum TStepDirection : quint8 { tsd_next = 0, tsd_prev = 1 };

using TOnStepEvent = std::function<void(qint32 AOldStepIndex, qint32 ANewStepIndex, TStepDirection AStepDirection)>;

class TGClass_AssistentStepBase : public TG_Quarlo {
  QUARLO_CLASS(TGClass_AssistentStepBase, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, StepName))

 protected:
  TGClass_AssistentStepBase() = default;
};

// The base of every step.
class TGClass_AssistentStepElementar : public TG_Quarlo {
  QUARLO_CLASS(TGClass_AssistentStepElementar, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, AssistentStepBase, TGClass_AssistentStepBase))
 public:
  // The texts of the last validity check.
  QStringList Messages;

  // Runs when the step becomes the current step.
  virtual void BeforeStep() {}
  // Runs when the step is left.
  virtual void AfterStep() {}
  // Runs when the assistant moves forward from this step.
  virtual void DoStep() {}
  // Clears Messages and answers true; every override calls it first.
  virtual bool StepValid();

  void Fire_BeforeStep() { BeforeStep(); }
  void Fire_AfterStep() { AfterStep(); }

  // The nearest owner up the object tree that is an assistant; nullptr when none.
  TGClass_Assistent* OwningAssistent() const;
  // The owning assistant's message handler, session and the session's map (nullptr each
  // without one).
  QObject* MessageHandler() const;
  TGeometryEditorSessionVariables* EditorSession() const;
  TGClass_EGIS_Map* QuarloMap() const;

 protected:
  TGClass_AssistentStepElementar() = default;
};

// The owning, ordered list of steps; its items may be of any registered class.
class TGClass_AssistentSteps : public TG_Quarlo {
  QUARLO_CLASS(TGClass_AssistentSteps, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo))

 protected:
  TGClass_AssistentSteps() = default;
};

class TGClass_Assistent : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Assistent, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, AssistentSteps, TGClass_AssistentSteps))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  qint32 GetImageIndex() override { return 100; }

  // A new step of the class registered under the identifier, appended; nullptr (nothing
  // added) when none is registered.
  TG_Quarlo* RegisterStep(quint16 AQuarloClassGUID);
  // StepIndex becomes AIndex; with steps, OnStepEvent(-1, AIndex, tsd_next). No step hook runs.
  void Start(qint32 AIndex);
  bool CanStepNext();
  bool CanStepPrev() const;
  bool IsLastStep() const;
  // Back: one step down when CanStepPrev. Forward, when CanStepNext: the current step's
  // DoStep, then one step up, or OnFinish on the last step. A move not allowed does nothing.
  void DoStep(TStepDirection ADirection);

  qint32 StepIndex() const { return FStepIndex; }
  qint32 StepCount() const;
  // The step at StepIndex; std::out_of_range outside the list.
  TG_Quarlo* CurrentStep() const;
  TGClass_AssistentStepElementar* CurrentStepElementar() const;

  TOnStepEvent OnStepEvent;
  std::function<void(TGClass_Assistent* Sender)> OnFinish;
  TGeometryEditorSessionVariables* EditorSession() const { return FEditorSession.get(); }
  // Set by the host, read by the steps.
  QPointer<QObject> MessageHandler;

 protected:
  TGClass_Assistent() = default;

 private:
  qint32 FStepIndex = -1;
  std::unique_ptr<TGeometryEditorSessionVariables> FEditorSession;
};
