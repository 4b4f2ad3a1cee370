#include "methods/MethodFormParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/QuarloImages.h"

QIcon MethodPicture(int AIndex) {
  if (!MethodImages48) CreateGlobalImages();
  if (!MethodImages48 || AIndex < 0 || AIndex >= MethodImages48->Count()) return {};
  return MethodImages48->Icon(AIndex);
}

QPixmap MethodPicturePixmap(int AIndex, int ASize) {
  const QIcon icon = MethodPicture(AIndex);
  return icon.isNull() ? QPixmap() : icon.pixmap(ASize, ASize);
}

QHBoxLayout* NewMethodButtonRow(QWidget* AParent, std::initializer_list<QPushButton**> AButtons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton** button : AButtons) {
    *button = new QPushButton(AParent);
    row->addWidget(*button);
  }
  return row;
}

QHBoxLayout* NewMethodHead(QWidget* AParent, QLabel*& AIcon, QLabel*& AHelp, QLabel** ACaption) {
  auto* head = new QHBoxLayout;
  AIcon = new QLabel(AParent);
  AIcon->setFixedSize(32, 32);
  head->addWidget(AIcon, 0, Qt::AlignTop);
  AHelp = new QLabel(AParent);
  AHelp->setWordWrap(true);
  if (!ACaption) {
    head->addWidget(AHelp, 1);
    return head;
  }
  auto* text = new QVBoxLayout;
  *ACaption = new QLabel(AParent);
  QFont bold = (*ACaption)->font();
  bold.setBold(true);
  (*ACaption)->setFont(bold);
  text->addWidget(*ACaption);
  text->addWidget(AHelp);
  head->addLayout(text, 1);
  return head;
}

QGroupBox* NewMethodFileChoice(QWidget* AParent, std::initializer_list<QPushButton**> AButtons,
                               QLabel*& AChoiceLabel, QLabel*& ASelected) {
  auto* box = new QGroupBox(AParent);
  auto* layout = new QVBoxLayout(box);
  auto* buttons = new QHBoxLayout;
  for (QPushButton** button : AButtons) {
    *button = new QPushButton(box);
    buttons->addWidget(*button);
  }
  buttons->addStretch();
  layout->addLayout(buttons);
  auto* choice = new QHBoxLayout;
  AChoiceLabel = new QLabel(box);
  ASelected = new QLabel(box);
  ASelected->setTextInteractionFlags(Qt::TextSelectableByMouse);
  choice->addWidget(AChoiceLabel);
  choice->addWidget(ASelected, 1);
  layout->addLayout(choice);
  return box;
}
