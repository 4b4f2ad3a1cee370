#include "methods/DLG_BaseEdit_LinkInvId.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "database/QXO_BASE.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"
#include "ui/QuarloModalRun.h"

namespace {
// The long name of the structure's field of that index; empty when there is none.
QString FieldLong(TGClass_TableStructure* AStructure, int AIndex) {
  if (!AStructure || !AStructure->FieldDefs() || AIndex >= AStructure->FieldDefs()->Count()) return QString();
  TGClass_FieldDef* f = AStructure->FieldDefs()->Field(AIndex);
  return f ? f->Field_Long() : QString();
}
QString Fmt(QString AText, const QString& A1, const QString& A2 = QString()) {
  const qsizetype i = AText.indexOf(QStringLiteral("%s"));
  if (i >= 0) AText.replace(i, 2, A1);
  const qsizetype j = AText.indexOf(QStringLiteral("%s"));
  if (j >= 0) AText.replace(j, 2, A2);
  return AText;
}
}  // namespace

QString LinkInvTypeFilter(const QString& AInvType) {
  if (AInvType.isEmpty() || AInvType == QStringLiteral("???")) return QString();
  static const QRegularExpression valid(QStringLiteral("^[A-Z0-9]{3}$"));
  if (!valid.match(AInvType).hasMatch()) throw EQuarloError::CreateResFmt(20168, {AInvType});
  return AInvType;
}

TDlgSelLInv::TDlgSelLInv(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("TDlgSelLInv"));
  auto* top = new QVBoxLayout(this);
  LBText = new QLabel(this);
  LBText->setWordWrap(true);
  top->addWidget(LBText);
  RGInvType = new QGroupBox(this);
  auto* rg = new QVBoxLayout(RGInvType);
  RGButtons = new QButtonGroup(this);
  RGButtons->setExclusive(true);
  const quint16 choices[3] = {2226, 2227, 2228};
  for (int i = 0; i < 3; ++i) {
    RGChoices[i] = new QRadioButton(ResStr(choices[i]).remove(u'&'), RGInvType);
    RGButtons->addButton(RGChoices[i], i);
    rg->addWidget(RGChoices[i]);
  }
  top->addWidget(RGInvType);
  DescView = new QTreeWidget(this);
  DescView->setColumnCount(2);
  DescView->setHeaderHidden(true);
  DescView->setRootIsDecorated(false);
  DescView->setColumnWidth(0, 260);
  DescView->setColumnWidth(1, 120);
  DescView->setSortingEnabled(true);
  DescView->sortByColumn(0, Qt::AscendingOrder);
  DescView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  top->addWidget(DescView, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = new QPushButton(ResStr(1651), this);
  ButtonCancel = new QPushButton(ResStr(1652), this);
  ButtonOK->setDefault(true);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  top->addLayout(buttons);
  QuarloConnect(RGButtons, &QButtonGroup::idClicked, this, [this](int AId) { RGInvTypeClick(AId); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(DescView, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  resize(430, 380);
}

void TDlgSelLInv::SetTexts(TGClass_TableStructure* ALinkStructure) {
  const QString l4 = FieldLong(ALinkStructure, 4), l5 = FieldLong(ALinkStructure, 5);
  setWindowTitle(Fmt(ResStr(2221), l4));
  LBText->setText(Fmt(ResStr(2222), l4, l5));
  RGInvType->setTitle(Fmt(ResStr(2225), l5));
}

void TDlgSelLInv::RGInvTypeClick(int AChoice) {
  DescView->clear();
  if (!ADatabase || AChoice < 0 || AChoice > 2) return;
  const QString type = LinkInvTypeFilter(AnInvT);
  if (AnInvT == QStringLiteral("???")) AnInvT.clear();
  QStringList where;
  QVariantList values;
  // The type part of an identifier follows its project id, of whatever length, and the
  // object number's four digits: it is read back from the identifier's end.
  const auto typeCondition = [&](const QString& AColumn) {
    values << InvidRecordCodeLikePattern(type);
    return u'(' + AColumn + QStringLiteral(" LIKE ?)");
  };
  QString sql;
  const QString loc = ADatabase->SQL_GetTableName(QStringLiteral("LOC_LOCREG"));
  if (AChoice == 0) {
    if (ASVZLocID != -1) {
      where << QStringLiteral("LOCID <> ?");
      values << ASVZLocID;
    }
    if (!type.isEmpty()) where << typeCondition(QStringLiteral("INVID"));
    sql = QStringLiteral("SELECT LONGNAME, INVID FROM ") + loc;
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY LONGNAME");
  } else {
    const QString inv = ADatabase->SQL_GetTableName(AChoice == 1 ? QStringLiteral("LOC_PRBREG") : QStringLiteral("LOC_FILREG"));
    where << QStringLiteral("(LOCREG.PRJ_ID = INVREG.PRJ_ID)") << QStringLiteral("(LOCREG.LOCID = INVREG.LOCID)");
    if (ASVZLocID != -1) {
      where << QStringLiteral("(LOCREG.LOCID <> ?)");
      values << ASVZLocID;
    }
    if (!type.isEmpty()) where << typeCondition(QStringLiteral("INVREG.INVID"));
    sql = QStringLiteral("SELECT LOCREG.SHORTNAME, INVREG.INVNAME, INVREG.INVID FROM ") + loc + QStringLiteral(" LOCREG, ") +
          inv + QStringLiteral(" INVREG WHERE ") + where.join(QStringLiteral(" AND "));
  }
  const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(*ADatabase->QXODatabase(), sql, values);
  DescView->setSortingEnabled(false);
  for (const QVariantList& r : rows.Rows) {
    const QString caption = AChoice == 0 ? r.value(0).toString()
                                         : r.value(0).toString() + QStringLiteral(" - ") + r.value(1).toString();
    const QString invid = r.value(AChoice == 0 ? 1 : 2).toString();
    auto* item = new QTreeWidgetItem(DescView, {caption, QStringLiteral("[") + invid + QStringLiteral("]")});
    item->setData(0, Qt::UserRole, invid);
  }
  DescView->setSortingEnabled(true);
}

bool TDlgSelLInv::TrySetDesc() {
  QTreeWidgetItem* item = DescView->currentItem();
  if (!item) return false;
  SelInv = item->data(0, Qt::UserRole).toString().left(16);
  SelInvT = item->text(0);
  return true;
}

void TDlgSelLInv::ButtonOKClick() {
  if (TrySetDesc()) accept();
}

bool ExecuteSelectLinkedInvestigation(TGClass_Database* ADatabase, TGClass_TableStructure* ALinkStructure,
                                      qint32 AExcludedLocID, const QString& AInvType, QString& AINVID,
                                      QString& AName) {
  TDlgSelLInv dlg(QApplication::activeWindow());
  dlg.ADatabase = ADatabase;
  dlg.ASVZLocID = AExcludedLocID;
  dlg.AnInvT = AInvType;
  dlg.SetTexts(ALinkStructure);
  if (RunQuarloModal(dlg) != QDialog::Accepted) return false;
  AINVID = dlg.SelInv;
  AName = dlg.SelInvT;
  return true;
}
