/*
 * Prepares placed symbols from sample, consistency and groundwater pictures and maps groundwater
 * types to the built-in symbols. Each Prepare method picks the symbol family and index in
 * SymbolDefs, copies the given line into the outline, and then sets the fill or colours that
 * depend on that choice. Groundwater symbols are found by searching GroundwaterSymbolTable for the
 * symbol standard and then for standard 0. The methods use the child objects without null checks,
 * so the symbol must have been initialised first.
 */
#include "graphics/primitives/TG_Symbol.h"

#include "base/Quarlo.Text.h"
#include "graphics/primitives/TG_Line.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr int kUserSymbol = 648;

// A row takes at most three pairs, the size of its two arrays. Unused places stay (0, 0), which is
// itself the valid pair of row 0, so readers must stop at PairCount.
constexpr TGroundwaterSymbolRow Row(quint8 n, qint32 dx, qint32 dy,
                                    std::initializer_list<std::pair<quint8, quint8>> pairs) {
  TGroundwaterSymbolRow r;
  r.Number = n;
  r.DX = dx;
  r.DY = dy;
  for (const auto& p : pairs) {
    r.Standard[r.PairCount] = p.first;
    r.GWType[r.PairCount] = p.second;
    ++r.PairCount;
  }
  return r;
}
}  // namespace

// Number equals the row's position and is what a symbol stores as its index, so new rows belong at
// the end. Each (standard, type) pair occurs once; a repeated pair would be found only in its
// first row.
const std::array<TGroundwaterSymbolRow, GroundwaterSymbolCount> GroundwaterSymbolTable{{
    Row(0, 0, 0, {{0, 0}}),
    Row(1, 0, -10, {{2, 0}, {2, 1}}),
    Row(2, 0, 0, {{0, 1}, {4, 6}}),
    Row(3, 20, 0, {{4, 1}}),
    Row(4, 0, 0, {{0, 2}, {0, 3}, {0, 6}}),
    Row(5, 20, 0, {{4, 2}, {4, 3}, {4, 4}}),
    Row(6, 0, -10, {{2, 2}}),
    Row(7, 0, -10, {{2, 3}}),
    Row(8, 0, 0, {{0, 4}}),
    Row(9, 0, -10, {{2, 4}}),
    Row(10, 0, 0, {{0, 5}}),
    Row(11, -20, -30, {{0, 7}}),
    Row(12, 20, 0, {{4, 7}}),
    Row(13, -20, -15, {{0, 10}}),
    Row(14, 0, 0, {{0, 11}, {0, 12}}),
    Row(15, 20, 0, {{0, 13}}),
    Row(16, 35, 0, {{0, 14}}),
    Row(17, 0, -20, {{0, 15}}),
    Row(18, 0, -20, {{0, 16}}),
    Row(19, 0, -20, {{0, 17}}),
    Row(20, 0, -20, {{0, 18}}),
    Row(21, 0, 0, {{0, 19}}),
}};

// ---------------------------------------------------------------------------------------
// TGClass_SingleSymbol

QString TGClass_SingleSymbol::GetUserClassName() { return ResStr(1061); }

qint32 TGClass_SingleSymbol::GetImageIndex() { return HasAsParent(kUserSymbol) ? 173 : 32; }

quint16 TGClass_SingleSymbol::GetClassChangeMsg() { return 209; }

bool TGClass_SingleSymbol::IsConsistencySymbol() const { return SameText(SymbTab(), SymTabConsistency); }

bool TGClass_SingleSymbol::IsSampleTypesSymbol() const { return SameText(SymbTab(), SymTabSampletypes); }

bool TGClass_SingleSymbol::IsGroundwaterSymbol() const { return SameText(SymbTab(), SymTabGroundwater); }

bool TGClass_SingleSymbol::UseSymbolAngle() const {
  return !IsConsistencySymbol() && !IsSampleTypesSymbol() && !IsGroundwaterSymbol();
}

quint16 TGClass_SingleSymbol::ConvertAngleToWord(qint32 AAngle) {
  // For example, -450 leaves -450 and becomes 3150, 7250 becomes 50, and -3600 becomes 0.
  qint32 r = AAngle % 3600;  // the sign of AAngle is kept
  if (r < 0) r += 3600;
  return quint16(r);
}

// ---------------------------------------------------------------------------------------
// TGClass_GraphicSymbol

void TGClass_GraphicSymbol::InitProperties() {
  TG_Quarlo::InitProperties();
  // 2 is the declared number of SignOutLine. An outline that the loader brings keeps its own
  // settings; the symbol defaults go to a new one.
  const bool newOutline = !LoaderHasClass(2);
  InitDeclaredProperties();
  // Must follow InitDeclaredProperties, because the outline child is used here.
  if (newOutline) SignOutLine()->PrepareSymbolSignOutLine();
}

QString TGClass_GraphicSymbol::GetUserClassName() { return ResStr(2494); }

qint32 TGClass_GraphicSymbol::GetImageIndex() { return 33; }

quint16 TGClass_GraphicSymbol::GetClassChangeMsg() { return 202; }

void TGClass_GraphicSymbol::TreeViewUI_CreateChildNodes() {
  TGClass_SingleSymbol* defs = SymbolDefs();
  TGClass_SignOutLine* outline = SignOutLine();
  if (defs) TreeViewUI_AddChildClass(defs);
  if (!outline) return;
  if (defs && (defs->IsConsistencySymbol() || defs->IsSampleTypesSymbol())) {
    // These are the two built-in symbols that the Prepare methods give a fill of their own:
    // consistency 43 and sample type 0. The other symbols of these families offer just the line,
    // while groundwater and library symbols show the whole outline node.
    const bool withFill = (defs->IsConsistencySymbol() && defs->Index() == 43) ||
                          (defs->IsSampleTypesSymbol() && defs->Index() == 0);
    if (withFill && outline->Sign()) TreeViewUI_AddChildClass(outline->Sign());
    if (outline->OutLine()) TreeViewUI_AddChildClass(outline->OutLine());
    return;
  }
  TreeViewUI_AddChildClass(outline);
}

void TGClass_GraphicSymbol::PrepareFromSample(const TSVO_SamplePic& SamplePic,
                                              const QString& SgnTabDesc,
                                              const QString& SymTabDesc,
                                              const TGClass_Line* LineType) {
  TGClass_SingleSymbol* defs = SymbolDefs();
  TGClass_GraphicSign* fill = SignOutLine()->Sign();
  defs->SetSymbTab(SymTabSampletypes);
  defs->SetIndex(SamplePic.DrawType);
  // The cast is needed because AssignClass takes a non-const pointer; LineType is the source of
  // the copy.
  if (LineType) SignOutLine()->OutLine()->AssignClass(const_cast<TGClass_Line*>(LineType));
  if (SamplePic.DrawType == 0) {
    fill->SignDefs()->SetSignTab(SgnTabDesc);
    fill->BuildFromDrawSign(SamplePic.FillSign);
    if (!LineType) return;
    TGClass_SignColors* colors = fill->Colors();
    // The line colour goes to the part of the fill that is visible. With a main sign other than 0
    // the sign is recoloured. Without one, a fill still at sign colour 0 on white gets the line
    // colour as background, and any other colouring is kept.
    if (fill->SignDefs()->MainSign(1)->Index() != 0) {
      colors->SetSignColor(LineType->Color());
    } else if (colors->SignColor() == 0 && colors->BackColor() == clWhiteSign) {
      colors->SetBackColor(LineType->Color());
    }
  } else if (SamplePic.DrawType == 8) {
    // Draw type 8 shows a library symbol as its sign, so the table comes from SymTabDesc instead
    // of SgnTabDesc. Draw types other than 0 and 8 leave the fill untouched.
    fill->SignDefs()->SetSignTab(SymTabDesc);
    fill->SignDefs()->MainSign(1)->SetIndex(quint16(SamplePic.SymbolNr));
  }
}

void TGClass_GraphicSymbol::PrepareFromConsistency(const TConsistencyRef& ConsistencyRef,
                                                   const QString& SgnTabDesc,
                                                   const TGClass_Line* LineType) {
  TGClass_SingleSymbol* defs = SymbolDefs();
  defs->SetSymbTab(SymTabConsistency);
  defs->SetIndex(quint16(ConsistencyRef.DrawType));
  if (LineType) SignOutLine()->OutLine()->AssignClass(const_cast<TGClass_Line*>(LineType));
  // Only draw type 43 carries a fill; for the others the sign keeps its previous state.
  if (ConsistencyRef.DrawType == 43) {
    TGClass_GraphicSign* fill = SignOutLine()->Sign();
    fill->BuildFromDrawSign(ConsistencyRef.FillSign);
    fill->SignDefs()->SetSignTab(SgnTabDesc);
  }
}

quint16 TGClass_GraphicSymbol::GroundwaterSymbolIndex(qint32 Language, quint8 GWType) {
  // The standard is compared as a 32-bit value, so a Language above 255 matches no row instead of
  // being cut down to a wrong one.
  auto find = [GWType](qint32 standard) -> int {
    for (const TGroundwaterSymbolRow& row : GroundwaterSymbolTable)
      for (int k = 0; k < row.PairCount; ++k)
        if (row.Standard[k] == standard && row.GWType[k] == GWType) return row.Number;
    return -1;
  };
  int n = find(Language);
  // Standard 4 with type 3 gives symbol 5 directly. Standard 24 has no rows, so type 3 falls back
  // to (0, 3) and gives 4. Type 9 is in no row and ends as 0.
  if (n < 0) n = find(0);
  return quint16(n < 0 ? 0 : n);
}

void TGClass_GraphicSymbol::PrepareFromGroundwater(const TSVO_GWaterPic& GWaterPic,
                                                   qint32 Language,
                                                   const TGClass_Line* LineType,
                                                   bool SymbolColorFromDictionary) {
  TGClass_SingleSymbol* defs = SymbolDefs();
  defs->SetSymbTab(SymTabGroundwater);
  defs->SetIndex(GroundwaterSymbolIndex(Language, GWaterPic.GWType));
  TGClass_SignOutLine* outline = SignOutLine();
  // The line is copied before the colours are set, since the branches below either overwrite its
  // colour or read it for the fill.
  if (LineType) outline->OutLine()->AssignClass(const_cast<TGClass_Line*>(LineType));
  // A GWColor of -1 stands for no colour; the fill then follows the outline line, as it does when
  // the dictionary colour is not wanted.
  if (SymbolColorFromDictionary && GWaterPic.GWColor != -1) {
    outline->OutLine()->SetColor(TColorRef(GWaterPic.GWColor));
    outline->SetSolidSingleColor(TColorRef(GWaterPic.GWColor));
  } else {
    outline->SetSolidSingleColor(outline->OutLine()->Color());
  }
}
