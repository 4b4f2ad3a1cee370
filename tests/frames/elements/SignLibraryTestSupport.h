#pragma once
// The sign and symbol registries of the sign frame tests: a system library folder of their
// own holding a file "BROKEN.<Extension>" that cannot be read, an in-memory settings store,
// and both registries made (and freed again at the end).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "platform/Registry.h"

namespace element_frames_test {

struct TSignLibraryFolder {
  explicit TSignLibraryFolder(const QString& BrokenExtension) {
    EXPECT_TRUE(Root.isValid());
    const QString folder = Root.path() + u'/';
    SetSystemLibraryFolderHook([folder] { return folder; });
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    QFile broken(folder + QStringLiteral("BROKEN.") + BrokenExtension);
    EXPECT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    InitSignRegistry();
    InitSymbolRegistry();
  }
  ~TSignLibraryFolder() {
    FreeSymbolRegistry();
    FreeSignRegistry();
    SetUserRegistry(nullptr);
    SetSystemLibraryFolderHook(nullptr);
  }
  TSignLibraryFolder(const TSignLibraryFolder&) = delete;
  TSignLibraryFolder& operator=(const TSignLibraryFolder&) = delete;
  QTemporaryDir Root;
};

}  // namespace element_frames_test
