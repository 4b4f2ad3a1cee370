/*
 * Compares, converts and resets the records that describe layer signs, and adds small helpers for
 * codes, file types, colours, screen resolution, the wait cursor and regular expressions.
 * CreateMainSign reduces a TLayerSign to a TDrawSign; TLayerSign::EqualWith does this for both
 * sides and then brings in sub signs as the comparison type asks. Loops over the records cap the
 * stored counts at 4 main signs, 4 add signs and 6 sub signs. The wait cursor state and the cached
 * resolution are shared by the whole process.
 */
#include "base/SignRecords.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <optional>

#include "base/ProcessState.h"

namespace {
qint32 g_waitCursorCount = 0;
// True only while the override cursor set by BeginWaitCursor is in place, so EndWaitCursor does
// not take away a cursor that someone else has set.
bool g_waitCursorSet = false;
std::optional<qint32> g_appliedDpi;
const bool registered = RegisterProcessStateReset("WaitCursorAndDpi", [] {
  g_waitCursorCount = 0;
  g_waitCursorSet = false;
  g_appliedDpi.reset();
});

bool SameSignQ(const TSignQ& a, const TSignQ& b) {
  return a.Index == b.Index && a.Quantity == b.Quantity;
}

// Compares the whole text without trimming: "emf" matches "EMF", ".emf" does not, so extensions
// come without their dot.
bool IsOneOf(const QString& s, std::initializer_list<const char*> items) {
  for (const char* item : items)
    if (s.compare(QLatin1String(item), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Null without an application object and also for a console application; cursor and screen may be
// used only when it is not null.
QGuiApplication* GuiApp() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }
}  // namespace

void TDrawSign::Reset() {
  MainSignC = 0;
  for (TSignQ& s : MainSign) s = {0, 1};
  SubSign = {0, 1};
  BackColor = clWhiteSign;
  SignColor = 0;
  Transparent = false;
  AddSign = {0, 0, 0, 0};
  AddSignC = 0;
}

// Compares just the entries in use, since those beyond the counts may hold old values. Transparent
// takes no part.
bool TDrawSign::EqualWith(const TDrawSign& o) const {
  if (MainSignC != o.MainSignC) return false;
  for (int i = 0; i < std::min<int>(MainSignC, 4); ++i)
    if (!SameSignQ(MainSign[i], o.MainSign[i])) return false;
  if (!SameSignQ(SubSign, o.SubSign) || BackColor != o.BackColor || SignColor != o.SignColor ||
      AddSignC != o.AddSignC)
    return false;
  for (int i = 0; i < std::clamp(AddSignC, 0, 4); ++i)
    if (AddSign[i] != o.AddSign[i]) return false;
  return true;
}

// Percent and StartPercent are left out: two lists that differ only there are equal.
bool TSubSignsRefs::EqualWith(const TSubSignsRefs& o) const {
  if (SubSignsC != o.SubSignsC) return false;
  for (int i = 0; i < std::clamp(SubSignsC, 0, 6); ++i) {
    const TCodeSignRef& a = SubSigns[i];
    const TCodeSignRef& b = o.SubSigns[i];
    if (a.Index != b.Index || a.Quantity != b.Quantity || a.BackColor != b.BackColor ||
        a.SignColor != b.SignColor)
      return false;
  }
  return true;
}

// Sets the counts to zero and leaves the array entries as they are. Whoever adds an entry must
// therefore fill it completely.
void TLayerSign::Reset() {
  MainSignsC = 0;
  SubSignsC = 0;
  AddSignsC = 0;
  MainLegendSignsC = 0;
  SubLegendSignsC = 0;
}

// Gathers the main signs from offset on and takes the colours from the entry at offset. With signs
// 12 and 7 and offset 1 the result holds 7 alone, in its colours. An offset out of range gives an
// empty sign that still carries the add signs.
TDrawSign TLayerSign::CreateMainSign(qint32 offset) const {
  TDrawSign r;
  r.Reset();
  const int count = std::clamp(MainSignsC, 0, 4);
  if (offset >= 0 && offset < count) {
    for (int i = offset; i < count; ++i) {
      const TCodeSignRef& s = MainSigns[i];
      // No sign on white draws nothing and is skipped; index 0 on another colour is a plain
      // coloured area and is kept.
      if (s.Index == 0 && s.BackColor == clWhiteSign) continue;
      if (r.MainSignC < 4) {
        r.MainSign[r.MainSignC] = {s.Index, s.Quantity};
        ++r.MainSignC;
      }
      if (i == offset) {
        r.BackColor = s.BackColor;
        r.SignColor = s.SignColor;
      }
    }
    // Every entry was skipped, so the background is white anyway; this keeps the sign colour of
    // the entry at offset.
    if (r.MainSignC == 0) {
      r.BackColor = MainSigns[offset].BackColor;
      r.SignColor = MainSigns[offset].SignColor;
    }
  }
  r.AddSign = AddSigns;
  r.AddSignC = AddSignsC;
  return r;
}

// Takes the first sub sign with a share of at least 10 and turns the share into a density of 2 or
// 1: 12 gives 2, 30 gives 1, 8 is passed over. Without such a sub sign drawSign stays unchanged.
void TLayerSign::AddSubSign(TDrawSign& drawSign) const {
  for (int i = 0; i < std::clamp(SubSignsC, 0, 6); ++i) {
    const TCodeSignRef& s = SubSigns[i];
    if (s.Index != 0 && s.Quantity >= 10) {
      drawSign.SubSign.Index = s.Index;
      drawSign.SubSign.Quantity = s.Quantity <= 15 ? 2 : 1;
      return;
    }
  }
}

qint32 TLayerSign::CalcSubSignsRefs(qint32 breakProz, TSubSignsRefs& theS) const {
  theS = TSubSignsRefs();
  qint32 sum = 0;
  for (int i = 0; i < std::clamp(SubSignsC, 0, 6); ++i) {
    const TCodeSignRef& s = SubSigns[i];
    if (s.Index == 0 || s.Quantity < 1 || s.Quantity > 99) continue;
    // A share that does not fit is skipped and later ones are still tried. With a limit of 50,
    // shares of 30, 25 and 20 give 30 and 20, sum 50.
    if (sum + s.Quantity > breakProz) continue;
    sum += s.Quantity;
    theS.SubSigns[theS.SubSignsC++] = s;
  }
  return sum;
}

void TLayerSign::CreateFromDrawSign(const TDrawSign& in) {
  Reset();
  for (int i = 0; i < std::min<int>(in.MainSignC, 4); ++i) {
    if (in.MainSign[i].Index < 0 || MainSignsC >= 4) continue;
    TCodeSignRef& s = MainSigns[MainSignsC++];
    // Clears what an earlier use left in the slot, because Reset sets only the counts.
    s = TCodeSignRef();
    s.Index = in.MainSign[i].Index;
    s.Quantity = in.MainSign[i].Quantity;
    s.BackColor = in.BackColor;
    s.SignColor = in.SignColor;
  }
  if (in.SubSign.Index != 0) {
    TCodeSignRef& s = SubSigns[SubSignsC++];
    s = TCodeSignRef();
    s.Index = in.SubSign.Index;
    s.Quantity = in.SubSign.Quantity;
    s.BackColor = in.BackColor;
    s.SignColor = in.SignColor;
  }
}

// A first main sign with quantity 0 counts as none.
quint32 TLayerSign::GetMainBackColor() const {
  if (MainSignsC > 0 && MainSigns[0].Quantity != 0) return MainSigns[0].BackColor;
  return clWhiteSign;
}

// False means there was no main sign and a plain coloured area was put in its place; true means
// the existing signs were recoloured.
bool TLayerSign::MergeSignAndBackColor(quint32 backColor) {
  if (MainSignsC <= 0) {
    MainSigns[0] = TCodeSignRef{0, 1, backColor, 0, 100, 0};
    MainSignsC = 1;
    return false;
  }
  for (int i = 0; i < std::min(MainSignsC, 4); ++i) {
    TCodeSignRef& s = MainSigns[i];
    // Empty white entries stay white; with a colour CreateMainSign would no longer skip them.
    if (s.Index == 0 && s.BackColor == clWhiteSign) continue;
    s.BackColor = backColor;
  }
  return true;
}

bool TLayerSign::EqualWith(const TLayerSign& other, qint32 breakPercent, TLayerSignType type) const {
  TDrawSign a = CreateMainSign(0);
  TDrawSign b = other.CreateMainSign(0);
  switch (type) {
    case dlogst_merge:
      // Shares are compared by their coarse quantity, so the same sub sign with 12 and with 14
      // percent is equal, both giving 2.
      AddSubSign(a);
      other.AddSubSign(b);
      return a.EqualWith(b);
    case dlogst_nen: {
      if (!a.EqualWith(b)) return false;
      TSubSignsRefs ra, rb;
      // breakPercent matters for this type alone: the sub signs that fit under it must agree in
      // order, share and colours.
      const qint32 sa = CalcSubSignsRefs(breakPercent, ra);
      const qint32 sb = other.CalcSubSignsRefs(breakPercent, rb);
      return sa == sb && ra.EqualWith(rb);
    }
    case dlogst_maincols:
      return a.EqualWith(b);
    default:
      return true;
  }
}

// LegendText is not compared, so references that differ only in their text are equal.
bool ConsistencyRefsEqual(const TConsistencyRefs& a, const TConsistencyRefs& b) {
  for (int i = 0; i < 2; ++i) {
    if (a[i].DrawType != b[i].DrawType || a[i].SymbolNr != b[i].SymbolNr ||
        !a[i].FillSign.EqualWith(b[i].FillSign))
      return false;
  }
  return true;
}

void ClearConsistencyRefs(TConsistencyRefs& a) {
  for (TConsistencyRef& r : a) {
    r.DrawType = 0;
    r.SymbolNr = 0;
    r.FillSign.Reset();
    r.LegendText.clear();
  }
}

void TPJ_MiniPrjParam::CreateMiniPrjParams(const QString& text) {
  const QStringList parts = text.split(u',');
  bool ok = false;
  PrjType = parts.value(0).trimmed().toInt(&ok);
  if (!ok) PrjType = 0;
  DBName = parts.value(1);
  PrjIdent = parts.value(2);
  // The name is the last part and may hold commas itself: "3,DB,ID,North, part 2" gives the name
  // "North, part 2". Absent parts become empty, and a type that is no number becomes 0.
  PrjName = parts.size() > 3 ? parts.mid(3).join(u',') : QString();
}

bool ImageFormatFromExt(const QString& ext, TGraphImageFormat& format) {
  static const char* const names[] = {"JPEG", "JPG", "BMP", "PNG", "TIFF", "ICO", "PCX", "TIF"};
  for (int i = 0; i < 8; ++i) {
    if (ext.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
      // The place in the list plus one is the enum value: JPEG gives 1, TIF gives 8. The order of
      // the names must follow TGraphImageFormat.
      format = TGraphImageFormat(i + 1);
      return true;
    }
  }
  format = gifmt_unknown;
  return false;
}

bool IsImageFileExt(const QString& ext) {
  TGraphImageFormat f;
  return ImageFormatFromExt(ext, f);
}
bool IsEmfExt(const QString& ext) { return IsOneOf(ext, {"EMF"}); }
bool IsGraphicDocumentExt(const QString& ext) { return IsOneOf(ext, {"QLO", "QGF", "QLL"}); }
bool IsViewableDocumentExt(const QString& ext) {
  return IsEmfExt(ext) || IsImageFileExt(ext) || IsOneOf(ext, {"QLO", "QGF", "QLL", "RTF", "QGM"});
}
bool IsSampleObjectTypeCode(const QString& c) { return IsOneOf(c, {"Q1SAMPLE", "GTSAMPLE", "UGSAMPLE"}); }
bool IsSampleTableCode(const QString& c) { return IsOneOf(c, {"Q1SAMPLE", "Q2SAMPLE", "LBAUTEIL"}); }
bool IsSchs3ObjectTypeCode(const QString& c) { return IsOneOf(c, {"GSASCHS3", "S3SCHDAT"}); }
bool IsLayerDescriptionStandardCode(const QString& c) {
  return IsOneOf(c, {"ABDBSEP3", "KA5LOKAT", "SNUISAG", "ABDBHLUG", "ALGBRLP", "Q1BORLOG", "GSANHA",
                     "LGRBSTV2"});
}
// GSANHA counts only together with the second code GSASCHS3; Q1BORLOG, accepted by the check with
// one argument, does not count here.
bool IsLayerDescriptionStandardCode2(const QString& c, const QString& second) {
  if (IsOneOf(c, {"ABDBSEP3", "KA5LOKAT", "SNUISAG", "ABDBHLUG", "ALGBRLP", "LGRBSTV2"})) return true;
  return IsOneOf(c, {"GSANHA"}) && IsOneOf(second, {"GSASCHS3"});
}
bool IsDaboObjectTypeCode(const QString& c) { return IsOneOf(c, {"DABOSCHV", "DABOHYDI", "DABOINGI"}); }
bool IsSourceClassObjectTypeCode(const QString& c) {
  return IsOneOf(c, {"Q1SRCLAS", "Q3SRCLAS", "MESRCLAS", "R1SRCLAS"});
}
bool IsSabisObjectTypeCode(const QString& c) { return IsOneOf(c, {"SABISGEO", "GSANHA"}); }

bool IsNoValueMarker(double x) { return x == -99 || x == -88 || x == -77 || x == -66; }

// Compares the exact text: "-99.0" or a value with blanks around it is no marker here.
bool IsNoValueMarkerText(const QString& s) {
  return s == QLatin1String("-99") || s == QLatin1String("-88") || s == QLatin1String("-66") ||
         s == QLatin1String("-77");
}

// Both blanks after the two marker characters are required.
bool HasListMarkerPrefix(const QString& s) {
  static const char* const prefixes[] = {"-}  ", "-;  ", "-:  ", "-|  ", "-+  "};
  for (const char* p : prefixes)
    if (s.startsWith(QLatin1String(p))) return true;
  return false;
}

TQuarloExtNode IntToExtNode(qint32 value) {
  switch (value) {
    case 0: return gen_Object;
    case 1: return gen_Mes;
    case 3: return gen_ADC;
    default: return gen_None;
  }
}

// Takes the name from the environment. One of more than 40 characters gives an empty result and is
// not cut.
QString GetWindowsUserName() {
  QString name = qEnvironmentVariable("USER");
  if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
  name = name.trimmed();
  return name.size() > 40 ? QString() : name;
}

QString GetWindowsUserNameUpper() { return GetWindowsUserName().toUpper(); }

double MainFormScaleFactor() {
  if (!GuiApp() || !QGuiApplication::primaryScreen()) return 1.0;
  return QGuiApplication::primaryScreen()->logicalDotsPerInch() / 96.0;
}

// Swaps the lowest and the third byte after raising the high byte: 0x00112233 becomes 0x01112233
// and then 0x01332211. A high byte of 0xFF wraps to 0.
quint32 ColorRefToBgr(quint32 color) {
  const quint32 v = color + 0x01000000u;  // the high byte grows by one (wrapping)
  return (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
}

void ProcessMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Calls nest and only the outermost one touches the cursor; each needs its EndWaitCursor. The
// count also rises without a user interface, so pairs stay balanced.
void BeginWaitCursor() {
  ++g_waitCursorCount;
  if (g_waitCursorCount != 1 || !GuiApp()) return;
  const QCursor* current = QGuiApplication::overrideCursor();
  // A wait cursor is already showing; the flag stays false and the matching End leaves that cursor
  // alone.
  if (current && current->shape() == Qt::WaitCursor) return;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  g_waitCursorSet = true;
}

void EndWaitCursor() {
  if (g_waitCursorCount <= 0) return;  // an End without its Begin changes nothing
  --g_waitCursorCount;
  if (g_waitCursorCount != 0) return;
  if (g_waitCursorSet && GuiApp()) QGuiApplication::restoreOverrideCursor();
  g_waitCursorSet = false;
}

qint32 WaitCursorCount() { return g_waitCursorCount; }

qint32 ReadAppliedDpi() {
  if (!GuiApp() || !QGuiApplication::primaryScreen()) return 96;
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
  // Written as a negation so that a value that is not a number also falls back to 96.
  if (!(dpi >= 24 && dpi <= 1200)) return 96;
  return qint32(dpi + 0.5);
}

// The first call fixes the value until the registered reset, even when it is the fallback 96, so
// later changes of the screen are not seen.
qint32 AppliedDpi() {
  if (!g_appliedDpi) g_appliedDpi = ReadAppliedDpi();
  return *g_appliedDpi;
}

// An invalid pattern gives the same empty result as a text without a match.
QString RegExMatchText(const QString& text, const QString& pattern) {
  const QRegularExpression re(pattern);
  if (!re.isValid()) return {};
  const QRegularExpressionMatch m = re.match(text);
  return m.hasMatch() ? m.captured(0) : QString();
}

// Adds each whole match, not its groups: "a1b22" with "[0-9]+" adds "1" and "22". With clearList
// the list is emptied even when the pattern turns out to be invalid.
bool RegExMatchAll(const QString& text, const QString& pattern, QStringList& list, bool clearList) {
  if (clearList) list.clear();
  const QRegularExpression re(pattern);
  if (!re.isValid()) return false;
  bool any = false;
  auto it = re.globalMatch(text);
  while (it.hasNext()) {
    list << it.next().captured(0);
    any = true;
  }
  return any;
}
