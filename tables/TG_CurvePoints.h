#pragma once
// The device points of a curve normalised to the time range 0 .. 1, as a series table and the
// chart element both make them: each point as (the page y mirrored about y 0, the page x,
// its mark); a step adds its corner point, and only the points from the time start to the
// first row at or beyond the time end are made, with the crossings of the range edges.

#include <QtGlobal>
#include <cmath>

#include "graphics/primitives/World.h"

// Where the segment (x1, y1)-(x2, y2) meets the vertical line at AX between y -100 and 100.
inline bool CurveCrossingAt(double x1, double y1, double x2, double y2, double AX, double& AY) {
  if (x1 == x2 || std::isnan(x1) || std::isnan(x2)) return false;
  const double t = (AX - x1) / (x2 - x1);
  if (t < 0 || t > 1) return false;
  AY = y1 + t * (y2 - y1);
  return AY >= -100 && AY <= 100;
}

// ANext(x, y, mark) gives the next row of the curve (false after the last); AEmit(pageY,
// pageX, mark, AHasMark) takes each point in order. The point a curve drawn to the chart end
// gets at the end has no mark of its own (AHasMark false, mark 0).
template <class TNext, class TEmit>
void MakeCurvePoints(const TWO_System& AWorld, bool ADrawStair, bool ADrawToChartEnd, TNext ANext, TEmit AEmit) {
  const qint32 y0 = AWorld.ConWY(0);
  const auto devY = [&](double y) { return 2 * y0 - AWorld.ConWY(y); };
  bool added = false;
  bool ended = false;
  qint32 lastY = 0;
  qint32 lastFlag = -1;  // the mark of the point added before; -1: none yet
  const auto add = [&](double x, double y, qint32 flag, bool atRightEdge) {
    const qint32 dy = devY(y);
    const qint32 dx = AWorld.ConWX(x);
    if (ADrawStair && lastFlag == 0) {
      AEmit(lastY, dx, flag == 2 ? 2 : 0, true);
      if (flag == 2) flag = 0;
      if (atRightEdge) {
        lastY = dy;
        lastFlag = flag;
        added = true;
        return;  // the stair ends with its horizontal part
      }
    }
    AEmit(dy, dx, flag, true);
    lastY = dy;
    lastFlag = flag;
    added = true;
  };
  double px = NAN, py = NAN;
  qint32 pflag = 0;
  bool havePrevious = false;
  double x = 0, y = 0;
  qint32 flag = 0;
  while (!ended && ANext(x, y, flag)) {
    double cy = 0;
    if (x == 0) {
      add(x, y, flag, false);
    } else if (x > 0 && x < 1) {
      if (!added && havePrevious && CurveCrossingAt(px, py, x, y, 0, cy)) add(0, cy, pflag, false);
      add(x, y, flag, false);
    } else if (x == 1) {
      if (havePrevious && px < 0 && CurveCrossingAt(px, py, x, y, 0, cy)) add(0, cy, pflag, false);
      add(x, y, flag, true);
      ended = true;
    } else if (x > 1) {
      if (havePrevious) {
        if (px < 0 && CurveCrossingAt(px, py, x, y, 0, cy)) add(0, cy, pflag, false);
        if (CurveCrossingAt(px, py, x, y, 1, cy)) add(1, cy, pflag, true);
      }
      ended = true;
    }
    px = x;
    py = y;
    pflag = flag;
    havePrevious = true;
  }
  if (!ended && ADrawToChartEnd && added) AEmit(lastY, AWorld.ConWX(1), 0, false);
}
