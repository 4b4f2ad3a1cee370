/*
 * Last stop for exceptions caught around window handlers: each entry point tries a display and
 * falls back to the log.
 */
#include "ui/QuarloConnect.h"

#include <QtGlobal>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "objectmodel/Quarlo.UIBridge.h"

namespace {
inline constexpr quint16 QX_UnknownError = 19507;  // "unknown error"

// Logging may throw too, and an exception leaving a noexcept function would end the program.
void LogUnshown(const char* AWhat) noexcept {
  try {
    qWarning("A handler's error could not be shown: %s", AWhat);
  } catch (...) {
  }
}
}  // namespace

void ShowQuarloErrorBox(const std::exception& AError) {
  ShowMessageText(ErrorText(AError, false).trimmed(), QString(), mtError);
}

void ShowHandlerError(const std::exception& AError) noexcept {
  try {
    if (const auto& show = QuarloUIBridge().UIOnShowException()) {
      show(AError);
    } else {
      ShowQuarloErrorBox(AError);
    }
  } catch (const std::exception& e) {
    // Here the log gets the display's own failure, not AError.
    LogUnshown(e.what());
  } catch (...) {
    LogUnshown(AError.what());
  }
}

void ShowUnknownHandlerError() noexcept {
  try {
    ShowHandlerError(EQuarloError::CreateRes(QX_UnknownError));
  } catch (...) {
    LogUnshown("unknown error");
  }
}
