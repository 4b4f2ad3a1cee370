#pragma once
// The control classes the help pictures, found by their class name: property frames through
// the program's frame class registry (and frames the help is told of directly), forms through
// a registry of form factories that the widget libraries join at start-up. A name that no
// registry knows is a class not built into this program: its topic shows no picture.
#include <QString>
#include <QtGlobal>
#include <functional>

#include "ui/Quarlo.Controls.h"
#include "ui/Q3BFrame.h"

class TQuarloSubForm;

// Makes a parentless form for the help picture; Mode is the topic's help mode.
using THelpFormFactory = std::function<TQuarloSubForm*(quint8 Mode)>;

void RegisterHelpForm(const QString& ClassName, THelpFormFactory Factory);
// A frame class that is bound to no object class in the frame registry.
void RegisterHelpFrame(const QString& ClassName, TQ3PropertyFrameClass FrameClass);
template <class TFrame>
void RegisterHelpFrame(const QString& ClassName) {
  RegisterHelpFrame(ClassName, FrameClassOf<TFrame>());
}
void ClearHelpControlRegistrations();

// The class name of a frame class record (its C++ name, without namespaces).
QString FrameClassName(TQ3PropertyFrameClass FrameClass);

struct THelpControlClass {
  TQ3PropertyFrameClass Frame = nullptr;
  THelpFormFactory Form;
  bool IsFrame() const { return Frame != nullptr; }
  bool IsForm() const { return bool(Form); }
  bool IsNull() const { return !IsFrame() && !IsForm(); }
};
THelpControlClass FindHelpControlClass(const QString& ClassName);
