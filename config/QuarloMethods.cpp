/*
 * Keeps the process-wide method definitions, the queue of start requests and the one listener of
 * that queue, and implements a node's method list. QueueStartupMethod stores a request and then
 * calls the listener, whose host fetches it from StartupMethods. The shared objects are
 * function-local statics, created on first use, and a registered reset empties the definitions and
 * the queue.
 */
#include "config/QuarloMethods.h"

#include "config/QuarloStartupQueue.h"

#include "base/ProcessState.h"
#include "objectmodel/TG_OBJ.h"

namespace {
struct TStartupQueueListener {
  const void* Owner = nullptr;
  std::function<void()> Listener;
};
TStartupQueueListener& QueueListener() {
  static TStartupQueueListener listener;
  return listener;
}
// The initialiser registers the reset while the program starts; the variable has no other use. The
// requests returned by TakeAll are dropped.
const bool g_reset = RegisterProcessStateReset("config/QuarloMethods", [] {
  MethodDefinitions().clear();
  StartupMethods().TakeAll();
});
}  // namespace

TQ3_Method::TQ3_Method(TMethodIdent AMethodIdent, TMethodCallType AMethodCallType, qint32 AMethodImage,
                       qint32 APopupImage, qint32 AGlobalMethodIndex, bool AMethodQOMVisible,
                       const QString& AMethodName, const QString& AMethodShortName)
    : MethodIdent(AMethodIdent),
      MethodCallType(AMethodCallType),
      MethodImage(AMethodImage),
      PopupImage(APopupImage),
      MethodName(AMethodName),
      MethodShortName(AMethodShortName),
      MethodQOMVisible(AMethodQOMVisible),
      GlobalMethodIndex(AGlobalMethodIndex) {}

// Deleter of MethodParams; it is defined here because the header only forward-declares TG_Object.
void TQ3_Method::FreeParams(TG_Object* AObject) {
  if (AObject) AObject->Free();
}

TQ3_Method* TQ3_MethodList::Append(std::unique_ptr<TQ3_Method> AMethod) {
  // Taken before the move empties AMethod. The pointer stays valid while the list grows, until
  // Clear or the list's end frees the method.
  TQ3_Method* m = AMethod.get();
  FOwned.push_back(std::move(AMethod));
  FMethods.append(m);
  return m;
}

TQ3_Method* TQ3_MethodList::FindMethod(TMethodIdent AMethodIdent) const {
  for (TQ3_Method* m : FMethods)
    if (quint8(m->MethodIdent) == quint8(AMethodIdent)) return m;
  return nullptr;
}

QList<TMethodDefinition>& MethodDefinitions() {
  static QList<TMethodDefinition> definitions;
  return definitions;
}

const TMethodDefinition* FindMethodDefinition(const QList<TMethodDefinition>& ADefinitions, TMethodIdent AIdent) {
  // The result points into the list itself, so it must not be kept across a change to that list.
  for (const TMethodDefinition& d : ADefinitions)
    if (quint8(d.MethodIdent) == quint8(AIdent)) return &d;
  return nullptr;
}

const TMethodDefinition* FindMethodDefinition(TMethodIdent AIdent) {
  return FindMethodDefinition(MethodDefinitions(), AIdent);
}

TQ3_StartupMethods& StartupMethods() {
  static TQ3_StartupMethods queue;
  return queue;
}

void QueueStartupMethod(qint32 AMethodIdent, qint32 AMethodParam) {
  StartupMethods().Insert(AMethodIdent, AMethodParam);
  // Called after the insert, so the listener already finds the request. Without a listener it
  // simply waits in the queue.
  if (QueueListener().Listener) QueueListener().Listener();
}

void SetStartupQueueListener(const void* AOwner, std::function<void()> AListener) {
  // Replaces an earlier listener without asking its owner.
  QueueListener() = {AOwner, std::move(AListener)};
}

void ClearStartupQueueListener(const void* AOwner) {
  // A former owner that clears late therefore does not remove its successor's listener.
  if (QueueListener().Owner == AOwner) QueueListener() = {};
}
