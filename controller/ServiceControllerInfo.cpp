/*
 * Builds the information box and shows it modally. ShowServiceControllerInfo creates the box on
 * the stack, sets its public fields and lets FormShow copy them into the labels before the modal
 * run starts. The constructor draws the background once into a pixmap, and each paint only copies
 * that pixmap.
 */
#include "controller/ServiceControllerInfo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include "base/Quarlo.IOUtils.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_ControllerName = 19200;
constexpr quint16 QX_ServiceName = 19211;
constexpr quint16 QX_NotConnected = 10049;
constexpr quint16 QX_Connected = 10316;
constexpr quint16 QX_InfoCaption = 19213;

// Parent owns the returned label. The width is 500 whatever the text: a label at x = 44 ends at
// 544, left of the borehole marks that begin at 638.
TQuarloLabel* WhiteLabel(QWidget* Parent, const char* Name, const QString& Text, int X, int Y, int PointSize,
                         bool Bold) {
  auto* label = new TQuarloLabel(Parent);
  label->setObjectName(QString::fromLatin1(Name));
  label->setText(Text);
  QFont font = label->font();
  font.setPointSize(PointSize);
  font.setBold(Bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->move(X, Y);
  label->resize(500, QFontMetrics(font).height() + 4);
  return label;
}
}  // namespace

TAbout::TAbout(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("About"));
  setFixedSize(FixedWidth, FixedHeight);
  setWindowTitle(ResStr(QX_InfoCaption));
  FPicture = BackgroundPicture();
  LB_QuarloServiceController = WhiteLabel(this, "LB_QuarloServiceController", ResStr(QX_ControllerName), 40, 40, 22, true);
  LB_ControllerVersion = WhiteLabel(this, "LB_ControllerVersion", QStringLiteral("(0.0.0.0)"), 44, 84, 11, false);
  QuarloLabel1 = WhiteLabel(this, "QuarloLabel1", ResStr(QX_ServiceName), 40, 130, 16, true);
  LB_ServerVersion = WhiteLabel(this, "LB_ServerVersion", QStringLiteral("(0.0.0.0)"), 44, 164, 11, false);
  LB_Connected = WhiteLabel(this, "LB_Connected", ResStr(QX_Connected), 44, 188, 11, false);
}

// Runs twice for each box, once from ShowServiceControllerInfo and once from showEvent. It only
// sets texts from the fields, so it can be repeated. The zero version stands in only for the
// program's own version; an empty ServerVersion leaves its label empty.
void TAbout::FormShow() {
  QString version = GetOwnFileVersion();
  if (version.isEmpty()) version = QStringLiteral("0.0.0.0");
  LB_ControllerVersion->setText(version);
  LB_ServerVersion->setText(ServerVersion);
  LB_Connected->setText(ResStr(Connected ? QX_Connected : QX_NotConnected));
}

void TAbout::showEvent(QShowEvent* Event) {
  FormShow();
  TQuarloDlgForm::showEvent(Event);
}

// Qt paints child widgets after their parent, so the labels appear on top of the picture.
void TAbout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, FPicture);
}

QPixmap TAbout::BackgroundPicture() {
  QPixmap picture(FixedWidth, FixedHeight);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // Sky: dark blue into slate, so that white text reads well.
  QLinearGradient sky(0, 0, 0, FixedHeight * 0.55);
  sky.setColorAt(0, QColor(16, 32, 64));
  sky.setColorAt(1, QColor(54, 78, 110));
  p.fillRect(picture.rect(), sky);
  // Ground layers, each a wavy band; a fixed seed draws the same picture every time.
  QRandomGenerator random(20240301);
  const QColor layers[] = {QColor(70, 96, 52),  QColor(128, 96, 60), QColor(164, 132, 86),
                           QColor(112, 84, 60), QColor(150, 140, 120), QColor(92, 80, 72)};
  double top = FixedHeight * 0.52;
  // The six layers share the lower 48 percent: (442 - 229.84) / 6 gives about 35.4 pixels each.
  const double step = (FixedHeight - top) / std::size(layers);
  for (const QColor& colour : layers) {
    QPainterPath band;
    band.moveTo(0, top);
    // Each point moves by -50 to 49 times step / 260, about 6.8 pixels at most. Neighbouring edges
    // lie 35.4 apart, so they cannot cross.
    for (int x = 0; x <= FixedWidth; x += 38)
      band.lineTo(x, top + (random.bounded(100) - 50) * step / 260.0);
    // Each band is filled down to the bottom of the picture and the next one covers its lower
    // part. The layers must therefore be drawn from top to bottom; in reverse order the first
    // colour would hide the others.
    band.lineTo(FixedWidth, FixedHeight);
    band.lineTo(0, FixedHeight);
    band.closeSubpath();
    p.fillPath(band, colour);
    top += step;
  }
  // A borehole with its core marks on the right.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 230, 230));
  p.drawRect(QRectF(FixedWidth - 120, FixedHeight * 0.45, 10, FixedHeight * 0.55));
  p.setBrush(QColor(200, 40, 40));
  // The marks are 18 wide over a core of 10 and stand out 4 on both sides. The last one starts at
  // 229.84 + 7 * 24, about 398, still inside the height of 442.
  for (int i = 0; i < 8; ++i) p.drawRect(QRectF(FixedWidth - 124, FixedHeight * 0.52 + i * 24, 18, 3));
  return picture;
}

void ShowServiceControllerInfo(const QString& AServerVersion, bool AConnected, QWidget* AOwner) {
  TAbout box(AOwner);
  box.ServerVersion = AServerVersion;
  box.Connected = AConnected;
  if (AOwner)
    box.MoveToPosition(AOwner->frameGeometry().center(), ewpt_Center);
  else
    box.MoveToParentCenter();
  box.FormShow();
  RunQuarloModal(box);
}
