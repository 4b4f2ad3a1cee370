#pragma once
// The program's current translation language: the language macro texts of an object are
// expanded in when the caller gives language 0 (TRANSLATE_RecordData and the expansions built
// on it). While it is 0 itself, each object's own language is taken.
#include <QtGlobal>

qint32 CurrentTranslateLanguage();
void SetCurrentTranslateLanguage(qint32 ALanguage);
