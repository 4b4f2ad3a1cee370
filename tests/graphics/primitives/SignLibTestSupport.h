#pragma once
// Shared set-up of the sign and symbol library tests: a system library folder of its own
// (a temporary folder set through the registries' hook), an in-memory settings store
// and the standard colour palette.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_SignLib.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

class SignLibTest : public PrimitivesTest {
 protected:
  void SetUp() override {
    PrimitivesTest::SetUp();
    ASSERT_TRUE(FRoot.isValid());
    QDir(FRoot.path()).mkpath(QStringLiteral("syslib"));
    FFolder = FRoot.path() + QStringLiteral("/syslib/");
    const QString folder = FFolder;
    SetSystemLibraryFolderHook([folder] { return folder; });
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    InitStdColorPalette();
  }
  void TearDown() override {
    SetUserRegistry(nullptr);
    PrimitivesTest::TearDown();
  }
  // The system library folder, ending with "/".
  const QString& Folder() const { return FFolder; }
  // Copies a fixture of tests/fixtures/signs into the folder under Name.
  void AddFixture(const QString& Fixture, const QString& Name) {
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("signs/") + Fixture), FFolder + Name));
  }
  void AddFile(const QString& Name, const QByteArray& Bytes = "x") {
    QFile f(FFolder + Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
  }
  QString Outside() const { return FRoot.path() + u'/'; }

 private:
  QTemporaryDir FRoot;
  QString FFolder;
};

inline QByteArray FixtureBytes(const QString& Name) {
  QFile f(FixturePath(QStringLiteral("signs/") + Name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
