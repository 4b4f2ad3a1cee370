// Runs every file of the given folders through a fuzz target's entry point once, so that
// the committed corpus of each target is replayed by the ordinary test run. A folder that is
// missing or holds no input fails the run: a renamed or emptied corpus must not turn a
// target's replay into a silent success. A target of the widget libraries (built with
// QUARLO_FUZZ_WIDGETS, fuzz/WidgetHarness.h) gets a widget application, offscreen.
#include <QCoreApplication>
#ifdef QUARLO_FUZZ_WIDGETS
#include <QApplication>
#endif
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
#ifdef QUARLO_FUZZ_WIDGETS
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
#else
  QCoreApplication app(argc, argv);
#endif
  if (argc < 2) {
    std::fprintf(stderr, "no corpus folder given\n");
    return 1;
  }
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const QString folder = QString::fromLocal8Bit(argv[i]);
    if (!QFileInfo(folder).isDir()) {
      std::fprintf(stderr, "corpus folder %s does not exist\n", argv[i]);
      return 1;
    }
    int inFolder = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
        return 1;
      }
      const QByteArray bytes = f.readAll();
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                             static_cast<size_t>(bytes.size()));
      ++inFolder;
    }
    if (inFolder == 0) {
      std::fprintf(stderr, "corpus folder %s holds no input\n", argv[i]);
      return 1;
    }
    files += inFolder;
  }
  std::printf("replayed %d inputs\n", files);
  return 0;
}
