/*
 * Returns folder paths fixed at compile time by macros, which must expand to string literals.
 */
#include "support/TestPaths.h"

QString QuarloFixturesFolder() { return QStringLiteral(QUARLO_FIXTURES); }

QString QuarloTestPicturesFolder() { return QStringLiteral(QUARLO_PICTURES); }
