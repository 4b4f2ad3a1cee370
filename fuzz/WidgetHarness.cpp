#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "WidgetHarness.h"

#include "FuzzFiles.h"
#include "config/TG_QuarloConfig.h"
#include "measurements/MeasurementClasses.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "ui/QuarloImages.h"

namespace {

struct THarness {
  QTemporaryDir Dir;
  QString Folder;
  THarness() {
    static int argc = 1;
    static char name[] = "fuzz_widgets";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      // Kept to the end of the process and never destroyed: at exit Qt's thread storage,
      // which the application's destructor still reaches, is gone already.
      static QApplication* app = new QApplication(argc, argv);
      (void)app;
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
      Fail("a widget target needs a QApplication");
    }
    if (!Dir.isValid()) Fail("no temporary folder");
    Folder = Dir.path() + u'/';
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterMeasurementClasses();
    RegisterObjectDataClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    InitQuarloConfig(Folder);
  }
};

THarness& Harness() {
  static THarness harness;  // kept for the whole run
  return harness;
}

}  // namespace

void EnsureWidgetHarness() { Harness(); }

const QString& WidgetHarnessFolder() { return Harness().Folder; }

// The fuzzer makes the harness before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnsureWidgetHarness();
  return 0;
}
