#pragma once
// The viewer locked for the length of a scope, unlocked also when it is left by an error.
#include "gis/kit/GISKit.h"

class TViewerLock {
 public:
  explicit TViewerLock(TGISViewer* AViewer) : FViewer(AViewer) {
    if (FViewer) FViewer->Lock();
  }
  ~TViewerLock() {
    if (FViewer) FViewer->Unlock();
  }
  TViewerLock(const TViewerLock&) = delete;
  TViewerLock& operator=(const TViewerLock&) = delete;

 private:
  TGISViewer* FViewer;
};
