#pragma once
// The XSLT 1.0 processor of the ground-description texts: a standard's style sheet turns
// the small XML document of one layer into the layer's text.
//
// Style sheets are data of the standard files, so they get no reach beyond the document
// they transform: no file or network reads or writes, no folder creation (document(),
// xsl:import, xsl:include and exsl:document of anything fail), no network access and no
// document type declaration (so no entity expansion) while parsing, and template and
// variable nesting capped. A transformation is bounded in its work, its live memory, the
// length of its text and its time: it runs in a transformation process of its own (forked
// at first use, with no core file, an address-space and a CPU limit), which is ended when
// the time is up and started anew by the next transformation. A sheet is compiled once per
// content there: compiled sheets are kept by the SHA-256 of their text (at most
// UGLStyleSheetCacheLimit; the oldest half goes when full). UI thread only, as the rest of
// the ground description.

#include <QByteArray>
#include <QString>

// How many compiled sheets are kept.
inline constexpr int UGLStyleSheetCacheLimit = 64;
// The longest text a transformation may give (in bytes of the sheet's output encoding).
inline constexpr qint64 UGLMaxTextBytes = qint64(16) * 1024 * 1024;
// What one transformation may take (wall clock, the compilation of its sheet included).
inline constexpr int UGLTransformTimeLimitMs = 3000;

// The text the sheet makes of the UTF-8 XML document AInput (the sheet's output method
// decides the form; a text output is returned as it is). Any failure (an empty or malformed
// sheet or input, a forbidden access, a runaway recursion, an xsl:message that terminates, a
// text or a time past its bound) raises EQuarloError whose message holds the processor's
// report; no failure gives an empty text. AUseCache false compiles the sheet afresh (and
// frees it afterwards).
QString UGLTransform(const QString& AStyleSheet, const QByteArray& AInput, bool AUseCache = true);
// The number of compiled sheets kept, and their removal.
int UGLStyleSheetCacheCount();
void UGLStyleSheetCacheClear();
// The process id of the running transformation process; 0 when none runs.
qint64 UGLTransformProcessId();
