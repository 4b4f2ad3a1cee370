#pragma once
// A progress window for tests: installed as the process's progress sink while it lives; it
// counts starts and stops, keeps the texts it was given (with or without a step) and the
// positions set, the last maximum and caption (a maximum set after the start apart), and asks
// to cancel after CancelAfter texts when set.
#include <QStringList>

#include "NullProgress.h"

class TProgressDouble : public TNullProgress {
 public:
  TProgressDouble() { GAction = this; }
  ~TProgressDouble() override {
    GAction = nullptr;
    ActionCancelRequested = false;
  }
  void Start(const QString&, qint32 Max, TQXActionOptions Options) override { Starts++, MaxValue = Max, Opts = Options; }
  void Start(quint16 Caption, qint32 Max, TQXActionOptions Options) override {
    Starts++, MaxValue = Max, Opts = Options, CaptionID = Caption;
  }
  void Stop() override { Stops++; }
  void SetMax(qint32 Value) override {
    SetMaxValue = Value;
    SetMaxValues << Value;
  }
  void SetActionTxtInc(const QString& Value) override { SetActionTxt(Value); }
  void SetActionTxt(const QString& Value) override {
    Texts << Value;
    if (CancelAfter > 0 && Texts.size() >= CancelAfter) ActionCancelRequested = true;
  }
  void SetPosition(qint32 Value) override { Positions << Value; }
  bool WindowVisible() const override { return true; }
  int Starts = 0, Stops = 0, MaxValue = 0, CancelAfter = 0;
  int SetMaxValue = -1;  // the maximum set after the start; -1: none
  QList<qint32> SetMaxValues;  // every maximum set after a start, in order
  quint16 CaptionID = 0;
  TQXActionOptions Opts = 0;
  QStringList Texts;
  QList<qint32> Positions;  // the positions set (not the steps of SetActionTxtInc)
};
