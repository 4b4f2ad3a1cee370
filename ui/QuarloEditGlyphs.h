#pragma once
// The small button pictures of the edits ("BTNDOWN", "BTNDICT", "BTN3DOTS", "BTNCALC",
// "BTNSPINUP", "BTNSPINDOWN"): the artwork file ":/images/glyphs/<name>.png" when the
// program carries one (resources/images/icons.txt), otherwise a plain drawn picture.
#include <QIcon>
#include <QImage>
#include <QString>

QImage EditGlyphImage(const QString& Name);
QIcon EditGlyph(const QString& Name);
