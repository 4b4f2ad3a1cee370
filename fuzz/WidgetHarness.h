#pragma once
// What the fuzz targets of the widget libraries share: a widget application (offscreen) and
// the environment their frames and editors run in, made once for the whole run. The fuzzer
// makes them before the first input (the harness's LLVMFuzzerInitialize); the corpus replay
// (replay_main.cpp, built for a widget target) has made the application before and the
// harness takes it at the first input.

#include <QString>

// The widget application and the environment: English texts, the images, the measurement
// and object-data classes, a settings store in memory, dialogs that answer by default
// without a window, and the core configuration over a temporary folder. Ends the run when
// another kind of application runs already.
void EnsureWidgetHarness();

// The temporary folder of the run (below it the harness's configuration), with a slash.
const QString& WidgetHarnessFolder();
