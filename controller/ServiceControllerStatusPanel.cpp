/*
 * Holds the server's running state for its observers and draws the status strip.
 * UpdateStatusDisplay chooses an image and a message for each of the three fields, and ShowField
 * puts them on screen and fits the width. The choice rests on the status passed in and also on the
 * service instance of this process. DisableStatusDisplay overwrites all three fields, while the
 * waiting note is a separate label switched on its own.
 */
#include "controller/ServiceControllerStatusPanel.h"

#include <QHBoxLayout>
#include <QLabel>

#include "service/TG_HTTP_Server.h"
#include "service/TG_QuarloService.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloImages.h"

namespace {
constexpr quint16 QSM_ConfigurationDamaged = 19560;  // "Configuration file damaged; saving is refused."
}  // namespace

THTTPControllerStatus::THTTPControllerStatus() { SetRunning(false); }

// Observers are called on every call, even if the value has not changed, so they must bear
// repeats. FRunning is set first; the second list receives the negated value.
void THTTPControllerStatus::SetRunning(bool Value) {
  FRunning = Value;
  for (const TObserver& o : FRunningObservers) o(FRunning);
  for (const TObserver& o : FStoppedObservers) o(!FRunning);
}

TServiceControllerStatusPanel::TServiceControllerStatusPanel(QWidget* AOwner) : TQuarloPanel(AOwner) {
  setObjectName(QStringLiteral("ServiceControllerStatusPanel"));
  // The layout must exist before the first MakeField, which fetches it through layout() and
  // appends to it. The order of the MakeField calls is the order on screen from left to right.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FRunningState = MakeField(150);
  FRestart = MakeField(160);
  FLogFile = MakeField(160);
  FLogFile.Icon->setToolTip(ResStr(10053));
  FWaiting = new QLabel(this);
  FWaiting->setObjectName(QStringLiteral("WaitingForService"));
  QFont font = FWaiting->font();
  font.setPointSize(8);
  font.setBold(true);
  FWaiting->setFont(font);
  FWaiting->setContentsMargins(6, 0, 6, 0);
  FWaiting->hide();
  layout->addWidget(FWaiting);
  layout->addStretch(1);
}

void TServiceControllerStatusPanel::SetWaitingForService(bool Waiting) {
  FWaiting->setText(Waiting ? ResStr(19214) : QString());
  FWaiting->setVisible(Waiting);
}

// Asks isHidden, not isVisible: isVisible would also be false while the window around the strip is
// not shown, although the note is switched on.
bool TServiceControllerStatusPanel::WaitingForService() const { return !FWaiting->isHidden(); }
QString TServiceControllerStatusPanel::WaitingText() const { return FWaiting->text(); }

// The returned field holds plain pointers; the widgets belong to the strip through their parents,
// so copying the field is harmless.
TServiceControllerStatusPanel::TField TServiceControllerStatusPanel::MakeField(int Width) {
  TField field;
  field.Panel = new TQuarloPanel(this);
  field.Panel->setFrameShape(QFrame::Panel);
  field.Panel->setFrameShadow(QFrame::Sunken);
  field.Panel->setFixedWidth(Width);
  field.DesignWidth = Width;
  auto* row = new QHBoxLayout(field.Panel);
  row->setContentsMargins(4, 1, 2, 1);
  row->setSpacing(6);
  field.Icon = new QLabel(field.Panel);
  field.Icon->setFixedSize(16, 16);
  field.Label = new QLabel(field.Panel);
  QFont font = field.Label->font();
  font.setPointSize(8);
  field.Label->setFont(font);
  row->addWidget(field.Icon);
  row->addWidget(field.Label, 1);
  static_cast<QHBoxLayout*>(layout())->addWidget(field.Panel);
  layout()->setContentsMargins(0, 2, 2, 2);
  return field;
}

// ImageStore keeps the number of the image shown. Without PropertyImages the icon is blank, but
// the number and the text are still set.
void TServiceControllerStatusPanel::ShowField(TField& Field, int& ImageStore, int Image, quint16 Message) {
  ImageStore = Image;
  Field.Icon->setPixmap(PropertyImages ? PropertyImages->Pixmap(Image) : QPixmap());
  Field.Label->setText(ResStr(Message));
  // Texts of other languages may be longer than the field: it grows so they stay readable.
  const QMargins margins = Field.Panel->layout()->contentsMargins();
  // With a frame width of 1, a label of 140 needs 4 + 16 + 6 + 140 + 2 + 2 = 170, so a field
  // designed for 160 grows to 170. A label of 100 needs only 130, and the field goes back to 160.
  const int needed = margins.left() + Field.Icon->width() + Field.Panel->layout()->spacing() +
                     Field.Label->sizeHint().width() + margins.right() + 2 * Field.Panel->frameWidth();
  Field.Panel->setFixedWidth(std::max(Field.DesignWidth, needed));
}

void TServiceControllerStatusPanel::UpdateStatusDisplay(const THTTPControllerStatus& AServerStatus) {
  if (AServerStatus.Running())
    ShowField(FRunningState, FRunningImage, 374, 10042);
  else
    ShowField(FRunningState, FRunningImage, 478, 10043);
  // May be null. The restart field then goes by AServerStatus alone, and the log field shows its
  // failure state.
  TGClass_QuarloService* service = QuarloServiceInstance();
  // A configuration file that could not be read is never saved over: that is what counts.
  if (service && service->ConfigLoadFailed())
    ShowField(FRestart, FRestartImage, 420, QSM_ConfigurationDamaged);
  else if (AServerStatus.RestartNeeded)
    ShowField(FRestart, FRestartImage, 479, 10045);
  else
    ShowField(FRestart, FRestartImage, 364, 10044);
  // Also false when the service has no HTTP server, so the failure state does not always mean a
  // bad folder. The order of the tests keeps null pointers from being followed.
  const bool logOK = service && service->GetHTTP_Server() && service->GetHTTP_Server()->LogFileFolderOK();
  if (logOK)
    ShowField(FLogFile, FLogFileImage, 486, 10053);
  else
    ShowField(FLogFile, FLogFileImage, 420, 10054);
}

// Changes only what the fields show, not the server status, so the next UpdateStatusDisplay brings
// the real states back.
void TServiceControllerStatusPanel::DisableStatusDisplay() {
  ShowField(FRunningState, FRunningImage, 4, 10049);
  ShowField(FRestart, FRestartImage, 4, 10049);
  ShowField(FLogFile, FLogFileImage, 4, 10049);
}

// These three read the labels themselves and so return what the strip shows now, which is empty
// until a field is first filled.
QString TServiceControllerStatusPanel::RunningStateText() const { return FRunningState.Label->text(); }
QString TServiceControllerStatusPanel::RestartText() const { return FRestart.Label->text(); }
QString TServiceControllerStatusPanel::LogFileText() const { return FLogFile.Label->text(); }
