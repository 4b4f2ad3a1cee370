#include "methods/DLG_BaseEdit_RostBaseLine.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "methods/MethodFormParts.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"

TDlgRostBL::TDlgRostBL(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("TDlgRostBL"));
  auto* top = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  LBAbstand = new QLabel(this);
  BEd = new TQuarloSpinEdit(this);
  BEd->setObjectName(QStringLiteral("BEd"));
  BEd->SetSpinValueType(vtFloat);
  BEd->SetFloatDecimals(1);
  BEd->SetIncrement(1.0);
  BEd->SetMinValue(0);
  BEd->SetMaxValue(100);
  row->addWidget(LBAbstand);
  row->addWidget(BEd, 1);
  top->addLayout(row);
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel}));
  ButtonOK->setDefault(true);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { done(1); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
  setFixedSize(260, 90);
  FormCreate();
}

void TDlgRostBL::FormCreate() {
  setWindowTitle(ResStr(2646));
  LBAbstand->setText(ResStr(2645));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
}

bool ExecuteRostBaseLineDialog(double& AValue, const QPoint& APoint) {
  TDlgRostBL dlg(QApplication::activeWindow());
  QRect place(APoint.x() - dlg.width() / 2, APoint.y() - dlg.height() / 2, dlg.width(), dlg.height());
  QScreen* screen = QGuiApplication::screenAt(APoint);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    place.moveLeft(qBound(area.left(), place.left(), qMax(area.left(), area.right() - place.width() + 1)));
    place.moveTop(qBound(area.top(), place.top(), qMax(area.top(), area.bottom() - place.height() + 1)));
  }
  dlg.move(place.topLeft());
  dlg.BEd->SetValue(AValue);
  if (RunQuarloModal(dlg) != 1) return false;
  AValue = dlg.BEd->Value();
  return true;
}
