#pragma once
// The style editor of a map layer: one control for each key of the layer's parameter list
// that the map draws from (the renderer's colours and sizes, the legend's switches and
// caption), grouped by area, line, marker and legend. Every other line of the list is shown
// as it stands below the groups and written back unchanged.
//
// The values are outside text (a stored layout): a value the map cannot read shows the
// control's default, which is what the map draws, and its line is rewritten only when the
// user sets the control to another value. A key whose control ends where it started keeps
// its line byte for byte.
#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

#include "gis/kit/GISKit.h"

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TQuarloGDIComboBox;

enum class TEGISStyleControl { Colour, Size, Check, Text };
enum class TEGISStyleGroup { Area, Line, Marker, Legend };

struct TEGISStyleKey {
  const char* Key;
  TEGISStyleGroup Group;
  TEGISStyleControl Control;
  quint16 Caption;  // the message the control's label or check box shows
  // Sizes: the range in pixels (on the screen a size in twips is shown in pixels at 96 dpi).
  qint32 Minimum = 0, Maximum = 0;
};

// The edited keys in the order the dialog shows them.
const QList<TEGISStyleKey>& EGISStyleKeys();
// The entry of Key (names without regard to case); nullptr for a key the editor leaves as text.
const TEGISStyleKey* EGISStyleKey(const QString& Key);

// What the control of Key shows for its stored text (Present false: the key is absent):
// Colour a TColorRef (quint32, 0x00BBGGRR), Size pixels (int), Check bool, Text QString.
// Absent or unreadable: the value the map draws then.
QVariant EGISStyleShownValue(const TEGISStyleKey& Key, const QString& Text, bool Present);
// The stored text of a control value: colours "$BBGGRR", sizes in pixels as negative numbers
// (0 stays 0), switches "1" or "0" (the layer's own switch, HideFromLegend, is shown as
// "Show in legend": checked writes "0").
QString EGISStyleValueText(const TEGISStyleKey& Key, const QVariant& Value);

class TDlgEGISLayerStyle : public QDialog {
  Q_OBJECT
 public:
  // Shows Params (which stays as it is).
  explicit TDlgEGISLayerStyle(const TGISLayerParams& Params, QWidget* Owner = nullptr);

  // The parameter list with the controls' values: the starting list, in which only the keys
  // whose control shows another value than at the start are set.
  TGISLayerParams Result() const;
  // The control's present value (as EGISStyleShownValue answers).
  QVariant ControlValue(const TEGISStyleKey& Key) const;

  // The control of Key (its object name is the key), nullptr for a key the editor has none for.
  QWidget* Control(const QString& Key) const;
  QPlainTextEdit* OtherLines() const { return FOtherLines; }

 private:
  struct TEntry {
    const TEGISStyleKey* Key;
    QWidget* Control;
    QVariant Shown;
  };
  TGISLayerParams FParams;
  QList<TEntry> FEntries;
  QPlainTextEdit* FOtherLines = nullptr;
};
