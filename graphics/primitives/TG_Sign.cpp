/*
 * Keeps the fill of an area as a tree of property objects and converts it to and from flat sign
 * records. A graphic sign has two children: the sign definitions with their numbered slots, and
 * the colours. The setters clear the slots before filling them from a legend or draw record, and
 * GetDrawSign reads them back. The query methods judge a fill by its type, slot 1, the help sign
 * and the transparency. For export, a sign adds a hatch record to a group's element collection,
 * assigns itself to it and then adds the outline. The default sign library name is process-wide
 * state.
 */
#include "graphics/primitives/TG_Sign.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <algorithm>

#include "base/ProcessState.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 kChangeMsg = 201;
constexpr quint16 kMsgColorTransparency = 3086;
constexpr quint16 kMsgFillPattern = 1172;
constexpr quint16 kMsgBackground = 1009;
constexpr quint16 kMsgFillSignature = 1561;
constexpr quint16 kMsgColumnHeading = 3593;
constexpr quint16 kMsgFill = 3085;

const QString& DefaultSignTab() {
  static const QString name = QStringLiteral("QUARDEF");
  return name;
}
// Held in a function-local static, so it is ready even if other code asks for it during static
// initialisation. The setter and the reset callback both write through the returned reference.
QString& CurrentSignTab() {
  static QString name = DefaultSignTab();
  return name;
}
// Defining this constant performs the registration during static initialisation. The callback puts
// QUARDEF back, whatever SetDefaultSignTableName chose before.
const bool registered =
    RegisterProcessStateReset("DefaultSignTableName", [] { CurrentSignTab() = DefaultSignTab(); });

// Maps a bad slot number to 1: 0, 5 and -3 all give 1, so the property numbers computed from it
// stay inside the slot range. A caller with a wrong index therefore reads or overwrites slot 1
// without notice.
int OrFirst(int Idx) { return Idx >= 1 && Idx <= 4 ? Idx : 1; }

bool HasAnyParent(const TG_Quarlo* q, std::initializer_list<int> ids) {
  return std::any_of(ids.begin(), ids.end(), [q](int id) { return q->HasAsParent(id); });
}
}  // namespace

QString DefaultSignTableName() { return CurrentSignTab(); }
void SetDefaultSignTableName(const QString& Name) { CurrentSignTab() = Name; }

// ---------------------------------------------------------------------------------------

QString TGClass_SignColors::GetUserClassName() { return ResStr(kMsgColorTransparency); }
qint32 TGClass_SignColors::GetImageIndex() { return 68; }
quint16 TGClass_SignColors::GetClassChangeMsg() { return kChangeMsg; }

// Repairs the intensity after the base initialisation: 0 and 6 become 1, while 5 stays.
void TGClass_SingleSign::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (Intensity() == 0 || Intensity() > 5) SetIntensity(1);
}

QString TGClass_MergedSign::GetUserClassName() { return ResStr(kMsgFillPattern); }
qint32 TGClass_MergedSign::GetImageIndex() { return 69; }
quint16 TGClass_MergedSign::GetClassChangeMsg() { return kChangeMsg; }

// The main signs are properties 3 to 6, hence the offset 2: Idx 4 reads property 6. Renumbering
// the property list in the header means changing this offset too.
TGClass_SingleSign* TGClass_MergedSign::MainSign(int Idx) const {
  return ChildAs<TGClass_SingleSign>(this, OrFirst(Idx) + 2);
}

// The additional signs are properties 8 to 11, so Idx 3 gives 10. They hold a bare number and have
// no intensity.
quint16 TGClass_MergedSign::GetAddSign(int Idx) const { return GetPVWord16(OrFirst(Idx) + 7); }

void TGClass_MergedSign::SetAddSign(int Idx, quint16 ASign) { SetPVWord16(OrFirst(Idx) + 7, ASign); }

// Counts the slots whose number is not 0; a slot without a child object counts as empty.
int TGClass_MergedSign::MainSignC() const {
  int count = 0;
  for (int i = 1; i <= 4; ++i) count += MainSign(i) && MainSign(i)->Index() != 0;
  return count;
}

int TGClass_MergedSign::AddSignC() const {
  int count = 0;
  for (int i = 1; i <= 4; ++i) count += GetAddSign(i) != 0;
  return count;
}

// Intensity goes to 1 rather than 0, since AfterInitClass treats 0 as out of range. SetVectorSign
// and BuildFromDrawSign rely on this call to empty the slots they do not fill.
void TGClass_MergedSign::Clear() {
  for (int i = 1; i <= 4; ++i) {
    MainSign(i)->SetIndex(0);
    MainSign(i)->SetIntensity(1);
  }
  HelpSign()->SetIndex(0);
  HelpSign()->SetIntensity(1);
  for (int i = 1; i <= 4; ++i) SetAddSign(i, 0);
}

// ---------------------------------------------------------------------------------------

QString TGClass_GraphicSign::GetUserClassName() {
  // The first matching group wins, so a sign with both 246 and 716 among its parents gets the name
  // of the first test.
  if (HasAnyParent(this, {486, 246})) return ResStr(kMsgBackground);
  if (HasAnyParent(this, {189, 768, 757, 762})) return ResStr(kMsgFillSignature);
  if (HasAnyParent(this, {716, 725})) return ResStr(kMsgColumnHeading);
  return ResStr(kMsgFill);
}

qint32 TGClass_GraphicSign::GetImageIndex() { return 30; }
quint16 TGClass_GraphicSign::GetClassChangeMsg() { return kChangeMsg; }

// The ids that give the fill signature name, and 144 as well, select the simple frame.
// ReferenzType matters just for the choice of the base class.
TG_QuarloClass TGClass_GraphicSign::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (HasAnyParent(this, {189, 768, 757, 762, 144})) return TGFrame_SimpleVectorSign::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

void TGClass_GraphicSign::ExecutePasteFromClipboard(TG_Quarlo* ClipClass,
                                                    TClipInsertOption InsertOption) {
  if (InsertOption != tclpo_PasteClass || !ClipClass) return;
  AssignClass(ClipClass);
  // GetFrameClass serves here as the test for places with the simple frame. The sort ids are set
  // after AssignClass, so 0 stands whatever the assignment brought in.
  if (GetFrameClass(nullptr) == TGFrame_SimpleVectorSign::StaticClass()) {
    SignDefs()->SortID = 0;
    Colors()->SortID = 0;
  }
}

// Transparent is not touched and keeps its earlier value, unlike in BuildFromDrawSign. Both sign
// numbers are cut to 16 bits.
void TGClass_GraphicSign::SetVectorSign(const QString& SignTab, qint32 SignIdx, quint32 SignCol,
                                        quint32 SignBCol, qint32 SignIdx2) {
  TGClass_MergedSign* defs = SignDefs();
  defs->Clear();
  defs->SetSignTab(SignTab);
  defs->SetSignType(FTQL_Vector);
  defs->MainSign(1)->SetIndex(quint16(SignIdx));
  defs->MainSign(1)->SetIntensity(1);
  defs->MainSign(2)->SetIndex(quint16(SignIdx2));
  // Intensity 3 on both signs makes BuildSignArrangement split the cell evenly, with codes 3 and 4
  // or 7 and 8. A single sign keeps intensity 1 and gets the whole cell.
  if (SignIdx2 != 0) {
    defs->MainSign(1)->SetIntensity(3);
    defs->MainSign(2)->SetIntensity(3);
  }
  Colors()->SetBackColor(SignBCol);
  Colors()->SetSignColor(SignCol);
  Colors()->SetUserDefined(true);
}

void TGClass_GraphicSign::BuildFromLegendSign(const QString& SignTab, const TLegendSign& LegendSign) {
  SetVectorSign(SignTab, LegendSign.SignIndex1, LegendSign.SignColor, LegendSign.BackColor,
                LegendSign.SignIndex2);
}

// SignType and SignTab are not set here and survive Clear, so a caller that needs another library
// or fill type must set it itself.
void TGClass_GraphicSign::BuildFromDrawSign(const TDrawSign& DrawSign) {
  TGClass_MergedSign* defs = SignDefs();
  defs->Clear();
  const int mainCount = std::min<int>(DrawSign.MainSignC, 4);
  for (int i = 1; i <= mainCount; ++i) {
    defs->MainSign(i)->SetIndex(quint16(DrawSign.MainSign[size_t(i - 1)].Index));
    defs->MainSign(i)->SetIntensity(DrawSign.MainSign[size_t(i - 1)].Quantity);
  }
  defs->HelpSign()->SetIndex(quint16(DrawSign.SubSign.Index));
  defs->HelpSign()->SetIntensity(DrawSign.SubSign.Quantity);
  Colors()->SetBackColor(DrawSign.BackColor);
  Colors()->SetSignColor(DrawSign.SignColor);
  Colors()->SetUserDefined(true);
  Colors()->SetTransparent(DrawSign.Transparent);
  // A negative count gives no additional signs. The numbers are masked to the 16 bits their
  // properties hold.
  const int addCount = std::clamp<int>(DrawSign.AddSignC, 0, 4);
  for (int i = 1; i <= addCount; ++i)
    defs->SetAddSign(i, quint16(DrawSign.AddSign[size_t(i - 1)] & 0xFFFF));
}

// The record gets neither the fill type nor the library name; a caller that needs them reads them
// from SignDefs.
TDrawSign TGClass_GraphicSign::GetDrawSign() const {
  TDrawSign sign;
  const TGClass_MergedSign* defs = SignDefs();
  for (int i = 1; i <= 4; ++i) {
    sign.MainSign[size_t(i - 1)].Index = defs->MainSign(i)->Index();
    sign.MainSign[size_t(i - 1)].Quantity = defs->MainSign(i)->Intensity();
  }
  sign.MainSignC = quint8(defs->MainSignC());
  sign.SubSign.Index = defs->HelpSign()->Index();
  sign.SubSign.Quantity = defs->HelpSign()->Intensity();
  sign.BackColor = Colors()->BackColor();
  sign.SignColor = Colors()->SignColor();
  sign.Transparent = Colors()->Transparent();
  sign.AddSignC = defs->AddSignC();
  for (int i = 1; i <= sign.AddSignC; ++i) sign.AddSign[size_t(i - 1)] = defs->GetAddSign(i);
  return sign;
}

// A vector fill counts as solid through its background, even with sign number 0, while a brush
// fill also needs a number in slot 1. Transparent makes both false.
bool TGClass_GraphicSign::HasSolidHatch() const {
  if (SignDefs()->SignType() == FTQL_Vector) return !Colors()->Transparent();
  return SignDefs()->MainSign(1)->Index() != 0 && !Colors()->Transparent();
}

// A vector fill is not empty by this test, even when slot 1 holds 0. The help sign is not looked
// at.
bool TGClass_GraphicSign::IsEmptySign() const {
  return SignDefs()->SignType() == FTQL_Brush && SignDefs()->MainSign(1)->Index() == 0;
}

// A help sign counts under either fill type, so a brush fill with a help sign gives true. The main
// sign counts just for a vector fill.
bool TGClass_GraphicSign::HasVectorSign() const {
  return (SignDefs()->SignType() == FTQL_Vector && SignDefs()->MainSign(1)->Index() != 0) ||
         SignDefs()->HelpSign()->Index() != 0;
}

// One colour to stand for the whole fill: the background of a vector pattern, but the sign colour
// of a brush.
quint32 TGClass_GraphicSign::GetMasterColor() const {
  return SignDefs()->SignType() == FTQL_Vector ? Colors()->BackColor() : Colors()->SignColor();
}

quint16 TGClass_GraphicSign::MainSignIndex() const { return SignDefs()->MainSign(1)->Index(); }

namespace {
// Returns a record that already sits in the group's collection and carries sign and layer, so
// callers have just the outline to add. Null means the group has no element collection, and
// nothing was added.
TGClass_GrfExpHatch* NewHatch(TGClass_GraphicSign* sign, TG_Quarlo* group, quint8 layer) {
  TGClass_GrfExpElements* elements = GrfExpElementsOf(group);
  if (!elements) return nullptr;
  auto* hatch = AddItemOf<TGClass_GrfExpHatch>(elements);
  hatch->GraphicSign()->AssignClass(sign);
  hatch->GrfExpBaseInfo()->SetLayer(layer);
  return hatch;
}
}  // namespace

void TGClass_GraphicSign::GRFIO_AddRectangleHatch(TG_Quarlo* AGRFIOClass, quint8 Layer, qint32 X1,
                                                  qint32 Y1, qint32 X2, qint32 Y2) {
  if (TGClass_GrfExpHatch* hatch = NewHatch(this, AGRFIOClass, Layer))
    hatch->GrfExpBaseInfo()->AddRectangle(X1, Y1, X2, Y2);
}

void TGClass_GraphicSign::GRFIO_AddRectangleHatch(TG_Quarlo* AGRFIOClass, quint8 Layer,
                                                  const TIntRect& R) {
  GRFIO_AddRectangleHatch(AGRFIOClass, Layer, R.Left, R.Top, R.Right, R.Bottom);
}

void TGClass_GraphicSign::GRFIO_AddDreieckHatch(TG_Quarlo* AGRFIOClass, quint8 Layer, qint32 X1,
                                                qint32 Y1, qint32 X2, qint32 Y2, qint32 Orient) {
  if (TGClass_GrfExpHatch* hatch = NewHatch(this, AGRFIOClass, Layer))
    hatch->GrfExpBaseInfo()->AddDreieck(X1, Y1, X2, Y2, Orient);
}

void TGClass_GraphicSign::GRFIO_AddHalfDreieckHatch(TG_Quarlo* AGRFIOClass, quint8 Layer, qint32 X1,
                                                    qint32 Y1, qint32 X2, qint32 Y2) {
  if (TGClass_GrfExpHatch* hatch = NewHatch(this, AGRFIOClass, Layer))
    hatch->GrfExpBaseInfo()->AddHalfDreieck(X1, Y1, X2, Y2);
}

void TGClass_GraphicSign::GRFIO_AddPolylineHatch(TG_Quarlo* AGRFIOClass, quint8 Layer,
                                                 const TGClass_PolyPoints* PolyPoints) {
  // Fewer than three points enclose no area. The test comes before NewHatch so that no record
  // without an outline is left in the collection.
  if (!PolyPoints || PolyPoints->Count() < 3) return;
  if (TGClass_GrfExpHatch* hatch = NewHatch(this, AGRFIOClass, Layer))
    for (int i = 0; i < PolyPoints->Count(); ++i) {
      // The target list is flat, X before Y: the points (1, 2), (3, 4), (5, 6) go in as 1, 2, 3,
      // 4, 5, 6. The two calls must keep this order.
      hatch->GrfExpBaseInfo()->Points()->AddPoint(PolyPoints->PointAt(i)->X());
      hatch->GrfExpBaseInfo()->Points()->AddPoint(PolyPoints->PointAt(i)->Y());
    }
}
