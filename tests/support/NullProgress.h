#pragma once
// A progress window that does nothing: the base of the test and benchmark progress sinks,
// which override only the calls they watch.
#include "base/Quarlo.Progress.h"

class TNullProgress : public IQuarloProgress {
 public:
  void Start(const QString&, qint32, TQXActionOptions) override {}
  void Start(quint16, qint32, TQXActionOptions) override {}
  void Stop() override {}
  void SetActionTxtInc(const QString&) override {}
  void IncProgressPosition() override {}
  void SetActionRes(quint16) override {}
  void CheckShowHandCancel(bool) override {}
  void SetWebBarMax(qint32) override {}
  void SetWebBarPosition(qint32) override {}
  void SetWebBarLabelCaption(const QString&) override {}
  void SetLBCCaption(const QString&) override {}
  void SetWebStandAlone() override {}
  void ResetWebStandAlone() override {}
  bool WindowVisible() const override { return false; }
};
