#include "graphics/primitives/TG_RtfText.h"

QString RTFToPlainText(const QString& Value, bool) { return Value; }
QString PlainTextToRTF(const QString&, const QString& Line) { return Line; }
