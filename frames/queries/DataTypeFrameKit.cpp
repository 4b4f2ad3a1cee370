/*
 * Holds shared helpers for upper-case input fields and for two ready-made panels, one with a
 * missing-rights note and one with a collection frame.
 */
#include "frames/queries/DataTypeFrameKit.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "objectmodel/TG_StringResources.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloImages.h"

bool IsUpperAlnumText(const QString& AText) {
  // The ranges are compared directly, so letters outside A to Z fail even in upper case: "AB1"
  // passes, "Ab1" and "ÄB1" do not.
  for (QChar c : AText)
    if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
  return true;
}

bool ReplacedByUpperCase(QLineEdit* AEdit, const QString& AText) {
  const QString upper = AText.toUpper();
  // Equal texts end the recursion: "ab1" becomes "AB1", setText runs the handler again, and that
  // second call returns false here.
  if (upper == AText) return false;
  // Read before setText, which moves the caret to the end; otherwise typing in the middle of a
  // text would jump.
  const int cursor = AEdit->cursorPosition();
  AEdit->setText(upper);
  AEdit->setCursorPosition(cursor);
  return true;
}

TQuarloPanel* MakeNoSystemRightsPanel(QWidget* AParent, const QString& APanelName, int AWidth) {
  constexpr quint16 QX_NoSystemRights = 5250;
  constexpr quint16 QX_ContactAdministrator = 2909;
  auto* panel = FrameControl<TQuarloPanel>(AParent, APanelName, 0, 0, AWidth, 30);
  auto* image = FrameControl<TQuarloImage>(panel, QStringLiteral("img_NoSystemRights"), 8, 5, 20, 20);
  if (PropertyImages) image->setPixmap(PropertyImages->Pixmap(420));
  FrameLabel(panel, QStringLiteral("lbl_NoSystemRights"), ResStr(QX_NoSystemRights) + ResStr(QX_ContactAdministrator),
             34, 8);
  // The panel starts hidden, so the caller has to show it when the rights are missing.
  panel->hide();
  return panel;
}

TGFRM_Collection* AddBottomCollectionFrame(QWidget* AParent, QVBoxLayout* ALayout, TQuarloPanel*& ABottom) {
  ABottom = new TQuarloPanel(AParent);
  ABottom->setObjectName(QStringLiteral("pan_Bottom"));
  ALayout->addWidget(ABottom, 1);
  auto* frame = new TGFRM_Collection(ABottom);
  frame->setObjectName(QStringLiteral("CollectionFrame"));
  auto* inner = new QVBoxLayout(ABottom);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(frame);
  return frame;
}
