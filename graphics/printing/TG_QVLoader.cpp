// The background loader of query-view layout files.
#include "graphics/printing/TG_QVLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"

void QVPrepareGraphicForQuickView(TGClass_Graphic& G);  // TG_QVLayout.cpp

namespace {
qint32 gLoaderCount = 0;
const bool registered = RegisterProcessStateReset("QVLoaderCount", [] { gLoaderCount = 0; });
}  // namespace

std::mutex& QVLoaderLock() {
  static std::mutex lock;
  return lock;
}

qint32& QVLoaderCount() { return gLoaderCount; }

// The count rises here and not in start(), so a loader that is made must also be started: without
// a run no finished signal arrives, Finished never runs and QVWaitForLoaders would wait for ever.
TQVLoader::TQVLoader(TGClass_QVLayout* ALayout, TGClass_Graphic* AThumbGraphic, const QString& AFileName)
    : FLayout(ALayout), FThumbGraphic(AThumbGraphic), FFileName(AFileName) {
  ++QVLoaderCount();
  // Emitted by the ending thread; this object lives in the user-interface thread, so the
  // handler runs there, after run() has returned.
  connect(this, &QThread::finished, this, &TQVLoader::Finished, Qt::QueuedConnection);
}

TQVLoader::~TQVLoader() { wait(); }

namespace {
enum TReadResult : quint8 { rr_None, rr_Ok, rr_Missing, rr_TooLarge, rr_Unreadable };
}

void TQVLoader::run() {
  const std::lock_guard<std::mutex> lock(QVLoaderLock());
  // The thread touches nothing but the file and its own buffer.
  quint8 result = rr_None;
  if (!FFileName.isEmpty()) {
    QFile file(FFileName);
    const QFileInfo info(FFileName);
    if (!info.isFile())
      result = rr_Missing;
    else if (info.size() > QVMaxLayoutFileSize)
      result = rr_TooLarge;
    else if (!file.open(QIODevice::ReadOnly))
      result = rr_Unreadable;
    else {
      // Asks for one byte more than the limit to notice a file that grew after the size check:
      // 1073741824 bytes still pass, 1073741825 give rr_TooLarge.
      FBytes = file.read(QVMaxLayoutFileSize + 1);
      result = file.error() != QFileDevice::NoError ? rr_Unreadable
               : FBytes.size() > QVMaxLayoutFileSize ? rr_TooLarge
                                                      : rr_Ok;
    }
  }
  // The thread waits here until the lambda has returned, so FBytes is used by one thread at a
  // time. Without a file name the result stays rr_None and the lambda goes on to
  // PrepareInUIThread.
  QMetaObject::invokeMethod(
      this,
      [this, result] {
        if (!FFileName.isEmpty() && result != rr_Ok) {
          FBytes.clear();
          LoadException = result == rr_Missing ? ResStrFmt(QX_FileDoesNotExist, {FFileName})
                                               : ResStrFmt(QX_UnableToOpenFileIO, {FFileName});
          return;
        }
        PrepareInUIThread();
      },
      Qt::BlockingQueuedConnection);
}

// Standard exceptions end here as text in LoadException, because they must not escape into Qt's
// event handling; the token is then given back on the same path as after success.
void TQVLoader::PrepareInUIThread() {
  QString token;
  ActionWindowToken(true, token);
  try {
    if (!FFileName.isEmpty()) {
      try {
        TQuarloStream s;
        s.Write(FBytes.constData(), FBytes.size());
        s.SetPosition(0);
        FBytes.clear();
        FGraphic = TGClass_Graphic::CreateRoot();
        FGraphic->LoadQuarloClassFromStream(s);
        FGraphic->SetClassFileName(FFileName);
        FGraphic->CALC_Initialization();
        QVPrepareGraphicForQuickView(*FGraphic);
      } catch (const std::exception& e) {
        ReRaiseWithDetailRes(e, 2, QX_GraphicUnableToOpen, {FFileName}, EC_IOError);
      }
    } else if (FLayout && FThumbGraphic) {
      FThumbGraphic->QView_CallThumbNeeded();
    }
  } catch (const std::exception& e) {
    // A graphic that failed halfway is dropped, so TakeGraphic hands out null when this error text
    // is set.
    FGraphic.reset();
    QStringList lines;
    ErrorLinesToStringsNewestFirst(e, lines);
    LoadException = lines.join(QStringLiteral("\r\n"));
  }
  ActionWindowToken(false, token);
}

// Runs as a slot of this object, hence deleteLater instead of a direct delete. The count is
// lowered here only when ForgetLayout has cut the layout off; otherwise LoadGraphicDone gets the
// loader.
void TQVLoader::Finished() {
  wait();
  FDone = true;
  if (FLayout)
    FLayout->LoadGraphicDone(this);
  else
    --QVLoaderCount();
  emit LoadDone();
  deleteLater();
}

void QVWaitForLoaders() {
  while (QVLoaderCount() > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // deleteLater only posts an event, so the pending deletions are carried out here and the
  // finished loaders are really gone on return.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
