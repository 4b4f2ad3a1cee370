#pragma once
// What ImageMagick reads in a written picture: the tests of drawing code check their PNG
// output through this independent reader.
#include <QList>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <array>
#include <cstdlib>

#include "support/ToolRun.h"

// The colours ImageMagick finds in the rectangle R (pixels) of a PNG, each as (r, g, b); empty
// when ImageMagick is not installed or does not answer.
inline QList<std::array<int, 3>> MagickColoursIn(const QString& APng, const QRect& R) {
  const TToolRun run = RunTestTool(QStringLiteral("convert"),
                                   {ToolFileArgument(APng), QStringLiteral("-crop"),
                                    QStringLiteral("%1x%2+%3+%4").arg(R.width()).arg(R.height()).arg(R.x()).arg(R.y()),
                                    QStringLiteral("+repage"), QStringLiteral("-depth"), QStringLiteral("8"),
                                    QStringLiteral("-unique-colors"), QStringLiteral("txt:-")});
  if (!run.Ok) return {};
  QList<std::array<int, 3>> out;
  static const QRegularExpression rgb(QStringLiteral("\\((\\d+),(\\d+),(\\d+)"));
  for (const QString& line : QString::fromUtf8(run.Out).split(u'\n')) {
    const QRegularExpressionMatch m = rgb.match(line);
    if (!line.startsWith(u'#') && m.hasMatch())
      out.append({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()});
  }
  return out;
}

// The colours ImageMagick finds in the square of half size R pixels around (x, y).
inline QList<std::array<int, 3>> MagickColours(const QString& APng, int x, int y, int R) {
  return MagickColoursIn(APng, QRect(x - R, y - R, 2 * R + 1, 2 * R + 1));
}

// Whether one of the colours lies within ATolerance of (R, G, B) in each channel.
inline bool HasColourNear(const QList<std::array<int, 3>>& AColours, int R, int G, int B, int ATolerance) {
  for (const auto& c : AColours)
    if (std::abs(c[0] - R) < ATolerance && std::abs(c[1] - G) < ATolerance && std::abs(c[2] - B) < ATolerance)
      return true;
  return false;
}
