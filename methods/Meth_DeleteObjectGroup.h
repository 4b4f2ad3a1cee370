#pragma once
// The method form that deletes a stored object group after one question (see
// Meth_DeleteObjectQuery.h, whose twin it is).

#include "methods/Meth_DeleteObjectQuery.h"

class TMethDeleteObjectGroup : public TMethDeleteObjectDefinition {
  Q_OBJECT
 public:
  explicit TMethDeleteObjectGroup(QWidget* AOwner = nullptr);
};
