#pragma once
// RTF texts of the graphic model: conversion between RTF and plain text.

#include <QString>

// The plain text of an RTF text; RemoveLineFeeds drops every line-feed character.
QString RTFToPlainText(const QString& Value, bool RemoveLineFeeds);
// RTF whose content is the one line Line, keeping the formatting defaults of the header of
// RTF.
QString PlainTextToRTF(const QString& RTF, const QString& Line);
