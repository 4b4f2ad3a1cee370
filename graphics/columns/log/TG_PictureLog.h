#pragma once
// The document pictures of a picture log in depth order: the walk down a page picture by
// picture, the widest picture, and the page image sized after it. The list does not own its
// items; items without a picture calibration are not taken.

#include <QImage>
#include <QList>

class TGClass_DocumentItem;
class TGClass_LogBoreholeDocuments;

// The order of the list: by the calibration's top depth, then its bottom depth, ascending;
// two NaN are equal and a NaN comes before a number. -1, 0 or 1.
int CompareDocumentItems(const TGClass_DocumentItem* Left, const TGClass_DocumentItem* Right);

class TADCSortedPictureLog {
 public:
  // Inserts AItem after the items that compare equal to it.
  void Add(TGClass_DocumentItem* AItem);
  qsizetype Count() const { return FItems.size(); }
  TGClass_DocumentItem* At(qsizetype AIndex) const { return FItems.at(AIndex); }
  // The first item whose depth range overlaps [BegPage, EndPage] by more than a point; its
  // overlap goes into OverFrom and OverTo and BegPage becomes OverTo. nullptr when none or
  // when EndPage <= BegPage. A calibration with DepthTop >= DepthBottom never overlaps.
  TGClass_DocumentItem* FindPicture(double& BegPage, double EndPage) const;
  // The same without moving BegPage; nullptr when BegPage >= EndPage.
  TGClass_DocumentItem* GetFirstPicture(double BegPage, double EndPage) const;
  // The item of the largest useful width (the earlier one of equal widths); nullptr when empty.
  TGClass_DocumentItem* GetMaxWidthImage(const TGClass_LogBoreholeDocuments& APicConf) const;
  // Sizes APageImage (white) after the widest picture for the depth range; false, with the
  // image left null, when no picture gives a size.
  bool PreparePageImage(QImage& APageImage, const TGClass_LogBoreholeDocuments& APicConf, double ABegPage,
                        double AEndPage) const;

 private:
  QList<TGClass_DocumentItem*> FItems;
};
