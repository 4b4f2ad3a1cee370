#pragma once
// The live navigation tree of the navigation tests with a recording message service: every
// message dialog is recorded and answered with the next prepared answer (then its default).

#include <QList>

#include "base/Quarlo.Dialogs.h"
#include "../navigation/NavigationTestSupport.h"

class TRecordingDialogs : public TNoDialogs {
 public:
  TRecordingDialogs() { SetQuarloDialogs(this); }
  ~TRecordingDialogs() override { SetQuarloDialogs(nullptr); }
  int MessageDlg(const TMessageDlgRequest& request) override {
    Asked.append(request);
    if (!Answers.isEmpty()) return Answers.takeFirst();
    return request.DefaultResult();
  }
  bool AskedText(const QString& AText) const {
    for (const TMessageDlgRequest& r : Asked)
      if (r.Text.simplified() == AText.simplified()) return true;
    return false;
  }
  QList<TMessageDlgRequest> Asked;
  QList<int> Answers;
};

class MethodsTest : public NavigationTest {
 protected:
  void TearDown() override {
    FDialogs.reset();
    NavigationTest::TearDown();
  }
  void SetUp() override {
    NavigationTest::SetUp();
    FDialogs = std::make_unique<TRecordingDialogs>();
  }
  // The project ids of the database, in the database's order.
  QStringList ProjectIDs() {
    QStringList out;
    for (TQOMDB_Project* p : LiveNode()->ProjectNodes()) out << p->ProjectParams()->PrjID();
    return out;
  }
  std::unique_ptr<TRecordingDialogs> FDialogs;
};
