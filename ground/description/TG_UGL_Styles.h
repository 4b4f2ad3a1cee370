#pragma once
// The XSLT 1.0 processor of the ground-description texts: a standard's style sheet turns
// the small XML document of one layer into the layer's text.
//
// Style sheets are data of the standard files, so they get no reach beyond the document
// they transform: no file or network reads or writes, no folder creation (document(),
// xsl:import, xsl:include and exsl:document of anything fail), no network access and no
// document type declaration (so no entity expansion) while parsing, and template and
// variable nesting capped. A sheet is compiled once per content: compiled sheets are kept
// by the SHA-256 of their text (at most UGLStyleSheetCacheLimit; the oldest half goes
// when full). UI thread only, as the rest of the ground description.

#include <QByteArray>
#include <QString>

// How many compiled sheets are kept.
inline constexpr int UGLStyleSheetCacheLimit = 64;

// The text the sheet makes of the UTF-8 XML document AInput (the sheet's output method
// decides the form; a text output is returned as it is). Any failure (an empty or malformed
// sheet or input, a forbidden access, a runaway recursion, an xsl:message that terminates)
// raises EQuarloError whose message holds the processor's report. AUseCache false compiles
// the sheet afresh (and frees it afterwards).
QString UGLTransform(const QString& AStyleSheet, const QByteArray& AInput, bool AUseCache = true);
// The number of compiled sheets kept, and their removal.
int UGLStyleSheetCacheCount();
void UGLStyleSheetCacheClear();
