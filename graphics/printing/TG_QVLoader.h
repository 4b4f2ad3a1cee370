#pragma once
// The background loader of query-view layout files.
//
// A loader is a thread that works for one layout. It holds the process-wide loader lock
// for its whole work, so loaders work one after the other. The thread itself reads only
// the layout file's bytes into a buffer of its own. Everything that touches the object
// model's shared state (the class stream's string mode and load versions, the progress
// window and its claim, drawing) runs as one blocking queued call in the user-interface
// thread: the bytes are read by the bounded class-stream reader of the graphic document
// into a graphic that belongs to the loader, which is then calculated and prepared for the
// quick view. `LoadGraphicDone` of the layout, run in the user-interface thread after the
// thread has ended, hands that graphic to the layout (or the error text), and the loader
// is freed.
//
// The user-interface thread never takes the lock, so the queued call cannot deadlock; it
// must serve events while a loader works (its event loop, or GraphicNeeded's local loop).

#include <QByteArray>
#include <QString>
#include <QThread>
#include <functional>
#include <mutex>

#include "graphics/documents/TG_Graphic.h"

class TGClass_QVLayout;

// The process-wide lock of the loaders (made at program start, lives as long as the
// process) and the number of loaders made and not yet done (user-interface thread only).
std::mutex& QVLoaderLock();
qint32& QVLoaderCount();
// At most this many loaders exist at a time; a further request waits for the retry timer.
inline constexpr qint32 QVMaxLoaders = 5;
// Layout files above this size are refused before anything is read (bytes).
inline constexpr qint64 QVMaxLayoutFileSize = qint64(1) << 30;

class TQVLoader : public QThread {
  Q_OBJECT
 public:
  // AThumbGraphic: the graphic whose thumbnail a run without file builds (a map print
  // layout); with a file the loader makes a graphic of its own. Raises QVLoaderCount.
  TQVLoader(TGClass_QVLayout* ALayout, TGClass_Graphic* AThumbGraphic, const QString& AFileName);
  ~TQVLoader() override;

  const QString& FileName() const { return FFileName; }
  // The loaded graphic, taken over by the layout when the load ended well.
  TQuarloPtr<TGClass_Graphic> TakeGraphic() { return std::move(FGraphic); }
  // The layout goes away before the loader is done: nothing is handed to it.
  void ForgetLayout() { FLayout = nullptr; }
  TGClass_QVLayout* Layout() const { return FLayout; }

  QString LoadException;

  // Called in the user-interface thread once the thread has ended (LoadGraphicDone, then
  // the loader frees itself). Tests may wait for it through Done().
  bool Done() const { return FDone; }

 signals:
  // The loader is done (LoadGraphicDone has run); it is freed next.
  void LoadDone();

 protected:
  void run() override;

 private:
  // The part of the work that runs in the user-interface thread.
  void PrepareInUIThread();
  void Finished();

  TGClass_QVLayout* FLayout;
  TGClass_Graphic* FThumbGraphic;
  QString FFileName;
  QByteArray FBytes;
  TQuarloPtr<TGClass_Graphic> FGraphic;
  bool FDone = false;
};

// Runs the user-interface thread's events until no loader is left (tests, program end).
void QVWaitForLoaders();
