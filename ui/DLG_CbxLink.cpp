/*
 * Shows a modal message with a check box and a clickable link, and answers the box's state.
 * ShowCheckBoxLinkDialog fills the dialog's public members, runs it and reads TheBool, which
 * ButtonOKClick sets just before accepting. A click on the link label passes through eventFilter
 * to DoLinkClick, where QuarloLinkUrl decides whether the address gets opened.
 */
#include "ui/DLG_CbxLink.h"

#include <QDir>
#include <QEvent>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_OK = 1651;
}  // namespace

QUrl QuarloLinkUrl(const QString& AAddress) {
  const QString address = AAddress.trimmed();
  if (address.isEmpty()) return {};
  // A drive path ("C:\...") or an absolute path is a local document.
  if (QDir::isAbsolutePath(address) || (address.size() > 2 && address.at(1) == QLatin1Char(':') &&
                                        (address.at(2) == QLatin1Char('\\') || address.at(2) == QLatin1Char('/'))))
    return QUrl::fromLocalFile(address);
  // An address with no scheme, such as a bare host name, can parse as a valid relative URL, so
  // validity alone is not enough: its empty scheme fails the test below and the result is an empty
  // URL.
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid()) return {};
  const QString scheme = url.scheme().toLower();
  if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty()) return url;
  return {};
}

TDlgCbxLink::TDlgCbxLink(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgCbxLink"));
  auto* layout = new QVBoxLayout(this);
  Lbl = new TQuarloLabel(this);
  Lbl->setObjectName(QStringLiteral("Lbl"));
  Lbl->setWordWrap(true);
  Lbl->setMinimumWidth(320);
  lbl_Link = new TQuarloLabel(this);
  lbl_Link->setObjectName(QStringLiteral("lbl_Link"));
  lbl_Link->setCursor(Qt::PointingHandCursor);
  lbl_Link->setTextFormat(Qt::PlainText);
  QFont linkFont = lbl_Link->font();
  linkFont.setUnderline(true);
  lbl_Link->setFont(linkFont);
  QPalette linkPalette = lbl_Link->palette();
  linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  lbl_Link->setPalette(linkPalette);
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  cbx = new TQuarloCheckBox(this);
  cbx->setObjectName(QStringLiteral("cbx"));
  layout->addWidget(Lbl);
  layout->addWidget(lbl_Link);
  layout->addWidget(cbx);
  layout->addWidget(ButtonOK, 0, Qt::AlignRight);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlgCbxLink::ButtonOKClick);
  // Routes the label's mouse events through eventFilter, which is how a click reaches DoLinkClick.
  lbl_Link->installEventFilter(this);
}

void TDlgCbxLink::DoLinkClick() {
  const QUrl url = QuarloLinkUrl(FLinkAddress);
  if (url.isValid()) QuarloDialogs().OpenUrl(url);
}

void TDlgCbxLink::ButtonOKClick() {
  // Must be set before accept, since the caller reads TheBool once the modal run has ended.
  TheBool = cbx->isChecked();
  accept();
}

bool TDlgCbxLink::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == lbl_Link && Event->type() == QEvent::MouseButtonRelease) {
    DoLinkClick();
    return true;
  }
  return TQuarloDlgForm::eventFilter(Watched, Event);
}

bool ShowCheckBoxLinkDialog(const QString& Caption, const QString& CheckBoxCaption, const QString& Text,
                            const QString& LinkText, const QString& LinkAddress, bool Checked) {
  TDlgCbxLink dialog;
  dialog.setWindowTitle(Caption);
  dialog.cbx->setText(CheckBoxCaption);
  dialog.cbx->setChecked(Checked);
  dialog.Lbl->setText(Text);
  dialog.lbl_Link->setText(LinkText);
  dialog.FLinkAddress = LinkAddress;
  // The size depends on the texts and the centred position on the size, so these calls follow the
  // setters in this order.
  dialog.adjustSize();
  dialog.MoveToParentCenter();
  // With Checked true, clearing the box and pressing OK gives false; clearing it and closing the
  // window gives true.
  if (RunQuarloModal(dialog) == QDialog::Accepted) return dialog.TheBool;
  return Checked;
}
