// Fill-pattern signs drawn in a document: a sign graphic has the layers "fill pattern
// rectangle" (the cell), "fill pattern symbols" (lines, symbols and groups of them) and "fill
// pattern preview" (shapes that show the pattern). Every undo step rebuilds the pattern into
// the document's own sign library "$MS<session id>" and gives it to the preview shapes. The
// library goes with its document.
#include <QStringList>
#include <cmath>
#include <set>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/StringList.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_GraphicSigns.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

// The document finds its layers by these exact names, so a renamed layer stops a drawing from
// counting as a sign graphic. A negative result of LAYER_NumberByName is taken as "no such layer"
// throughout.
const QString kRectangleLayer = QStringLiteral("fill pattern rectangle");
const QString kSymbolsLayer = QStringLiteral("fill pattern symbols");
const QString kPreviewLayer = QStringLiteral("fill pattern preview");

// Yields 0 for a null element or one without basic data, so the result can go straight into a
// switch or comparison.
quint16 KindOf(TGClass_GraphicElementar* E) { return E && E->GetBasic() ? E->GetBasic()->GetIdent() : 0; }

bool IsPreviewKind(quint16 Kind) {
  return Kind == QLOT_DrawRectangle || Kind == QLOT_DrawEllipse || Kind == QLOT_DrawCircle ||
         Kind == QLOT_DrawPolyLine || Kind == QLOT_DrawSymbol;
}

// Gives a separate list of the entries that are graphic elements and skips other entries. A null
// List gives an empty result, which lets callers pass on the result of GroupObjectsOf unchecked.
QList<TGClass_GraphicElementar*> ElementsOf(TG_Quarlo* List) {
  QList<TGClass_GraphicElementar*> out;
  if (!List) return out;
  for (int i = 0; i < List->Count(); ++i)
    if (auto* e = QuarloDynCast<TGClass_GraphicElementar>(List->CollectionItemClass(i))) out.append(e);
  return out;
}

TGClass_GraphicObjects* GroupObjectsOf(TGClass_GraphicElementar* E) {
  auto* g = QuarloDynCast<TGClass_GraphicGroup>(E);
  return g ? g->GetGroupObjects() : nullptr;
}

// Ties go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
qint32 RoundHalfEven(double V) { return qint32(std::nearbyint(V)); }

// Keywords by command type (1 to 8): outline form, fill form.
const char* const kKeywords[9][2] = {{"", ""},
                                     {"Ellipse", "FullEllipse"},
                                     {"Rectangle", "FullRectangle"},
                                     {"Line", "Line"},
                                     {"PolyLine", "FullPolyLine"},
                                     {"Arc", "Arc"},
                                     {"Chord", "FullChord"},
                                     {"Pie", "FullPie"},
                                     {"Circle", "FullCircle"}};

// The cell of a sign graphic and the sign being built.
struct TSignBuild {
  // Position and size of the cell in document units. The sign itself is kept in tenths of these,
  // hence the divisions by 10 in the converters.
  qint32 RX = 0, RY = 0, RW = 0, RH = 0;
  // Sign and Ascii are borrowed: CreateSignFromGraphic holds the sign, and its caller holds the
  // text list.
  TGClass_BasicSign* Sign = nullptr;
  QStringList* Ascii = nullptr;
  TGClass_BasicDrawCommands* Outline() const { return Sign->GetCommands(0, false); }
  TGClass_BasicDrawCommands* Fill() const { return Sign->GetCommands(0, true); }
  // The borders count as inside: with RX 1000 and RW 500, both 1000 and 1500 are accepted.
  bool InCell(qint32 X, qint32 Y) const { return X >= RX && X <= RX + RW && Y >= RY && Y <= RY + RH; }
};

// Lines are not clipped: if either end lies outside the cell, the whole line is left out.
// Coordinates become relative to the cell and lose their last digit, so x 1057 in a cell at 1000
// becomes 5.
void ConvertLine(TSignBuild& B, TGClass_GraphicElementar* E) {
  TGClass_GraphicBasic* b = E->GetBasic();
  const qint32 x1 = b->XPos(), y1 = b->YPos(), x2 = b->XPos() + b->XWide(), y2 = b->YPos() + b->YWide();
  if (!B.InCell(x1, y1) || !B.InCell(x2, y2)) return;
  TGClass_BasicDrawCommand* c = B.Outline()->AddCommand(SymLine);
  c->Points()->AddPoint((x1 - B.RX) / 10, (y1 - B.RY) / 10);
  c->Points()->AddPoint((x2 - B.RX) / 10, (y2 - B.RY) / 10);
  // Must come before the text is written, because the text reads the end points back from the
  // command and so matches what the sign holds.
  c->RotateLine();
  B.Ascii->append(QStringLiteral("Line=%1,%2,%3,%4").arg(c->X1()).arg(c->Y1()).arg(c->X2()).arg(c->Y2()));
}

// One command of a symbol in its box (XWide x YWide at offset OX, OY), into Target.
void ConvertSymbolCommand(TSignBuild& B, TGClass_BasicDrawCommand* Src, bool FillList, qint32 OX, qint32 OY,
                          qint32 XWide, qint32 YWide, TGClass_BasicDrawCommands* Target) {
  const quint8 type = quint8(Src->CommandType());
  // Keeps the type within the rows of kKeywords that have a keyword; row 0 is empty.
  if (type < 1 || type > 8) return;
  const qint32 hw = B.Sign->SignHWide(), vw = B.Sign->SignVWide();
  // Symbol coordinates are percentages of the box. With OX 100, XWide 400 and sx 50 the result is
  // (100 + 200) / 10 = 30. The return value tells whether the point lies within the sign, borders
  // included.
  auto convert = [&](qint32 sx, qint32 sy, qint32& x, qint32& y) {
    x = (OX + RoundHalfEven(double(XWide) / 100.0 * sx)) / 10;
    y = (OY + RoundHalfEven(double(YWide) / 100.0 * sy)) / 10;
    return x >= 0 && x <= hw && y >= 0 && y <= vw;
  };
  TGClass_IntPoints2D* pts = Src->Points();
  const int have = pts ? pts->PointCount() : 0;
  const QString keyword = QString::fromLatin1(kKeywords[type][FillList ? 1 : 0]);
  // A circle is stored as a centre and a pair of radii, so its second point is a length and must
  // not be shifted by the box offset as convert would do.
  if (type == SymCircle) {
    if (have < 2) return;
    qint32 cx = 0, cy = 0;
    if (!convert(pts->GetX(0), pts->GetY(0), cx, cy)) return;
    // The smaller scaled radius wins, so the circle stays round in a box that is not square: radii
    // 50,50 in a box of 400 x 200 give 200 and 100, hence r = 10.
    const qint32 r = std::min(RoundHalfEven(double(XWide) / 100.0 * pts->GetX(1)),
                              RoundHalfEven(double(YWide) / 100.0 * pts->GetY(1))) / 10;
    // Tests the full extent of the circle, since a centre inside the sign does not keep the edge
    // inside.
    if (cx - r < 0 || cx + r > hw || cy - r < 0 || cy + r > vw) return;
    TGClass_BasicDrawCommand* c = Target->AddCommand(SymCircle);
    c->Points()->AddPoint(cx, cy);
    c->Points()->AddPoint(r, r);
    B.Ascii->append(QStringLiteral("%1=%2,%3,%4").arg(keyword).arg(cx).arg(cy).arg(r));
    return;
  }
  int count = 0;
  // Arc, chord and pie fall under the default and need four points. Further points are ignored,
  // except for a polyline, which takes as many as it has.
  switch (type) {
    case SymEllipse:
    case SymRectangle:
    case SymLine: count = 2; break;
    case SymPoly: count = have; break;
    default: count = 4; break;
  }
  if (have < count) return;
  // Points are gathered first and the command is added afterwards, so one point outside the sign
  // drops the command without leaving a half-filled entry in Target or the text.
  QList<QPoint> out;
  for (int i = 0; i < count; ++i) {
    qint32 x = 0, y = 0;
    if (!convert(pts->GetX(i), pts->GetY(i), x, y)) return;
    out.append(QPoint(x, y));
  }
  TGClass_BasicDrawCommand* c = Target->AddCommand(TSymDrawType(type));
  QStringList values;
  for (const QPoint& p : out) {
    c->Points()->AddPoint(p.x(), p.y());
    values.append(QStringLiteral("%1,%2").arg(p.x()).arg(p.y()));
  }
  // Only the polyline puts a blank between its pairs: "PolyLine=0,0, 10,0" against
  // "Line=0,0,10,0".
  B.Ascii->append(keyword + u'=' + values.join(type == SymPoly ? QStringLiteral(", ") : QStringLiteral(",")));
}

// Looks the symbol up in the registry by library name and number. If the library or the symbol is
// not found, the element adds nothing to the sign and no error is raised.
void ConvertSymbol(TSignBuild& B, TGClass_GraphicElementar* E) {
  auto* gs = QuarloDynCast<TGClass_GraphicSymbol>(E->GetSymbol());
  if (!gs || !gs->SymbolDefs()) return;
  TSGN_SymReg* reg = SymbolRegistry();
  TGClass_SymbolLib* lib = reg ? reg->FindSymbolLib(gs->SymbolDefs()->SymbTab()) : nullptr;
  TGClass_BasicSymbol* symbol = lib ? lib->GetSymbolByNumber(qint16(gs->SymbolDefs()->Index())) : nullptr;
  if (!symbol) return;
  TGClass_GraphicBasic* b = E->GetBasic();
  // The element's position is the centre of the symbol, so half the size is taken off to get the
  // corner of the box. XPos 1500, XWide 400 and RX 1000 give 300.
  const qint32 ox = b->XPos() - b->XWide() / 2 - B.RX;
  const qint32 oy = b->YPos() - b->YWide() / 2 - B.RY;
  // Outline commands go first into the sign's outline list, then fill commands into its fill list;
  // the flag also picks the keyword column.
  for (bool fill : {false, true}) {
    TGClass_BasicDrawCommands* src = fill ? symbol->FillDrawCommands() : symbol->EmptyDrawCommands();
    if (!src) continue;
    for (TGClass_BasicDrawCommand* c : ItemsOf<TGClass_BasicDrawCommand>(src))
      ConvertSymbolCommand(B, c, fill, ox, oy, b->XWide(), b->YWide(), fill ? B.Fill() : B.Outline());
  }
}

// Other kinds are ignored. That includes a group inside a group, so the pattern takes in group
// members one level deep.
void ConvertPart(TSignBuild& B, TGClass_GraphicElementar* E) {
  switch (KindOf(E)) {
    case QLOT_DrawLine: ConvertLine(B, E); break;
    case QLOT_DrawSymbol: ConvertSymbol(B, E); break;
    default: break;
  }
}

// Collects shapes whatever their layer, for the drawing inside a preview picture. Groups are
// opened one level deep.
void AddPreviewTargets(TG_Quarlo* List, QList<TG_Quarlo*>& Targets) {
  for (TGClass_GraphicElementar* e : ElementsOf(List)) {
    if (IsPreviewKind(KindOf(e))) Targets.append(e);
    if (TGClass_GraphicObjects* members = GroupObjectsOf(e))
      for (TGClass_GraphicElementar* m : ElementsOf(members))
        if (IsPreviewKind(KindOf(m))) Targets.append(m);
  }
}

// One set shared by the documents of the process, created on first use. CreateSessionID and
// ReleaseSessionID keep it up to date.
std::set<quint16>& SessionIDsInUse() {
  static std::set<quint16> ids;
  return ids;
}

}  // namespace

// Five digits hold the largest quint16 value, 65535, so two different session numbers never give
// the same name.
QString SessionSignLibraryName(quint16 ASessionID) {
  return QStringLiteral("$MS") + QStringLiteral("%1").arg(ASessionID, 5, 10, QChar(u'0'));
}

QString TGClass_Graphic::SessionSignLibName() const { return SessionSignLibraryName(SessionID); }

// Gives up the number held so far, together with its sign library, before looking for a new one.
void TGClass_Graphic::CreateSessionID() {
  ReleaseSessionID();
  quint16& counter = GraphicSessionCounter();
  std::set<quint16>& used = SessionIDsInUse();
  // After a wrap the counter skips the numbers of documents still open.
  for (int tries = 0; tries < 65535; ++tries) {
    // Number 0 stands for "no session", so after 65535 the next number tried is 1.
    if (counter == 65535) counter = 0;
    const quint16 id = ++counter;
    if (!used.count(id)) {
      SessionID = id;
      used.insert(id);
      return;
    }
  }
  if (counter == 65535) counter = 0;
  SessionID = ++counter;
}

// Does nothing without a session number, so a second call is harmless. The library is unloaded
// before SessionID is cleared because its name is built from that number.
void TGClass_Graphic::ReleaseSessionID() {
  if (SessionID == 0) return;
  if (TSGN_SgnReg* reg = SignRegistry())
    if (reg->FindSignLib(SessionSignLibName())) reg->UnLoadSignLib(SessionSignLibName());
  SessionIDsInUse().erase(SessionID);
  SessionID = 0;
}

// The preview layer is not required here, whereas SIG_Change does nothing without it.
bool TGClass_Graphic::IsSignGraphic() {
  return LAYER_NumberByName(kRectangleLayer) >= 0 && LAYER_NumberByName(kSymbolsLayer) >= 0;
}

// Returns null when a layer or the cell is missing. AsciiDef is appended to, not cleared, so the
// caller passes an empty list to get the text of one sign.
TQuarloPtr<TGClass_BasicSign> TGClass_Graphic::CreateSignFromGraphic(QStringList& AsciiDef) {
  const qint32 rectLayer = LAYER_NumberByName(kRectangleLayer);
  const qint32 symbLayer = LAYER_NumberByName(kSymbolsLayer);
  if (rectLayer < 0 || symbLayer < 0) return nullptr;
  const QList<TGClass_GraphicElementar*> top = ElementsOf(GetGraphicObjects());
  TGClass_GraphicElementar* cell = nullptr;
  // The first matching rectangle in element order becomes the cell. A rectangle inside a group is
  // not considered.
  for (TGClass_GraphicElementar* e : top)
    if (KindOf(e) == QLOT_DrawRectangle && e->GetBasic()->Layer() == rectLayer) {
      cell = e;
      break;
    }
  if (!cell) return nullptr;
  TSignBuild b;
  b.RX = cell->GetBasic()->XPos();
  b.RY = cell->GetBasic()->YPos();
  b.RW = cell->GetBasic()->XWide();
  b.RH = cell->GetBasic()->YWide();
  TQuarloPtr<TGClass_BasicSign> sign = TGClass_BasicSign::CreateRoot();
  sign->SetSignNumber(1);
  sign->SetSignName(QStringLiteral("Signatur"));
  sign->SetSignType(SgnWA);
  // A cell of 500 x 300 document units gives a sign of 50 x 30, the same scale the converters use
  // for points.
  sign->SetSignHWide(quint16(b.RW / 10));
  sign->SetSignVWide(quint16(b.RH / 10));
  b.Sign = sign.get();
  b.Ascii = &AsciiDef;
  AsciiDef.append(QStringLiteral("%1[%2,%3]").arg(Description()).arg(sign->SignHWide()).arg(sign->SignVWide()));
  AsciiDef.append(QStringLiteral("Symbol1:"));
  if (!b.Outline() || !b.Fill()) return sign;
  for (TGClass_GraphicElementar* e : top) {
    const quint16 kind = KindOf(e);
    // For a group its own layer decides; the layers of its members are not looked at.
    if (e->GetBasic()->Layer() != symbLayer) continue;
    if (kind == QLOT_GraphicGroup) {
      for (TGClass_GraphicElementar* m : ElementsOf(GroupObjectsOf(e))) ConvertPart(b, m);
    } else {
      ConvertPart(b, e);
    }
  }
  return sign;
}

// Starts a new update rectangle and extends it by each element that is changed. Elements without a
// fill sign are passed over, and the result tells whether at least one was changed.
bool TGClass_Graphic::AssignGraphicSignToObjects(const QList<TG_Quarlo*>& Objects, TGClass_GraphicSign* ASign) {
  Q4_UpdRectNew = TIntRect{};
  bool any = false;
  for (TG_Quarlo* o : Objects) {
    auto* e = QuarloDynCast<TGClass_GraphicElementar>(o);
    auto* so = e ? QuarloDynCast<TGClass_SignOutLine>(e->GetSignOutLine()) : nullptr;
    if (!so || !so->Sign()) continue;
    AddToUpdateRect(e->ExtR);
    so->Sign()->AssignClass(ASign);
    any = true;
  }
  return any;
}

void TGClass_Graphic::SIG_Change() {
  const qint32 previewLayer = LAYER_NumberByName(kPreviewLayer);
  if (LAYER_NumberByName(kRectangleLayer) < 0 || LAYER_NumberByName(kSymbolsLayer) < 0 || previewLayer < 0) return;
  TSGN_SgnReg* reg = SignRegistry();
  if (!reg) return;
  const QString name = SessionSignLibName();
  TQuarloPtr<TGClass_SignLib> fresh = TGClass_SignLib::CreateRoot();
  fresh->SetDisplayName(name);
  // The plain pointer is taken before ownership moves to the registry in the next call, since
  // fresh is empty afterwards.
  TGClass_SignLib* lib = fresh.get();
  reg->RefreshSignLib(name, std::move(fresh));
  QStringList ascii;
  // The registry already has the new, empty library at this point, so without a cell the old
  // pattern is gone and the previews keep their sign settings.
  TQuarloPtr<TGClass_BasicSign> sign = CreateSignFromGraphic(ascii);
  if (!sign) return;
  TGClass_BasicSign* added = lib->AddSign();
  added->AssignClass(sign.get());
  // Both tables are built once the library holds its finished sign.
  lib->CreateColorTab();
  lib->CreateNumberIdxTab(false);
  TQuarloPtr<TGClass_GraphicSign> gs = TGClass_GraphicSign::CreateRoot();
  gs->SignDefs()->SetSignTab(name);
  gs->SignDefs()->SetSignType(FTQL_Vector);
  // Index 1 refers to the number that CreateSignFromGraphic gives the sign, the only one in this
  // library.
  gs->SignDefs()->MainSign1()->SetIndex(1);
  gs->SignDefs()->MainSign1()->SetIntensity(1);
  QList<TG_Quarlo*> targets;
  for (TGClass_GraphicElementar* e : ElementsOf(GetGraphicObjects())) {
    // The layer is tested on top-level elements only; group members and the contents of a picture
    // follow their container.
    if (e->GetBasic()->Layer() != previewLayer) continue;
    const quint16 kind = KindOf(e);
    if (IsPreviewKind(kind)) targets.append(e);
    if (kind == QLOT_GraphicGroup)
      for (TGClass_GraphicElementar* m : ElementsOf(GroupObjectsOf(e)))
        if (IsPreviewKind(KindOf(m))) targets.append(m);
    // A preview may be a picture that shows another graphic, in which case the shapes of that
    // inner graphic receive the sign too.
    if (auto* picture = QuarloDynCast<TGClass_DrawPicture>(e))
      if (picture->Source())
        if (auto* inner = QuarloDynCast<TGClass_Graphic>(picture->Source()->Graphic()))
          AddPreviewTargets(inner->GetGraphicObjects(), targets);
  }
  if (targets.isEmpty()) return;
  AssignGraphicSignToObjects(targets, gs.get());
  PostGraphicMessage(gmc_SelectionRefresh, 1);
}

namespace {
// Every element of the list and, for groups, their members.
void LoadTabsOf(TG_Quarlo* AList, const QString& ChangeQUARDEF, int ADepth) {
  for (TGClass_GraphicElementar* e : ElementsOf(AList)) {
    e->LoadSgnSymTabs(ChangeQUARDEF);
    // Bounds the recursion: elements at depth 64 are still handled, but their members are not.
    if (ADepth < 64)
      if (TGClass_GraphicObjects* members = GroupObjectsOf(e)) LoadTabsOf(members, ChangeQUARDEF, ADepth + 1);
  }
}
}  // namespace

void TGClass_Graphic::LoadUsedSgnTabs(const QString& ChangeQUARDEF) { LoadTabsOf(GetGraphicObjects(), ChangeQUARDEF, 0); }

QString ChangeQUARDEFSignTable() {
  return RegReadString(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("UserPalOpt"),
                       QStringLiteral("ChangeQUARDEF"), QString());
}

void TGClass_Graphic::ChangeQUARDEFSign() {
  const QString name = ChangeQUARDEFSignTable();
  if (name.isEmpty()) return;
  // The library is loaded before the elements are switched to it, and a load failure is reported
  // with the library name attached.
  if (TSGN_SgnReg* reg = SignRegistry()) {
    try {
      reg->LoadSignLib(name, false);
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 2, QX_SignLibNotLoaded, {name});
    }
  }
  LoadUsedSgnTabs(name);
  IsBadGraph = true;
  // Recorded after the signs have been switched, so the undo step contains the changed state.
  StoreToBackStream(QString(), QX_StepChangeQUARDEF);
}
