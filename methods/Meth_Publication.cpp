#include "methods/Meth_Publication.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "methods/MethodFormParts.h"
#include "methods/QuarloObjectManager.h"
#include "navigation/DB_TREE.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"

namespace {
constexpr quint16 QSM_PublishAndExport = 2277;  // "Publish and export"
constexpr quint16 QSM_Execute = 3526;           // "Execute"
constexpr quint16 QSM_Close = 3195;             // "Close"
constexpr quint16 QSM_Cancel = 1652;            // "Cancel"
constexpr quint16 QSM_Error = 2787;             // "Error"
constexpr quint16 QX_NoPublicationMethod = 30996;      // "The node offers no method to publish or export."
constexpr quint16 QX_ChoosePublicationMethod = 30997;  // "Choose a method in the list: ..."
constexpr qint32 PublicationMethodImage = 150;
constexpr int ListIconSize = 32;

// Restores a method's event on leaving a scope (also when the run raised).
template <class T>
class TRestore {
 public:
  TRestore(T& AValue, T AOld) : FValue(AValue), FOld(std::move(AOld)) {}
  ~TRestore() { FValue = std::move(FOld); }
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

 private:
  T& FValue;
  T FOld;
};
}  // namespace

TMethPublication::TMethPublication(QWidget* AOwner)
    : TQuarloMethodForm(AOwner), FHandler(std::make_unique<TQuarloFrameHandler>()) {
  setObjectName(QStringLiteral("TMethPublication"));
  // The form fills the window's form area: the list beside the frame needs the room.
  MPositionType = MPS_All;
  FHandler->MsgHandler = this;
  FHandler->MsgIdent = QuarloPropertyChangeMessage();
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, LBIcon, LBHint, &LBCaption));
  LBIcon->setPixmap(MethodPicturePixmap(PublicationMethodImage, 32));

  Splitter = new QSplitter(Qt::Horizontal, this);
  LV_Methods = new QListWidget(Splitter);
  LV_Methods->setObjectName(QStringLiteral("LV_Methods"));
  LV_Methods->setIconSize(QSize(ListIconSize, ListIconSize));
  LV_Methods->setSelectionMode(QAbstractItemView::SingleSelection);
  LV_Methods->setMinimumWidth(180);
  Panel_Frame = new QWidget(Splitter);
  Panel_Frame->setObjectName(QStringLiteral("Panel_Frame"));
  FFrameLayout = new QVBoxLayout(Panel_Frame);
  FFrameLayout->setContentsMargins(0, 0, 0, 0);
  LB_NoFrame = NewMethodText(Panel_Frame);
  LB_NoFrame->setObjectName(QStringLiteral("LB_NoFrame"));
  LB_NoFrame->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LB_NoFrame->setMargin(8);
  FFrameLayout->addWidget(LB_NoFrame, 1);
  Splitter->addWidget(LV_Methods);
  Splitter->addWidget(Panel_Frame);
  Splitter->setStretchFactor(1, 1);
  top->addWidget(Splitter, 1);

  auto* progress = new QHBoxLayout;
  LB_Progress = new QLabel(this);
  LB_Progress->setObjectName(QStringLiteral("LB_Progress"));
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  progress->addWidget(LB_Progress, 1);
  progress->addWidget(ProgressBar, 1);
  LB_Progress->hide();
  ProgressBar->hide();
  top->addLayout(progress);
  top->addLayout(NewMethodButtonRow(this, {&ButtonExecute, &ButtonClose}));
  ButtonExecute->setObjectName(QStringLiteral("ButtonExecute"));
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  ButtonExecute->setEnabled(false);

  QuarloConnect(LV_Methods, &QListWidget::currentRowChanged, this, [this](int ARow) { SelectMethod(ARow); });
  QuarloConnect(ButtonExecute, &QPushButton::clicked, this, [this] { ButtonExecuteClick(); });
  QuarloConnect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
  resize(780, 520);
}

TMethPublication::~TMethPublication() {
  // The frames go before the methods they show.
  ReleaseMethodUI();
}

void TMethPublication::InitLanguageCaptions() {
  setWindowTitle(ResStr(QSM_PublishAndExport));
  LBCaption->setText(ResStr(QSM_PublishAndExport));
  TGClass_PublicationMethod* m = CurrentMethod();
  const bool none = !FMethods || FMethods->MethodCount() == 0;
  LBHint->setText(m ? m->MethodHint() : ResStr(none ? QX_NoPublicationMethod : QX_ChoosePublicationMethod));
  LB_NoFrame->setText(m ? m->MethodHint() : QString());
  ButtonClose->setText(ResStr(FRunning ? QSM_Cancel : QSM_Close));
  UpdateExecuteButton();
}

void TMethPublication::DoneMethodForm() {
  ReleaseMethodUI();
  FMethods.reset();
  FNode = nullptr;
}

bool TMethPublication::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(Node));
  if (!node) return false;
  ReleaseMethodUI();
  FNode = node;
  SetQOMClassSetting(node);
  FMethods = TGClass_PublicationMethods::CreateRoot();
  FMethods->SetupMethods(node->GetDatabase(), node->PublicationNode());
  FillList();
  InitLanguageCaptions();
  return true;
}

void TMethPublication::FillList() {
  const QSignalBlocker block(LV_Methods);
  LV_Methods->clear();
  // The method image list: icon i is that of method i.
  if (!PublicationMethodImages48) CreateGlobalImages();
  if (PublicationMethodImages48) PublicationMethodImages48->Clear();
  if (!FMethods) return;
  for (int i = 0; i < FMethods->MethodCount(); ++i) {
    TGClass_PublicationMethod* m = FMethods->Method(i);
    const QImage image = FMethods->MethodImages.value(i);
    if (PublicationMethodImages48) PublicationMethodImages48->Add(image);
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(image)), m->QOMName(), LV_Methods);
    item->setToolTip(m->MethodHint());
  }
  LV_Methods->setCurrentRow(-1);
}

TGClass_PublicationMethod* TMethPublication::CurrentMethod() const {
  return FMethods ? FMethods->Method(FCurrent) : nullptr;
}

bool TMethPublication::DropMethodsOfReleasedNode() {
  // The tree forgets a node that goes by clearing the form's node; the methods point into it.
  if (!FNode || QOMClass() == FNode) return false;
  ReleaseMethodUI();
  FMethods.reset();
  FNode = nullptr;
  FillList();
  InitLanguageCaptions();
  return true;
}

void TMethPublication::SelectMethod(int AIndex) {
  if (FRunning || DropMethodsOfReleasedNode()) return;
  if (AIndex == FCurrent && (AIndex < 0 || FUserUI)) return;
  ReleaseMethodUI();
  TGClass_PublicationMethod* m = FMethods ? FMethods->Method(AIndex) : nullptr;
  FCurrent = m ? AIndex : -1;
  if (LV_Methods->currentRow() != FCurrent) {
    const QSignalBlocker block(LV_Methods);
    LV_Methods->setCurrentRow(FCurrent);
  }
  if (m) {
    try {
      m->BeforeCreateUserUI();
      FUserUI = true;
      if (TQ3PropertyFrameClass cls = QuarloFrameClasses().FindClass(m, nullptr)) {
        FFrame = cls->Create(Panel_Frame);
        FFrameLayout->insertWidget(0, FFrame, 1);
        FFrame->SetPropertyClassObject(m, FHandler.get());
        FFrame->SetupEdits();
        FFrame->show();
      }
    } catch (const std::exception& e) {
      if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
    }
    // A method whose frame reports no progress of its own reports it here.
    if (!m->OnExportProgressBegin) m->OnExportProgressBegin = [this](int AMax) { ProgressBegin(AMax); };
    if (!m->OnExportProgress)
      m->OnExportProgress = [this](int ADone, int ACount, const QString& AText) { Progress(ADone, ACount, AText); };
    if (!m->OnExportProgressEnd) m->OnExportProgressEnd = [this](TGClass_PublicationMethod*) { ProgressEnd(); };
  }
  LB_NoFrame->setVisible(!FFrame);
  InitLanguageCaptions();
}

void TMethPublication::ReleaseMethodUI() {
  TGClass_PublicationMethod* m = CurrentMethod();
  if (FFrame) {
    FFrameLayout->removeWidget(FFrame);
    delete FFrame;
    FFrame = nullptr;
  }
  if (m) {
    // The handlers the frame or this form hung into the method go with them.
    m->OnBeforeExecute = nullptr;
    m->OnAfterExecute = nullptr;
    m->OnExportProgressBegin = nullptr;
    m->OnExportProgress = nullptr;
    m->OnExportProgressEnd = nullptr;
    if (FUserUI) {
      FUserUI = false;
      try {
        m->AfterDestroyUserUI();
      } catch (const std::exception& e) {
        if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
      }
    }
  }
  FUserUI = false;
  FCurrent = -1;
  if (LB_NoFrame) LB_NoFrame->show();
}

void TMethPublication::UpdateExecuteButton() {
  TGClass_PublicationMethod* m = CurrentMethod();
  ButtonExecute->setText(m ? m->GetExecuteCaption() : ResStr(QSM_Execute));
  bool enabled = false;
  if (m && !FRunning) {
    try {
      enabled = m->GetExecuteEnabled();
    } catch (const std::exception&) {
      enabled = false;
    }
  }
  ButtonExecute->setEnabled(enabled);
}

bool TMethPublication::HostAllowsRun(TGClass_PublicationMethod* AMethod) {
  // What enabled the button may have changed since (a folder removed, a template gone).
  if (!AMethod->GetExecuteEnabled()) {
    UpdateExecuteButton();
    return false;
  }
  TTG_ValidInfo info;
  info.WithShowMessage = true;
  if (!AMethod->ClassIsValid(AMethod, info)) {
    ShowMessageText(info.ErrorMessage, ResStr(QSM_Error), mtError);
    return false;
  }
  return !FFrame || FFrame->CheckFrameValid(true);
}

void TMethPublication::ButtonExecuteClick() {
  if (DropMethodsOfReleasedNode()) return;
  TGClass_PublicationMethod* m = CurrentMethod();
  if (!m || FRunning || !ButtonExecute->isEnabled()) return;
  bool finished = false;
  const auto frameCheck = m->OnBeforeExecute;
  const auto frameAfter = m->OnAfterExecute;
  {
    TRestore restoreBefore(m->OnBeforeExecute, frameCheck);
    TRestore restoreAfter(m->OnAfterExecute, frameAfter);
    m->OnBeforeExecute = [this, frameCheck](TGClass_PublicationMethod* Sender, bool& CanExecute) {
      CanExecute = HostAllowsRun(Sender);
      if (CanExecute && frameCheck) frameCheck(Sender, CanExecute);
      if (CanExecute) SetRunning(true);
    };
    m->OnAfterExecute = [&finished, frameAfter](TGClass_PublicationMethod* Sender) {
      finished = true;
      if (frameAfter) frameAfter(Sender);
    };
    m->Cancel = false;
    try {
      m->Run();
    } catch (const std::exception& e) {
      SetRunning(false);
      ProgressEnd();
      if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
    }
  }
  SetRunning(false);
  ProgressEnd();
  if (finished && m->CloseMethodAfterExecute()) {
    accept();
    return;
  }
  UpdateExecuteButton();
}

void TMethPublication::ButtonCloseClick() {
  if (FRunning) {
    if (TGClass_PublicationMethod* m = CurrentMethod()) m->Cancel = true;
    return;
  }
  reject();
}

void TMethPublication::SetRunning(bool ARunning) {
  if (FRunning == ARunning) return;
  FRunning = ARunning;
  LV_Methods->setEnabled(!ARunning);
  ButtonClose->setText(ResStr(ARunning ? QSM_Cancel : QSM_Close));
  UpdateExecuteButton();
}

void TMethPublication::ProgressBegin(int AMaxCount) {
  ProgressBar->setRange(0, qMax(AMaxCount, 0));
  ProgressBar->setValue(0);
  LB_Progress->clear();
  ProgressBar->show();
  LB_Progress->show();
}

void TMethPublication::Progress(int ADoneCount, int ACount, const QString& AText) {
  if (ACount > 0 && ProgressBar->maximum() != ACount) ProgressBar->setMaximum(ACount);
  ProgressBar->setValue(qBound(ProgressBar->minimum(), ADoneCount, ProgressBar->maximum()));
  LB_Progress->setText(AText);
  // The cancel button stays reachable during the run.
  QCoreApplication::processEvents();
}

void TMethPublication::ProgressEnd() {
  ProgressBar->hide();
  LB_Progress->hide();
}

bool TMethPublication::event(QEvent* AEvent) {
  if (AEvent->type() == QuarloPropertyChangeMessage()) {
    // A frame changed the method: the run button follows.
    UpdateExecuteButton();
    return true;
  }
  return TQuarloMethodForm::event(AEvent);
}

void RegisterPublicationMethodForm() {
  RegisterMethodForm(CWT_Publication, PublicationMethodImage, [](QWidget* AOwner) { return new TMethPublication(AOwner); });
  if (!TGClass_PublicationMethods::SharedImage())
    TGClass_PublicationMethods::SharedImage() = [](qint32 AIndex) {
      if (!MethodImages48) CreateGlobalImages();
      return MethodImages48 ? MethodImages48->Image(AIndex) : QImage();
    };
}
