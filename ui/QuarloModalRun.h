#pragma once
// How the dialogs of the collection frame and the property dialog run: exec() unless a
// runner is installed (tests drive the dialog in the runner and answer its result).
#include <QDialog>
#include <functional>

using TQuarloModalRunner = std::function<int(QDialog& Dialog)>;
void SetQuarloModalRunner(TQuarloModalRunner Runner);
// The runner's answer, or Dialog.exec().
int RunQuarloModal(QDialog& Dialog);
