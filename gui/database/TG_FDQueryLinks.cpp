// Controls bound to the fields of a query.
#include "gui/database/TG_FDQueryLinks.h"

#include <QComboBox>
#include <QDataWidgetMapper>
#include <QHash>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "project/TG_FDQuery.h"
#include "ui/QuarloConnect.h"

namespace {
// The mapper is not kept in a variable: NeedMapper and QueryLinkMapper find it by this name among
// the direct children of the bind source.
const char* const kMapperName = "QuarloQueryLinks";

// The mapper's delegate: lookup combo boxes take and give codes, every other control its
// user property.
class TQuarloLinkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The combo box pointer serves as a key only. It is removed when the box is destroyed, so that a
  // later combo box at the same address is not mistaken for a lookup.
  void AddLookup(QComboBox* ACombo, TQuarloDictionaryHelper* AHelper) {
    FLookups.insert(ACombo, AHelper);
    QuarloConnect(ACombo, &QObject::destroyed, this, [this, ACombo] { FLookups.remove(ACombo); });
  }

  void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override {
    if (auto* combo = qobject_cast<QComboBox*>(AEditor)) {
      if (TQuarloDictionaryHelper* helper = FLookups.value(combo)) {
        // The row found for the code can be used as the combo box index because the box shows the
        // helper's bind source as its model.
        combo->setCurrentIndex(helper->FindCode(AIndex.data(Qt::EditRole).toString()));
        return;
      }
    }
    QStyledItemDelegate::setEditorData(AEditor, AIndex);
  }
  void setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override {
    if (auto* combo = qobject_cast<QComboBox*>(AEditor)) {
      if (TQuarloDictionaryHelper* helper = FLookups.value(combo)) {
        const int row = combo->currentIndex();
        // Column 0 holds the code, column 1 the text shown. With nothing selected an empty string
        // is written to the field.
        const QString code = row < 0 ? QString() : helper->BindSourceDB()->index(row, 0).data(Qt::EditRole).toString();
        AModel->setData(AIndex, code, Qt::EditRole);
        return;
      }
    }
    QStyledItemDelegate::setModelData(AEditor, AModel, AIndex);
  }

 private:
  QHash<QComboBox*, TQuarloDictionaryHelper*> FLookups;
};

QDataWidgetMapper* NeedMapper(TGFDQuery& AQuery) {
  TQuarloMemTableBindSource& source = AQuery.NeedBindSource();
  if (auto* mapper = source.findChild<QDataWidgetMapper*>(QLatin1String(kMapperName), Qt::FindDirectChildrenOnly))
    return mapper;
  // Being a child of the bind source, the mapper is deleted with it, and its delegate, a child of
  // the mapper, goes too.
  auto* mapper = new QDataWidgetMapper(&source);
  mapper->setObjectName(QLatin1String(kMapperName));
  mapper->setModel(&source);
  mapper->setItemDelegate(new TQuarloLinkDelegate(mapper));
  mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
  QuarloConnect(&source, &TQuarloMemTableBindSource::CurrentRecordChanged, mapper,
                   [mapper](int ARow) { mapper->setCurrentIndex(ARow); });
  // A reset invalidates the mapper's position, so it is set again from the query. The lambda holds
  // a reference to AQuery, which therefore has to outlive these resets.
  QuarloConnect(&source, &QAbstractItemModel::modelReset, mapper,
                   [mapper, &AQuery] { mapper->setCurrentIndex(AQuery.GetRecNo()); });
  mapper->setCurrentIndex(AQuery.GetRecNo());
  return mapper;
}
}  // namespace

QDataWidgetMapper* QueryLinkMapper(const TGFDQuery& AQuery) {
  TQuarloMemTableBindSource* source = AQuery.BindSourceDB();
  return source ? source->findChild<QDataWidgetMapper*>(QLatin1String(kMapperName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void AddComponentLink(TGFDQuery& AQuery, QWidget* AComponent, const QString& ABindingFieldName) {
  if (!AComponent) return;
  QDataWidgetMapper* mapper = NeedMapper(AQuery);
  const int column = AQuery.FindField(ABindingFieldName);
  if (column < 0) return;
  mapper->addMapping(AComponent, column);
  // addMapping does not fill the widget. Setting the index, even to the same row, loads the mapped
  // controls from the record.
  mapper->setCurrentIndex(AQuery.GetRecNo());
  // AutoSubmit by itself waits for Enter or the loss of focus. textEdited fires only for the
  // user's typing, so filling the edit from the record does not write back.
  if (auto* edit = qobject_cast<QLineEdit*>(AComponent))
    QuarloConnect(edit, &QLineEdit::textEdited, mapper, [mapper] { mapper->submit(); });
}

void AddLookupComponentLink(TGFDQuery& AQuery, QComboBox* AComponent, const QString& ABindingFieldName,
                            const TGClass_Dictionary& ADictionary) {
  if (!AComponent) return;
  QDataWidgetMapper* mapper = NeedMapper(AQuery);
  TQuarloDictionaryHelper& helper = AQuery.AddDictionaryHelper(ADictionary, ABindingFieldName);
  AComponent->setModel(helper.BindSourceDB());
  AComponent->setModelColumn(1);  // "DisplayName"
  const int column = AQuery.FindField(ABindingFieldName);
  if (column < 0) return;
  // The cast holds because NeedMapper gives its mappers this delegate. The lookup must be known
  // before setCurrentIndex below, which already fills the box through setEditorData.
  static_cast<TQuarloLinkDelegate*>(mapper->itemDelegate())->AddLookup(AComponent, &helper);
  mapper->addMapping(AComponent, column);
  mapper->setCurrentIndex(AQuery.GetRecNo());
  // activated is emitted for a choice by the user, not when setEditorData changes the index.
  QuarloConnect(AComponent, &QComboBox::activated, mapper, [mapper] { mapper->submit(); });
}
