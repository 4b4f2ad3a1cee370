/*
 * Keeps two tables from class names to what can build a control for a help picture, one for frames
 * and one for forms. Registration fills them, FindHelpControlClass asks them together with the
 * program's frame registry, and a process state reset empties them.
 */
#include "help/QuarloHelpControls.h"

#include <cxxabi.h>

#include <QHash>
#include <cstdlib>

#include "base/ProcessState.h"

namespace {
struct TRegistry {
  QHash<QString, THelpFormFactory> Forms;
  QHash<QString, TQ3PropertyFrameClass> Frames;
};
TRegistry& Registry() {
  // Made on first use, so registrations that run during the static initialisation of other sources
  // find it ready.
  static TRegistry registry;
  return registry;
}
const bool kReset = RegisterProcessStateReset("help control classes", [] { ClearHelpControlRegistrations(); });
}  // namespace

void RegisterHelpForm(const QString& ClassName, THelpFormFactory Factory) {
  Registry().Forms.insert(ClassName, std::move(Factory));
}

void RegisterHelpFrame(const QString& ClassName, TQ3PropertyFrameClass FrameClass) {
  Registry().Frames.insert(ClassName, FrameClass);
}

void ClearHelpControlRegistrations() {
  Registry().Forms.clear();
  Registry().Frames.clear();
}

QString FrameClassName(TQ3PropertyFrameClass FrameClass) {
  if (!FrameClass || !FrameClass->Name) return QString();
  int status = 0;
  // The demangled text comes from malloc and is freed below; on failure the stored name is used.
  // "help::TFrame" ends up as "TFrame".
  char* plain = abi::__cxa_demangle(FrameClass->Name, nullptr, nullptr, &status);
  QString name = status == 0 && plain ? QString::fromLatin1(plain) : QString::fromLatin1(FrameClass->Name);
  std::free(plain);
  const qsizetype colon = name.lastIndexOf(QStringLiteral("::"));
  return colon >= 0 ? name.mid(colon + 2) : name;
}

THelpControlClass FindHelpControlClass(const QString& ClassName) {
  THelpControlClass result;
  if (ClassName.isEmpty()) return result;
  // Frames told to the help directly win over the frame registry, and both win over a form of the
  // same name.
  if (const auto it = Registry().Frames.constFind(ClassName); it != Registry().Frames.constEnd()) {
    result.Frame = *it;
    return result;
  }
  for (const auto& item : QuarloFrameClasses().Items())
    if (FrameClassName(item.TheFrame) == ClassName) {
      result.Frame = item.TheFrame;
      return result;
    }
  if (const auto it = Registry().Forms.constFind(ClassName); it != Registry().Forms.constEnd()) result.Form = *it;
  return result;
}
