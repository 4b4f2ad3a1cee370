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

QLabel* NewMethodCaption(QWidget* AParent, TMethodCaption AStyle) {
  auto* caption = new QLabel(AParent);
  QFont font = caption->font();
  font.setBold(true);
  if (AStyle == TMethodCaption::Underlined) font.setUnderline(true);
  caption->setFont(font);
  return caption;
}

QLabel* NewMethodText(QWidget* AParent, bool ABold) {
  auto* text = ABold ? NewMethodCaption(AParent) : new QLabel(AParent);
  text->setWordWrap(true);
  return text;
}

void AddMethodCaptionAndHelp(QBoxLayout* ALayout, QWidget* AParent, QLabel*& ACaption, QLabel*& AHelp,
                             TMethodCaption AStyle) {
  ACaption = NewMethodCaption(AParent, AStyle);
  ALayout->addWidget(ACaption);
  AHelp = NewMethodText(AParent);
  ALayout->addWidget(AHelp);
}

QHBoxLayout* NewMethodHead(QWidget* AParent, QLabel*& AIcon, QLabel*& AHelp, QLabel** ACaption,
                           TMethodCaption ACaptionStyle) {
  auto* head = new QHBoxLayout;
  AIcon = new QLabel(AParent);
  AIcon->setFixedSize(32, 32);
  head->addWidget(AIcon, 0, Qt::AlignTop);
  AHelp = NewMethodText(AParent);
  if (!ACaption) {
    head->addWidget(AHelp, 1);
    return head;
  }
  auto* text = new QVBoxLayout;
  *ACaption = NewMethodCaption(AParent, ACaptionStyle);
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

QString WithColon(const QString& AText) { return AText.endsWith(u':') ? AText : AText + u':'; }

namespace {
QString FolderKey(QString AFolder) {
  AFolder = AFolder.trimmed();
  while (AFolder.size() > 1 && (AFolder.endsWith(u'/') || AFolder.endsWith(u'\\'))) AFolder.chop(1);
  return AFolder;
}
}  // namespace

bool SameFolderName(const QString& A, const QString& B) {
  return FolderKey(A).compare(FolderKey(B), Qt::CaseInsensitive) == 0;
}

bool FolderListed(const QString& AFolders, const QString& AFolder) {
  for (const QString& f : AFolders.split(u';'))
    if (!f.trimmed().isEmpty() && SameFolderName(f, AFolder)) return true;
  return false;
}
