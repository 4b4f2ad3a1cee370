/*
 * Keeps the pages of a preview in one owned list, sorts and queries it, and records single pages
 * anew for an export. RegisterPage fills the list; DoSort reorders it, so an index is valid only
 * for the current order while a page's ID stays the same. CreateExportMetafile puts the requested
 * numbering into the page's graphic copy, initialises its data through
 * InitializeDatabindingOnGraphic and then has the copy record the page. It changes the copy while
 * it works, so a page's copy serves one export at a time.
 */
#include "graphics/printing/TG_PageManager.h"

#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_GraphicPage.h"

TPageInfo::TPageInfo() : AdditionsValues(std::make_unique<TStringList>()) {}
TPageInfo::~TPageInfo() = default;

namespace {

int CompareOrdinal(const QString& A, const QString& B) {
  // By character code: QString::compare without a locale compares the UTF-16 units.
  const int c = A.compare(B, Qt::CaseSensitive);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// std::sort does not keep the order of equal elements. The ID decides between equal names, so such
// pages stay in the order of their registration, whichever sort ran before.
int TieByID(int ACompared, const TPageInfo& Left, const TPageInfo& Right) {
  if (ACompared != 0) return ACompared;
  return Left.ID < Right.ID ? -1 : (Left.ID > Right.ID ? 1 : 0);
}

}  // namespace

int TPageComparer_ByLayoutName::Compare(const TPageInfo& Left, const TPageInfo& Right) {
  return TieByID(CompareOrdinal(Left.GeneratorName, Right.GeneratorName), Left, Right);
}

int TPageComparer_ByObjectName::Compare(const TPageInfo& Left, const TPageInfo& Right) {
  return TieByID(CompareOrdinal(Left.ConnectedTo, Right.ConnectedTo), Left, Right);
}

TPageManager::TPageManager() = default;
TPageManager::~TPageManager() = default;

// The list holds pointers, so the reference stays valid when pages are added or sorted.
TPageInfo& TPageManager::Page(qint32 AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw std::out_of_range("List index out of bounds (" + std::to_string(AIndex) + ")");
  return *FPageInfos[size_t(AIndex)];
}

void TPageManager::RegisterPage(std::unique_ptr<QPicture> AMetafile, TQuarloPtr<TG_Quarlo> AQuarloGraphic,
                                qint32 APaperWidth, qint32 APaperHeight, const QString& AGeneratorName,
                                qint32 APageOfLayout, qint32 AMaxPageOfLayout, const QString& AObjectName,
                                qint32 AObjectIndex) {
  auto page = std::make_unique<TPageInfo>();
  page->Meta = std::move(AMetafile);
  page->QuarloGraphic = std::move(AQuarloGraphic);
  page->PageSize = QPoint(APaperWidth, APaperHeight);
  page->GeneratorName = AGeneratorName;
  page->PageOfLayout = APageOfLayout;
  page->MaxPageOfLayout = AMaxPageOfLayout;
  page->ConnectedTo = AObjectName;
  page->ObjectIndex = AObjectIndex;
  if (const auto* graphic = dynamic_cast<const TGClass_Graphic*>(page->QuarloGraphic.get())) {
    const TPageInformation& info = graphic->GetGraphicPage()->PageInformation;
    // Kept apart from the copy, because CreateExportMetafile later overwrites the copy's numbers
    // while Meta still shows these.
    page->MetaPageNumber = info.FPrintPreviewCurrentPage;
    page->MetaPageCount = info.FPrintPreviewPageCount;
  }
  // Taken before the page is appended, so the first page gets 0.
  page->ID = Count();
  FPageInfos.push_back(std::move(page));
}

void TPageManager::AddAdditionalPageInfo(const QString& AKey, const QString& AValue) {
  // The last entry is the last registered page only until DoSort reorders the list, so values have
  // to be added before sorting. Without pages the index is -1 and Page throws.
  Page(Count() - 1).AdditionsValues->SetValues(AKey, AValue);
}

qint32 TPageManager::GetBiggestPageIndex() const {
  qint32 result = -1, longest = 0;
  for (qint32 i = 0; i < Count(); ++i) {
    const QPoint s = FPageInfos[size_t(i)]->PageSize;
    const qint32 side = qMax(s.x(), s.y());
    // Strictly greater, so the first of equally long pages wins and a page of size 0 is never
    // chosen. An upright and a lying page of 21000 x 29700 tie at 29700.
    if (side > longest) {
      longest = side;
      result = i;
    }
  }
  return result;
}

QPoint TPageManager::BiggestPage() const {
  const qint32 i = GetBiggestPageIndex();
  return i == -1 ? QPoint(0, 0) : FPageInfos[size_t(i)]->PageSize;
}

QString TPageManager::GetPaperTypeName(qint32 AIndex) const {
  (void)Page(AIndex);
  // The call above serves only as the index check; the name does not depend on the page.
  return QStringLiteral("Papersize");
}

// The list never holds more than one value, as the second different one ends the search. "Log" and
// "LOG" count as one here, although DoSort orders them as different names.
bool TPageManager::HasMultipleValues(int AKind) const {
  QStringList seen;
  for (const auto& page : FPageInfos) {
    const QString& value = AKind == 0 ? page->GeneratorName : page->ConnectedTo;
    if (seen.contains(value, Qt::CaseInsensitive)) continue;
    if (!seen.isEmpty()) return true;
    seen.append(value);
  }
  return false;
}

void TPageManager::DoSort() {
  const bool byObject = PageSortType == pst_ByObjectName;
  std::sort(FPageInfos.begin(), FPageInfos.end(), [byObject](const auto& L, const auto& R) {
    return (byObject ? TPageComparer_ByObjectName::Compare(*L, *R) : TPageComparer_ByLayoutName::Compare(*L, *R)) < 0;
  });
}

void TPageManager::InitializeDatabindingOnGraphic(TGClass_Graphic& AGraphic, qint32 AObjectIndex) {
  if (!AGraphic.IsLayout()) {
    AGraphic.CALC_Initialization();
  } else if (InQVLayoutMode) {
    (void)AGraphic.AssignQOMObjects(QOMNode, GQResult, AObjectIndex, false);
  } else {
    // The document is treated as an ordinary one during the initialisation; the guard makes it a
    // layout again even when that throws.
    AGraphic.SetIsLayout(false);
    const auto back = qScopeGuard([&] { AGraphic.SetIsLayout(true); });
    AGraphic.CALC_Initialization();
  }
}

std::unique_ptr<QPicture> TPageManager::CreateExportMetafile(QPaintDevice* ACanvas, qint32 APageIndex,
                                                             qint32 APageNumber, qint32 AMaxPageNumber) {
  // The recorded page is device independent: the device only says where it goes.
  (void)ACanvas;
  TPageInfo& page = Page(APageIndex);
  auto* graphic = dynamic_cast<TGClass_Graphic*>(page.QuarloGraphic.get());
  if (!graphic) return nullptr;
  graphic->SetRenderContext(RC_Export);
  TPageInformation& info = graphic->GetGraphicPage()->PageInformation;
  // Ends the export state on every way out. Only the flag is cleared; the page number and count
  // written below stay in the copy.
  const auto restore = qScopeGuard([&] {
    graphic->SetRenderContext(RC_Display);
    graphic->GetGraphicPage()->PageInformation.FUsePrintPreviewPageCounts = false;
  });
  // The numbering is set before the data is initialised and the page recorded, so both steps
  // already find it.
  info.FUsePrintPreviewPageCounts = true;
  info.FPrintPreviewPageCount = AMaxPageNumber;
  info.FPrintPreviewCurrentPage = APageNumber;
  InitializeDatabindingOnGraphic(*graphic, page.ObjectIndex);
  // A copy starts with one page: without its page count the page would be clamped to page 1
  // and every page of a layout rendered as its first.
  if (info.PageCount < page.PageOfLayout) graphic->SetGRLPagesC();
  // Applies when the count is still too small after SetGRLPagesC. For page 3 of 5 with a count of
  // 1 it becomes 5; with an unknown maximum of 0 it becomes 3, enough to reach the page.
  if (info.PageCount < page.PageOfLayout) info.PageCount = qMax(page.PageOfLayout, page.MaxPageOfLayout);
  return graphic->RebuildMetaFile(page.PageOfLayout);
}

// A page without a graphic copy gives false, while a wrong index throws.
bool TPageManager::Graphic_HasPicture(qint32 APageIndex) const {
  auto* graphic = dynamic_cast<TGClass_Graphic*>(Page(APageIndex).QuarloGraphic.get());
  // The document's own answer: a picture at the top level or in a top-level group.
  return graphic && graphic->INFO_HasPictureElement();
}
