#pragma once
// Small helpers of the input mask editor's own files.

#include <QComboBox>
#include <QLineEdit>

namespace maskeditor {

// Sets a flag for the life of the guard and restores it after, also when an exception passes.
class TFlagGuard {
 public:
  explicit TFlagGuard(bool& AFlag) : FFlag(AFlag), FOld(AFlag) { FFlag = true; }
  ~TFlagGuard() { FFlag = FOld; }
  TFlagGuard(const TFlagGuard&) = delete;
  TFlagGuard& operator=(const TFlagGuard&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};

// The line edit of a field control: the control itself or an editable list's edit.
inline QLineEdit* LineEditOf(QWidget* W) {
  if (auto* e = qobject_cast<QLineEdit*>(W)) return e;
  if (auto* c = qobject_cast<QComboBox*>(W)) return c->lineEdit();
  return nullptr;
}

}  // namespace maskeditor
