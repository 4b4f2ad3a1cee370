/*
 * Turns a map layer's parameter list into a form and the edited form back into a list. The key
 * table drives both ways: the constructor builds one control per row, fills it through
 * EGISStyleShownValue and remembers the value shown. Result compares each control with that
 * remembered value and sends only the differing ones through EGISStyleValueText. Colour texts and
 * default looks are obtained by running TGISLayerParams and TGISLayerLook on throwaway objects, so
 * the dialog has no colour syntax of its own.
 */
#include "frames/pages/FRM_DLG_EGISLayerStyle.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "gui/graphics/TG_GDIComboBox.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "ui/QuarloConnect.h"

namespace {
constexpr quint16 QX_LayerProperties = 4874, QX_Area = 3977, QX_Line = 1027, QX_Marker = 3978, QX_Legend = 1335,
                  QX_Color = 1024, QX_Outline = 1030, QX_Width = 1050, QX_Size = 1257, QX_ShowInLegend = 1811,
                  QX_LegendItem = 2463, QX_Pixel = 2639, QX_FurtherEntries = 30051;
// Fixed rather than taken from the monitor, so a stored size shows the same number everywhere: 30
// twips are 30/1440 inch, which gives 2 pixels.
constexpr double ScreenDpi = 96;

using C = TEGISStyleControl;
using G = TEGISStyleGroup;

// The dialog's entries keep pointers to these rows and ControlValue compares those addresses, so
// the list must not change at run time. The two trailing numbers are read for sizes only.
const QList<TEGISStyleKey> kKeys = {
    {"Area.Color", G::Area, C::Colour, QX_Color},
    {"Area.OutlineColor", G::Area, C::Colour, QX_Outline},
    {"Area.OutlineWidth", G::Area, C::Size, QX_Width, 0, 50},
    {"Area.ShowLegend", G::Area, C::Check, QX_ShowInLegend},
    {"Line.Color", G::Line, C::Colour, QX_Color},
    {"Line.Width", G::Line, C::Size, QX_Width, 0, 50},
    {"Line.ShowLegend", G::Line, C::Check, QX_ShowInLegend},
    {"Marker.Color", G::Marker, C::Colour, QX_Color},
    {"Marker.Size", G::Marker, C::Size, QX_Size, 1, 100},
    {"Marker.ShowLegend", G::Marker, C::Check, QX_ShowInLegend},
    {"Legend", G::Legend, C::Text, QX_LegendItem},
    {"HideFromLegend", G::Legend, C::Check, QX_ShowInLegend},  // checked: not hidden
};

bool Is(const TEGISStyleKey& Key, const char* Name) { return qstrcmp(Key.Key, Name) == 0; }

// Red goes into the lowest byte and alpha is dropped: red 255, green 128, blue 0 becomes 0x0080FF.
TColorRef ColourRef(const QColor& C) { return TColorRef(C.red() | (C.green() << 8) | (C.blue() << 16)); }

// The colour the renderer reads from Text, through the renderer's own reading: false when it
// reads none.
bool ReadColour(const QString& Text, TColorRef& Colour) {
  // The text is tried as a line colour whatever key it belongs to. The pen colour is made invalid
  // first; otherwise the default pen would survive an unreadable text and pass for a colour that
  // was read.
  TGISLayerParams probe;
  probe.SetValue(QStringLiteral("Line.Color"), Text);
  TGISLayerLook look;
  look.PenColor = QColor();
  probe.ApplyTo(look);
  if (!look.PenColor.isValid()) return false;
  Colour = ColourRef(look.PenColor);
  return true;
}

// The look the renderer draws with where no key says otherwise.
const TGISLayerLook& DefaultLook() {
  static const TGISLayerLook look;
  return look;
}

// Lines and outlines are drawn with the pen, so the other two colours, area and marker, take the
// brush default.
TColorRef DefaultColour(const TEGISStyleKey& Key) {
  const bool pen = Is(Key, "Line.Color") || Is(Key, "Area.OutlineColor");
  return ColourRef(pen ? DefaultLook().PenColor : DefaultLook().BrushColor);
}

int DefaultSize(const TEGISStyleKey& Key) {
  const qint32 size = Is(Key, "Marker.Size") ? DefaultLook().MarkerSize : DefaultLook().PenWidth;
  return int(std::lround(GISSizeToPixels(size, ScreenDpi)));
}

// The switch of the whole layer is shown the way round of the others: checked, it shows.
bool Inverted(const TEGISStyleKey& Key) { return Is(Key, "HideFromLegend"); }

QGroupBox* GroupBox(QWidget* Parent, const char* Name, quint16 Caption) {
  auto* box = new QGroupBox(ResStr(Caption), Parent);
  box->setObjectName(QLatin1String(Name));
  new QFormLayout(box);
  return box;
}

// The first line of the first section that holds Key ("name=value", names without regard
// to case), -1 when there is none: the line the renderer reads.
qsizetype KeyLine(const QStringList& Lines, const QString& Key) {
  for (qsizetype i = 1; i < Lines.size() && !Lines[i].trimmed().startsWith(u'['); ++i) {
    const qsizetype eq = Lines[i].indexOf(u'=');
    if (eq > 0 && Lines[i].left(eq).trimmed().compare(Key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QStringList ParamLines(const TGISLayerParams& Params) {
  QStringList lines = Params.SaveToStrings().split(QStringLiteral("\r\n"));
  // A list ending in a line break splits into one extra empty string, which is not a line of the
  // list.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
}  // namespace

const QList<TEGISStyleKey>& EGISStyleKeys() { return kKeys; }

const TEGISStyleKey* EGISStyleKey(const QString& Key) {
  for (const TEGISStyleKey& k : kKeys)
    if (Key.trimmed().compare(QLatin1String(k.Key), Qt::CaseInsensitive) == 0) return &k;
  return nullptr;
}

QVariant EGISStyleShownValue(const TEGISStyleKey& Key, const QString& Text, bool Present) {
  const QString t = Text.trimmed();
  switch (Key.Control) {
    case C::Colour: {
      TColorRef colour = 0;
      return Present && ReadColour(t, colour) ? colour : DefaultColour(Key);
    }
    case C::Size: {
      bool ok = false;
      const qint32 size = t.toInt(&ok);
      if (!Present || !ok) return DefaultSize(Key);
      const double pixels = std::round(GISSizeToPixels(size, ScreenDpi));
      // A size outside the key's range shows the default instead of being cut to the limit: "-60"
      // as a line width means 60 pixels, above 50. The comparison is made on the double, before
      // the conversion to int.
      return pixels >= Key.Minimum && pixels <= Key.Maximum ? int(pixels) : DefaultSize(Key);
    }
    case C::Check:
      // As the legend reads them: a kind of shapes is hidden only by "0", a layer only by "1".
      if (!Present) return true;
      return Inverted(Key) ? t != u"1" : t != u"0";
    case C::Text:
      return Present ? t : QString();
  }
  return {};
}

QString EGISStyleValueText(const TEGISStyleKey& Key, const QVariant& Value) {
  switch (Key.Control) {
    case C::Colour: {
      const TColorRef c = Value.value<TColorRef>();
      TGISLayerLook look;
      // Undoes ColourRef: 0x0080FF gives red 255, green 128, blue 0. The colour travels as an
      // area's brush for every colour key, since only its text is wanted.
      look.BrushColor = QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
      TGISLayerParams probe;
      probe.ReadFrom(look, false);  // the renderer's own colour text
      return probe.Value(QStringLiteral("Area.Color"));
    }
    case C::Size:
      return QString::number(-Value.toInt());
    case C::Check:
      // The comparison flips the switch for HideFromLegend alone: unchecked gives false != true,
      // hence "1", while an unchecked Line.ShowLegend gives "0".
      return Value.toBool() != Inverted(Key) ? QStringLiteral("1") : QStringLiteral("0");
    case C::Text:
      return Value.toString();
  }
  return {};
}

TDlgEGISLayerStyle::TDlgEGISLayerStyle(const TGISLayerParams& Params, QWidget* Owner) : QDialog(Owner), FParams(Params) {
  setObjectName(QStringLiteral("LayerStyleDialog"));
  setWindowTitle(ResStr(QX_LayerProperties));
  QStringList lines = ParamLines(Params);
  // Runs parallel to lines and marks those that have a control; the unmarked rest, section
  // headings included, goes to the read-only box.
  QList<bool> edited(lines.size(), false);

  // The order must follow TEGISStyleGroup, whose value is the index into this array.
  QGroupBox* groups[] = {GroupBox(this, "Group_Area", QX_Area), GroupBox(this, "Group_Line", QX_Line),
                         GroupBox(this, "Group_Marker", QX_Marker), GroupBox(this, "Group_Legend", QX_Legend)};
  for (const TEGISStyleKey& key : kKeys) {
    const QString name = QLatin1String(key.Key);
    const qsizetype line = KeyLine(lines, name);
    if (line >= 0) edited[line] = true;
    // Presence comes from the line found, not from the text, so an empty "Legend=" is told apart
    // from a missing key.
    const QVariant shown = EGISStyleShownValue(key, FParams.Value(name), line >= 0);
    QGroupBox* group = groups[int(key.Group)];
    auto* form = static_cast<QFormLayout*>(group->layout());
    QWidget* control = nullptr;
    switch (key.Control) {
      case C::Colour: {
        auto* box = new TQuarloGDIComboBox(group);
        box->SetGDIStyle(sbsColor);
        box->SetCustomColorStyle(true);
        box->SetColTab(QString());
        box->SetGDIColor(shown.value<TColorRef>());
        box->setMinimumWidth(130);
        control = box;
        break;
      }
      case C::Size: {
        auto* spin = new QSpinBox(group);
        // The range must be set before the value: a new QSpinBox ends at 99 and would cut a marker
        // size of 100.
        spin->setRange(key.Minimum, key.Maximum);
        spin->setSuffix(QLatin1Char(' ') + ResStr(QX_Pixel));
        spin->setValue(shown.toInt());
        control = spin;
        break;
      }
      case C::Check: {
        auto* check = new QCheckBox(ResStr(key.Caption), group);
        check->setChecked(shown.toBool());
        control = check;
        break;
      }
      case C::Text: {
        auto* edit = new QLineEdit(shown.toString(), group);
        edit->setMinimumWidth(130);
        control = edit;
        break;
      }
    }
    control->setObjectName(name);
    if (key.Control == C::Check)
      form->addRow(control);
    else
      form->addRow(ResStr(key.Caption) + QLatin1Char(':'), control);
    // Keeps the value handed to the control, not one read back. A control that altered it by
    // itself would make Result treat the key as edited.
    FEntries.append({&key, control, shown});
  }

  QStringList others;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (!edited[i]) others.append(lines[i]);
  auto* otherLabel = new QLabel(ResStr(QX_FurtherEntries) + QLatin1Char(':'), this);
  FOtherLines = new QPlainTextEdit(this);
  FOtherLines->setObjectName(QStringLiteral("OtherLines"));
  FOtherLines->setReadOnly(true);
  FOtherLines->setLineWrapMode(QPlainTextEdit::NoWrap);
  FOtherLines->setPlainText(others.join(u'\n'));
  otherLabel->setBuddy(FOtherLines);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("Buttons"));
  QuarloConnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  QuarloConnect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  for (int i = 0; i < 4; ++i) grid->addWidget(groups[i], i / 2, i % 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(otherLabel);
  layout->addWidget(FOtherLines, 1);
  layout->addWidget(buttons);
  setMinimumSize(520, 520);
}

QWidget* TDlgEGISLayerStyle::Control(const QString& Key) const {
  for (const TEntry& e : FEntries)
    if (Key.compare(QLatin1String(e.Key->Key), Qt::CaseInsensitive) == 0) return e.Control;
  return nullptr;
}

QVariant TDlgEGISLayerStyle::ControlValue(const TEGISStyleKey& Key) const {
  for (const TEntry& e : FEntries) {
    // Matches by address, so Key must be a row from EGISStyleKeys or EGISStyleKey; a copy finds
    // nothing and yields an invalid QVariant.
    if (e.Key != &Key) continue;
    switch (Key.Control) {
      // These casts rely on the constructor's switch creating exactly these classes; change both
      // together.
      case C::Colour: return static_cast<TQuarloGDIComboBox*>(e.Control)->GDIColor();
      case C::Size: return static_cast<QSpinBox*>(e.Control)->value();
      case C::Check: return static_cast<QCheckBox*>(e.Control)->isChecked();
      case C::Text: return static_cast<QLineEdit*>(e.Control)->text();
    }
  }
  return {};
}

// Works on a copy and can be called repeatedly. It does not look at how the dialog was closed, so
// the caller must check for OK. A stored Line.Width of "30" shows as 2: left at 2 it stays "30",
// set to 3 it becomes "-3".
TGISLayerParams TDlgEGISLayerStyle::Result() const {
  TGISLayerParams result = FParams;
  for (const TEntry& e : FEntries) {
    const QVariant value = ControlValue(*e.Key);
    if (value != e.Shown) result.SetValue(QLatin1String(e.Key->Key), EGISStyleValueText(*e.Key, value));
  }
  return result;
}
