#pragma once
// The layer-code tree behind the dictionaries' check and translation of coded layer fields
// (ISEP3CodeTree): each call builds a tree of its own, so no node outlives the call.
#include "dictionaries/TG_DictionaryParse.h"

class TSEP3CodeTreeService : public ISEP3CodeTree {
 public:
  // True when Content passes; otherwise ValidInfo holds the error numbers and the message of
  // the check (ErrorRelNode is cleared: the tree is gone when the call returns).
  bool CheckSyntax(const QString& Descriptor, bool IsKA4, const QString& Content, TTG_ValidInfo& ValidInfo) override;
  // TranslateType is a TWB_WhatText; a non-empty NodeChars asks for the display texts of the
  // tree's markers (the tree is not returned, so only the text counts).
  QString Translate(const QString& Descriptor, bool IsKA4, const QString& Content, qint32 Language, int TranslateType,
                    const QString& NodeChars, bool AppendBlanks) override;
  // The fill-sign shares and consistency signs of the tree of Content.
  void AddSignParts(const QString& Descriptor, const QString& Content, qint32 Language, TWBO_GAnteile& GAnteile,
                    TConsistencyRefs& Konsistenz) override;
};

// The one process-wide service (a program fact: it holds no state).
TSEP3CodeTreeService& SEP3CodeTreeService();
