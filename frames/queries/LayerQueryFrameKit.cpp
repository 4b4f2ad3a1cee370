#include "frames/queries/LayerQueryFrameKit.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base/NumberText.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "base/SysErrors.h"
#include "gui/grid/DLG_SearchCodeDialog.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "ui/Quarlo.EditControls.h"

namespace {
constexpr quint16 QX_NoDictionary = 2737;
constexpr quint16 QX_LayerQueries = 4084;

TLayerQueryCodeSearch& CodeSearchHook() {
  static TLayerQueryCodeSearch hook;
  return hook;
}
}  // namespace

bool ReadLayerQueryIDList(const QString& AText, QList<quint32>& AIDs, QString& AError) {
  AIDs.clear();
  AError.clear();
  for (const QString& part : AText.split(u',')) {
    const QString item = Trim(part);
    if (item.isEmpty()) continue;
    qint32 value = 0;
    if (!TryStrToIntText(item, value)) {
      AIDs.clear();
      AError = QStringLiteral("'%1' is not a valid integer value").arg(item);
      return false;
    }
    AIDs << quint32(value);
  }
  return true;
}

QString LayerQueryIDListText(const TGClass_IDList* AList) { return AList ? AList->GetSeparatedIDs(u',') : QString(); }

TGClass_SVQ_LayerQuery* ParentLayerQuery(const TG_Quarlo* AObject) {
  return AObject ? ParentAs<TGClass_SVQ_LayerQuery>(AObject) : nullptr;
}

TGClass_Dictionary* LayerQueryFieldDictionary(const TGClass_SVQ_LayerQuery* AQuery, const QString& AField) {
  const TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
  if (!AQuery || !defs || AField.isEmpty()) return nullptr;
  return defs->GetSVQClauselFieldDictionary(AQuery->LayerTabDesc(), AField);
}

void SetLayerQueryCodeSearch(TLayerQueryCodeSearch ASearch) { CodeSearchHook() = std::move(ASearch); }

bool RunLayerQueryCodeSearch(TGClass_Dictionary& ADictionary, const QString& AText, QString& ACode) {
  if (CodeSearchHook()) return CodeSearchHook()(ADictionary, AText, ACode);
  return SearchDictionaryCodeSimple(&ADictionary, AText, 0, ACode);
}

void LayerQueryCodeSearch(TGClass_Dictionary* ADictionary, QWidget& AEdit) {
  if (!ADictionary) {
    ShowMessageRes(QX_NoDictionary, QX_LayerQueries, mtInformation);
    return;
  }
  auto* line = qobject_cast<QLineEdit*>(&AEdit);
  auto* memo = qobject_cast<QPlainTextEdit*>(&AEdit);
  const QString text = line ? line->text() : (memo ? memo->toPlainText() : QString());
  QString code;
  if (!RunLayerQueryCodeSearch(*ADictionary, text, code)) return;
  const QString joined = text.isEmpty() ? code : text + u',' + code;
  if (line) line->setText(joined);
  if (memo) memo->setPlainText(joined);
}

// --- the option with a wrapped caption ---

namespace {
class TOptionCaption : public TQuarloLabel {
 public:
  TOptionCaption(QWidget* AParent, QAbstractButton* AOption) : TQuarloLabel(AParent), FOption(AOption) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* AEvent) override {
    TQuarloLabel::mouseReleaseEvent(AEvent);
    if (FOption->isEnabled()) {
      FOption->setFocus(Qt::MouseFocusReason);
      FOption->click();
    }
  }

 private:
  QAbstractButton* FOption;
};
}  // namespace

TLayerQueryOption::TLayerQueryOption(QWidget* AParent) : TQuarloRadioButton(AParent) {
  Caption = new TOptionCaption(AParent, this);
  Caption->setWordWrap(true);
  Caption->setTextFormat(Qt::PlainText);
}

QString TLayerQueryOption::Text() const { return Caption->text(); }

void TLayerQueryOption::SetText(const QString& AText) {
  Caption->setText(AText);
  setAccessibleName(AText);
  Caption->setObjectName(objectName() + QStringLiteral("Caption"));
}

void TLayerQueryOption::setVisible(bool AVisible) {
  TQuarloRadioButton::setVisible(AVisible);
  Caption->setVisible(AVisible);
}

void TLayerQueryOption::changeEvent(QEvent* AEvent) {
  TQuarloRadioButton::changeEvent(AEvent);
  if (AEvent->type() == QEvent::EnabledChange) Caption->setEnabled(isEnabled());
}

// --- the compared values ----------------------------------------------------------------------

namespace {
const QString kComparedRed = QStringLiteral("color: rgb(255, 0, 0);");

// The option's wrapped caption is marked with it.
QList<QWidget*> MarkedWidgets(QWidget* AControl) {
  QList<QWidget*> widgets{AControl};
  if (auto* option = qobject_cast<TLayerQueryOption*>(AControl)) widgets << option->Caption;
  return widgets;
}
}  // namespace

void TLayerQueryCompareMarks::Add(QWidget* AControl, int ATag, TValue AValue) {
  if (!AControl) return;
  AControl->setProperty("Tag", ATag);
  FEntries.append({AControl, ATag, std::move(AValue)});
}

void TLayerQueryCompareMarks::Mark(const TQ3PropertyFrame& AFrame, TG_Quarlo* AObject) const {
  TG_Quarlo* other = nullptr;
  if (AObject && AFrame.ShowCompareFrame() && AObject->Compare_CompareInfo()) {
    other = AObject->Compare_CompareInfo()->CompareClass();
    if (other && other->ClassType() != AObject->ClassType()) other = nullptr;
  }
  for (const TEntry& e : FEntries) {
    if (!e.Control) continue;
    bool differs = false;
    if (other) {
      if (e.Value)
        differs = e.Value(AObject) != e.Value(other);
      else
        differs = !AObject->GetPropertyValueVariant(e.Tag).SameValue(other->GetPropertyValueVariant(e.Tag));
    }
    for (QWidget* w : MarkedWidgets(e.Control)) {
      w->setStyleSheet(differs ? kComparedRed : QString());
      w->setProperty("ComparedDiffers", differs);
    }
  }
}

TLayerQueryCompareMarks::TValue TLayerQueryCompareMarks::ChildValue(int AChild, int AProp) {
  return [AChild, AProp](TG_Quarlo* AObject) {
    TG_Quarlo* child = AObject ? AObject->GetChildObject(AChild) : nullptr;
    return child ? child->GetPVString(AProp) : QString();
  };
}

TLayerQueryCompareMarks::TValue TLayerQueryCompareMarks::IDListValue(int AChild) {
  return [AChild](TG_Quarlo* AObject) {
    return LayerQueryIDListText(AObject ? QuarloDynCast<TGClass_IDList>(AObject->GetChildObject(AChild)) : nullptr);
  };
}

QList<QWidget*> TLayerQueryCompareMarks::Marked() const {
  QList<QWidget*> marked;
  for (const TEntry& e : FEntries)
    if (e.Control && e.Control->property("ComparedDiffers").toBool()) marked << e.Control;
  return marked;
}

// --- the frame base --------------------------------------------------------------------------

TGFRM_SVQ_Frame::TGFRM_SVQ_Frame(QWidget* AOwner, int ADesignHeight) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, ADesignHeight);
  Column = new QVBoxLayout(FramePanel);
  Column->setContentsMargins(8, 8, 8, 8);
  Column->setSpacing(6);
}

void TGFRM_SVQ_Frame::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  CompareMarks.Mark(*this, FPropQuarlo);
}

void TGFRM_SVQ_Frame::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  FramePanel->setGeometry(rect());
}

namespace {
void Place(QBoxLayout* ALayout, QWidget* AWidget, int AIndent) {
  if (AIndent <= 0) {
    ALayout->addWidget(AWidget);
    return;
  }
  auto* row = new QHBoxLayout;
  row->addSpacing(AIndent);
  row->addWidget(AWidget, 1);
  ALayout->addLayout(row);
}
}  // namespace

TQuarloLabel* TGFRM_SVQ_Frame::AddCaption(const QString& AName, const QString& AText, QBoxLayout* ALayout, int AIndent) {
  auto* label = new TQuarloLabel(FramePanel);
  label->setObjectName(AName);
  label->setText(AText);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  Place(ALayout ? ALayout : Column, label, AIndent);
  return label;
}

TLayerQueryOption* TGFRM_SVQ_Frame::AddOption(QButtonGroup* AGroup, const QString& AName, const QString& AText,
                                              QBoxLayout* ALayout, int AIndent) {
  auto* option = new TLayerQueryOption(FramePanel);
  option->setObjectName(AName);
  option->SetText(AText);
  if (AGroup) AGroup->addButton(option);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  if (AIndent > 0) row->addSpacing(AIndent);
  row->addWidget(option, 0, Qt::AlignTop);
  row->addWidget(option->Caption, 1);
  (ALayout ? ALayout : Column)->addLayout(row);
  return option;
}

TQuarloEdit* TGFRM_SVQ_Frame::AddEdit(const QString& AName, QBoxLayout* ALayout, int AIndent) {
  auto* edit = new TQuarloEdit(FramePanel);
  edit->setObjectName(AName);
  Place(ALayout ? ALayout : Column, edit, AIndent);
  return edit;
}

void TGFRM_SVQ_Frame::AddNameRow(quint16 ACaption, TQuarloLabel*& ALabel, TQuarloEdit*& AEdit) {
  auto* row = new QHBoxLayout;
  ALabel = LayerQueryLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(ACaption));
  AEdit = new TQuarloEdit(FramePanel);
  AEdit->setObjectName(QStringLiteral("EDName"));
  row->addWidget(ALabel);
  row->addWidget(AEdit, 1);
  Column->addLayout(row);
}

QButtonGroup* TGFRM_SVQ_Frame::NewGroup() {
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  return group;
}

TQuarloListView* TGFRM_SVQ_Frame::AddReferenceList(const QString& AName, const QString& ACaption, QBoxLayout* ALayout) {
  auto* list = new TQuarloListView(FramePanel);
  list->setObjectName(AName);
  list->setColumnCount(2);
  list->setHeaderLabels({ACaption, QStringLiteral("ID")});
  list->setRootIsDecorated(false);
  list->setSortingEnabled(false);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->header()->setSectionsClickable(true);
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list->setColumnWidth(1, 70);
  list->setMinimumHeight(90);
  QuarloConnect(list->header(), &QHeaderView::sectionClicked, list, [list](int AColumn) { list->ExecuteCompareID(AColumn); });
  (ALayout ? ALayout : Column)->addWidget(list, 1);
  return list;
}

void TGFRM_SVQ_Frame::FillReferenceList(TQuarloListView* AList, const TG_Quarlo* ACollection) {
  AList->clear();
  if (!ACollection) return;
  for (TG_Quarlo* item : ItemsOf<TG_Quarlo>(ACollection)) {
    auto* row = new QTreeWidgetItem(AList);
    row->setText(0, item->GetUserClassName());
    row->setText(1, QString::number(item->GetPVVariant(1).AsInt32()));
    row->setToolTip(0, row->text(0));
  }
  AList->ExecuteCompareID(0);
}

void TGFRM_SVQ_Frame::BindIDList(TQuarloEdit* AEdit, std::function<TGClass_IDList*()> AList) {
  AEdit->Notify()->SetOnRefreshValidationImage([](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) {
    QList<quint32> ids;
    QString error;
    if (ReadLayerQueryIDList(AText, ids, error)) return;
    AImageIndex = LayerQueryIDListInvalidImage;
    AHint = error;
  });
  QuarloConnect(AEdit, &TQuarloCustomEdit::TextChanged, this, [this, AEdit, AList] {
    TGClass_IDList* list = AList();
    if (InSetup() || !list) return;
    QList<quint32> ids;
    QString error;
    // A text with an item that is no integer keeps the list as it was (storing the ids before
    // that item would lose those after it) and raises the conversion error for the error box.
    if (!ReadLayerQueryIDList(AEdit->text(), ids, error)) throw EConvertError(error);
    list->FreeAll();
    for (const quint32 id : ids) list->AddID(id);
  });
}

namespace {
class TCodeKeys : public QObject {
 public:
  TCodeKeys(QObject* AParent, std::function<void()> AOnF2, std::function<void()> AOnF3)
      : QObject(AParent), FOnF2(std::move(AOnF2)), FOnF3(std::move(AOnF3)) {}

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(AEvent)->key();
      if (key == Qt::Key_F2 && FOnF2) {
        FOnF2();
        return true;
      }
      if (key == Qt::Key_F3 && FOnF3) {
        FOnF3();
        return true;
      }
    }
    return QObject::eventFilter(AWatched, AEvent);
  }

 private:
  std::function<void()> FOnF2;
  std::function<void()> FOnF3;
};
}  // namespace

void InstallLayerQueryCodeKeys(QWidget* AEdit, std::function<void()> AOnF2, std::function<void()> AOnF3) {
  AEdit->installEventFilter(new TCodeKeys(AEdit, std::move(AOnF2), std::move(AOnF3)));
}

TQuarloLabel* LayerQueryLabel(QWidget* AParent, const QString& AName, const QString& AText) {
  auto* label = new TQuarloLabel(AParent);
  label->setObjectName(AName);
  label->setText(AText);
  return label;
}

TQuarloSpeedButton* LayerQueryImageButton(QWidget* AParent, const QString& AName, qint32 AImage, const QString& AHint) {
  auto* button = new TQuarloSpeedButton(AParent);
  button->setObjectName(AName);
  button->SetImageIndex(AImage);
  button->setToolTip(AHint);
  button->setFixedSize(24, 24);
  return button;
}
