#pragma once
// What the report tests share: the registered classes, the English messages, and columns
// with their widths.
#include <gtest/gtest.h>

#include "graphics/reportmodel/GraphicReportModelClasses.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/TG_StringResources.h"

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGraphicReportModelClasses();
    cols = TGClass_ReportCols::CreateRoot();
    cols->FreeAll();  // a new collection comes with its default column
  }
  // A column of the given layout width (and stored width), visible, text macro "$Cn$".
  TGClass_ReportCol* AddCol(qint32 Width = 400, const QString& Title = QString()) {
    TGClass_ReportCol* c = cols->AddColumn();
    c->SetText(QStringLiteral("$C%1$").arg(cols->ColumnCount()));
    c->ColParams()->SetColumnWidth(quint16(Width));
    c->ColParams()->ColumnWidthDynamic = Width;
    if (!Title.isEmpty()) c->ColParams()->SetColumnTitle(Title);
    return c;
  }
  TQuarloPtr<TGClass_ReportCols> cols;
};
