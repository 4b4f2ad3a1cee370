#pragma once
// The folders the tests read and write: the committed fixtures (tests/fixtures of the
// checkout) and the saved pictures (<build folder>/pictures). Compiled into one small
// library, so that the test files themselves name no path of a checkout or build folder and
// compile to the same objects in every checkout (the compiler cache serves them all).
#include <QString>

QString QuarloFixturesFolder();
QString QuarloTestPicturesFolder();
