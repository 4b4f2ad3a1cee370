#include "base/Quarlo.Progress.h"

#include "base/Codes.h"
#include "base/ProcessState.h"

bool ActionCancelRequested = false;
bool ActionRunning = false;
bool ActionTokenClaimed = false;
QString ActionToken;
IQuarloProgress* GAction = nullptr;

namespace {

std::function<void()>& WebAbort() {
  static std::function<void()> abort;
  return abort;
}

const bool kReset = RegisterProcessStateReset("progress window flags", [] {
  ActionCancelRequested = false;
  ActionRunning = false;
  ActionTokenClaimed = false;
  ActionToken.clear();
  WebAbort() = nullptr;
});

}  // namespace

void SetActionWebAbort(std::function<void()> Abort) { WebAbort() = std::move(Abort); }

const std::function<void()>& ActionWebAbort() { return WebAbort(); }

void ActionWindowToken(bool AClaim, QString& AToken) {
  if (AClaim && !ActionTokenClaimed) {
    AToken = NewGuidText();
    ActionToken = AToken;
    ActionTokenClaimed = true;
    return;
  }
  if (AToken == ActionToken) ActionTokenClaimed = false;
}
