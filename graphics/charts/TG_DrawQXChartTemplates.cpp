// The fixed frames of the hydrochemical diagrams: contour, the division lines every 10 % (20 %
// for the extended Durov diagram), the ion and parameter names and the percentage labels, in
// the chart world of each diagram (y grows upwards).
#include <cmath>

#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/elements/TG_DrawText.h"

namespace {

// Draws the frames from small tables and from formula families: a family turns a step number into
// the two ends of one division line, and Divisions runs it through its steps. Coordinates are
// chart fractions in which a triangle side has length 1 and a triangle height is 0.866. The
// table-driven methods leave early without a chart template, because the helpers rely on it, then
// draw division lines, contour and texts, so that the contour covers the line ends. The extended
// Durov frame computes its lines with sine and cosine instead and places its turned titles by
// measured text sizes.
struct TTemplateText {
  // The anchor in chart coordinates. It may lie outside the frame: y = -0.02 puts a text just
  // below a base line at y = 0.
  double X, Y;
  // The row keeps the bare pointer, so the text must outlive the drawing; string literals do.
  const char* Text;
  // Handed unchanged to AlignedTextOut. Two rows may share an anchor and differ only here, as Na
  // and HCO3 of the Durov diagram do.
  quint16 Align;
};

}  // namespace

// Chart turns the chart fractions into world coordinates, which DrawWorld then takes together with
// World. A null Line draws nothing, so callers pass the lines of the template unchecked.
void TGClass_DrawQXChart::WorldLine(TDeviceContext* DC, TG_Quarlo* Block, const TWO_System& World, const TWO_System& Chart,
                                    TGClass_Line* Line, double X1, double Y1, double X2, double Y2) const {
  if (!Line) return;
  Line->DrawWorld(DC, Block, World, Layer(), Chart.ConWX(X1), Chart.ConWY(Y1), Chart.ConWX(X2), Chart.ConWY(Y2));
}

// X and Y are chart coordinates, as in WorldLine. An empty text or a null font is skipped here, so
// callers need not test titles or fonts first. Code that already holds world coordinates has to
// call AlignedTextOut itself, as DrawDurovNTitles does.
void TGClass_DrawQXChart::WorldText(TDeviceContext* DC, TG_Quarlo* Block, const TWO_System& World, const TWO_System& Chart,
                                    const TQL_DrawOptions& DrawOpt, TGClass_Font* Font, double X, double Y,
                                    const QString& Text, quint16 Align) const {
  if (Text.isEmpty() || !Font) return;
  TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
  // The cast is needed because this method is const while the text object is prepared with a
  // non-const chart.
  text->PrepareSimpleText(const_cast<TGClass_DrawQXChart*>(this), Layer(), Font);
  text->AlignedTextOut(DC, Block, World, DrawOpt, Align, false, Chart.ConWX(X), Chart.ConWY(Y), Text, false);
}

// Family can be a lambda or a plain function pointer that fills in both line ends. Steps 0 and 10
// are left out: there a line would fall on the outline or shrink to a corner. The template is used
// without a test, so the caller must have checked ChartTemplate() for null.
template <class F>
void TGClass_DrawQXChart::Divisions(TDeviceContext* DC, TG_Quarlo* Block, const TWO_System& World, const TWO_System& Chart,
                                    F Family) const {
  const TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  for (int j = 1; j <= 9; ++j) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Family(j, x1, y1, x2, y2);
    // Step 5 is the 50 % line and gets the main style, the other eight steps the help style.
    WorldLine(DC, Block, World, Chart, j == 5 ? t->MainDivisions() : t->HelpDivisions(), x1, y1, x2, y2);
  }
}

namespace {

// Draws the texts of a table in a font when the option is drawn.
template <class Owner, std::size_t N>
void Texts(const Owner* Self, TDeviceContext* DC, TG_Quarlo* Block, const TWO_System& World, const TWO_System& Chart,
           const TQL_DrawOptions& DrawOpt, const TGClass_TextDrawOption* Option, const TTemplateText (&Rows)[N],
           void (Owner::*Draw)(TDeviceContext*, TG_Quarlo*, const TWO_System&, const TWO_System&, const TQL_DrawOptions&,
                               TGClass_Font*, double, double, const QString&, quint16) const) {
  // A missing option counts as switched off. Its font is not tested here because WorldText returns
  // on a null font.
  if (!Option || !Option->DoDraw()) return;
  // Rows is a reference to an array, so the loop follows the length of the table; a new row needs
  // no count changed elsewhere.
  for (const TTemplateText& r : Rows)
    (Self->*Draw)(DC, Block, World, Chart, DrawOpt, Option->Font(), r.X, r.Y, QString::fromLatin1(r.Text), r.Align);
}

}  // namespace

// --- triangle ------------------------------------------------------------------------------------

void TGClass_DrawQXChart::DrawTriangleTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                                               const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  // Has to come before the first Divisions call, which dereferences the template.
  if (!t) return;
  auto* B = ATemplateBlock;
  Divisions(ADrawDC, B, AWorld, AChartWorld, [](int j, double& x1, double& y1, double& x2, double& y2) {
    // From the base to the right side, parallel to the left side. Step 5 runs from (0.5, 0) to
    // (0.75, 0.433).
    x1 = 0.1 * j, y1 = 0, x2 = 0.5 + 0.05 * j, y2 = 0.866 - 0.0866 * j;
  });
  Divisions(ADrawDC, B, AWorld, AChartWorld, [](int j, double& x1, double& y1, double& x2, double& y2) {
    // Level lines from the right to the left side. Step 5 lies at y = 0.433 and runs from x = 0.75
    // to x = 0.25.
    x1 = 1 - 0.05 * j, y1 = 0.0866 * j, x2 = 0.05 * j, y2 = 0.0866 * j;
  });
  Divisions(ADrawDC, B, AWorld, AChartWorld, [](int j, double& x1, double& y1, double& x2, double& y2) {
    // From the base to the left side, parallel to the right side. Step 2 runs from (0.2, 0) to
    // (0.1, 0.1732).
    x1 = 0.1 * j, y1 = 0, x2 = 0.05 * j, y2 = 0.0866 * j;
  });
  WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), 0, 0, 0.5, 0.866);
  WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), 0, 0, 1, 0);
  WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), 1, 0, 0.5, 0.866);
  // The percentages run counterclockwise: along the base to the right, up the right side and down
  // the left side. The anchors sit about 0.02 outside the division ends; 20% on the right is at x
  // = 0.92, where the side has x = 0.9.
  static const TTemplateText labels[] = {{0.2, -0.02, "20%", 6},    {0.5, -0.02, "50%", 6},   {0.8, -0.02, "80%", 6},
                                         {0.38, 0.69, "20%", 10},   {0.23, 0.433, "50%", 10}, {0.08, 0.175, "80%", 10},
                                         {0.92, 0.175, "20%", 8},   {0.77, 0.433, "50%", 8},  {0.62, 0.69, "80%", 8}};
  Texts(this, ADrawDC, B, AWorld, AChartWorld, ADrawOpt, t->Labels(), labels, &TGClass_DrawQXChart::WorldText);
  const TGClass_QXChartTriangle* tri = QXChart()->Triangle();
  // The names come from the parameters of the chart and not from a table, so the draw option that
  // Texts would test is tested here, and each edge may be missing on its own.
  if (tri && t->Parameters() && t->Parameters()->DoDraw()) {
    TGClass_Font* f = t->Parameters()->Font();
    if (tri->LeftEdge()) WorldText(ADrawDC, B, AWorld, AChartWorld, ADrawOpt, f, -0.02, 0, tri->LeftEdge()->Title(), 10);
    if (tri->UpperEdge()) WorldText(ADrawDC, B, AWorld, AChartWorld, ADrawOpt, f, 0.5, 0.87, tri->UpperEdge()->Title(), 14);
    if (tri->RightEdge()) WorldText(ADrawDC, B, AWorld, AChartWorld, ADrawOpt, f, 1.02, 0, tri->RightEdge()->Title(), 8);
  }
}

// --- Piper -----------------------------------------------------------------------------------------

void TGClass_DrawQXChart::DrawPiperTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                                            const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!t) return;
  auto* B = ATemplateBlock;
  // Without nitrate or iron in the diagram parameters their names leave the texts.
  const auto assigned = [this](const char* AName) {
    TGClass_DiagParams* p = QXChart()->PiperChart() ? QXChart()->PiperChart()->Params() : nullptr;
    // The name is looked up among the Piper parameters. An entry whose parameter name is empty
    // counts as not assigned, just like a missing entry or a missing Piper chart.
    const auto* item = p ? QuarloDynCast<TGClass_DiagParam>(p->CollectionClassItemByName(QString::fromLatin1(AName), true)) : nullptr;
    return item && !item->ParameterName().isEmpty();
  };
  // Not static, unlike the other tables, because some rows are changed below for each call. Those
  // changes address rows by index, so the order of this table must stay in step with them.
  TTemplateText names[] = {{-0.15, -0.05, "Na+K", 6},      {0.15, -0.05, "HCO3", 6},     {-1.02, -0.05, "Ca+Fe", 6},
                           {1.02, -0.05, "Cl", 6},         {-0.62, 0.84, "Mg", 10},      {0.61, 0.84, "SO4+NO3", 8},
                           {-0.11, 1.7, "Cl+SO4+NO3", 10}, {0.11, 1.7, "Ca+Mg+Fe", 8}};
  if (!assigned("NO3")) {
    // Rows 5 and 6 are the two texts that contain NO3: one at the right triangle and one at the
    // upper left of the diamond.
    names[5].Text = "SO4";
    names[6].Text = "Cl+SO4";
  }
  if (!assigned("Fe")) {
    // Rows 2 and 7 are the two texts that contain Fe.
    names[2].Text = "Ca";
    names[7].Text = "Ca+Mg";
  }
  using Fam = void (*)(int, double&, double&, double&, double&);
  // The first three families divide the right triangle, the next three the left one, the last two
  // the diamond. The triangles stand 0.02 to either side of x = 0, and the diamond starts 0.02
  // above the base, which leaves a gap between the three fields.
  static const Fam families[] = {
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        // The first family of the single triangle, moved right by 0.02; the two that follow are
        // moved the same way.
        x1 = 0.02 + 0.1 * j, y1 = 0, x2 = 0.52 + 0.05 * j, y2 = 0.866 - 0.0866 * j;
      },
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        x1 = 1.02 - 0.05 * j, y1 = 0.0866 * j, x2 = 0.02 + 0.05 * j, y2 = 0.0866 * j;
      },
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        x1 = 0.02 + 0.1 * j, y1 = 0, x2 = 0.02 + 0.05 * j, y2 = 0.0866 * j;
      },
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        // Level lines of the left triangle. Step 5 runs from (-0.77, 0.433) to (-0.27, 0.433).
        x1 = -1.02 + 0.05 * j, y1 = 0.0866 * j, x2 = -0.02 - 0.05 * j, y2 = 0.0866 * j;
      },
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        // From the base to the right side of the left triangle, parallel to its left side.
        x1 = -0.02 - 0.1 * j, y1 = 0, x2 = -0.02 - 0.05 * j, y2 = 0.0866 * j;
      },
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        // From the base to the left side of the left triangle, parallel to its right side.
        x1 = -0.02 - 0.1 * j, y1 = 0, x2 = -0.52 - 0.05 * j, y2 = 0.866 - 0.0866 * j;
      },
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        // From the upper left to the lower right side of the diamond. Step 5 runs from (-0.25,
        // 1.319) to (0.25, 0.453).
        x1 = -0.5 + 0.05 * j, y1 = 0.886 + 0.0866 * j, x2 = 0.05 * j, y2 = 0.02 + 0.0866 * j;
      },
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        // The crossing direction, from the upper right to the lower left side. Step 5 runs from
        // (0.25, 1.319) to (-0.25, 0.453).
        x1 = 0.05 * j, y1 = 1.752 - 0.0866 * j, x2 = -0.5 + 0.05 * j, y2 = 0.886 - 0.0866 * j;
      }};
  for (Fam f : families) Divisions(ADrawDC, B, AWorld, AChartWorld, f);
  // Three sides for each triangle and four for the diamond. The last entry is the level line
  // through the middle of the diamond, drawn in the contour style although it is no outer edge.
  static const double contour[][4] = {{-0.02, 0, -1.02, 0},     {-1.02, 0, -0.52, 0.866}, {-0.52, 0.866, -0.02, 0},
                                      {0.02, 0, 1.02, 0},       {1.02, 0, 0.52, 0.866},   {0.52, 0.866, 0.02, 0},
                                      {0, 0.02, -0.5, 0.886},   {-0.5, 0.886, 0, 1.752},  {0.5, 0.886, 0, 1.752},
                                      {0.5, 0.886, 0, 0.02},    {-0.5, 0.886, 0.5, 0.886}};
  for (const auto& l : contour) WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), l[0], l[1], l[2], l[3]);
  Texts(this, ADrawDC, B, AWorld, AChartWorld, ADrawOpt, t->Parameters(), names, &TGClass_DrawQXChart::WorldText);
  static const TTemplateText labels[] = {{0.52, -0.05, "50%", 6},   {-0.52, -0.05, "50%", 6}, {-0.845, 0.433, "50%", 10},
                                         {0.85, 0.433, "50%", 8},   {-0.325, 1.32, "50%", 10}, {0.325, 1.32, "50%", 8}};
  Texts(this, ADrawDC, B, AWorld, AChartWorld, ADrawOpt, t->Labels(), labels, &TGClass_DrawQXChart::WorldText);
}

// --- Durov and Genese ---------------------------------------------------------------------------------

namespace {

using TFamily = void (*)(int, double&, double&, double&, double&);

// The square with its left triangle: families 1 to 5 of the Durov and Genese diagrams.
const TFamily kSquareAndLeft[] = {
    [](int j, double& x1, double& y1, double& x2, double& y2) { x1 = 0, y1 = 0.1 * j, x2 = 1, y2 = 0.1 * j; },
    [](int j, double& x1, double& y1, double& x2, double& y2) { x1 = 0.1 * j, y1 = 0, x2 = 0.1 * j, y2 = 1; },
    [](int j, double& x1, double& y1, double& x2, double& y2) {
      // From the lower side of the left triangle to the square, parallel to the upper side. It
      // ends at (0, 0.1 * j), where the level line of the same step in the square begins.
      x1 = -0.0866 * j, y1 = 0.05 * j, x2 = 0, y2 = 0.1 * j;
    },
    [](int j, double& x1, double& y1, double& x2, double& y2) {
      // The mirror image of the family above about y = 0.5: from the upper side to the square,
      // parallel to the lower side.
      x1 = -0.0866 * j, y1 = 1 - 0.05 * j, x2 = 0, y2 = 1 - 0.1 * j;
    },
    [](int j, double& x1, double& y1, double& x2, double& y2) {
      // Upright lines that shorten towards the tip at (-0.866, 0.5). Step 2 lies at x = -0.1732
      // between y = 0.9 and y = 0.1.
      x1 = -0.0866 * j, y1 = 1 - 0.05 * j, x2 = -0.0866 * j, y2 = 0.05 * j;
    }};

}  // namespace

void TGClass_DrawQXChart::DrawDurovTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                                            const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!t) return;
  auto* B = ATemplateBlock;
  // The shared part comes first; the third field, here the triangle on top of the square, is added
  // below.
  for (TFamily f : kSquareAndLeft) Divisions(ADrawDC, B, AWorld, AChartWorld, f);
  static const TFamily top[] = {
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        // The level line of the top triangle; step 5 lies at y = 1.433. The next two families run
        // from its sides down to y = 1, where their ends meet the upright lines of the square.
        x1 = 1 - 0.05 * j, y1 = 1 + 0.0866 * j, x2 = 0.05 * j, y2 = 1 + 0.0866 * j;
      },
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        x1 = 1 - 0.05 * j, y1 = 1 + 0.0866 * j, x2 = 1 - 0.1 * j, y2 = 1;
      },
      [](int j, double& x1, double& y1, double& x2, double& y2) { x1 = 0.05 * j, y1 = 1 + 0.0866 * j, x2 = 0.1 * j, y2 = 1; }};
  for (TFamily f : top) Divisions(ADrawDC, B, AWorld, AChartWorld, f);
  // The sides that the square shares with the triangles are listed once, so each triangle adds
  // just its two free sides.
  static const double contour[][4] = {{0, 0, 0, 1},          {0, 0, 1, 0},        {0, 1, 1, 1},     {1, 0, 1, 1},
                                      {0, 0, -0.866, 0.5},   {0, 1, -0.866, 0.5}, {0, 1, 0.5, 1.866}, {1, 1, 0.5, 1.866}};
  for (const auto& l : contour) WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), l[0], l[1], l[2], l[3]);
  static const TTemplateText names[] = {{-0.05, 1.09, "Na", 2},    {-0.05, 1.09, "HCO3", 10}, {-0.9, 0.5, "Mg", 10},
                                        {-0.05, -0.035, "Ca", 6},  {1.0, 1.09, "Cl", 8},      {0.5, 1.9, "SO4", 14}};
  Texts(this, ADrawDC, B, AWorld, AChartWorld, ADrawOpt, t->Parameters(), names, &TGClass_DrawQXChart::WorldText);
  static const TTemplateText labels[] = {
      {-0.45, 0.8, "50%", 14}, {-0.45, 0.2, "50%", 6}, {0.18, 1.44, "50%", 10}, {0.82, 1.44, "50%", 8}};
  Texts(this, ADrawDC, B, AWorld, AChartWorld, ADrawOpt, t->Labels(), labels, &TGClass_DrawQXChart::WorldText);
}

void TGClass_DrawQXChart::DrawGeneseTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                                             const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!t) return;
  auto* B = ATemplateBlock;
  for (TFamily f : kSquareAndLeft) Divisions(ADrawDC, B, AWorld, AChartWorld, f);
  static const TFamily bottom[] = {
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        // The triangle hangs below the square with its tip at (0.5, -0.866), so y falls with the
        // step. These are the top families of the Durov frame mirrored downwards.
        x1 = 1 - 0.05 * j, y1 = -0.0866 * j, x2 = 0.05 * j, y2 = -0.0866 * j;
      },
      [](int j, double& x1, double& y1, double& x2, double& y2) {
        x1 = 1 - 0.05 * j, y1 = -0.0866 * j, x2 = 1 - 0.1 * j, y2 = 0;
      },
      [](int j, double& x1, double& y1, double& x2, double& y2) { x1 = 0.05 * j, y1 = -0.0866 * j, x2 = 0.1 * j, y2 = 0; }};
  for (TFamily f : bottom) Divisions(ADrawDC, B, AWorld, AChartWorld, f);
  // Besides the outer edges this holds the diagonal of the square from (0, 0) to (1, 1), which the
  // Durov frame does not have.
  static const double contour[][4] = {{0, 0, 0, 1}, {0, 0, 1, 0},          {0, 1, 1, 1},          {1, 0, 1, 1},
                                      {0, 0, 1, 1}, {0, 0, -0.866, 0.5},   {0, 1, -0.866, 0.5},   {0, 0, 0.5, -0.866},
                                      {1, 0, 0.5, -0.866}};
  for (const auto& l : contour) WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), l[0], l[1], l[2], l[3]);
  // One salt for each corner of the figure: four at the square, one at the tip of the left
  // triangle and one at the lower tip.
  static const TTemplateText names[] = {{0, 1.04, "Na2SO4", 14},    {-0.9, 0.5, "NaHCO3", 10}, {-0.05, -0.05, "NaCl", 2},
                                        {1.04, -0.05, "MgCl2", 0},  {1.04, 1.04, "MgSO4", 8},  {0.5, -0.92, "CaCl2", 6}};
  Texts(this, ADrawDC, B, AWorld, AChartWorld, ADrawOpt, t->Parameters(), names, &TGClass_DrawQXChart::WorldText);
  static const TTemplateText labels[] = {{0.5, 1.04, "50%", 14},   {1.08, 0.5, "50%", 8},    {-0.45, 0.8, "50%", 10},
                                         {-0.45, 0.2, "50%", 2},   {0.18, -0.44, "50%", 10}, {0.82, -0.44, "50%", 8}};
  Texts(this, ADrawDC, B, AWorld, AChartWorld, ADrawOpt, t->Labels(), labels, &TGClass_DrawQXChart::WorldText);
}

// --- extended Durov ------------------------------------------------------------------------------------

void TGClass_DrawQXChart::DrawDurovNTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                                             const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                             TGClass_QXChartDurovN* ADurovN, TG_Quarlo* AParentClass) {
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!t || !ADurovN) return;
  auto* B = ATemplateBlock;
  const bool ext = ADurovN->UseExt();
  // The height and the half side of a triangle with side 1: s is about 0.866 and c is 0.5. The
  // corner of the left triangle is therefore (-s, c), that of the top one (c, 1 + s).
  const double s = std::sin(M_PI / 3), c = std::cos(M_PI / 3);
  TGClass_Line* main = t->MainDivisions();
  TGClass_Line* help = t->HelpDivisions();
  const auto line = [&](TGClass_Line* L, double x1, double y1, double x2, double y2) {
    WorldLine(ADrawDC, B, AWorld, AChartWorld, L, x1, y1, x2, y2);
  };
  // The frame itself is drawn in the main division style here, not in the contour style of the
  // other diagrams.
  line(main, 0, 0, 0, 1);
  line(main, 0, 0, 1, 0);
  line(main, 1, 1, 0, 1);
  line(main, 1, 1, 1, 0);
  line(main, -s, c, 0, 0);
  line(main, -s, c, 0, 1);
  line(main, 0, 1, c, 1 + s);
  line(main, 1, 1, c, 1 + s);
  if (ext) {
    // The extension adds a second square on the right, x from 1 to 2, and one below, y from 0 to
    // -1. The sides shared with the first square are already drawn.
    line(main, 1, 0, 2, 0);
    line(main, 1, 1, 2, 1);
    line(main, 2, 1, 2, 0);
    line(main, 0, 0, 0, -1);
    line(main, 1, -1, 0, -1);
    line(main, 1, 0, 1, -1);
  }
  // A missing triangle counts as not reversed. The flags change the numbers alone; the lines stay
  // where they are.
  const bool leftRev = ADurovN->QXChartTriangleDurovLeft() && ADurovN->QXChartTriangleDurovLeft()->RevertAxis();
  const bool topRev = ADurovN->QXChartTriangleDurovTop() && ADurovN->QXChartTriangleDurovTop()->RevertAxis();
  // May stay null; WorldText then leaves out the numbers while the lines are still drawn.
  TGClass_Font* font = t->Parameters() ? t->Parameters()->Font() : nullptr;
  // The division numbers are drawn whatever the label and parameter options say.
  const auto number = [&](int n, double x, double y, quint16 align) {
    WorldText(ADrawDC, B, AWorld, AChartWorld, ADrawOpt, font, x, y, QString::number(n), align);
  };
  // The outer ends of the level and the upright lines: with the extension they run on through the
  // added squares.
  const double X = ext ? 2 : 1, Y = ext ? -1 : 0;
  for (int i = 1; i <= 4; ++i) {  // A
    const double tt = i / 5.0;
    line(help, -tt * s, tt * c, -tt * s, 1 - tt * c);
    // The upper end of the line is numbered 20 * i and the lower end, in the next loop, 100 - 20 *
    // i. For i = 1 that is 20 at (-0.173, 0.9) and 80 at (-0.173, 0.1); a reversed axis swaps the
    // two.
    number(leftRev ? 100 - 20 * i : 20 * i, -tt * s, 1 - tt * c, 14);
  }
  for (int i = 1; i <= 4; ++i) {  // B
    const double tt = i / 5.0;
    line(help, -tt * s, tt * c, 0, tt);
    number(leftRev ? 20 * i : 100 - 20 * i, -tt * s, tt * c, 6);
  }
  for (int i = 1; i <= 4; ++i) {  // C
    const double tt = i / 5.0;
    // From the upper side to the square, without a number: the line meets the level line at the
    // same height, which is numbered at its right end in loop G.
    line(help, -(1 - tt) * s, c * (1 + tt), 0, tt);
  }
  for (int i = 1; i <= 4; ++i) {  // D
    const double tt = i / 5.0;
    line(help, tt, 1, tt * c, 1 + tt * s);
    // Numbers on the left side fall with the height while those on the right side in loop E rise,
    // so both numbers of one height add up to 100.
    number(topRev ? 20 * i : 100 - 20 * i, tt * c, 1 + tt * s, 10);
  }
  for (int i = 1; i <= 4; ++i) {  // E
    const double tt = i / 5.0;
    line(help, 1 - tt, 1, 1 - tt * c, 1 + tt * s);
    number(topRev ? 100 - 20 * i : 20 * i, 1 - tt * c, 1 + tt * s, 8);
  }
  for (int i = 1; i <= 4; ++i) {  // F
    const double tt = i / 5.0;
    line(help, tt * c, 1 + tt * s, 1 - tt * c, 1 + tt * s);
  }
  for (int i = 1; i <= 4; ++i) {  // G
    const double tt = i / 5.0;
    // One line through the whole width, so a value read at the left triangle can be followed to
    // the number at the right edge.
    line(help, 0, tt, X, tt);
    number(leftRev ? 100 - 20 * i : 20 * i, X + 0.02, tt, 8);
  }
  for (int i = 1; i <= 4; ++i) {  // H
    const double tt = i / 5.0;
    // The same for the top triangle: the line runs down to the lowest edge and has its number
    // there.
    line(help, tt, Y, tt, 1);
    number(topRev ? 100 - 20 * i : 20 * i, tt, Y, 6);
  }
  // DrawDurovNTitles uses the parameter option and its font without a test, so these checks must
  // stay in front of the call.
  if (t->Parameters() && t->Parameters()->DoDraw() && font) DrawDurovNTitles(ADrawDC, B, AWorld, AChartWorld, ADrawOpt, ADurovN);
  if (!ext) return;
  // The value axes of the right and the bottom field, into the export parent.
  const TGClass_QXChartDurovExt* e = ADurovN->QXChartDurovExt();
  const auto axis = [&](TGClass_QXChartAxis* a, Tvap_DrawOptions op) {
    if (!a) return;
    // An axis without a parameter is still drawn, with an empty title.
    const QString title = a->ChartParameter() ? a->ChartParameter()->Title() : QString();
    DrawValueAxis(ADrawDC, AParentClass, AWorld, AChartWorld, a->AxisParams(), op, title, ADrawOpt, nullptr, 0);
  };
  if (e->QXChartDurovXYRight()) axis(e->QXChartDurovXYRight()->QXChartAxis(), 280);
  if (e->QXChartDurovXYBottom()) axis(e->QXChartDurovXYBottom()->QXChartAxis(), 537);
}

// The caller must have made sure that the template, its parameter option and the font exist. Each
// title is measured first, because its anchor is a chart point shifted by its own text size.
void TGClass_DrawQXChart::DrawDurovNTitles(TDeviceContext* ADrawDC, TG_Quarlo* B, const TWO_System& AWorld,
                                           const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                           TGClass_QXChartDurovN* ADurovN) {
  TGClass_Font* font = QXChartParams()->ChartTemplate()->Parameters()->Font();
  const bool ext = ADurovN->UseExt();
  const double X = ext ? 2 : 1, Y = ext ? -1 : 0;
  // The parameter titles, each turned along its side.
  const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
  // anchor receives the measured width and height and returns world coordinates, which is why the
  // text is put out directly and not through WorldText. A missing parameter or an empty title
  // draws nothing.
  const auto title = [&](const TGClass_QXChartParameter* p, int angle, auto anchor, quint16 align) {
    const QString text = p ? p->Title() : QString();
    if (text.isEmpty()) return;
    auto f = TGClass_Font::CreateRoot();
    // The angle is set on a copy; setting it on the font of the template would turn its other
    // texts as well.
    f->AssignClass(font);
    // A negative angle keeps the angle the font already has.
    if (angle >= 0) f->SetFontAngle(quint16(angle));
    qint32 w = 0, h = 0;
    // The extents are added to results of ConWX and ConWY below, so both have to be in the same
    // unit.
    f->GetTextExtend(page, text, w, h);
    qint32 ax = 0, ay = 0;
    anchor(w, h, ax, ay);
    TQuarloPtr<TGClass_DrawText> te = TGClass_DrawText::CreateRoot();
    te->PrepareSimpleText(this, Layer(), f.get());
    te->AlignedTextOut(ADrawDC, B, AWorld, ADrawOpt, align, false, ax, ay, text, false);
  };
  const double tan60 = std::tan(M_PI / 3);
  const TGClass_QXChartTriangleDurov* left = ADurovN->QXChartTriangleDurovLeft();
  const TGClass_QXChartTriangleDurov* top = ADurovN->QXChartTriangleDurovTop();
  const TWO_System& W = AChartWorld;
  if (left) {
    title(left->QXChartParameterBottom(), 3300, [&](qint32 w, qint32, qint32& x, qint32& y) {
      // The sides of the left triangle slope by 30 degrees. Half the text length times sin 30
      // gives w / 4, the shift that centres the title along the side.
      x = W.ConWX(-0.5), y = W.ConWY(0.12) - w / 4;
    }, 6);
    title(left->QXChartParameterTop(), 300, [&](qint32 w, qint32, qint32& x, qint32& y) {
      x = W.ConWX(-0.49), y = W.ConWY(0.87) + w / 4;
    }, 14);
  }
  if (top) {
    title(top->QXChartParameterTop(), 600, [&](qint32 w, qint32 h, qint32& x, qint32& y) {
      // At y = 1.52 the sides of the top triangle lie at x = 0.30 and 0.70; 0.27 and 0.73 are just
      // outside them. The text height moves the title further out: h = 20 gives 1.732 * 20 =
      // 34.64, rounded to 35.
      x = W.ConWX(0.27) - qint32(std::nearbyint(tan60 * h)), y = W.ConWY(1.52) - w / 2;
    }, 6);
    title(top->QXChartParameterBottom(), 3000, [&](qint32 w, qint32 h, qint32& x, qint32& y) {
      x = W.ConWX(0.73) + qint32(std::nearbyint(tan60 * h)), y = W.ConWY(1.52) - w / 2;
    }, 6);
    title(top->QXChartParameterRight(), -1, [&](qint32, qint32 h, qint32& x, qint32& y) {
      // The third parameter of the top triangle is read down the upright lines, so its title
      // belongs below the lowest field, past the numbers by one text height.
      x = W.ConWX(0.5), y = W.ConWY(Y) + h + 3;
    }, 6);
  }
  if (left)
    title(left->QXChartParameterRight(), 900, [&](qint32 w, qint32 h, qint32& x, qint32& y) {
      // Likewise the third parameter of the left triangle is read along the level lines and has
      // its title beyond the numbers at the right edge.
      x = W.ConWX(X + 0.02) + h + 3, y = W.ConWY(0.5) + w / 2;
    }, 8);
}

// Draws the series alone; the frame comes from DrawDurovNTemplate.
void TGClass_DrawQXChart::DrawDurovN(TDeviceContext* ADrawDC, const TWO_System& AWorld, const TWO_System& AChartWorld,
                                     TG_Quarlo* AParentClass, const TQL_DrawOptions& ADrawOpt) {
  IntDrawChartSeries(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt);
}
