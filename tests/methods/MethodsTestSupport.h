#pragma once
// The live navigation tree of the navigation tests with a recording message service: every
// message dialog is recorded and answered with the next prepared answer (then its default).

#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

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
  // The first column of a statement's rows on the database's connection.
  static QStringList Values(TGClass_Database& ADatabase, const QString& ASQL, const QVariantList& AValues = {}) {
    QSqlQuery q(ADatabase.QXODatabase()->NativeFDConnection());
    QStringList out;
    if (!q.prepare(ASQL)) return {QStringLiteral("error: ") + q.lastError().text()};
    for (const QVariant& v : AValues) q.addBindValue(v);
    if (!q.exec()) return {QStringLiteral("error: ") + q.lastError().text()};
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  // The number of registry rows of the project; -1 without an open database.
  int RegistryRows(const QString& APrj) {
    TGClass_Database* db = LiveNode() ? LiveNode()->Database() : nullptr;
    if (!db || !db->IsOpen()) return -1;
    return Values(*db, QStringLiteral("SELECT COUNT(*) FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = ?"), {APrj})
        .value(0)
        .toInt();
  }
  std::unique_ptr<TRecordingDialogs> FDialogs;
};
