#pragma once

#include <cstdint>

#include "platform/base/CDocument.h"

// The one map document: a grid of cells, each empty (-1) or a tile number.
class CTessaryDoc : public CDocument {
public:
    CTessaryDoc() = default;
    void Serialize(CArchive& ar) override;
};
