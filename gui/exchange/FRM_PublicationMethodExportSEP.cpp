/*
 * Drives a SEP1 export from its property frame through five events of the publication method.
 * SetupEdits fills the radio buttons from the method and hangs in the handlers.
 * MethodBeforeExecute then decides whether a run starts and where it writes, the progress handlers
 * move the shared GAction window, and MethodAfterExecute reports the outcome. FHooked remembers
 * the method whose handlers capture this frame, so that the destructor can clear them.
 * FProgressStarted pairs the Start on GAction with its Stop, whether the run ends first or the
 * frame does.
 */
#include "gui/exchange/FRM_PublicationMethodExportSEP.h"

#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "exchange/publication/TG_SEPExport.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_SEPHint = 2376;         // This feature exports a query or group of objects. ...
constexpr quint16 QX_SEPOnlySEP1 = 10447;    // This function is only available for SEP1 data.
constexpr quint16 QX_IndividualFiles = 2247;  // Individual files
constexpr quint16 QX_SEPCatalogue = 2212;    // SEP-catalogue
constexpr quint16 QX_SEPCatalogueFile = 2219;  // SEP-catalogue file|*.*
constexpr quint16 QX_Folder = 1658;          // Folder
constexpr quint16 QX_PublicationCancelled = 2411;  // The publication was cancelled.
constexpr quint16 QX_ExportCompleted = 7321;  // Export sucessfully completed!
constexpr quint16 QX_SEP1Export = 2374;       // SEP1 export
constexpr quint16 QX_SEPMakeQuery = 2370;     // Make query
const QString kRecentFolderKey = QStringLiteral("ExportSEP");
}  // namespace

TGFRM_PublicationMethodExportSEP::TGFRM_PublicationMethodExportSEP(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(400, 150);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);
  LBHint = new TQuarloLabel(panel);
  LBHint->setObjectName(QStringLiteral("LBHint"));
  LBHint->setWordWrap(true);
  LBHint->setText(ResStr(QX_SEPHint) + u' ' + ResStr(QX_SEPOnlySEP1));
  layout->addWidget(LBHint);
  RBSingleFile = new TQuarloRadioButton(panel);
  RBSingleFile->setObjectName(QStringLiteral("RBSingleFile"));
  RBSingleFile->setText(ResStr(QX_IndividualFiles));
  layout->addWidget(RBSingleFile);
  RBCatalog = new TQuarloRadioButton(panel);
  RBCatalog->setObjectName(QStringLiteral("RBCatalog"));
  RBCatalog->setText(ResStr(QX_SEPCatalogue));
  layout->addWidget(RBCatalog);
  layout->addStretch(1);
  // A user's click only: the set-up checks a button without a click.
  QuarloConnect(RBSingleFile, &QAbstractButton::clicked, this, [this] { RBCatalogClick(); });
  // The two buttons share one handler because it reads the resulting state instead of the sender.
  // Qt has already unchecked the other button of the same parent when clicked is emitted.
  QuarloConnect(RBCatalog, &QAbstractButton::clicked, this, [this] { RBCatalogClick(); });
}

TGFRM_PublicationMethodExportSEP::~TGFRM_PublicationMethodExportSEP() {
  // The method outlives its frame: its events must not call into a frame that is gone.
  if (FHooked) {
    FHooked->OnBeforeExecute = nullptr;
    FHooked->OnAfterExecute = nullptr;
    FHooked->OnExportProgressBegin = nullptr;
    FHooked->OnExportProgress = nullptr;
    FHooked->OnExportProgressEnd = nullptr;
  }
  // With the end event cleared above, MethodProgressEnd can no longer close the progress window of
  // a run in hand, so it is stopped here.
  if (FProgressStarted && GAction) GAction->Stop();
}

TGClass_PublicationMethodExportSEP* TGFRM_PublicationMethodExportSEP::Method() const {
  return QuarloDynCast<TGClass_PublicationMethodExportSEP>(FPropQuarlo);
}

// Without a method of the right class the frame stays as built: no handler is hung in and neither
// button is checked.
void TGFRM_PublicationMethodExportSEP::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_PublicationMethodExportSEP* m = Method();
  if (!m) return;
  const TFrameSetup setup(FInSetup);
  m->OnBeforeExecute = [this](TGClass_PublicationMethod* s, bool& can) { MethodBeforeExecute(s, can); };
  m->OnAfterExecute = [this](TGClass_PublicationMethod* s) { MethodAfterExecute(s); };
  m->OnExportProgressBegin = [this](int n) { MethodProgressBegin(n); };
  m->OnExportProgress = [this](int done, int count, const QString& text) { MethodProgress(done, count, text); };
  m->OnExportProgressEnd = [this](TGClass_PublicationMethod* s) { MethodProgressEnd(s); };
  FHooked = m;
  if (m->GetExportType() == texpst_Catalog)
    RBCatalog->setChecked(true);
  else
    RBSingleFile->setChecked(true);
}

// Anything but a checked RBSingleFile counts as the catalogue, so the method gets one of the two
// types. Clicking the button that is already checked just stores the same type again.
void TGFRM_PublicationMethodExportSEP::RBCatalogClick() {
  TGClass_PublicationMethodExportSEP* m = Method();
  if (InSetup() || !m) return;
  m->SetExportTypeValue(RBSingleFile->isChecked() ? texpst_SingleFiles : texpst_Catalog);
}

void TGFRM_PublicationMethodExportSEP::MethodBeforeExecute(TGClass_PublicationMethod* Sender, bool& CanExecute) {
  // Refused until a destination is known: a wrong sender, a cancelled dialog or an unknown export
  // type leaves by return and the run does not start.
  CanExecute = false;
  auto* m = QuarloDynCast<TGClass_PublicationMethodExportSEP>(Sender);
  if (!m) return;
  QString destination;
  switch (m->GetExportType()) {
    case texpst_Catalog: {
      // Keeps the translated name before the bar and puts the catalogue's own pattern behind it:
      // "SEP-catalogue file|*.*" becomes "SEP-catalogue file|*.KHY".
      const QString filter = ResStr(QX_SEPCatalogueFile).section(u'|', 0, 0) + QStringLiteral("|*.KHY");
      if (!SaveFileDialogFilter(filter, destination, kRecentFolderKey, false)) return;
      break;
    }
    case texpst_SingleFiles:
      if (!SelectFolderDialog(ResStrColon(QX_Folder), destination, kRecentFolderKey, 1)) return;
      break;
    default:
      return;
  }
  // Written only after the dialog was accepted, so a cancelled one leaves the previous destination
  // in the method.
  m->OutputDestination = destination;
  CanExecute = true;
}

void TGFRM_PublicationMethodExportSEP::MethodAfterExecute(TGClass_PublicationMethod* Sender) {
  // The same Cancel flag that MethodProgress sets chooses the text; a null sender counts as a
  // completed run.
  const bool cancelled = Sender && Sender->Cancel;
  ShowMessageRes(cancelled ? QX_PublicationCancelled : QX_ExportCompleted, QX_SEP1Export, mtInformation);
}

void TGFRM_PublicationMethodExportSEP::MethodProgressBegin(int AMaxCount) {
  if (!GAction) return;
  // One step for the query and one for each object: the bar is full when the last object
  // is written.
  GAction->Start(QX_SEP1Export, AMaxCount + 1, 1);
  FProgressStarted = true;
  // The query's step is taken at once, before any object is reported. With 4 objects the range is
  // 5: this step makes 1, and the four calls of MethodProgress bring it to 5.
  GAction->IncProgressPosition();
  GAction->SetActionRes(QX_SEPMakeQuery);
}

// Called for each object. The counts are not needed, since the bar moves by one step per call and
// only the text changes.
void TGFRM_PublicationMethodExportSEP::MethodProgress(int ADoneCount, int ACount, const QString& AProgressText) {
  Q_UNUSED(ADoneCount);
  Q_UNUSED(ACount);
  if (GAction) GAction->SetActionTxtInc(AProgressText);
  // Cancel in the progress window stops the run after this object.
  if (TGClass_PublicationMethodExportSEP* m = FHooked) m->Cancel = ActionCancelRequested;
}

// The flag is cleared even when GAction is gone, so the destructor does not try to stop the same
// progress a second time.
void TGFRM_PublicationMethodExportSEP::MethodProgressEnd(TGClass_PublicationMethod* Sender) {
  Q_UNUSED(Sender);
  if (FProgressStarted && GAction) GAction->Stop();
  FProgressStarted = false;
}

void RegisterSEPExportFrames(TQuarloFrameClasses& Registry) {
  Registry.Register<TGFRM_PublicationMethodExportSEP>(TGClass_PublicationMethodExportSEP::StaticClass());
}
