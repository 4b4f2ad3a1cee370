#pragma once
// What the layer-query frames share: the frame base with its column of controls, word-wrapped
// caption texts, the reference list of a query's classifications or packets, the identifier
// list edits, and the dictionary of a clause's field with the two dictionary buttons.
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QBoxLayout;
class QButtonGroup;
class QVBoxLayout;
class TGClass_Dictionary;
class TGClass_IDList;
class TGClass_SVQ_LayerQuery;
class TQuarloEdit;

// The validation image beside an identifier list that does not read.
inline constexpr int LayerQueryIDListInvalidImage = 93;

// The identifiers of an identifier list text, read whole: items split at ",", trimmed, empty
// ones skipped, each a whole number. False with the conversion error of the first item that
// is none; AIDs then holds nothing.
bool ReadLayerQueryIDList(const QString& AText, QList<quint32>& AIDs, QString& AError);
// The identifiers joined by "," without blanks.
QString LayerQueryIDListText(const TGClass_IDList* AList);

// The nearest layer query above the object; nullptr when there is none.
TGClass_SVQ_LayerQuery* ParentLayerQuery(const TG_Quarlo* AObject);
// The dictionary of a clause field of the query's layer table; nullptr without query, field
// or dictionary.
TGClass_Dictionary* LayerQueryFieldDictionary(const TGClass_SVQ_LayerQuery* AQuery, const QString& AField);
// The code search for a line edit or a memo: a confirmed code is appended after "," (or is
// the text when it was empty); without a dictionary the information 2737.
void LayerQueryCodeSearch(TGClass_Dictionary* ADictionary, QWidget& AEdit);
// The code search as the program runs it (the dictionary search dialog); tests replace it.
// It answers the chosen code for the dictionary and the edit's text.
using TLayerQueryCodeSearch = std::function<bool(TGClass_Dictionary& ADictionary, const QString& AText, QString& ACode)>;
void SetLayerQueryCodeSearch(TLayerQueryCodeSearch ASearch);
bool RunLayerQueryCodeSearch(TGClass_Dictionary& ADictionary, const QString& AText, QString& ACode);

// An option whose caption wraps to the width it has: the round button and, beside it, its
// text; a click on the text chooses the option, and the text is enabled and shown with it.
class TLayerQueryOption : public TQuarloRadioButton {
  Q_OBJECT
 public:
  explicit TLayerQueryOption(QWidget* AParent);
  QString Text() const;
  void SetText(const QString& AText);
  TQuarloLabel* Caption;
  void setVisible(bool AVisible) override;

 protected:
  void changeEvent(QEvent* AEvent) override;
};

// The controls of a frame with the property each shows: its Tag holds the property number,
// and after a comparison (ShowCompareFrame) a control whose value differs from that of the
// compared object of the same class is shown with a red font (colour 255).
class TLayerQueryCompareMarks {
 public:
  // The value a control shows, read from the edited object (or from the compared one).
  using TValue = std::function<QString(TG_Quarlo* AObject)>;
  // AControl shows property ATag of the object; AValue reads the shown value where it is not
  // that property's plain value (a child's property, an identifier list).
  void Add(QWidget* AControl, int ATag, TValue AValue = {});
  // The text of property AProp of the object's child AChild; the text of the identifier
  // list that is the object's child AChild.
  static TValue ChildValue(int AChild, int AProp);
  static TValue IDListValue(int AChild);
  // Clears the red fonts, then marks the differing controls of AFrame's object.
  void Mark(const TQ3PropertyFrame& AFrame, TG_Quarlo* AObject) const;
  // The controls shown in red by the last Mark.
  QList<QWidget*> Marked() const;

 private:
  struct TEntry {
    QPointer<QWidget> Control;
    int Tag;
    TValue Value;
  };
  QList<TEntry> FEntries;
};

// The base of the layer-query frames: a frame panel over the whole frame holding a column of
// controls (Column) that grows with the frame; captions wrap to its width.
class TGFRM_SVQ_Frame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  TGFRM_SVQ_Frame(QWidget* AOwner, int ADesignHeight);
  // Also marks the values that differ from the compared object's (CompareMarks).
  void SetupEdits() override;
  TQuarloPanel* FramePanel;
  TLayerQueryCompareMarks CompareMarks;

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  QVBoxLayout* Column;

  // A word-wrapped text of the column (or of ALayout), named as given.
  TQuarloLabel* AddCaption(const QString& AName, const QString& AText, QBoxLayout* ALayout = nullptr, int AIndent = 0);
  // An option of the column (or of ALayout) in AGroup.
  TLayerQueryOption* AddOption(QButtonGroup* AGroup, const QString& AName, const QString& AText,
                                QBoxLayout* ALayout = nullptr, int AIndent = 0);
  TQuarloEdit* AddEdit(const QString& AName, QBoxLayout* ALayout = nullptr, int AIndent = 0);
  // The row of the name: LBName with the message and a colon, then EDName.
  void AddNameRow(quint16 ACaption, TQuarloLabel*& ALabel, TQuarloEdit*& AEdit);
  QButtonGroup* NewGroup();
  // A read-only list of names and identifiers (column 0 caption, column 1 "ID"), sorted by
  // text; a click on a column header orders the rows by that column.
  TQuarloListView* AddReferenceList(const QString& AName, const QString& ACaption, QBoxLayout* ALayout = nullptr);
  // The list filled with the items of the collection: their names and identifiers (property 1).
  static void FillReferenceList(TQuarloListView* AList, const TG_Quarlo* ACollection);
  // The edit stores the list whole after each keystroke outside setup; a text that does not
  // read leaves the list and shows image 93 with the conversion error.
  void BindIDList(TQuarloEdit* AEdit, std::function<TGClass_IDList*()> AList);
};

// F2 and F3 in the edit run the two actions (the code search and the wildcard code dialog).
void InstallLayerQueryCodeKeys(QWidget* AEdit, std::function<void()> AOnF2, std::function<void()> AOnF3);
// A plain label named as given.
TQuarloLabel* LayerQueryLabel(QWidget* AParent, const QString& AName, const QString& AText);
// A small button with an image of the program list and a hint.
TQuarloSpeedButton* LayerQueryImageButton(QWidget* AParent, const QString& AName, qint32 AImage, const QString& AHint);
